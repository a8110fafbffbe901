// Reading speed of the XML scanner on generated 5 MB files: a project-like file and hostile ones.
#include "foundation/xml.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr size_t kTargetBytes = 5 * 1024 * 1024;

// Shaped like a saved project: nested elements, numbers and multi-line code values with CR CR LF.
std::string ProjectLikeText()
{
    std::string text;
    for (int piece = 0; text.size() < kTargetBytes; ++piece) {
        text += "<Piece>\r\n  <Name>Piece " + std::to_string(piece) + "</Name>\r\n";
        for (int point = 0; point < 200; ++point) {
            text += "  <Point>\r\n    <Name>P" + std::to_string(point) + "</Name>\r\n";
            text += "    <X>" + lw::XMLNumberText(point * 0.125) + "</X>\r\n";
            text += "    <Y>" + lw::XMLNumberText(-point / 3.0) + "</Y>\r\n";
            text += "    <Code>if (a < b) {\r\r\n  x = @Point[A].X + 1;\r\r\n}</Code>\r\n  </Point>\r\n";
        }
        text += "</Piece>\r\n";
    }
    return text;
}

// Start tags whose end tags never follow, each of a new name, and long carriage-return runs: the
// costly case for a scan that searches the rest of the text for every start tag.
std::string HostileText()
{
    std::string text;
    for (int i = 0; text.size() < kTargetBytes; ++i) {
        text += "<n" + std::to_string(i) + ">";
        if (i % 64 == 0) text += std::string(512, '\r');
    }
    return text;
}

std::string WriteTempFile(const std::string& name, const std::string& text)
{
    const auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return path.string();
}

class CountingReader : public lw::XMLReader {
public:
    using lw::XMLReader::XMLReader;
    size_t ends = 0;
    void EndTag(const std::string&, const std::string&) override { ++ends; }
};

void ReadFile(benchmark::State& state, const std::string& path)
{
    const auto bytes = std::filesystem::file_size(path);
    for (auto _ : state) {
        CountingReader reader(path);
        reader.Parse();
        benchmark::DoNotOptimize(reader.ends);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    std::filesystem::remove(path);
}

void BM_ReadProjectLikeFile(benchmark::State& state)
{
    ReadFile(state, WriteTempFile("lw_xml_bench_project.xml", ProjectLikeText()));
}

void BM_ReadHostileFile(benchmark::State& state)
{
    ReadFile(state, WriteTempFile("lw_xml_bench_hostile.xml", HostileText()));
}

// Nothing but "<": no tag at all, so the scan keeps nothing but the text.
void BM_ReadLessThanFlood(benchmark::State& state)
{
    ReadFile(state, WriteTempFile("lw_xml_bench_flood.xml", std::string(kTargetBytes, '<')));
}

}  // namespace

BENCHMARK(BM_ReadProjectLikeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHostileFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLessThanFlood)->Unit(benchmark::kMillisecond);
