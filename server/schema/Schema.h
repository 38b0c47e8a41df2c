#pragma once
#include "../Accounts.h"

#include <QString>

namespace server {

// Creates an empty server database at path: every schema's tables, DUAL, the error texts, the user
// and the role. Throws ServerError when the file exists or cannot be written.
void createDatabase(const QString& path, const Credentials& credentials);

} // namespace server
