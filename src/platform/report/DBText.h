#pragma once
#include "platform/report/TextElement.h"

namespace platform::report {

class DataPipeline;

// A field of a pipeline's current row, in a display format ("##,#0.00") or as the data layer shows it.
class DBText : public TextElement {
public:
    DBText(const DataPipeline& pipeline, QString field, QString displayFormat = {})
        : m_pipeline(&pipeline), m_field(std::move(field)), m_displayFormat(std::move(displayFormat)) {}

    QString field() const { return m_field; }
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& format) { m_displayFormat = format; }

protected:
    QString text(const LayoutContext& context) const override;

private:
    const DataPipeline* m_pipeline;
    QString m_field;
    QString m_displayFormat;
};

} // namespace platform::report
