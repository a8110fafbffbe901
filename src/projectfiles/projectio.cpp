// Saving and opening projects.
#include "projectfiles/projectio.h"

#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/textfiles.h"
#include "macrowriter/macrowriter.h"
#include "model/display.h"
#include "model/iterators.h"
#include "model/measuretables.h"
#include "model/project.h"
#include "model/symbols.h"
#include "model/writerservices.h"
#include "projectfiles/oldopen.h"
#include "projectfiles/projectreader.h"
#include "projectfiles/projectwriter.h"
#include "projectfiles/readtext.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>

namespace lw {

namespace fs = std::filesystem;

namespace {

ProjectReadOutcome Failure(const std::string& fileName, const std::string& reason)
{
    ProjectReadOutcome outcome;
    outcome.message = "The project " + fileName + " could not be read: " + reason;
    return outcome;
}

ProjectReadOutcome NotAProject(const std::string& fileName)
{
    ProjectReadOutcome outcome;
    outcome.message = "The file " + fileName + " is not a project file.";
    return outcome;
}

// A project file whose reading stopped: what the reader said, and on which line.
ProjectReadOutcome Damaged(const std::string& fileName, const std::string& reason, int line)
{
    ProjectReadOutcome outcome;
    outcome.message =
        "The project " + fileName + " is damaged: " + reason + " (line " + IntToText(line) + ").";
    return outcome;
}

ProjectReadOutcome ReadOlderProject(const std::string& fileName)
{
    std::ifstream stream(NativePath(fileName), std::ios::binary);
    if (!stream.is_open()) return Failure(fileName, "the file cannot be opened");
    OldOpen reader(stream);
    ProjectReadOutcome outcome;
    outcome.complete = reader.Read();
    outcome.ok = true;
    return outcome;
}

// Read into the fresh project. A file without a piece says why when it can: it holds nothing of a
// project, or it breaks off inside one of the project's elements.
ProjectReadOutcome ReadXmlProject(const std::string& fileName)
{
    LoomwiseReader reader(NativePath(fileName));
    if (!reader.loaded()) return Failure(fileName, "the file cannot be read");
    try {
        reader.Parse();
    } catch (const std::exception& error) {
        if (!reader.sawProjectElement()) return NotAProject(fileName);
        return Damaged(fileName, error.what(), reader.currentLine());
    }
    if (!GetProject()->FirstPiece()) {
        const auto [element, line] = reader.BrokenOffElement();
        if (line > 0)
            return Damaged(fileName, "the file breaks off; the element " + element + " is never closed",
                           line);
        if (!reader.sawProjectElement()) return NotAProject(fileName);
    }
    ProjectReadOutcome outcome;
    outcome.ok = outcome.complete = true;
    return outcome;
}

bool WriteProjectTo(const std::string& path)
{
    SaveXML writer(path);
    const bool written = writer.Save();
    return writer.Close() && written;
}

// The project's own build buffer, when the process has the macro writer installed.
void AnalyseProjectDependencies()
{
    if (auto* writer = dynamic_cast<MacroWriter*>(theMacroWriter))
        writer->ProjectDrawing().AnalyseDependencies();
}

}  // namespace

ProjectReadOutcome ReadProjectFile(const std::string& fileName)
{
    ResetProject();
    ClearPieceList(GetProject()->Pieces, true);
    ProjectReadOutcome outcome =
        IsOlderProjectName(fileName) ? ReadOlderProject(fileName) : ReadXmlProject(fileName);
    if (outcome.ok && !GetProject()->FirstPiece()) {
        outcome = Failure(fileName, "it holds no pattern piece");
    }
    if (!outcome.ok) {
        ResetProject();
        return outcome;
    }
    GetProject()->CheckDuplicateConnections();
    return outcome;
}

bool SaveProjectFile(const std::string& fileName)
{
    try {
        CopyToExtension(fileName, "bak");
    } catch (const std::exception&) {
        return false;
    }
    return WriteProjectFile(fileName);
}

bool WriteProjectFile(const std::string& fileName)
{
    const std::string temp = TemporaryFileBeside(fileName, ".lwsave.");
    if (temp.empty()) return false;
    std::error_code error;
    bool saved = false;
    try {
        saved = WriteProjectTo(temp);
    } catch (const std::exception&) {
        saved = false;
    }
    if (saved) {
        TakePermissionsOf(NativePath(fileName), temp);
        fs::rename(temp, NativePath(fileName), error);
    }
    if (!saved || error) {
        fs::remove(temp, error);
        return false;
    }
    return true;
}

bool OpenProjectFile(std::string& fileName)
{
    if (!FileExists(fileName)) return false;
    const ProjectReadOutcome outcome = ReadProjectFile(fileName);
    if (!outcome.ok) {
        if (theDisplay) theDisplay->ShowMessage(outcome.message, "Error");
        return false;
    }
    if (IsOlderProjectName(fileName)) fileName.replace(fileName.size() - 3, 3, "lw4");
    LoomwiseDataClass& project = *GetProject();
    // A table's name becomes a file name when the table is saved: one that is none keeps the table's
    // data under a safe name.
    const std::vector<RenamedTable> renamed = MakeTableNamesSafe(project);
    if (!renamed.empty() && theDisplay) theDisplay->ShowMessage(RenamedTablesMessage(renamed), "Warning");
    project.InitDef();
    EachMeasure measures;
    while (pMeasureType measure = measures.Next()) measure->ApplyMeasureDefinition();
    EachPoint points;
    while (pMacPointType point = points.Next()) point->ApplyPointDefinition();
    AnalyseProjectDependencies();
    return true;
}

}  // namespace lw
