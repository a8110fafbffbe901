// The mapping of Windows-1252 text bytes to stroked-font codes.
#include "drawing/fontmap.h"

#include <gtest/gtest.h>

namespace {

TEST(FontCode, MapsListedBytesAndKeepsTheRest)
{
    struct Case {
        unsigned char byte;
        int code;
    } cases[] = {
        {0xE9, 0x82},  // e acute
        {0xC9, 0x90},  // E acute
        {0xFC, 0x81},  // u diaeresis
        {0xDF, 0xE1},  // sharp s
        {0xFF, 0x98},  // y diaeresis
        {0x80, 0x33},  // euro sign
        {0x93, 0x1C},  // curly quote: below the font's first character
        {0xB0, 0xA7},  // degree sign
        {0xA6, 0x7C},  // broken bar
        {0x41, 0x41}, {0x20, 0x20}, {0x00, 0x00},
        {0x7F, 0x7F}, {0xC0, 0xC0},  // A grave has no entry and keeps its byte
        {0xF0, 0xF0}, {0x81, 0x81},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(lw::FontCode(char(c.byte)), c.code);
    }
}

TEST(FontCode, OnlyTheSixtyListedBytesChangeAndAsciiStays)
{
    int changed = 0;
    for (int b = 0; b < 256; ++b) {
        int code = lw::FontCode(char(b));
        EXPECT_GE(code, 0);
        EXPECT_LE(code, 255);
        if (b < 0x80) {
            EXPECT_EQ(code, b);
        }
        if (code != b) ++changed;
    }
    EXPECT_EQ(changed, 60);
}

}  // namespace
