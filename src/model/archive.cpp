// Project archives: gathering the project file and its companion files, and unpacking an archive into
// the personal files folder.
#include "model/archive.h"

#include "foundation/errors.h"
#include "foundation/folders.h"
#include "foundation/letterforms.h"
#include "foundation/paths.h"
#include "foundation/quoted.h"
#include "foundation/text8.h"
#include "foundation/textfiles.h"
#include "foundation/zip.h"
#include "model/iterators.h"
#include "model/project.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>

namespace lw {

namespace {

// The project file under its path in the personal files folder, or, saved elsewhere, in the archive's
// Designers folder, where an import unpacks it. False when the file cannot be read.
bool AddProjectFile(WriteZip& archive, const std::string& projectPath, const std::string& base)
{
    return archive.AddFile(projectPath, base) ||
           archive.AddFileAs(projectPath, std::string(kDesignersFolder) + "/" + ExtractName(projectPath));
}

// The companion files that lie in the personal files folder; others are left out.
void AddCompanionFiles(WriteZip& archive, const LoomwiseDataClass& project, const std::string& base)
{
    EachMeasure measures;
    while (const pMeasureType measure = measures.Next()) {
        if (measure->HasPicture()) archive.AddFile(measure->PicturePath(), base);
        if (measure->HasText()) archive.AddFile(measure->TextPath(), base);
    }
    EachStyle styles;
    while (const StyleTree* style = styles.Next())
        if (style->PictureFileExists()) archive.AddFile(style->PictureFilePath(), base);
    // A table's file is named by the table's own name in the file system's encoding; so is its entry.
    for (const MeasurementTableType* table : project.Tables)
        if (table && !table->FilePath().empty())
            archive.AddFileAs(table->FilePath(),
                              std::string(kMeasureTablesFolder) + "/" + FileNameOfText(table->Name + ".mmt"));
}

// The name an archive this program exported before gave a file whose name was already UTF-8: its bytes
// taken for Windows-1252 and encoded once more ("R\xC3\x83\xC2\xB6ck" for "R\xC3\xB6ck"). Nothing for
// any other name: one that does not go back to Windows-1252 whole, or whose bytes then are no UTF-8
// beyond plain ASCII.
std::optional<std::string> UndoneDoubleEncoding(const std::string& entry)
{
    const std::string once = Utf8ToCp1252(entry);
    const bool beyondAscii =
        std::any_of(once.begin(), once.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (!beyondAscii || Cp1252ToUtf8(once) != entry || !IsUtf8(once)) return std::nullopt;
    return once;
}

// Where an import writes the entry, relative to the personal files folder: under the name it has, in
// the file system's encoding, its letters composed (a system that writes names decomposed writes "o"
// and a combining diaeresis where the project's text has "ö"). An archive of this program's own (its
// label as comment) may come from an earlier export, which encoded names that were UTF-8 already a
// second time: those get their name back.
std::string FileNameOfEntry(const ReadZip& archive)
{
    if (archive.comment() == kExportLabel)
        if (std::optional<std::string> once = UndoneDoubleEncoding(archive.entryName()))
            return ComposedLetters(*once);
    return ComposedLetters(archive.entryName());
}

// Why the import did not write an entry whose file an earlier entry of the same archive wrote.
constexpr const char* kWrittenBefore = "names the file an earlier entry of the archive became";

// Why the import did not write an entry, as the user reads it.
Message RefusalText(EntryRefusal refusal)
{
    switch (refusal) {
        case EntryRefusal::noName:
            return "names no file";
        case EntryRefusal::outside:
            return "names a place outside the personal files folder";
        case EntryRefusal::controlCharacter:
            return "holds a character that no file name may hold";
        case EntryRefusal::damaged:
            return "is damaged";
        case EntryRefusal::unreadable:
            return "is encrypted or compressed in a way that cannot be read";
        case EntryRefusal::insideFile:
            return "needs a folder where a file stands";
        case EntryRefusal::fileOverFolder:
            return "is a file where a folder stands";
        case EntryRefusal::folderOverFile:
            return "is a folder where a file stands";
        case EntryRefusal::none:
            break;
    }
    return "was not extracted";
}

// An entry's name as a message shows it: the model's 8-bit text, control characters as '?', quoted as
// every path in a message is (QuotePath).
Quoted ShownEntryName(const std::string& name)
{
    std::string shown = Utf8ToCp1252(name);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return QuotePath(shown);
}

// Extracts the current entry under the name; why it wrote nothing, or "" when it was written. A file
// that cannot be written (a name too long for the file system, say) is refused alone with the
// system's reason, so that no entry ends the import for the others.
Message ExtractionRefusal(ReadZip& archive, const std::string& target, const std::string& name)
{
    try {
        if (archive.ExtractEntryAs(target, name)) return {};
    } catch (const FileError& error) {
        return "cannot be written: " + error.reason();
    }
    return RefusalText(archive.refusal());
}

// Why the archive was read in part: its end is missing, or its directory is damaged.
constexpr const char* kCutShort = "it is cut short: only the entries before the cut could be extracted";
constexpr const char* kDamaged = "it is damaged: only its whole entries could be extracted";

// Why the archive's file, read whole, is refused as an archive or read in part, as the user reads it;
// "" when it is no archive at all (it then holds no project) or was opened whole.
Message ArchiveRefusalText(const ReadZip& archive)
{
    if (archive.cutShort() && archive.archiveRefusal() == ArchiveRefusal::none) return kCutShort;
    if (archive.cutShort() && archive.archiveRefusal() == ArchiveRefusal::damaged) return "it is cut short";
    if (archive.directoryDamaged() && archive.archiveRefusal() == ArchiveRefusal::none) return kDamaged;
    switch (archive.archiveRefusal()) {
        case ArchiveRefusal::sameName:
            return "two of its entries have the same name: " + ShownEntryName(archive.refusedName());
        case ArchiveRefusal::notUtf8:
            return "the name of an entry is marked as UTF-8 but is not UTF-8: " +
                   ShownEntryName(archive.refusedName());
        case ArchiveRefusal::damaged:
            return "it is damaged";
        case ArchiveRefusal::notAnArchive:
        case ArchiveRefusal::none:
            break;
    }
    return "";
}

// Lists an entry that a damaged archive or its cut lost, by the name its header or the directory gives
// it. One whose name is lost too is left out: the archive's reason says that it was read in part.
void NoteLostEntry(const LostEntry& lost, std::vector<RefusedEntry>& refused)
{
    if (lost.name.empty()) return;
    const std::string name = ComposedLetters(lost.name);
    const Message why = lost.cut ? Message("is cut short") : Message("is damaged");
    refused.push_back({ShownEntryName(name), why, ExtractExtension(name) == ".lw4"});
}

// Gathers the project file and its companion files; the reason when the project file cannot be stored.
std::string GatherFiles(WriteZip& archive, const LoomwiseDataClass& project)
{
    const std::string base = PersonalFilesFolder(true);
    // An unsaved project has no file to store ("NoName" names none).
    if (project.FileName.empty() || !AddProjectFile(archive, project.ProjectFileName(), base))
        return "the project file " + project.ProjectFileName() + " cannot be read";
    AddCompanionFiles(archive, project, base);
    return "";
}

}  // namespace

bool ExportZip(const LoomwiseDataClass& project, const std::string& archivePath, std::string* reason)
{
    WriteZip archive(archivePath, kExportLabel);
    std::string why;
    try {
        why = GatherFiles(archive, project);
    } catch (const std::exception& error) {
        why = error.what();
    }
    if (!why.empty()) {
        archive.Discard();  // no archive without its project
    } else if (!archive.Finish()) {
        why = archive.error();
    }
    if (reason) *reason = why;
    return why.empty();
}

std::vector<std::string> ImportReplacements(const std::string& archivePath)
{
    ReadZip archive(archivePath, kExportLabel);
    const std::string target = PersonalFilesFolder(true);
    std::vector<std::string> names;
    while (archive.NextEntry()) {
        const std::string name = FileNameOfEntry(archive);
        if (archive.ReplacesDifferentFileAs(target, name)) names.push_back(Utf8ToCp1252(name));
    }
    return names;
}

// Refuses the whole import before anything is written when a file it would replace may not be
// replaced, so that such a refusal never leaves a project half imported. The archive is walked again
// afterwards.
void CheckImportTargets(ReadZip& archive, const std::string& target)
{
    while (archive.NextEntry()) archive.CheckTargetAs(target, FileNameOfEntry(archive));
    archive.Rewind();
}

std::string ImportZip(const std::string& archivePath, Message* readFailure,
                      std::vector<RefusedEntry>* refused)
{
    ReadZip archive(archivePath, kExportLabel);
    if (readFailure)
        *readFailure = archive.readFailure().Empty() ? ArchiveRefusalText(archive) : archive.readFailure();
    if (!archive.isOpen()) return "";
    const std::string target = PersonalFilesFolder(true);
    CheckImportTargets(archive, target);
    std::string projectPath;
    std::set<std::string> written;  // the files this import wrote: a later entry never replaces one
    const std::vector<LostEntry>& lost = archive.lostEntries();
    auto nextLost = lost.begin();
    for (std::size_t walked = 0;; ++walked) {
        // The entries a damaged archive or its cut lost come in the archive's order, among the others.
        for (; nextLost != lost.end() && nextLost->before <= walked; ++nextLost)
            if (refused) NoteLostEntry(*nextLost, *refused);
        if (!archive.NextEntry()) break;
        const std::string name = FileNameOfEntry(archive);
        const std::string file = ReadZip::TargetOf(target, name);
        const bool project = ExtractExtension(name) == ".lw4";
        const bool again = IsSafeEntryName(name) && written.count(file) != 0;
        const Message why = again ? Message(kWrittenBefore) : ExtractionRefusal(archive, target, name);
        if (!why.Empty()) {
            if (refused) refused->push_back({ShownEntryName(name), why, project});
            continue;
        }
        if (name.back() != '/' && name.back() != '\\') written.insert(file);  // a folder is no file
        // The file the entry became, whichever separator the archive used ("Designers\\Skirt.lw4").
        if (project) projectPath = file;
    }
    for (; refused && nextLost != lost.end(); ++nextLost) NoteLostEntry(*nextLost, *refused);
    return projectPath;
}

}  // namespace lw
