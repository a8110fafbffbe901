// The project's numbering of points, objects, pieces and styles in the generated macro.
#include "macrowriter/projectindex.h"

#include "model/project.h"

#include <vector>

namespace lw {

// Finds the numbers that names and styles have in the project's lists and trees, and the parent of
// a style. Each function walks the project afresh and keeps nothing, so an answer holds only until
// those lists or trees change.
int PointNameIndex(const LoomwiseDataClass& project, const std::string& name)
{
    if (name == "Start") return 0;
    int position = 0;  // from the head, which holds the newest name
    int found = -1;
    for (const std::string* entry : project.PointNames) {
        if (found < 0 && entry && *entry == name) found = position;
        ++position;
    }
    // The walk goes on past the match because position must end as the full count. With three
    // names, the newest is found at 0 and gives 3 - 0 = 3, the oldest at 2 gives 3 - 2 = 1, so a
    // name added at the head leaves the older numbers unchanged. Of two equal names the newer
    // counts.
    return found < 0 ? 0 : position - found;
}

int ObjectIndexOf(const LoomwiseDataClass& /*project*/, const std::string& /*name*/)
{
    // Styles hold no objects yet, so no object has the name.
    return 0;
}

int PieceIndexOf(const LoomwiseDataClass& project, const std::string& name)
{
    int position = 0;
    for (const PieceType* piece : project.Pieces) {
        if (piece && piece->GetName() == name) return position;
        ++position;
    }
    return -1;
}

void FindStylePositionOf(const LoomwiseDataClass& project, const std::string& caption, int& piece, int& style)
{
    int pieceIndex = 0;
    for (PieceType* each : project.Pieces) {
        if (!each) continue;
        std::vector<StyleTree*> styles;
        each->Root->CollectSubtree(styles);
        for (size_t n = 0; n < styles.size(); ++n)
            if (styles[n]->Data.Caption == caption) {
                piece = pieceIndex;
                style = static_cast<int>(n);
                return;
            }
        ++pieceIndex;
    }
}

namespace {

// Searches depth first through the node, its later siblings and their subtrees. Only children are
// compared, so a style on the starting level is not matched and a root style ends in null.
StyleTree* ParentWithin(StyleTree* node, const StyleTree* style)
{
    for (; node; node = node->NextSibling) {
        for (StyleTree* child = node->FirstChild; child; child = child->NextSibling)
            if (child == style) return node;
        if (StyleTree* found = ParentWithin(node->FirstChild, style)) return found;
    }
    return nullptr;
}

}  // namespace

StyleTree* ParentStyleOf(const LoomwiseDataClass& project, const StyleTree* style)
{
    for (PieceType* piece : project.Pieces)
        if (piece)
            if (StyleTree* parent = ParentWithin(piece->Root, style)) return parent;
    return nullptr;
}

}  // namespace lw
