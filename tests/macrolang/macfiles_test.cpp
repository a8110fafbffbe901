// Runs every annotated macro file of tests/data/macrolang and checks the expectations written inside it.
//
// Directives, each on a line of its own:
//   // expect: LINE                 the globals listing holds LINE (expected lines in this order)
//   // expect runtime error: TEXT   the run ends with an error whose text contains TEXT ("\n" = line feed)
//   // expect budget exhausted      the step budget runs out
//   // budget: N                    the step budget (default 100000000)
// Every file runs twice, with whole-expression steps and with every continuation a step of its own;
// both runs must end alike and list the same globals.
#include "macrolang/interprun.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace lw {
namespace {

struct Expectations {
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    bool budgetExhausted = false;
    int64_t budget = 100000000;
};

std::string Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

Expectations ReadExpectations(const std::string& text)
{
    Expectations e;
    std::istringstream in(text);
    std::string line;
    auto after = [&](const std::string& prefix, std::string& rest) {
        const size_t at = line.find(prefix);
        if (at == std::string::npos) return false;
        rest = line.substr(at + prefix.size());
        return true;
    };
    while (std::getline(in, line)) {
        std::string rest;
        if (after("// expect: ", rest))
            e.lines.push_back(rest);
        else if (after("// expect runtime error: ", rest))
            e.errors.push_back(Unescape(rest));
        else if (line.find("// expect budget exhausted") != std::string::npos)
            e.budgetExhausted = true;
        else if (after("// budget: ", rest))
            e.budget = std::stoll(rest);
    }
    return e;
}

// The expected lines appear in the listing in the given order.
void CheckLines(const std::vector<std::string>& expected, const std::vector<std::string>& globals)
{
    auto from = globals.begin();
    for (const std::string& want : expected) {
        auto it = std::find(from, globals.end(), want);
        if (it == globals.end()) {
            std::string listing;
            for (const std::string& g : globals) listing += "  " + g + "\n";
            ADD_FAILURE() << "expected line '" << want << "' (in order) in:\n" << listing;
            return;
        }
        from = it + 1;
    }
}

void CheckRun(const Expectations& e, const ProgramRun& run)
{
    if (e.budgetExhausted) {
        EXPECT_EQ(run.end, RunEnd::BudgetExhausted) << run.errorText;
    } else if (!e.errors.empty()) {
        EXPECT_EQ(run.end, RunEnd::RuntimeError);
        for (const std::string& part : e.errors)
            EXPECT_NE(run.errorText.find(part), std::string::npos) << "error text: " << run.errorText;
    } else {
        EXPECT_EQ(run.end, RunEnd::Finished) << run.errorText;
    }
    CheckLines(e.lines, run.globals);
}

std::vector<std::filesystem::path> MacroFiles()
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path dir = lwtest::DataPath("macrolang");
    if (std::filesystem::is_directory(dir))
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".mac") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(MacroFilesTest, EveryAnnotatedProgramRunsAsExpected)
{
    const auto files = MacroFiles();
    ASSERT_GE(files.size(), 10u) << "macro fixtures missing in " << lwtest::DataPath("macrolang");
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        const std::string text = lwtest::ReadBytes(path);
        const Expectations e = ReadExpectations(text);
        ASSERT_TRUE(!e.lines.empty() || !e.errors.empty() || e.budgetExhausted) << "no expectation";
        const ProgramRun direct = RunProgram(text, e.budget, true);
        CheckRun(e, direct);
        const ProgramRun literal = RunProgram(text, e.budget, false);
        if (!e.budgetExhausted) {
            // Without a budget cut both modes end in the same state.
            EXPECT_EQ(literal.end, direct.end);
            EXPECT_EQ(literal.errorText, direct.errorText);
            EXPECT_EQ(literal.globals, direct.globals);
        }
        CheckRun(e, literal);
    }
}

}  // namespace
}  // namespace lw
