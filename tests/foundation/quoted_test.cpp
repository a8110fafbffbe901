// Texts enter messages only as quoted pieces: a readable start of at most 40 characters, counted in
// characters (one byte each in Windows-1252, whole sequences in UTF-8), and messages built of fixed
// texts and such pieces.
#include "foundation/quoted.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Quote, AWindows1252TextIsQuotedByItsFirst40Characters)
{
    const std::string start(40, 'w');
    struct Case {
        const char* name;
        std::string text;
        std::string quoted;
    } const cases[] = {
        {"empty", "", ""},
        {"a word", "Front", "Front"},
        {"40 characters", start, start},
        {"41 characters", start + "y", start + "\x85"},
        {"16 MB", start + std::string(16 * 1024 * 1024, 'x'), start + "\x85"},
        {"8-bit letters are one character each", std::string(41, '\xE9'), std::string(40, '\xE9') + "\x85"},
        {"line breaks and NULs kept", std::string("a\nb\0c", 5), std::string("a\nb\0c", 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::Quote(c.text).Text(), c.quoted);
    }
}

TEST(Quote, AUtf8TextIsQuotedByItsFirst40CharactersCutBetweenCharacters)
{
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string o = "\xC3\xB6";             // ö, two bytes
    const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E, four bytes
    const auto times = [](const std::string& text, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += text;
        return out;
    };
    struct Case {
        const char* name;
        std::string text;
        std::string quoted;
    } const cases[] = {
        {"empty", "", ""},
        {"40 two-byte characters, 80 bytes, whole", times(o, 40), times(o, 40)},
        {"41 two-byte characters", times(o, 41), times(o, 40) + ellipsis},
        {"four-byte characters", times(clef, 50), times(clef, 40) + ellipsis},
        {"a mix of 40 characters, whole", times("a", 39) + clef, times("a", 39) + clef},
        {"a mix of 41, cut before a character, never inside one", times("a", 39) + clef + o,
         times("a", 39) + clef + ellipsis},
        {"16 MB of two-byte characters", times(o, 8 * 1024 * 1024), times(o, 40) + ellipsis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::QuoteUtf8(c.text).Text(), c.quoted);
    }
}

TEST(Quote, AMessageJoinsFixedTextsAndQuotedPieces)
{
    const std::string name(16 * 1024 * 1024, 'n');
    const lw::Message message = "Variable " + lw::Quote(name) + " not found";
    EXPECT_EQ(message.Text(), "Variable " + std::string(40, 'n') + "\x85 not found");
    const lw::Message joined = message + "; " + ("then " + lw::Quote("x"));
    EXPECT_EQ(joined.Text(), message.Text() + "; then x");
    const lw::Message fixed = lw::Fixed("Typing Error");
    EXPECT_EQ(fixed.Text(), "Typing Error");
}

}  // namespace
