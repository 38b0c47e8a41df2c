#include "platform/core/RuntimeDirectory.h"

#include <QFile>

namespace platform {

namespace {

const char kVariable[] = "XDG_RUNTIME_DIR";

} // namespace

RuntimeDirectory::RuntimeDirectory() {
    if (!qEnvironmentVariableIsEmpty(kVariable)) return;
    auto made = std::make_unique<QTemporaryDir>();
    // Without a folder Qt falls back to its own and says so, which is all this would avoid.
    if (!made->isValid()) return;
    QFile::setPermissions(made->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv(kVariable, QFile::encodeName(made->path()));
    m_made = std::move(made);
}

RuntimeDirectory::~RuntimeDirectory() {
    if (m_made) qunsetenv(kVariable);
}

} // namespace platform
