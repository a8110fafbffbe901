// The characters of the stroked font in IBM PC code page 437 order, made from Hershey glyphs.
#pragma once

#include "hershey.h"

#include <map>

namespace fontgen {

// Outlines for the codes 32..254 that have something to draw, from the simplex Roman and Greek fonts.
std::map<int, Shape> CodePage437(const HersheyFont& roman, const HersheyFont& greek);

}  // namespace fontgen
