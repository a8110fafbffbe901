// Locale-free number text: the one general number format, strict parsers and saturating truncation.
#include "foundation/numbers.h"

#include "foundation/errors.h"
#include "foundation/quoted.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace lw {

namespace {

// Significant digits (without trailing zeros) and the exponent E of value = 0.d1d2... x 10^E.
struct Decimal {
    // From 1 to 15 digits: 1234.5 is held as "12345" with exponent 4.
    std::string digits;
    int exponent = 0;
};

// std::to_chars does the rounding to 15 digits and its text is then taken apart, so both layouts
// start from digits already rounded. The magnitude must be finite and not negative: "inf" or a
// minus sign would not fit the positions read here.
Decimal ToDecimal(double magnitude)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));  // d.ddddddddddddddde+XX
    size_t ePos = text.find('e');
    Decimal d;
    d.digits.push_back(text[0]);
    if (ePos > 2) d.digits.append(text.substr(2, ePos - 2));
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    int exp10 = 0;
    std::string_view expText = text.substr(ePos + 1);
    // std::from_chars reads a leading "-" but refuses "+", and to_chars writes "e+03" for 1234.5.
    if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exp10);
    // The scientific form has one digit before its point and Decimal has none, hence one more:
    // 1.2345e+03 gives 4.
    d.exponent = exp10 + 1;
    return d;
}

std::string FixedText(const Decimal& d)
{
    const int e = d.exponent;
    // 0.00025 has the digits "25" and exponent -3, so three zeros go between the point and the
    // digits.
    if (e <= 0) return "0." + std::string(static_cast<size_t>(-e), '0') + d.digits;
    std::string text = d.digits.substr(0, std::min<size_t>(d.digits.size(), static_cast<size_t>(e)));
    // The digits end before the point does: 1500 is "15" with exponent 4 and needs two zeros.
    if (text.size() < static_cast<size_t>(e)) text.append(static_cast<size_t>(e) - text.size(), '0');
    if (d.digits.size() > static_cast<size_t>(e)) text += "." + d.digits.substr(static_cast<size_t>(e));
    return text;
}

std::string ScientificText(const Decimal& d)
{
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    // Takes back the one added in ToDecimal: 1.5e20 has exponent 21 and prints as "1.5E20".
    return text + "E" + IntToText(d.exponent - 1);
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // "+-5" keeps its plus so that the parsers refuse it instead of reading -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

}  // namespace

std::string FormatNumber(double value)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0) return "0";
    Decimal d = ToDecimal(std::fabs(value));
    // The exponent is the one after rounding: 999999999999999.9 becomes 1e15, gets exponent 16 and
    // prints as "1E15".
    std::string body = (d.exponent >= -3 && d.exponent <= 15) ? FixedText(d) : ScientificText(d);
    return value < 0 ? "-" + body : body;
}

std::optional<double> ParseDouble(std::string_view text)
{
    text = Trimmed(text);
    if (text.empty()) return std::nullopt;
    // from_chars also takes "inf", "nan" and hexadecimal-free forms; only plain decimals are numbers here.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+'))
            return std::nullopt;
    double value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero, overflow as the infinity of its sign.
        bool negative = text.front() == '-';
        size_t ePos = text.find_first_of("eE");
        bool tiny = ePos != std::string_view::npos && ePos + 1 < text.size() && text[ePos + 1] == '-';
        if (res.ptr != text.data() + text.size()) return std::nullopt;
        if (tiny) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view text)
{
    text = Trimmed(text);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12.5" stops at the point and is refused by the second test. A number too large for int
    // fails the first: it gives no value, where ParseDouble gives an infinity.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

double StrToFloat(std::string_view text)
{
    if (auto value = ParseDouble(text)) return *value;
    throw ConversionError("'" + Quote(text) + "' is not a valid floating point value");
}

int StrToInt(std::string_view text)
{
    if (auto value = ParseInt(text)) return *value;
    throw ConversionError("'" + Quote(text) + "' is not a valid integer value");
}

int32_t TruncToInt32(double value)
{
    if (std::isnan(value)) return 0;
    // Both limits are tested before the cast, because converting a double outside the range of
    // int32_t is undefined behaviour.
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

std::string IntToText(long long value)
{
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

}  // namespace lw
