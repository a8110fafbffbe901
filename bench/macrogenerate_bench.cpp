// Generating the whole macro of a large project: 10 pieces x 20 styles x 50 points, 200 measurements,
// with kind definitions whose templates expand and one outline per style; also at twice and four
// times the size. Goal: at most 60 ms for the large project, growing linearly.
#include "largeproject.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/referencetables.h"
#include "model/definitions.h"
#include "model/objects.h"
#include "model/project.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_GenerateMacro(benchmark::State& state)
{
    lw::BuildReferenceTables();
    lw::bench::AddKindDefinitions();
    lw::LoomwiseDataClass& project = *lw::NewProject();
    lw::bench::BuildLargeProject(project);
    lw::bench::AddOutlines(project);
    lw::MacroWriter writer;
    for (auto _ : state)
        benchmark::DoNotOptimize(writer.GenerateMacro(static_cast<int>(state.range(0)), true, false));
    lw::DeleteProject();
    lw::bench::FreeKindDefinitions();
    lw::FreeReferenceTables();
}
BENCHMARK(BM_GenerateMacro)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// The project's own macro (mode 0) of the large project made 1, 2 and 4 times as large (10, 20, 40
// pieces of the same make): time per point written shows whether generation grows linearly.
void BM_GenerateMacroScaled(benchmark::State& state)
{
    lw::BuildReferenceTables();
    lw::bench::AddKindDefinitions();
    lw::LoomwiseDataClass& project = *lw::NewProject();
    lw::bench::BuildLargeProject(project, 10 * static_cast<int>(state.range(0)));
    lw::bench::AddOutlines(project);
    lw::MacroWriter writer;
    size_t bytes = 0;
    for (auto _ : state) bytes = writer.GenerateMacro(0, true, false).size();
    const double points = 10.0 * static_cast<double>(state.range(0)) * 20 * 50;
    state.counters["points"] = points;
    state.counters["macro_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["us_per_point"] =
        benchmark::Counter(points * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    lw::DeleteProject();
    lw::bench::FreeKindDefinitions();
    lw::FreeReferenceTables();
}
BENCHMARK(BM_GenerateMacroScaled)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
