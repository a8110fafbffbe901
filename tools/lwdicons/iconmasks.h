// Icon masks of widget definitions: reading the ASCII masks and turning them into icon digits and
// the "Icon" element of a definition file.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace lwdicons {

inline constexpr int kGlyphSize = 16;  // every glyph is 16 x 16 pixels
inline constexpr int kGlyphs = 2;      // the picture, then the picture of an unavailable entry

// One icon: the kind it belongs to, the hint of its menu entry and 16 rows of 16 mask characters.
struct IconMask {
    std::string type;
    std::string hint;
    std::vector<std::string> rows;
};

// The masks of a file by kind, or the first fault found ("line N: ...").
struct MaskFile {
    std::map<std::string, IconMask> masks;
    std::string error;
};

// Reads a mask file: "# " comment lines and empty lines are passed over; "= Type | hint" starts an
// icon, whose 16 rows follow, each of 16 characters of the palette.
MaskFile ReadMasks(const std::string& text);

// The colour of a mask character as six hexadecimal digits (red, green, blue); empty for a
// character outside the palette.
std::string PaletteColour(char c);

// The icon digits of both glyphs, column by column from the top row down; the second glyph is the
// first with every pixel that is not transparent in grey.
std::string IconDigits(const IconMask& mask);

// The "Icon" element of the mask as it stands inside a "MeasureDef", with line feeds.
std::string IconElement(const IconMask& mask);

}  // namespace lwdicons
