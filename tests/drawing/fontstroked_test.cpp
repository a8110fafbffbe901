// Loading of stroked-font files: header fields, stroke pairs, truncated and corrupt input, the built-in font.
#include "drawing/fontstroked.h"

#include "drawing/fontmap.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low 16 bits of v, low byte first, as the font header stores them. Negative values
// come out in two's complement: -1 becomes FF FF and -32768 becomes 00 80, which the tests of bad
// counts rely on.
void Put16(Bytes& out, int v)
{
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}

// A font file of the given header fields, offsets, widths and stroke bytes.
Bytes FontFile(int count, int firstChar, int capHeight, const std::vector<int>& offsets, const Bytes& widths,
               const Bytes& strokes)
{
    // The loader takes its header from byte 128 on, so these 128 bytes are only filler. The '+'
    // lands at 128 and the count at 129 and 130.
    Bytes out(128, 'x');
    out.push_back('+');
    Put16(out, count);
    out.push_back(0);
    out.push_back(uint8_t(firstChar));
    // Where the strokes begin, counted from the '+': 16 header bytes, then two offset bytes and
    // one width byte per glyph. For three glyphs this is 16 + 9 = 25, so the strokes start at file
    // byte 153.
    Put16(out, 16 + 3 * count);
    out.push_back(0);
    out.push_back(uint8_t(capHeight));
    out.push_back(0);
    out.push_back(uint8_t(-7));
    // Pads the 11 bytes written since the filler to the 16 that the stroke position above counts
    // on. Another length here would shift the offset table and all that follows it.
    out.resize(out.size() + 5, 0);
    // The order is fixed: all offsets, then all widths, then the strokes. Each offset counts from
    // the first stroke byte, not from the start of the file.
    for (int o : offsets) Put16(out, o);
    out.insert(out.end(), widths.begin(), widths.end());
    out.insert(out.end(), strokes.begin(), strokes.end());
    return out;
}

// Three glyphs from code 65: a move and a draw; an offset-0 glyph that reads nothing; a draw.
Bytes SmallFont()
{
    Bytes strokes = {0x81, 0x02, 0x83, 0x84, 0x00, 0x00,  // glyph 0: move (1,2), draw (3,4), end
                     0x85, 0xFF, 0x00, 0x00};             // glyph 2: draw (5,-1), end
    // The third offset is 6 because glyph 0 takes the first six stroke bytes. The whole file is
    // 153 + 10 = 163 bytes long.
    return FontFile(3, 65, 10, {0, 0, 6}, {7, 8, 9}, strokes);
}

// Bit 7 of the byte is no part of the number, and bit 6 is its sign. 0xF2 leaves 0x72 = 114, and
// 114 - 128 = -14; 0x80 leaves 0.
TEST(Signed7, TwosComplementOfTheLowSevenBits)
{
    struct Case {
        uint8_t byte;
        int value;
    } cases[] = {{0x00, 0}, {0x01, 1},  {0x3F, 63},  {0x40, -64}, {0x41, -63}, {0x7F, -1},
                 {0x80, 0}, {0xBF, 63}, {0xC0, -64}, {0xF2, -14}, {0xFF, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(lw::Signed7(c.byte), c.value);
    }
}

// The top bits of the two bytes together choose the kind: neither set is End, only the second
// Skip, only the first Move, both Draw. The low seven bits are x and y in every case, so even an
// End such as 7F 40 decodes to (-1, -64).
TEST(DecodeStroke, OpBitsGiveTheKind)
{
    struct Case {
        uint8_t b1, b2;
        lw::StrokeOp::Kind kind;
        int x, y;
    } cases[] = {
        {0x00, 0x00, lw::StrokeOp::End, 0, 0},     {0x05, 0x86, lw::StrokeOp::Skip, 5, 6},
        {0x85, 0x06, lw::StrokeOp::Move, 5, 6},    {0x85, 0x86, lw::StrokeOp::Draw, 5, 6},
        {0xFF, 0xF2, lw::StrokeOp::Draw, -1, -14}, {0x7F, 0x40, lw::StrokeOp::End, -1, -64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.b1) << " " << int(c.b2));
        lw::StrokeOp op = lw::DecodeStroke(c.b1, c.b2);
        EXPECT_EQ(op.kind, c.kind);
        EXPECT_EQ(op.x, c.x);
        EXPECT_EQ(op.y, c.y);
    }
}

