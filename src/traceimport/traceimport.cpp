// The trace import driver: load, undo pass, one pass over the entries through the table of steps, the
// report, and the clean-up that runs whatever happened.
#include "traceimport/traceimport.h"

#include "foundation/failuretext.h"
#include "model/display.h"
#include "model/project.h"
#include "traceimport/undopass.h"

#include <exception>
#include <optional>

namespace lw {

TraceImportHost* theTraceImportHost = nullptr;

namespace {

// Runs the work; the text of an error that ends it, else nothing.
template <typename Work>
std::optional<Message> Guarded(Work&& work)
{
    try {
        work();
        return std::nullopt;
    } catch (const std::exception& error) {
        return FailureText(error);
    }
}

void Run(const TraceStep& step, CommandType& command)
{
    if (step) step(command);
}

const TraceStep* HandlerOf(const TraceImportSteps& steps, const std::string& word)
{
    for (const TraceHandler& handler : steps.handlers)
        if (handler.word == word) return &handler.run;
    return nullptr;
}

// entry -> "MACRO": importMacro | any other word: prepare, its handler (unless the preparation passed
// the entry over), finish, then the entry's records go. An error takes back everything the entry
// changed (its report lines too) and ends the import.
void ImportEntry(CommandType& command, const TraceImportSteps& steps)
{
    const std::string word = command.Trace.CommandName();
    if (word == kMacroCommand) {
        Run(steps.importMacro, command);
        return;
    }
    try {
        Run(steps.prepare, command);
        if (const TraceStep* handler = HandlerOf(steps, word); handler && !command.SkipEntry)
            Run(*handler, command);
        Run(steps.finish, command);
    } catch (const std::exception&) {
        command.RollBackEntry();
        command.EndEntry();
        throw;
    }
    command.EndEntry();
}

void LoadAndImport(CommandType& command, const std::string& path, const TraceImportSteps& steps)
{
    ReadCommandYaml& trace = command.Trace;
    trace.LoadFromFile(path);  // a file that cannot be read leaves the document empty: no entries
    RemoveUndoneEntries(trace);
    for (trace.Entry = 0; trace.Entry < trace.EntryCount(); ++trace.Entry) ImportEntry(command, steps);
}

void ShowReport(const Message& report)
{
    if (!report.Empty() && theDisplay) theDisplay->ShowText(report, kImportReportCaption, true);
}

// The piece lists and the entry's records go; then the vertex handlers and the windows follow the
// project. The first error of these steps is kept unless an earlier one is.
void CleanUp(CommandType& command, std::optional<Message>& failure)
{
    command.EndImport();
    std::optional<Message> error = Guarded([] { GetProject()->RebuildConnectionHandlers(); });
    if (!failure) failure = error;
    error = Guarded([] {
        if (theTraceImportHost) theTraceImportHost->RefreshAll();
    });
    if (!failure) failure = error;
}

}  // namespace

void ImportTrace(const std::string& path, bool showReport)
{
    ImportTrace(path, showReport, ProgramTraceSteps());
}

void ImportTrace(const std::string& path, bool showReport, const TraceImportSteps& steps)
{
    CommandType command(GetProject()->Metric);
    std::optional<Message> failure = Guarded([&] { LoadAndImport(command, path, steps); });
    const Message report = showReport ? command.ReportText() : Message();
    const bool reportShown = !failure;
    if (reportShown) ShowReport(report);
    CleanUp(command, failure);
    if (!failure) return;
    if (theDisplay) theDisplay->ShowError(*failure);
    if (!reportShown) ShowReport(report);
}

void ImportProjectTrace(bool showReport)
{
    ImportTrace(ProjectTracePath(GetProject()->ProjectFileName()), showReport);
}

std::string ProjectTracePath(const std::string& projectPath)
{
    const std::size_t separator = projectPath.find_last_of("/\\:");
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const std::size_t dot = projectPath.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot >= nameStart;
    return projectPath.substr(0, hasExtension ? dot : projectPath.size()) + ".trc";
}

}  // namespace lw
