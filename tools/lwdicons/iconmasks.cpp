// Icon masks: the palette, the mask file reader and the digits of the two glyphs.
#include "iconmasks.h"

#include "foundation/numbers.h"
#include "model/lwdfiles.h"

#include <sstream>

namespace lwdicons {

namespace {

const char kTransparent[] = "FF0000";  // pure red: the lists draw it transparent
const char kUnavailable[] = "A0A0A0";  // every other pixel of the second glyph

std::string LineError(int line, const std::string& message)
{
    return "line " + lw::IntToText(line) + ": " + message;
}

// "= Type | hint" into the mask's type and hint; false when the line has no " | ".
bool ReadHeader(const std::string& line, IconMask& mask)
{
    const size_t bar = line.find(" | ");
    if (bar == std::string::npos || bar < 2) return false;
    mask.type = line.substr(2, bar - 2);
    mask.hint = line.substr(bar + 3);
    return !mask.type.empty();
}

// The fault of one mask row, or the empty text.
std::string RowFault(const std::string& row)
{
    if (row.size() != kGlyphSize)
        return "a row of " + lw::IntToText(static_cast<long long>(row.size())) + " pixels";
    for (char c : row)
        if (PaletteColour(c).empty()) return std::string("the character '") + c + "' is no colour";
    return "";
}

}  // namespace

std::string PaletteColour(char c)
{
    switch (c) {  // ORDER PALETTE: as the comments of the mask files list them
        case '.':
            return kTransparent;
        case '#':
            return "000000";
        case 'b':
            return "0000C0";
        case 'g':
            return "008000";
        case 'x':
            return "808080";
        default:
            return "";
    }
}

MaskFile ReadMasks(const std::string& text)
{
    MaskFile file;
    IconMask* current = nullptr;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    const auto fail = [&file](int at, const std::string& message) {
        file.error = LineError(at, message);
        return file;
    };
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line.starts_with("# ")) continue;
        if (line.starts_with("= ")) {
            if (current && current->rows.size() != kGlyphSize)
                return fail(number, "the icon before has too few rows");
            IconMask mask;
            if (!ReadHeader(line, mask)) return fail(number, "an icon needs \"= Type | hint\"");
            if (file.masks.count(mask.type)) return fail(number, "a second icon of " + mask.type);
            current = &file.masks.emplace(mask.type, mask).first->second;
            continue;
        }
        if (!current) return fail(number, "a row before the first icon");
        if (current->rows.size() == kGlyphSize) return fail(number, "more than 16 rows");
        if (const std::string fault = RowFault(line); !fault.empty()) return fail(number, fault);
        current->rows.push_back(line);
    }
    if (current && current->rows.size() != kGlyphSize) return fail(number, "the last icon has too few rows");
    return file;
}

std::string IconDigits(const IconMask& mask)
{
    std::string digits;
    for (int x = 0; x < kGlyphSize * kGlyphs; ++x) {
        for (int y = 0; y < kGlyphSize; ++y) {
            const char c = mask.rows[y][x % kGlyphSize];
            const bool unavailable = x >= kGlyphSize && c != '.';
            digits += unavailable ? kUnavailable : PaletteColour(c);
        }
    }
    return digits;
}

std::string IconElement(const IconMask& mask)
{
    // Inside "MeasureDef" and "Icon" the writer stands at indent level 2.
    return "  <Icon>\n    <IconHint>" + mask.hint + "</IconHint>\n    <NumberOfIconGlpyhs>" +
           lw::IntToText(kGlyphs) + "</NumberOfIconGlpyhs>\n    <Height>" + lw::IntToText(kGlyphSize) +
           "</Height>\n    <Width>" + lw::IntToText(kGlyphSize * kGlyphs) + "</Width>\n    <Icon>" +
           lw::IconLayoutText(IconDigits(mask), 2) + "</Icon>\n  </Icon>\n";
}

}  // namespace lwdicons
