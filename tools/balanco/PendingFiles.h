#pragma once
// Output files written whole or not at all. Each file is first written under a temporary name in
// its target's folder (readable by its owner only); commit() renames them all into place once
// every one is complete. Whatever was not committed is removed when the object goes, so a failure
// half-way (a full disk, a server error) leaves no partial file behind.
#include <QString>
#include <vector>

class PendingFiles {
public:
    PendingFiles() = default;
    ~PendingFiles();
    PendingFiles(const PendingFiles&) = delete;
    PendingFiles& operator=(const PendingFiles&) = delete;

    // The temporary file to write for target; it exists (empty) when this returns. Throws
    // std::runtime_error when the target's folder does not exist or takes no new file.
    QString reserve(const QString& target);
    // Writes bytes into the temporary file for target; throws std::runtime_error on a short write.
    void write(const QString& target, const QByteArray& bytes);
    // Renames every temporary file to its target, replacing what was there; throws on the first
    // failure, removing the temporary files not yet renamed.
    void commit();

    // The targets, in the order reserved.
    QStringList targets() const;

private:
    struct Pending {
        QString target;
        QString temporary;
    };
    std::vector<Pending> m_files;
};
