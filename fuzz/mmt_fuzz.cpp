// Fuzz target of the measurement table import: any file either imports whole or is refused whole with
// the project unchanged; a table is imported only under a name that is a file name of the tables'
// folder, and an imported table saves there and reads back with the same name, title and items.
#include "foundation/errors.h"
#include "foundation/folders.h"
#include "model/measuretables.h"
#include "model/project.h"
#include "scratchfile.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

char g_folder[] = "/tmp/mmt_fuzz_XXXXXX";

void RemoveFolder()
{
    const std::string command = std::string("rm -rf '") + g_folder + "'";
    if (std::system(command.c_str()) != 0) std::fputs("could not remove the scratch folder\n", stderr);
}

// One folder per process, holding the input file and the personal files folder; removed at exit.
const std::string& Folder()
{
    static const std::string folder = [] {
        if (!::mkdtemp(g_folder)) std::abort();
        std::atexit(RemoveFolder);
        ::setenv("LOOMWISE_DOCUMENTS", g_folder, 1);
        return std::string(g_folder);
    }();
    return folder;
}

std::vector<std::string> ItemNames(const lw::MeasurementTableType& table)
{
    std::vector<std::string> names;
    for (const lw::MeasTableItem* item : table.Items) names.push_back(item->Name);
    return names;
}

// The file lies directly in the tables' folder.
bool InTablesFolder(const std::string& path)
{
    std::string folder = lw::PersonalFullPath(lw::kMeasureTablesFolder, "x");
    folder.pop_back();
    return path.compare(0, folder.size(), folder) == 0 && path.find('/', folder.size()) == std::string::npos;
}

std::vector<std::string> MeasureNames(const lw::LoomwiseDataClass& project)
{
    std::vector<std::string> names;
    for (const lw::pMeasureType& measure : project.Measurements) names.push_back(measure->Name);
    return names;
}

// Whether the saved file can give the table back: texts without the characters that delimit fields
// and lines within the length that lines are read in.
bool Representable(const lw::LoomwiseDataClass& project, const lw::MeasurementTableType& table)
{
    auto plain = [](const std::string& text) { return text.find_first_of("\t\"\r\n") == std::string::npos; };
    if (table.Name.empty() || !plain(table.Name) || !plain(table.Title)) return false;
    for (const lw::pMeasureType& measure : project.Measurements) {
        const std::string picture = measure->GetStringParam("Picture");
        if (!plain(measure->Name) || !plain(picture) || picture.size() > 800) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = Folder() + "/input.mmt";
    WriteFile(input, data, size);
    lw::LoomwiseDataClass* project = lw::NewProject();
    project->Metric = size > 0 && (data[0] & 1);

    lw::MeasurementTableType scratch;
    try {
        if (!project->ImportTable(input, scratch, false)) std::abort();
    } catch (const lw::TableImportError&) {
        // Refused for its name alone: the import that makes measurements is refused as well.
        if (scratch.Saved || scratch.Count() != 0) std::abort();
        lw::MeasurementTableType again;
        try {
            project->ImportTable(input, again, true);
            std::abort();
        } catch (const lw::TableImportError&) {
        }
        if (MeasureNames(*project) != std::vector<std::string>{"(None)"}) std::abort();
        lw::DeleteProject();
        return 0;
    }
    if (MeasureNames(*project) != std::vector<std::string>{"(None)"}) std::abort();
    if (!lw::TableNameFault(scratch.Name).empty()) std::abort();

    auto* table = new lw::MeasurementTableType;
    project->Tables.AddAtTail(table);
    try {
        project->ImportTable(input, *table, true);
    } catch (const lw::TableImportError&) {
        if (table->Count() != 0 || table->Saved || MeasureNames(*project).size() != 1) std::abort();
        lw::DeleteProject();
        return 0;
    }
    if (table->Count() != scratch.Count() || project->Measurements.front()->Type != "(None)") std::abort();
    for (const lw::pMeasureType& measure : project->Measurements)
        if (measure->Name.empty() || measure->Name.size() > 80) std::abort();
    if (!InTablesFolder(table->FilePath())) std::abort();
    if (Representable(*project, *table) && project->SaveTable(*table)) {
        lw::MeasurementTableType again;
        if (!project->ImportTable(table->FilePath(), again, false)) std::abort();
        if (again.Name != table->Name || again.Title != table->Title || ItemNames(again) != ItemNames(*table))
            std::abort();
    }
    lw::DeleteProject();
    return 0;
}
