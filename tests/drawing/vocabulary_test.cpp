// Colours with their names and packed form, line styles and fill patterns.
#include "drawing/vocabulary.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using lw::ColorType;

// One colour in its four forms. The packed form is red + 256 * green + 65536 * blue; the bare
// layer colour has the value 16777216, one above white.
struct StandardCase {
    int32_t number;
    const char* name;
    ColorType color;
    int32_t packed;
};

// Black is absent on purpose of the tests below: number 0 is the layer colour, and black is what
// an unknown number or name yields.
const StandardCase kStandard[] = {
    {0, "USELAYERCOLOR", {true, 0, 0, 0}, 16777216},
    {1, "BLUE", {false, 0, 0, 192}, 192 * 65536},
    {2, "GREEN", {false, 0, 192, 0}, 192 * 256},
    {3, "CYAN", {false, 0, 192, 192}, 192 * 256 + 192 * 65536},
    {4, "RED", {false, 192, 0, 0}, 192},
    {5, "MAGENTA", {false, 192, 0, 192}, 192 + 192 * 65536},
    {6, "BROWN", {false, 128, 128, 0}, 128 + 128 * 256},
    {7, "LIGHTGRAY", {false, 192, 192, 192}, 192 + 192 * 256 + 192 * 65536},
    {8, "DARKGRAY", {false, 128, 128, 128}, 128 + 128 * 256 + 128 * 65536},
    {9, "LIGHTBLUE", {false, 0, 0, 255}, 255 * 65536},
    {10, "LIGHTGREEN", {false, 0, 255, 0}, 255 * 256},
    {11, "LIGHTCYAN", {false, 0, 255, 255}, 255 * 256 + 255 * 65536},
    {12, "LIGHTRED", {false, 255, 0, 0}, 255},
    {13, "LIGHTMAGENTA", {false, 255, 0, 255}, 255 + 255 * 65536},
    {14, "YELLOW", {false, 255, 255, 0}, 255 + 255 * 256},
    {15, "WHITE", {false, 255, 255, 255}, 16777215},
};

TEST(StandardColors, NumberNamePackedFormAgree)
{
    for (const StandardCase& c : kStandard) {
        SCOPED_TRACE(c.name);
        // Starts from a colour that is not in the table, so a component left unset would show.
        ColorType byNumber{false, 9, 9, 9};
        lw::SetStandardColor(byNumber, c.number);
        EXPECT_EQ(byNumber, c.color);
        EXPECT_EQ(lw::ColorFromName(c.name), c.color);
        // The fallback "other" matches no entry, so a failed lookup cannot pass for a hit.
        EXPECT_EQ(lw::ColorName(c.color, "other"), c.name);
        EXPECT_EQ(lw::ColorToInt(c.color), c.packed);
        EXPECT_EQ(lw::ColorFromInt(c.packed), c.color);
    }
}

