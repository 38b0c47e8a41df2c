#pragma once
#include <QObject>
#include <QString>

namespace platform::ui {

// A form's save-file dialog: the extension added to a name typed without one, the file types
// offered, and the chosen name, kept between runs. Runs through the save-file dialog service.
class SaveDialog : public QObject {
    Q_OBJECT
public:
    explicit SaveDialog(QObject* parent = nullptr) : QObject(parent) {}

    QString DefaultExt;
    QString Filter;
    QString FileName;

    // Shows the dialog; on confirmation FileName holds the chosen path. False when the user cancels.
    bool Execute();
};

} // namespace platform::ui
