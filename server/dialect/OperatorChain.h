#pragma once
#include <QString>
#include <QStringList>

namespace server::dialect {

// Writes a left-associative run "a + b - c" as nested calls "ORA_SUB(ORA_ADD(a,b),c)" in one pass:
// the text is assembled once at the end, so a run of n operators costs O(length), not O(n * length).
class OperatorChain {
public:
    explicit OperatorChain(QString first) : first_(std::move(first)) {}

    void apply(const QString& function, const QString& right);
    QString text() const;

private:
    QString first_;
    QStringList functions_;
    QString tail_;
};

} // namespace server::dialect
