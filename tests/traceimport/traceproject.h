// The project that trace imports are tried on, built in code.
//
// Piece "Front": its root style "Front" holds the points A, B, C and K and three outlines:
//   "FrontOutline"  Start (line), A (curve start, notch 1 with its direction), B (the curve's corner), C;
//   "Facing"        A, K, C: the object that the MACRO entries of the tests hide;
//   "Pocket"        K, B (open end): an open object.
// The root has three children, each holding inherited copies of its points and objects: "Front Short",
// "Front Long" (with its own child "Front Long Lined") and "Front Cropped"; their leaves in pre-order are
// Front Short (0), Front Long Lined (1) and Front Cropped (2).
// Piece "Back": its root style "Back", no children, holds the points D and E and "BackOutline" (Start,
// D, E).
#pragma once

#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

#include <string>
#include <utility>
#include <vector>

namespace lwtest {

inline void AddTracePoint(lw::StyleTree& style, const std::string& name, double x, double y)
{
    lw::pMacPointType point = lw::MakePoint("Cord");
    point->SetNameRaw(name);
    point->X = x;
    point->Y = y;
    style.AppendPoint(point);
}

// An outline on the points, each with its vertex kind; its handlers made from the kinds.
inline lw::ObjectType* AddTraceOutline(lw::StyleTree& style, const std::string& name,
                                       const std::vector<std::pair<std::string, int>>& vertices)
{
    auto* object = new lw::ObjectType;
    object->Name = name;
    for (const auto& [point, kind] : vertices) {
        auto* vertex = new lw::ConnectionType(object, nullptr, point);
        vertex->Kind = kind;
        object->LinkConnection(vertex);
    }
    object->RebuildHandlers();
    style.Data.Objects.AddAtTail(object);
    return object;
}

// Replaces the project by the fixture described above.
inline void BuildTraceProject()
{
    lw::LoomwiseDataClass* project = lw::NewProject();
    lw::PieceType& front = *project->FirstPiece();
    lw::StyleTree& root = *front.Root;
    root.Data.Caption = "Front";
    AddTracePoint(root, "A", 4, 0);
    AddTracePoint(root, "B", 4, 6);
    AddTracePoint(root, "C", 0, 6);
    AddTracePoint(root, "K", 2, 3);
    lw::ObjectType* outline = AddTraceOutline(root, "FrontOutline",
                                              {{"Start", lw::kLineVertex},
                                               {"A", lw::kArcStartVertex},
                                               {"B", lw::kArcCornerVertex},
                                               {"C", lw::kLineVertex}});
    outline->ConnectionAt(1)->Notch = 1;
    outline->ConnectionAt(1)->NotchDir = true;
    AddTraceOutline(root, "Facing", {{"A", lw::kLineVertex}, {"K", lw::kLineVertex}, {"C", lw::kLineVertex}});
    AddTraceOutline(root, "Pocket", {{"K", lw::kLineVertex}, {"B", lw::kOpenEndVertex}});
    root.AddSubStyle("Front Short");
    root.AddSubStyle("Front Long")->AddSubStyle("Front Long Lined");
    root.AddSubStyle("Front Cropped");

    auto* back = new lw::PieceType("Back");
    project->Pieces.AddAtTail(back);
    AddTracePoint(*back->Root, "D", 3, 0);
    AddTracePoint(*back->Root, "E", 3, 5);
    AddTraceOutline(*back->Root, "BackOutline",
                    {{"Start", lw::kLineVertex}, {"D", lw::kLineVertex}, {"E", lw::kLineVertex}});
}

}  // namespace lwtest
