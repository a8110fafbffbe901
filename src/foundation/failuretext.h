// The message that reports a failure to the designer: its own, or "Out of memory" when memory ran out.
#pragma once

#include "foundation/errors.h"
#include "foundation/quoted.h"

#include <exception>
#include <new>
#include <string_view>

namespace lw {

// The error of work during which memory ran out.
inline constexpr std::string_view kOutOfMemoryError = "Out of memory";

// The message that reports a failure: the program's own (an LWError's message), kOutOfMemoryError when
// memory ran out, and the quoted start of any other exception's text.
inline Message FailureText(const std::exception& failure)
{
    if (dynamic_cast<const std::bad_alloc*>(&failure)) return kOutOfMemoryError;
    if (const auto* own = dynamic_cast<const LWError*>(&failure)) return own->message();
    return Quote(failure.what());
}

}  // namespace lw
