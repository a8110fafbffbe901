// The program's own exception types: a general failure and a file failure that names its path.
#pragma once

#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lw {

class LWError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failure of the file system; what() reads "<action> <path>: <reason>".
class FileError : public LWError {
public:
    FileError(const std::string& action, const std::string& path, const std::string& reason)
        : LWError(action + " " + path + ": " + reason), m_path(path)
    {
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// A text that is not a number met a strict conversion; what() names the text, e.g.
// "'abc' is not a valid floating point value".
class ConversionError : public LWError {
public:
    using LWError::LWError;
};

// The error of work during which memory ran out.
inline constexpr std::string_view kOutOfMemoryError = "Out of memory";

// The text that reports a failure: its own, or kOutOfMemoryError when memory ran out.
inline std::string FailureText(const std::exception& failure)
{
    if (dynamic_cast<const std::bad_alloc*>(&failure)) return std::string(kOutOfMemoryError);
    return failure.what();
}

}  // namespace lw
