// Speed of the project walks and of the index queries that the macro writer makes once per point and
// per object, on a project of 10 pieces x 20 styles x 50 points x 10 objects.
#include "foundation/text8.h"
#include "model/iterators.h"
#include "model/project.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kPieces = 10;
constexpr int kStyles = 20;  // the root and 19 sub-styles, each inheriting the root's points and objects
constexpr int kPoints = 50;
constexpr int kObjects = 10;

// The project, built once for every benchmark of this program.
lw::LoomwiseDataClass& BigProject()
{
    // The initializer of a function-local static runs only on the first call, so whichever
    // benchmark comes first pays for the building, before its own timed loop. Later calls return
    // the same project, so a benchmark that changes it must put it back for the ones after it.
    static lw::LoomwiseDataClass* project = [] {
        lw::LoomwiseDataClass* fresh = lw::NewProject();
        for (int p = 0; p < kPieces; ++p) {
            const std::string prefix = "P" + std::to_string(p) + "_";
            // Piece 0 is the one the new project already holds, so it is taken over rather than
            // made, and the next line adds only pieces 1 to 9 to the list.
            lw::PieceType* piece = p == 0 ? fresh->FirstPiece() : new lw::PieceType(prefix + "Root");
            if (p > 0) fresh->Pieces.AddAtTail(piece);
            lw::StyleTree* root = piece->Root;
            for (int i = 0; i < kPoints; ++i) {
                lw::pMacPointType point = lw::MakePoint("Dart");
                point->SetNameRaw(prefix + "Point" + std::to_string(i));
                // Each point's code refers to the point at half its number: point 49 to point 24,
                // point 1 to point 0. Point 0 names itself, as 0 / 2 is 0.
                point->CodeData = "@Point[" + prefix + "Point" + std::to_string(i / 2) + "].X";
                root->AppendPoint(point);
            }
            for (int o = 0; o < kObjects; ++o) {
                auto* object = new lw::ObjectType;
                object->Name = prefix + "Object" + std::to_string(o);
                // Neighbouring objects share four points: object 0 takes points 0 to 7, object 1
                // takes 4 to 11. The last, object 9, ends at 9 * 4 + 7 = 43, inside the 50 points
                // made; more than 11 objects would need a larger kPoints.
                for (int v = 0; v < 8; ++v) object->AddPoint(prefix + "Point" + std::to_string(o * 4 + v));
                root->Data.Objects.AddAtTail(object);
            }
            // Counting starts at 1 because the root is the first of the kStyles. The sub-styles
            // all hang directly from the root, one level deep.
            for (int s = 1; s < kStyles; ++s) root->AddSubStyle(prefix + "Style" + std::to_string(s));
        }
        return fresh;
    }();
    return *project;
}

void BM_EachStyle(benchmark::State& state)
{
    // Called for its effect alone: the walk below is given no project, so the project has to be
    // built before the walk starts.
    BigProject();
    for (auto _ : state) {
        lw::EachStyle styles;
        int count = 0;
        while (styles.Next()) ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * kPieces * kStyles);
}
BENCHMARK(BM_EachStyle);

void BM_EachPoint(benchmark::State& state)
{
    BigProject();
    for (auto _ : state) {
        lw::EachPoint points;
        int count = 0;
        while (points.Next()) ++count;
        benchmark::DoNotOptimize(count);
    }
    // The count allows one point per style beyond the kPoints added above: 10 * 20 * 51 = 10,200
    // items an iteration.
    state.SetItemsProcessed(state.iterations() * kPieces * kStyles * (kPoints + 1));
}
BENCHMARK(BM_EachPoint);

void BM_EachObject(benchmark::State& state)
{
    BigProject();
    for (auto _ : state) {
        lw::EachObject objects;
        int count = 0;
        while (objects.Next()) ++count;
        benchmark::DoNotOptimize(count);
    }
    // An object counts once for each style of its piece: 10 * 20 * 10 = 2,000 items an iteration,
    // though only 100 objects are made.
    state.SetItemsProcessed(state.iterations() * kPieces * kStyles * kObjects);
}
BENCHMARK(BM_EachObject);

