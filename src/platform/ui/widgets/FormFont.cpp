#include "platform/ui/widgets/FormFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform::ui {

void registerFontSubstitutions() {
    static const bool registered = [] {
        const QString family = QString::fromLatin1(designFontFamily);
        // Liberation Sans has Arial's metrics, so captions measured for the design font fit; any
        // sans serif the machine has is better than a serif fallback.
        QFont::insertSubstitutions(family, {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                            QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
        return true;
    }();
    (void)registered;
}

QFont designFont(int pointSize) {
    registerFontSubstitutions();
    QFont font(QString::fromLatin1(designFontFamily), pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace platform::ui
