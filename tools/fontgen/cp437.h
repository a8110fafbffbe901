// The characters of the stroked font in IBM PC code page 437 order, made from Hershey glyphs.
#pragma once

#include "hershey.h"

#include <map>

namespace fontgen {

// Outlines for the codes 32..254 that have something to draw, from the simplex Roman and Greek fonts.
std::map<int, Shape> CodePage437(const HersheyFont& roman, const HersheyFont& greek);

// Adds the shades, box-drawing lines and blocks (codes 0xB0..0xDF).
void AddBoxDrawing(std::map<int, Shape>& out);

}  // namespace fontgen
