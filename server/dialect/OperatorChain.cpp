/*
 * Records each operator's function name and its right operand, then builds the whole nested text
 * once in text().
 */
#include "OperatorChain.h"

namespace server::dialect {

void OperatorChain::apply(const QString& function, const QString& right) {
    functions_ << function;
    tail_ += u',' + right + u')';
}

QString OperatorChain::text() const {
    QString text;
    qsizetype size = first_.size() + tail_.size();
    for (const QString& f : functions_)
        size += f.size() + 1;
    text.reserve(size);
    // Prefixes come out last-applied first: after ORA_ADD then ORA_SUB the text is
    // "ORA_SUB(ORA_ADD(" + a + ",b),c)".
    for (auto it = functions_.crbegin(); it != functions_.crend(); ++it)
        text += *it + u'(';
    return text + first_ + tail_;
}

} // namespace server::dialect
