// The project that trace imports are tried on, built in code: two pieces, the first with a child
// style, points in both, and an outline in each whose vertices include a curve pair (a curve start and
// its corner).
#pragma once

#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

#include <string>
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

// Replaces the project by the fixture: piece "Front" (root style with the child "Front Long") and piece
// "Back", each root with points and one outline.
inline void BuildTraceProject()
{
    lw::LoomwiseDataClass* project = lw::NewProject();
    lw::PieceType& front = *project->FirstPiece();
    front.Root->Data.Caption = "Front";
    AddTracePoint(*front.Root, "F1", 4, 0);
    AddTracePoint(*front.Root, "F2", 4, 6);
    AddTracePoint(*front.Root, "F3", 0, 6);
    AddTraceOutline(*front.Root, "FrontOutline",
                    {{"Start", lw::kLineVertex},
                     {"F1", lw::kArcStartVertex},
                     {"F2", lw::kArcCornerVertex},
                     {"F3", lw::kLineVertex}});
    front.Root->AddSubStyle("Front Long");

    auto* back = new lw::PieceType("Back");
    project->Pieces.AddAtTail(back);
    AddTracePoint(*back->Root, "B1", 3, 0);
    AddTracePoint(*back->Root, "B2", 3, 5);
    AddTraceOutline(*back->Root, "BackOutline",
                    {{"Start", lw::kLineVertex}, {"B1", lw::kLineVertex}, {"B2", lw::kLineVertex}});
}

}  // namespace lwtest
