/*
 * Sets up the look the whole family shares: a fixed-size window with white text and a placeholder
 * title. It places the tool-bar strip at the top and keeps its margin, tool bar, bevel and a thin
 * separator as fields for derived forms.
 */
#include "forms/C_Global_Form5.h"

#include "platform/ui/widgets/Bevel.h"
#include "platform/ui/widgets/Panel.h"
#include "platform/ui/widgets/SpeedButton.h"
#include "platform/ui/widgets/ToolBar.h"
#include "platform/ui/widgets/ToolBarStrip.h"

using namespace platform::ui;

TF_Global_Form5::TF_Global_Form5(QWidget* AOwner) : Form(AOwner) {
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setResizable(false);
    setFontColor(Qt::white);

    Panel_ToolBar = new ToolBarStrip(this);
    Panel_TopToolBar = Panel_ToolBar->topMargin();
    ToolBar1 = Panel_ToolBar->toolBar();
    Bevel_Panel = Panel_ToolBar->bevel();
    Panel_Separator_1 = ToolBar1->add(new Panel(ToolBar1));
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    // The separator is one pixel wide and as tall as a tool-bar button at design size.
    Panel_Separator_1->setFixedSize(1, SpeedButton::designHeight);
    addTopWidget(Panel_ToolBar);

    setClientSize(398, 210);
}

// Changes only the palette's window-text colour; other roles keep their values.
void TF_Global_Form5::setFontColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}
