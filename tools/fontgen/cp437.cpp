// Code page 437 characters: ASCII from the Roman font, accented letters composed from a base letter and
// a small accent, Greek letters from the Greek font, and a few symbols drawn here.
#include "cp437.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace fontgen {

namespace {

// Builds the map from character code to outline for the whole font. Builder copies the ASCII
// glyphs, composes further characters by moving, scaling, turning and overlaying letters, and
// draws the rest from coordinates; each group method adds its codes to m_out, which Build returns.
// Letters are read from the source fonts and not from m_out, so the group methods do not depend on
// each other's order. Overlay keeps the margins of its first argument, so that argument sets the
// width of a composed character unless the code then changes it.
constexpr double kBaseline = 9;  // Hershey y of the baseline; capitals reach -12

// Accents drawn with (0, 0) at their bottom centre, y down.
enum class Accent { Acute, Grave, Circumflex, Tilde, Diaeresis, Ring, Cedilla };

// The first point is repeated at the end to close the outline, since a polyline is drawn only from
// point to point.
Polyline Diamond(double x, double y, double r)
{
    return {{x, y - r}, {x - r, y}, {x, y + r}, {x + r, y}, {x, y - r}};
}

// The margins are 0 because Accented overlays the accent on a letter, whose margins win. The
// cedilla hangs down from (0, 0), while the other accents stand on y = 0 and reach up to -3 at
// most.
Shape AccentShape(Accent a)
{
    switch (a) {
        case Accent::Acute:
            return Hand(0, 0, {{{-1, 0}, {2, -3}}});
        case Accent::Grave:
            return Hand(0, 0, {{{1, 0}, {-2, -3}}});
        case Accent::Circumflex:
            return Hand(0, 0, {{{-3, 0}, {0, -3}, {3, 0}}});
        case Accent::Tilde:
            return Hand(
                0, 0, {{{-4, -0.5}, {-3, -2}, {-2, -2.5}, {-1, -2}, {1, -1}, {2, -0.5}, {3, -1}, {4, -2.5}}});
        case Accent::Diaeresis:
            return Hand(0, 0, {Diamond(-2.5, -1, 1), Diamond(2.5, -1, 1)});
        case Accent::Ring:
            return Hand(0, 0,
                        {{{-0.5, -3},
                          {0.5, -3},
                          {1.5, -2},
                          {1.5, -1},
                          {0.5, 0},
                          {-0.5, 0},
                          {-1.5, -1},
                          {-1.5, -2},
                          {-0.5, -3}}});
        case Accent::Cedilla:
            return Hand(0, 0, {{{0, 0}, {0, 1.5}, {1.5, 1.75}, {2, 2.5}, {1.5, 3.25}, {-1, 3.5}}});
    }
    throw std::logic_error("unknown accent");
}

// The base letter with the accent centred over it (or under it, for the cedilla).
Shape Accented(const Shape& base, Accent a)
{
    Box box = BoundingBox(base);
    // Centred on the ink of the letter, not on its margins, which may lie unevenly around it.
    double x = (box.minX + box.maxX) / 2;
    // Leaves 2 units between letter and accent: over a capital with its top at -12 the accent
    // stands at -14, and an acute reaches -17.
    double y = a == Accent::Cedilla ? kBaseline : box.minY - 2;
    return Overlay(base, Moved(AccentShape(a), x, y));
}

// A glyph scaled about its baseline and moved so that its box is centred on x and its bottom at y.
Shape Small(const Shape& s, double factor, double x, double bottom)
{
    // The closing move sets the final place, so the scaling centre does not affect it. The margins
    // are scaled and moved too. A glyph 21 units tall at factor 0.45 becomes 9.45 tall; with its
    // bottom at -2.5, its top is at -11.95, about the height of capitals.
    Shape small = Scaled(s, factor, {0, kBaseline});
    Box box = BoundingBox(small);
    return Moved(small, x - (box.minX + box.maxX) / 2, bottom - box.maxY);
}

struct Composite {
    int code;
    char base;  // 'i' stands for the dotless i
    Accent accent;
};

constexpr Composite kComposites[] = {
    {0x80, 'C', Accent::Cedilla},    {0x81, 'u', Accent::Diaeresis}, {0x82, 'e', Accent::Acute},
    {0x83, 'a', Accent::Circumflex}, {0x84, 'a', Accent::Diaeresis}, {0x85, 'a', Accent::Grave},
    {0x86, 'a', Accent::Ring},       {0x87, 'c', Accent::Cedilla},   {0x88, 'e', Accent::Circumflex},
    {0x89, 'e', Accent::Diaeresis},  {0x8A, 'e', Accent::Grave},     {0x8B, 'i', Accent::Diaeresis},
    {0x8C, 'i', Accent::Circumflex}, {0x8D, 'i', Accent::Grave},     {0x8E, 'A', Accent::Diaeresis},
    {0x8F, 'A', Accent::Ring},       {0x90, 'E', Accent::Acute},     {0x93, 'o', Accent::Circumflex},
    {0x94, 'o', Accent::Diaeresis},  {0x95, 'o', Accent::Grave},     {0x96, 'u', Accent::Circumflex},
    {0x97, 'u', Accent::Grave},      {0x98, 'y', Accent::Diaeresis}, {0x99, 'O', Accent::Diaeresis},
    {0x9A, 'U', Accent::Diaeresis},  {0xA0, 'a', Accent::Acute},     {0xA1, 'i', Accent::Acute},
    {0xA2, 'o', Accent::Acute},      {0xA3, 'u', Accent::Acute},     {0xA4, 'n', Accent::Tilde},
    {0xA5, 'N', Accent::Tilde},
};

// Greek letters of code page 437 by Hershey number (0xE1 serves as both sharp s and beta).
constexpr std::pair<int, int> kGreek[] = {
    {0xE0, 627}, {0xE1, 628}, {0xE2, 529}, {0xE3, 642}, {0xE4, 544}, {0xE5, 644}, {0xE6, 638},
    {0xE7, 645}, {0xE8, 547}, {0xE9, 534}, {0xEA, 550}, {0xEB, 630}, {0xED, 647}, {0xEE, 631},
};

// Keeps references to both fonts, which must outlive it; CodePage437 uses it as a temporary within
// one call.
class Builder {
public:
    Builder(const HersheyFont& roman, const HersheyFont& greek) : m_roman(roman), m_greek(greek)
    {
        // Ascii takes a character's index as its code minus 32, and Degree reads index 95, so 96
        // glyphs are the least that serve both.
        if (roman.inOrder.size() < 96) throw std::runtime_error("the Roman font lacks characters 32..127");
    }

