#pragma once
#include <QByteArray>
#include <QString>
#include <variant>

namespace server::demo {

// Bytes stored as a BLOB (a logo or a stored DATE), as opposed to text.
struct Blob {
    QByteArray bytes;
};

// One column value: NULL, NUMBER (integer or real), VARCHAR2 text (UTF-8) or BLOB.
using Value = std::variant<std::monostate, qint64, double, QByteArray, Blob>;

inline Value text(const char* utf8) {
    return QByteArray(utf8);
}
inline Value text(const QString& s) {
    return s.toUtf8();
}

} // namespace server::demo
