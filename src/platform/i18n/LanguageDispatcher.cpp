/*
 * Maps language numbers from 1 to languageCount to names and locales and keeps the active one,
 * replacing unknown numbers with Portuguese. Setting a language installs its locale and then emits
 * activeLanguageChanged, even when the number did not change.
 */
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/core/WorkstationLocale.h"

#include <array>

namespace platform::i18n {

namespace {
bool isKnown(int language) {
    return language >= 1 && language <= LanguageDispatcher::languageCount;
}
} // namespace

LanguageDispatcher::LanguageDispatcher(QObject* parent) : QObject(parent) {}

QString LanguageDispatcher::languageName(int language) {
    static const std::array<QString, languageCount> names{
        QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
    // Unknown numbers, such as 0 or -1, give an empty name.
    return isKnown(language) ? names[language - 1] : QString();
}

int LanguageDispatcher::normalized(int language) {
    return isKnown(language) ? language : Portuguese;
}

void LanguageDispatcher::setActiveLanguage(int language) {
    m_active = normalized(language);
    static const std::array<QLocale, languageCount> locales{QLocale(QLocale::Portuguese, QLocale::Brazil),
                                                            QLocale(QLocale::Spanish, QLocale::Spain),
                                                            QLocale(QLocale::English, QLocale::UnitedStates)};
    // m_active was normalized above, so this index stays within the table.
    setLanguageLocale(locales[m_active - 1]);
    emit activeLanguageChanged(m_active);
}

} // namespace platform::i18n
