#pragma once
#include <QDateTime>
#include <functional>

namespace platform {

// The workstation's clock. Tests put it elsewhere to see how the program reacts to a clock that
// differs from the server's; an empty function restores the real one.
QDateTime localNow();
void setLocalClock(std::function<QDateTime()> clock);

} // namespace platform
