// Whether the pending items of a style chain can be run by themselves: a value that a later step of the
// chain writes again (a logic step's result, another code point's assignment, a loop's next round) is
// read from the arrays with that later value, where a whole run reads the earlier one.
#pragma once

#include <string>
#include <vector>

namespace lw {

class LoomwiseDataClass;
class StyleTree;

// The points and measurements that code assigns to, by name, each once, in the order of the code.
struct CodeAssignments {
    std::vector<std::string> points;
    std::vector<std::string> measures;
};
CodeAssignments AssignedInCode(const std::string& code);

// True when a pending measurement or point of the chain (pieces in chain order, measurements before
// every point) stands from the first write of some value through its last write, so that running the
// pending items alone would not give what the whole chain gives.
bool PendingItemsNeedWholeChain(const LoomwiseDataClass& project, const std::vector<StyleTree*>& chain);

}  // namespace lw
