#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform::report {

// Where data-bound elements read their values: a pipeline's current row, or a copy of one.
class FieldSource {
public:
    virtual ~FieldSource() = default;
    virtual bool hasField(const QString& name) const = 0;
    // An invalid QVariant for a field the source lacks.
    virtual QVariant value(const QString& name) const = 0;
    // The value as the data layer shows it when no display format is given.
    virtual QString displayText(const QString& name) const = 0;
};

// A forward cursor over rows that the report reads; the data layer's queries are adapted to it.
// Field names compare case-insensitively, as the host's do.
class DataPipeline : public FieldSource {
public:
    virtual QStringList fieldNames() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
};

} // namespace platform::report
