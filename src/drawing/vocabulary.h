// The drawing attribute vocabulary: colours with their packed integer form, line styles and fill patterns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

// A colour, copied whole. With `useLayer` set it stands for the colour of the object's layer.
struct ColorType {
    bool useLayer = false;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    friend bool operator==(const ColorType&, const ColorType&) = default;
};

// The colour becomes standard colour `number` (0 "USELAYERCOLOR", 1 "BLUE" .. 15 "WHITE");
// any other number gives black without the layer flag.
void SetStandardColor(ColorType& color, int32_t number);
// The colour of a standard name or "BLACK"; any other text (case matters) gives black.
ColorType ColorFromName(std::string_view name);
// "USELAYERCOLOR" with the layer flag; else the name of the standard colour with the same packed
// form; else `defaultText` (black included: "BLACK" is a name only).
std::string ColorName(const ColorType& color, std::string_view defaultText);
// red + green * 256 + blue * 65536 (wrapping in 32 bits); with the layer flag its negative, and
// 16777216 for the layer flag on black.
int32_t ColorToInt(const ColorType& color);
// The inverse of ColorToInt; blue is not masked. Defined for every 32-bit value.
ColorType ColorFromInt(int32_t value);
inline bool ColorUsesLayer(const ColorType& color)
{
    return color.useLayer;
}

// Line-style codes 0 .. 4.
int32_t LineStyleFromName(std::string_view name);  // unknown names give 0
std::string LineStyleName(int32_t code);           // codes outside 0 .. 4 give "SOLID_LINE"

// A fill pattern, held as its name. Known names map to fill codes 0 .. 8.
class PatternType {
public:
    // The name of the fill code; any code other than 0 .. 8 gives "USER_FILL".
    explicit PatternType(uint32_t code = 0);
    // A pattern holding the text unchanged.
    static PatternType FromName(std::string_view name);
    const std::string& Name() const { return m_name; }
    friend bool operator==(const PatternType&, const PatternType&) = default;

private:
    std::string m_name;
};

// The fill code of the pattern's name; "NONE", "USER_FILL" and unknown names give 0.
int32_t PatternCodeFromName(const PatternType& pattern);

}  // namespace lw