    std::map<int, Shape> Build()
    {
        // Stops at 126: the glyph at index 95 is the degree sign, and code 127 is drawn in
        // Punctuation.
        for (int c = 32; c < 127; ++c) m_out[c] = Ascii(char(c));
        // Must follow the loop, which would otherwise put the font's own glyph back.
        m_out['^'] = Hand(-8, 8, {{{-4, -7}, {0, -12}, {4, -7}}});  // the Roman font has an arrow there
        for (const auto& c : kComposites) m_out[c.code] = Accented(Base(c.base), c.accent);
        for (auto [code, number] : kGreek) m_out[code] = Greek(number);
        Ligatures();
        Currency();
        Punctuation();
        Fractions();
        Mathematics();
        AddBoxDrawing(m_out);
        return m_out;
    }

private:
    const Shape& Ascii(char c) const { return m_roman.inOrder.at(std::size_t(c - 32)); }
    // Without its dot the i has its top at the stem, so Accented sets the accent where the dot was
    // and not above it.
    Shape Base(char c) const { return c == 'i' ? WithoutAbove(Ascii('i'), -6) : Ascii(c); }
    Shape Greek(int number) const
    {
        auto it = m_greek.byNumber.find(number);
        if (it == m_greek.byNumber.end()) throw std::runtime_error("the Greek font lacks a letter");
        return it->second;
    }
    Shape Degree() const { return m_roman.inOrder.at(95); }  // the font's last character

