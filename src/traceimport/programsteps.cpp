// The program's table of import steps: the MACRO entry, the preparation and the finishing pass of every
// other entry, and the command handlers that run between them.
//
// A word without a row runs no handler; its entry is still prepared and finished. "ERASE" needs none
// (the preparation rebuilds the drawn styles from the "End" drawing, which no longer holds the erased
// objects), nor do "CORNERVERTEX", "ROUNDVERTEX", "NOTCH" and "NOTCHDIR" (the finishing pass copies the
// vertex kinds and notches of the "End" drawing).
#include "traceimport/commands/cutjoin.h"
#include "traceimport/commands/editcommands.h"
#include "traceimport/finishing.h"
#include "traceimport/macrocommand.h"
#include "traceimport/preparation.h"
#include "traceimport/shapecommands.h"
#include "traceimport/traceimport.h"

namespace lw {

const TraceImportSteps& ProgramTraceSteps()
{
    static const TraceImportSteps steps{
        .importMacro = ImportMacroCommand,
        .prepare = PrepareCommand,
        .finish = FinishCommand,
        .handlers =
            {
                {"MOVE", ImportMoveCommand},
                {"COPY", ImportCopyCommand},
                {"MIRROR", ImportMirrorCommand},
                {"ROTATE", ImportRotateCommand},
                {"ROTATEVERTEX", ImportRotateVertexCommand},
                {"SCALE", ImportScaleCommand},
                {"RESIZE", ImportResizeCommand},
                {"MOVEVERTEX", ImportMoveVertexCommand},
                {"ALIGNX", ImportAlignXCommand},
                {"ALIGNY", ImportAlignYCommand},
                {"TEXT", [](CommandType& command) { ImportTextCommand(command, "Text", ""); }},
                {"LINE", [](CommandType& command) { ImportTextCommand(command, "Line", ""); }},
                {"DOT", [](CommandType& command) { ImportTextCommand(command, "Dot", ""); }},
                {"DIM", ImportDimCommand},
                {"RECT", ImportRectCommand},
                {"CIRCLE", ImportCircleCommand},
                {"COMPASS", ImportCompassCommand},
                {"CUT", ImportCutCommand},
                {"JOIN", ImportJoinCommand},
            },
    };
    return steps;
}

}  // namespace lw
