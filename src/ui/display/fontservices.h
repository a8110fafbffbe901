// The font services of the display facade: the stroked font data handed out as a file, and TrueType
// fonts registered by name whose characters are drawn as line strokes.
#pragma once

#include "drawing/fontsize.h"

#include <QRawFont>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lw {

// Writes the program's stroked font data to a new file "tmpXXXXXX" in the temporary folder and answers
// its path; the empty text when no file could be made or written (nothing is left behind then).
std::string ExtractFontResource();

// One stroke of a character, in drawing coordinates (y upwards).
struct FontStroke {
    double x1, y1, x2, y2;
};

// A character's strokes placed and turned, and its advance.
struct CharacterOutline {
    std::vector<FontStroke> strokes;
    double advance = 0;
};

// The table of registered TrueType fonts. It starts empty; a registered font's object is made on its
// first LoadFont, with the scale that makes the black box of "W" one unit high. A font record is
// served only when it was found (outline flag) and its index names an entry that has its font object;
// any other record answers 0 and no strokes.
class TrueTypeFontTable final : public OutlineFontSource {
public:
    // Adds a font family by name (exact, case-sensitive on look-up); false when the system has no
    // font of that family.
    bool Register(const std::string& family);
    int Count() const { return static_cast<int>(m_entries.size()); }

    void LoadFont(FontTypeClass& font, const std::string& name) override;
    double CharacterAdvance(char c, double size, const FontTypeClass& font) override;
    // The strokes of the character at (x, y), turned by angle (radians) about that point.
    CharacterOutline Character(char c, double x, double y, double angle, double size,
                               const FontTypeClass& font) const;

private:
    struct Entry {
        std::string name;
        std::optional<QRawFont> font;  // made on first use
        double scale = 0;              // 1 / the black-box height of "W"
    };
    const Entry* Served(const FontTypeClass& font) const;

    std::vector<Entry> m_entries;
};

}  // namespace lw
