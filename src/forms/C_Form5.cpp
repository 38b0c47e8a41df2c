/*
 * Builds the single-purpose window on top of the shared tool-bar look. It adds the exit button to
 * the inherited tool bar and a pop-up menu whose Esc item clicks that button. It routes the
 * create, show and key-press events to virtual handlers that a derived form can override. Key
 * preview is on, so MoveOnEnter sees each key before the focused control does.
 */
#include "forms/C_Form5.h"

#include "forms/EnterKey.h"
#include "platform/ui/Application.h"
#include "platform/ui/widgets/PopupMenu.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "platform/ui/widgets/ToolBar.h"

using namespace platform::ui;

TF_Single_Form5::TF_Single_Form5(QWidget* AOwner) : TF_Global_Form5(AOwner) {
    setObjectName(QStringLiteral("F_Single_Form5"));
    setResizable(true);
    setBorderIcons(true, false);
    setFontColor(Qt::black);
    setKeyPreview(true);

    B_Sair =
        ToolBar1->addButton("B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"), Glyph::Exit);

    PopupMenu3 = new PopupMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                                QKeySequence(Qt::Key_Escape), [this] { Sair1Click(Sair1); });
    setPopupMenu(PopupMenu3);

    // The lambdas call the virtual methods when an event fires, not at binding time, so an
    // override in a derived form runs even though the binding happens in this base constructor.
    OnCreate = [this](QObject* Sender) { FormCreate(Sender); };
    OnShow = [this](QObject* Sender) { FormShow(Sender); };
    OnKeyPress = [this](QObject* Sender, QChar& Key) { FormKeyPress(Sender, Key); };
    B_Sair->OnClick = [this](QObject* Sender) { B_SairClick(Sender); };
}

void TF_Single_Form5::FormCreate(QObject*) {
    // Lets pending window messages be handled before a derived form's create work, which runs
    // after this call.
    Application::processMessages();
}

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& Key) {
    MoveOnEnter(*this, Key);
}

void TF_Single_Form5::B_SairClick(QObject*) {
    close();
}

void TF_Single_Form5::Sair1Click(QObject*) {
    B_Sair->click();
}
