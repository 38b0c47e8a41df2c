#pragma once
#include <QObject>
#include <QString>

#include <array>

namespace platform::ui {

// The texts of the standard message boxes: the titles of the four kinds of box and the captions
// of their buttons. They are English unless a translation is installed.
enum class StandardText {
    Warning,
    Error,
    Information,
    Confirm,
    Yes,
    No,
    Ok,
    Cancel,
    Abort,
    Retry,
    Ignore,
    All,
    NoToAll,
    YesToAll,
    Help,
};
inline constexpr int standardTextCount = int(StandardText::Help) + 1;
using StandardTexts = std::array<QString, standardTextCount>;

QString englishStandardText(StandardText id);
// The installed translation, or the English text where it has none (an empty entry).
QString standardText(StandardText id);

// Installs translations for as long as owner lives; English again once it is destroyed, so nothing
// is left pointing at a library that has gone.
void installStandardTexts(const QObject* owner, const StandardTexts& texts);

// The caption a box shows: one of the English titles is translated, any other caption is kept.
QString standardCaption(const QString& caption);

} // namespace platform::ui
