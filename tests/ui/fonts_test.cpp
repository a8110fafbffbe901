// The facade's font services: the stroked font handed out as files, and TrueType fonts drawn as strokes.
#include "drawing/fontstroked.h"
#include "support/recordinggraphics.h"
#include "support/testsupport.h"
#include "ui/display/lwdisplayimp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

// Exercises the display's font services: the embedded font written out to files, and a TrueType
// family drawn as line strokes. Each extraction makes a new file, which the caller has to remove.
// The TrueType tests share a fixture that registers the family first; LoadFont then fills a font
// record, and that record is what DrawCharacter and CharacterAdvance work from. A recording
// graphics object collects the strokes so that their coordinates can be compared.
TEST(FontResourceTest, TwoCallsGiveTwoFilesWithTheFontsBytes)
{
    lw::LwDisplayImp display;
    const std::string first = display.ExtractFontResource();
    const std::string second = display.ExtractFontResource();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(std::filesystem::path(first).filename().string().substr(0, 3), "tmp");
    const std::span<const uint8_t> data = lw::EmbeddedFontData();
    const std::string expected(data.begin(), data.end());
    EXPECT_EQ(lwtest::ReadBytes(first), expected);
    EXPECT_EQ(lwtest::ReadBytes(second), expected);
    std::filesystem::remove(first);
    std::filesystem::remove(second);
}

TEST(FontResourceTest, NoFolderGivesTheEmptyPath)
{
    const lwtest::TempDir dir;
    // The folder named here does not exist inside the fresh directory, so no file can be created,
    // and the failure comes back as an empty path instead of an exception.
    const lwtest::ScopedEnv temporary("TMPDIR", dir.str() + "/missing");
    EXPECT_EQ(lw::ExtractFontResource(), "");
}

class TrueTypeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // the family.
        ASSERT_TRUE(display.Fonts().Register("DejaVu Sans")) << "fonts-dejavu-core is needed";
    }
    lw::LwDisplayImp display;
};

TEST_F(TrueTypeTest, LoadFontFindsTheExactNameOnly)
{
    lw::FontTypeClass font;
    display.LoadFont(&font, "dejavu sans");
    EXPECT_FALSE(font.outline);
    display.LoadFont(&font, "DejaVu Sans");
    EXPECT_TRUE(font.outline);
    // The fixture registered a single family, so its index is 0.
    EXPECT_EQ(font.outlineIndex, 0);
    EXPECT_FALSE(display.Fonts().Register("No Such Family 123"));
}

TEST_F(TrueTypeTest, AdvanceIsInUnitsOfTheHeightOfW)
{
    lw::FontTypeClass font;
    display.LoadFont(&font, "DejaVu Sans");
    const double advance = display.CharacterAdvance('W', 2.0, &font);
    // At height 2.0 these bounds allow 0.75 to 1.5 times the height.
    EXPECT_GT(advance, 1.5);  // W is about as wide as it is high
    EXPECT_LT(advance, 3.0);
    EXPECT_NEAR(display.CharacterAdvance('i', 4.0, &font), 2 * display.CharacterAdvance('i', 2.0, &font),
                1e-9);
}

TEST_F(TrueTypeTest, AQuarterTurnTurnsEveryStrokeAboutThePlace)
{
    lw::FontTypeClass font;
    display.LoadFont(&font, "DejaVu Sans");
    lwtest::RecordingGraphics upright;
    lwtest::RecordingGraphics turned;
    const double x = 1, y = 2;
    const double advance = display.DrawCharacter(&upright, 'L', x, y, 0, 1.0, &font);
    // The advance is measured along the writing direction, so turning the character leaves it
    // unchanged.
    EXPECT_NEAR(display.DrawCharacter(&turned, 'L', x, y, std::numbers::pi / 2, 1.0, &font), advance, 1e-12);
    const auto lines = upright.OfKind("line");
    const auto turnedLines = turned.OfKind("line");
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.size(), turnedLines.size());
    double top = -1e9;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t p = 0; p < 2; ++p) {
            const lw::PlanePoint a = lines[i].points[p];
            const lw::PlanePoint b = turnedLines[i].points[p];
            // An offset (dx, dy) from the place becomes (-dy, dx): about (1, 2), the point (1, 3)
            // lands on (0, 2).
            EXPECT_NEAR(b.x, x - (a.y - y), 1e-9);
            EXPECT_NEAR(b.y, y + (a.x - x), 1e-9);
            top = std::max(top, a.y);
        }
    }
    EXPECT_NEAR(top - y, 1.0, 0.1);  // a capital stands about one unit high, upwards
}

TEST_F(TrueTypeTest, ARecordNotFoundOrOutOfRangeDrawsNothing)
{
    lw::FontTypeClass registered;
    display.LoadFont(&registered, "DejaVu Sans");
    struct Case {
        const char* name;
        bool outline;
        int32_t index;
    };
    // Index 0 is valid here because the family was loaded above, so in the first row the outline
    // flag alone prevents the drawing.
    const Case cases[] = {
        {"not found", false, 0}, {"index past the table", true, 5}, {"negative index", true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::FontTypeClass font;
        font.outline = c.outline;
        font.outlineIndex = c.index;
        lwtest::RecordingGraphics graphics;
        EXPECT_EQ(display.DrawCharacter(&graphics, 'A', 0, 0, 0, 1, &font), 0);
        EXPECT_EQ(display.CharacterAdvance('A', 1, &font), 0);
        EXPECT_TRUE(graphics.primitives.empty());
    }
    lw::TrueTypeFontTable unloaded;  // registered but never loaded: no font object to serve
    ASSERT_TRUE(unloaded.Register("DejaVu Sans"));
    lw::FontTypeClass font;
    font.outline = true;
    EXPECT_EQ(unloaded.CharacterAdvance('A', 1, font), 0);
}

}  // namespace
