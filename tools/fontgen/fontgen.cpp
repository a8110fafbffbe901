// fontgen: writes the program's stroked font (code page 437 order) from the Hershey simplex fonts.
// Usage: fontgen ROMAN.jhf GREEK.jhf OUTPUT.chr   (e.g. rowmans.jhf and greeks.jhf)
#include "chrwriter.h"
#include "cp437.h"
#include "hershey.h"

#include <cstdio>
#include <exception>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ROMAN.jhf GREEK.jhf OUTPUT.chr\n", argv[0]);
        return 2;
    }
    try {
        auto shapes = fontgen::CodePage437(fontgen::ReadJhf(argv[1]), fontgen::ReadJhf(argv[2]));
        std::vector<uint8_t> bytes = fontgen::WriteChr(shapes);
        std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "fontgen: cannot write %s\n", argv[3]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fontgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
