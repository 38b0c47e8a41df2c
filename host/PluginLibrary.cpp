#include "PluginLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <dlfcn.h>

namespace {

template <typename F> F resolve(void* handle, const char* name) {
    void* symbol = dlsym(handle, name);
    if (!symbol) throw PluginLoadError(std::string("the plug-in does not export ") + name);
    return reinterpret_cast<F>(symbol);
}

} // namespace

PluginLibrary::PluginLibrary(const QString& path) {
    m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) throw PluginLoadError(std::string("cannot load the plug-in: ") + dlerror());
    try {
        dbSync = resolve<DBSyncFunction>(m_handle, "DBSync");
        showBalanceSheet = resolve<ShowReportFunction>(m_handle, "Ex_F_RBalancoPatrimonialFinanceiro");
        libExit = resolve<LibExitFunction>(m_handle, "LibExit");
    } catch (...) {
        dlclose(m_handle);
        throw;
    }
}

PluginLibrary::~PluginLibrary() { dlclose(m_handle); }

QString PluginLibrary::defaultPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/M51046_QX73018.so"));
}
