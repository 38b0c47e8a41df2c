/*
 * Serves fields from names and rows held in memory, with a cursor that first() resets and next()
 * advances up to one past the last row, where eof holds.
 */
#include "platform/report/MemoryPipeline.h"

#include "platform/core/WorkstationLocale.h"
#include "platform/report/DisplayFormat.h"

namespace platform::report {

MemoryPipeline::MemoryPipeline(QStringList fieldNames, std::vector<QVariantList> rows)
    : m_fieldNames(std::move(fieldNames)), m_rows(std::move(rows)) {}

int MemoryPipeline::indexOf(const QString& name) const {
    // A linear scan: reports have few fields, and it spares a case-folded copy per lookup.
    for (int i = 0; i < m_fieldNames.size(); ++i)
        if (m_fieldNames[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant MemoryPipeline::value(const QString& name) const {
    const int index = indexOf(name);
    // An unknown field and a cursor at eof both read as a null QVariant.
    if (index < 0 || eof()) return {};
    const QVariantList& row = m_rows[m_current];
    // A row shorter than the field list reads as null past its end.
    return index < row.size() ? row[index] : QVariant();
}

QString MemoryPipeline::displayText(const QString& name) const {
    // Formats with the workstation's separators, not the layout context's.
    return naturalText(value(name), NumberSeparators::fromLocale(workstationLocale()));
}

void MemoryPipeline::next() {
    if (!eof()) ++m_current;
}

} // namespace platform::report
