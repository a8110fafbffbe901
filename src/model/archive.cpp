// Project archives: gathering the project file and its companion files, and unpacking an archive into
// the personal files folder.
#include "model/archive.h"

#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/zip.h"
#include "model/iterators.h"
#include "model/project.h"

namespace lw {

bool ExportZip(const LoomwiseDataClass& project, const std::string& archivePath)
{
    WriteZip archive(archivePath, kExportLabel);
    const std::string base = PersonalFilesFolder(true);
    archive.AddFile(project.ProjectFileName(), base);
    EachMeasure measures;
    while (const pMeasureType measure = measures.Next()) {
        if (measure->HasPicture()) archive.AddFile(measure->PicturePath(), base);
        if (measure->HasText()) archive.AddFile(measure->TextPath(), base);
    }
    EachStyle styles;
    while (const StyleTree* style = styles.Next())
        if (style->PictureFileExists()) archive.AddFile(style->PictureFilePath(), base);
    for (const MeasurementTableType* table : project.Tables)
        if (table) archive.AddFile(table->FilePath(), base);
    return archive.Finish();
}

std::string ImportZip(const std::string& archivePath)
{
    ReadZip archive(archivePath, kExportLabel);
    if (!archive.isOpen()) return "";
    const std::string target = PersonalFilesFolder(true);
    std::string projectPath;
    while (archive.NextEntry()) {
        const std::string name = archive.entryName();
        const bool extracted = archive.ExtractEntry(target);
        if (extracted && ExtractExtension(name) == ".lw4") projectPath = PersonalFilePath(name);
    }
    return projectPath;
}

}  // namespace lw
