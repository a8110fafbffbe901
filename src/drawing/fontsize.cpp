// Text metrics of the stroked font and font choices.
#include "drawing/fontsize.h"

namespace lw {

namespace {

// Turns characters into widths by scaling stroked-font glyphs, and passes font registration and
// outline advances to an optional service held in this pointer, which is not owned and must
// outlive its use.
OutlineFontSource* g_outlineFonts = nullptr;

}  // namespace

const std::string& DefaultFontName()
{
    // Built on first call, so font choices created during static initialisation already find the
    // name.
    static const std::string name = "Cutwright";
    return name;
}

FontTypeClass FontTypeClass::FontTypeClassByName(const std::string& name)
{
    FontTypeClass font;
    font.name = name;
    // The default name never reaches the service, so its outline flag stays false.
    if (name != DefaultFontName()) TextMetrics().LoadFont(font, name);
    return font;
}

const FontTypeClass& DefaultFont()
{
    static const FontTypeClass font;
    return font;
}

void SetOutlineFontSource(OutlineFontSource* source)
{
    g_outlineFonts = source;
}

double FontSizeImp::CharAdvance(char c, double size, const FontTypeClass& font)
{
    return g_outlineFonts ? g_outlineFonts->CharacterAdvance(c, size, font) : 0.0;
}

double FontSizeImp::TextWidth(std::string_view text, double size, const FontTypeClass& font)
{
    double width = 0.0;
    for (char c : text) width += CharWidth(c, size, font);
    return width;
}

double FontSizeImp::CharWidth(char c, double size, const FontTypeClass& /*font*/)
{
    const BorlandGlyph* glyph = m_font.GlyphOfCharacter(c);
    if (!glyph || m_font.capHeight() == 0) return 0.0;
    // Scales glyph units by size over capital height: width 10, capital height 20 and size 4.0
    // give 2.0. The zero test above protects this division.
    return glyph->width * size / m_font.capHeight();
}

double FontSizeImp::TextHeight(char /*c*/, double size, const FontTypeClass& /*font*/)
{
    return size;
}

void FontSizeImp::LoadFont(FontTypeClass& font, const std::string& name)
{
    if (g_outlineFonts) g_outlineFonts->LoadFont(font, name);
}

FontSizeImp& TextMetrics()
{
    static FontSizeImp metrics(StrokedFont());
    return metrics;
}

}  // namespace lw
