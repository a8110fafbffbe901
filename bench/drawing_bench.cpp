// Speed of the drawing database on large drawings: building and deleting one, layer locks spread through
// groups, extents of every object, node-kind tidying of long outlines, making many groups.
#include "drawing/drawingdata.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A drawing of `objects` four-node outlines on 24 layers, in groups of ten objects each.
std::unique_ptr<lw::DrawingData> GroupedDrawing(int objects)
{
    auto drawing = std::make_unique<lw::DrawingData>();
    const lw::ScopedCurrentDrawing current(*drawing);
    for (int i = 0; i < objects / 10; ++i) drawing->NewGroup();
    for (int i = 0; i < objects; ++i) {
        lw::ObjectClass* o = drawing->NewObject('P');
        o->SetLayer(i % lw::DrawingData::LayerCount);
        o->SetGroup(i / 10 + 1);
        o->AddNode(i, 0, 'X');
        o->AddNode(i + 0.5, 1, 'C');
        o->AddNode(i + 1, 0, 'L');
        o->AddNode(i, -1, 'L');
    }
    return drawing;
}

// Making and deleting a drawing of that many four-node outlines with a plaid point each.
void BM_BuildDrawing(benchmark::State& state)
{
    for (auto _ : state) {
        lw::DrawingData drawing;
        for (int i = 0; i < state.range(0); ++i) {
            lw::ObjectClass* o = drawing.NewObject('P');
            o->AddNode(i, 0, 'L');
            o->AddNode(i + 1, 0, 'L');
            o->AddNode(i + 1, 1, 'L');
            o->AddNode(i, 1, 'L');
            o->AddPlaidPoint(i, 0.5);
        }
        benchmark::DoNotOptimize(drawing.Tail());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildDrawing)->Range(100, 10000);

void BM_LockLayer(benchmark::State& state)
{
    const auto drawing = GroupedDrawing(static_cast<int>(state.range(0)));
    bool locked = false;
    for (auto _ : state) {
        locked = !locked;
        drawing->LockLayer(0, locked);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LockLayer)->Range(100, 10000)->Complexity();

void BM_ComputeExtents(benchmark::State& state)
{
    const auto drawing = GroupedDrawing(static_cast<int>(state.range(0)));
    const lw::ScopedCurrentDrawing current(*drawing);
    for (auto _ : state) drawing->ComputeExtents();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComputeExtents)->Range(100, 10000);

// An outline of `nodes` nodes with an open end every 8 nodes, split into its runs.
void BM_SplitAtEnds(benchmark::State& state)
{
    lw::DrawingData drawing;
    const lw::ScopedCurrentDrawing current(drawing);
    for (auto _ : state) {
        state.PauseTiming();
        lw::ObjectClass* o = drawing.NewObject('P');
        for (int i = 0; i < state.range(0); ++i) o->AddNode(i, 0, i % 8 == 7 ? 'O' : 'L');
        state.ResumeTiming();
        benchmark::DoNotOptimize(o->SplitAtEnds());
        state.PauseTiming();
        while (drawing.Head() != nullptr) drawing.DeleteObject(drawing.Head());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SplitAtEnds)->Range(64, 4096);

// Making that many groups in a fresh drawing, as a macro that groups every object of a large drawing does.
void BM_NewGroups(benchmark::State& state)
{
    for (auto _ : state) {
        lw::DrawingData drawing;
        for (int i = 0; i < state.range(0); ++i) benchmark::DoNotOptimize(drawing.NewGroup());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_NewGroups)->RangeMultiplier(4)->Range(64, 4096)->Complexity();

}  // namespace
