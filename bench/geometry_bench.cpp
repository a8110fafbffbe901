// Speed of curve sampling, outline areas and nearest-point searches on outlines with curves.
#include "drawing/objectgeometry.h"
#include "foundation/curves.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// A closed outline of `corners` rounded corners around a circle: 3 nodes per corner.
std::unique_ptr<lw::ObjectClass> RoundedOutline(int corners)
{
    auto object = std::make_unique<lw::ObjectClass>('P');
    for (int i = 0; i < corners; ++i) {
        const double a = 2 * lw::pi * i / corners;
        const double b = 2 * lw::pi * (i + 0.5) / corners;
        // Each corner takes one step of 2 pi / corners: its arc starts at a, bends through radius
        // 11 at the half step b, and ends at 0.9 of the step. With 100 corners that is 0, 1.8 and
        // 3.24 degrees, leaving a short straight run to the next corner at 3.6.
        object->AddNode(10 * std::cos(a), 10 * std::sin(a), 'X');
        object->AddNode(11 * std::cos(b), 11 * std::sin(b), 'C');
        object->AddNode(10 * std::cos(a + 0.9 * (b - a) * 2), 10 * std::sin(a + 0.9 * (b - a) * 2), 'L');
    }
    return object;
}

void BM_CurveStepPoints(benchmark::State& state)
{
    lw::CurveSegment curve{{0, 0}, {1, 0}, {1, 1}};
    for (auto _ : state) {
        // The shift adds up, but a million iterations move the end by only 0.001.
        curve.end.x += 1e-9;  // a different curve each time
        for (int i = 0; i < lw::CurveSteps; ++i) benchmark::DoNotOptimize(lw::CurveStepPoint(curve, i));
    }
    state.SetItemsProcessed(state.iterations() * lw::CurveSteps);
}
BENCHMARK(BM_CurveStepPoints);

void BM_ObjectArea(benchmark::State& state)
{
    const auto outline = RoundedOutline(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(lw::ObjectArea(*outline));
    // Items are corners, so an argument of 1000 means 3000 nodes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ObjectArea)->Arg(100)->Arg(1000);

void BM_NearestPointOnObject(benchmark::State& state)
{
    const auto outline = RoundedOutline(static_cast<int>(state.range(0)));
    double x = 0;
    for (auto _ : state) {
        // The query point sweeps along y = 3 in steps of 0.37 and restarts at -12 once past 12, so
        // searches start from both inside and outside the outline.
        x = x > 12 ? -12 : x + 0.37;
        benchmark::DoNotOptimize(lw::NearestPointOnObject({x, 3.0}, *outline));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NearestPointOnObject)->Arg(100)->Arg(1000);

}  // namespace
