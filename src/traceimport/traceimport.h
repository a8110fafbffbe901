// The trace import driver: reads the trace of an edit run, cancels undone commands, replays every
// remaining command through a table of steps, shows the import report and refreshes the windows.
#pragma once

#include "traceimport/tracerecords.h"

#include <functional>
#include <string>
#include <vector>

namespace lw {

// The command word of the entries that set up the import's piece lists.
inline const std::string kMacroCommand = "MACRO";
// The caption of the report of an import.
inline constexpr std::string_view kImportReportCaption = "Import Report";

// One step of an import, run on the current entry of the command's trace. An empty step does nothing.
using TraceStep = std::function<void(CommandType&)>;

// A command word and what runs for it between preparation and finishing.
struct TraceHandler {
    std::string word;  // upper-case, compared exactly
    TraceStep run;
};

// What an import runs for each entry.
struct TraceImportSteps {
    TraceStep importMacro;  // a "MACRO" entry: nothing else runs for it
    TraceStep prepare;      // every other entry, first
    TraceStep finish;       // every other entry, after its handler
    // The first handler whose word equals the command word runs; a word without one runs nothing
    // between preparation and finishing.
    std::vector<TraceHandler> handlers;
};

// The program's steps.
const TraceImportSteps& ProgramTraceSteps();

// The main window as an import reaches it. The application installs its own; without one an import
// refreshes nothing.
class TraceImportHost {
public:
    virtual ~TraceImportHost() = default;
    // Marks the project modified and recalculates the style windows.
    virtual void RefreshAll() = 0;
};

extern TraceImportHost* theTraceImportHost;

// Installs another host for its lifetime and puts the previous one back afterwards.
class ScopedTraceImportHost {
public:
    explicit ScopedTraceImportHost(TraceImportHost* host) : m_previous(theTraceImportHost)
    {
        theTraceImportHost = host;
    }
    ~ScopedTraceImportHost() { theTraceImportHost = m_previous; }
    ScopedTraceImportHost(const ScopedTraceImportHost&) = delete;
    ScopedTraceImportHost& operator=(const ScopedTraceImportHost&) = delete;

private:
    TraceImportHost* m_previous;
};

// Imports the trace at the path into the project with the program's steps.
//
// A missing or unreadable file, or one whose root is not a sequence, imports nothing. Entries are
// imported in order after the undo pass. When showReport is set and the report holds lines, its text
// is shown under "Import Report" (editable). The import then empties its piece lists, rebuilds the
// vertex handlers of the project and refreshes the host, whatever happened before. An error (a value
// that is no number, a node of the wrong kind) ends the entries there: what the earlier entries did
// stays, the failing entry changes nothing (what it made is taken back, its report lines too), the
// clean-up above still runs, the error's text is shown through ShowError and then, with
// showReport, the report so far. Never throws.
void ImportTrace(const std::string& path, bool showReport);
// The same with the given steps.
void ImportTrace(const std::string& path, bool showReport, const TraceImportSteps& steps);

// The trace of the open project: its file path without the extension, then ".trc".
void ImportProjectTrace(bool showReport);
// The path without its extension (from the last "." after the last "/", "\" or ":") followed by ".trc".
std::string ProjectTracePath(const std::string& projectPath);

}  // namespace lw
