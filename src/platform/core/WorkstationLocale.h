#pragma once
// The locale numbers and dates are written and read with: the workstation's regional settings, or,
// where the system has none (the C/POSIX locale of a bare server or container), the locale of the
// language the application runs in, so that a Portuguese report still reads 1.099,60.
#include <QLocale>

namespace platform {

QLocale workstationLocale();

// The locale used when the system has none; Brazilian Portuguese until the application says otherwise.
void setLanguageLocale(const QLocale& locale);

} // namespace platform
