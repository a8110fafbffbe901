// The one way a designer's text enters a message: quoted by a readable start, and messages built only
// of fixed texts and such quotes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lw {

// How many characters of a text a message quotes at most.
inline constexpr size_t kQuotedLength = 40;
// The ellipsis of Windows-1252 ("…"), the encoding of every text of the program and of its messages.
inline constexpr char kEllipsis = '\x85';

class Quoted;
// A text (code, a value, a name, a file name, a caption; a number's text) as a message quotes it: the
// text itself when it has at most kQuotedLength characters, else its first kQuotedLength characters
// and the ellipsis. Quote takes a Windows-1252 text, one byte a character; QuoteUtf8 a UTF-8 text,
// which it counts and cuts by whole characters, its ellipsis in UTF-8. They are the only makers of a
// Quoted, so a message that takes quoted pieces cannot carry a text whole, however long it is.
Quoted Quote(std::string_view text);
Quoted QuoteUtf8(std::string_view text);

class Quoted {
public:
    const std::string& Text() const { return m_text; }

private:
    explicit Quoted(std::string text) : m_text(std::move(text)) {}
    friend Quoted Quote(std::string_view text);
    friend Quoted QuoteUtf8(std::string_view text);
    std::string m_text;
};

// A fixed part of a message: a text of the program, known when it is compiled (a literal, a constant).
class Fixed {
public:
    consteval Fixed(const char* text) : m_text(text) {}
    consteval Fixed(std::string_view text) : m_text(text) {}
    std::string_view Text() const { return m_text; }

private:
    std::string_view m_text;
};

// A message: fixed parts and quoted pieces, joined with "+", and nothing else, so that it is as short
// as its fixed parts and kQuotedLength characters a piece.
class Message {
public:
    Message(Fixed fixed) : m_text(fixed.Text()) {}
    const std::string& Text() const { return m_text; }

    Message& operator+=(Fixed fixed);
    Message& operator+=(const Quoted& piece);
    Message& operator+=(const Message& more);

private:
    std::string m_text;
};

Message operator+(Message message, Fixed fixed);
Message operator+(Message message, const Quoted& piece);
Message operator+(Message message, const Message& more);
Message operator+(Fixed fixed, const Quoted& piece);

}  // namespace lw
