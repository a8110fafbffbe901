// Memory of large arrays: the heap a run's written elements take, per element and in all, for numbers,
// short texts and four million elements of 95-byte texts (which end at the run's text bound).
#include "macrolang/hostservicesheadless.h"
#include "macrolang/interp.h"
#include "macrolang/variables.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

struct ArrayProgram {
    const char* name;
    std::string text;
    const char* expectedError;  // the error the run ends with, or null
};

ArrayProgram Program(int64_t which)
{
    const std::string text95(95, 'x');
    switch (which) {
        case 0:
            return {"1,000,000 numbers",
                    "double a[1000000]; double n; main() { for (n = 0; n < 1000000; n++) { a[n] = n; } }",
                    nullptr};
        case 1:
            return {
                "1,000,000 texts of 8 bytes",
                "string a[1000000]; double n; main() { for (n = 0; n < 1000000; n++) { a[n] = \"abcdefgh\"; "
                "} }",
                nullptr};
        default:
            return {"3,999,000 texts of 95 bytes, to the text bound",
                    "string a[3999000]; string s; double n; main() { s = \"" + text95 +
                        "\"; for (n = 0; n < 3999000; n++) { a[n] = s; } }",
                    "Too much text"};
    }
}

// Heap bytes in use: the main arena's and those mapped on their own.
double HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

double PeakResidentMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Runs the program once per iteration and reports the heap its elements hold when it ends, with the
// interpreter still alive: in all, and per written element.
void BM_ArrayMemory(benchmark::State& state)
{
    const ArrayProgram program = Program(state.range(0));
    state.SetLabel(program.name);
    double held = 0;
    double written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const double before = HeapInUse();
        auto pm = std::make_unique<lw::ParseMacro>(
            lw::kSteppedOption, program.text, std::make_shared<lw::HeadlessGraphics>(),
            std::make_shared<lw::HeadlessSystem>(), std::make_shared<lw::HeadlessRunCommand>());
        state.ResumeTiming();
        pm->Run();
        state.PauseTiming();
        const bool stoppedAsExpected = program.expectedError
                                           ? pm->ErrorText().find(program.expectedError) != std::string::npos
                                           : !pm->Stopped();
        if (!stoppedAsExpected) state.SkipWithError(("unexpected end: " + pm->ErrorText()).c_str());
        held = HeapInUse() - before;
        const auto& elements = pm->FindVariable("a")->elements;
        written = static_cast<double>(
            std::count_if(elements.begin(), elements.end(), [](const lw::ValueRef& e) { return bool(e); }));
        pm.reset();
        state.ResumeTiming();
    }
    state.counters["elements_written"] = written;
    state.counters["heap_mb"] = held / (1024.0 * 1024.0);
    state.counters["bytes_per_element"] = written > 0 ? held / written : 0;
    state.counters["peak_rss_mb"] = PeakResidentMb();
}
BENCHMARK(BM_ArrayMemory)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
