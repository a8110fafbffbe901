// The switch of the code caches, the faults that checking them found, and the comparison of trees.
#include "macrowriter/codecaches.h"

#include "macrolang/symtree.h"

#include <utility>

namespace lw {

namespace {

CodeCacheMode g_mode = CodeCacheMode::On;
std::vector<std::string> g_faults;
CodeCacheCounts g_counts;

}  // namespace

CodeCacheMode CodeCaches()
{
    return g_mode;
}

void SetCodeCaches(CodeCacheMode mode)
{
    g_mode = mode;
}

void NoteCodeCacheFault(std::string what)
{
    g_faults.push_back(std::move(what));
}

std::vector<std::string> TakeCodeCacheFaults()
{
    // The exchange leaves the list empty, so each fault is handed out once and the next call
    // reports only what was noted after this one.
    return std::exchange(g_faults, {});
}

SteadyStyleIndex::SteadyStyleIndex(const LoomwiseDataClass& project)
{
    // The mode is read once, here: with the caches off m_steady stays empty, and a later change of
    // mode does not alter a scope that already exists.
    if (g_mode == CodeCacheMode::Off) return;
    LoomwiseDataClass::SteadyStyles::Checker checker;
    if (g_mode == CodeCacheMode::Checked)
        checker = [](const std::string& fault) { NoteCodeCacheFault(fault); };
    m_steady.emplace(project, std::move(checker));
}

CodeCacheCounts CodeCacheUse()
{
    return g_counts;
}

void NoteCodeCacheReuse()
{
    ++g_counts.reused;
    // A checked reuse counts in both numbers. KeptTreeServes calls this only after its comparison
    // succeeded, so a tree that differed counts in neither.
    if (g_mode == CodeCacheMode::Checked) ++g_counts.checked;
}

bool SameTree(const Symbol* a, const Symbol* b)
{
    // Pairs still to compare wait on an explicit stack, so a deeply nested tree does not deepen
    // the call stack.
    std::vector<std::pair<const Symbol*, const Symbol*>> open{{a, b}};
    while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        if (!x || !y) {
            // Two nulls match; a null against a symbol does not.
            if (x != y) return false;
            continue;
        }
        // The child counts must agree before the loop below indexes both symbols with the same i.
        if (x->kind != y->kind || x->terminal != y->terminal || x->Image() != y->Image() ||
            x->ChildCount() != y->ChildCount())
            return false;
        for (int i = 0; i < x->ChildCount(); ++i) open.emplace_back(x->Child(i), y->Child(i));
    }
    return true;
}

}  // namespace lw
