/*
 * Returns the system locale, or a replaceable fallback when the system reports the C language
 * instead of regional settings.
 */
#include "platform/core/WorkstationLocale.h"

namespace platform {

namespace {
QLocale& languageLocale() {
    static QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}
} // namespace

QLocale workstationLocale() {
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? languageLocale() : system;
}

void setLanguageLocale(const QLocale& locale) {
    // Assigns over the function-local static, so every later workstationLocale call on a C-locale
    // system returns it.
    languageLocale() = locale;
}

} // namespace platform
