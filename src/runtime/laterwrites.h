// Whether the pending items of a style chain can be run by themselves: a value that a later step of the
// chain writes again (a logic step's result, another code point's assignment, a loop's next round) is
// read from the arrays with that later value, where a whole run reads the earlier one.
#pragma once

#include <string>
#include <vector>

namespace lw {

class LoomwiseDataClass;
class StyleTree;

// The points and measurements that code assigns to, and those it reads before it assigns to them (in a
// statement up to the first one that assigns to them, or without assigning to them at all): by name,
// each once, in the order of the code.
struct CodeAssignments {
    std::vector<std::string> points;
    std::vector<std::string> measures;
    std::vector<std::string> readPoints;
    std::vector<std::string> readMeasures;
};
CodeAssignments AssignedInCode(const std::string& code);

// True when running the pending items alone would not give what the whole chain gives (pieces in chain
// order, measurements before every point): a pending measurement or point stands from the first write
// of some value through its last write, or a pending point reads a value before the chain first writes
// it (its own value before its code sets it, or a point further down).
bool PendingItemsNeedWholeChain(const LoomwiseDataClass& project, const std::vector<StyleTree*>& chain);

}  // namespace lw