TEST(StandardColors, OtherNumbersAndNamesGiveBlack)
{
    const ColorType black{false, 0, 0, 0};
    // 16 is the first number past the table; the extremes check that the range test holds at both
    // ends of the type.
    for (int32_t number : {16, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(number);
        // The flag starts set, so giving black has to clear it as well as the components.
        ColorType c{true, 1, 2, 3};
        lw::SetStandardColor(c, number);
        EXPECT_EQ(c, black);
    }
    // Names match exactly: lower case, a leading blank or an extra letter all miss. "BLACK" is not
    // in kStandard either, and its result is the same as for a miss.
    for (const char* name : {"BLACK", "Black", "blue", "Blue", "", "REDX", " RED"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(lw::ColorFromName(name), black);
    }
}

TEST(ColorName, LayerFlagDefaultTextAndBlack)
{
    // The layer flag is tested before the components, so flagged red is still named as the layer
    // colour.
    struct Case {
        const char* name;
        ColorType color;
        const char* text;
    };
    const Case cases[] = {
        {"red", {false, 192, 0, 0}, "RED"},
        {"red with the layer flag", {true, 192, 0, 0}, "USELAYERCOLOR"},
        {"not in the table", {false, 1, 2, 3}, "default"},
        {"black is never named", {false, 0, 0, 0}, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::ColorName(c.color, "default"), c.text);
    }
    EXPECT_TRUE(lw::ColorUsesLayer({true, 5, 5, 5}));
    EXPECT_FALSE(lw::ColorUsesLayer({false, 5, 5, 5}));
}

TEST(PackedColor, LayerFlagAndEveryIntegerValue)
{
    struct Case {
        const char* name;
        int32_t packed;
        ColorType color;
    };
    // A negative number is a flagged colour with its sum negated: -192 is red on the layer.
    // 16777216 alone is set aside for the bare layer colour, while 16777217 is read as 1 + 256 *
    // 65536, a blue of 256. These pairs hold in both directions.
    const Case cases[] = {
        {"black", 0, {false, 0, 0, 0}},
        {"layer colour", 16777216, {true, 0, 0, 0}},
        {"red on the layer", -192, {true, 192, 0, 0}},
        {"mixed", 1 + 2 * 256 + 3 * 65536, {false, 1, 2, 3}},
        {"blue is not masked", 16777217, {false, 1, 0, 256}},
        {"most negative", INT_MIN, {true, 0, 0, 32768}},
        {"largest", INT_MAX, {false, 255, 255, 32767}},
        {"minus one", -1, {true, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::ColorFromInt(c.packed), c.color);
        EXPECT_EQ(lw::ColorToInt(c.color), c.packed);
    }
}

TEST(PackedColor, SumWrapsIn32BitsBeforeTheLayerTest)
{
    struct Case {
        const char* name;
        ColorType color;
        int32_t packed;
    };
    // Only packing is checked, because wrapping loses information. 65536 * 65536 is 2^32 and wraps
    // to 0, which with the flag gives 16777216. With a red of 1 the sum wraps to 1 and is negated
    // to -1, which unpacks as {true, 1, 0, 0}, not as the colour given here.
    const Case cases[] = {
        {"a layer colour whose sum wraps to 0 packs as the layer colour", {true, 0, 0, 65536}, 16777216},
        {"a sum that wraps past the sign", {false, 0, 0, 32768}, INT_MIN},
        {"negated after wrapping", {true, 1, 0, 65536}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::ColorToInt(c.color), c.packed);
    }
}

TEST(LineStyles, NamesAndCodes)
{
    const char* names[] = {"SOLID_LINE", "DOTTED_LINE", "CENTER_LINE", "DASHED_LINE", "USERBIT_LINE"};
    for (int32_t code = 0; code < 5; ++code) {
        SCOPED_TRACE(names[code]);
        EXPECT_EQ(lw::LineStyleName(code), names[code]);
        EXPECT_EQ(lw::LineStyleFromName(names[code]), code);
    }
    // Codes outside 0 to 4 fall back to the solid line, and unknown names to code 0. Matching is
    // case-sensitive: "dashed_line" gives 0, not 3.
    EXPECT_EQ(lw::LineStyleName(7), "SOLID_LINE");
    EXPECT_EQ(lw::LineStyleName(-1), "SOLID_LINE");
    EXPECT_EQ(lw::LineStyleFromName("dashed_line"), 0);
    EXPECT_EQ(lw::LineStyleFromName("WAVY"), 0);
}

TEST(Patterns, CodesNamesAndUserFill)
{
    const char* names[] = {"NONE",    "SOLID",     "LINE",  "LTSLASH", "SLASH",
                           "BKSLASH", "LTBKSLASH", "HATCH", "PICTURE"};
    for (uint32_t code = 0; code < 9; ++code) {
        SCOPED_TRACE(names[code]);
        const lw::PatternType pattern(code);
        EXPECT_EQ(pattern.Name(), names[code]);
        // The code must come back both from a pattern built by number and from one built by name.
        EXPECT_EQ(lw::PatternCodeFromName(pattern), static_cast<int32_t>(code));
        EXPECT_EQ(lw::PatternCodeFromName(lw::PatternType::FromName(names[code])),
                  static_cast<int32_t>(code));
    }
    EXPECT_EQ(lw::PatternType(9).Name(), "USER_FILL");
    EXPECT_EQ(lw::PatternType(static_cast<uint32_t>(-1)).Name(), "USER_FILL");
    EXPECT_EQ(lw::PatternCodeFromName(lw::PatternType(9)), 0);
    // An unknown name is kept as it is, but its code is 0, the same as for NONE.
    const lw::PatternType custom = lw::PatternType::FromName("Tartan 3");
    EXPECT_EQ(custom.Name(), "Tartan 3");
    EXPECT_EQ(lw::PatternCodeFromName(custom), 0);
    EXPECT_EQ(lw::PatternType().Name(), "NONE");
}

}  // namespace
