// The references of designer code that the dependency analysis reads, found by one pass over the code.
#include "macrowriter/codereferences.h"

namespace lw {

std::vector<std::string> CodeReferences(std::string_view code, std::string_view opening)
{
    std::vector<std::string> names;
    if (opening.empty()) return names;
    for (size_t at = code.find(opening); at != std::string_view::npos;) {
        const size_t from = at + opening.size();
        const size_t end = code.find_first_of("]\n", from);
        if (end == std::string_view::npos) break;  // no "]" after it: neither after any later opening
        if (code[end] == ']') names.emplace_back(code.substr(from, end - from));
        at = code.find(opening, end + 1);
    }
    return names;
}

}  // namespace lw
