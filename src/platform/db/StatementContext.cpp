/*
 * Builds the text that names a failing statement: its first non-blank line, trimmed, then one
 * ":name = value" line per parameter. Two checks keep secrets out. The whole statement is hidden
 * when its text contains IDENTIFIED BY, and a parameter whose name isSecretName accepts shows ***
 * in place of its value.
 */
#include "platform/db/StatementContext.h"

#include "platform/core/SecretRedaction.h"

namespace platform::db {

namespace {

bool carriesSecret(const QStringList& lines) {
    // Joining and simplifying the whitespace first finds the phrase even when it is split across
    // lines or unevenly spaced.
    return lines.join(u' ').simplified().contains(QStringLiteral("IDENTIFIED BY"), Qt::CaseInsensitive);
}

QString describeValue(const Param& param) {
    if (!param.isBound()) return QStringLiteral("(unassigned)");
    if (param.value().isNull() || param.value().isEmpty()) return QStringLiteral("NULL");
    // A value that cannot be turned into text throws, and its type name is shown instead.
    try {
        return QStringLiteral("'%1'").arg(param.value().toString());
    } catch (const std::exception&) {
        return Variant::typeName(param.value().type());
    }
}

} // namespace

QString describeStatement(const QStringList& sqlLines, const Params& params) {
    QString firstLine;
    for (const QString& line : sqlLines)
        if (!line.trimmed().isEmpty()) {
            firstLine = line.trimmed();
            break;
        }
    QString text = carriesSecret(sqlLines) ? QStringLiteral("Statement: (not shown, it carries a password)")
                                           : QStringLiteral("Statement: ") + firstLine;
    for (int i = 0; i < params.count(); ++i) {
        const Param& param = params.at(i);
        const QString value =
            platform::isSecretName(param.name()) ? QStringLiteral("***") : describeValue(param);
        text += QStringLiteral("\n:%1 = %2").arg(param.name(), value);
    }
    return text;
}

} // namespace platform::db
