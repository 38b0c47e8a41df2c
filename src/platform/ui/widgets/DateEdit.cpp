/*
 * A masked line edit for an optional date in day, month, four-digit year order, joined by the
 * process's date separator. Text is read back by splitting on that separator, and written by
 * zero-padding each part.
 */
#include "platform/ui/widgets/DateEdit.h"

#include "platform/core/FormatSettings.h"

#include <algorithm>

namespace platform::ui {

DateEdit::DateEdit(QWidget* parent)
    : QLineEdit(parent), m_separator(platform::FormatSettings::process().dateSeparator) {
    const QString separator = QString(u'\\') + m_separator; // escaped: taken literally by the mask
    setInputMask(QStringLiteral("99") + separator + QStringLiteral("99") + separator +
                 QStringLiteral("9999;_"));
}

bool DateEdit::isEmpty() const {
    const QString typed = text();
    // The mask's separators are not digits, so a box holding only its fixed characters counts as
    // empty.
    return std::none_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isDigit(); });
}

std::optional<QDate> DateEdit::date() const {
    const QStringList parts = text().split(m_separator);
    // Any text that does not split into exactly three parts is no date.
    if (parts.size() != 3) return std::nullopt;
    bool dayOk = false, monthOk = false, yearOk = false;
    const int day = parts[0].trimmed().toInt(&dayOk);
    const int month = parts[1].trimmed().toInt(&monthOk);
    const QString yearText = parts[2].trimmed();
    const int year = yearText.toInt(&yearOk);
    // A half-typed year such as "12" is refused, rather than read as year 12.
    if (!dayOk || !monthOk || !yearOk || yearText.size() != 4) return std::nullopt;
    const QDate result(year, month, day);
    // QDate rejects impossible combinations, such as day 31 of month 2, which then gives nothing.
    return result.isValid() ? std::optional<QDate>(result) : std::nullopt;
}

void DateEdit::setDate(const std::optional<QDate>& date) {
    if (!date || !date->isValid()) {
        setText(QString());
        return;
    }
    const auto digits = [](int value, int width) {
        // Pads with zeros on the left: day 5, month 3 and year 987 give "05", "03" and "0987", so
        // the text fits the mask's fixed places.
        return QString::number(value).rightJustified(width, u'0');
    };
    setText(digits(date->day(), 2) + m_separator + digits(date->month(), 2) + m_separator +
            digits(date->year(), 4));
}

} // namespace platform::ui