TEST(BorlandFont, EmptyBeforeLoading)
{
    lw::BorlandFont font;
    EXPECT_EQ(font.count(), 0);
    EXPECT_TRUE(font.glyphs().empty());
    EXPECT_EQ(font.Glyph(65), nullptr);
    EXPECT_EQ(font.Unit(), 0.0);
}

TEST(BorlandFont, ReadsHeaderWidthsAndStrokes)
{
    lw::BorlandFont font;
    font.LoadFromBytes(SmallFont());
    ASSERT_EQ(font.count(), 3);
    EXPECT_EQ(font.firstChar(), 65);
    EXPECT_EQ(font.capHeight(), 10);
    const auto& g = font.glyphs();
    EXPECT_EQ(g[0].width, 7);
    EXPECT_EQ(g[0].strokes, (Bytes{0x81, 0x02, 0x83, 0x84, 0, 0}));
    EXPECT_EQ(g[1].width, 8);
    EXPECT_EQ(g[1].strokes, (Bytes{0, 0}));  // offset 0 after the first: the end pair, nothing read
    EXPECT_EQ(g[2].offset, 6);
    EXPECT_EQ(g[2].strokes, (Bytes{0x85, 0xFF, 0, 0}));
}

// Three glyphs from code 65 cover 65 to 67, so 64 and 68 are the nearest codes outside the range
// at either end.
TEST(BorlandFont, GlyphLooksUpTheCodeRange)
{
    lw::BorlandFont font;
    font.LoadFromBytes(SmallFont());
    EXPECT_EQ(font.Glyph(64), nullptr);
    EXPECT_EQ(font.Glyph(65), &font.glyphs()[0]);
    EXPECT_EQ(font.Glyph(67), &font.glyphs()[2]);
    EXPECT_EQ(font.Glyph(68), nullptr);
    EXPECT_EQ(font.GlyphOfCharacter('B'), &font.glyphs()[1]);
}

TEST(BorlandFont, CountBelowOneGivesNoCharacters)
{
    // The count is a signed 16-bit number. Read as unsigned, -1 would ask for 65535 glyphs and
    // -32768 for 32768.
    for (int count : {0, -1, -32768}) {
        SCOPED_TRACE(count);
        lw::BorlandFont font;
        // The stroke bytes form a valid glyph, so a loader that made a glyph in spite of the count
        // would have something to show for it.
        font.LoadFromBytes(FontFile(count, 32, 10, {}, {}, {0x81, 0x01, 0, 0}));
        EXPECT_EQ(font.count(), 0);
        EXPECT_TRUE(font.glyphs().empty());
        EXPECT_EQ(font.Glyph(32), nullptr);
    }
}

TEST(BorlandFont, NegativeHeaderBytesAreSigned)
{
    lw::BorlandFont font;
    // As signed bytes, 0xF0 is 240 - 256 = -16, 0xF9 is -7 and the width 0xFE is -2.
    font.LoadFromBytes(FontFile(1, 0xF0, 0xF9, {0}, {0xFE}, {0, 0}));
    EXPECT_EQ(font.firstChar(), -16);
    EXPECT_EQ(font.capHeight(), -7);
    EXPECT_EQ(font.glyphs()[0].width, -2);
    EXPECT_EQ(font.Glyph(0xF0), nullptr);  // codes are 0..255; firstChar is -16 here
    EXPECT_EQ(font.Glyph(-16), &font.glyphs()[0]);
}

TEST(BorlandFont, AGlyphWithoutEndPairKeepsNoStrokes)
{
    // The second glyph runs to the end of the file without its end pair; the third is never reached.
    Bytes strokes = {0x81, 0x01, 0, 0, 0x82, 0x82, 0x83};
    lw::BorlandFont font;
    // There are seven stroke bytes. Glyph 1 starts at 4 and finds one full pair and half of
    // another; offset 8 of glyph 2 already lies past the end. The widths stand before the strokes,
    // so they are still read in full.
    font.LoadFromBytes(FontFile(3, 32, 10, {0, 4, 8}, {1, 2, 3}, strokes));
    ASSERT_EQ(font.count(), 3);
    EXPECT_EQ(font.glyphs()[0].strokes, (Bytes{0x81, 0x01, 0, 0}));
    EXPECT_TRUE(font.glyphs()[1].strokes.empty());
    EXPECT_TRUE(font.glyphs()[2].strokes.empty());
    EXPECT_EQ(font.glyphs()[2].width, 3);
}

