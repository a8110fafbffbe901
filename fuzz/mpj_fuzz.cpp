// Fuzz target of the older text project reader: any bytes read into a fresh project without fault or
// hang, every vertex read has its handler, and the project can be written as a project file.
#include "projectcheck.h"

#include "model/project.h"
#include "projectfiles/oldopen.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lw::ResetProject();
    lw::ClearPieceList(lw::GetProject()->Pieces, true);
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    lw::OldOpen reader(stream);
    reader.Read();
    CheckReadProject();
    return 0;
}
