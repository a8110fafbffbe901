// Purging a large project: 10 pieces of 20 styles with 50 points each and 200 measurements, with
// chains of unused points and measurements that free one another as they go.
#include "foundation/numbers.h"
#include "model/objects.h"
#include "model/project.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kPieces = 10;
constexpr int kStylesPerPiece = 20;
constexpr int kPointsPerStyle = 50;
constexpr int kMeasures = 200;

std::string PointName(int piece, int point)
{
    return "P" + lw::IntToText(piece) + "_" + lw::IntToText(point);
}

std::string MeasureName(int measure)
{
    return "M" + lw::IntToText(measure);
}

// The points of one style; every style of a piece holds copies of the same names, as inheritance
// leaves them. Points 1..39 are used by their successors and by an object; points 40..49 form a
// chain that only its own later members use, so that purging frees them one by one from the end.
void FillStyle(lw::StyleTree& style, int piece)
{
    for (int point = 1; point < kPointsPerStyle; ++point) {
        lw::pMacPointType made = lw::MakePoint("Dart");
        made->SetNameRaw(PointName(piece, point));
        if (point > 1) made->StorePointParam("From", PointName(piece, point - 1));
        if (point < 40) {
            made->CodeData = "x = @Measure[" + MeasureName((piece * 10 + point) % 100) + "].Value + @Point[" +
                             PointName(piece, point == 1 ? 1 : point - 1) + "].X;";
        }
        style.Data.Points.push_back(made);
    }
    auto* outline = new lw::ObjectType;
    outline->Name = "Outline" + lw::IntToText(piece);
    for (int point = 1; point <= 39; point += 2) outline->AddPoint(PointName(piece, point));
    outline->Variable("Angle").Measure = MeasureName(piece);
    style.Data.Objects.AddAtTail(outline);
}

// Measurements 0..99 are used by points; 100..199 are not, and 150..199 each name the next one, so
// that they go one after another.
void BuildProject(lw::LoomwiseDataClass& project)
{
    for (int measure = 0; measure < kMeasures; ++measure) {
        lw::pMeasureType made = lw::MakeMeasure(MeasureName(measure), "1", "STATIC");
        if (measure >= 150 && measure + 1 < kMeasures)
            made->StoreMeasureParam("Base", MeasureName(measure + 1));
        project.Measurements.push_back(made);
    }
    for (int piece = 0; piece < kPieces; ++piece) {
        auto* made = new lw::PieceType("Piece" + lw::IntToText(piece));
        project.Pieces.AddAtTail(made);
        FillStyle(*made->Root, piece);
        for (int style = 1; style < kStylesPerPiece; ++style) {
            auto* child = new lw::StyleTree;
            child->Data.Caption = "Style" + lw::IntToText(piece) + "_" + lw::IntToText(style);
            made->Root->AppendChild(child);
            FillStyle(*child, piece);
        }
    }
    project.RebuildPointNameTable();
}

void BM_PurgeUnusedLargeProject(benchmark::State& state)
{
    int64_t points = 0;
    int64_t measures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lw::LoomwiseDataClass* project = lw::NewProject();
        BuildProject(*project);
        lw::StringList pointNames;
        lw::StringList measureNames;
        state.ResumeTiming();
        benchmark::DoNotOptimize(project->PurgeUnused(&pointNames, &measureNames));
        state.PauseTiming();
        points = lw::ListCount(pointNames);
        measures = lw::ListCount(measureNames);
        lw::DeleteProject();
        state.ResumeTiming();
    }
    state.counters["points_removed"] = static_cast<double>(points);
    state.counters["measures_removed"] = static_cast<double>(measures);
}
BENCHMARK(BM_PurgeUnusedLargeProject)->Unit(benchmark::kMillisecond);

}  // namespace
