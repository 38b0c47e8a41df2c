#pragma once
// The error dialog's pictures, drawn here rather than shipped as files.
#include <QPixmap>

namespace errors {

// The dialog's background: white, a framed card with a navy band on the left.
QPixmap errorBackground(QSize size);
// The error sign shown above the message: a red disc with a white cross, on transparency.
QPixmap errorIcon(QSize size);

} // namespace errors
