// The composed and decomposed forms of the accented letters of Windows-1252, and the characters of a
// name that no 8-bit text holds.
#include "foundation/letterforms.h"

#include "foundation/text8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the change between composed and decomposed accented letters in UTF-8 text, and the search
// for characters that Windows-1252 cannot hold. The first test takes each listed letter from its
// code page byte to UTF-8, apart into letter and mark, and back again. The second pins down which
// texts must pass unchanged, and the third shows that a decomposed letter counts as held when its
// composed form is in the code page. Text that is not valid UTF-8 is neither converted nor
// reported.
TEST(LetterForms, EveryAccentedLetterOfTheCodePageGoesBothWays)
{
    // Each letter of Windows-1252 that decomposes: its base letter and one combining mark.
    const std::string accented =
        "\xC0\xC1\xC2\xC3\xC4\xC5\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD1\xD2\xD3\xD4\xD5\xD6\xD9\xDA\xDB\xDC"
        "\xDD\xE0\xE1\xE2\xE3\xE4\xE5\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF1\xF2\xF3\xF4\xF5\xF6\xF9\xFA"
        "\xFB\xFC\xFD\xFF\x8A\x9A\x9F\x8E\x9E";
    for (char letter : accented) {
        const std::string composed = lw::Cp1252ToUtf8(std::string(1, letter));
        SCOPED_TRACE(composed);
        const std::string decomposed = lw::DecomposedLetters(composed);
        ASSERT_EQ(decomposed.size(), 3u);  // an ASCII letter and a two-byte mark
        // The cast is needed where char is signed: a byte from 0x80 up would be negative there and
        // pass the test.
        EXPECT_LT(static_cast<unsigned char>(decomposed[0]), 0x80);
        EXPECT_EQ(decomposed[1], '\xCC');
        EXPECT_EQ(lw::ComposedLetters(decomposed), composed);
    }
}

TEST(LetterForms, OnlyTheLettersOfTheTableChange)
{
    struct Case {
        const char* name;
        std::string text, composed, decomposed;
    };
    // The literals are split before "ck" because a hex escape takes in every hex digit that
    // follows, so the c would become part of \x88.
    const Case cases[] = {
        {"plain ASCII", "Chest.jpg", "Chest.jpg", "Chest.jpg"},
        {"decomposed o with diaeresis",
         "Ro\xCC\x88"
         "ck",
         "R\xC3\xB6"
         "ck",
         "Ro\xCC\x88"
         "ck"},
        {"composed o with diaeresis",
         "R\xC3\xB6"
         "ck",
         "R\xC3\xB6"
         "ck",
         "Ro\xCC\x88"
         "ck"},
        {"a mark after no letter stays", "\xCC\x88x", "\xCC\x88x", "\xCC\x88x"},
        {"a pair the code page lacks stays (a with ogonek)", "a\xCC\xA8", "a\xCC\xA8", "a\xCC\xA8"},
        {"letters without a decomposition stay (o with stroke, sharp s)", "\xC3\xB8\xC3\x9F",
         "\xC3\xB8\xC3\x9F", "\xC3\xB8\xC3\x9F"},
        {"a letter outside the code page stays (L with stroke)", "\xC5\x81", "\xC5\x81", "\xC5\x81"},
        {"no UTF-8 is kept whole", "o\xCC\x88\xFF", "o\xCC\x88\xFF", "o\xCC\x88\xFF"},
        {"a mark at the very end", "e\xCC\x81", "\xC3\xA9", "e\xCC\x81"},
        {"the carons of the high range", "S\xCC\x8Cz\xCC\x8C", "\xC5\xA0\xC5\xBE", "S\xCC\x8Cz\xCC\x8C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One invalid byte stops the whole conversion: in the row ending in \xFF even the valid o
        // and its mark stay apart.
        EXPECT_EQ(lw::ComposedLetters(c.text), c.composed);
        EXPECT_EQ(lw::DecomposedLetters(c.text), c.decomposed);
    }
}

TEST(LetterForms, TheCharactersANameHoldsBeyondTheCodePage)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<char32_t> outside;
    };
    // Characters are listed in the order they first appear, not by value: 0x141 comes before
    // 0x105, and the second 0x105 is dropped. For a with ogonek just the mark is reported, since
    // the a itself is held.
    const Case cases[] = {
        {"plain ASCII", "Laka.jpg", {}},
        {"letters of the code page",
         "R\xC3\xB6"
         "ck \xE2\x82\xAC.jpg",
         {}},
        {"decomposed letters of the code page",
         "Ro\xCC\x88"
         "ck.jpg",
         {}},
        {"a question mark is held", "why?.jpg", {}},
        {"Polish letters, each once", "\xC5\x81\xC4\x85ka \xC5\xBB\xC4\x85ka.jpg", {0x141, 0x105, 0x17B}},
        {"a mark the table cannot compose", "a\xCC\xA8.jpg", {0x328}},
        {"beyond the basic plane", "\xF0\x9F\x98\x80.jpg", {0x1F600}},
        {"no UTF-8: a raw 8-bit text",
         "R\xF6"
         "ck.jpg",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::CharactersOutsideCp1252(c.text), c.outside);
    }
    // The number is padded to four hex digits, and longer ones are kept whole.
    EXPECT_EQ(lw::CodePointName(0x141), "U+0141");
    EXPECT_EQ(lw::CodePointName(0x1F600), "U+1F600");
    EXPECT_EQ(lw::CodePointName(0), "U+0000");
}

}  // namespace
