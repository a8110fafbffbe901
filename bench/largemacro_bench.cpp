// Parsing the generated macro of the large project (bench/largeproject.h, with the definitions and outlines
// of macrogenerate_bench), and of one ten times as large: the parse time, and the memory its tree keeps after
// the parse, which the project's interpreter holds from open to close.
//
//   largemacro_bench [benchmark options]         the parse benchmarks, with the kept memory as counters
//   largemacro_bench --write-macro FILE [SCALE]  writes the macro of the project with SCALE times the pieces
//   largemacro_bench --kept FILE                 parses FILE three times and prints its size, the lowest
//                                                parse CPU time and the heap bytes the tree keeps
#include "largeproject.h"
#include "macrolang/parse.h"
#include "macrolang/symstore.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/referencetables.h"
#include "model/definitions.h"
#include "model/objects.h"
#include "model/project.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

namespace {

// The macro of the large project with `scale` times its pieces, as Create Macro writes it (mode 0).
std::string LargeProjectMacro(int scale)
{
    lw::BuildReferenceTables();
    lw::bench::AddKindDefinitions();
    lw::LoomwiseDataClass& project = *lw::NewProject();
    lw::bench::BuildLargeProject(project, 10 * scale);
    lw::bench::AddOutlines(project);
    std::string text = lw::MacroWriter().GenerateMacro(0, true, false);
    lw::DeleteProject();
    lw::bench::FreeKindDefinitions();
    lw::FreeReferenceTables();
    return text;
}

const std::string& CachedMacro(int scale)
{
    static std::map<int, std::string> texts;
    auto it = texts.find(scale);
    if (it == texts.end()) it = texts.emplace(scale, LargeProjectMacro(scale)).first;
    return it->second;
}

// Heap bytes in use: the main arena's and those mapped on their own.
double HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd + lw::SymbolStore::MappedBytes());
}

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct ParseFigures {
    double cpuSeconds = 0;
    double keptBytes = 0;
    bool syntaxError = false;
};

// One parse: its CPU time, and the heap its tree holds once the parse is over.
ParseFigures ParseOnce(const std::string& text)
{
    ParseFigures figures;
    const double before = HeapInUse();
    const double start = CpuSeconds();
    bool error = false;
    std::unique_ptr<lw::Symbol> root = lw::ParseMacroText(text, error);
    figures.cpuSeconds = CpuSeconds() - start;
    figures.keptBytes = HeapInUse() - before;
    figures.syntaxError = error;
    return figures;
}

void BM_ParseLargeProjectMacro(benchmark::State& state)
{
    const std::string& text = CachedMacro(static_cast<int>(state.range(0)));
    double kept = -1;  // of the first parse: later ones may reuse what the earlier trees gave back
    for (auto _ : state) {
        const ParseFigures figures = ParseOnce(text);
        if (figures.syntaxError) state.SkipWithError("the generated macro did not parse");
        if (kept < 0) kept = figures.keptBytes;
    }
    const auto bytes = static_cast<double>(text.size());
    state.counters["source_MB"] = bytes / 1e6;
    state.counters["kept_MB"] = kept / 1e6;
    state.counters["kept_per_byte"] = kept / bytes;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseLargeProjectMacro)->Arg(1)->Unit(benchmark::kMillisecond);

int WriteMacro(const char* path, int scale)
{
    const std::string text = LargeProjectMacro(scale);
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return out ? 0 : 1;
}

int PrintKept(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) return 1;
    // The first parse is the one a project's opening makes; the later ones find the heap warm.
    const ParseFigures first = ParseOnce(text);
    double lowest = first.cpuSeconds;
    for (int run = 1; run < 3; ++run) lowest = std::min(lowest, ParseOnce(text).cpuSeconds);
    std::printf("bytes=%zu first_parse_cpu_s=%.3f lowest_parse_cpu_s=%.3f kept_bytes=%.0f syntax_error=%d\n",
                text.size(), first.cpuSeconds, lowest, first.keptBytes, first.syntaxError ? 1 : 0);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "--write-macro" && argc >= 3) return WriteMacro(argv[2], argc >= 4 ? std::atoi(argv[3]) : 1);
    if (mode == "--kept" && argc == 3) return PrintKept(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
