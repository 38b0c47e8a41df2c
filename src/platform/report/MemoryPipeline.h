#pragma once
#include "platform/report/DataPipeline.h"

#include <vector>

namespace platform::report {

// Rows held in memory: for tests, and for callers that compute their rows themselves.
class MemoryPipeline : public DataPipeline {
public:
    explicit MemoryPipeline(QStringList fieldNames, std::vector<QVariantList> rows = {});

    // A row shorter than the field list reads as null in the missing fields.
    void addRow(QVariantList row) { m_rows.push_back(std::move(row)); }
    std::size_t rowCount() const { return m_rows.size(); }

    QStringList fieldNames() const override { return m_fieldNames; }
    bool hasField(const QString& name) const override { return indexOf(name) >= 0; }
    QVariant value(const QString& name) const override;
    QString displayText(const QString& name) const override;
    void first() override { m_current = 0; }
    void next() override;
    bool eof() const override { return m_current >= m_rows.size(); }

private:
    int indexOf(const QString& name) const;

    QStringList m_fieldNames;
    std::vector<QVariantList> m_rows;
    std::size_t m_current = 0;
};

} // namespace platform::report
