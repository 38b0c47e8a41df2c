#pragma once
#include <QString>

namespace platform {

// Writes a file all or nothing: the content goes to a temporary file beside the target, readable
// by its owner only, which commit() renames over the target once complete. A replacement that is
// dropped before commit() removes its temporary file and leaves the target as it was.
class FileReplacement {
public:
    explicit FileReplacement(const QString& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Creates the temporary file; false (see errorString()) when the folder does not take it.
    bool open();
    // Where to write the content: an empty file made by open().
    QString temporaryPath() const { return m_temporaryPath; }
    // Puts the content on the disk and renames it over the target; false (see errorString()) on
    // failure, the temporary file then being removed.
    bool commit();
    QString errorString() const { return m_error; }

private:
    void removeTemporary();

    QString m_target;
    QString m_temporaryPath;
    QString m_error;
};

} // namespace platform
