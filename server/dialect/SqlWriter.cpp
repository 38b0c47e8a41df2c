#include "SqlWriter.h"

namespace server::dialect {
namespace {
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}
} // namespace

void SqlWriter::append(const QString& piece, bool spaceBefore) {
    if (piece.isEmpty()) return;
    if (!text_.isEmpty() && (spaceBefore || wouldFuse(piece.front()))) text_ += u' ';
    text_ += piece;
}

bool SqlWriter::wouldFuse(QChar next) const {
    const QChar last = text_.back();
    if (isWordChar(last) && isWordChar(next)) return true;
    // "--" and "/*" would open a comment; two quotes would join two literals into one.
    return (last == u'-' && next == u'-') || (last == u'/' && next == u'*') ||
           (last == u'\'' && next == u'\'') || (last == u'"' && next == u'"');
}

} // namespace server::dialect
