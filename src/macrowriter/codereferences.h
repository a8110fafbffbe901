// The references of designer code that the dependency analysis reads, found by one pass over the code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lw {

// The names of the code's references with the opening ("@Point[", "@Measure["), left to right: each
// name runs from its opening to the first "]" after it. A line feed before that "]" makes the opening
// no reference, and the search goes on after the line feed; after a name it goes on after its "]".
// These are the names the patterns "@Point\[(.*?)]*\]" and "@Measure\[(.*?)\]" give, match after
// match ("." stops at a line feed, and the "]" that "]*" takes as well begin no opening), found here
// without backtracking, so that no length of code makes the search give up.
std::vector<std::string> CodeReferences(std::string_view code, std::string_view opening);

}  // namespace lw