// What the macro writer does: the slot of every object and the number of slots.
void BM_ObjectIndexOfEveryObject(benchmark::State& state)
{
    lw::LoomwiseDataClass& project = BigProject();
    for (auto _ : state) {
        lw::EachObject objects;
        long sum = project.CountDistinctObjects();
        while (lw::ObjectType* object = objects.Next()) sum += project.ObjectIndex(object->Name);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPieces * kStyles * kObjects);
}
BENCHMARK(BM_ObjectIndexOfEveryObject)->Unit(benchmark::kMillisecond);

// The same inside a steady-objects scope, as the macro writer asks.
void BM_ObjectIndexOfEveryObjectSteady(benchmark::State& state)
{
    lw::LoomwiseDataClass& project = BigProject();
    for (auto _ : state) {
        // Declared ahead of the count and the walk so that it covers both. It is opened and closed
        // in each iteration, so its own cost is part of the time.
        lw::LoomwiseDataClass::SteadyObjects steady(project);
        lw::EachObject objects;
        long sum = project.CountDistinctObjects();
        while (lw::ObjectType* object = objects.Next()) sum += project.ObjectIndex(object->Name);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPieces * kStyles * kObjects);
}
BENCHMARK(BM_ObjectIndexOfEveryObjectSteady)->Unit(benchmark::kMillisecond);

// For comparison: the slot found by a walk that keeps the distinct names in a list, rebuilt per call.
int ListedObjectIndex(const std::string& name)
{
    std::vector<std::string> distinct;
    lw::EachObject objects;
    while (lw::ObjectType* object = objects.Next()) {
        const std::string upper = lw::ToUpper8(object->Name);
        // The slot is the number of distinct names met before the first match: after two other
        // names the answer is 2. The test has to come before the name is added to the list, or the
        // slot would be one too high.
        if (object->Name == name) return static_cast<int>(distinct.size());
        bool seen = false;
        // Names are compared in upper case, so two that differ only in case take one slot. Once
        // seen is true the || skips the conversion, though the loop still runs to the end of the
        // list.
        for (const std::string& known : distinct) seen = seen || lw::ToUpper8(known) == upper;
        if (!seen) distinct.push_back(object->Name);
    }
    // An unknown name gives 0, which is also the first slot. The benchmark below passes only names
    // taken from the same walk.
    return 0;
}

void BM_ObjectIndexOfEveryObjectRebuiltPerCall(benchmark::State& state)
{
    BigProject();
    for (auto _ : state) {
        lw::EachObject objects;
        long sum = 0;
        while (lw::ObjectType* object = objects.Next()) sum += ListedObjectIndex(object->Name);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPieces * kStyles * kObjects);
}
// A walk inside a walk, with up to 2,000 * 2,000 object visits an iteration, so the count is fixed
// at one instead of being left to the harness.
BENCHMARK(BM_ObjectIndexOfEveryObjectRebuiltPerCall)->Unit(benchmark::kMillisecond)->Iterations(1);

