#pragma once
// Output files written whole or not at all. Each file is first written under a temporary name in
// its target's folder (platform::FileReplacement); commit() renames them all into place once every
// one is complete and every target is known to be replaceable. Whatever was not committed is
// removed when the object goes, so a failure half-way (a full disk, a folder where a file should
// go, a server error) leaves every earlier file as it was and no partial file behind.
#include "platform/core/FileReplacement.h"

#include <QString>
#include <memory>
#include <vector>

class PendingFiles {
public:
    PendingFiles() = default;
    PendingFiles(const PendingFiles&) = delete;
    PendingFiles& operator=(const PendingFiles&) = delete;

    // The temporary file to write for target; it exists (empty) when this returns. Throws
    // std::runtime_error when the target's folder does not exist or takes no new file, or when the
    // target is something that may not be replaced (a folder, a device).
    QString reserve(const QString& target);
    // Writes bytes into the temporary file for target; throws std::runtime_error on a short write.
    void write(const QString& target, const QByteArray& bytes);
    // Puts every file on the disk and checks every target again, then renames them all; a failure
    // before the renaming throws std::runtime_error with every target as it was.
    void commit();

    // The targets, in the order reserved.
    QStringList targets() const;

private:
    struct Pending {
        QString target;
        std::unique_ptr<platform::FileReplacement> file;
    };
    std::vector<Pending> m_files;
};
