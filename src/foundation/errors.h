// The program's own exception types: a general failure and a file failure that names its path.
#pragma once

#include "foundation/quoted.h"

#include <stdexcept>
#include <string>

namespace lw {

// A failure of the program. Its text is a Message, so a designer's text in it is a quoted start;
// what() reads the same text.
class LWError : public std::runtime_error {
public:
    explicit LWError(const Message& message) : std::runtime_error(message.Text()), m_message(message) {}
    const Message& message() const { return m_message; }

private:
    Message m_message;
};

// A failure of the file system; what() reads "<action> <path>: <reason>", the path quoted as a path
// (QuotePath), the reason a message.
class FileError : public LWError {
public:
    FileError(const Message& action, const std::string& path, const Message& reason)
        : LWError(action + " " + QuotePath(path) + ": " + reason), m_path(path), m_reason(reason)
    {
    }
    const std::string& path() const { return m_path; }
    // The system's text, quoted (Quote(ErrnoText())), or the refusal's.
    const Message& reason() const { return m_reason; }

private:
    std::string m_path;
    Message m_reason;
};

// A text that is not a number met a strict conversion; the message quotes the text, e.g.
// "'abc' is not a valid floating point value", and what() reads the same.
class ConversionError : public LWError {
public:
    using LWError::LWError;
};

}  // namespace lw
