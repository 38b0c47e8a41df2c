/*
 * Collects output files as FileReplacement objects keyed by absolute target path. reserve makes
 * the temporary file and write fills it whole. commit first prepares every file, then renames each
 * one, so a failed prepare stops before any target changes.
 */
#include "PendingFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {
[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}
} // namespace

QString PendingFiles::reserve(const QString& target) {
    const QFileInfo info(target);
    // A relative target resolves against the current folder. The stored target is the absolute
    // path, which is also what targets() lists.
    if (!info.absoluteDir().exists()) fail(QStringLiteral("the folder of %1 does not exist").arg(target));
    auto file = std::make_unique<platform::FileReplacement>(info.absoluteFilePath());
    if (!file->open()) fail(QStringLiteral("cannot write %1: %2").arg(target, file->errorString()));
    const QString temporary = file->temporaryPath();
    m_files.push_back({info.absoluteFilePath(), std::move(file)});
    return temporary;
}

void PendingFiles::write(const QString& target, const QByteArray& bytes) {
    QFile file(reserve(target));
    // A short write, a failed flush or an error on close all throw; the temporary file stays
    // pending and is never committed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush())
        fail(QStringLiteral("writing %1 failed: %2").arg(target, file.errorString()));
    file.close();
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("writing %1 failed: %2").arg(target, file.errorString()));
}

void PendingFiles::commit() {
    for (const Pending& pending : m_files)
        if (!pending.file->prepare())
            fail(QStringLiteral("cannot write %1: %2").arg(pending.target, pending.file->errorString()));
    for (const Pending& pending : m_files)
        if (!pending.file->rename())
            fail(QStringLiteral("cannot put %1 in place: %2")
                     .arg(pending.target, pending.file->errorString()));
    // The list is cleared only once every rename has succeeded.
    m_files.clear();
}

QStringList PendingFiles::targets() const {
    QStringList names;
    for (const Pending& pending : m_files)
        names << pending.target;
    return names;
}
