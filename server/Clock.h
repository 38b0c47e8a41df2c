#pragma once
#include <QDateTime>
#include <functional>

namespace server {

// The server's clock (SYSDATE): the local wall-clock date and time as a zone-free DATE. A test may put it elsewhere to see how clients react to a server
// whose time differs from theirs; an empty function restores the real clock.
QDateTime serverNow();
void setServerClock(std::function<QDateTime()> clock);

} // namespace server
