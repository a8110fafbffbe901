// Generating the whole macro of a large project: 10 pieces x 20 styles x 50 points, 200 measurements,
// with kind definitions whose templates expand and one outline per style; also at twice and four
// times the size, made again and made first. Goal: at most 60 ms for the large project, growing
// linearly.
#include "foundation/freedmemory.h"
#include "largeproject.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/referencetables.h"
#include "model/definitions.h"
#include "model/objects.h"
#include "model/project.h"
#include "peakmemory.h"

#include <benchmark/benchmark.h>

#include <memory>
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

void SetScaledCounters(benchmark::State& state, size_t bytes)
{
    const double points = 10.0 * static_cast<double>(state.range(0)) * 20 * 50;
    state.counters["points"] = points;
    state.counters["macro_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["peak_MB"] = lw::bench::PeakResidentMegabytes();
    state.counters["us_per_point"] =
        benchmark::Counter(points * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The project's own macro (mode 0) of the large project made 1, 2 and 4 times as large (10, 20, 40
// pieces of the same make), made again as after an edit: time per point written shows whether
// generation grows linearly. The first macro of the project is made before the timing starts, so
// that every size times the same kind of generation however many runs the harness picks (a large
// project gets one or two, a small one a dozen); BM_FirstGenerationScaled times the first.
void BM_GenerateMacroScaled(benchmark::State& state)
{
    lw::BuildReferenceTables();
    lw::bench::AddKindDefinitions();
    lw::LoomwiseDataClass& project = *lw::NewProject();
    lw::bench::BuildLargeProject(project, 10 * static_cast<int>(state.range(0)));
    lw::bench::AddOutlines(project);
    lw::MacroWriter writer;
    size_t bytes = writer.GenerateMacro(0, true, false).size();
    for (auto _ : state) bytes = writer.GenerateMacro(0, true, false).size();
    SetScaledCounters(state, bytes);
    lw::DeleteProject();
    lw::bench::FreeKindDefinitions();
    lw::FreeReferenceTables();
}
BENCHMARK(BM_GenerateMacroScaled)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The first macro of a project just built, at the same three sizes: the generation that makes every
// record and table of the writer and of the project's point names for the first time, as the first one
// after opening a project does. The building and the freeing are not timed; the memory freed goes back
// to the system (as the program gives it back when a large piece of work ends), so that each generation
// takes fresh memory as the first one in a process does.
void BM_FirstGenerationScaled(benchmark::State& state)
{
    lw::BuildReferenceTables();
    lw::bench::AddKindDefinitions();
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lw::LoomwiseDataClass& project = *lw::NewProject();
        lw::bench::BuildLargeProject(project, 10 * static_cast<int>(state.range(0)));
        lw::bench::AddOutlines(project);
        auto writer = std::make_unique<lw::MacroWriter>();
        state.ResumeTiming();
        bytes = writer->GenerateMacro(0, true, false).size();
        state.PauseTiming();
        writer.reset();
        lw::DeleteProject();
        lw::GiveBackFreedMemory();
        state.ResumeTiming();
    }
    SetScaledCounters(state, bytes);
    lw::bench::FreeKindDefinitions();
    lw::FreeReferenceTables();
}
BENCHMARK(BM_FirstGenerationScaled)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
