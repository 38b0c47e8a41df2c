/*
 * Provides the file opener through a ServiceSlot whose default, DesktopFileOpener, uses the
 * desktop's file associations and QProcess.
 */
#include "platform/ui/FileOpenerService.h"
#include "platform/ui/ServiceSlot.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace platform::ui {

namespace {

class DesktopFileOpener final : public FileOpenerService {
public:
    bool openFile(const QString& path) override {
        // fromLocalFile makes a file URL, so "#" or "?" in a path stay part of the path.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    bool startProgram(const QString& program, const QStringList& arguments) override {
        // startDetached returns without waiting. The program keeps running after this process
        // ends.
        return QProcess::startDetached(program, arguments);
    }
};

ServiceSlot<FileOpenerService, DesktopFileOpener>& slot() {
    static ServiceSlot<FileOpenerService, DesktopFileOpener> s;
    return s;
}

} // namespace

FileOpenerService& fileOpenerService() {
    return slot().current();
}
FileOpenerService* installFileOpenerService(FileOpenerService* replacement) {
    return slot().install(replacement);
}

} // namespace platform::ui
