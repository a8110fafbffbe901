// The large project the writer benchmarks share: 10 pieces x 20 styles x 50 points, 200 measurements,
// with kind definitions whose templates expand and one outline per style; projects of its make in other
// sizes.
#pragma once

#include "model/definitions.h"
#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

#include <string>
#include <vector>

namespace lw::bench {

// The size of a project of the large project's make: the large project's own by default.
struct ProjectSize {
    int pieces = 10;
    int measurements = 200;  // at least 1
    int styles = 20;         // per piece, the root included
    int points = 50;         // per style, at least 31 (the loop runs from the 21st to the 31st)
    bool chained = false;    // each measurement from the one before it, not the one at half its number
};

// Points that build on one or two earlier points and a measurement, a code point every ten points
// and one logic loop per style; measurements that build on earlier ones (by default a tree of them, each
// from the one at half its number) and on points. Each style's parent is the style a quarter of its
// number before it.
inline void BuildProject(lw::LoomwiseDataClass& project, const ProjectSize& size)
{
    const int measures = size.measurements;
    for (int m = 0; m < measures; ++m) {
        lw::pMeasureType measure = lw::MakeMeasure("M" + std::to_string(m), "1", m % 4 ? "MATH" : "STATIC");
        if (m > 0) measure->StoreMeasureParam("M1", "M" + std::to_string(size.chained ? m - 1 : m / 2));
        if (m % 5 == 0) measure->StorePointParam("P1", "S0_0_P" + std::to_string(m % size.points));
        project.Measurements.push_back(measure);
    }
    project.Pieces.PeekHead()->Root->Data.Caption = "Piece0";
    for (int p = 1; p < size.pieces; ++p)
        project.Pieces.AddAtTail(new lw::PieceType("Piece" + std::to_string(p)));
    int p = 0;
    for (lw::PieceType* piece : project.Pieces) {
        std::vector<lw::StyleTree*> styles{piece->Root};
        for (int s = 1; s < size.styles; ++s) {
            auto* style = new lw::StyleTree;
            style->Data.Caption = "Style" + std::to_string(p) + "_" + std::to_string(s);
            styles[static_cast<size_t>((s - 1) / 4)]->AppendChild(style);
            styles.push_back(style);
        }
        for (size_t s = 0; s < styles.size(); ++s) {
            const std::string prefix = "S" + std::to_string(p) + "_" + std::to_string(s) + "_P";
            for (int n = 0; n < size.points; ++n) {
                const bool code = n % 10 == 9;
                lw::pMacPointType point = lw::MakePoint(code ? "Code" : "Dart");
                point->SetNameRaw(prefix + std::to_string(n));
                if (code) {
                    point->CodeData = "x[0] = @Point[" + prefix + std::to_string(n - 3) + "].X + @Measure[M" +
                                      std::to_string(n % measures) + "].Value;";
                } else {
                    point->StorePointParam("P1", n ? prefix + std::to_string(n - 1) : "Start");
                    if (n > 4) point->StorePointParam("P2", prefix + std::to_string(n / 2));
                    point->StoreMeasureParam("M1", "M" + std::to_string((n * 7 + p) % measures));
                }
                if (n == 30) point->StorePointParam("_Code", prefix + "20");
                styles[s]->Data.Points.push_back(point);
            }
        }
        ++p;
    }
}

// The large project, or one of its make with more pieces and measurements.
inline void BuildLargeProject(lw::LoomwiseDataClass& project, int pieces = 10, int measurements = 200)
{
    BuildProject(project, {pieces, measurements, 20, 50});
}

// A kind of the given type with the template code, the point parameters Name, P1, P2 and the measure M1.
inline lw::DefinitionClass* Definition(const std::string& type, const std::string& code)
{
    auto* definition = new lw::DefinitionClass;
    definition->Type = type;
    definition->Code = code;
    definition->Points.AddAtTail(new lw::StringElement("Name", ""));
    definition->Points.AddAtTail(new lw::StringElement("P1", ""));
    definition->Points.AddAtTail(new lw::StringElement("P2", ""));
    definition->Measure.AddAtTail(new lw::StringElement("M1", ""));
    return definition;
}

// The kinds the large project's points and measurements use; FreeKindDefinitions takes them away.
inline void AddKindDefinitions()
{
    lw::MeasureWidgetList.AddAtTail(Definition("STATIC", ""));
    lw::MeasureWidgetList.AddAtTail(Definition("MATH", "@Measure[M1].Value/2;"));
    lw::PointWidgetList.AddAtTail(Definition(
        "Dart", "x[@Point[Name]] = @Point[P1].X + @Measure[M1].Value;\n  y[@Point[Name]] = @Point[P2].Y;\n"));
}

inline void FreeKindDefinitions()
{
    lw::MeasureWidgetList.Flush(true);
    lw::PointWidgetList.Flush(true);
}

// One outline over the first ten points of every style.
inline void AddOutlines(lw::LoomwiseDataClass& project)
{
    int count = 0;
    project.EachStyle([&](lw::StyleTree& style) {
        auto* object = new lw::ObjectType;
        object->Name = "O" + std::to_string(count++);
        int n = 0;
        for (const lw::pMacPointType& point : style.Data.Points)
            if (n++ < 10) object->Connections.AddAtTail(new lw::ConnectionType(object, nullptr, point->Name));
        style.Data.Objects.AddAtTail(object);
    });
}

}  // namespace lw::bench
