// Dependency analysis of a large project: 10 pieces x 20 styles x 50 points, 200 measurements.
#include "macrowriter/buffereddrawing.h"
#include "model/project.h"
#include "largeproject.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_AnalyseDependencies(benchmark::State& state)
{
    lw::LoomwiseDataClass& project = *lw::NewProject();
    lw::bench::BuildLargeProject(project);
    lw::BufferedDrawing drawing(0);
    for (auto _ : state) {
        drawing.JumpList.Clear();
        drawing.AnalyseDependencies();
        benchmark::DoNotOptimize(drawing.PointList->size());
    }
    lw::DeleteProject();
}
BENCHMARK(BM_AnalyseDependencies)->Unit(benchmark::kMillisecond);

}  // namespace
