// Windows-1252 upper-casing, code-point mapping and locale collation with a byte tie-break.
#include "foundation/text8.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <vector>

namespace {

TEST(ToUpper8, ByTableNotLocale)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"abc xyz", "ABC XYZ"},
        {"\xe9\xe8\xe0\xfc", "\xc9\xc8\xc0\xdc"},  // e acute, e grave, a grave, u diaeresis
        {"\xf7", "\xf7"},                          // division sign stays
        {"\xdf", "\xdf"},                          // sharp s has no capital here
        {"\x9a\x9c\x9e\xff", "\x8a\x8c\x8e\x9f"},  // s caron, oe, z caron, y diaeresis
        {"1.5[]", "1.5[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(lw::ToUpper8(c.in), c.out);
        lwtest::CommaLocale locale;
        EXPECT_EQ(lw::ToUpper8(c.in), c.out);
    }
}

TEST(Cp1252, MapsBothWays)
{
    EXPECT_EQ(lw::Cp1252ToUnicode(0x80), U'\u20AC');
    EXPECT_EQ(lw::Cp1252ToUnicode(0xE9), U'\u00E9');
    EXPECT_EQ(lw::Cp1252ToUnicode('A'), U'A');
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(static_cast<unsigned char>(
                      lw::UnicodeToCp1252(lw::Cp1252ToUnicode(static_cast<unsigned char>(b)))),
                  b);
    }
    EXPECT_EQ(lw::UnicodeToCp1252(U'\u4E00'), '?');
}

// UTF-8 as the file system spells names: back to the model's text, checked, and made sound, so that no
// overlong form, surrogate or cut sequence passes as a character.
TEST(Utf8, BackToWindows1252CheckedAndMadeSound)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::string cp1252;
        bool wellFormed;
        std::string sound;
    };
    const Case cases[] = {
        {"ASCII", "Coat 1.lw4", "Coat 1.lw4", true, "Coat 1.lw4"},
        {"accents and the euro", "R\303\266ck \342\202\254", "R\366ck \200", true,
         "R\303\266ck \342\202\254"},
        {"beyond the code page", "\xe4\xb8\x80\xf0\x9f\x98\x80", "??", true, "\xe4\xb8\x80\xf0\x9f\x98\x80"},
        {"an 8-bit text", "caf\xe9", "caf?", false, "caf?"},
        {"overlong dot", "\xc0\xae/x", "?/x", false, "?/x"},
        {"overlong NUL", "a\300\200b", "a?b", false, "a?b"},
        {"surrogate", "\xed\xa0\x80", "?", false, "?"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "?", false, "?"},
        {"cut short", "R\xc3", "R?", false, "R?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::Utf8ToCp1252(c.utf8), c.cp1252);
        EXPECT_EQ(lw::IsUtf8(c.utf8), c.wellFormed);
        EXPECT_EQ(lw::SoundUtf8(c.utf8), c.sound);
        EXPECT_TRUE(lw::IsUtf8(lw::SoundUtf8(c.utf8)));
    }
    for (int b = 0; b < 256; ++b) {  // every 8-bit text goes to UTF-8 and back whole
        SCOPED_TRACE(b);
        const std::string text(1, static_cast<char>(b));
        EXPECT_EQ(lw::Utf8ToCp1252(lw::Cp1252ToUtf8(text)), text);
    }
}

TEST(CollateCompare, DistinctTextsNeverEqual)
{
    lwtest::CommaLocale locale;  // a real collation where available, the C order otherwise
    std::vector<std::string> texts = {"b", "a", "B", "A", "a\xe9", "ab", std::string("a\0x", 3), "a"};
    for (const auto& x : texts)
        for (const auto& y : texts) {
            int c = lw::CollateCompare(x, y);
            EXPECT_EQ(c == 0, x == y);
            EXPECT_EQ(c<0, lw::CollateCompare(y, x)> 0);
        }
}

TEST(CollateCompare, FollowsTheLocaleOrder)
{
    lwtest::CommaLocale locale;
    if (!locale.ok()) GTEST_SKIP() << "no de_DE locale on this machine";
    // In a German collation an accented letter sorts beside its base letter, not after "z".
    EXPECT_TRUE(lw::CollateLess("\xe9t\xe9", "zoo"));
    EXPECT_TRUE(lw::CollateLess("apple", "Banana"));
}

}  // namespace
