// Speed of built-in calls: a million calls of polar and of getresultx, beside the same loop calling a
// user function (the evaluator's own call benchmark) and the bare loop; a drawing of outlines made
// through newobject and addpoint, and the same with every node selected, walked and deselected.
#include "drawing/drawingdata.h"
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

// A thousand poly lines of ten nodes each, made through newobject and addpoint, each run into a
// fresh current drawing (deleted with its objects outside the timing).
constexpr const char* kOutlines =
    "object o; point p; double i, j;\n"
    "main() { for (i = 0; i < 1000; i = i + 1) { o = newobject(\"poly\", \"RED\", \"NONE\", \"SOLID_LINE\", "
    "1);\n"
    "  for (j = 0; j < 10; j = j + 1) { p = addpoint(i, j, \"LINE\", o); } } }";

// Runs the program into a fresh current drawing per iteration; the drawing and the interpreter are made
// and deleted outside the timing.
void RunIntoFreshDrawing(benchmark::State& state, const char* text)
{
    lw::InstallBuiltins();
    const lw::HostServices services = lw::ProgramHostServices();
    for (auto _ : state) {
        state.PauseTiming();
        auto drawing = std::make_unique<lw::DrawingData>();
        lw::SetCurrentDrawing(drawing.get());
        auto pm = std::make_unique<lw::ParseMacro>(lw::kSteppedOption, text, services.graphics,
                                                   services.system, services.runCommand);
        state.ResumeTiming();
        pm->Run();
        state.PauseTiming();
        if (pm->Stopped()) state.SkipWithError(pm->ErrorText().c_str());
        pm.reset();
        lw::ClearCurrentDrawing();
        drawing.reset();
        state.ResumeTiming();
    }
}

void BM_DrawOutlines(benchmark::State& state)
{
    RunIntoFreshDrawing(state, kOutlines);
    state.counters["ns_per_node"] =
        benchmark::Counter(1e4, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same outlines, then every node put into a point selection, the selection walked to its end with
// loop_sel and get_sel_obj, and ended with deselect: the time beyond BM_DrawOutlines is that of 10,000
// items selected, walked and deselected.
constexpr const char* kSelectedOutlines =
    "object o, got; point p; double i, j, n; selection s;\n"
    "main() { s = newselection(\"POINT\");\n"
    "  for (i = 0; i < 1000; i = i + 1) { o = newobject(\"poly\", \"RED\", \"NONE\", \"SOLID_LINE\", 1);\n"
    "    for (j = 0; j < 10; j = j + 1) { p = addpoint(i, j, \"LINE\", o); select(s, o, p); } }\n"
    "  while (loop_sel(s)) { got = get_sel_obj(); n = n + 1; }\n"
    "  deselect(s); }";

void BM_DrawSelectAndWalkOutlines(benchmark::State& state)
{
    RunIntoFreshDrawing(state, kSelectedOutlines);
    state.counters["ns_per_node"] =
        benchmark::Counter(1e4, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_PolarCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetResultXCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UserFunctionCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawOutlines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSelectAndWalkOutlines)->Unit(benchmark::kMillisecond);

}  // namespace
