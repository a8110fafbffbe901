// Values of number tokens: the longest decimal prefix of the token text, read without any locale.
#include "macrolang/scanner.h"

#include <charconv>
#include <limits>

namespace lw {

double MacroNumberValue(std::string_view text)
{
    // Only digits, "." and an exponent form the number; suffix letters, quotes and an "L" stop it.
    const char* first = text.data();
    const char* last = first + text.size();
    double value = 0;
    const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small gives zero, as a decimal conversion would.
        std::string_view number(first, static_cast<size_t>(end - first));
        const size_t e = number.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
        return tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    if (ec != std::errc()) return 0;
    return value;
}

}  // namespace lw
