#pragma once
#include <QObject>
#include <QString>

namespace platform::i18n {

// Switches every translated form between the library's languages at once. Languages are numbered
// from 1: 1 Portuguese (the forms' design-time language), 2 Spanish, 3 English. Each form's
// FormTranslator follows one dispatcher and re-labels its form when the active language changes.
class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int Portuguese = 1;
    static constexpr int Spanish = 2;
    static constexpr int English = 3;
    static constexpr int languageCount = 3;

    explicit LanguageDispatcher(QObject* parent = nullptr);

    // "Portuguese", "Spanish", "English"; empty for a number outside 1..3.
    static QString languageName(int language);

    // Numbers outside 1..3 stand for Portuguese, the language every form is designed in, so a bad
    // setting from the host still leaves readable forms.
    static int normalized(int language);

    int activeLanguage() const { return m_active; }
    // Takes the number normalized; every follower is told, even when the number does not change.
    void setActiveLanguage(int language);

signals:
    void activeLanguageChanged(int language);

private:
    int m_active = Portuguese;
};

} // namespace platform::i18n
