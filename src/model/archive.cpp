// Project archives: gathering the project file and its companion files, and unpacking an archive into
// the personal files folder.
#include "model/archive.h"

#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/text8.h"
#include "foundation/textfiles.h"
#include "foundation/zip.h"
#include "model/iterators.h"
#include "model/project.h"

#include <exception>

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
    // A table's file is named in the file system's encoding; its entry takes the table's own name.
    for (const MeasurementTableType* table : project.Tables)
        if (table && !table->FilePath().empty())
            archive.AddFileAs(table->FilePath(),
                              std::string(kMeasureTablesFolder) + "/" + table->Name + ".mmt");
}

// Where an import writes the entry, relative to the personal files folder: a table's entry holds the
// table's own name, its file is named in the file system's encoding (as the table looks it up); any
// other entry keeps the name it has.
std::string FileNameOfEntry(const std::string& entry)
{
    const std::string folder = kMeasureTablesFolder;
    if (entry.size() <= folder.size() + 1 || entry.compare(0, folder.size(), folder) != 0) return entry;
    const char separator = entry[folder.size()];
    const std::string name = entry.substr(folder.size() + 1);
    if ((separator != '/' && separator != '\\') || name.find_first_of("/\\") != std::string::npos ||
        ExtractExtension(name) != ".mmt")
        return entry;
    return folder + "/" + Cp1252ToUtf8(name);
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
    while (archive.NextEntry())
        if (archive.ReplacesDifferentFileAs(target, FileNameOfEntry(archive.entryName())))
            names.push_back(archive.entryName());
    return names;
}

// Refuses the whole import before anything is written when a file it would replace may not be
// replaced, so that such a refusal never leaves a project half imported. The archive is walked again
// afterwards.
void CheckImportTargets(ReadZip& archive, const std::string& target)
{
    while (archive.NextEntry()) archive.CheckTargetAs(target, FileNameOfEntry(archive.entryName()));
    archive.Rewind();
}

std::string ImportZip(const std::string& archivePath, std::string* readFailure)
{
    ReadZip archive(archivePath, kExportLabel);
    if (readFailure) *readFailure = archive.readFailure();
    if (!archive.isOpen()) return "";
    const std::string target = PersonalFilesFolder(true);
    CheckImportTargets(archive, target);
    std::string projectPath;
    while (archive.NextEntry()) {
        const std::string name = FileNameOfEntry(archive.entryName());
        const bool extracted = archive.ExtractEntryAs(target, name);
        // The file the entry became, whichever separator the archive used ("Designers\\Skirt.lw4").
        if (extracted && ExtractExtension(name) == ".lw4") projectPath = ReadZip::TargetOf(target, name);
    }
    return projectPath;
}

}  // namespace lw
