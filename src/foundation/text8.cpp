// 8-bit Windows-1252 texts: upper-casing by table, locale collation with a byte tie-break, code points.
#include "foundation/text8.h"

#include <cstddef>
#include <cwchar>

namespace lw {

namespace {

// Code points of the bytes 0x80..0x9F; the five undefined bytes map to themselves.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

std::wstring Widen(std::string_view text)
{
    std::wstring wide;
    wide.reserve(text.size());
    for (char c : text) {
        if (c == '\0') break;  // the collation sees what a C string would; the tie-break sees the rest
        wide.push_back(static_cast<wchar_t>(Cp1252ToUnicode(static_cast<unsigned char>(c))));
    }
    return wide;
}

}  // namespace

char ToUpper8(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 0x20);
    switch (u) {
        case 0x9A:
            return static_cast<char>(0x8A);  // s caron
        case 0x9C:
            return static_cast<char>(0x8C);  // oe
        case 0x9E:
            return static_cast<char>(0x8E);  // z caron
        case 0xFF:
            return static_cast<char>(0x9F);  // y diaeresis
        default:
            break;
    }
    if (u >= 0xE0 && u != 0xF7) return static_cast<char>(u - 0x20);
    return c;
}

std::string ToUpper8(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) c = ToUpper8(c);
    return upper;
}

char32_t Cp1252ToUnicode(unsigned char c)
{
    if (c >= 0x80 && c <= 0x9F) return kHighControls[c - 0x80];
    return c;
}

char UnicodeToCp1252(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == code) return static_cast<char>(0x80 + i);
    return '?';
}

namespace {

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {  // every Windows-1252 character lies in the basic plane
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

namespace {

// What NextCodePoint answers for a malformed sequence; no character has this code.
constexpr char32_t kMalformed = 0x110000;

// Decodes one UTF-8 sequence at text[pos], advancing pos past it; kMalformed for a malformed one (a
// stray continuation byte, a cut sequence, an overlong form, a surrogate, a code past U+10FFFF).
char32_t NextCodePoint(std::string_view text, std::size_t& pos)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos++);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || pos + extra > text.size()) return kMalformed;
    char32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if ((byte(pos) & 0xC0) != 0x80) return kMalformed;
        code = (code << 6) | (byte(pos++) & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kMalformed;
    return code;
}

void AppendCodePoint(std::string& out, char32_t c)
{
    if (c < 0x10000) {
        AppendUtf8(out, c);
        return;
    }
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

}  // namespace

std::string Utf8ToCp1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t code = NextCodePoint(text, pos);
        out += code == kMalformed ? '?' : UnicodeToCp1252(code);
    }
    return out;
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();)
        if (NextCodePoint(text, pos) == kMalformed) return false;
    return true;
}

std::string SoundUtf8(std::string_view text)
{
    if (IsUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t code = NextCodePoint(text, pos);
        if (code == kMalformed)
            out += '?';
        else
            AppendCodePoint(out, code);
    }
    return out;
}

int CollateCompare(std::string_view a, std::string_view b)
{
    if (a == b) return 0;
    int byLocale = std::wcscoll(Widen(a).c_str(), Widen(b).c_str());
    if (byLocale != 0) return byLocale;
    return a.compare(b) < 0 ? -1 : 1;
}

}  // namespace lw
