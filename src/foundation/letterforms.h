// The composed and decomposed forms of the accented Latin letters of Windows-1252 in UTF-8, and the
// characters of a UTF-8 name that no 8-bit text can hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lw {

// The UTF-8 text with each base letter followed by a combining mark that together make an accented
// letter of Windows-1252 ("o" and U+0308) written as that one letter ("ö"), as the composed normal
// form (NFC) writes it. Every other sequence is kept as it is; a text that is no UTF-8 is kept whole.
std::string ComposedLetters(std::string_view utf8);

// The other way: each accented letter of Windows-1252 as its base letter followed by its combining
// mark, as the decomposed normal form (NFD) writes it. A text that is no UTF-8 is kept whole.
std::string DecomposedLetters(std::string_view utf8);

// The characters of a UTF-8 name, its letters composed first, that Windows-1252 does not hold, each
// once in the order they first occur; none for a name that is no UTF-8 (a raw 8-bit text already).
std::vector<char32_t> CharactersOutsideCp1252(std::string_view utf8);

// A character as a message names it: "U+" and its code in at least four hexadecimal digits.
std::string CodePointName(char32_t code);

}  // namespace lw