// Every prefix of a font file loads without reading out of range, and what it gives agrees with
// the whole file: glyphs keep either all their strokes or none, and widths are right or zero.
void CheckEveryPrefix(const Bytes& file)
{
    lw::BorlandFont whole;
    whole.LoadFromBytes(file);
    // The bound is inclusive, so that the empty prefix and the complete file are both tried.
    for (std::size_t n = 0; n <= file.size(); ++n) {
        SCOPED_TRACE(n);
        Bytes prefix(file.begin(), file.begin() + std::ptrdiff_t(n));  // exact-size buffer for ASan
        lw::BorlandFont font;
        font.LoadFromBytes(prefix);
        // The count fills bytes 129 and 130, so 131 bytes are the fewest that hold it. From there
        // on the font has its full number of glyphs, even when their offsets, widths or strokes
        // are cut off. The equal counts also keep the index into the whole font's glyphs within
        // range below.
        ASSERT_EQ(font.count(), n >= 131 ? whole.count() : 0);
        for (std::size_t i = 0; i < font.glyphs().size(); ++i) {
            const auto& g = font.glyphs()[i];
            const auto& w = whole.glyphs()[i];
            ASSERT_TRUE(g.width == w.width || g.width == 0);
            ASSERT_TRUE(g.strokes == w.strokes || g.strokes.empty());
        }
    }
}

TEST(BorlandFont, EveryTruncationOfASmallFontIsSafe)
{
    CheckEveryPrefix(SmallFont());
}

TEST(BorlandFont, EveryTruncationOfTheBuiltInFontIsSafe)
{
    auto data = lw::EmbeddedFontData();
    CheckEveryPrefix(Bytes(data.begin(), data.end()));
}

TEST(BorlandFont, TruncationKeepsTheGlyphsBeforeTheEnd)
{
    Bytes file = SmallFont();
    // Leaves only 0x85 of the last glyph's four bytes, not even one pair. Glyph 1 keeps its end
    // pair because its offset of 0 takes nothing from the file.
    file.resize(file.size() - 3);  // cuts into the last glyph
    lw::BorlandFont font;
    font.LoadFromBytes(file);
    EXPECT_EQ(font.glyphs()[0].strokes.size(), 6u);
    EXPECT_EQ(font.glyphs()[1].strokes, (Bytes{0, 0}));
    EXPECT_TRUE(font.glyphs()[2].strokes.empty());
}

TEST(BorlandFont, LoadReadsAFileAndIgnoresAMissingOne)
{
    lwtest::TempDir dir;
    Bytes bytes = SmallFont();
    lwtest::WriteBytes(dir.path() / "small.chr", std::string(bytes.begin(), bytes.end()));
    lw::BorlandFont font((dir.path() / "small.chr").string());
    EXPECT_EQ(font.count(), 3);
    EXPECT_EQ(font.glyphs()[2].strokes, (Bytes{0x85, 0xFF, 0, 0}));

    for (const char* notAFile : {"missing.chr", ""}) {
        SCOPED_TRACE(notAFile);
        // A failed load must leave the font as it was, so the same font object is used for both
        // names and still holds the three glyphs read above.
        font.Load((dir.path() / notAFile).string());  // "" names the folder itself
        EXPECT_EQ(font.count(), 3);                   // unchanged
        EXPECT_EQ(font.firstChar(), 65);
        EXPECT_EQ(font.capHeight(), 10);
    }
    lw::BorlandFont none("");
    EXPECT_EQ(none.count(), 0);
}

TEST(BorlandFont, LoadingAgainReplacesTheGlyphs)
{
    lw::BorlandFont font;
    font.LoadFromBytes(SmallFont());
    // One glyph after three: had the second load appended or kept old entries, the count or the
    // first width would be wrong.
    font.LoadFromBytes(FontFile(1, 48, 20, {0}, {5}, {0, 0}));
    EXPECT_EQ(font.count(), 1);
    EXPECT_EQ(font.firstChar(), 48);
    EXPECT_EQ(font.glyphs()[0].width, 5);
}

// The built-in font.

struct Op {
    lw::StrokeOp::Kind kind;
    int x, y;
    // Lets whole vectors of ops be compared with EXPECT_EQ, and gives the != that EXPECT_NE needs.
    bool operator==(const Op&) const = default;
};

