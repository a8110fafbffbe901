// Fuzz target of the macro-language parser: any bytes parse into a well-formed tree, or fail cleanly.
#include "macrolang/parse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// Kinds in range, terminals exactly where images are, parents pointing back, nothing shared.
void CheckTree(const lw::Symbol* root)
{
    std::vector<const lw::Symbol*> work{root};
    while (!work.empty()) {
        const lw::Symbol* s = work.back();
        work.pop_back();
        if (s->kind < 0 || s->kind >= lw::SymKind::Count) std::abort();
        if ((s->terminal != 0) == s->Image().empty()) std::abort();
        if (s->terminal && s->ChildCount() != 0) std::abort();
        for (int i = 0; i < s->ChildCount(); ++i) {
            const lw::Symbol* c = s->Child(i);
            if (c->parent != s) std::abort();
            work.push_back(c);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    lw::ParseOutcome parsed = lw::ParseMacroProgram(text);
    if (!parsed.root || parsed.root->kind != lw::SymKind::Decls) std::abort();
    if (parsed.syntaxError() != (parsed.code != lw::ParseCode::Ok)) std::abort();
    CheckTree(parsed.root.get());
    (void)parsed.root->ToText();
    (void)parsed.root->Find(lw::SymKind::Block);
    // A second parse of the same text gives the same result: nothing carries over between parses.
    const lw::ParseOutcome again = lw::ParseMacroProgram(text);
    if (again.code != parsed.code || again.errorLine != parsed.errorLine) std::abort();
    return 0;
}
