#pragma once
#include <QString>

namespace platform {

// Writes a document all or nothing: the content goes to a temporary file beside the target,
// readable by its owner only while it is written, which commit() renames over the target once
// complete. The finished file gets the permissions every program gives a new file (0666 less the
// user's umask), or keeps those of the file it replaces. A replacement dropped before it is
// renamed removes its temporary file and leaves the target as it was.
//
// The target must be absent, a regular file or a symbolic link to one (the file the link names is
// replaced and the link stays): a folder or a device is never replaced. Temporary files are named
// ".NAME.tmp-XXXXXX" after their target; open() removes those that a killed run left behind (older
// than this process and no longer held open by a replacement).
class FileReplacement {
public:
    explicit FileReplacement(const QString& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Checks the target and creates the temporary file; false (see errorString()) when the target
    // may not be replaced or its folder does not take a new file.
    bool open();
    // Where to write the content: an empty file made by open().
    QString temporaryPath() const { return m_temporaryPath; }
    // The file commit() replaces: the target, or the file a symbolic link at the target names.
    QString replacedPath() const { return m_replacedPath; }

    // Puts the content on the disk, gives it its permissions and checks again that the target may
    // be replaced: what can fail is done before anything is renamed. False (see errorString()) on
    // failure, the temporary file then being removed.
    bool prepare();
    // Renames the prepared file over the target; false (see errorString()) on failure, the
    // temporary file then being removed.
    bool rename();
    // prepare() and rename(), for a file replaced on its own.
    bool commit() { return prepare() && rename(); }
    QString errorString() const { return m_error; }

private:
    bool checkTarget();
    bool fail(const QString& error);
    void removeTemporary();

    QString m_target;
    QString m_replacedPath;
    QString m_temporaryPath;
    QString m_error;
    int m_lock = -1; // the temporary file as created, locked so that no other run takes it for stale
    bool m_replacesFile = false;
    unsigned m_replacedMode = 0;
};

} // namespace platform
