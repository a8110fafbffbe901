// traceimport_tracegen: writes a generated trace of the import benchmark, for timing and measuring
// the memory of "lwdump --import-trace tests/data/traceimport/traceproject.lw4 TRACE OUT" as a whole.
//   traceimport_tracegen move|notch COUNT OUT
#include "generatedtraces.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    int count = 0;
    const char* text = argc == 4 ? argv[2] : "";
    const auto [end, error] = std::from_chars(text, text + std::strlen(text), count);
    const std::string kind = argc == 4 ? argv[1] : "";
    if (argc != 4 || error != std::errc() || *end != '\0' || count < 0 ||
        (kind != "move" && kind != "notch")) {
        std::fputs("usage: traceimport_tracegen move|notch COUNT OUT\n", stderr);
        return 2;
    }
    const std::string entry = kind == "move" ? lwbench::MoveEntry() : lwbench::NotchEntry();
    std::ofstream file(argv[3], std::ios::binary);
    file << lwbench::MacroEntry();
    for (int n = 0; n < count; ++n) file << entry;
    file.close();
    if (!file) {
        std::fprintf(stderr, "traceimport_tracegen: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
