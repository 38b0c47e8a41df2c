#pragma once
#include <QColor>
#include <QFrame>

namespace platform::ui {

// A plain area that paints its own background in one colour, with no bevel.
class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr, const QColor& color = Qt::white);

    QColor color() const;
    void setColor(const QColor& color);
};

} // namespace platform::ui
