// Writes the list of commands that Cutwright records during an edit run.
#include "traceimport/commandlist.h"

#include "foundation/filereplace.h"
#include "foundation/paths.h"

namespace lw {

const std::array<const char*, 22> kTracedCommands = {
    "SHOWVERTEX", "MACRO", "ZOOMALL", "ABOUT",  "HELP",         "QUIT",       "UNDO",   "MOVE",
    "COPY",       "ERASE", "MIRROR",  "ROTATE", "MOVEVERTEX",   "ALIGNX",     "ALIGNY", "ROTATEVERTEX",
    "CUT",        "JOIN",  "RESIZE",  "SCALE",  "CORNERVERTEX", "ROUNDVERTEX"};

void WriteTraceCommandList(const std::string& path)
{
    if (path.empty()) return;
    std::string text;
    for (const char* word : kTracedCommands) {
        text += word;
        text += "\r\n";  // the line ends of the file as Cutwright reads it, on every platform
    }
    // Replaced whole or not at all, as every file is written; a failure is not reported.
    std::string reason;
    WriteFileWhole(NativePath(path), text, reason);
}

}  // namespace lw
