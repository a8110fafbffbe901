// The finishing pass of a prepared entry: the vertex kinds and notches of Cutwright's drawing copied
// onto the objects that the drawn styles hold, then the entry's records ended.
#pragma once

#include "traceimport/tracerecords.h"

namespace lw {

// For every "End" object that has an object, in "EndPos" order: a created object that the command gave
// neither a name nor a vertex leaves its style (with a line of the report); any other is marked closed
// and its vertices take, in order, the "Notch", "NotchDir" and "PointType" of the "Points" of its own
// "End" item ("Closed" 0, "Xarc" 1, "Corner" 2, "Open" 3 and the object open; another text leaves the
// kind) while both have one. A notch outside 0 to 5 reads as 0, with a line of the report. Then the
// entry's records end (CommandType::EndEntry).
void FinishCommand(CommandType& command);

// The vertex kind that a "PointType" text gives; -1 for a text that changes nothing.
int32_t VertexKindOfPointType(const std::string& pointType);

}  // namespace lw
