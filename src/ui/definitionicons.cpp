// The pictures of a widget definition's icon strip as the windows show them.
#include "ui/definitionicons.h"

#include "model/definitions.h"

#include <QImage>

namespace lw {

namespace {

// Colours keep red in the lowest byte, so 255 is full red with the other three bytes zero. The
// match below covers the whole value: 254, one shade darker, is drawn opaque.
constexpr uint32_t kTransparentColour = 255;  // pure red

}  // namespace

QPixmap DefinitionGlyph(DefinitionClass& definition, int glyph)
{
    const std::unique_ptr<PixelBuffer> strip = definition.IconBitmap();
    if (!strip || glyph < 0) return {};
    // The division drops a remainder: a strip 33 wide with 2 glyphs gives glyphs of 16 and leaves
    // the last column unused. The lower bound of 1 keeps a glyph count of 0 from dividing by zero.
    const int width = strip->width / std::max(1, definition.NumberOfIconGlpyhs);
    // With a strip 32 wide and 2 glyphs, glyph 1 ends at 32 and passes; glyph 2 would end at 48
    // and gives a null pixmap.
    if (width <= 0 || (glyph + 1) * width > strip->width) return {};
    QImage image(width, strip->height, QImage::Format_ARGB32);
    for (int y = 0; y < strip->height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t colour = strip->At(glyph * width + x, y);
            const int red = static_cast<int>(colour & 0xFF);
            const int green = static_cast<int>((colour >> 8) & 0xFF);
            const int blue = static_cast<int>((colour >> 16) & 0xFF);
            image.setPixel(x, y, colour == kTransparentColour ? qRgba(0, 0, 0, 0) : qRgb(red, green, blue));
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace lw
