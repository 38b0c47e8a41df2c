/*
 * A non-editable combo box that lists one field of a query and holds a key value from another
 * field of the same rows. reload refills the items from the list field when the query opens or
 * closes or when the source or list field changes, then applies the held key again. setKeyValue
 * finds the key's row, selects it and moves the query there; when the user picks an item, choose
 * takes the key from that row and OnChange runs after it. A key set while the list is closed is
 * kept until a later reload can place it.
 */
#include "platform/ui/widgets/LookupComboBox.h"

#include "platform/core/ConversionError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/EventBinding.h"

namespace platform::ui {

namespace {

bool isText(const platform::Variant& v) {
    const auto type = v.baseType();
    return type == platform::Variant::OleStr || type == platform::Variant::String ||
           type == platform::Variant::UString;
}

// Keys match as the values they stand for: 1 and 1.0 are the same company.
bool sameKey(const platform::Variant& a, const platform::Variant& b) {
    // Null or empty values never match, not even each other.
    if (a.isNull() || b.isNull() || a.isEmpty() || b.isEmpty()) return false;
    if (a == b) return true;
    // Text matches only text, compared as strings, so "1" never matches 1. Other values compare as
    // numbers, and a value that cannot convert matches nothing.
    if (isText(a) || isText(b)) return isText(a) && isText(b) && a.toString() == b.toString();
    try {
        return a.toDouble() == b.toDouble();
    } catch (const platform::ConversionError&) {
        return false;
    }
}

} // namespace

LookupComboBox::LookupComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // choose runs before OnChange so the handler sees the new key and query row.
    connectHandler(this, &QComboBox::activated, this, [this](int row) {
        choose(row);
        const TNotifyEvent handler = OnChange;
        if (handler) handler(this);
    });
}

void LookupComboBox::setListSource(platform::db::Query* query) {
    // The old query's connections are dropped so its opening or closing no longer reloads this
    // box.
    for (const auto& connection : std::as_const(m_queryConnections))
        disconnect(connection);
    m_queryConnections.clear();
    m_query = query;
    if (query) {
        m_queryConnections << connect(query, &platform::db::Query::opened, this, &LookupComboBox::reload)
                           << connect(query, &platform::db::Query::closed, this, &LookupComboBox::reload);
    }
    reload();
}

void LookupComboBox::setListField(const QString& name) {
    m_listField = name;
    reload();
}

void LookupComboBox::setKeyValue(const platform::Variant& key) {
    // rowOfKey gives -1 when the key is not found, and setting -1 leaves nothing selected.
    const int row = rowOfKey(key);
    setCurrentIndex(row);
    if (row >= 0) {
        m_keyValue = key;
        moveQueryTo(row);
    } else {
        // Only an open list can tell that it does not hold the key; a closed one keeps it waiting.
        const bool listOpen = m_query && m_query->active();
        m_keyValue = listOpen ? platform::Variant::null() : key;
    }
}

void LookupComboBox::reload() {
    // The box's own signals are blocked while it is emptied and refilled and its key applied
    // again.
    const QSignalBlocker quiet(this);
    clear();
    if (!m_query || !m_query->active()) return;
    const platform::db::Field* list = m_query->findField(m_listField);
    if (!list) return;
    for (int row = 0; row < m_query->recordCount(); ++row)
        addItem(list->displayTextAt(row));
    // The waiting key is chosen again, with the query on its row, or dropped.
    const platform::Variant waiting = m_keyValue;
    setKeyValue(waiting);
}

// The first matching row wins; -1 when the list is closed, the key field is missing or no row
// matches.
int LookupComboBox::rowOfKey(const platform::Variant& key) const {
    if (!m_query || !m_query->active()) return -1;
    const platform::db::Field* field = m_query->findField(m_keyField);
    if (!field) return -1;
    for (int row = 0; row < m_query->recordCount(); ++row)
        if (sameKey(field->valueAt(row), key)) return row;
    return -1;
}

// Walks from the first record, stopping early at eof, so a row past the end leaves the cursor on
// the last record reached.
void LookupComboBox::moveQueryTo(int row) {
    m_query->first();
    for (int i = 0; i < row && !m_query->eof(); ++i)
        m_query->next();
}

void LookupComboBox::choose(int row) {
    if (!m_query || !m_query->active() || row < 0 || row >= m_query->recordCount()) return;
    moveQueryTo(row);
    // The key is read from the current record after the move, so m_keyValue and the query's cursor
    // agree.
    m_keyValue = m_query->fieldByName(m_keyField).value();
}

} // namespace platform::ui
