#include "platform/core/FileReplacement.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

FileReplacement::FileReplacement(const QString& target) : m_target(target) {}

FileReplacement::~FileReplacement() {
    removeTemporary();
}

bool FileReplacement::open() {
    QByteArray pattern = QFile::encodeName(m_target) + ".tmp-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC); // mode 0600
    if (fd < 0) {
        m_error = systemError(errno);
        return false;
    }
    ::close(fd);
    m_temporaryPath = QFile::decodeName(pattern);
    return true;
}

bool FileReplacement::commit() {
    const QByteArray temporary = QFile::encodeName(m_temporaryPath);
    // On the disk before the rename, so that a crash right after it cannot leave an empty file.
    const int fd = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int syncError = errno;
    if (fd >= 0) ::close(fd);
    if (!synced) {
        m_error = systemError(syncError);
        removeTemporary();
        return false;
    }
    if (std::rename(temporary.constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_error = systemError(errno);
        removeTemporary();
        return false;
    }
    m_temporaryPath.clear();
    return true;
}

void FileReplacement::removeTemporary() {
    if (m_temporaryPath.isEmpty()) return;
    ::unlink(QFile::encodeName(m_temporaryPath).constData());
    m_temporaryPath.clear();
}

} // namespace platform
