// The references to styles and pieces by name: the pairs of exclusion rules and the @Style[..] and
// @Piece[..] references in points' code. A deletion that would leave one naming a style or a piece that
// no longer exists is refused naming its reader; a rename takes every one along.
#pragma once

#include "foundation/quoted.h"

#include <optional>
#include <string>
#include <vector>

namespace lw {

class LoomwiseDataClass;
class PieceType;
class StyleTree;

// The style a name designates wherever a style is named: the first style of that caption, pieces in
// list order and each tree in pre-order (as LoomwiseDataClass::FindStylePosition finds it); null when
// none.
const StyleTree* StyleNamed(const LoomwiseDataClass& project, const std::string& name);

// Whether swapping the two pieces (next to each other) would bind a reference to another style: a rule's
// pair or an @Style reference names a caption both pieces hold, and the style it designates, the first of
// that caption, is one of theirs; after the swap the other piece's would be the first.
bool StyleReferenceRebound(const LoomwiseDataClass& project, const PieceType& one, const PieceType& other);

// The first reference, held outside the styles that go, to a style that goes or to a piece whose root
// goes: "Style 'Long' is referenced by Point 'Hem'", "Piece 'Front' is referenced by an exclusion rule
// of Style 'Lined'". Styles in EachStyle order, in each its points (and their steps' results) before
// its rules. Nothing when no reference would be left naming what is gone.
std::optional<Message> StyleReferenceLeft(const LoomwiseDataClass& project,
                                          const std::vector<const StyleTree*>& going);

// Before the style takes the new caption: every exclusion rule and @Style reference that designates it
// names the new caption, and when the style is a piece's root every @Piece reference and rule pair
// naming that piece names it too. References that designate another style of the old caption stay.
void RenameStyleReferences(LoomwiseDataClass& project, const StyleTree& style, const std::string& newName);

}  // namespace lw
