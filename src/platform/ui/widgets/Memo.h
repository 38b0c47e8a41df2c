#pragma once
#include <QPlainTextEdit>
#include <QStringList>

namespace platform::ui {

// A multi-line plain-text box: Enter breaks the line, Tab moves to the next control.
class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);

    QStringList lines() const;
    void setLines(const QStringList& lines);
};

} // namespace platform::ui
