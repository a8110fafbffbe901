// Runs a handler of a window so that what it throws is shown through the display facade and goes no
// further: no exception reaches the event loop.
#pragma once

#include "foundation/failuretext.h"
#include "model/display.h"

#include <exception>

namespace lw {

template <typename Action>
void Guarded(Action&& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        if (theDisplay) theDisplay->ShowError(FailureText(error));
    }
}

}  // namespace lw
