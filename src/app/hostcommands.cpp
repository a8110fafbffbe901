// The main window's macro and Cutwright commands: Create Macro, Test Macro and Edit Macro, the run of
// Cutwright on the window thread, and the import of the trace that an edit run wrote.
#include "app/hostprocess.h"
#include "app/mainwindow.h"

#include "foundation/errors.h"
#include "foundation/failuretext.h"
#include "foundation/folders.h"
#include "foundation/freedmemory.h"
#include "foundation/paths.h"
#include "foundation/textfiles.h"
#include "macrowriter/macrocheck.h"
#include "macrowriter/stepcheck.h"
#include "model/display.h"
#include "model/project.h"
#include "traceimport/commandlist.h"
#include "traceimport/traceimport.h"
#include "ui/display/faultboxes.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace lw {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLaunchProblem = "Problem launching Cutwright";
const char* const kMacroNotParsed = "Macro Not Parsed";
constexpr const char* kMacroSyntaxCaption = "Macro Syntax Error";
constexpr const char* kMacroNotCreated = "Macro Not Created";

// A file as it stands, to tell afterwards whether it was written in between.
struct FileStamp {
    bool exists = false;
    fs::file_time_type time{};
    std::uintmax_t size = 0;
};

FileStamp StampOf(const std::string& path)
{
    FileStamp stamp;
    if (path.empty() || !FileExists(path)) return stamp;
    std::error_code timeError;
    std::error_code sizeError;
    stamp.time = fs::last_write_time(NativePath(path), timeError);
    stamp.size = fs::file_size(NativePath(path), sizeError);
    stamp.exists = !timeError && !sizeError;
    return stamp;
}

bool WrittenSince(const std::string& path, const FileStamp& before)
{
    const FileStamp now = StampOf(path);
    if (!now.exists) return false;
    return !before.exists || now.time != before.time || now.size != before.size;
}

// The last run of Cutwright as Edit Macro needs it: whether Cutwright was started at all, and its trace
// file as it stood just before the start.
struct HostRunRecord {
    bool started = false;
    std::string tracePath;
    FileStamp traceBefore;
};

HostRunRecord lastHostRun;

// Removes the file, when one is named, on every way out of a scope.
class RemovedOnExit {
public:
    explicit RemovedOnExit(std::string path) : m_path(std::move(path)) {}
    ~RemovedOnExit()
    {
        if (!m_path.empty()) DeleteFileIfExists(m_path);
    }
    RemovedOnExit(const RemovedOnExit&) = delete;
    RemovedOnExit& operator=(const RemovedOnExit&) = delete;

private:
    std::string m_path;
};

bool ProjectIsNamed()
{
    return !GetProject()->FileName.empty();
}

// The project path without its extension: the run files are named after it.
std::string RunFileBase()
{
    return FileNameWithoutExtension(GetProject()->FileName, false);
}

}  // namespace

HostProcess& TForm1::Host()
{
    if (!m_host) m_host = std::make_shared<QtHostProcess>(this);
    return *m_host;
}

