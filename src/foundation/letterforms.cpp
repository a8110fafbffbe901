// Composed and decomposed forms of the accented Latin letters of Windows-1252, by a small table: only
// these letters can reach an 8-bit text, so no other composition is needed.
#include "foundation/letterforms.h"

#include "foundation/text8.h"

#include <algorithm>
#include <array>

namespace lw {

namespace {

// One accented letter: its code point, its base letter and its combining mark (U+0300..U+033F).
struct LetterForm {
    char32_t letter;
    char base;
    char32_t mark;
};

// Each mark lies between U+0080 and U+07FF, so it takes two bytes in UTF-8; AppendCode and the
// pair test in ComposedLetters depend on that.
constexpr char32_t kGrave = 0x300, kAcute = 0x301, kCircumflex = 0x302, kTilde = 0x303, kDiaeresis = 0x308,
                   kRing = 0x30A, kCaron = 0x30C, kCedilla = 0x327;

// Every letter of Windows-1252 with a canonical decomposition into an ASCII letter and one mark.
constexpr std::array<LetterForm, 62> kLetterForms{{
    {0xC0, 'A', kGrave},      {0xC1, 'A', kAcute},      {0xC2, 'A', kCircumflex}, {0xC3, 'A', kTilde},
    {0xC4, 'A', kDiaeresis},  {0xC5, 'A', kRing},       {0xC7, 'C', kCedilla},    {0xC8, 'E', kGrave},
    {0xC9, 'E', kAcute},      {0xCA, 'E', kCircumflex}, {0xCB, 'E', kDiaeresis},  {0xCC, 'I', kGrave},
    {0xCD, 'I', kAcute},      {0xCE, 'I', kCircumflex}, {0xCF, 'I', kDiaeresis},  {0xD1, 'N', kTilde},
    {0xD2, 'O', kGrave},      {0xD3, 'O', kAcute},      {0xD4, 'O', kCircumflex}, {0xD5, 'O', kTilde},
    {0xD6, 'O', kDiaeresis},  {0xD9, 'U', kGrave},      {0xDA, 'U', kAcute},      {0xDB, 'U', kCircumflex},
    {0xDC, 'U', kDiaeresis},  {0xDD, 'Y', kAcute},      {0xE0, 'a', kGrave},      {0xE1, 'a', kAcute},
    {0xE2, 'a', kCircumflex}, {0xE3, 'a', kTilde},      {0xE4, 'a', kDiaeresis},  {0xE5, 'a', kRing},
    {0xE7, 'c', kCedilla},    {0xE8, 'e', kGrave},      {0xE9, 'e', kAcute},      {0xEA, 'e', kCircumflex},
    {0xEB, 'e', kDiaeresis},  {0xEC, 'i', kGrave},      {0xED, 'i', kAcute},      {0xEE, 'i', kCircumflex},
    {0xEF, 'i', kDiaeresis},  {0xF1, 'n', kTilde},      {0xF2, 'o', kGrave},      {0xF3, 'o', kAcute},
    {0xF4, 'o', kCircumflex}, {0xF5, 'o', kTilde},      {0xF6, 'o', kDiaeresis},  {0xF9, 'u', kGrave},
    {0xFA, 'u', kAcute},      {0xFB, 'u', kCircumflex}, {0xFC, 'u', kDiaeresis},  {0xFD, 'y', kAcute},
    {0xFF, 'y', kDiaeresis},  {0x160, 'S', kCaron},     {0x161, 's', kCaron},     {0x178, 'Y', kDiaeresis},
    {0x17D, 'Z', kCaron},     {0x17E, 'z', kCaron},
}};

// The length of the UTF-8 sequence a lead byte begins (the text is well-formed).
std::size_t SequenceLength(unsigned char lead)
{
    // Only a lead byte may be passed: a continuation byte (0x80 to 0xBF) would also give 2. The
    // callers keep to this by starting at 0 and stepping over whole sequences.
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// The code point of the well-formed sequence at text[pos], which is `length` bytes long.
char32_t CodeAt(std::string_view text, std::size_t pos, std::size_t length)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (length == 1) return lead;
    // The shift leaves just the payload bits of the lead byte: 5 for length 2, 4 for length 3, 3
    // for length 4. For the bytes C3 B6 the lead gives 3, and the loop makes it (3 << 6) | 0x36 =
    // 0xF6.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    return code;
}

// Holds only for codes below 0x800, as a larger one would need a third byte. U+0308 becomes CC 88.
void AppendCode(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else {  // every letter and mark of the table takes two bytes
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The result points into the constant table, so it stays valid and is not to be freed; null means
// the letter has no entry.
const LetterForm* FormOfLetter(char32_t letter)
{
    const auto* form = std::find_if(kLetterForms.begin(), kLetterForms.end(),
                                    [letter](const LetterForm& f) { return f.letter == letter; });
    return form == kLetterForms.end() ? nullptr : form;
}

// Each pair of base and mark occurs once in the table, so this lookup is the exact reverse of
// FormOfLetter.
const LetterForm* FormOfPair(char base, char32_t mark)
{
    const auto* form =
        std::find_if(kLetterForms.begin(), kLetterForms.end(),
                     [base, mark](const LetterForm& f) { return f.base == base && f.mark == mark; });
    return form == kLetterForms.end() ? nullptr : form;
}

}  // namespace

std::string ComposedLetters(std::string_view utf8)
{
    // This test has to come first: the loop below reads continuation bytes by the length the lead
    // byte announces, without checking the end of the text.
    if (!IsUtf8(utf8)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(utf8[pos]));
        const char32_t code = CodeAt(utf8, pos, length);
        pos += length;
        // A pair needs an ASCII base and a two-byte sequence right after it; the size test covers
        // a base that ends the text.
        if (code < 0x80 && pos < utf8.size() && SequenceLength(static_cast<unsigned char>(utf8[pos])) == 2) {
            if (const LetterForm* form = FormOfPair(static_cast<char>(code), CodeAt(utf8, pos, 2))) {
                AppendCode(out, form->letter);
                // The mark is consumed together with its base, and the new letter is not tried
                // with a further mark: "o", U+0308, U+0301 gives U+00F6 followed by U+0301.
                pos += 2;
                continue;
            }
        }
        // pos has already moved past this sequence, hence the step back by length.
        out.append(utf8.substr(pos - length, length));
    }
    return out;
}

std::string DecomposedLetters(std::string_view utf8)
{
    if (!IsUtf8(utf8)) return std::string(utf8);
    std::string out;
    // Each letter taken apart grows from two bytes to three; the spare 8 bytes cover eight of them
    // before the string has to grow.
    out.reserve(utf8.size() + 8);
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(utf8[pos]));
        // The letters of the table run from U+00C0 to U+017E, all two bytes long, so other lengths
        // need no search.
        const LetterForm* form = length == 2 ? FormOfLetter(CodeAt(utf8, pos, length)) : nullptr;
        if (form) {
            out += form->base;
            AppendCode(out, form->mark);
        } else {
            out.append(utf8.substr(pos, length));
        }
        pos += length;
    }
    return out;
}

std::vector<char32_t> CharactersOutsideCp1252(std::string_view utf8)
{
    std::vector<char32_t> outside;
    if (!IsUtf8(utf8)) return outside;
    // Without composing first, the mark of a decomposed letter would be listed as a character of
    // its own, although the accented letter fits.
    const std::string composed = ComposedLetters(utf8);
    for (std::size_t pos = 0; pos < composed.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(composed[pos]));
        const char32_t code = CodeAt(composed, pos, length);
        pos += length;
        // A '?' from the conversion marks a character without a counterpart, so a real question
        // mark has to be let through separately.
        const bool held = code == '?' || UnicodeToCp1252(code) != '?';
        if (!held && std::find(outside.begin(), outside.end(), code) == outside.end())
            outside.push_back(code);
    }
    return outside;
}

std::string CodePointName(char32_t code)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    // Digits are taken from the low end and put in front. The size test pads to four, so 0xF6
    // gives "00F6" and 0 gives "0000", while 0x1F600 keeps its five digits.
    for (char32_t rest = code; rest != 0 || digits.size() < 4; rest >>= 4)
        digits.insert(digits.begin(), kDigits[rest & 0xF]);
    return "U+" + digits;
}

}  // namespace lw
