#pragma once
#include <QObject>
#include <QString>

#include <chrono>

class QLabel;
class QPushButton;
class QWidget;

namespace platform::db {
class Database;
}

// A long run of statements the user can stop. While it lives, a status line and a "Cancelar"
// button stand at the bottom of the form's client area, the window keeps painting, and the user's
// other clicks and keys are held back (the connection is busy: nothing else may reach it); Esc or
// "Cancelar" stops the statement running, which then fails with the server's cancel error. Where
// the driver cannot look while the engine works, the window waits as before.
class CancellableRun : public QObject {
    Q_OBJECT
public:
    CancellableRun(QWidget& clientArea, platform::db::Database& database);
    ~CancellableRun() override;

    // The status line: what runs now.
    void setStage(const QString& text);
    QString stage() const;
    // Whether the user asked to stop.
    bool cancelled() const { return m_cancelled; }
    QPushButton* cancelButton() const { return m_cancelButton; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cancel();
    void keepResponding();

    platform::db::Database& m_database;
    QWidget* m_bar;
    QLabel* m_stage;
    QPushButton* m_cancelButton;
    bool m_cancelled = false;
    std::chrono::steady_clock::time_point m_lastResponse;
};
