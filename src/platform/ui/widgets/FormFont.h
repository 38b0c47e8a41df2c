#pragma once
#include <QFont>

namespace platform::ui {

// The family the forms are designed in. The machine has no such font: a metric-alike sans serif
// stands in for it, registered once as a font substitution.
inline constexpr const char* designFontFamily = "MS Sans Serif";

// Registers the stand-in for the design family (once per process; later calls do nothing).
void registerFontSubstitutions();

// The design font at the given point size, the stand-in registered.
QFont designFont(int pointSize = 8);

} // namespace platform::ui
