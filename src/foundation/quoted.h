// The one way a designer's text enters a message: quoted by a readable start, and messages built only
// of fixed texts and such quotes.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lw {

// How many characters of a text a message quotes at most: as many as the longest name an item may
// have (a point's, a measurement's, an object's), so that every name the program accepts is quoted
// whole and only a longer text (code, a value, a name from a damaged file) is cut.
inline constexpr size_t kQuotedLength = 80;
// The ellipsis of Windows-1252 ("…"), the encoding of every text of the program and of its messages.
inline constexpr char kEllipsis = '\x85';

class Quoted;
// A text (code, a value, a name, a file name, a caption; a number's text) as a message quotes it: the
// text itself when it has at most kQuotedLength characters, else its first kQuotedLength characters
// and the ellipsis. Quote takes a Windows-1252 text, one byte a character; QuoteUtf8 a UTF-8 text,
// which it counts and cuts by whole characters, its ellipsis in UTF-8. They, QuotePath and Number below
// are the only makers of a Quoted, so a message that takes quoted pieces cannot carry a text whole,
// however long it is.
Quoted Quote(std::string_view text);
Quoted QuoteUtf8(std::string_view text);

// How many characters of a path (a file's or a folder's) a message quotes whole. A longer path keeps
// its first kQuotedPathLength - kQuotedPathEnd - 1 characters, the ellipsis and its last
// kQuotedPathEnd characters, so that the file's name at its end stays readable; kQuotedPathLength
// characters in all. QuotePath counts a Windows-1252 path, QuotePathUtf8 a UTF-8 one by whole characters.
inline constexpr size_t kQuotedPathLength = 260;
inline constexpr size_t kQuotedPathEnd = 160;
Quoted QuotePath(std::string_view path);
Quoted QuotePathUtf8(std::string_view path);

// A number the program counted or measured (a count, a line number), as a message writes it: its
// decimal digits, made by std::to_chars; at most 20 characters.
Quoted Number(long long value);

class Quoted {
public:
    const std::string& Text() const { return m_text; }

private:
    explicit Quoted(std::string text) : m_text(std::move(text)) {}
    friend Quoted Quote(std::string_view text);
    friend Quoted QuoteUtf8(std::string_view text);
    friend Quoted QuotePath(std::string_view path);
    friend Quoted QuotePathUtf8(std::string_view path);
    friend Quoted Number(long long value);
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
// as its fixed parts and kQuotedLength characters a piece. It has no constructor from a text made at
// run time: a literal or a constant becomes a Message where one is wanted (the constructors are
// consteval), any other text only through Quote.
class Message {
public:
    Message() = default;  // the empty message
    consteval Message(const char* text) : m_fixed(text) {}
    // A constant std::string_view; a std::string does not become one here (T would be std::string).
    template <typename T>
    requires std::is_same_v<T, std::string_view>
    consteval Message(T text) : m_fixed(text) {}
    Message(Fixed fixed) : m_fixed(fixed.Text()) {}
    Message(const Quoted& piece) { *this += piece; }
    // The text, without copying it: valid while the message lives unchanged.
    std::string_view View() const
    {
        return m_joined.empty() ? m_fixed : std::string_view(m_joined.data(), m_joined.size());
    }
    std::string Text() const { return std::string(View()); }
    bool Empty() const { return View().empty(); }
    // Whether the message reads the text (for checks of what a message says), or the other's text.
    friend bool operator==(const Message& message, std::string_view text) { return message.View() == text; }
    friend bool operator==(const Message& message, const char* text) { return message.View() == text; }
    friend bool operator==(const Message& message, const Message& other)
    {
        return message.View() == other.View();
    }
    friend Message BoxLines(const Message& message);

    Message& operator+=(const Quoted& piece);
    Message& operator+=(const Message& more);

private:
    void Append(std::string_view text);

    // A message of one fixed text is that text (a vector, not a string, so that a Message of a literal
    // can be made at compile time); once more is joined, the whole text is in m_joined.
    std::string_view m_fixed;
    std::vector<char> m_joined;
};

Message operator+(Message message, const Quoted& piece);
Message operator+(Message message, const Message& more);

// How a test shows a message: its text.
void PrintTo(const Message& message, std::ostream* out);

// The messages one after another, the separator between each two ("\n", ", "); the empty message
// when there are none.
Message Joined(const std::vector<Message>& messages, Fixed separator);

// How many lines of a message a box lists before it says how many more there are: a readable number,
// so that a box of wrapped lines still fits its screen with its buttons.
inline constexpr size_t kBoxLines = 20;
// The message as a box lists it: the message itself when it has at most kBoxLines + 2 lines, else its
// first kBoxLines lines, a line "and N more" (N the lines left out) and its last line, which keeps the
// question a box asks after a list. The message itself keeps every line for whoever shows it otherwise.
Message BoxLines(const Message& message);

}  // namespace lw