    void Ligatures()
    {
        // ae: the e leans on the stem of the a.
        Shape a = Ascii('a');
        // Shifts the e until the left edge of its ink meets the right edge of the a: with edges at
        // -6 and 6 the shift is 12.
        Shape e = Moved(Ascii('e'), BoundingBox(a).maxX - BoundingBox(Ascii('e')).minX, 0);
        Shape ae = Overlay(a, e);
        // Overlay kept the margins of the a; the right one has to come from the shifted e, or the
        // next character would run into it.
        ae.right = e.right;
        m_out[0x91] = ae;
        // The short bar starts on the slanted stroke: at y = 2 that stroke, from (-10, 9) to (1,
        // -12), is at x = -10 + 11 * 7 / 21 = -6.33.
        m_out[0x92] = Hand(-12, 12,
                           {{{-10, 9}, {1, -12}, {10, -12}},
                            {{1, -12}, {1, 9}, {10, 9}},
                            {{1, -2}, {8, -2}},
                            {{-6.33, 2}, {1, 2}}});
    }

    void Currency()
    {
        m_out[0x9B] = Overlay(Ascii('c'), Hand(0, 0, {{{0, -8}, {0, 12}}}));
        m_out[0x9C] = Hand(
            -9, 10,
            {{{6, -10}, {5, -11}, {3, -12}, {1, -12}, {-1, -11}, {-2, -9}, {-2, 5}, {-3, 8}, {-5, 9}, {7, 9}},
             {{-6, -2}, {3, -2}}});
        m_out[0x9D] = Overlay(Ascii('Y'), Hand(0, 0, {{{-5, 1}, {5, 1}}, {{-5, 4}, {5, 4}}}));
        Shape t = Small(Ascii('t'), 0.6, 0, kBaseline);
        // t is centred on 0, so the maxX of its box is half its width. With a half width of 3 and
        // a right margin of P at 10, t is centred on 13, covers 10 to 16, and the line below moves
        // the right margin to 16.
        m_out[0x9E] = Overlay(Ascii('P'), Moved(t, Ascii('P').right + BoundingBox(t).maxX, 0));
        m_out[0x9E].right += 2 * BoundingBox(t).maxX;
        m_out[0x9F] =
            Hand(-8, 8,
                 {{{6, -11}, {5, -12}, {3, -12}, {1, -11}, {0, -8}, {-2, 13}, {-3, 15}, {-5, 16}, {-6, 15}},
                  {{-4, -5}, {4, -5}}});
    }

    void Punctuation()
    {
        // Halfway between -12 and 9, so a half turn swaps capital top and baseline; the move by 5
        // then makes the mark span -7 to 14, below the baseline.
        Pt middle{0, -1.5};  // middle of the capitals
        m_out[0xA8] = Moved(Turned180(Ascii('?'), middle), 0, 5);
        m_out[0xAD] = Moved(Turned180(Ascii('!'), middle), 0, 5);
        m_out[0xA6] = Ordinal('a');
        m_out[0xA7] = Ordinal('o');
        m_out[0xAE] = Hand(-8, 7, {{{-1, -2}, {-5, 2}, {-1, 6}}, {{4, -2}, {0, 2}, {4, 6}}});
        m_out[0xAF] = Hand(-7, 8, {{{1, -2}, {5, 2}, {1, 6}}, {{-4, -2}, {0, 2}, {-4, 6}}});
        m_out[0xF9] = Hand(-5, 5, {Diamond(0, 1, 1.5)});
        m_out[0xFA] = Hand(-5, 5, {Diamond(0, 1, 1)});
        m_out[0x7F] = Hand(-10, 10, {{{-7, 9}, {-7, -2}, {0, -9}, {7, -2}, {7, 9}, {-7, 9}}});
    }

    // A small raised letter over a rule.
    Shape Ordinal(char c) const
    {
        // The letter stands on y = -5 and the rule runs 2 units below it, as wide as the letter's
        // ink.
        Shape s = Small(Ascii(c), 0.5, 0, -5);
        Box box = BoundingBox(s);
        return Overlay(s, Hand(0, 0, {{{box.minX, -3}, {box.maxX, -3}}}));
    }

    void Fractions()
    {
        for (auto [code, denominator] : {std::pair{0xAB, '2'}, std::pair{0xAC, '4'}}) {
            // The slash comes first so that its margins, -11 and 11, hold for the whole fraction;
            // the numerator goes to its upper left, the denominator to its lower right.
            Shape s = Hand(-11, 11, {{{5, -12}, {-5, 9}}});
            s = Overlay(s, Small(Ascii('1'), 0.45, -5.5, -2.5));
            m_out[code] = Overlay(s, Small(Ascii(denominator), 0.45, 5.5, kBaseline));
        }
        Shape two = Small(Ascii('2'), 0.45, 0, -2.5);
        // The empty shape only supplies the margins -5 and 5 in place of the scaled ones of the
        // digit.
        m_out[0xFD] = Overlay(Hand(-5, 5, {}), two);
        m_out[0xFC] = Overlay(Hand(-5, 5, {}), Small(Ascii('n'), 0.5, 0, -5));
    }