// One object renamed and back between the queries: the slots are rebuilt each time.
void BM_ObjectIndexAfterARename(benchmark::State& state)
{
    lw::LoomwiseDataClass& project = BigProject();
    lw::ObjectType* object = project.FirstPiece()->Root->Data.Objects.PeekHead();
    // A copy, not a reference, because object->Name is overwritten in the loop and restored from
    // it.
    const std::string name = object->Name;
    for (auto _ : state) {
        object->Name = name + "x";
        benchmark::DoNotOptimize(project.ObjectIndex(name));
        // Restoring the name here makes the second query follow a change too, and leaves the
        // shared project as it was found when the loop ends.
        object->Name = name;
        benchmark::DoNotOptimize(project.ObjectIndex(name));
    }
    // Two queries an iteration, one after each change of the name.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ObjectIndexAfterARename)->Unit(benchmark::kMicrosecond);

void BM_PointNameIndexOfEveryPoint(benchmark::State& state)
{
    lw::LoomwiseDataClass& project = BigProject();
    for (auto _ : state) {
        lw::EachPoint points;
        long sum = 0;
        while (lw::pMacPointType point = points.Next()) sum += project.PointNameIndex(point->Name);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPieces * kStyles * (kPoints + 1));
}
BENCHMARK(BM_PointNameIndexOfEveryPoint)->Unit(benchmark::kMillisecond);

void BM_RebuildPointNameTable(benchmark::State& state)
{
    lw::LoomwiseDataClass& project = BigProject();
    for (auto _ : state) project.RebuildPointNameTable();
}
BENCHMARK(BM_RebuildPointNameTable)->Unit(benchmark::kMillisecond);

void BM_FindUsablePoint(benchmark::State& state)
{
    lw::LoomwiseDataClass& project = BigProject();
    lw::StyleTree* last = project.Pieces.head()->item->Root;
    // Ends at the first sub-style of the last piece, so the search starts in another piece than
    // the one whose root was given P0_Point49. The 49 is kPoints - 1 and has to follow it; kStyles
    // must be at least 2 for a sub-style to be added.
    for (lw::PieceType* piece : project.Pieces) last = piece->Root->FirstChild;
    for (auto _ : state) benchmark::DoNotOptimize(last->FindUsablePoint("P0_Point49"));
}
BENCHMARK(BM_FindUsablePoint)->Unit(benchmark::kMicrosecond);

// A name no point has: every style is searched.
void BM_PointExistsMissing(benchmark::State& state)
{
    lw::LoomwiseDataClass& project = BigProject();
    for (auto _ : state) benchmark::DoNotOptimize(project.PointExists("Missing"));
}
BENCHMARK(BM_PointExistsMissing)->Unit(benchmark::kMicrosecond);

void BM_ObjectExistsMissing(benchmark::State& state)
{
    lw::LoomwiseDataClass& project = BigProject();
    for (auto _ : state) benchmark::DoNotOptimize(project.ObjectExists("Missing"));
}
BENCHMARK(BM_ObjectExistsMissing)->Unit(benchmark::kMicrosecond);

void BM_PointNameAcceptable(benchmark::State& state)
{
    lw::LoomwiseDataClass& project = BigProject();
    lw::pMacPointType point = project.FirstPiece()->Root->Data.Points.back();
    // The name is only asked about, not set, so each iteration puts the same question to an
    // unchanged project.
    for (auto _ : state) benchmark::DoNotOptimize(point->IsNameAcceptable("NewName"));
}
BENCHMARK(BM_PointNameAcceptable)->Unit(benchmark::kMicrosecond);

// The first free name after range(0) measurements "Angle", "Angle(2)" ... "Angle(n)": the names taken
// are looked up in an index of the measurements' names, not tried one by one against every measurement.
void BM_UniqueMeasureNameAfterManyOfTheSameBase(benchmark::State& state)
{
    // A project of its own, so that the measurements added do not reach the one the other
    // benchmarks share.
    lw::LoomwiseDataClass project;
    const int count = static_cast<int>(state.range(0));
    // The first name carries no number: a count of 1000 gives "Angle", then "Angle(2)" to
    // "Angle(1000)".
    for (int n = 1; n <= count; ++n)
        project.AddMeasure(
            lw::MakeMeasure(n == 1 ? "Angle" : "Angle(" + std::to_string(n) + ")", "0", "Static"));
    // The name found is not added to the project, so the same names are taken in each iteration.
    for (auto _ : state) benchmark::DoNotOptimize(project.UniqueMeasureName("Angle"));
    // Gives the harness the n against which Complexity() below fits the times of the three sizes.
    state.SetComplexityN(count);
}
BENCHMARK(BM_UniqueMeasureNameAfterManyOfTheSameBase)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
