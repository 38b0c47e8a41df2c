#include "platform/core/SecretRedaction.h"

#include <QRegularExpression>
#include <QStringList>

namespace platform {

namespace {

const QStringList& secretWords() {
    static const QStringList words{QStringLiteral("PASSWORD"), QStringLiteral("PASSWD"),
                                   QStringLiteral("PWD"), QStringLiteral("SENHA")};
    return words;
}

// A quoted text (its quote may be left open) or a bare word.
const QString kValue = QStringLiteral(R"re(("[^"]*"?|'[^']*'?|[^\s;,)]+))re");

// Each pattern's first group is kept, its second is the secret.
const QList<QRegularExpression>& secretPlaces() {
    static const QList<QRegularExpression> patterns = [] {
        const QString word = QStringLiteral("(?:%1)").arg(secretWords().join(u'|'));
        const QString options[] = {
            // A setting named like a password; its name may have one more word ("Senha Extra=x").
            QStringLiteral(R"re((\b\w*%1\w*(?:[ \t]+\w+)?[ \t]*=[ \t]*))re").arg(word) + kValue,
            // user/password@database; a path's slashes before the user are not a user.
            QStringLiteral(R"re(((?<![\w$#./@:])[\w$#.]+/)("[^"]*"|[^\s/@;,)"]+)(?=@))re"),
            // scheme://user:password@host
            QStringLiteral(R"re((://[^\s/:@]*:)([^\s/@]+)(?=@))re"),
            QStringLiteral(R"re((\bIDENTIFIED\s+BY\s+))re") + kValue,
        };
        QList<QRegularExpression> compiled;
        for (const QString& pattern : options)
            compiled << QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption |
                                                        QRegularExpression::UseUnicodePropertiesOption);
        return compiled;
    }();
    return patterns;
}

} // namespace

bool isSecretName(const QString& name) {
    for (const QString& word : secretWords())
        if (name.contains(word, Qt::CaseInsensitive)) return true;
    return false;
}

QString redactSecrets(const QString& text) {
    QString result = text;
    for (const QRegularExpression& place : secretPlaces())
        result.replace(place, QStringLiteral("\\1***"));
    return result;
}

} // namespace platform
