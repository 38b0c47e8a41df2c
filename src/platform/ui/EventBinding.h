#pragma once
#include "platform/ui/EventDispatcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QObject>

#include <functional>
#include <type_traits>
#include <utility>

namespace platform::ui {

// Calls the handler with the signal's arguments when it takes them, else with none. A function
// template of its own, so that the call not taken is never compiled for this handler.
template <typename Handler, typename... Args> void invokeHandler(const Handler& handler, const Args&... args) {
    if constexpr (std::is_invocable_v<const Handler&, const Args&...>)
        std::invoke(handler, args...);
    else
        std::invoke(handler);
}

// Connects a signal to a handler that runs through dispatch(). The handler takes either all of the
// signal's arguments or none. The connection ends when sender or context is destroyed.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectHandler(const Sender* sender, Signal signal, const QObject* context,
                                       Handler handler) {
    return QObject::connect(sender, signal, context, [h = std::move(handler)](const auto&... args) -> void {
        dispatch([&] { invokeHandler(h, args...); });
    });
}

template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectHandler(const Sender* sender, Signal signal, Handler handler) {
    return connectHandler(sender, signal, sender, std::move(handler));
}

template <typename Handler>
QMetaObject::Connection onClicked(const QAbstractButton* button, Handler handler) {
    return connectHandler(button, &QAbstractButton::clicked, std::move(handler));
}

template <typename Handler> QMetaObject::Connection onTriggered(const QAction* action, Handler handler) {
    return connectHandler(action, &QAction::triggered, std::move(handler));
}

} // namespace platform::ui
