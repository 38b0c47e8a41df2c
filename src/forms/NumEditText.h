#pragma once
// Numbers as the numeric edit box reads and writes them, in the workstation's separators.
#include "platform/core/WorkstationLocale.h"
#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringView>

namespace numedit {

struct Separators {
    QChar decimal = u',';
    QChar thousands = u'.';

    static Separators fromLocale(const QLocale& locale);
    static Separators workstation() { return fromLocale(platform::workstationLocale()); }
};

// Keeps the digits and the first decimal separator, drops everything else; a leading "-" makes
// the number negative. Text that holds no digit reads as 0.
double textToValue(QStringView text, const Separators& separators);

// Exactly `decimals` decimals, no thousands separators: what the box holds while it is edited.
QString fixedText(double value, int decimals, const Separators& separators);
// The same with thousands separators: what the box paints while it is not edited.
QString numberText(double value, int decimals, const Separators& separators);

} // namespace numedit
