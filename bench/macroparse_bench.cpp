// Parse speed of the macro-language front end on a generated 1 MB macro: scan, parse, convert, free.
#include "macrolang/parse.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr size_t kTargetBytes = 1024 * 1024;

// Shaped like a written macro: globals, then functions with long statement lists of calls,
// array accesses, strings, conditions and loops, every governed statement braced.
std::string MacroLikeText()
{
    std::string text = "double Measure[400];\nstring Names[400] = \"\";\npoint P[400];\n\n";
    for (int f = 0; text.size() < kTargetBytes; ++f) {
        const std::string n = std::to_string(f);
        text += "double Point" + n + "(double a, string name)\n{\n  double x, y = 0;\n";
        for (int s = 0; s < 40; ++s) {
            const std::string i = std::to_string(s);
            text += "  x = Measure[" + i + "] * 0.5 + GetMeasure(\"Waist " + i + "\", a) / 3.25;\n";
            text += "  P[" + i + "] = MakePoint(x, -y + 1.125E-2);\n";
            text += "  if (x > Measure[" + i + "] && name != \"\")\n  {\n    y += Distance(P[" + i +
                    "], P[0]);\n  }\n  else\n  {\n    Message(\"Point " + n + "\", x);\n  }\n";
        }
        text += "  for (x = 0; x < 10; x = x + 1)\n  {\n    Names[x] = name;\n  }\n  return y;\n}\n\n";
    }
    return text;
}

void BM_ParseMacroText(benchmark::State& state)
{
    const std::string text = MacroLikeText();
    for (auto _ : state) {
        bool error = true;
        std::unique_ptr<lw::Symbol> root = lw::ParseMacroText(text, error);
        benchmark::DoNotOptimize(root.get());
        if (error) state.SkipWithError("the generated macro did not parse");
        root.reset();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseMacroText)->Unit(benchmark::kMillisecond);

}  // namespace
