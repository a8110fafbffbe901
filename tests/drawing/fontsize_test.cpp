// Text metrics of the stroked font and font choices with the outline-font service.
#include "drawing/fontsize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Widths of the built-in font in font units (cap height 42), read off its width table.
constexpr double kCap = 42;
// Apart from the space, kW and kH belong to the capitals W and H, while the others are the widths
// of the small letters e, l, o, y, a and u.
constexpr int kSpace = 32, kW = 48, kH = 44, kE = 36, kL = 16, kO = 38, kY = 32, kA = 38, kU = 38;

// A width is the glyph's units times the size over 42: 'e' at size 2 gives 36 * 2 / 42, about
// 1.71. The byte is mapped to its font code first, and a code without a glyph measures 0.
TEST(FontSizeImp, CharWidthIsTheAdvanceOverTheCapHeight)
{
    lw::FontSizeImp& m = lw::TextMetrics();
    const lw::FontTypeClass& f = lw::DefaultFont();
    struct Case {
        char c;
        double size;
        double width;
    } cases[] = {
        {'W', 1, kW / kCap},
        {' ', 1, kSpace / kCap},
        {'H', 0.25, kH * 0.25 / kCap},
        {'\x1F', 1, 0},
        {'\0', 1, 0},
        {'e', 2, kE * 2 / kCap},
        {'\xE9', 1, kE / kCap},  // e acute measures its
                                 // mapped glyph, as wide as
                                 // the e
        {'\xFC', 1, kU / kCap},  // u diaeresis
        {'\xE4', 1, kA / kCap},  // a diaeresis
        {'\xFF', 1, kY / kCap},  // y diaeresis
        {'\x93', 1, 0},          // mapped below the font's first character
        {'\xC4', 0, 0},
    };
    for (const auto& c : cases) {
        // Where char is signed, 0xE9 would be traced as -23; the cast shows it as 233.
        SCOPED_TRACE(int(static_cast<unsigned char>(c.c)));
        EXPECT_DOUBLE_EQ(m.CharWidth(c.c, c.size, f), c.width);
    }
}

TEST(FontSizeImp, MeasuresWhatIsDrawnForEveryByte)
{
    const lw::BorlandFont& font = lw::StrokedFont();
    // The counter is an int because an 8-bit one would never reach 256. The expected width comes
    // from the glyph lookup for the same byte, so measuring and lookup cannot drift apart; a null
    // glyph has to measure 0.
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const lw::BorlandGlyph* g = font.GlyphOfCharacter(char(b));
        double expected = g ? g->width / kCap : 0.0;
        EXPECT_DOUBLE_EQ(lw::TextMetrics().CharWidth(char(b), 1, lw::DefaultFont()), expected);
    }
}

