#pragma once
#include "platform/core/Variant.h"

#include <QString>

namespace platform::db {

// One bind variable of a query. It holds no value until one is assigned; clear() assigns null.
class Param {
public:
    explicit Param(const QString& name) : m_name(name) {}

    QString name() const { return m_name; }
    Variant value() const { return m_value; }
    bool isBound() const { return m_bound; }
    bool isNull() const { return m_value.isNull(); }

    void setAsFloat(double value) { setValue(Variant(value)); }
    void setAsInteger(qint32 value) { setValue(Variant(value)); }
    // The server treats '' as NULL, so an empty text is sent as NULL.
    void setAsString(const QString& value) { setValue(Variant::string(value)); }
    void setAsDateTime(double days) { setValue(Variant::date(days)); }
    void setValue(const Variant& value) {
        m_value = value;
        m_bound = true;
    }
    void clear() { setValue(Variant::null()); }

private:
    QString m_name;
    Variant m_value;
    bool m_bound = false;
};

} // namespace platform::db
