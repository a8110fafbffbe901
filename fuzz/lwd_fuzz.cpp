// Fuzz target of the widget definition reader: any text reads into definitions or stops with a
// conversion failure, and whatever was read copies, draws its icon, writes and reads again without harm.
#include "foundation/errors.h"
#include "model/lwdfiles.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Reads the bytes into list; a conversion failure ends the read, any other exception is a fault.
void Read(const std::string& bytes, lw::DefinitionList& list)
{
    try {
        lw::LoadDefinition reader(lw::XMLMemoryText{bytes}, list);
        reader.Parse();
    } catch (const lw::ConversionError&) {
        // A number element that holds no number: what was read so far stays.
    }
}

char g_scratch[] = "/tmp/lwd_fuzz_XXXXXX";

void RemoveScratch()
{
    std::remove(g_scratch);
}

// One file per process for the writer's output, removed at exit.
const char* ScratchPath()
{
    static const bool made = [] {
        const int fd = ::mkstemp(g_scratch);
        if (fd < 0) std::abort();
        ::close(fd);
        std::atexit(RemoveScratch);
        return true;
    }();
    (void)made;
    return g_scratch;
}

std::string ReadBack(const std::string& path)
{
    std::string bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
        std::fclose(file);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lw::DefinitionList list;
    Read(std::string(reinterpret_cast<const char*>(data), size), list);
    for (lw::DefinitionClass* definition : list) {
        std::unique_ptr<lw::DefinitionClass> copy(lw::CopyDefinition(*definition));
        (void)copy->IconBitmap();
        (void)copy->DisabledIconBitmap();
    }
    {
        lw::SaveDefinition writer(ScratchPath());
        writer.SavePackage(list);
        if (!writer.Close()) std::abort();
    }
    lw::DefinitionList again;
    Read(ReadBack(ScratchPath()), again);
    return 0;
}
