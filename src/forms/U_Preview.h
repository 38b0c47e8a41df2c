#pragma once
// The preview window: a report's pages on screen with page navigation, a page-number box, a zoom
// list, a text search, printing and a status line around the report engine's viewer.
#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QVariant;
class PreviewSearch;
class TNumEdit;

namespace platform::report {
class Report;
class ReportViewer;
class ScreenDevice;
} // namespace platform::report

class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* AOwner = nullptr);
    ~TF_Preview() override;

    // Shows the report modally; returns when the window closes. The pages are generated when the
    // page box first gets focus. The report must outlive the window.
    void Execute(platform::report::Report& Report);

    platform::report::ReportViewer* ppViewer1;
    QFrame* Panel1;
    QLabel* L_Status;
    QFrame* ToolBar1;
    QToolButton* B_Imprime;
    QFrame* ToolButton7;
    QToolButton* B_Sair;
    QWidget* Panel4;
    QFrame* Panel2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    TNumEdit* NumEdit1;
    QLabel* Label2;
    QFrame* Panel3;
    QLabel* Label3;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* N1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* N3;
    QAction* Sair1;
    QComboBox* AdrockComboBox1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createToolBar();
    void createPopupMenu();
    void bindHandlers();

    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void AdrockComboBox1Change();
    void B_ImprimeClick();
    void B_SairClick();
    // Ctrl+F, F3, Enter in the search box and the "Localizar" button.
    void findText();
    // A double click on a line the report links, or Enter on the one chosen by a click.
    void openLine(const QVariant& key);

    // The screen position that shows the bottom of the current page.
    int pageBottom() const;
    // Waits until the pages on screen are all made; a silent abort when their generation failed.
    void finishScreenGeneration();
    void screenGenerationFailed();

    bool Executed = false;
    platform::report::Report* m_report = nullptr;
    std::unique_ptr<platform::report::ScreenDevice> m_screen;
    QLineEdit* m_findBox = nullptr;
    QToolButton* m_findButton = nullptr;
    std::unique_ptr<PreviewSearch> m_search;
};

// The window a report form is previewing in, while it does.
extern TF_Preview* F_Preview;
