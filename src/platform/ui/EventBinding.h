#pragma once
#include "platform/ui/EventDispatcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QObject>

#include <functional>
#include <type_traits>
#include <utility>

namespace platform::ui {

// Connects a signal to a handler that runs through dispatch(). The handler takes either all of the
// signal's arguments or none. The connection ends when sender or context is destroyed.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectHandler(const Sender* sender, Signal signal, const QObject* context,
                                       Handler handler) {
    // The choice is made outside the dispatched lambda: clang instantiates a discarded branch of an
    // "if constexpr" that sits in a plain lambda nested in a generic one.
    return QObject::connect(sender, signal, context, [h = std::move(handler)](const auto&... args) -> void {
        if constexpr (std::is_invocable_v<const Handler&, decltype(args)...>)
            dispatch([&] { std::invoke(h, args...); });
        else
            dispatch([&] { std::invoke(h); });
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
