#pragma once
// The look every window of the family shares: the white tool-bar strip across the top.
#include "platform/ui/widgets/Form.h"

namespace platform::ui {
class Bevel;
class Panel;
class ToolBar;
class ToolBarStrip;
} // namespace platform::ui

class TF_Global_Form5 : public platform::ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* AOwner = nullptr);

    platform::ui::ToolBarStrip* Panel_ToolBar;
    platform::ui::Panel* Panel_TopToolBar;
    platform::ui::ToolBar* ToolBar1;
    platform::ui::Bevel* Bevel_Panel;
    platform::ui::Panel* Panel_Separator_1;

protected:
    void setFontColor(const QColor& color);
};
