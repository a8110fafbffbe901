// Statements governed by if, else, while, do and for that deliver a value (built-in calls, user
// functions, bare variables): what they deliver never changes or breaks the test, in both step modes.
#include "runtimesupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lw {
namespace {

constexpr const char* kDeclarations =
    "object o; point fp; double j, n, k, done; string s;\n"
    "string name() { return \"NAME\"; }\n"
    "object same() { return o; }\n";

// The object and its first node exist before the statement under test runs.
constexpr const char* kSetUp = "o = newobject(\"poly\"); fp = addpoint(9, 9, \"LINE\"); s = \"text\"; j = 0;";

size_t CountStarting(const std::vector<std::string>& lines, const std::string& start)
{
    return static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
}

bool Holds(const std::vector<std::string>& globals, const std::string& line)
{
    return std::find(globals.begin(), globals.end(), line) != globals.end();
}

TEST(GovernedStatements, WhatTheyDeliverNeverDecidesTheTest)
{
    struct Body {
        const char* name;
        const char* statement;
        int nodesEach;    // nodes it adds to the first object per run
        int objectsEach;  // objects it makes per run
    } bodies[] = {
        {"bare addpoint", "addpoint(j, 0, \"LINE\");", 1, 0},
        {"newobject", "newobject(\"poly\");", 0, 1},
        {"first_point", "first_point(o);", 0, 0},
        {"get_point_type", "get_point_type(fp);", 0, 0},
        {"get_text", "get_text(o);", 0, 0},
        {"user function giving a text", "name();", 0, 0},
        {"user function giving an object", "same();", 0, 0},
        {"text variable", "s;", 0, 0},
        {"node variable", "fp;", 0, 0},
        {"number literal", "0;", 0, 0},
    };
    struct Construct {
        const char* name;
        const char* before;  // %B = the body, %C = the condition that holds while j < 5
        int runs;            // how often the body runs
        const char* endJ;
    } constructs[] = {
        {"for", "for (j = 0; %C; j = j + 1) { %B n = n + 1; }", 5, "j = 5"},
        {"while", "while (%C) { %B n = n + 1; j = j + 1; }", 5, "j = 5"},
        {"do", "do { %B n = n + 1; j = j + 1; } while (%C);", 5, "j = 5"},
        {"if", "if (%C) { %B n = n + 1; } else { k = 1; }", 1, "j = 0"},
        {"else", "if (!(%C)) { k = 1; } else { %B n = n + 1; }", 1, "j = 0"},
        {"unbraced if in a loop", "while (%C) { if (j < 99) %B n = n + 1; j = j + 1; }", 5, "j = 5"},
    };
    // A literal on the left takes its type from the value it is read into.
    const char* conditions[] = {"j < 5", "4 >= j", "j - 5"};
    auto replace = [](std::string text, const std::string& key, const std::string& by) {
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + by.size()))
            text.replace(at, key.size(), by);
        return text;
    };
    for (const Body& b : bodies) {
        for (const Construct& c : constructs) {
            for (const char* condition : conditions) {
                const std::string statement = replace(replace(c.before, "%B", b.statement), "%C", condition);
                const std::string text =
                    std::string(kDeclarations) + "main() { " + kSetUp + " " + statement + " done = 1; }";
                for (bool direct : {true, false}) {
                    SCOPED_TRACE(std::string(b.name) + " in " + c.name + " (" + condition + "), " +
                                 (direct ? "direct" : "stepped") + ": " + text);
                    const lwtest::DrawingRun r = lwtest::RunAndListDrawing(text, direct);
                    ASSERT_EQ(r.run.end, RunEnd::Finished) << r.run.errorText;
                    EXPECT_TRUE(Holds(r.run.globals, "done = 1"));
                    EXPECT_TRUE(Holds(r.run.globals, "n = " + std::to_string(c.runs)));
                    EXPECT_TRUE(Holds(r.run.globals, c.endJ));
                    EXPECT_TRUE(Holds(r.run.globals, "k = 0"));
                    EXPECT_EQ(CountStarting(r.drawing, "node 1."), 1u + b.nodesEach * c.runs);
                    EXPECT_EQ(CountStarting(r.drawing, "object "), 1u + b.objectsEach * c.runs);
                }
            }
        }
    }
}

// The program of the fault report: five nodes, the last at x = 4, with each loop.
TEST(GovernedStatements, ALoopOfBareAddpointCallsDrawsEveryNode)
{
    const char* loops[] = {
        "for (j = 0; j < 5; j = j + 1) { addpoint(j, 0, \"LINE\"); }",
        "j = 0; while (j < 5) { addpoint(j, 0, \"LINE\"); j = j + 1; }",
        "j = 0; do { addpoint(j, 0, \"LINE\"); j = j + 1; } while (j < 5);",
    };
    for (const char* loop : loops) {
        const std::string text =
            std::string("object o; double j; point p; main() { o = newobject(\"poly\"); ") + loop +
            " p = last_point(o); j = pointx(p); }";
        for (bool direct : {true, false}) {
            SCOPED_TRACE(std::string(loop) + (direct ? " direct" : " stepped"));
            const lwtest::DrawingRun r = lwtest::RunAndListDrawing(text, direct);
            ASSERT_EQ(r.run.end, RunEnd::Finished) << r.run.errorText;
            EXPECT_TRUE(Holds(r.run.globals, "j = 4"));
            ASSERT_EQ(CountStarting(r.drawing, "node 1."), 5u);
            EXPECT_EQ(r.drawing.back().rfind("node 1.5: x=4 y=0 ", 0), 0u) << r.drawing.back();
        }
    }
}

// A return inside a governed statement hands its value over whatever the condition's type; a call
// that gives nothing there gives nothing to return.
TEST(GovernedStatements, ReturnsFromGovernedStatementsHandOverTheirValue)
{
    struct Case {
        const char* name;
        const char* function;
        const char* expected;
    } cases[] = {
        {"text from an if", "string f() { if (1) { return \"abc\"; } return \"no\"; }", "r = abc"},
        {"text from an if on a text", "string f() { if (t) { return \"abc\"; } return \"no\"; }", "r = abc"},
        {"number from an if", "string f() { if (t == \"x\") { return 5; } return \"no\"; }", "r = 5"},
        {"text from an else", "string f() { if (0) { return \"no\"; } else { return \"abc\"; } }", "r = abc"},
        {"text from a while", "string f() { while (1) { return \"abc\"; } return \"no\"; }", "r = abc"},
        {"text from a for", "string f() { double i; for (i = 0; i < 3; i = i + 1) { return \"abc\"; } }",
         "r = abc"},
        {"text from a do", "string f() { do { return \"abc\"; } while (1); }", "r = abc"},
        // As the same return outside the if would: the caller's fresh value, not the condition's.
        {"nothing from a call", "string g() { } string f() { if (1) { return g(); } }", "r = "},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("string t; string r; ") + c.function +
                                 " main() { t = \"x\"; r = \"kept\"; r = f(); }";
        for (bool direct : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (direct ? " direct" : " stepped"));
            const ProgramRun run = lwtest::RunWithRuntime(text, direct);
            ASSERT_EQ(run.end, RunEnd::Finished) << run.errorText;
            EXPECT_TRUE(Holds(run.globals, c.expected));
        }
    }
}

}  // namespace
}  // namespace lw
