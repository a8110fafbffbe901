// The general number format, the strict parsers and saturating truncation, in any process locale.
#include "foundation/numbers.h"
#include "foundation/errors.h"
#include "foundation/text8.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct FormatCase {
    double value;
    const char* text;
};

// The expected texts keep at most 15 significant digits, so 0.1 + 0.2 reads "0.3" and
// 9999999999999999 rounds up to "1E16". Plain notation runs from 0.0001 to 999999999999999.
// Smaller magnitudes and those from 1e15 on take an exponent without plus sign or padding, as in
// "5E-5" and "1E15". Negative zero loses its sign.
const FormatCase kFormatCases[] = {
    {2, "2"},
    {0.5, "0.5"},
    {0.1 + 0.2, "0.3"},
    {1.0 / 3, "0.333333333333333"},
    {0.0001, "0.0001"},
    {0.00005, "5E-5"},
    {0.000123456, "0.000123456"},
    {0.0000999, "9.99E-5"},
    {12345.6, "12345.6"},
    {20000, "20000"},
    {-20000, "-20000"},
    {-0.5, "-0.5"},
    {-2.0 / 3, "-0.666666666666667"},
    {1e-14, "1E-14"},
    {0.0, "0"},
    {-0.0, "0"},
    {100, "100"},
    {123456789012345, "123456789012345"},
    {999999999999999, "999999999999999"},
    {1e15, "1E15"},
    {-1e15, "-1E15"},
    {1.5e20, "1.5E20"},
    {9999999999999999.0, "1E16"},
    {0.00099999999999999999, "0.001"},
    {2.5, "2.5"},
    {1e300, "1E300"},
    {std::numeric_limits<double>::infinity(), "INF"},
    {-std::numeric_limits<double>::infinity(), "-INF"},
    {std::nan(""), "NAN"},
};

// Shared by two tests, so the same table must hold under the default locale and under one with a
// decimal comma.
void ExpectFormatTable()
{
    for (const auto& c : kFormatCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lw::FormatNumber(c.value), c.text);
    }
}

TEST(FormatNumber, Table)
{
    ExpectFormatTable();
}

TEST(FormatNumber, TableUnderCommaLocale)
{
    lwtest::CommaLocale locale;
    // Without such a locale the table would only repeat the plain test, so the test is reported as
    // skipped and not as passed.
    if (!locale.ok()) GTEST_SKIP() << "no comma-decimal locale on this machine";
    ExpectFormatTable();
}

// Blanks around the number, a leading plus and a missing digit on one side of the point are
// accepted. "1e-400" is too small for a double and becomes 0 instead of being refused.
TEST(ParseDouble, AcceptsPlainDecimals)
{
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"1", 1},         {"-2.5", -2.5},
                 {" 3.25 ", 3.25}, {"+4", 4},
                 {"1E-5", 1e-5},   {"5e3", 5000},
                 {".5", 0.5},      {"7.", 7},
                 {"1e-400", 0.0},  {"0.333333333333333", 0.333333333333333}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = lw::ParseDouble(c.text);
        // The assertion leaves the test when nothing was parsed, since the next line reads the
        // value.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.value);
    }
}

