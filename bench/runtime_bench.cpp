// Speed of built-in calls: a million calls of polar and of getresultx, beside the same loop calling a
// user function (the evaluator's own call benchmark) and the bare loop.
#include "macrolang/interp.h"
#include "runtime/builtintable.h"
#include "runtime/runtime.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr const char* kPolar =
    "double s; double i; main() { s = 0; for (i = 0; i < 1000000; i = i + 1) { polar(i, 1, 0.5, 2); } }";
constexpr const char* kResultX =
    "double s; double i; main() { s = 0; for (i = 0; i < 1000000; i = i + 1) { s = getresultx(); } }";
constexpr const char* kUserCall =
    "double s; double i; double f(double x) { return x; }\n"
    "main() { s = 0; for (i = 0; i < 1000000; i = i + 1) { s = f(i); } }";
constexpr const char* kBareLoop =
    "double s; double i; main() { s = 0; for (i = 0; i < 1000000; i = i + 1) { s = i; } }";

void RunMain(benchmark::State& state, const char* text)
{
    lw::InstallBuiltins();
    const lw::HostServices services = lw::ProgramHostServices();
    for (auto _ : state) {
        state.PauseTiming();
        auto pm = std::make_unique<lw::ParseMacro>(lw::kSteppedOption, text, services.graphics,
                                                   services.system, services.runCommand);
        state.ResumeTiming();
        pm->Run();
        if (pm->Stopped()) state.SkipWithError(pm->ErrorText().c_str());
    }
    state.counters["ns_per_turn"] =
        benchmark::Counter(1e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PolarCalls(benchmark::State& state)
{
    RunMain(state, kPolar);
}
void BM_GetResultXCalls(benchmark::State& state)
{
    RunMain(state, kResultX);
}
void BM_UserFunctionCalls(benchmark::State& state)
{
    RunMain(state, kUserCall);
}
void BM_BareLoop(benchmark::State& state)
{
    RunMain(state, kBareLoop);
}

BENCHMARK(BM_PolarCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetResultXCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UserFunctionCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMillisecond);

}  // namespace
