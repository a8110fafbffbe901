// Fuzz target of the project file reader: any bytes read into a fresh project without fault, every
// vertex read has its handler, and the project can be written again.
#include "model/iterators.h"
#include "model/project.h"
#include "projectfiles/projectreader.h"
#include "projectfiles/projectwriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
    lw::EachObject objects;
    while (lw::ObjectType* object = objects.Next())
        for (const lw::ConnectionType* vertex : object->Connections)
            if (!vertex->Handler()) std::abort();
    lw::SaveXML writer("/dev/null");
    if (!writer.Save()) std::abort();
    return 0;
}
