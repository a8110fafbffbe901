// The reference check for the names that logic steps' results place: a name that only a step's results
// place counts as a point of that step when the step, or the result, is to be deleted.
#pragma once

#include <string>

namespace lw {

class LoomwiseDataClass;
class LoomwiseRoot;
class MacPointType;
class StyleTree;

// Whether, with every point of the name gone, another item reads a name that only the results of the
// steps of that name place; the holder then names that name and its first reader, as the reference
// check of a point does ("Point 'N' is referenced by Point 'R'").
bool IsPlacedByStepReferenced(const LoomwiseDataClass& project, const std::string& name, std::string& holder);

// Whether taking the result from the step of the style (and from the steps below that follow it) leaves
// a name it places read by another item and placed by no point and no other result; the holder then says
// by what.
bool IsResultReferenced(const LoomwiseDataClass& project, const StyleTree& style, const MacPointType& step,
                        const LoomwiseRoot& result, std::string& holder);

}  // namespace lw