// "Hello" adds up to 44 + 36 + 16 + 16 + 38 = 150 units, which at size 0.5 is about 1.79. The sum
// is compared with a tolerance, since adding rounded widths may differ in the last digits from
// dividing the total once.
TEST(FontSizeImp, TextWidthSumsTheCharacters)
{
    lw::FontSizeImp& m = lw::TextMetrics();
    const lw::FontTypeClass& f = lw::DefaultFont();
    struct Case {
        const char* text;
        double size;
        double width;
    } cases[] = {
        {"", 1, 0},
        {"Hello", 0.5, (kH + kE + kL + kL + kO) * 0.5 / kCap},
        {"WW", 1, 2 * kW / kCap},
        {"H W", 2, (kH + kSpace + kW) * 2 / kCap},
        {"\xE9l\xE9", 1, (kE + kL + kE) / kCap},  // accented text measures like it is drawn
        {"y\xFF", 3, 2 * kY * 3 / kCap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(m.TextWidth(c.text, c.size, f), c.width, 1e-12);
    }
}

TEST(FontSizeImp, TextWidthGoesThroughCharWidth)
{
    // The override makes each character as wide as the size, so three characters at 0.5 give 1.5.
    // A TextWidth that read the glyph widths directly would ignore an override in a derived class.
    struct Fixed : lw::FontSizeImp {
        Fixed() : FontSizeImp(lw::StrokedFont()) {}
        double CharWidth(char, double size, const lw::FontTypeClass&) override { return size; }
    } fixed;
    EXPECT_DOUBLE_EQ(fixed.TextWidth("abc", 0.5, lw::DefaultFont()), 1.5);
}

TEST(FontSizeImp, TextHeightIsTheSize)
{
    lw::FontTypeClass other;
    other.name = "Arial";
    other.outline = true;
    // Neither the letter, with or without a descender or accent, nor the outline flag changes the
    // height.
    for (char c : {'W', 'g', '\xE9'}) {
        EXPECT_DOUBLE_EQ(lw::TextMetrics().TextHeight(c, 0.25, lw::DefaultFont()), 0.25);
        EXPECT_DOUBLE_EQ(lw::TextMetrics().TextHeight(c, 0.25, other), 0.25);
    }
}

TEST(FontSizeImp, AFontWithoutCapHeightMeasuresZero)
{
    lw::BorlandFont font;
    std::vector<uint8_t> file(144, 0);
    file[129] = 1;    // one character
    file[132] = 'A';  // from A; cap height 0
    file.insert(file.end(), {0, 0, 10, 0, 0});
    font.LoadFromBytes(file);
    // The count shows that the character was loaded, so the zero below is due to the cap height.
    // Dividing by that height would give infinity or NaN instead of a width.
    ASSERT_EQ(font.count(), 1);
    lw::FontSizeImp metrics(font);
    EXPECT_EQ(metrics.CharWidth('A', 1, lw::DefaultFont()), 0.0);
}

// An outline-font service that registers the fonts of its list and records the calls.
class FakeOutlineFonts : public lw::OutlineFontSource {
public:
    void LoadFont(lw::FontTypeClass& font, const std::string& name) override
    {
        // The call is recorded before the search, so a request for an unknown name counts too.
        // Such a name leaves the font as it came, with outline false and index 0.
        loads.push_back(name);
        for (std::size_t i = 0; i < known.size(); ++i)
            if (known[i] == name) {
                font.outline = true;
                font.outlineIndex = int32_t(i);
            }
    }
    double CharacterAdvance(char, double size, const lw::FontTypeClass& font) override
    {
        // The advance depends on the index so that a test can see which font was passed: at size 2
        // Arial gives 2 and Courier gives 4.
        return size * (font.outlineIndex + 1);
    }
    std::vector<std::string> known = {"Arial", "Courier"};
    std::vector<std::string> loads;
};

// The service is a plain pointer shared by the whole program. Declare this after the fake: it is
// then destroyed first and resets the pointer while the fake still exists, also when a test
// returns early.
struct ScopedOutlineFonts {
    explicit ScopedOutlineFonts(lw::OutlineFontSource* s) { lw::SetOutlineFontSource(s); }
    ~ScopedOutlineFonts() { lw::SetOutlineFontSource(nullptr); }
};

TEST(FontTypeClass, DefaultChoiceIsTheStrokedFont)
{
    lw::FontTypeClass font;
    EXPECT_EQ(font.name, "Cutwright");
    EXPECT_FALSE(font.outline);
    EXPECT_EQ(font.outlineIndex, 0);
    EXPECT_EQ(lw::DefaultFont().name, "Cutwright");
}

TEST(FontTypeClass, ByNameAsksTheServiceOnlyForOtherNames)
{
    FakeOutlineFonts fake;
    ScopedOutlineFonts scope(&fake);
    struct Case {
        const char* name;
        bool outline;
        int index;
        std::size_t loads;
    } cases[] = {{"Cutwright", false, 0, 0}, {"Courier", true, 1, 1}, {"Helvetica", false, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the record makes the expected number of loads count for one case alone.
        fake.loads.clear();
        lw::FontTypeClass font = lw::FontTypeClass::FontTypeClassByName(c.name);
        EXPECT_EQ(font.name, c.name);
        EXPECT_EQ(font.outline, c.outline);
        EXPECT_EQ(font.outlineIndex, c.index);
        EXPECT_EQ(fake.loads.size(), c.loads);
    }
}

TEST(FontTypeClass, WithoutTheServiceNoOutlineFontIsFound)
{
    // This relies on no service being set, which is why the tests that set one must remove it
    // again. The name is kept even so, and the advance is 0.
    lw::FontTypeClass font = lw::FontTypeClass::FontTypeClassByName("Arial");
    EXPECT_EQ(font.name, "Arial");
    EXPECT_FALSE(font.outline);
    EXPECT_EQ(lw::TextMetrics().CharAdvance('A', 1, font), 0.0);
}

TEST(FontSizeImp, OutlineFontsChangeNoStrokedWidth)
{
    FakeOutlineFonts fake;
    ScopedOutlineFonts scope(&fake);
    lw::FontTypeClass courier = lw::FontTypeClass::FontTypeClassByName("Courier");
    // CharAdvance asks the service for an outline font: Courier has index 1, so 2 * (1 + 1) = 4.
    // CharWidth below keeps to the stroked font even for this choice and gives 48 / 42.
    EXPECT_DOUBLE_EQ(lw::TextMetrics().CharAdvance('A', 2, courier), 4.0);
    EXPECT_DOUBLE_EQ(lw::TextMetrics().CharWidth('W', 1, courier), kW / kCap);
}

}  // namespace
