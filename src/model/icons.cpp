// Icon strips of widget definitions: six hexadecimal digits a pixel (red, green, blue), column by column.
#include "model/definitions.h"

namespace lw {

namespace {

// Largest strip that is decoded; bigger sizes in a definition file make no picture.
constexpr long long kMaxIconPixels = 1 << 22;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;  // not a digit: counts as 0
}

// The byte of the digit pair at position.
uint32_t HexByte(const std::string& text, size_t position)
{
    return static_cast<uint32_t>(HexDigit(text[position]) * 16 + HexDigit(text[position + 1]));
}

// The colour of the pixel with the number n, or nothing when the text ends before it.
bool PixelColour(const std::string& icon, long long n, uint32_t& colour)
{
    const size_t at = static_cast<size_t>(n) * 6;
    if (at + 6 > icon.size()) return false;
    colour = HexByte(icon, at) + 256 * HexByte(icon, at + 2) + 65536 * HexByte(icon, at + 4);
    return true;
}

bool UsableSize(int width, int height)
{
    return width > 0 && height > 0 && static_cast<long long>(width) * height <= kMaxIconPixels;
}

// Walks the pixels of the strip column by column and hands those the text holds to put(x, y, colour).
template <typename Put>
void DecodeStrip(const DefinitionClass& definition, Put put)
{
    long long n = 0;
    for (int x = 0; x < definition.IconWidth; ++x)
        for (int y = 0; y < definition.IconHeight; ++y, ++n) {
            uint32_t colour = 0;
            if (!PixelColour(definition.Icon, n, colour)) return;  // a short text: the rest stays unset
            put(x, y, colour);
        }
}

}  // namespace

std::unique_ptr<PixelBuffer> DefinitionClass::IconBitmap()
{
    if (Icon.empty()) return nullptr;
    if (NumberOfIconGlpyhs == 0) NumberOfIconGlpyhs = 1;
    if (!UsableSize(IconWidth, IconHeight)) return nullptr;
    auto bitmap = std::make_unique<PixelBuffer>(IconWidth, IconHeight);
    DecodeStrip(*this, [&](int x, int y, uint32_t colour) { bitmap->Set(x, y, colour); });
    return bitmap;
}

std::unique_ptr<PixelBuffer> DefinitionClass::DisabledIconBitmap()
{
    if (Icon.empty()) return nullptr;
    if (NumberOfIconGlpyhs == 0) NumberOfIconGlpyhs = 1;
    const int glyphWidth = NumberOfIconGlpyhs > 0 ? IconWidth / NumberOfIconGlpyhs : 0;
    if (!UsableSize(IconWidth, IconHeight) || glyphWidth <= 0) return nullptr;
    auto bitmap = std::make_unique<PixelBuffer>(glyphWidth, IconHeight);
    DecodeStrip(*this, [&](int x, int y, uint32_t colour) {
        if (x >= glyphWidth && x - glyphWidth < glyphWidth) bitmap->Set(x - glyphWidth, y, colour);
    });
    return bitmap;
}

}  // namespace lw
