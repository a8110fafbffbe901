// Reading the expectations of annotated macro files and checking runs against them.
#include "support/macfiles.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace lwtest {

namespace {

// Only a backslash directly followed by n becomes a line feed; any other character, a backslash at
// the very end included, is copied as it stands. This lets a one-line directive name an error text
// of several lines: the four characters a, backslash, n, b come out as three.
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

// The expected lines appear in the listing in the given order.
void CheckLines(const std::vector<std::string>& expected, const std::vector<std::string>& listed)
{
    // The search goes on behind the last match, so other lines may stand between the expected
    // ones, but a line expected twice must be listed twice: A, A fails against A, B.
    auto from = listed.begin();
    for (const std::string& want : expected) {
        auto it = std::find(from, listed.end(), want);
        if (it == listed.end()) {
            std::string listing;
            for (const std::string& g : listed) listing += "  " + g + "\n";
            ADD_FAILURE() << "expected line '" << want << "' (in order) in:\n" << listing;
            // One missing line ends the check, as the lines after it have no position left to be
            // searched from.
            return;
        }
        from = it + 1;
    }
}

}  // namespace

MacExpectations ReadMacExpectations(const std::string& text)
{
    MacExpectations e;
    std::istringstream in(text);
    std::string line;
    // Looks for the prefix anywhere in the current line, so a directive may follow code on its
    // line. The rest is taken verbatim, trailing blanks included.
    auto after = [&](const std::string& prefix, std::string& rest) {
        const size_t at = line.find(prefix);
        if (at == std::string::npos) return false;
        rest = line.substr(at + prefix.size());
        return true;
    };
    while (std::getline(in, line)) {
        std::string rest;
        // The colon belongs to each prefix, so "// expect: " does not match a line with "// expect
        // drawing: ". A line yields one directive at most.
        if (after("// expect: ", rest))
            e.lines.push_back(rest);
        else if (after("// expect drawing: ", rest))
            e.drawing.push_back(rest);
        else if (after("// expect runtime error: ", rest))
            e.errors.push_back(Unescape(rest));
        else if (line.find("// expect budget exhausted") != std::string::npos)
            e.budgetExhausted = true;
        else if (after("// budget: ", rest))
            e.budget = std::stoll(rest);
    }
    return e;
}

void CheckMacRun(const MacExpectations& e, const lw::ProgramRun& run)
{
    // The expected end is chosen in this order: an exhausted budget, then an error, and a normal
    // finish when neither is named. Several error texts must all occur in the one error message,
    // in any order.
    if (e.budgetExhausted) {
        EXPECT_EQ(run.end, lw::RunEnd::BudgetExhausted) << run.errorText;
    } else if (!e.errors.empty()) {
        EXPECT_EQ(run.end, lw::RunEnd::RuntimeError);
        for (const std::string& part : e.errors)
            EXPECT_NE(run.errorText.find(part), std::string::npos) << "error text: " << run.errorText;
    } else {
        EXPECT_EQ(run.end, lw::RunEnd::Finished) << run.errorText;
    }
    // Checked for every kind of end, so a file can also state what the globals hold after an error
    // or a cut.
    CheckLines(e.lines, run.globals);
}

std::vector<std::filesystem::path> MacFilesIn(const std::filesystem::path& dir)
{
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(dir))
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".mac") files.push_back(entry.path());
    // A directory iterator gives no fixed order; sorting makes the runs and their failures come in
    // the same order everywhere.
    std::sort(files.begin(), files.end());
    return files;
}

namespace {

void RunFiles(const std::filesystem::path& dir, size_t atLeast, const MacDrawingRunner& run,
              bool listsDrawing)
{
    const auto files = MacFilesIn(dir);
    // Also catches a wrong folder, for which MacFilesIn gives an empty list. A failed ASSERT
    // leaves this function, so the files after it are not run.
    ASSERT_GE(files.size(), atLeast) << "macro fixtures missing in " << dir;
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        const std::string text = ReadBytes(path);
        const MacExpectations e = ReadMacExpectations(text);
        ASSERT_FALSE(e.Empty()) << "no expectation";
        ASSERT_TRUE(listsDrawing || e.drawing.empty()) << "this runner lists no drawing";
        std::vector<std::string> directDrawing, literalDrawing;
        const lw::ProgramRun direct = run(text, e.budget, true, directDrawing);
        CheckMacRun(e, direct);
        CheckLines(e.drawing, directDrawing);
        const lw::ProgramRun literal = run(text, e.budget, false, literalDrawing);
        // The two modes divide the work into steps differently, so the same budget may cut them at
        // different points; only runs that are not cut can be compared with each other.
        if (!e.budgetExhausted) {
            // Without a budget cut both modes end in the same state.
            EXPECT_EQ(literal.end, direct.end);
            EXPECT_EQ(literal.errorText, direct.errorText);
            EXPECT_EQ(literal.globals, direct.globals);
            EXPECT_EQ(literalDrawing, directDrawing);
        }
        CheckMacRun(e, literal);
        CheckLines(e.drawing, literalDrawing);
    }
}

}  // namespace

void RunAnnotatedMacFiles(const std::filesystem::path& dir, size_t atLeast, const MacRunner& run)
{
    // Adapts the runner to the one with a drawing by leaving the list empty; the false makes a
    // file that expects drawing lines fail instead of being searched in that empty list.
    RunFiles(
        dir, atLeast,
        [&run](const std::string& text, int64_t budget, bool direct, std::vector<std::string>&) {
            return run(text, budget, direct);
        },
        false);
}

void RunAnnotatedMacFiles(const std::filesystem::path& dir, size_t atLeast, const MacDrawingRunner& run)
{
    RunFiles(dir, atLeast, run, true);
}

}  // namespace lwtest
