// Reads arbitrary bytes as an export archive and extracts every entry; nothing may land outside the target.
#include "foundation/errors.h"
#include "foundation/zip.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A private folder holding the archive and the target folder, removed when the process ends.
struct Sandbox {
    fs::path root = fs::temp_directory_path() / ("lw-zip-fuzz-" + std::to_string(getpid()));
    fs::path archive = root / "archive.zip";
    fs::path target = root / "deep" / "target";
    Sandbox() { fs::create_directories(target); }
    ~Sandbox()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// Everything below the sandbox other than the archive must lie below the target folder.
void CheckNothingEscaped(const Sandbox& box)
{
    for (const auto& entry : fs::recursive_directory_iterator(box.root)) {
        const fs::path& path = entry.path();
        if (path == box.archive || path == box.root / "deep" || path == box.target) continue;
        // Outside when the path from the target climbs: its first part is "..", not a name beginning
        // with two dots.
        const fs::path relative = fs::relative(path, box.target);
        if (relative.empty() || *relative.begin() == "..") std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Sandbox box;
    {
        std::ofstream out(box.archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    lw::ReadZip reader(box.archive.string(), "Loomwise Export File");
    for (int walked = 0; walked < 64 && reader.NextEntry(); ++walked) {
        try {
            reader.ExtractEntry(box.target.string());
        } catch (const lw::FileError&) {
            // a file the system cannot write (a name too long for it, say)
        }
    }
    CheckNothingEscaped(box);
    std::error_code ec;
    fs::remove_all(box.target, ec);
    fs::create_directories(box.target, ec);
    return 0;
}
