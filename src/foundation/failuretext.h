// The text that reports a failure to the designer: its own, or "Out of memory" when memory ran out.
#pragma once

#include <exception>
#include <new>
#include <string>
#include <string_view>

namespace lw {

// The error of work during which memory ran out.
inline constexpr std::string_view kOutOfMemoryError = "Out of memory";

// The text that reports a failure: its own, or kOutOfMemoryError when memory ran out.
inline std::string FailureText(const std::exception& failure)
{
    if (dynamic_cast<const std::bad_alloc*>(&failure)) return std::string(kOutOfMemoryError);
    return failure.what();
}

}  // namespace lw
