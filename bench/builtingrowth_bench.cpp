// Built-ins whose cost could grow with what the drawing already holds, each run in a style over growing
// counts: newselection beside many kept selections, arrow_break on an arrow of many break points (keys
// rising and falling), erase of one selection of many objects or of many nodes, and many erases in a
// drawing of many objects. Each reports its growth (the fitted order of the count) beside the times.
#include "drawing/drawingdata.h"
#include "foundation/numbers.h"
#include "macrolang/interp.h"
#include "runtime/builtintable.h"
#include "runtime/runtime.h"
#include "runtime/selection.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The program text with every "@N" replaced by the count.
std::string WithCount(std::string text, int64_t count)
{
    const std::string number = lw::IntToText(count);
    for (size_t at = text.find("@N"); at != std::string::npos; at = text.find("@N", at + number.size()))
        text.replace(at, 2, number);
    return text;
}

// Runs the program into a fresh current drawing per iteration, as a style's evaluation does; the
// drawing (with what the run kept for it) and the interpreter are made and ended outside the timing.
void RunStyle(benchmark::State& state, const char* text)
{
    lw::InstallBuiltins();
    const lw::HostServices services = lw::ProgramHostServices();
    const std::string program = WithCount(text, state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto drawing = std::make_unique<lw::DrawingData>();
        lw::SetCurrentDrawing(drawing.get());
        auto pm = std::make_unique<lw::ParseMacro>(lw::kSteppedOption, program, services.graphics,
                                                   services.system, services.runCommand);
        state.ResumeTiming();
        pm->Run();
        state.PauseTiming();
        if (pm->Stopped()) state.SkipWithError(pm->ErrorText().c_str());
        pm.reset();
        lw::ClearCurrentDrawing();
        drawing.reset();
        lw::FreeSelectionsOfGoneDrawings();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

// N selections made and never ended: each is kept while the drawing lives.
constexpr const char* kNewSelections =
    "selection s; double i;\n"
    "main() { for (i = 0; i < @N; i = i + 1) { s = newselection(\"OBJECT\"); } }";

// N break points on one arrow, keys rising.
constexpr const char* kArrowBreaksRising =
    "object o; point p; double i;\n"
    "main() { o = newobject(\"poly\"); p = addpoint(0, 0, \"LINE\"); addarrow(p, o, 1, 2, \"G\");\n"
    "  for (i = 1; i <= @N; i = i + 1) { arrow_break(p, i, i, i); } }";

// N break points on one arrow, keys falling: each new one goes in front of all the others.
constexpr const char* kArrowBreaksFalling =
    "object o; point p; double i;\n"
    "main() { o = newobject(\"poly\"); p = addpoint(0, 0, \"LINE\"); addarrow(p, o, 1, 2, \"G\");\n"
    "  for (i = @N; i >= 1; i = i - 1) { arrow_break(p, i, i, i); } }";

// N one-node objects, all in one selection, erased at once.
constexpr const char* kEraseOneSelection =
    "selection s; object o; point p; double i;\n"
    "main() { s = newselection(\"OBJECT\");\n"
    "  for (i = 0; i < @N; i = i + 1) { o = newobject(\"poly\"); p = addpoint(i, 0, \"LINE\"); select(s, o); "
    "}\n"
    "  erase(s); }";

// The same objects made and selected without the erase: the part of the time above that is not erase.
constexpr const char* kSelectWithoutErase =
    "selection s; object o; point p; double i;\n"
    "main() { s = newselection(\"OBJECT\");\n"
    "  for (i = 0; i < @N; i = i + 1) { o = newobject(\"poly\"); p = addpoint(i, 0, \"LINE\"); select(s, o); "
    "} "
    "}";

// One object of N nodes, every node in one point selection, erased at once.
constexpr const char* kErasePointSelection =
    "selection s; object o; point p; double i;\n"
    "main() { s = newselection(\"POINT\"); o = newobject(\"poly\");\n"
    "  for (i = 0; i < @N; i = i + 1) { p = addpoint(i, 0, \"LINE\", o); select(s, o, p); }\n"
    "  erase(s); }";

// N objects that stay, then N objects each erased through a selection of its own: every erased object
// is the last of a drawing of N objects.
constexpr const char* kManyErases =
    "selection s; object o; point p; double i;\n"
    "main() { for (i = 0; i < @N; i = i + 1) { o = newobject(\"poly\"); p = addpoint(i, 0, \"LINE\"); }\n"
    "  for (i = 0; i < @N; i = i + 1) { o = newobject(\"poly\"); p = addpoint(i, 1, \"LINE\");\n"
    "    s = newselection(\"OBJECT\"); select(s, o); erase(s); } }";

void BM_NewSelections(benchmark::State& state)
{
    RunStyle(state, kNewSelections);
}
void BM_ArrowBreaksRising(benchmark::State& state)
{
    RunStyle(state, kArrowBreaksRising);
}
void BM_ArrowBreaksFalling(benchmark::State& state)
{
    RunStyle(state, kArrowBreaksFalling);
}
void BM_EraseOneSelection(benchmark::State& state)
{
    RunStyle(state, kEraseOneSelection);
}
void BM_SelectWithoutErase(benchmark::State& state)
{
    RunStyle(state, kSelectWithoutErase);
}
void BM_ErasePointSelection(benchmark::State& state)
{
    RunStyle(state, kErasePointSelection);
}
void BM_ManyErases(benchmark::State& state)
{
    RunStyle(state, kManyErases);
}

// Counts of 12,500 to 100,000, each run once: the growth from one count to the next is the point.
void Counts(benchmark::internal::Benchmark* b)
{
    for (const int64_t count : {12500, 25000, 50000, 100000}) b->Arg(count);
    b->Iterations(1)->Unit(benchmark::kMillisecond)->Complexity();
}

BENCHMARK(BM_NewSelections)->Apply(Counts);
BENCHMARK(BM_ArrowBreaksRising)->Apply(Counts);
BENCHMARK(BM_ArrowBreaksFalling)->Apply(Counts);
BENCHMARK(BM_EraseOneSelection)->Apply(Counts);
BENCHMARK(BM_SelectWithoutErase)->Apply(Counts);
BENCHMARK(BM_ErasePointSelection)->Apply(Counts);
BENCHMARK(BM_ManyErases)->Apply(Counts);

}  // namespace
