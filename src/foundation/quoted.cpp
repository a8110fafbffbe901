// The one way a designer's text enters a message: quoted by a readable start, and messages built only
// of fixed texts and such quotes.
#include "foundation/quoted.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <system_error>

namespace lw {

namespace {

// The ellipsis in UTF-8 (U+2026).
constexpr std::string_view kUtf8Ellipsis = "\xE2\x80\xA6";

// Whether the byte begins a character of a UTF-8 text (is not a continuation byte).
bool StartsCharacter(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The byte at which the UTF-8 text's character of the index begins; the text's size past its last.
size_t Utf8Offset(std::string_view text, size_t index)
{
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (StartsCharacter(text[i]) && characters++ == index) return i;
    return text.size();
}

}  // namespace

Quoted Quote(std::string_view text)
{
    if (text.size() <= kQuotedLength) return Quoted(std::string(text));
    std::string quoted(text.substr(0, kQuotedLength));
    quoted += kEllipsis;
    return Quoted(std::move(quoted));
}

Quoted QuoteUtf8(std::string_view text)
{
    // The start that holds kQuotedLength characters: it ends where the next character begins.
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!StartsCharacter(text[i])) continue;
        if (characters++ == kQuotedLength) {
            std::string quoted(text.substr(0, i));
            quoted += kUtf8Ellipsis;
            return Quoted(std::move(quoted));
        }
    }
    return Quoted(std::string(text));
}

Quoted QuotePath(std::string_view path)
{
    if (path.size() <= kQuotedPathLength) return Quoted(std::string(path));
    std::string quoted(path.substr(0, kQuotedPathLength - kQuotedPathEnd - 1));
    quoted += kEllipsis;
    quoted += path.substr(path.size() - kQuotedPathEnd);
    return Quoted(std::move(quoted));
}

Quoted QuotePathUtf8(std::string_view path)
{
    // Counted only as far as the bound: a 16 MB path is not walked whole to learn that it is long.
    if (Utf8Offset(path, kQuotedPathLength) == path.size()) return Quoted(std::string(path));
    std::string quoted(path.substr(0, Utf8Offset(path, kQuotedPathLength - kQuotedPathEnd - 1)));
    quoted += kUtf8Ellipsis;
    // The end's first byte: kQuotedPathEnd character starts back from the path's end.
    size_t end = path.size();
    for (size_t kept = 0; kept < kQuotedPathEnd && end > 0;)
        if (StartsCharacter(path[--end])) ++kept;
    quoted += path.substr(end);
    return Quoted(std::move(quoted));
}

Quoted Number(long long value)
{
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    return Quoted(std::string(digits, error == std::errc() ? end : digits));
}

void Message::Append(std::string_view text)
{
    if (text.empty()) return;
    if (m_joined.empty()) m_joined.assign(m_fixed.begin(), m_fixed.end());
    m_joined.insert(m_joined.end(), text.begin(), text.end());
}

Message& Message::operator+=(const Quoted& piece)
{
    Append(piece.Text());
    return *this;
}

Message& Message::operator+=(const Message& more)
{
    if (&more == this) return *this += Message(*this);  // joined to itself: from a copy
    Append(more.View());
    return *this;
}

Message operator+(Message message, const Quoted& piece)
{
    return message += piece;
}

Message operator+(Message message, const Message& more)
{
    return message += more;
}

Message Joined(const std::vector<Message>& messages, Fixed separator)
{
    Message joined;
    for (size_t i = 0; i < messages.size(); ++i) {
        if (i > 0) joined += Message(separator);
        joined += messages[i];
    }
    return joined;
}

Message BoxLines(const Message& message)
{
    const std::string_view text = message.View();
    const auto lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (lines <= kBoxLines + 2) return message;
    size_t end = 0;  // where the line after the listed ones begins
    for (size_t line = 0; line < kBoxLines; ++line) end = text.find('\n', end) + 1;
    const size_t last = text.rfind('\n') + 1;
    Message listed;
    listed.Append(text.substr(0, end));
    listed = listed + "and " + Number(static_cast<long long>(lines - kBoxLines - 1)) + " more\n";
    listed.Append(text.substr(last));
    return listed;
}

void PrintTo(const Message& message, std::ostream* out)
{
    *out << '"' << message.View() << '"';
}

}  // namespace lw
