// The values of an interpreter's variables at one moment, put back later, so that a run can start from
// the state an earlier run had reached at that moment.
#pragma once

#include "macrolang/calls.h"
#include "macrolang/genericvar.h"

#include <utility>
#include <vector>

namespace lw {

class ParseMacro;

class KeptGlobals {
public:
    // Copies of the values of every variable the interpreter has now.
    static KeptGlobals Of(const ParseMacro& macro);
    // Every kept variable that the interpreter still has at its place takes its kept values back: the
    // kept elements are copied back (so they can be put back again), and an array that a run grew since
    // is its kept length again, as a run reading past that length finds it. Variables declared since keep
    // their values.
    void RestoreInto(ParseMacro& macro) const;

private:
    std::vector<std::pair<VarRef, std::vector<ValueRef>>> m_variables;  // in the interpreter's order
};

}  // namespace lw
