#pragma once
#include <QString>

namespace platform::report {

// The file a report is written to unless the caller names another.
inline const QString defaultOutputFileName = QStringLiteral("($MyDocuments)\\Report.pdf");

// Turns a file name as report settings write it into a path of this system: "($MyDocuments)"
// becomes the user's documents folder, and backslashes the native separator.
QString resolveOutputFileName(const QString& name);

} // namespace platform::report
