// The program's own exception types: a general failure and a file failure that names its path.
#pragma once

#include "foundation/quoted.h"

#include <stdexcept>
#include <string>

namespace lw {

class LWError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failure of the file system; what() reads "<action> <path>: <reason>".
class FileError : public LWError {
public:
    FileError(const std::string& action, const std::string& path, const std::string& reason)
        : LWError(action + " " + path + ": " + reason), m_path(path), m_reason(reason)
    {
    }
    const std::string& path() const { return m_path; }
    const std::string& reason() const { return m_reason; }  // the system's text, or the refusal's

private:
    std::string m_path;
    std::string m_reason;
};

// A text that is not a number met a strict conversion; the message quotes the text, e.g.
// "'abc' is not a valid floating point value", and what() reads the same.
class ConversionError : public LWError {
public:
    explicit ConversionError(const Message& message) : LWError(message.Text()), m_message(message) {}
    const Message& message() const { return m_message; }

private:
    Message m_message;
};

}  // namespace lw
