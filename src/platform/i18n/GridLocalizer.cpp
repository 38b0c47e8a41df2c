/*
 * Loads per-language text tables from an INI file and answers widget text lookups, falling back to
 * the built-in text. Only one localiser at a time is active, held in a guarded pointer that
 * becomes null when that localiser is destroyed, and only the active one translates.
 */
#include "platform/i18n/GridLocalizer.h"
#include "platform/i18n/IniDocument.h"

#include <algorithm>

namespace platform::i18n {

namespace {
QPointer<GridLocalizer> g_active;
const QString languagesSection = QStringLiteral("Languages");
} // namespace

GridLocalizer::GridLocalizer(QObject* parent) : QObject(parent) {}

bool GridLocalizer::loadFromFile(const QString& path) {
    m_languages.clear();
    m_texts.clear();
    m_selected = -1;
    const auto doc = IniDocument::load(path);
    if (!doc) return false;

    // A missing or non-numeric Count reads as 0, which leaves no languages and no selection.
    const int count = doc->value(languagesSection, QStringLiteral("Count")).value_or(QString()).toInt();
    for (int i = 0; i < count; ++i) {
        const QString name = doc->value(languagesSection, QString::number(i)).value_or(QString());
        m_languages.append(name);
        // A listed language without a section gets an empty table, so every lookup in it falls
        // back to the built-in text.
        m_texts.insert(name, doc->section(name));
    }
    selectLanguage(0);
    return true;
}

void GridLocalizer::selectLanguage(int index) {
    m_selected = m_languages.isEmpty() ? -1 : std::clamp(index, 0, int(m_languages.size()) - 1);
}

void GridLocalizer::activate() {
    g_active = this;
}

bool GridLocalizer::isActive() const {
    return g_active == this;
}

QString GridLocalizer::text(const QString& id, const QString& builtIn) const {
    if (!isActive() || m_selected < 0) return builtIn;
    const QString translated = m_texts.value(m_languages[m_selected]).value(id);
    return translated.isEmpty() ? builtIn : translated;
}

QString GridLocalizer::translate(const GridText& t) {
    return g_active ? g_active->text(t) : QString::fromUtf16(t.builtIn);
}

} // namespace platform::i18n
