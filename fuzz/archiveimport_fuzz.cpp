// Fuzz target of Import Project: any bytes, taken as an export archive, are listed for replacement and
// imported into a scratch personal files folder; nothing lands outside that folder, the files beside it
// stay as they were, and the project named by the import lies inside it and is a file the import wrote.
#include "foundation/errors.h"
#include "foundation/folders.h"
#include "foundation/zip.h"
#include "model/archive.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const char kSentinelText[] = "beside the personal files folder";

// One folder per process: the archive, the documents folder with the personal files folder and, beside
// it and above it, files that no import may touch. Removed when the process ends.
struct Scratch {
    fs::path root;
    fs::path archive;
    fs::path personal;
    fs::path sentinels[3];

    Scratch()
    {
        char pattern[] = "/tmp/archiveimport_fuzz_XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        root = pattern;
        archive = root / "in.zip";
        const fs::path documents = root / "documents";
        ::setenv("LOOMWISE_DOCUMENTS", documents.c_str(), 1);
        personal = fs::path(lw::PersonalFilesFolder(false));
        sentinels[0] = root / "outside.txt";
        sentinels[1] = documents / "outside.txt";
        sentinels[2] = personal.parent_path() / "outside.txt";
        for (const fs::path& sentinel : sentinels) {
            fs::create_directories(sentinel.parent_path());
            std::ofstream(sentinel, std::ios::binary) << kSentinelText;
        }
    }
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    bool IsSentinel(const fs::path& path) const
    {
        for (const fs::path& sentinel : sentinels)
            if (path == sentinel) return true;
        return false;
    }
};

bool Inside(const fs::path& path, const fs::path& folder)
{
    const fs::path relative = path.lexically_relative(folder);  // climbing when its first part is ".."
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Everything below the scratch folder is the archive, a folder on the way to the personal files
// folder, an untouched file beside it, or lies inside it.
void CheckNothingEscaped(const Scratch& scratch)
{
    for (const auto& entry : fs::recursive_directory_iterator(scratch.root)) {
        const fs::path& path = entry.path();
        if (path == scratch.archive || Inside(path, scratch.personal)) continue;
        if (scratch.IsSentinel(path)) {
            if (!entry.is_regular_file() || Contents(path) != kSentinelText) std::abort();
            continue;
        }
        const bool onTheWay = path == scratch.personal || Inside(scratch.personal, path);
        if (!entry.is_directory() || !onTheWay) std::abort();
    }
    for (const fs::path& sentinel : scratch.sentinels)
        if (!fs::exists(sentinel)) std::abort();
}

// A project file the archive may replace, so that the comparison of entries with files on disk runs.
void PlaceEarlierFiles(const Scratch& scratch)
{
    fs::create_directories(scratch.personal / "Designers");
    std::ofstream(scratch.personal / "Designers" / "Shirt.lw4", std::ios::binary) << "<project/>";
    fs::create_directories(scratch.personal / "MeasureTables");
    std::ofstream(scratch.personal / "MeasureTables" / "Women.mmt", std::ios::binary)
        << "Women\tStandard\t0\t\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Scratch scratch;
    {
        std::ofstream out(scratch.archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    PlaceEarlierFiles(scratch);
    lw::ImportReplacements(scratch.archive.string());
    std::string project;
    try {
        project = lw::ImportZip(scratch.archive.string());
    } catch (const lw::FileError&) {
        // a file there that may not be replaced refuses the whole import before anything is written
    }
    const std::string prefix = lw::PersonalFilesFolder(true);
    if (!project.empty() &&
        (project.rfind(prefix, 0) != 0 || !lw::IsSafeEntryName(project.substr(prefix.size()))))
        std::abort();
    // The project named is the file an entry became, whatever separators the entry's name used.
    std::error_code error;
    if (!project.empty() && (!fs::is_regular_file(project, error) || !Inside(project, scratch.personal)))
        std::abort();
    CheckNothingEscaped(scratch);
    std::error_code ignored;
    fs::remove_all(scratch.personal, ignored);
    return 0;
}
