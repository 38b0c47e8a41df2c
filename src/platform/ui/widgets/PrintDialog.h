#pragma once
#include <QObject>

#include <memory>

class QPrinter;

namespace platform::ui {

// A form's printer set-up: the printer it keeps, chosen through the print dialog service (which
// offers a page range).
class PrintDialog : public QObject {
    Q_OBJECT
public:
    explicit PrintDialog(QObject* parent = nullptr);
    ~PrintDialog() override;

    // Shows the dialog; false when the user cancels.
    bool Execute();
    QPrinter& printer() const { return *m_printer; }

private:
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace platform::ui
