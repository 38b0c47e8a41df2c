/*
 * Loads the plug-in from one exact path and resolves its three exports. Each check that fails
 * throws a PluginLoadError naming the file. The handle is closed in the destructor, or before the
 * throw when exports are missing.
 */
#include "PluginLibrary.h"

#include "SharedObjectCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <dlfcn.h>

namespace {

[[noreturn]] void refuse(const QString& path, const QString& reason) {
    throw PluginLoadError(QStringLiteral("%1 is not a usable plug-in: %2").arg(path, reason).toStdString());
}

} // namespace

PluginLibrary::PluginLibrary(const QString& path) {
    // A name without a folder would make the loader search the system's library folders; the host
    // loads exactly the file it was given.
    const QFileInfo file(path);
    const QString absolute = file.absoluteFilePath();
    if (!file.exists()) refuse(absolute, QStringLiteral("there is no such file"));
    if (!file.isFile()) refuse(absolute, QStringLiteral("it is not a file"));
    // Checked before dlopen because the loader would crash on a truncated file rather than return
    // an error.
    if (const QString defect = sharedObjectDefect(absolute); !defect.isEmpty()) refuse(absolute, defect);

    // RTLD_NOW resolves all the library's undefined symbols here, so a missing one fails the load
    // instead of a later call; RTLD_LOCAL keeps its symbols from libraries loaded after it.
    m_handle = dlopen(QFile::encodeName(absolute).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        QString reason = QString::fromLocal8Bit(dlerror());
        // dlerror's text starts with the path, which refuse already prints, so that prefix is cut
        // off.
        reason.remove(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(absolute) + QStringLiteral(": ")));
        refuse(absolute, reason);
    }

    QStringList missing;
    // Collects every missing name instead of stopping at the first, so one message lists them all.
    const auto resolve = [&](const char* name) {
        void* symbol = dlsym(m_handle, name);
        if (!symbol) missing.append(QString::fromLatin1(name));
        return symbol;
    };
    dbSync = reinterpret_cast<DBSyncFunction>(resolve("DBSync"));
    showBalanceSheet = reinterpret_cast<ShowReportFunction>(resolve("Ex_F_RBalancoPatrimonialFinanceiro"));
    libExit = reinterpret_cast<LibExitFunction>(resolve("LibExit"));
    if (!missing.isEmpty()) {
        // The destructor does not run when the constructor throws, so the handle is closed here.
        dlclose(m_handle);
        refuse(absolute, QStringLiteral("it does not export %1").arg(missing.join(QStringLiteral(", "))));
    }
}

PluginLibrary::~PluginLibrary() { dlclose(m_handle); }

QString PluginLibrary::defaultPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/M51046_QX73018.so"));
}
