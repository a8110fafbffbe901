// Saving and opening projects.
#include "projectfiles/projectio.h"

#include "foundation/errors.h"
#include "foundation/failuretext.h"
#include "foundation/filereplace.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/textfiles.h"
#include "macrowriter/macrowriter.h"
#include "model/display.h"
#include "model/iterators.h"
#include "model/measuretables.h"
#include "model/project.h"
#include "model/stepnames.h"
#include "model/symbols.h"
#include "model/writerservices.h"
#include "projectfiles/oldopen.h"
#include "projectfiles/projectreader.h"
#include "projectfiles/projectwriter.h"
#include "projectfiles/readtext.h"

#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <sstream>

namespace lw {

namespace fs = std::filesystem;

namespace {

ProjectReadOutcome Failure(const std::string& fileName, const Message& reason)
{
    ProjectReadOutcome outcome;
    outcome.message = "The project " + QuotePath(fileName) + " could not be read: " + reason;
    return outcome;
}

ProjectReadOutcome NotAProject(const std::string& fileName)
{
    ProjectReadOutcome outcome;
    outcome.message = "The file " + QuotePath(fileName) + " is not a project file.";
    return outcome;
}

// A project file whose reading stopped: what the reader said, and on which line.
ProjectReadOutcome Damaged(const std::string& fileName, const Message& reason, int line)
{
    ProjectReadOutcome outcome;
    outcome.message =
        "The project " + QuotePath(fileName) + " is damaged: " + reason + " (line " + Number(line) + ").";
    return outcome;
}

ProjectReadOutcome ReadOlderProject(const std::string& fileName)
{
    std::istringstream stream;
    try {
        stream.str(ReadNativeFile(fileName));  // moved into the stream, not copied
    } catch (const FileError& error) {
        return Failure(fileName, error.reason().View() == kFileTooLarge
                                     ? error.reason()
                                     : Message("the file cannot be opened"));
    }
    OldOpen reader(stream);
    ProjectReadOutcome outcome;
    outcome.complete = reader.Read();
    outcome.ok = true;
    return outcome;
}

// The project file's bytes, read from the name as it stands (a backslash is part of a file name);
// nothing when the file cannot be read, with the reason when one is given.
std::optional<XMLMemoryText> ProjectText(const std::string& fileName, Message* reason = nullptr)
{
    try {
        return XMLMemoryText{ReadNativeFile(fileName)};
    } catch (const FileError& error) {
        if (reason)
            *reason = error.reason().View() == kFileTooLarge ? Message(kFileTooLarge)
                                                             : Message("the file cannot be read");
        return std::nullopt;
    }
}

// How the file's elements nest, learnt by reading it to its end into a fresh project with numbers that
// are no numbers passed over; no damage when the reading stops all the same, or when the elements nest
// and only their content is at fault.
XMLDamage NestingDamage(const std::string& fileName)
{
    ResetProject();
    ClearPieceList(GetProject()->Pieces, true);
    std::optional<XMLMemoryText> text = ProjectText(fileName);
    if (!text) return XMLDamage();
    LoomwiseReader reader(std::move(*text));
    reader.PassOverNonNumbers(true);
    try {
        reader.Parse();
    } catch (const std::exception&) {
        return XMLDamage();
    }
    return reader.damage().ofNesting() ? reader.damage() : XMLDamage();
}

// Read into the fresh project. A file that holds nothing of a project says so; one whose reading
// stopped, whose elements do not nest (one never closed, an end tag that closes another element than
// the innermost open one or no element at all), or whose content the reader found at fault (cut
// between two top-level elements, translation word lists that do not pair), is damaged, with the line.
ProjectReadOutcome ReadXmlProject(const std::string& fileName)
{
    Message reason;
    std::optional<XMLMemoryText> text = ProjectText(fileName, &reason);
    if (!text) return Failure(fileName, reason);
    LoomwiseReader reader(std::move(*text));
    try {
        reader.Parse();
    } catch (const std::bad_alloc&) {
        throw;  // no damage: the project is too large to hold
    } catch (const std::exception& error) {
        if (!reader.sawProjectElement()) return NotAProject(fileName);
        // A text taken for a number may be the content of an element that lost its end tag.
        if (const XMLDamage damage = NestingDamage(fileName))
            return Damaged(fileName, damage.Reason(), damage.line);
        return Damaged(fileName, FailureText(error), reader.currentLine());
    }
    if (const XMLDamage& damage = reader.damage()) {
        if (!reader.sawProjectElement()) return NotAProject(fileName);
        return Damaged(fileName, damage.Reason(), damage.line);
    }
    if (!GetProject()->FirstPiece() && !reader.sawProjectElement()) return NotAProject(fileName);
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

// The backup's name: the full path of the name with the extension of its file name (from the last dot
// after the last "/") replaced by ".bak". The name is the system's own, so a backslash is no separator.
std::string BackupName(const std::string& fileName)
{
    std::string base = fileName;
    const size_t slash = base.rfind('/');
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.erase(dot);
    std::error_code error;
    const fs::path full = fs::absolute(base + ".bak", error);
    return error ? base + ".bak" : full.lexically_normal().string();
}

// Keeps the file at the name as "name.bak" by the same rules as the save, when a file is there and the
// backup is not that file itself.
bool KeepBackup(const std::string& fileName, Message& reason)
{
    if (!NativeFileExists(fileName)) return true;
    const std::string backup = BackupName(fileName);
    std::error_code error;
    if (fs::equivalent(fileName, backup, error) && !error) return true;
    std::string why;
    const std::string& source = fileName;
    const bool kept = ReplaceFileWhole(
        backup, [&source](const std::string& temp) { return WriteAllBytes(temp, ReadNativeFile(source)); },
        why, source);
    if (!kept) reason = "the backup " + QuotePath(backup) + " cannot be replaced: " + Quote(why);
    return kept;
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
    // A FIFO or a device could keep the reading waiting for ever, or never end: only files are read.
    if (IsSpecialFile(fileName)) return Failure(fileName, kNotRegularFile);
    ClearPieceList(GetProject()->Pieces, true);
    ProjectReadOutcome outcome;
    try {
        outcome = IsOlderProjectName(fileName) ? ReadOlderProject(fileName) : ReadXmlProject(fileName);
    } catch (const std::bad_alloc&) {
        outcome = Failure(fileName, kFileTooLarge);  // read, but too large to hold as a project
    }
    if (outcome.ok && !GetProject()->FirstPiece()) {
        outcome = Failure(fileName, "it holds no pattern piece");
    }
    if (!outcome.ok) {
        ResetProject();
        return outcome;
    }
    GetProject()->CheckDuplicateConnections();
    outcome.renamed = RenamedStepsMessage(NameStepsApart());
    return outcome;
}

bool SaveProjectFile(const std::string& fileName, Message* reason)
{
    // The system's reasons and the refusals of the file's kind are short texts of the program and the
    // system, quoted as every text that is not a message is.
    const std::string refusal = ReplaceRefusal(fileName);
    Message why = refusal.empty() ? Message() : Message(Quote(refusal));
    const bool saved = why.Empty() && KeepBackup(fileName, why) && WriteProjectFile(fileName, &why);
    if (reason) *reason = why;
    return saved;
}

bool WriteProjectFile(const std::string& fileName, Message* reason)
{
    std::string why;
    const bool saved = ReplaceFileWhole(fileName, WriteProjectTo, why);
    if (reason) *reason = saved ? Message() : Message(Quote(why));  // the system's text
    return saved;
}

bool OpenProjectFile(std::string& fileName)
{
    if (!NativeFileExists(fileName)) return false;
    const ProjectReadOutcome outcome = ReadProjectFile(fileName);
    if (!outcome.ok) {
        if (theDisplay) theDisplay->ShowMessage(outcome.message, "Error");
        return false;
    }
    if (!outcome.renamed.Empty() && theDisplay) theDisplay->ShowMessage(outcome.renamed, "Warning");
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
