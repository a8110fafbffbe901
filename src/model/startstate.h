// What the project's interpreter keeps of the state a run of the project's macro starts from, so that
// every whole style evaluation starts there and not from the values an earlier run left.
#pragma once

#include "model/interpreter.h"

namespace lw {

class StartStateKeeper {
public:
    // The two moments a run of the macro passes before any style of it runs: after the first run of
    // "main" (the globals as declared) and after the custom code (its declarations and initialisation)
    // was layered over them.
    enum class Moment { AfterMain, AfterCustomCode };
    // Keeps the values of every global as they are now, in place of those kept at that moment before.
    virtual void KeepGlobals(Moment moment) = 0;
    // Puts back the values kept last at that moment (after the custom code: those after "main" while
    // none were kept yet); nothing before anything was kept.
    virtual void RestoreGlobals(Moment moment) = 0;

protected:
    ~StartStateKeeper() = default;
};

// The interpreter's keeper of the start state; null for an interpreter that keeps none.
inline StartStateKeeper* StartStateOf(MacroInterpreter* interpreter)
{
    return dynamic_cast<StartStateKeeper*>(interpreter);
}

}  // namespace lw
