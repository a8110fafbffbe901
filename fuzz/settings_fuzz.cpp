// Fuzz target of the settings store on a damaged file: any file loads; the values the program writes
// over it are saved and read back the same, whatever else the file held.
#include "foundation/errors.h"
#include "foundation/settings.h"
#include "scratchfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = ScratchFile("settings", ".cfg");
    WriteFile(path, data, size);
    {
        lw::Sql settings(lw::Sql::FilePath{path}, "LOOMWISE");
        if (lw::SettingsFileMissing) std::abort();
        // Whatever the file holds, the reads answer a text or the default and never raise.
        settings.ReadString("Key1", "d");
        settings.ReadFloat("Left", 7);
        settings.WriteString("Key1", "1");
        settings.WriteFloat("W", 0.5);
        settings.WriteString("Folder", "/home/designer/Documents");
    }  // saved here
    {
        lw::Sql again(lw::Sql::FilePath{path}, "LOOMWISE");
        if (again.ReadString("Key1", "d") != "1") std::abort();
        if (again.ReadFloat("W", 7) != 0.5) std::abort();
        if (again.ReadString("Folder", "d") != "/home/designer/Documents") std::abort();
        again.WriteString("Key1", "1");  // the saved file is read and saved again
    }
    std::remove(path.c_str());
    std::remove((path + ".tmp").c_str());
    return 0;
}
