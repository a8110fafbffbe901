// The switch of the code caches that keep an evaluation whole and cheap: the parsed trees kept with the
// items, objects and logic loops (reused while the code written for them is the same text), the
// measurement lines written once per grafting or generation and the expansions of the kinds' templates
// (reused while everything an expansion is made of is the same); checking every reuse against fresh work.
#pragma once

#include "model/project.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lw {

class Symbol;

// On: the caches are used. Off: nothing is reused, every tree is parsed and every text written afresh.
// Checked: the caches are used, and every reused tree or text is also made afresh and compared; a
// difference is kept as a fault (CodeCacheFaults) and the fresh one used.
enum class CodeCacheMode { On, Off, Checked };

CodeCacheMode CodeCaches();
void SetCodeCaches(CodeCacheMode mode);
// Sets the mode for its lifetime, then puts the one before it back.
class ScopedCodeCaches {
public:
    explicit ScopedCodeCaches(CodeCacheMode mode) : m_before(CodeCaches()) { SetCodeCaches(mode); }
    ~ScopedCodeCaches() { SetCodeCaches(m_before); }
    ScopedCodeCaches(const ScopedCodeCaches&) = delete;
    ScopedCodeCaches& operator=(const ScopedCodeCaches&) = delete;

private:
    CodeCacheMode m_before;
};

// The differences that checking found since the last TakeCodeCacheFaults, each said in a line.
void NoteCodeCacheFault(std::string what);
std::vector<std::string> TakeCodeCacheFaults();
// How many trees and texts were reused and how many checked since the process started.
struct CodeCacheCounts {
    unsigned long long reused = 0;
    unsigned long long checked = 0;
};
CodeCacheCounts CodeCacheUse();
void NoteCodeCacheReuse();

// The project's steady style index for the scope's lifetime while the mode uses caches; in Checked mode
// every answer it gives is checked against the walk of the style trees.
class SteadyStyleIndex {
public:
    explicit SteadyStyleIndex(const LoomwiseDataClass& project);
    SteadyStyleIndex(const SteadyStyleIndex&) = delete;
    SteadyStyleIndex& operator=(const SteadyStyleIndex&) = delete;

private:
    std::optional<LoomwiseDataClass::SteadyStyles> m_steady;
};

// Whether two trees have the same symbols: kinds, images and children, in order.
bool SameTree(const Symbol* a, const Symbol* b);

// The kept tree of `code` when the mode allows its reuse: answers whether `kept` (parsed from keptCode)
// serves. In Checked mode a kept tree is compared with `fresh`, the tree the code parses into, made by
// parse(); a difference is a fault, and the kept tree does not serve.
template <typename Parse>
bool KeptTreeServes(const std::string& code, const std::string& keptCode, const Symbol* kept, Parse&& parse,
                    const char* what)
{
    if (!kept || CodeCaches() == CodeCacheMode::Off || code != keptCode) return false;
    if (CodeCaches() == CodeCacheMode::Checked) {
        const std::shared_ptr<Symbol> fresh = parse();
        if (!SameTree(kept, fresh.get())) {
            NoteCodeCacheFault(std::string("the kept tree of ") + what +
                               " differs from the tree of its code");
            return false;
        }
    }
    NoteCodeCacheReuse();
    return true;
}

}  // namespace lw
