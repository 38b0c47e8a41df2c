#pragma once
#include <QString>

namespace data {

// The statement that enables the application role. The password goes in as a quoted identifier, as
// the server expects it; a password that could end that identifier or the statement (a double
// quote, a line break or another control character) is refused with std::invalid_argument before
// anything reaches the server.
QString setRoleStatement(const QString& rolePassword);

// Prepares a server session that a program opened itself, on the connection published under the
// alias: enables the role VANTO_USER, sets the national-language parameters and the current
// company. Each statement runs in its own query, created and freed here; the first failure is
// thrown and the remaining steps do not run.
void prepareServerSession(const QString& alias, const QString& rolePassword, double company);

// Sets the server session's current company (VANTO.PKG_VANTO.SET_EMPRESA).
void setSessionCompany(const QString& alias, double company);

} // namespace data
