// Generating the whole macro of a large project: 10 pieces x 20 styles x 50 points, 200 measurements,
// with kind definitions whose templates expand and one outline per style.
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

}  // namespace
