#pragma once
#include <QIcon>

namespace platform::ui {

// The pictures on the tool-bar buttons, drawn by us (no artwork is shipped). Each icon holds a
// 16 and a 32 pixel image; the disabled look is derived by Qt.
enum class Glyph {
    Exit,
    View,
    Print,
    Export,
    Send,
    Search,
    Details,
    Chart,
    PrinterSetup,
    Ok,
    Cancel,
    CheckAll,
    UncheckAll,
    InvertChecks,
    Folder
};

QIcon glyphIcon(Glyph glyph);

} // namespace platform::ui
