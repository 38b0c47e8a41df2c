#pragma once
#include <QString>

namespace server::dialect {

// Joins rewritten pieces into statement text. A blank goes where the source had one, and also
// wherever two pieces would otherwise fuse into another token ("SELECT" "NULL", "-" "-1").
class SqlWriter {
public:
    void append(const QString& piece, bool spaceBefore);
    const QString& text() const { return text_; }
    bool isEmpty() const { return text_.isEmpty(); }

private:
    bool wouldFuse(QChar next) const;

    QString text_;
};

} // namespace server::dialect
