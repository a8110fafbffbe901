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

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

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
    std::istringstream stream;
    try {
        stream.str(ReadNativeFile(fileName));
    } catch (const FileError&) {
        return Failure(fileName, "the file cannot be opened");
    }
    OldOpen reader(stream);
    ProjectReadOutcome outcome;
    outcome.complete = reader.Read();
    outcome.ok = true;
    return outcome;
}

// The project file's bytes, read from the name as it stands (a backslash is part of a file name);
// nothing when the file cannot be read.
std::optional<XMLMemoryText> ProjectText(const std::string& fileName)
{
    try {
        return XMLMemoryText{ReadNativeFile(fileName)};
    } catch (const FileError&) {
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
    std::optional<XMLMemoryText> text = ProjectText(fileName);
    if (!text) return Failure(fileName, "the file cannot be read");
    LoomwiseReader reader(std::move(*text));
    try {
        reader.Parse();
    } catch (const std::exception& error) {
        if (!reader.sawProjectElement()) return NotAProject(fileName);
        // A text taken for a number may be the content of an element that lost its end tag.
        if (const XMLDamage damage = NestingDamage(fileName))
            return Damaged(fileName, damage.Reason(), damage.line);
        return Damaged(fileName, error.what(), reader.currentLine());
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

constexpr const char* kReadOnly = "the file is read-only";

// The file that writing to the name changes: the last file of a chain of symbolic links, or the name
// itself when it is no link. The name is the system's own: a backslash is part of a file name. Empty,
// with the reason, when the chain never ends.
std::string FinalTarget(const std::string& name, std::string& reason)
{
    fs::path target = name;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(target, error)) || error) return target.string();
        const fs::path link = fs::read_symlink(target, error);
        if (error) {
            reason = error.message();
            return "";
        }
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    reason = std::strerror(ELOOP);
    return "";
}

// Why the file at the path may not be replaced: it is a folder, or no regular file (a FIFO or a device
// would become a regular file), or its permission bits let nobody write it (root is no exception), or
// they do not let this process write it. Empty when it may, or when there is no file.
std::string WriteRefusal(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return "";  // a new file: the folder decides
    if (S_ISDIR(info.st_mode)) return std::strerror(EISDIR);
    if (!S_ISREG(info.st_mode)) return kNotRegularFile;
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return kReadOnly;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return errno == EACCES ? kReadOnly : std::strerror(errno);
    return "";
}

// The new file takes the permission bits of the file it replaces and, where the system allows, its
// owner and group (the group alone when only that may be given). A new name takes the bits of the
// model file when one is given (a first backup keeps its project's), else an ordinary file's.
void KeepAttributes(const std::string& target, const std::string& file, const std::string& model)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) {
        TakePermissionsOf(model.empty() ? target : model, file);
        return;
    }
    if (::chown(file.c_str(), info.st_uid, info.st_gid) != 0 &&
        ::chown(file.c_str(), static_cast<uid_t>(-1), info.st_gid) != 0) {
        // The saver owns the new file: the bits below still hold.
    }
    ::chmod(file.c_str(), info.st_mode & 07777);
}

// Replaces the file at the name whole or not at all: fill writes a temporary file beside the final
// target of the name's links, which then takes the target's place and attributes, so that a link
// stays a link. A file that more hard links name is replaced under this name only; its other names
// keep the previous content, as the backup does, rather than risk a file half written in place. False,
// with the reason and the file as it was, on any failure.
bool ReplaceWhole(const std::string& name, const std::function<bool(const std::string&)>& fill,
                  std::string& reason, const std::string& model = {})
{
    const std::string target = FinalTarget(name, reason);
    if (target.empty()) return false;
    reason = WriteRefusal(target);
    if (!reason.empty()) return false;
    const std::string temp = TemporaryFileBeside(target, ".lwsave.");
    if (temp.empty()) {
        reason = std::strerror(errno);
        return false;
    }
    std::error_code error;
    errno = 0;
    bool written = false;
    try {
        written = fill(temp);
    } catch (const std::exception& failure) {
        reason = failure.what();
    }
    if (written) {
        KeepAttributes(target, temp, model);
        fs::rename(temp, target, error);
        if (error) reason = error.message();
    } else if (reason.empty()) {
        reason = errno != 0 ? std::strerror(errno) : "the file cannot be written";
    }
    if (!written || error) {
        fs::remove(temp, error);
        return false;
    }
    return true;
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

// Copies the file's bytes into the temporary file by plain writes, so that a failure leaves the
// system's own reason in errno (a full device, a file size limit).
bool CopyBytes(const std::string& source, const std::string& temp)
{
    const std::string bytes = ReadNativeFile(source);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        done += static_cast<size_t>(wrote);
    }
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (done < bytes.size()) {
        errno = writeError;
        return false;
    }
    return closed;
}

// Keeps the file at the name as "name.bak" by the same rules as the save, when a file is there and the
// backup is not that file itself.
bool KeepBackup(const std::string& fileName, std::string& reason)
{
    if (!NativeFileExists(fileName)) return true;
    const std::string backup = BackupName(fileName);
    std::error_code error;
    if (fs::equivalent(fileName, backup, error) && !error) return true;
    std::string why;
    const std::string& source = fileName;
    const bool kept = ReplaceWhole(
        backup, [&source](const std::string& temp) { return CopyBytes(source, temp); }, why, source);
    if (!kept) reason = "the backup " + backup + " cannot be replaced: " + why;
    return kept;
}

// Why the file at the name cannot be saved before anything is written: its final target is read-only.
std::string SaveRefusal(const std::string& fileName)
{
    std::string reason;
    const std::string target = FinalTarget(fileName, reason);
    return target.empty() ? reason : WriteRefusal(target);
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

bool SaveProjectFile(const std::string& fileName, std::string* reason)
{
    std::string why = SaveRefusal(fileName);
    const bool saved = why.empty() && KeepBackup(fileName, why) && WriteProjectFile(fileName, &why);
    if (reason) *reason = why;
    return saved;
}

bool WriteProjectFile(const std::string& fileName, std::string* reason)
{
    std::string why;
    const bool saved = ReplaceWhole(fileName, WriteProjectTo, why);
    if (reason) *reason = saved ? std::string() : why;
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
