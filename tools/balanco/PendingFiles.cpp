#include "PendingFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

namespace {
[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}
} // namespace

PendingFiles::~PendingFiles() {
    for (const Pending& file : m_files)
        QFile::remove(file.temporary);
}

QString PendingFiles::reserve(const QString& target) {
    const QFileInfo info(target);
    if (!info.absoluteDir().exists()) fail(QStringLiteral("the folder of %1 does not exist").arg(target));
    QTemporaryFile file(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
    file.setAutoRemove(false);
    if (!file.open())
        fail(QStringLiteral("cannot write in the folder of %1: %2").arg(target, file.errorString()));
    m_files.push_back({info.absoluteFilePath(), file.fileName()});
    return file.fileName();
}

void PendingFiles::write(const QString& target, const QByteArray& bytes) {
    const QString temporary = reserve(target);
    QFile file(temporary);
    // On disk before it is renamed into place, so that a crash never leaves a renamed empty file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush() || ::fsync(file.handle()) != 0)
        fail(QStringLiteral("writing %1 failed: %2").arg(target, file.errorString()));
    file.close();
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("writing %1 failed: %2").arg(target, file.errorString()));
}

void PendingFiles::commit() {
    while (!m_files.empty()) {
        const Pending file = m_files.front();
        // rename() replaces an existing target in one step: readers see the old file or the new one.
        if (std::rename(QFile::encodeName(file.temporary).constData(),
                        QFile::encodeName(file.target).constData()) != 0)
            fail(QStringLiteral("cannot put %1 in place: %2")
                     .arg(file.target, QString::fromLocal8Bit(std::strerror(errno))));
        m_files.erase(m_files.begin());
    }
}

QStringList PendingFiles::targets() const {
    QStringList names;
    for (const Pending& file : m_files)
        names << file.target;
    return names;
}
