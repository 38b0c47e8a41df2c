#pragma once
// Error texts may quote the statement or the connection that failed, and with it a password. What
// a person sees, copies, or finds in a log goes through redactSecrets; what is sent on to be
// interpreted (the server's lookup of an error's user text) stays as it came, so that a password
// that happens to read like an error code or an object name can never change it.
#include <QString>

namespace platform {

// Whether a parameter, setting or key is named like a password (PASSWORD, PASSWD, PWD, SENHA, in any
// case, anywhere in the name): its value is never shown.
bool isSecretName(const QString& name);

// The text with "***" wherever a secret stands in it, and nowhere else:
// - the value of a setting named like a password: "PASSWORD=x", "ROLE PASSWORD = x", "senha=x";
// - the password of a connect string: user/x@database, scheme://user:x@host;
// - the word after IDENTIFIED BY.
// A value is a quoted text ("..." or '...', also when the quote is left open) or a bare word, which
// ends at a blank, ';', ',' or ')'.
QString redactSecrets(const QString& text);

} // namespace platform
