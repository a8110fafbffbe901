// Locale-free number text: the one general number format, strict parsers and saturating truncation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lw {

// The general number format used by every writer of the program: rounded to at most 15
// significant digits, trailing zeros dropped; fixed notation for magnitudes from 0.0001 up to
// (not including) 1e15, otherwise "dE[-]x" scientific notation. The separator is always ".".
// Zero (of either sign) gives "0"; NaN gives "NAN", infinities "INF" and "-INF".
std::string FormatNumber(double value);

// Whole-text parsers: surrounding blanks and a leading "+" are accepted, anything else that is
// not part of the number makes them answer nothing. Never depend on the process locale.
std::optional<double> ParseDouble(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

// Strict conversions that raise ConversionError (foundation/errors.h) naming the text when it is not
// a number: "'<text>' is not a valid floating point value" / "... integer value", a long text quoted
// by its start (Quote, foundation/quoted.h).
double StrToFloat(std::string_view text);
int StrToInt(std::string_view text);

// Truncates toward zero into a signed 32-bit integer, saturating at the limits; NaN gives 0.
int32_t TruncToInt32(double value);

// The integer as decimal text (no locale).
std::string IntToText(long long value);

}  // namespace lw
