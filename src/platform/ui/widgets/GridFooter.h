#pragma once
#include <QWidget>

#include <functional>

class QHeaderView;

namespace platform::ui {

// The row under a grid's viewport (and as wide) that shows a summary text under each column, in
// line with the column titles as they move, resize and scroll.
class GridFooter : public QWidget {
    Q_OBJECT
public:
    using TextOf = std::function<QString(int column)>;

    GridFooter(QWidget* parent, QHeaderView* titles, TextOf textOf);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHeaderView* m_titles;
    TextOf m_textOf;
};

} // namespace platform::ui
