/*
 * Tests LanguageDispatcher, which holds the active language as a number from 1 to 3, and
 * FormTranslator, a child object of a form that registers with a dispatcher and rewrites named
 * properties from a three-entry text table whenever the language changes. TranslatedForm builds
 * one form with a window title, a button's text and tooltip, an action's text and a line edit's
 * placeholder, so one check covers each kind of property. The tests cover switching with several
 * forms open, out-of-range numbers, forms opened after a switch, forms or dispatchers destroyed
 * first, and entries that match nothing.
 */
#include "platform/i18n/FormTranslator.h"
#include "platform/i18n/LanguageDispatcher.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

using namespace platform::i18n;
using Property = TranslatedItem::Property;

namespace {

// Each table is ordered by language number: entry 0 serves language 1 (Portuguese), entry 1
// Spanish and entry 2 English.
const LanguageTexts titleTexts{"Relatorio", "Reporte", "Report"};
const LanguageTexts viewTexts{"&Visualiza", "&Ver", "&View"};
const LanguageTexts viewHints{"Exibir o relatório em vídeo", "Vea el informe en video",
                              "View the report on video"};
const LanguageTexts exitTexts{"&Sair", "&Salir", "E&xit"};
const LanguageTexts searchTexts{"Pesquisar", "Buscar", "Search"};

// A report-like form with one item of each kind a table can translate.
struct TranslatedForm {
    explicit TranslatedForm(LanguageDispatcher& dispatcher) {
        view->setObjectName("B_Visualiza");
        exit->setObjectName("Sair1");
        search->setObjectName("Edt_Pesquisa");
        // The form owns the translator as its child; the current language reaches each item as it
        // is added, which is why a form opened after a switch starts in that language.
        auto* translator = new FormTranslator(form.get(), &dispatcher);
        // An empty object name addresses the form itself.
        translator->add({"", Property::WindowTitle}, titleTexts);
        translator->add({"B_Visualiza", Property::Text}, viewTexts);
        translator->add({"B_Visualiza", Property::ToolTip}, viewHints);
        translator->add({"Sair1", Property::Text}, exitTexts);
        translator->add({"Edt_Pesquisa", Property::PlaceholderText}, searchTexts);
    }
    void expectLanguage(int language) const {
        // Language numbers start at 1 and table indices at 0.
        const int i = language - 1;
        EXPECT_EQ(form->windowTitle(), titleTexts[i]);
        EXPECT_EQ(view->text(), viewTexts[i]);
        EXPECT_EQ(view->toolTip(), viewHints[i]);
        EXPECT_EQ(exit->text(), exitTexts[i]);
        EXPECT_EQ(search->placeholderText(), searchTexts[i]);
    }

    // Declared first, because the child initialisers below use form.get() and the form owns the
    // button, action and line edit.
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QPushButton* view = new QPushButton(form.get());
    QAction* exit = new QAction(form.get());
    QLineEdit* search = new QLineEdit(form.get());
};

class LanguageTest : public ::testing::Test {
protected:
    LanguageDispatcher dispatcher;
};

TEST_F(LanguageTest, NamesAndStartingLanguage) {
    // A new dispatcher starts in language 1; only 1 to 3 have names, and any other number gives an
    // empty one.
    EXPECT_EQ(dispatcher.activeLanguage(), 1);
    EXPECT_EQ(LanguageDispatcher::languageName(1), "Portuguese");
    EXPECT_EQ(LanguageDispatcher::languageName(2), "Spanish");
    EXPECT_EQ(LanguageDispatcher::languageName(3), "English");
    EXPECT_EQ(LanguageDispatcher::languageName(4), "");
}

TEST_F(LanguageTest, SwitchingRelabelsEveryOpenFormAtOnce) {
    // Two forms on one dispatcher: a single setActiveLanguage must relabel both.
    TranslatedForm first(dispatcher), second(dispatcher);
    first.expectLanguage(1);
    for (int language : {3, 2, 1}) {
        SCOPED_TRACE(language);
        dispatcher.setActiveLanguage(language);
        EXPECT_EQ(dispatcher.activeLanguage(), language);
        first.expectLanguage(language);
        second.expectLanguage(language);
    }
}

TEST_F(LanguageTest, NumbersOutsideTheRangeMeanPortuguese) {
    TranslatedForm form(dispatcher);
    for (int language : {0, 4, -1, 99}) {
        SCOPED_TRACE(language);
        // Moving to 3 first makes each case prove a reset to 1 rather than an unchanged language.
        dispatcher.setActiveLanguage(3);
        dispatcher.setActiveLanguage(language);
        EXPECT_EQ(dispatcher.activeLanguage(), 1);
        form.expectLanguage(1);
    }
}

TEST_F(LanguageTest, FormOpenedLaterStartsInTheActiveLanguage) {
    dispatcher.setActiveLanguage(3);
    TranslatedForm form(dispatcher);
    form.expectLanguage(3);
}

TEST_F(LanguageTest, DestroyedFormLeavesTheDispatcherAndOthersWorking) {
    TranslatedForm kept(dispatcher);
    { TranslatedForm closed(dispatcher); }
    auto gone = std::make_unique<TranslatedForm>(dispatcher);
    gone->form.reset();
    dispatcher.setActiveLanguage(2);
    kept.expectLanguage(2);
}

TEST(FormTranslator, OutlivesItsDispatcher) {
    auto dispatcher = std::make_unique<LanguageDispatcher>();
    TranslatedForm form(*dispatcher);
    dispatcher->setActiveLanguage(2);
    // The translator stays with its form after the dispatcher is gone, and applyLanguage can still
    // be called on it directly.
    dispatcher.reset();
    auto* translator = form.form->findChild<FormTranslator*>();
    ASSERT_NE(translator, nullptr);
    translator->applyLanguage(3);
    form.expectLanguage(3);
}

TEST(FormTranslator, WrongEntriesChangeNothing) {
    LanguageDispatcher dispatcher;
    QWidget form;
    auto* button = new QPushButton("&Sair", &form);
    button->setObjectName("B_Sair");
    FormTranslator translator(&form, &dispatcher);
    // A button has no placeholder: must not become a stray dynamic property.
    translator.add({"B_Sair", Property::PlaceholderText}, exitTexts);
    // An object name that matches no child is ignored too.
    translator.add({"B_Inexistente", Property::Text}, exitTexts);
    dispatcher.setActiveLanguage(3);
    EXPECT_EQ(button->text(), "&Sair");
    EXPECT_TRUE(button->dynamicPropertyNames().isEmpty());
}

} // namespace
