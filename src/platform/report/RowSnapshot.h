#pragma once
#include "platform/report/DataPipeline.h"

#include <vector>

namespace platform::report {

// A copy of a pipeline's current row, read after the pipeline has moved on.
class RowSnapshot : public FieldSource {
public:
    void capture(const DataPipeline& pipeline);

    bool hasField(const QString& name) const override { return indexOf(name) >= 0; }
    QVariant value(const QString& name) const override;
    QString displayText(const QString& name) const override;

private:
    int indexOf(const QString& name) const;

    QStringList m_names;
    std::vector<QVariant> m_values;
    std::vector<QString> m_texts;
};

} // namespace platform::report
