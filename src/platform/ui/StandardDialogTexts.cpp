/*
 * Keeps one process-wide set of translated dialog texts, tied to an owner object. Lookups fall
 * back to English entry by entry, and captions equal to an English title are swapped for the
 * translation.
 */
#include "platform/ui/StandardDialogTexts.h"

#include <QPointer>

namespace platform::ui {

namespace {

struct Installed {
    // QPointer goes null when the owner is destroyed, which turns every lookup back to English.
    QPointer<const QObject> owner;
    StandardTexts texts;
};

Installed& installed() {
    static Installed state;
    return state;
}

} // namespace

QString englishStandardText(StandardText id) {
    static const std::array<const char16_t*, standardTextCount> english{
        u"Warning", u"Error",  u"Information", u"Confirm", u"&Yes",       u"&No",         u"OK",   u"Cancel",
        u"&Abort",  u"&Retry", u"&Ignore",     u"&All",    u"N&o to All", u"Yes to &All", u"&Help"};
    // Indexed by the enumerator's value, so this table's order must follow the enum's order.
    return QString::fromUtf16(english[size_t(id)]);
}

QString standardText(StandardText id) {
    const Installed& state = installed();
    if (state.owner && !state.texts[size_t(id)].isEmpty()) return state.texts[size_t(id)];
    return englishStandardText(id);
}

void installStandardTexts(const QObject* owner, const StandardTexts& texts) {
    // Replaces any earlier installation whole. A null owner leaves every text English.
    installed() = {owner, texts};
}

QString standardCaption(const QString& caption) {
    // Only the four titles are compared: "Warning" becomes the translated title, while "Save" is
    // returned as it is.
    for (StandardText title :
         {StandardText::Warning, StandardText::Error, StandardText::Information, StandardText::Confirm})
        if (caption == englishStandardText(title)) return standardText(title);
    return caption;
}

} // namespace platform::ui
