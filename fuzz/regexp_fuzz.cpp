// Fuzzes the regular-expression object with any pattern and text, and checks that path splitting and
// delimited fields give what their patterns give.
#include "foundation/paths.h"
#include "foundation/regexp.h"
#include "foundation/textfiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Field n the pattern way, as DelimitedField must give it.
std::string FieldByPattern(const std::string& line, int n)
{
    // Each match cuts the line at its next tab or quote: group 1 is the text before it, group 2
    // the mark, group 3 the rest for the next round. For a, tab, "b, tab, c", tab, d and n = 2,
    // the first tab ends field 1, the quoted tab is kept as text, and the last tab returns b, tab,
    // c without the quotes.
    lw::RegularExp re("^([^\t\"]*)([\t\"])(.*)$", line);
    int field = 1;
    bool inQuotes = false;
    std::string accumulated;
    std::string rest = line;
    while (re.Matched()) {
        accumulated += re.Group(1);
        rest = re.Group(3);
        if (re.Group(2) == "\"") {
            inQuotes = !inQuotes;
        } else if (inQuotes) {
            accumulated += '\t';
        } else if (field == n) {
            return accumulated;
        } else {
            ++field;
            accumulated.clear();
        }
        re.Match(rest);
    }
    // Here no mark is left, so the line's last field has been reached; a line with fewer fields
    // than n gives an empty text. Only this final stretch is trimmed of bytes up to 32, while a
    // field ended by a tab comes back untrimmed.
    if (field != n) return "";
    size_t first = 0, last = rest.size();
    while (first < last && static_cast<unsigned char>(rest[first]) <= 32) ++first;
    while (last > first && static_cast<unsigned char>(rest[last - 1]) <= 32) --last;
    return accumulated + rest.substr(first, last - first);
}

void CheckSplitting(const std::string& text)
{
    // The first group is greedy, so the last separator splits the text: "a/b/c" gives "a/b" and
    // "c".
    lw::RegularExp folder("(.*)[\\\\/](.*)", text);
    lw::RegularExp extension("(.*)[.](.*)", text);
    if (lw::ExtractDirectory(text) != (folder.Matched() ? folder.Group(1) : "")) std::abort();
    if (lw::ExtractName(text) != (folder.Matched() ? folder.Group(2) : text)) std::abort();
    if (lw::ExtractExtension(text) != (extension.Matched() ? "." + extension.Group(2) : "")) std::abort();
    for (int n = 1; n <= 3; ++n)
        if (lw::DelimitedField(text, '\t', n) != FieldByPattern(text, n)) std::abort();
}

void Exercise(const std::string& pattern, const std::string& text)
{
    lw::RegularExp re(pattern, text);
    // Group numbers past those the pattern has are asked for on purpose.
    for (int k = 0; k < 12; ++k) (void)re.Group(k);
    re.MatchSingleLine(text);
    (void)re.Replace(text, "$1\\", false);
    (void)re.Replace(text, "", true);
    lw::RegularExp walk(pattern, text);
    for (size_t steps = 0; walk.Matched(); ++steps) {
        if (steps > text.size() + 1) std::abort();  // every step shortens the text
        walk.NextMatch();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The first zero byte parts pattern from text, and later ones stay in the text. Without one,
    // the whole input serves as text for the splitting checks alone.
    const size_t split = input.find('\0');
    if (split == std::string::npos) {
        CheckSplitting(input);
        return 0;
    }
    Exercise(input.substr(0, split), input.substr(split + 1));
    CheckSplitting(input.substr(split + 1));
    return 0;
}
