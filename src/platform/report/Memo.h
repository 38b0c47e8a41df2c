#pragma once
#include "platform/report/Element.h"
#include "platform/report/TextStyle.h"

#include <QString>

namespace platform::report {

class DataPipeline;

// Word-wrapped text, fixed or from a field, that grows downwards with its lines and so stretches
// its band. Each line is a block of its own: a memo longer than the room left on a page continues
// on the next page between two lines.
class Memo : public Element {
public:
    explicit Memo(QString text = {}) : m_text(std::move(text)) {}
    Memo(const DataPipeline& pipeline, QString field) : m_pipeline(&pipeline), m_field(std::move(field)) {}

    void setText(const QString& text) { m_text = text; }
    TextStyle& style() { return m_style; }

    double layout(LayoutContext& context, QPointF origin, Flow& flow) const override;

private:
    QString m_text;
    const DataPipeline* m_pipeline = nullptr;
    QString m_field;
    TextStyle m_style;
};

} // namespace platform::report
