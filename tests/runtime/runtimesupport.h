// Helpers of the run time's tests: the built-in table installed for a test's lifetime, whole-program
// runs with the run time (also with the listing of the drawing they leave), and a graphics service
// that records what it is asked to show.
#pragma once

#include "drawingdump.h"
#include "macrolang/builtins.h"
#include "runtime/borlandhost.h"
#include "runtime/builtintable.h"
#include "runtime/runtime.h"

#include <string>
#include <vector>

namespace lwtest {

// Makes new interpreters register the language's built-ins, and puts the previous registration back.
class ScopedBuiltins {
public:
    ScopedBuiltins() : m_previous(lw::InstallBuiltins()) {}
    ~ScopedBuiltins() { lw::SetBuiltinRegistration(m_previous); }
    ScopedBuiltins(const ScopedBuiltins&) = delete;
    ScopedBuiltins& operator=(const ScopedBuiltins&) = delete;

private:
    lw::BuiltinRegistration m_previous;
};

// This program's graphics service, recording the texts it is asked to show.
class RecordingGraphics : public lw::BorlandGraphicsClass {
public:
    using BorlandGraphicsClass::BorlandGraphicsClass;
    void ShowText(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// Runs the program with the built-ins and this program's services (the given graphics service, if any).
inline lw::ProgramRun RunWithRuntime(const std::string& text, bool direct = true,
                                     std::shared_ptr<lw::MacroGraphicsInterface> graphics = nullptr)
{
    ScopedBuiltins builtins;
    lw::HostServices services = lw::ProgramHostServices();
    if (graphics) services.graphics = std::move(graphics);
    return lw::RunProgramWithServices(text, 100000000, direct, services);
}

// A run with the built-ins and the listing of the drawing it left (see DrawingLines).
struct DrawingRun {
    lw::ProgramRun run;
    std::vector<std::string> drawing;
};

inline DrawingRun RunAndListDrawing(const std::string& text, bool direct,
                                    const lw::HostServices& services = lw::ProgramHostServices())
{
    ScopedBuiltins builtins;
    DrawingRun result;
    result.run = lw::RunProgramWithServices(text, 100000000, direct, services, [&](const lw::DrawingData& d) {
        result.drawing = DrawingLines(d);
    });
    return result;
}

}  // namespace lwtest
