#pragma once
// The base of single-purpose windows: the exit button, Esc through it, and Enter moving on.
#include "forms/C_Global_Form5.h"

class QAction;

namespace platform::ui {
class PopupMenu;
class SpeedButton;
} // namespace platform::ui

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* AOwner = nullptr);

    platform::ui::SpeedButton* B_Sair;
    platform::ui::PopupMenu* PopupMenu3;
    QAction* Sair1;

    // A derived form overrides these and calls the inherited one first. Destroy work of a derived
    // form belongs in its destructor.
    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    virtual void B_SairClick(QObject* Sender);
    // Esc: a click of B_Sair, whatever handler B_Sair has now.
    virtual void Sair1Click(QObject* Sender);
};
