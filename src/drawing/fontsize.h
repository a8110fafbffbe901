// Font choices and the text metrics of the stroked font, with the outline-font service the windows provide.
#pragma once

#include "drawing/fontstroked.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

// The name of the stroked font, the default font of every drawing and object.
const std::string& DefaultFontName();

// A font choice. Drawing and measuring always use the stroked font; a name other than the default
// asks the outline-font service to register that font.
struct FontTypeClass {
    std::string name = DefaultFontName();
    bool outline = false;      // the outline-font service registered a font of this name
    int32_t outlineIndex = 0;  // that font's index in the service's table

    // The choice of the given name; a name other than the default goes through FontSizeImp::LoadFont.
    static FontTypeClass FontTypeClassByName(const std::string& name);
};

// The shared default font choice, used for dimension values and node names.
const FontTypeClass& DefaultFont();

// Outline fonts registered by name; the window layer implements it and installs it at start-up.
class OutlineFontSource {
public:
    virtual ~OutlineFontSource() = default;
    // Sets the choice's outline flag and index when a font of the name is registered.
    virtual void LoadFont(FontTypeClass& font, const std::string& name) = 0;
    virtual double CharacterAdvance(char c, double size, const FontTypeClass& font) = 0;
};

// Installs the service (null removes it); without one no outline font is ever found.
void SetOutlineFontSource(OutlineFontSource* source);

// Text metrics of a stroked font. Sizes are drawing units: the height of a capital letter.
class FontSizeImp {
public:
    explicit FontSizeImp(const BorlandFont& font) : m_font(font) {}
    virtual ~FontSizeImp() = default;

    // Advance in the registered outline font (0 without the outline-font service).
    virtual double CharAdvance(char c, double size, const FontTypeClass& font);
    // Sum of CharWidth over the characters.
    virtual double TextWidth(std::string_view text, double size, const FontTypeClass& font);
    // Advance of the glyph that the byte is drawn with; 0 when the font has none.
    virtual double CharWidth(char c, double size, const FontTypeClass& font);
    // The size itself, whatever the character and font.
    virtual double TextHeight(char c, double size, const FontTypeClass& font);
    virtual void LoadFont(FontTypeClass& font, const std::string& name);

private:
    const BorlandFont& m_font;
};

// The program's one text-metrics object, measuring the program's stroked font.
FontSizeImp& TextMetrics();

}  // namespace lw
