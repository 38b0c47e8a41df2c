#pragma once
#include "platform/core/Variant.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QPointer>

#include <functional>

namespace platform::ui {

// A drop-down list over a query: it lists the list field of every row and stands for the key
// field's value of the chosen row. Choosing a row, or setting a key value, moves the list query to
// that row, so its other fields describe the choice. The key value is always one the list holds, or
// Null: a form must never act on a choice the list did not offer. The list follows the query as it
// opens and closes; while the query is closed the key waits, and when it opens the key is chosen
// again, or dropped when no row holds it.
class LookupComboBox : public QComboBox {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit LookupComboBox(QWidget* parent = nullptr);

    void setListSource(platform::db::Query* query);
    platform::db::Query* listSource() const { return m_query; }
    void setKeyField(const QString& name) { m_keyField = name; }
    QString keyField() const { return m_keyField; }
    void setListField(const QString& name);
    QString listField() const { return m_listField; }

    // Null until a key is chosen or set, and when the key set is not in the list.
    platform::Variant keyValue() const { return m_keyValue; }
    // A key no row of the open list holds is not taken: the box is left empty and the key Null.
    void setKeyValue(const platform::Variant& key);

    // Runs through the event dispatcher when the user chooses a row.
    TNotifyEvent OnChange;

private:
    void reload();
    int rowOfKey(const platform::Variant& key) const;
    void moveQueryTo(int row);
    void choose(int row);

    QPointer<platform::db::Query> m_query;
    QString m_keyField;
    QString m_listField;
    platform::Variant m_keyValue = platform::Variant::null();
    QList<QMetaObject::Connection> m_queryConnections;
};

} // namespace platform::ui