bool TForm1::CreateMacro(int macroMode)
{
    FaultBoxes::BeginCommand();
    const FaultBoxes::CommandScope oneBoxPerFault;
    if (!ProjectIsNamed()) {
        SaveAsClick();
        if (!ProjectIsNamed()) return false;  // the Save As was cancelled
    }
    // A step without a condition tests nothing Cutwright could answer: named here, and no macro made.
    const std::vector<Message> untested = StepsWithoutCondition(*GetProject());
    if (!untested.empty()) {
        ShowStatusMessage(kMacroNotCreated);
        theDisplay->ShowMessage(StepsWithoutConditionText(untested), kMacroNotCreated);
        return false;
    }
    // Code that names a point nothing places would move a point of no one's choosing: named, no macro.
    const std::vector<Message> unplaced = UnplacedPointReferences(*GetProject());
    if (!unplaced.empty()) {
        ShowStatusMessage(kMacroNotCreated);
        theDisplay->ShowMessage(UnplacedPointReferencesText(unplaced), kMacroNotCreated);
        return false;
    }
    const std::string projectPath = GetProject()->FileName;
    std::string macro;
    try {
        macro = GetProject()->WriteMacroFile(projectPath, macroMode);
    } catch (const FileError& error) {
        // Named with the system's reason, as a project, an archive or a table that cannot be written.
        theDisplay->ShowError("The macro could not be written:\n" + QuotePath(error.path()) +
                              (error.reason().Empty() ? Message() : ": " + error.reason()));
        return false;
    } catch (const std::exception& error) {
        theDisplay->ShowError(FailureText(error));
        return false;
    }
    // Cutwright would refuse a macro that does not parse: said here, with the code it came from. Memory
    // running out in the check is said as such: the macro may well parse.
    std::optional<SyntaxFault> fault;
    try {
        fault = CheckMacroSyntax(macro);
    } catch (const std::exception& error) {
        ShowStatusMessage(kMacroNotParsed);
        theDisplay->ShowError(FailureText(error));
        return false;
    }
    if (fault) {
        ShowStatusMessage(kMacroNotParsed);
        theDisplay->ShowMessage(
            SyntaxFaultText(*fault, "the macro " + QuotePath(ChangeExtension(projectPath, "mac"))),
            kMacroSyntaxCaption);
        return false;
    }
    return true;
}

void TForm1::MacroButtonClick()
{
    const bool created = CreateMacro(1);
    GiveBackFreedMemory();  // the writer's records, the text and its check are done with
    if (created) ShowStatusMessage("Macro Created");
}

void TForm1::LaunchHost(int macroMode)
{
    if (!ProjectIsNamed()) {
        SaveAsClick();
        if (!ProjectIsNamed()) return;
    }
    const bool created = CreateMacro(macroMode);
    GiveBackFreedMemory();  // the writer's records, the text and its check are done with
    if (!created) return;   // no macro: nothing to run
    const std::string base = RunFileBase();
    const bool edit = macroMode == 2;
    RunHost(base + ".mac", macroMode, edit ? base + ".trc" : "", "", edit ? base + ".out" : "");
}

void TForm1::RunHost(const std::string& macroPath, int macroMode, const std::string& tracePath,
                     const std::string& runFilePath, const std::string& saveDrawingPath)
{
    lastHostRun = {};
    const std::vector<std::string> arguments =
        HostArguments(macroPath, macroMode, tracePath, runFilePath, saveDrawingPath);
    // The command list lives only for the run, whichever way it ends.
    const std::string commandList = macroMode == 2 ? PersonalFilePath(kTraceCommandListName) : "";
    const RemovedOnExit removeCommandList(commandList);
    try {
        if (macroMode == 2) WriteTraceCommandList(commandList);
        const std::string folder = HostProgramFolder();
        const std::string program = JoinPath(folder, kHostProgramName);
        if (!FileExists(program)) {
            theDisplay->ShowAlert(QuotePath(program), "Can not Find File");
            return;
        }
        const FileStamp traceBefore = StampOf(tracePath);
        // A program that could not be started skips the run without a message.
        if (!Host().Run(program, arguments, folder).started) return;
        lastHostRun = {true, tracePath, traceBefore};
    } catch (const std::exception&) {
        theDisplay->ShowError(kLaunchProblem);
    }
}

void TForm1::TestMacroExecute()
{
    LaunchHost(1);
    if (ProjectIsNamed()) DeleteFileIfExists(TestRunDrawingPath(GetProject()->FileName));
}

void TForm1::CutwrightButtonClick()
{
    lastHostRun = {};
    LaunchHost(2);
    const HostRunRecord run = lastHostRun;
    // Not started: the Save As was cancelled, or the reason was shown; an old trace is not imported.
    if (!run.started || run.tracePath.empty()) return;
    if (!WrittenSince(run.tracePath, run.traceBefore)) {
        theDisplay->ShowMessage("Cutwright wrote no trace file:\n" + QuotePath(run.tracePath), "Edit Macro");
        return;
    }
    try {
        ImportTrace(run.tracePath, true);
    } catch (const std::exception& error) {
        theDisplay->ShowError(FailureText(error));
    }
    RebuildDrawing(ActiveStyleWindow());
}

}  // namespace lw
