// Texts as the project file readers take them: lenient numbers, picture names and file extensions.
#include "projectfiles/readtext.h"

#include "foundation/paths.h"
#include "foundation/text8.h"

#include <charconv>
#include <cmath>

namespace lw {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of the decimal number at the start of text (digits, ".", digits, exponent); 0 for none.
size_t LeadingNumberLength(std::string_view text)
{
    size_t at = 0;
    // Counts digits on both sides of the point, so "5." and ".5" are numbers while a lone "." is
    // not.
    size_t digits = 0;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
    }
    if (digits == 0) return 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        // The exponent is looked at ahead of the accepted length and taken only when a digit
        // follows it: "2e+" gives length 1, "2e+3" gives 4.
        size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        if (exponent < text.size() && IsDigit(text[exponent])) {
            at = exponent;
            while (at < text.size() && IsDigit(text[at])) ++at;
        }
    }
    return at;
}

}  // namespace

// For "  -1.5e2cm" the two blanks and the sign are passed, "1.5e2" is measured as 5 characters and
// converted to 150, and the result is -150. One sign at most is taken, so "--5" gives 0.
double LenientReal(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && static_cast<unsigned char>(text[at]) <= 32) ++at;
    bool negative = false;
    // The sign is taken here because from_chars does not accept a leading "+".
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    const std::string_view rest = text.substr(at);
    const size_t length = LeadingNumberLength(rest);
    if (length == 0) return 0.0;
    double value = 0.0;
    const std::errc error = std::from_chars(rest.data(), rest.data() + length, value).ec;
    if (error == std::errc::result_out_of_range) {
        // As atof: an overflow gives the largest magnitude, an underflow 0.
        const size_t exponent = rest.substr(0, length).find_first_of("eE");
        // Reading the character after the "e" stays within the number, since LeadingNumberLength
        // counts an exponent only together with a digit.
        const bool underflow = exponent != std::string_view::npos && rest[exponent + 1] == '-';
        value = underflow ? 0.0 : HUGE_VAL;
    } else if (error != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

std::string PictureNameOf(const std::string& text)
{
    // Without a folder the text is not treated as a path, so a dot in it does not cost it its
    // ending.
    if (ExtractDirectory(text).empty()) return text;
    return FileNameWithoutExtension(text, true);
}

std::string ProjectFileExtension(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\:");
    const size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const size_t dot = path.rfind('.');
    // A dot before the final component belongs to a folder: in "C:\a.b\plan" the name starts at 7
    // and the last dot is at 4, so the extension is empty.
    if (dot == std::string::npos || dot < nameStart) return std::string();
    return path.substr(dot);
}

bool IsOlderProjectName(const std::string& path)
{
    return ToUpper8(ProjectFileExtension(path)) == ".MPJ";
}

}  // namespace lw
