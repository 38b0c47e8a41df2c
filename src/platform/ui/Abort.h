#pragma once
#include <exception>

namespace platform {

// Ends the current user action without showing anything: thrown after a validation message has
// already told the user what is wrong, or when a request is refused on purpose. The event
// dispatcher swallows it; nothing else should catch it.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace platform
