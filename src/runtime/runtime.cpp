// The run time's services to the model, and headless whole-program runs with the built-ins.
#include "runtime/runtime.h"

#include "drawing/drawingdata.h"
#include "foundation/errors.h"
#include "model/objects.h"
#include "model/project.h"
#include "model/styles.h"
#include "runtime/borlandhost.h"

namespace lw {

// Supplies host services, copies visibility from an interpreter into the model, and runs program
// texts against a drawing of their own. The two factories make a new service object at each call,
// owned by whoever holds the shared pointer. Visibility goes from the interpreter's array, slot by
// slot, into the objects a style can use, and without a current project nothing happens. A program
// run makes its drawing current for the length of the call and drops it on return.
std::shared_ptr<MacroSystemInterface> LoomwiseRuntime::NewBorlandSystemInterface()
{
    return std::make_shared<BorlandSystemInterface>();
}

std::shared_ptr<MacroRunCommandInterface> LoomwiseRuntime::NewBorlandRunCommand()
{
    return std::make_shared<BorlandRunCommand>();
}

void LoomwiseRuntime::ReadObjectVisibility(StyleTree* style)
{
    LoomwiseDataClass* project = GetProject();
    // The lw:: is needed: the plain name would find this one-parameter member first and hide the
    // free function.
    if (project && project->Interpreter) lw::ReadObjectVisibility(style, *project->Interpreter);
}

namespace {

bool HiddenFlag(MacroInterpreter& interpreter, int slot)
{
    try {
        const std::optional<double> value = interpreter.ArrayNumber("HideObj", slot);
        // The empty case is tested first, so the value is read only when there is one. 0 gives
        // false; 0.5 or -1 gives true.
        return !value || *value != 0.0;
    } catch (const ConversionError&) {
        return true;  // a text that is no number is not 0
    }
}

}  // namespace

void ReadObjectVisibility(StyleTree* style, MacroInterpreter& interpreter)
{
    const LoomwiseDataClass* project = GetProject();
    if (!style || !project) return;
    const LoomwiseDataClass::SteadyObjects steady(*project);  // only the objects' Hidden flags change
    for (AllObjIter it(style); it.IsValid(); it.Next()) {
        ObjectType* object = it.Get();
        // The slot is looked up by the object's name in the project, not by its place in this
        // walk.
        object->Hidden = HiddenFlag(interpreter, project->ObjectIndex(object->Name));
    }
}

HostServices ProgramHostServices()
{
    // The values fill HostServices in field order: graphics, system, run command.
    return {std::make_shared<BorlandGraphicsClass>(), std::make_shared<BorlandSystemInterface>(),
            std::make_shared<BorlandRunCommand>()};
}

ProgramRun RunProgramWithServices(std::string_view text, int64_t budget, bool direct,
                                  const HostServices& services, const DrawingInspector& inspect,
                                  const GlobalsSink* sink)
{
    // Declared before the scope object, so it is destroyed after it and the current drawing
    // outlives its registration.
    DrawingData drawing;
    ScopedCurrentDrawing current(drawing);
    ProgramRun run =
        RunProgram(text, budget, direct, services.graphics, services.system, services.runCommand, sink);
    // An empty std::function would throw when called. The drawing ends with this function, so an
    // inspector must copy what it wants to keep.
    if (inspect) inspect(drawing);
    return run;
}

}  // namespace lw
