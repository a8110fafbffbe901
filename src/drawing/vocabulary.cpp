// The drawing attribute vocabulary: colours with their packed integer form, line styles and fill patterns.
#include "drawing/vocabulary.h"

#include <array>

namespace lw {

namespace {

struct StandardColor {
    const char* name;
    ColorType color;
};

// ORDER STANDARD COLOURS: the row index is the standard colour number.
const std::array<StandardColor, 16> kStandardColors{{
    {"USELAYERCOLOR", {true, 0, 0, 0}},
    {"BLUE", {false, 0, 0, 192}},
    {"GREEN", {false, 0, 192, 0}},
    {"CYAN", {false, 0, 192, 192}},
    {"RED", {false, 192, 0, 0}},
    {"MAGENTA", {false, 192, 0, 192}},
    {"BROWN", {false, 128, 128, 0}},
    {"LIGHTGRAY", {false, 192, 192, 192}},
    {"DARKGRAY", {false, 128, 128, 128}},
    {"LIGHTBLUE", {false, 0, 0, 255}},
    {"LIGHTGREEN", {false, 0, 255, 0}},
    {"LIGHTCYAN", {false, 0, 255, 255}},
    {"LIGHTRED", {false, 255, 0, 0}},
    {"LIGHTMAGENTA", {false, 255, 0, 255}},
    {"YELLOW", {false, 255, 255, 0}},
    {"WHITE", {false, 255, 255, 255}},
}};

// ORDER LINE STYLES: the index is the line-style code.
const std::array<const char*, 5> kLineStyleNames{"SOLID_LINE", "DOTTED_LINE", "CENTER_LINE", "DASHED_LINE",
                                                 "USERBIT_LINE"};

// ORDER FILL CODES: the index is the fill code.
const std::array<const char*, 9> kFillNames{"NONE",    "SOLID",     "LINE",  "LTSLASH", "SLASH",
                                            "BKSLASH", "LTBKSLASH", "HATCH", "PICTURE"};

constexpr int32_t kLayerBlack = 16777216;  // the packed form of the layer colour on black

}  // namespace

void SetStandardColor(ColorType& color, int32_t number)
{
    color = (number >= 0 && number < static_cast<int32_t>(kStandardColors.size()))
                ? kStandardColors[static_cast<size_t>(number)].color
                : ColorType{};
}

ColorType ColorFromName(std::string_view name)
{
    for (const StandardColor& row : kStandardColors)
        if (name == row.name) return row.color;
    return ColorType{};  // "BLACK" and every unknown name
}

std::string ColorName(const ColorType& color, std::string_view defaultText)
{
    if (color.useLayer) return kStandardColors[0].name;
    const int32_t packed = ColorToInt(color);
    for (const StandardColor& row : kStandardColors)
        if (ColorToInt(row.color) == packed) return row.name;
    return std::string(defaultText);
}

int32_t ColorToInt(const ColorType& color)
{
    // The sum wraps like 32-bit arithmetic, before the layer test looks at it.
    const uint32_t p = static_cast<uint32_t>(color.red) + static_cast<uint32_t>(color.green) * 256u +
                       static_cast<uint32_t>(color.blue) * 65536u;
    if (!color.useLayer) return static_cast<int32_t>(p);
    return p == 0 ? kLayerBlack : static_cast<int32_t>(0u - p);
}

ColorType ColorFromInt(int32_t value)
{
    ColorType color;
    int64_t v = value;  // wide enough to negate the most negative value
    if (v < 0) {
        color.useLayer = true;
        v = -v;
    }
    if (v == kLayerBlack) {
        color.useLayer = true;
        v = 0;
    }
    color.red = static_cast<int32_t>(v % 256);
    color.green = static_cast<int32_t>((v / 256) % 256);
    color.blue = static_cast<int32_t>(v / 65536);
    return color;
}

int32_t LineStyleFromName(std::string_view name)
{
    for (size_t code = 0; code < kLineStyleNames.size(); ++code)
        if (name == kLineStyleNames[code]) return static_cast<int32_t>(code);
    return 0;
}

std::string LineStyleName(int32_t code)
{
    if (code < 0 || code >= static_cast<int32_t>(kLineStyleNames.size())) return kLineStyleNames[0];
    return kLineStyleNames[static_cast<size_t>(code)];
}

PatternType::PatternType(uint32_t code) : m_name(code < kFillNames.size() ? kFillNames[code] : "USER_FILL") {}

PatternType PatternType::FromName(std::string_view name)
{
    PatternType pattern;
    pattern.m_name = std::string(name);
    return pattern;
}

int32_t PatternCodeFromName(const PatternType& pattern)
{
    for (size_t code = 0; code < kFillNames.size(); ++code)
        if (pattern.Name() == kFillNames[code]) return static_cast<int32_t>(code);
    return 0;
}

}  // namespace lw
