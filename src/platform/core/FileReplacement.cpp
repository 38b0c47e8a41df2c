#include "platform/core/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Temporary files older than this were left by an earlier run.
const timespec processStart = [] {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}();

constexpr int randomPartLength = 6; // the XXXXXX of mkostemp

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

QString temporaryPrefix(const QString& fileName) {
    return u'.' + fileName + QStringLiteral(".tmp-");
}

bool olderThanProcess(const struct stat& info) {
    return info.st_mtim.tv_sec < processStart.tv_sec ||
           (info.st_mtim.tv_sec == processStart.tv_sec && info.st_mtim.tv_nsec < processStart.tv_nsec);
}

// The umask read without setting it: umask() can only be read by changing it for a moment, for
// every thread of the process.
mode_t currentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (!line.startsWith("Umask:")) continue;
            bool ok = false;
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok) return mode_t(mask);
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Removes the temporary files of target's name that a killed run left: ours, older than this
// process, and held by no replacement (a live one keeps its file locked).
void removeStaleTemporaries(const QString& folder, const QString& fileName) {
    const QString prefix = temporaryPrefix(fileName);
    // No name filter: the target's name may hold the filter's wildcards.
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (!entry.startsWith(prefix) || entry.size() != prefix.size() + randomPartLength) continue;
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(entry));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            olderThanProcess(info) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

} // namespace

FileReplacement::FileReplacement(const QString& target) : m_target(target) {}

FileReplacement::~FileReplacement() {
    removeTemporary();
}

bool FileReplacement::open() {
    if (!checkTarget()) return false;
    const QFileInfo replaced(m_replacedPath);
    removeStaleTemporaries(replaced.path(), replaced.fileName());
    QByteArray pattern = QFile::encodeName(replaced.dir().filePath(temporaryPrefix(replaced.fileName()))) +
                         QByteArray(randomPartLength, 'X');
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC); // mode 0600
    if (fd < 0) return fail(systemError(errno));
    // Tells a later run that this file is in use, however old it gets.
    ::flock(fd, LOCK_EX);
    m_lock = fd;
    m_temporaryPath = QFile::decodeName(pattern);
    return true;
}

// Where the replacement goes, and which permissions it keeps: a folder, a device or a link to one
// is refused, since renaming over it would destroy it or fail half-way.
bool FileReplacement::checkTarget() {
    const QByteArray target = QFile::encodeName(m_target);
    struct stat info {};
    if (::lstat(target.constData(), &info) != 0) {
        if (errno != ENOENT) return fail(systemError(errno));
        m_replacedPath = m_target;
        m_replacesFile = false;
        return true;
    }
    const bool link = S_ISLNK(info.st_mode);
    if (link && ::stat(target.constData(), &info) != 0) return fail(systemError(errno));
    if (S_ISDIR(info.st_mode)) return fail(systemError(EISDIR));
    if (!S_ISREG(info.st_mode)) return fail(QStringLiteral("Not a regular file"));
    m_replacedPath = link ? QFileInfo(m_target).canonicalFilePath() : m_target;
    m_replacesFile = true;
    m_replacedMode = info.st_mode & 0777;
    return true;
}

bool FileReplacement::prepare() {
    if (m_temporaryPath.isEmpty()) return fail(QStringLiteral("The file was not opened"));
    const QString replaced = m_replacedPath;
    // The file now at the temporary name: a writer may have put its own there by renaming.
    const int fd = ::open(QFile::encodeName(m_temporaryPath).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return fail(systemError(errno));
    const mode_t mode = m_replacesFile ? mode_t(m_replacedMode) : (0666 & ~currentUmask());
    // On the disk before the rename, so that a crash right after it cannot leave an empty file.
    const bool done = ::fsync(fd) == 0 && ::fchmod(fd, mode) == 0;
    const int error = errno;
    ::close(fd);
    if (!done) return fail(systemError(error));
    // The target may have changed while the content was written.
    if (!checkTarget()) return false;
    if (m_replacedPath != replaced) return fail(QStringLiteral("The file was replaced while it was written"));
    return true;
}

bool FileReplacement::rename() {
    if (std::rename(QFile::encodeName(m_temporaryPath).constData(),
                    QFile::encodeName(m_replacedPath).constData()) != 0)
        return fail(systemError(errno));
    m_temporaryPath.clear();
    ::close(m_lock);
    m_lock = -1;
    return true;
}

bool FileReplacement::fail(const QString& error) {
    m_error = error;
    removeTemporary();
    return false;
}

void FileReplacement::removeTemporary() {
    if (!m_temporaryPath.isEmpty()) ::unlink(QFile::encodeName(m_temporaryPath).constData());
    m_temporaryPath.clear();
    if (m_lock >= 0) ::close(m_lock);
    m_lock = -1;
}

} // namespace platform
