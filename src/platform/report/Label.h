#pragma once
#include "platform/report/TextElement.h"

namespace platform::report {

// Fixed text; the form may change the caption before every generation.
class Label : public TextElement {
public:
    explicit Label(QString caption = {}) : m_caption(std::move(caption)) {}
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }

protected:
    QString text(const LayoutContext&) const override { return m_caption; }

private:
    QString m_caption;
};

} // namespace platform::report
