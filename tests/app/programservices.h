// The services the program makes before its main window, for the window tests: a scripted display, the
// macro writer, the interpreters, the built-ins (the earlier table put back at the end) and the run time.
#pragma once

#include "macrowriter/macrowriter.h"
#include "macrowriter/projectinterpreter.h"
#include "model/display.h"
#include "runtime/builtintable.h"
#include "runtime/runtime.h"
#include "support/scripteddisplay.h"

namespace lwtest {

struct ProgramServices {
    ProgramServices() = default;
    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;
    ~ProgramServices() { lw::SetBuiltinRegistration(previousBuiltins); }

    ScriptedDisplay display;
    lw::ScopedDisplay installed{&display};
    lw::MacroWriter writer;
    lw::ScopedMacroWriter installedWriter{&writer};
    lw::ProjectInterpreters interpreters;
    lw::ScopedInterpreters installedInterpreters{&interpreters};
    lw::BuiltinRegistration previousBuiltins = lw::InstallBuiltins();
    lw::LoomwiseRuntime runtime;
    lw::ScopedRuntime installedRuntime{&runtime};
};

}  // namespace lwtest
