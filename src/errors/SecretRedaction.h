#pragma once
// Raw server texts reach the user's screen and clipboard through the error dialog. A statement
// that failed may have been echoed into its error text, and with it a password: these routines
// take every secret the library knows out of such a text before anyone sees it.
#include <QString>
#include <QStringList>

namespace errors {

// The text with every occurrence of each secret, and whatever follows "IDENTIFIED BY" (a quoted
// or bare word), replaced by "***". Empty secrets are ignored.
QString redactSecrets(const QString& text, const QStringList& secrets);

// The passwords the process holds: the values of password parameters of every connection object
// of the default session (the library's and the host's) and those of the deployment settings.
QStringList knownSecrets();

} // namespace errors
