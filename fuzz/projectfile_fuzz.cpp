// Fuzz target of the project file reader: any bytes read into a fresh project without fault, every
// vertex read has its handler, and the project can be written again.
#include "projectcheck.h"

#include "model/project.h"
#include "projectfiles/projectreader.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lw::ResetProject();
    lw::ClearPieceList(lw::GetProject()->Pieces, true);
    try {
        lw::LoomwiseReader reader(lw::XMLMemoryText{std::string(reinterpret_cast<const char*>(data), size)});
        reader.Parse();
    } catch (const std::exception&) {
        // A number element without a number, or nesting too deep: the open refuses such a file.
    }
    CheckReadProject();
    return 0;
}