std::vector<Op> Decoded(const lw::BorlandGlyph& g)
{
    std::vector<Op> ops;
    // Written as i + 1 < size because size() - 1 would wrap around for a glyph without strokes. An
    // odd last byte is left out. The end pair is kept as an op of its own.
    for (std::size_t i = 0; i + 1 < g.strokes.size(); i += 2) {
        lw::StrokeOp op = lw::DecodeStroke(g.strokes[i], g.strokes[i + 1]);
        ops.push_back({op.kind, op.x, op.y});
    }
    return ops;
}

// The ops that a Hershey glyph text ("LR" margins, coordinate letters, " R" lifting the pen) should
// give: coordinates doubled, x from the left margin, y up from the baseline at 9.
std::vector<Op> FromHershey(std::string_view jhf)
{
    std::vector<Op> ops;
    // The letter 'R' stands for 0, so 'I' is -9 and '[' is 9.
    int left = jhf[0] - 'R';
    bool penUp = true;
    for (std::size_t i = 2; i + 1 < jhf.size(); i += 2) {
        // This pair has to be caught before the coordinates are worked out, since the blank would
        // otherwise give x = -50.
        if (jhf.substr(i, 2) == " R") {
            penUp = true;
            continue;
        }
        int x = jhf[i] - 'R', y = jhf[i + 1] - 'R';
        // Hershey y grows downwards, hence 9 - y. For 'A' the left margin is -9 and the first pair
        // "RF" is (0, -12), which gives a move to (18, 42); the next pair "J[" is (-8, 9) and
        // gives a draw to (2, 0).
        ops.push_back({penUp ? lw::StrokeOp::Move : lw::StrokeOp::Draw, 2 * (x - left), 2 * (9 - y)});
        penUp = false;
    }
    ops.push_back({lw::StrokeOp::End, 0, 0});
    return ops;
}

TEST(CwBorlandFont, HeaderOfTheBuiltInFont)
{
    const lw::BorlandFont& font = lw::StrokedFont();
    EXPECT_EQ(font.count(), 223);
    EXPECT_EQ(font.firstChar(), 32);
    EXPECT_EQ(font.capHeight(), 42);
    // An offset of 0 after the first glyph means a glyph with nothing to read, so none may occur
    // here. The first glyph is left out because its strokes do start at 0.
    for (std::size_t i = 1; i < font.glyphs().size(); ++i) EXPECT_NE(font.glyphs()[i].offset, 0) << i;
}

TEST(CwBorlandFont, EveryGlyphMovesBeforeDrawingAndEnds)
{
    for (const auto& g : lw::StrokedFont().glyphs()) {
        std::vector<Op> ops = Decoded(g);
        ASSERT_FALSE(ops.empty());
        EXPECT_EQ(ops.back().kind, lw::StrokeOp::End);
        // A glyph with nothing to draw, such as the blank, consists of the end pair alone and has
        // no move to check.
        if (ops.size() > 1) {
            EXPECT_EQ(ops.front().kind, lw::StrokeOp::Move);
        }
        for (std::size_t i = 0; i + 1 < ops.size(); ++i) EXPECT_NE(ops[i].kind, lw::StrokeOp::End);
    }
}

