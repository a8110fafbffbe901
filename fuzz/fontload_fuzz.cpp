// Fuzz target: loads arbitrary bytes as a stroked font, then measures and walks every glyph.
#include "drawing/fontsize.h"
#include "drawing/fontstroked.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Text measuring and stroke decoding run on whatever glyphs the font holds after the load, and no
// result is compared with an expected one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lw::BorlandFont font;
    font.LoadFromBytes(std::span<const uint8_t>(data, size));
    lw::FontSizeImp metrics(font);
    std::string all;
    for (int b = 0; b < 256; ++b) all += char(b);
    // The volatile store keeps the otherwise unused measurement from being optimised away.
    volatile double width = metrics.TextWidth(all, 1.0, lw::DefaultFont());
    (void)width;
    int ends = 0;
    for (const auto& g : font.glyphs()) {
        // Strokes are taken in pairs; with 5 elements, i stops after 0 and 2, so the odd last one
        // is never read.
        for (std::size_t i = 0; i + 1 < g.strokes.size(); i += 2)
            if (lw::DecodeStroke(g.strokes[i], g.strokes[i + 1]).kind == lw::StrokeOp::End) ++ends;
    }
    return ends >= 0 ? 0 : 1;
}
