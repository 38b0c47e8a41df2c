#pragma once
#include <QString>

#include <functional>

namespace platform::ui {

// Runs one event handler of a form. Every click, key, show and menu handler goes through here so
// that no exception ever unwinds into Qt's event loop:
// - platform::Abort ends the action and shows nothing;
// - any other std::exception goes to the application's exception handler, or, when none is
//   installed, to a plain error box with the exception's text (passwords taken out), captioned
//   with the application's title;
// - anything else shows unknownErrorText() the same way.
// An exception thrown by the handler itself is treated like one without a handler.
void dispatch(const std::function<void()>& handler) noexcept;

// Shown for exceptions that carry no text of their own.
QString unknownErrorText();

} // namespace platform::ui