TEST(CwBorlandFont, GlyphsMatchTheirHersheySource)
{
    // Lines of rowmans.jhf, from the margins on.
    struct Case {
        char c;
        std::string_view jhf;
    } cases[] = {
        {'A', "I[RFJ[ RRFZ[ RMTWT"},
        {'1', "H\\NJPISFS["},
        {'W', "F^HFM[ RRFM[ RRFW[ R\\FW["},
        {'l', "NVRFR["},
        {'o', "I\\QMONMPLSLUMXOZQ[T[VZXXYUYSXPVNTMQM"},
        {' ', "JZ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c);
        const lw::BorlandGlyph* g = lw::StrokedFont().Glyph(c.c);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(Decoded(*g), FromHershey(c.jhf));
        // The width is the distance between the margins, doubled like the coordinates: 2 * (9 + 9)
        // = 36 for 'A' and 2 * (8 + 8) = 32 for the blank.
        EXPECT_EQ(g->width, 2 * ((c.jhf[1] - 'R') - (c.jhf[0] - 'R')));
    }
}

TEST(CwBorlandFont, AccentedLettersAreTheBaseLetterWithAnAccent)
{
    struct Case {
        int code;
        char base;
        bool above;
    } cases[] = {{0x82, 'e', true}, {0x81, 'u', true},  {0x8E, 'A', true}, {0x99, 'O', true},
                 {0xA4, 'n', true}, {0x80, 'C', false}, {0x87, 'c', false}};
    const lw::BorlandFont& font = lw::StrokedFont();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        std::vector<Op> accented = Decoded(*font.Glyph(c.code));
        std::vector<Op> base = Decoded(*font.Glyph(c.base));
        base.pop_back();  // the end pair
        // One more than the base accounts for the end pair, so anything above that is at least one
        // op of the accent. It also makes sure that std::equal below cannot run past the accented
        // ops.
        ASSERT_GT(accented.size(), base.size() + 1);
        EXPECT_TRUE(std::equal(base.begin(), base.end(), accented.begin()));
        EXPECT_EQ(font.Glyph(c.code)->width, font.Glyph(c.base)->width);
        // -64 and 63 are the ends of the seven-bit range, so the first op of the letter replaces
        // the starting value or equals it.
        int baseTop = -64, baseBottom = 63;
        for (const Op& op : base) baseTop = std::max(baseTop, op.y), baseBottom = std::min(baseBottom, op.y);
        // Goes through the accent's ops only and stops before the end pair, whose y of 0 would
        // fail the check for marks above the letter.
        for (std::size_t i = base.size(); i + 1 < accented.size(); ++i) {
            if (c.above) {
                EXPECT_GT(accented[i].y, baseTop);
            } else {
                // The mark of a C may touch the foot of the letter, so the limit is just above the
                // baseline at 0 rather than the lowest point of the base.
                EXPECT_LT(accented[i].y, 2);
            }
        }
    }
}

TEST(CwBorlandFont, AccentedIHasNoDot)
{
    const lw::BorlandFont& font = lw::StrokedFont();
    std::vector<Op> i = Decoded(*font.Glyph('i'));
    std::vector<Op> iDiaeresis = Decoded(*font.Glyph(0x8B));
    EXPECT_EQ(iDiaeresis.front().kind, lw::StrokeOp::Move);
    EXPECT_NE(iDiaeresis.front(), i.front());  // the dot is i's first polyline
    EXPECT_EQ(font.Glyph(0x8B)->width, font.Glyph('i')->width);
}

TEST(CwBorlandFont, EveryMappedByteDrawsSomething)
{
    const lw::BorlandFont& font = lw::StrokedFont();
    for (int b = 0x21; b < 256; ++b) {
        int code = lw::FontCode(char(b));
        if (code == b || code < 32) continue;  // unmapped bytes and the quotes mapped below the font
        SCOPED_TRACE(b);
        const lw::BorlandGlyph* g = font.Glyph(code);
        ASSERT_NE(g, nullptr);
        EXPECT_GT(g->width, 0);
        // Two bytes would be the end pair alone, a glyph that draws nothing.
        EXPECT_GT(g->strokes.size(), 2u);
    }
}

TEST(CwBorlandFont, BoxDrawingLinesMeetAtTheCellMiddle)
{
    using K = lw::StrokeOp;
    // The middle is (16, 21): half the blank's width of 32 and half the capital height of 42. Each
    // arm starts there and runs to the edge of the cell, x = 0 or 32 and y = 50 or -14. The double
    // line has its two strokes 4 above and 4 below the middle, at 25 and 17.
    struct Case {
        int code;
        std::vector<Op> ops;
    } cases[] = {
        {0xC4, {{K::Move, 16, 21}, {K::Draw, 0, 21}, {K::Move, 16, 21}, {K::Draw, 32, 21}, {K::End, 0, 0}}},
        {0xB3, {{K::Move, 16, 21}, {K::Draw, 16, 50}, {K::Move, 16, 21}, {K::Draw, 16, -14}, {K::End, 0, 0}}},
        {0xCD,
         {{K::Move, 16, 25},
          {K::Draw, 0, 25},
          {K::Move, 16, 17},
          {K::Draw, 0, 17},
          {K::Move, 16, 25},
          {K::Draw, 32, 25},
          {K::Move, 16, 17},
          {K::Draw, 32, 17},
          {K::End, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const lw::BorlandGlyph* g = lw::StrokedFont().Glyph(c.code);
        ASSERT_NE(g, nullptr);
        // With the width of a blank, the arms ending at 0 and 32 meet those of the neighbouring
        // cells without a gap.
        EXPECT_EQ(g->width, lw::StrokedFont().Glyph(' ')->width);
        EXPECT_EQ(Decoded(*g), c.ops);
    }
}

}  // namespace
