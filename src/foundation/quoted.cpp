// The one way a designer's text enters a message: quoted by a readable start, and messages built only
// of fixed texts and such quotes.
#include "foundation/quoted.h"

namespace lw {

namespace {

// The ellipsis in UTF-8 (U+2026).
constexpr std::string_view kUtf8Ellipsis = "\xE2\x80\xA6";

// Whether the byte begins a character of a UTF-8 text (is not a continuation byte).
bool StartsCharacter(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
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

void Message::Append(std::string_view text)
{
    if (text.empty()) return;
    if (m_joined.empty()) m_joined.assign(m_fixed.begin(), m_fixed.end());
    m_joined.insert(m_joined.end(), text.begin(), text.end());
}

Message LegacyMessageText(std::string_view text)
{
    Message message;
    message.Append(text);
    return message;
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

}  // namespace lw
