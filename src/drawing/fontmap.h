// The code-page mapping of text bytes to stroked-font codes, shared by text measuring and drawing.
#pragma once

#include <cstdint>

namespace lw {

// The stroked-font code (IBM PC code page 437 order) that a Windows-1252 byte of a text is drawn
// and measured with; bytes without an entry keep their value. Always 0..255.
int FontCode(char c);

}  // namespace lw
