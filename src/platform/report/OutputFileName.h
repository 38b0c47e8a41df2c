#pragma once
#include <QString>

namespace platform::report {

// The file a report is written to unless the caller names another.
inline const QString defaultOutputFileName = QStringLiteral("($MyDocuments)\\Report.pdf");

// Turns a file name as report settings write it into a path of this system: "($MyDocuments)",
// with the separator after it, becomes the user's documents folder. The rest is used as given:
// a backslash is a character of a name here, not a separator.
QString resolveOutputFileName(const QString& name);

} // namespace platform::report
