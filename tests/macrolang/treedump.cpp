// Test helper: dumps of symbol trees for shape comparisons.
#include "treedump.h"

#include <utility>
#include <vector>

namespace lwtest {

std::string DumpTree(const lw::Symbol* root)
{
    std::string out;
    std::vector<std::pair<const lw::Symbol*, int>> work{{root, 0}};
    while (!work.empty()) {
        const auto [s, depth] = work.back();
        work.pop_back();
        out.append(2 * static_cast<size_t>(depth), ' ');
        out += std::to_string(s->kind) + " " + s->name;
        if (s->terminal) out += " \"" + s->image + "\"";
        out += " @" + std::to_string(s->line) + "\n";
        for (auto it = s->children.rbegin(); it != s->children.rend(); ++it)
            work.emplace_back(*it, depth + 1);
    }
    return out;
}

}  // namespace lwtest
