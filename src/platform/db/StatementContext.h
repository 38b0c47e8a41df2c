#pragma once
#include "platform/db/Params.h"

#include <QStringList>

namespace platform::db {

// Names the failing statement for an error's context: its first line and the parameters with their
// values. A statement that carries a password ("IDENTIFIED BY") is never shown, and parameters
// named like a password show no value.
QString describeStatement(const QStringList& sqlLines, const Params& params);

} // namespace platform::db
