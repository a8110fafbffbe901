// The project's numbering of items in the macro arrays, as the translator and the analysis need it.
#pragma once

#include <string>

namespace lw {

class LoomwiseDataClass;
class StyleTree;

// The index of the point in the macro arrays x[] and y[]: 0 for "Start" and for a name the point-name
// table does not hold; otherwise counted from the table's oldest entry (1) to its newest.
int PointNameIndex(const LoomwiseDataClass& project, const std::string& name);
// The index of the object name in the macro arrays Obj[] and HideObj[]; 0 for an unknown name.
int ObjectIndexOf(const LoomwiseDataClass& project, const std::string& name);
// The position of the piece of that name in the piece list from 0; -1 when none has it.
int PieceIndexOf(const LoomwiseDataClass& project, const std::string& name);
// The first style of that caption (pieces in order, each tree in pre-order): its piece's position and
// its pre-order position; the outputs stay unchanged when no style has the caption.
void FindStylePositionOf(const LoomwiseDataClass& project, const std::string& caption, int& piece,
                         int& style);
// The parent node of the style over every piece; null for a root style or a node of no piece.
StyleTree* ParentStyleOf(const LoomwiseDataClass& project, const StyleTree* style);

}  // namespace lw
