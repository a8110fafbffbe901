// The run time as the rest of the program reaches it: the host services of the project's interpreter,
// the read-back of object visibility, and a headless run of a whole program with the built-ins.
#pragma once

#include "macrolang/interprun.h"
#include "model/runtimeservices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace lw {

class DrawingData;
class MacroGraphicsInterface;
class MacroInterpreter;

class LoomwiseRuntime final : public RuntimeServices {
public:
    std::shared_ptr<MacroSystemInterface> NewBorlandSystemInterface() override;
    std::shared_ptr<MacroRunCommandInterface> NewBorlandRunCommand() override;
    void ReadObjectVisibility(StyleTree* style) override;
};

// Sets the hidden flag of every object the style can use from the interpreter's "HideObj", at the
// object's slot in the macro's object arrays. A missing element, or one that is no number, hides.
void ReadObjectVisibility(StyleTree* style, MacroInterpreter& interpreter);

// The three services of one run.
struct HostServices {
    std::shared_ptr<MacroGraphicsInterface> graphics;
    std::shared_ptr<MacroSystemInterface> system;
    std::shared_ptr<MacroRunCommandInterface> runCommand;
};

// This program's own services: a graphics service of no window, and a fresh system and run-command
// service.
HostServices ProgramHostServices();

// What a caller may do with the drawing of a run before it goes, e.g. list its objects.
using DrawingInspector = std::function<void(const DrawingData& drawing)>;

// Parses the text and runs main with the services into a fresh current drawing, with the built-in
// table of the process (see InstallBuiltins); lists the globals as RunProgram does (into the sink, when
// one is given). The inspector, when given, sees the drawing after the run.
ProgramRun RunProgramWithServices(std::string_view text, int64_t budget, bool direct,
                                  const HostServices& services, const DrawingInspector& inspect = {},
                                  const GlobalsSink* sink = nullptr);

}  // namespace lw
