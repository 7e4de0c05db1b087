#pragma once

#include <exception>

namespace platform {

// The silent abort: ends the work in progress on purpose (a run the user stopped, a value an edit refused while
// its record was being saved). The application's exception handler shows nothing for it.
class Abort : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

} // namespace platform
