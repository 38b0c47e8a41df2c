/*
 * Writes each entry's text for the current language into a Qt property of the form, or of a
 * descendant found by objectName, and logs entries whose target or property does not exist.
 * Entries are applied once when added and all again whenever the dispatcher's
 * activeLanguageChanged reaches applyLanguage.
 */
#include "platform/i18n/FormTranslator.h"
#include "platform/i18n/LanguageDispatcher.h"

#include <QVariant>
#include <QtDebug>

namespace platform::i18n {

namespace {

// Values outside the listed enumerators fall back to the text property.
const char* propertyName(TranslatedItem::Property property) {
    switch (property) {
    case TranslatedItem::Property::Text:
        return "text";
    case TranslatedItem::Property::WindowTitle:
        return "windowTitle";
    case TranslatedItem::Property::ToolTip:
        return "toolTip";
    case TranslatedItem::Property::PlaceholderText:
        return "placeholderText";
    }
    return "text";
}

} // namespace

// Without a dispatcher the language starts as Portuguese and changes only through direct
// applyLanguage calls.
FormTranslator::FormTranslator(QObject* form, LanguageDispatcher* dispatcher)
    : QObject(form), m_form(form), m_dispatcher(dispatcher),
      m_language(dispatcher ? dispatcher->activeLanguage() : LanguageDispatcher::Portuguese) {
    if (dispatcher)
        connect(dispatcher, &LanguageDispatcher::activeLanguageChanged, this, &FormTranslator::applyLanguage);
}

void FormTranslator::add(const TranslatedItem& item, const LanguageTexts& texts) {
    m_entries.append({item, texts});
    applyEntry(m_entries.constLast());
}

void FormTranslator::applyLanguage(int language) {
    m_language = LanguageDispatcher::normalized(language);
    for (const Entry& entry : std::as_const(m_entries))
        applyEntry(entry);
}

void FormTranslator::applyEntry(const Entry& entry) const {
    QObject* target =
        entry.item.objectName.isEmpty() ? m_form : m_form->findChild<QObject*>(entry.item.objectName);
    const char* property = propertyName(entry.item.property);
    // setProperty would quietly add a dynamic property for a misspelt entry: report it instead.
    if (!target || target->metaObject()->indexOfProperty(property) < 0) {
        qWarning().noquote() << "FormTranslator: no" << property << "on" << m_form->objectName()
                             << entry.item.objectName;
        return;
    }
    // Languages are numbered from 1, so language 2 reads texts[1].
    target->setProperty(property, entry.texts[m_language - 1]);
}

} // namespace platform::i18n
