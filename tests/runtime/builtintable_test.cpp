// The built-in table: every row against the published listing, lookup rules and arity checks.
#include "runtime/builtintable.h"
#include "macrolang/interp.h"
#include "runtimesupport.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace lw {
namespace {

// Turns the registered built-in table into text lines and compares them with a listing kept as
// test data, using these words for the parameter types. Further tests look at the one repeated
// name, at how a running program finds built-ins, and at calls with a wrong number of arguments.
// Those last two run small programs and judge them by their final globals and error text.
const char* TypeWord(int32_t code)
{
    switch (code) {
        case TypeCode::Color:
            return "colortype";
        case TypeCode::Double:
            return "double";
        case TypeCode::Object:
            return "object";
        case TypeCode::Pattern:
            return "patterntype";
        case TypeCode::Point:
            return "point";
        case TypeCode::Selection:
            return "selection";
        case TypeCode::String:
            return "string";
        // An unexpected type code gives a word that makes the row differ from the listing, so it
        // shows as a mismatch.
        default:
            return "?";
    }
}

// The registered table written in the listing's form: "No name arity type:Name ...".
std::vector<std::string> RegisteredListing()
{
    FuncListType table;
    RegisterBuiltinTable(table);
    std::vector<std::string> lines;
    for (size_t i = 0; i < table.size(); ++i) {
        const FuncListItem& item = table[i];
        // Rows count from 1 in the listing and from 0 in the table, so table[93] is row 94.
        std::string line =
            std::to_string(i + 1) + " " + item.name + (item.fixedArity ? " fixed" : " variadic");
        for (const ParamDefType& p : item.params) {
            // The prefix must stand at position 0, since the next line cuts off its 10 characters:
            // Parameter_X is listed as X. A name shorter than that would make substr throw.
            EXPECT_EQ(p.name.rfind("Parameter_", 0), 0u) << item.name;
            line += std::string(" ") + TypeWord(p.typeCode) + ":" + p.name.substr(10);
        }
        EXPECT_EQ(item.body, nullptr);
        EXPECT_NE(item.handler, nullptr) << item.name;
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> PublishedListing()
{
    std::istringstream in(lwtest::ReadBytes(lwtest::DataPath("runtime/builtin_table.txt")));
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

TEST(BuiltinTable, MatchesThePublishedListingRowByRow)
{
    const std::vector<std::string> published = PublishedListing();
    // Checking the count first stops the test on an empty or shortened listing before the rows are
    // compared.
    ASSERT_EQ(published.size(), 160u);
    EXPECT_EQ(RegisteredListing(), published);
}

TEST(BuiltinTable, HasOneNameTwiceAndFindsItsFirstRow)
{
    FuncListType table;
    RegisterBuiltinTable(table);
    std::set<std::string> names;
    for (size_t i = 0; i < table.size(); ++i) names.insert(table[i].name);
    // One less than the 160 rows, as marker_origin appears twice.
    EXPECT_EQ(names.size(), 159u);
    // Comparing addresses shows which of the two rows is found: the one at index 93, not the one
    // at 116.
    EXPECT_EQ(table.FindEntry("marker_origin"), &table[93]);
    EXPECT_EQ(table[116].name, "marker_origin");
    EXPECT_EQ(table[116].handler, table[93].handler);
}

TEST(BuiltinTable, BuiltinsAreFoundInAnyCaseBeforeTheProgramsOwnFunctions)
{
    // The program's own sqrt would return 99, so a = 3 and b = 4 prove that the built-in wins.
    // is_function gives 1 for the built-in Distance and 0 for the program's own mine.
    const ProgramRun run = lwtest::RunWithRuntime(
        "double a, b, c, d;\n"
        "double sqrt(double x) { return 99; }\n"
        "double mine(double x) { return x; }\n"
        "main() { a = SQRT(9); b = Sqrt(16); c = is_function(\"Distance\"); d = is_function(\"mine\"); }\n");
    ASSERT_EQ(run.end, RunEnd::Finished) << run.errorText;
    EXPECT_EQ(run.globals, (std::vector<std::string>{"a = 3", "b = 4", "c = 1", "d = 0"}));
}

TEST(BuiltinTable, WrongArgumentCountsStopBeforeTheHandlerRuns)
{
    struct Case {
        const char* call;
        const char* error;
    } cases[] = {
        {"sqrt(1, 2)", "\nTo few parameters for function sqrt"},
        {"atan(1)", "Error on code: atan(1)\nWrong number of parameters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        auto graphics = std::make_shared<lwtest::RecordingGraphics>();
        // The bad call sits between two assignments and inside debug: r staying at 7 and nothing
        // being shown prove that the run stopped at the call.
        const std::string text = std::string("double r;\nmain() { r = 7; debug(") + c.call + "); r = 8; }\n";
        const ProgramRun run = lwtest::RunWithRuntime(text, true, graphics);
        EXPECT_EQ(run.end, RunEnd::RuntimeError);
        EXPECT_NE(run.errorText.find(c.error), std::string::npos) << run.errorText;
        EXPECT_TRUE(graphics->shown.empty());
        EXPECT_EQ(run.globals, std::vector<std::string>{"r = 7"});
    }
}

}  // namespace
}  // namespace lw
