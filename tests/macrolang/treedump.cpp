// Test helper: dumps of symbol trees for shape comparisons.
#include "treedump.h"

#include <utility>
#include <vector>

namespace lwtest {

// Walks the symbol tree depth first with its own stack of symbol and depth, so each parent's line
// precedes its children's.
std::string DumpTree(const lw::Symbol* root)
{
    std::string out;
    std::vector<std::pair<const lw::Symbol*, int>> work{{root, 0}};
    while (!work.empty()) {
        const auto [s, depth] = work.back();
        work.pop_back();
        out.append(2 * static_cast<size_t>(depth), ' ');
        out += std::to_string(s->kind) + " " + s->Name();
        if (s->terminal) out += " \"" + std::string(s->Image()) + "\"";
        out += " @" + std::to_string(s->line) + "\n";
        // Pushed last to first: the stack then yields the first child next, keeping siblings in
        // order.
        for (int i = s->ChildCount() - 1; i >= 0; --i) work.emplace_back(s->Child(i), depth + 1);
    }
    return out;
}

}  // namespace lwtest
