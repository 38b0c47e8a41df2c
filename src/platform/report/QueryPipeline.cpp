/*
 * Adapts a db Query to the DataPipeline interface. Cursor moves reach the query only while it is
 * active. Field reads map the field's type to a QVariant, and unknown names, an inactive query or
 * a cursor past the last row give empty results.
 */
#include "platform/report/QueryPipeline.h"

#include "platform/core/DateTime.h"
#include "platform/db/Query.h"

namespace platform::report {

using platform::db::Field;
using platform::db::FieldType;

QStringList QueryPipeline::fieldNames() const {
    QStringList names;
    for (const Field* field : m_query->fields())
        names << field->name();
    return names;
}

bool QueryPipeline::hasField(const QString& name) const {
    return m_query->findField(name) != nullptr;
}

QVariant QueryPipeline::value(const QString& name) const {
    const Field* field = m_query->findField(name);
    // An unknown name, no current row or a null field all give an invalid QVariant.
    if (!field || eof() || field->isNull()) return {};
    switch (field->dataType()) {
    case FieldType::Integer:
        return QVariant::fromValue<qint64>(field->value().toInt64());
    case FieldType::Float:
        return field->asFloat();
    case FieldType::DateTime:
        return DateTime::toQDateTime(field->asDateTime());
    case FieldType::Blob:
        return field->asBytes();
    // Strings and unknown types fall through to the text conversion after the switch.
    case FieldType::String:
    case FieldType::Unknown:
        break;
    }
    return field->asString();
}

QString QueryPipeline::displayText(const QString& name) const {
    const Field* field = m_query->findField(name);
    // Unlike value(), a null field still yields its display text.
    if (!field || eof()) return {};
    return field->displayText();
}

void QueryPipeline::first() {
    if (m_query->active()) m_query->first();
}

void QueryPipeline::next() {
    if (m_query->active()) m_query->next();
}

bool QueryPipeline::eof() const {
    return !m_query->active() || m_query->eof();
}

} // namespace platform::report
