#include "PendingFile.h"

#include "../ServerError.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace server {
namespace {

QString alreadyExists(const QString& target) {
    return QStringLiteral("ORA-27038: created file already exists: %1").arg(target);
}

// Flushes the finished file; a full disk or a failing device surfaces here rather than later.
void flushFile(const QByteArray& path, const QString& target) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ServerError(fileErrorText("ORA-27041: unable to open file", target, errno));
    const int synced = ::fsync(fd);
    const int syncError = errno;
    ::close(fd);
    if (synced != 0) throw ServerError(fileErrorText("ORA-27072: File I/O error", target, syncError));
}

// Records the new name on disk. Some file systems cannot flush a folder, and the file is in place
// already, so a failure here is not the creation's.
void flushFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Links path in as target, failing with EEXIST rather than replacing a file that is there.
int linkWithoutReplacing(const QByteArray& path, const QByteArray& target) {
    if (::renameat2(AT_FDCWD, path.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
    // The file system cannot rename without replacing: a hard link fails on an existing name too.
    if (::link(path.constData(), target.constData()) != 0) return -1;
    ::unlink(path.constData());
    return 0;
}

} // namespace

PendingFile::PendingFile(const QString& target) : m_target(target) {
    // A name that is taken, even by a dangling link, is never built over.
    if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) throw ServerError(alreadyExists(target));
    QByteArray pattern = QFile::encodeName(target) + ".tmp-XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC); // O_EXCL, mode 0600
    if (fd < 0)
        throw ServerError(
            fileErrorText("ORA-27040: file create error, unable to create file", target, errno));
    ::close(fd);
    m_path = QFile::decodeName(pattern);
}

PendingFile::~PendingFile() {
    if (!m_placed) ::unlink(QFile::encodeName(m_path).constData());
}

void PendingFile::place() {
    const QByteArray path = QFile::encodeName(m_path);
    const QByteArray target = QFile::encodeName(m_target);
    flushFile(path, m_target);
    if (linkWithoutReplacing(path, target) != 0) {
        if (errno == EEXIST) throw ServerError(alreadyExists(m_target));
        throw ServerError(
            fileErrorText("ORA-27040: file create error, unable to create file", m_target, errno));
    }
    m_placed = true;
    flushFolder(QFile::encodeName(QFileInfo(m_target).absolutePath()));
}

} // namespace server
