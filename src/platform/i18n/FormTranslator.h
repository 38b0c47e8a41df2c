#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>

namespace platform::i18n {

class LanguageDispatcher;

// Which text of a form an entry translates: a property of the child (widget or action) with that
// objectName, or of the form itself when the name is empty.
struct TranslatedItem {
    enum class Property { Text, WindowTitle, ToolTip, PlaceholderText };

    QString objectName;
    Property property = Property::Text;
};

// The texts of one item in the dispatcher's languages, in their order (Portuguese first: the text
// the form shows at design time).
using LanguageTexts = std::array<QString, 3>;

// A form's translation table. It follows one LanguageDispatcher for as long as both live (it is a
// child of the form, so it goes with it) and re-labels the form whenever the language changes.
class FormTranslator : public QObject {
    Q_OBJECT
public:
    FormTranslator(QObject* form, LanguageDispatcher* dispatcher);

    // Adds an entry and shows it at once in the dispatcher's current language.
    void add(const TranslatedItem& item, const LanguageTexts& texts);

    int language() const { return m_language; }
    // Re-labels every entry; the number is normalized as the dispatcher does.
    void applyLanguage(int language);

private:
    struct Entry {
        TranslatedItem item;
        LanguageTexts texts;
    };
    void applyEntry(const Entry& entry) const;

    QObject* m_form;
    QPointer<LanguageDispatcher> m_dispatcher;
    QList<Entry> m_entries;
    int m_language;
};

} // namespace platform::i18n
