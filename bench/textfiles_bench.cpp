// Speed of pattern matching (with the compiled-pattern cache) and of line reading.
#include "foundation/regexp.h"
#include "foundation/textfiles.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

void BM_MatchYamlLine(benchmark::State& state)
{
    // Built once outside the loop, so only matching is timed. Since [^:]* cannot cross a colon,
    // group 1 ends at the first one, and group 2 is "Neck Point at the centre back".
    lw::RegularExp re("^([ ]*[^:]*): (.*)$");
    const std::string line = "      PointName: Neck Point at the centre back";
    for (auto _ : state) {
        re.Match(line);
        benchmark::DoNotOptimize(re.Group(2));
    }
}
BENCHMARK(BM_MatchYamlLine);

void BM_WalkReferences(benchmark::State& state)
{
    std::string code;
    for (int i = 0; i < 20; ++i) code += "x = @Point[P" + std::to_string(i) + "].X + 1.5;\n";
    for (auto _ : state) {
        // Made anew in each iteration because NextMatch moves it along the text; a single object
        // would be used up after the first walk.
        lw::RegularExp re("@Point\\[(.*?)]*\\]", code);
        int found = 0;
        while (re.Matched()) {
            re.NextMatch();
            ++found;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_WalkReferences);

void BM_ReadLines(benchmark::State& state)
{
    const std::string path = "/tmp/lw-bench-readline.txt";
    {
        // The inner block closes the stream, so the whole file is flushed before it is read.
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 10000; ++i) out << "Measure" << i << "\t12.5\t\"Chest, full\"\r\n";
    }
    for (auto _ : state) {
        std::ifstream in(path);
        // The loop below relies on ReadLine closing the stream at the end of the file.
        size_t bytes = 0;
        while (in.is_open()) bytes += lw::ReadLine(in).size();
        benchmark::DoNotOptimize(bytes);
    }
    std::remove(path.c_str());
    // Must equal the number of lines written above.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ReadLines);

}  // namespace
