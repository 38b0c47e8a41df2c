#pragma once
// Translation file of the grid and editor widgets (UTF-8 INI):
//
//   [Languages]
//   Count=2            ; how many languages the file holds
//   0=English          ; language names by index, counted from 0
//   1=Português
//
//   [English]          ; one section per language, named as listed above
//   Grid.NoData=No data to display
//   ...
//   [Português]
//   Grid.NoData=Nenhum dado para exibir
//
// Index 0 holds the widgets' built-in English texts, index 1 the Portuguese ones: start-up selects
// index 1. Lines starting with ';' or '#' are comments; keys and values are trimmed. A language
// listed without a section, or an id missing from its section, falls back to the built-in text.
// The ids are the GridText constants below.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace platform::i18n {

// A translatable text of the grid and editor widgets: its id in the file and its built-in text.
struct GridText {
    const char16_t* id;
    const char16_t* builtIn;
};

namespace GridTexts {
inline constexpr GridText NoData{u"Grid.NoData", u"No data to display"};
inline constexpr GridText SortAscending{u"Grid.SortAscending", u"Sort Ascending"};
inline constexpr GridText SortDescending{u"Grid.SortDescending", u"Sort Descending"};
inline constexpr GridText ClearSorting{u"Grid.ClearSorting", u"Clear Sorting"};
inline constexpr GridText Filter{u"Grid.Filter", u"Filter"};
inline constexpr GridText DateToday{u"DateEdit.Today", u"Today"};
inline constexpr GridText DateClear{u"DateEdit.Clear", u"Clear"};
} // namespace GridTexts

// Translates the grid and editor widgets' texts from the file above. Until it is loaded, a
// language selected and activate() called, every text is the built-in one.
class GridLocalizer : public QObject {
    Q_OBJECT
public:
    explicit GridLocalizer(QObject* parent = nullptr);

    // Replaces what was loaded; false (and nothing loaded) when the file cannot be read. Selects
    // index 0; the active state is kept.
    bool loadFromFile(const QString& path);

    int languageCount() const { return int(m_languages.size()); }
    QString languageName(int index) const { return m_languages.value(index); }

    // The index is clamped to the languages loaded; -1 when none is.
    void selectLanguage(int index);
    int selectedLanguage() const { return m_selected; }

    // Makes this the localiser the widgets ask (see translate()).
    void activate();
    bool isActive() const;

    // The selected language's text for id when active and present (and not empty), else builtIn.
    QString text(const QString& id, const QString& builtIn) const;
    QString text(const GridText& t) const {
        return text(QString::fromUtf16(t.id), QString::fromUtf16(t.builtIn));
    }

    // The text from the active localiser, the built-in text when there is none.
    static QString translate(const GridText& t);

private:
    QStringList m_languages;
    QHash<QString, QHash<QString, QString>> m_texts; // language name -> id -> text
    int m_selected = -1;
};

} // namespace platform::i18n
