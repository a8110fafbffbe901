// What the project-file fuzz targets ask of any project a reader made: every vertex has its handler,
// and the project can be written as a project file.
#pragma once

#include "model/iterators.h"
#include "projectfiles/projectwriter.h"

#include <cstdlib>

inline void CheckReadProject()
{
    lw::EachObject objects;
    while (lw::ObjectType* object = objects.Next())
        for (const lw::ConnectionType* vertex : object->Connections)
            if (!vertex->Handler()) std::abort();
    lw::SaveXML writer("/dev/null");
    if (!writer.Save()) std::abort();
}
