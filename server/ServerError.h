#pragma once
#include <QString>
#include <stdexcept>

namespace server {

// An error worded as the server words it: "ORA-00942: table or view does not exist".
class ServerError : public std::runtime_error {
public:
    explicit ServerError(const QString& oraText) : std::runtime_error(oraText.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// Maps an error message of the SQLite engine (or one already worded "ORA-...") to the server's
// wording: "no such table: X" -> "ORA-00942: table or view does not exist", and so on.
QString toServerErrorText(const QString& engineMessage);

// The error for a failed file operation on path: "<oraText>: <path> (<the system's reason>)". A full
// disk says so, whatever the operation was.
QString fileErrorText(const char* oraText, const QString& path, int systemError);

} // namespace server
