// The program's table of import steps.
//
// The work of the commands is not built yet: preparing an entry, the MACRO entry, the command
// handlers and the finishing pass are still to come, and each adds its step or its row here. Until
// then every step is empty, so an import runs the undo pass, walks the entries, shows the report and
// cleans up, but changes nothing in the project.
#include "traceimport/traceimport.h"

namespace lw {

const TraceImportSteps& ProgramTraceSteps()
{
    static const TraceImportSteps steps;
    return steps;
}

}  // namespace lw
