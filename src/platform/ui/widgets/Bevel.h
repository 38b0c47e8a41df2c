#pragma once
#include <QWidget>

namespace platform::ui {

// An etched line along the bottom edge: the separator between a tool bar and the area below it.
class Bevel : public QWidget {
    Q_OBJECT
public:
    explicit Bevel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform::ui
