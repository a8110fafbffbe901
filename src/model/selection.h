// The piece and style that the Style Manager has selected; the operations over them are the project
// root's (selection.cpp).
#pragma once

#include <string>

namespace lw {

// Position, from 0 in the project's piece list, of the selected piece.
extern int CurrentPieceIndex;
// Caption of the selected style of that piece.
extern std::string CurrentStyleName;

}  // namespace lw
