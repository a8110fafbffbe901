// The reference check for the names that logic steps' results place: a name that only a step's results
// place counts as a point of that step when the step or the result is to be deleted, or the step is to
// take its parent's step.
#pragma once

#include "foundation/quoted.h"

#include <string>

namespace lw {

class LoomwiseDataClass;
class LoomwiseRoot;
class MacPointType;
class StyleTree;

// Whether, with every point of the name gone, an item reads a name that the steps of that name placed and
// sees no other placer of it; the holder then names that name and its first such reader, as the reference
// check of a point does ("Point 'N' is referenced by Point 'R'"). A reader in a style sees what its style,
// or a style down its chain of only children, places (StylePlaces) and what any style of an earlier
// piece places; a measurement sees what any style places.
bool IsPlacedByStepReferenced(const LoomwiseDataClass& project, const std::string& name, Message& holder);

// Whether taking the result from the step of the style (and from the steps below that follow it) leaves
// a name it places read by another item that sees no other placer of it; the holder then says by what.
bool IsResultReferenced(const LoomwiseDataClass& project, const StyleTree& style, const MacPointType& step,
                        const LoomwiseRoot& result, Message& holder);

// Whether the step of the style, taking its parent's step (Use Parent), drops a name its own results
// place, the parent's step does not, and another item reads as above; the holder then says by what.
bool IsUseParentReferenced(const LoomwiseDataClass& project, const StyleTree& style, const MacPointType& step,
                           Message& holder);

// RenamePointEverywhere, and every measurement's "Points" value of the old name takes the new one: every
// reader of a point, or of a name a step's result places, follows its rename.
void RenamePointReferences(LoomwiseDataClass& project, const std::string& oldName,
                           const std::string& newName);

}  // namespace lw
