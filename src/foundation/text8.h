// 8-bit Windows-1252 texts: upper-casing by table, locale collation with a byte tie-break, code points.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lw {

// Upper case of one Windows-1252 byte, by table (never the process locale).
char ToUpper8(char c);
std::string ToUpper8(std::string_view text);

// The Unicode code point of a Windows-1252 byte (undefined bytes map to themselves, as Windows does).
char32_t Cp1252ToUnicode(unsigned char c);
// The Windows-1252 byte of a code point, or '?' when the code page has none.
char UnicodeToCp1252(char32_t code);
// The text in UTF-8, the file system's encoding: file names made from model texts take this form.
std::string Cp1252ToUtf8(std::string_view text);
// UTF-8 back to the model's 8-bit text: each character as its Windows-1252 byte, '?' for one the code
// page lacks and for each malformed sequence.
std::string Utf8ToCp1252(std::string_view text);
// Whether the bytes are well-formed UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF).
bool IsUtf8(std::string_view text);
// The bytes as well-formed UTF-8: each malformed sequence becomes '?', so that no overlong form can
// hide a "." or a NUL; well-formed text is kept as it is.
std::string SoundUtf8(std::string_view text);

// Locale-aware comparison of two 8-bit texts: the user's collation, then the bytes, so two distinct
// texts never compare equal. Negative, zero or positive like strcmp.
int CollateCompare(std::string_view a, std::string_view b);
inline bool CollateLess(std::string_view a, std::string_view b)
{
    return CollateCompare(a, b) < 0;
}

// Text equality is byte equality.
inline bool TextEqual(std::string_view a, std::string_view b)
{
    return a == b;
}

}  // namespace lw
