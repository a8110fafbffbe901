// Popups of the generated macro: for every style with two or more children, one popup that offers all
// of them and one for every combination of children excluded by their rules, with its macro condition.
#pragma once

#include "foundation/lists.h"
#include "foundation/quoted.h"

#include <string>
#include <vector>

namespace lw {

class ExclusionItem;
class LoomwiseDataClass;
class PieceType;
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

// The piece and the number that the piece's "Flow" entry holds once the wearer has chosen the style of
// that name (the first style of the caption, as LoomwiseDataClass::FindStylePosition finds it): a chosen
// style other than the root with one child leaves the end of its chain of only children. -1 and -1 when no
// style has the name.
void FindChosenStylePosition(const LoomwiseDataClass& project, const std::string& styleName, int& pieceIndex,
                             int& styleIndex);
// The numbers that the piece's "Flow" entry may hold once the wearer has chosen the style of that name:
// from the end of its chain of only children (FindChosenStylePosition) to the last style below that end,
// which follow it in pre-order. A chain that ends in a style without children gives that end alone, as
// does the root. All -1 when no style has the name.
struct ChosenStyleSpan {
    int piece = -1;
    int first = -1;
    int last = -1;
    bool Holds(int number) const { return number >= first && number <= last; }
};
ChosenStyleSpan FindChosenStyleSpan(const LoomwiseDataClass& project, const std::string& styleName);
// The rules under which the popup of the style's parent leaves the style out: none when the parent offers
// no popup (fewer than two children) or no rule of the style can hold; else every rule that can hold of
// every style with the style's caption, as ExclusionRuleText joins them.
std::vector<const ExclusionItem*> ExclusionRulesOf(const StyleTree& style);
// Where the style has a rule that can hold while no popup offers the style (it is its piece's root, or
// the only child of its parent), so that the macro never asks its rules and every wearer the rules would
// keep from it gets it: the text that says so. Empty otherwise.
Message RulesNeverAsked(const LoomwiseDataClass& project, const StyleTree& style);
// Appends the popups of the node's subtree to the project's popup list: for each style in pre-order
// with two or more children, one popup offering all of them, then one for every combination of
// excludable children left out. A child is excludable when one of its rules can hold at all.
void BuildPopups(StyleTree& node, int pieceIndex);
// The popups of the piece's tree; then the piece's styles are numbered again.
void RebuildPopups(PieceType& piece);
// Steps the Offered flags of the popup's exclusions to the next combination; false after the last.
bool NextExclusionCombination(StyleTree& node, PopupData& popup);
// Appends a popup for the current combination, with the condition under which it applies.
void AddPopupForCombination(StyleTree& node, PopupData& popup);
// The macro condition under which the style of that caption is excluded: its rules, of every style
// with that caption, joined with "||", each rule's pairs with "&&". A rule that can never hold (it
// names a style that no longer exists, or has no pairs) is left out; empty when none is left.
std::string ExclusionRuleText(const StyleTree& node, const std::string& styleCaption);

}  // namespace lw
