// Popups of the generated macro: for every style with two or more children, one popup that offers all
// of them and one for every combination of children excluded by their rules, with its macro condition.
#pragma once

#include "foundation/lists.h"

#include <string>

namespace lw {

class StyleTree;

// The working state of one child that has exclusion rules while popups are built.
class ExclusionData {
public:
    explicit ExclusionData(std::string caption) : Caption(std::move(caption)) {}
    std::string Caption;  // the child style's caption
    bool Offered = true;  // whether the combination being built offers the child
};

// One popup: the child styles offered and the condition under which this choice applies.
class PopupData {
public:
    PopupData() = default;
    PopupData(const PopupData&) = delete;
    PopupData& operator=(const PopupData&) = delete;
    ~PopupData()
    {
        Styles.Flush(false);
        Exclusions.Flush(true);
    }

    TIDoubleListImp<ExclusionData> Exclusions;  // owned; only in a style's first popup
    int PieceIndex = 0;                         // the style's piece, from 0
    std::string Caption;                        // the display name of the style whose children are offered
    TIDoubleListImp<StyleTree> Styles;          // the children offered, in sibling order; not owned
    std::string Condition;                      // empty in a style's first popup
};

}  // namespace lw
