// What the program makes before its main window, for the benchmarks that time the real windows: a
// display facade that keeps the last message, the macro writer, the interpreters, the built-ins (the
// earlier table put back at the end) and the run time.
#pragma once

#include "macrolang/builtins.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/projectinterpreter.h"
#include "model/display.h"
#include "model/neutraldisplay.h"
#include "runtime/builtintable.h"
#include "runtime/runtime.h"

#include <string>

namespace lw::bench {

// Keeps the last message, so that a benchmark whose work failed says why.
class MessageDisplay : public lw::NeutralDisplay {
public:
    void ShowMessage(const lw::Message& text, const lw::Message& caption) override
    {
        last = caption.Text() + ": " + text.Text();
    }
    void ShowError(const lw::Message& text) override { last = "Error: " + text.Text(); }
    std::string last;
};

struct WindowServices {
    WindowServices() = default;
    WindowServices(const WindowServices&) = delete;
    WindowServices& operator=(const WindowServices&) = delete;
    ~WindowServices() { lw::SetBuiltinRegistration(previousBuiltins); }

    MessageDisplay display;
    lw::ScopedDisplay installedDisplay{&display};
    lw::MacroWriter writer;
    lw::ScopedMacroWriter installedWriter{&writer};
    lw::ProjectInterpreters interpreters;
    lw::ScopedInterpreters installedInterpreters{&interpreters};
    lw::BuiltinRegistration previousBuiltins = lw::InstallBuiltins();
    lw::LoomwiseRuntime runtime;
    lw::ScopedRuntime installedRuntime{&runtime};
};

}  // namespace lw::bench