    void Mathematics()
    {
        m_out[0xA9] = Hand(-9, 9, {{{-6, 2}, {-6, -2}, {6, -2}}});
        m_out[0xAA] = Hand(-9, 9, {{{-6, -2}, {6, -2}, {6, 2}}});
        m_out[0xEC] = Infinity();
        m_out[0xEF] =
            Hand(-9, 9, {{{-6, 9}, {-6, -1}, {-5, -3}, {-3, -4}, {3, -4}, {5, -3}, {6, -1}, {6, 9}}});
        m_out[0xF0] = Hand(-13, 13, {{{-9, -4}, {9, -4}}, {{-9, 0}, {9, 0}}, {{-9, 4}, {9, 4}}});
        m_out[0xF1] = Hand(-13, 13, {{{0, -9}, {0, 5}}, {{-9, -2}, {9, -2}}, {{-9, 9}, {9, 9}}});
        m_out[0xF2] = Hand(-12, 12, {{{-8, -10}, {8, -3}, {-8, 4}}, {{-8, 9}, {8, 9}}});
        m_out[0xF3] = Hand(-12, 12, {{{8, -10}, {-8, -3}, {8, 4}}, {{-8, 9}, {8, 9}}});
        Shape upper = Hand(-6, 6, {{{0, 16}, {0, -11}, {1, -13}, {3, -14}, {5, -13}}});
        m_out[0xF4] = upper;
        // The half turn about (0, 1) takes the stem's end from y = 16 to -14 and the hook's tip
        // from (3, -14) to (-3, 16). Turned180 leaves margins alone, which fits here because -6
        // and 6 mirror each other.
        m_out[0xF5] = Turned180(upper, {0, 1});
        m_out[0xF6] = Hand(-13, 13, {{{-9, 0}, {9, 0}}, Diamond(0, -6, 1), Diamond(0, 6, 1)});
        Shape wave = Ascii('~');
        // Keeps the first polyline of the tilde; the two copies then lie 6 units apart.
        wave.lines.resize(1);
        m_out[0xF7] = Overlay(Moved(wave, 0, -3), Moved(wave, 0, 3));
        m_out[0xF8] = Degree();
        m_out[0xFB] = Hand(-11, 14, {{{-9, 0}, {-6, -2}, {0, 9}, {8, -13}, {12, -13}}});
        m_out[0xFE] = FilledSquare();
    }

    static Shape Infinity()
    {
        Polyline line;
        // 24 steps of 15 degrees trace a lemniscate centred on (0, 1); the last point meets the
        // first and closes it. At i = 3, d is 1.5 and the point is about (3.77, 4).
        for (int i = 0; i <= 24; ++i) {
            double t = i * std::numbers::pi / 12;
            double d = 1 + std::sin(t) * std::sin(t);
            line.push_back({8 * std::cos(t) / d, 1 + 9 * std::sin(t) * std::cos(t) / d});
        }
        return Hand(-11, 11, {line});
    }

    static Shape FilledSquare()
    {
        Polyline zigzag;
        for (int y = -3; y <= 5; ++y) {
            // Alternate rows run in opposite directions, so each row starts at the side where the
            // one before ended and the pen stays down.
            bool rightward = (y + 3) % 2 == 0;
            zigzag.push_back({rightward ? -4.0 : 4.0, double(y)});
            zigzag.push_back({rightward ? 4.0 : -4.0, double(y)});
        }
        return Hand(-7, 7, {zigzag});
    }

    const HersheyFont& m_roman;
    const HersheyFont& m_greek;
    std::map<int, Shape> m_out;
};

}  // namespace

std::map<int, Shape> CodePage437(const HersheyFont& roman, const HersheyFont& greek)
{
    return Builder(roman, greek).Build();
}

}  // namespace fontgen
