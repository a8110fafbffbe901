// Speed of the macro-language evaluator: a counting loop, user-function calls and object values read in
// conditions and copied, beside Lua 5.4 running the same loop.
#include "drawing/drawingdata.h"
#include "macrolang/hostservicesheadless.h"
#include "macrolang/interp.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#ifdef LW_BENCH_LUA
#include <lua.hpp>
#endif

namespace {

constexpr const char* kLoop =
    "double s; double i; main() { s = 0; for (i = 0; i < 1000000; i = i + 1) { s = s + i * 2; } }";

constexpr const char* kCalls =
    "double s; double i;\n"
    "double twice(double x) { return x * 2; }\n"
    "main() { s = 0; for (i = 0; i < 100000; i = i + 1) { s = s + twice(i); } }";

// An object and a node held in globals, tested and copied on every turn.
constexpr const char* kObjects =
    "object o, q; point p, r; double s; double i; main() { }\n"
    "loop() { s = 0; for (i = 0; i < 200000; i = i + 1) { if (o) s = s + 1; if (p) s = s + 1; q = o; r = p; "
    "} }";

// Runs the program's main to its end; the interpreter's own parse is outside the timing.
void RunMacro(benchmark::State& state, const char* text, bool direct)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto pm = std::make_unique<lw::ParseMacro>(
            lw::kSteppedOption, text, std::make_shared<lw::HeadlessGraphics>(),
            std::make_shared<lw::HeadlessSystem>(), std::make_shared<lw::HeadlessRunCommand>());
        pm->SetDirectEvaluation(direct);
        state.ResumeTiming();
        pm->Run();
        if (pm->Stopped()) state.SkipWithError(pm->ErrorText().c_str());
        benchmark::DoNotOptimize(pm->Variables().size());
        state.PauseTiming();
        pm.reset();
        state.ResumeTiming();
    }
}

void BM_MacroLoop(benchmark::State& state)
{
    RunMacro(state, kLoop, true);
}
BENCHMARK(BM_MacroLoop)->Unit(benchmark::kMillisecond);

// Every level of every expression a step of its own: the plain continuation machinery.
void BM_MacroLoopLiteralSteps(benchmark::State& state)
{
    RunMacro(state, kLoop, false);
}
BENCHMARK(BM_MacroLoopLiteralSteps)->Unit(benchmark::kMillisecond);

void BM_MacroCalls(benchmark::State& state)
{
    RunMacro(state, kCalls, true);
}
BENCHMARK(BM_MacroCalls)->Unit(benchmark::kMillisecond);

void BM_MacroObjectValues(benchmark::State& state)
{
    lw::DrawingData drawing;
    const lw::ScopedCurrentDrawing current(drawing);
    lw::ObjectClass* object = drawing.NewObject('P');
    lw::PointClass* node = object->AddNode(1, 2, 'L');
    auto pm = std::make_unique<lw::ParseMacro>(
        lw::kSteppedOption, kObjects, std::make_shared<lw::HeadlessGraphics>(),
        std::make_shared<lw::HeadlessSystem>(), std::make_shared<lw::HeadlessRunCommand>());
    pm->Run();
    pm->GetArrayElement("o", 0, nullptr)->SetObject(object);
    pm->GetArrayElement("p", 0, nullptr)->SetPoint(node);
    for (auto _ : state) {
        pm->CallFunction("loop");
        while (pm->Step()) {
        }
        if (pm->Stopped()) state.SkipWithError(pm->ErrorText().c_str());
    }
    if (pm->GetArrayElement("s", 0, nullptr)->Number() != 400000) state.SkipWithError("objects not seen");
}
BENCHMARK(BM_MacroObjectValues)->Unit(benchmark::kMillisecond);

#ifdef LW_BENCH_LUA
// The same loop in Lua 5.4, with globals as the macro's are.
void BM_LuaLoop(benchmark::State& state)
{
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    luaL_loadstring(lua, "s = 0; i = 0; while i < 1000000 do s = s + i * 2; i = i + 1 end");
    for (auto _ : state) {
        lua_pushvalue(lua, -1);
        if (lua_pcall(lua, 0, 0, 0) != LUA_OK) state.SkipWithError("lua failed");
    }
    lua_close(lua);
}
BENCHMARK(BM_LuaLoop)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
