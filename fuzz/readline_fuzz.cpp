// Fuzzes line reading: any file ends in a closed stream, and the lines hold every byte but the line ends.
#include "foundation/textfiles.h"
#include "scratchfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string path = ScratchFile("readline");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    std::ifstream in(path);
    std::string joined;
    size_t calls = 0;
    while (in.is_open()) {
        const std::string line = lw::ReadLine(in);
        if (line.size() > 1023 || line.find('\n') != std::string::npos) std::abort();
        joined += line;
        if (++calls > input.size() + 3) std::abort();  // the stream must close
    }
    std::string expected;
    for (char c : lw::ReplaceAll(input, "\r\n", "\n"))
        if (c != '\n') expected.push_back(c);
    if (joined != expected) std::abort();
    unlink(path.c_str());
    return 0;
}