// The whole text must be one decimal number. A valid beginning is not enough ("1.5x", "1 2"), and
// neither words, hexadecimal, doubled signs nor an exponent without digits before it are taken.
TEST(ParseDouble, RefusesEverythingElse)
{
    for (const char* text :
         {"", " ", "abc", "1,5", "1.5x", "inf", "nan", "0x10", "--1", "+-1", "1 2", "e5"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(lw::ParseDouble(text).has_value());
    }
}

TEST(ParseDouble, IgnoresCommaLocale)
{
    lwtest::CommaLocale locale;
    if (!locale.ok()) GTEST_SKIP() << "no comma-decimal locale on this machine";
    EXPECT_EQ(lw::ParseDouble("1.5"), 1.5);
    EXPECT_FALSE(lw::ParseDouble("1,5").has_value());
}

TEST(ParseDouble, RoundTripsTheFormat)
{
    for (double v : {0.1, 1.0 / 7, 123.456, 5e-5, 1e20, -77.125}) {
        auto back = lw::ParseDouble(lw::FormatNumber(v));
        ASSERT_TRUE(back.has_value());
        // The format keeps 15 significant digits, so the value need not come back exactly. 1/7 is
        // written as 0.142857142857143, off by about 1.4e-16, while the tolerance for it is about
        // 1.4e-15.
        EXPECT_NEAR(*back, v, std::fabs(v) * 1e-14);
    }
}

// The largest 32-bit value is accepted and the next one refused, not wrapped or clamped. "1.0" and
// "1e3" are refused too, although their values are whole.
TEST(ParseInt, Table)
{
    EXPECT_EQ(lw::ParseInt("42"), 42);
    EXPECT_EQ(lw::ParseInt(" -7 "), -7);
    EXPECT_EQ(lw::ParseInt("+3"), 3);
    EXPECT_EQ(lw::ParseInt("2147483647"), 2147483647);
    for (const char* bad : {"", "1.0", "2147483648", "x", "1e3", "0x1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(lw::ParseInt(bad).has_value());
    }
}

// A plain cast of NaN or of a value beyond the range is undefined in C++, so these cases pin the
// results: 0 for NaN and the nearest limit otherwise. Fractions are cut toward zero, so -2.9 gives
// -2.
TEST(TruncToInt32, SaturatesAndTruncatesTowardZero)
{
    struct Case {
        double value;
        int32_t result;
    } cases[] = {{2.9, 2},
                 {-2.9, -2},
                 {0.0, 0},
                 {std::nan(""), 0},
                 {1e300, std::numeric_limits<int32_t>::max()},
                 {-1e300, std::numeric_limits<int32_t>::min()},
                 {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
                 {2147483647.5, 2147483647},
                 {-2147483648.5, -2147483647 - 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(lw::TruncToInt32(c.value), c.result);
    }
}

}  // namespace

namespace {

TEST(StrictConversions, NameTheTextOnFailure)
{
    EXPECT_EQ(lw::StrToFloat("2.5"), 2.5);
    EXPECT_EQ(lw::StrToInt("-12"), -12);
    try {
        lw::StrToFloat("abc");
        // Reached only when nothing was thrown. It ends the test there, so the missing error
        // cannot go unnoticed.
        FAIL() << "no conversion error";
    } catch (const lw::ConversionError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
    }
    try {
        lw::StrToInt("1.5");
        FAIL() << "no conversion error";
    } catch (const lw::ConversionError& e) {
        EXPECT_STREQ(e.what(), "'1.5' is not a valid integer value");
    }
    EXPECT_THROW(lw::StrToFloat(""), lw::ConversionError);
}

// What the conversion raised; empty when it converted.
template <typename Convert>
std::string ConversionMessage(Convert convert)
{
    // The converted value is dropped, as only the message matters. An exception of another type is
    // not caught here and fails the test.
    try {
        convert();
    } catch (const lw::ConversionError& e) {
        return e.what();
    }
    return {};
}

// A value is quoted by its start: itself up to 80 characters (the longest name), else its first 80 and
// the ellipsis of Windows-1252 (byte 0x85), so that the message of a 16 MB text is as short as that of
// a word.
TEST(StrictConversions, QuoteALongTextByItsStart)
{
    const std::string start(80, 'w');
    // The length comes to exactly 16 * 1024 * 1024 bytes, of which the first 80 are the ones to be
    // quoted.
    const std::string huge = start + std::string(16 * 1024 * 1024 - 80, 'x');
    struct Case {
        const char* name;
        std::string text;
        std::string quoted;  // as the message quotes it
    };
    // The bound lies between the first two cases: 80 characters are quoted as they are, while of
    // 81 the last is replaced by the ellipsis. The last case shows that the quote keeps outer
    // blanks and line feeds, although the parsers skip blanks around a number.
    const Case cases[] = {
        {"80 characters", start, start},
        {"81 characters", start + "y", start + "\x85"},
        {"16 MB", huge, start + "\x85"},
        {"blanks and bytes kept", "  \x85\xE9 1.5 \n", "  \x85\xE9 1.5 \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::Quote(c.text).Text(), c.quoted);
        EXPECT_EQ(ConversionMessage([&] { lw::StrToFloat(c.text); }),
                  "'" + c.quoted + "' is not a valid floating point value");
        EXPECT_EQ(ConversionMessage([&] { lw::StrToInt(c.text); }),
                  "'" + c.quoted + "' is not a valid integer value");
    }
}

}  // namespace
