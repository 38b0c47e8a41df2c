#pragma once
#include <QDate>
#include <QLineEdit>

#include <optional>

namespace platform::ui {

// A box for one date that may also be left empty. It shows the date as the process's short date
// format does (day, month, four-digit year, the workstation's date separator between them) and
// takes only digits in those places.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // No digit typed.
    bool isEmpty() const;
    // The date shown; nothing when the box is empty or its digits are no valid date.
    std::optional<QDate> date() const;
    // Nothing (or an invalid date) empties the box.
    void setDate(const std::optional<QDate>& date);

private:
    QChar m_separator;
};

} // namespace platform::ui
