/*
 * Copies the value and display text of every field of a pipeline's current row into parallel
 * arrays, in the order of fieldNames(), and answers lookups from that copy.
 */
#include "platform/report/RowSnapshot.h"

namespace platform::report {

void RowSnapshot::capture(const DataPipeline& pipeline) {
    // Each capture replaces the previous row wholly, field names included.
    m_names = pipeline.fieldNames();
    m_values.resize(std::size_t(m_names.size()));
    m_texts.resize(std::size_t(m_names.size()));
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        m_values[std::size_t(i)] = pipeline.value(m_names[i]);
        m_texts[std::size_t(i)] = pipeline.displayText(m_names[i]);
    }
}

int RowSnapshot::indexOf(const QString& name) const {
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant RowSnapshot::value(const QString& name) const {
    const int index = indexOf(name);
    // An unknown name gives an invalid QVariant.
    return index < 0 ? QVariant() : m_values[std::size_t(index)];
}

QString RowSnapshot::displayText(const QString& name) const {
    const int index = indexOf(name);
    return index < 0 ? QString() : m_texts[std::size_t(index)];
}

} // namespace platform::report
