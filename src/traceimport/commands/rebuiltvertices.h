// Emptying the vertex list of an object that an edit command rebuilds on new points.
#pragma once

#include "model/objects.h"

#include <vector>

namespace lw {

// Destroys every vertex of the object: the preparation's copies, which nothing else refers to.
inline void ClearRebuiltVertices(ObjectType& object)
{
    const std::vector<ConnectionType*> vertices(object.Connections.begin(), object.Connections.end());
    for (ConnectionType* vertex : vertices) object.DestroyConnection(vertex);
}

}  // namespace lw
