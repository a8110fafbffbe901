# Turns a binary file into a C++ source that defines lw::EmbeddedFontData() over its bytes.
# Usage: cmake -DINPUT=<file> -DOUTPUT=<source.cpp> -P embed.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
if(hexLength EQUAL 0)
  message(FATAL_ERROR "embed.cmake: ${INPUT} is empty")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x..," 16 row)  # CMake's regular expressions have no {n}
string(REGEX REPLACE "(${row})" "\\1\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
"// Generated at build time from ${name}; do not edit.
#include \"drawing/fontstroked.h\"

namespace lw {

namespace {

const uint8_t kFontData[] = {
    ${bytes}
};

}  // namespace

std::span<const uint8_t> EmbeddedFontData() { return kFontData; }

}  // namespace lw
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
