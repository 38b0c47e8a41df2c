#pragma once
// "Mensagem": the library's error dialog. Every exception that escapes an event handler of the
// library's forms is handed to Translate, which shows the server's user text for the error and
// keeps the raw text as the technical message the user can copy. Errors marked CTB_ONLINE are
// accounting inconsistencies: for them the inconsistency report opens instead. One shared
// instance, F_Erro, reused for every error.
#include "platform/ui/widgets/Form.h"

#include <QString>
#include <QStringList>

#include <exception>

class QAction;
class QLabel;
class QPushButton;

namespace platform::ui {
class Memo;
class PopupMenu;
} // namespace platform::ui

class TF_Erro : public platform::ui::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* AOwner = nullptr);

    QLabel* Image1;
    QLabel* Image2;
    platform::ui::Memo* Memo1;
    QPushButton* SpeedButton1;
    platform::ui::PopupMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

    // The application's exception handler. Errors of the normal branch (the lookup of the user
    // text, the display) and of the accounting branch go on to the caller.
    void Translate(QObject* Sender, const std::exception& E);
    void SpeedButton1Click(QObject* Sender);
    void Copiarinformaestcnicas1Click(QObject* Sender);

    // The text of the last error the dialog showed, as it came: it goes to the clipboard only with
    // its passwords taken out.
    QString technicalMessage() const { return sMensagemTecnica; }

private:
    void showInconsistencies();
    void showMessage(const QString& mensagem);

    QString sMensagemTecnica;
};

// The clipboard text of "Copiar informações técnicas": both headed texts, each entry followed by
// CR LF; the shown text's own line breaks become CR LF as well.
QString technicalInformation(const QString& shownMessage, const QString& technicalMessage);

extern TF_Erro* F_Erro;
