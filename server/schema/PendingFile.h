#pragma once
#include <QString>

namespace server {

// A file built under a temporary name beside its target and put in place only when complete, so
// that the target is either missing or whole. The temporary file is created exclusively and
// readable by its owner only; the target is never replaced: when another process put a file
// there meanwhile, that file stays and place() fails. An unplaced temporary file is removed.
class PendingFile {
public:
    // Throws ServerError ORA-27038 when the target exists, ORA-27040 when the temporary file cannot
    // be created (ORA-27072 when the disk is full).
    explicit PendingFile(const QString& target);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Where to build the file. Nothing may hold it open when place() runs.
    QString path() const { return m_path; }
    // Flushes the finished file to disk and links it in as the target without replacing one.
    void place();

private:
    QString m_target;
    QString m_path;
    bool m_placed = false;
};

} // namespace server
