// Texts that a run hands to the drawing or to a host service count against the run's bound of text
// bytes together with the texts of its values: a loop that keeps 8 MB texts stops with "Too much text"
// instead of taking gigabytes.
#include "macrolang/genericvar.h"
#include "runtimesupport.h"

#include <gtest/gtest.h>

#include <string>

namespace lwtest {
namespace {

// `setup`, then `rounds` rounds of `statement`, each holding or handing over an 8 MB text; `kept`
// counts the rounds done.
std::string KeepingProgram(const std::string& setup, const std::string& statement, int rounds)
{
    return "string s, a[1]; object t; point p; selection sel; double n, kept;\n"
           "main() {\n"
           "  s = \"x\"; for (n = 0; n < 23; n++) { s = s + s; }\n  " +
           setup + "\n  for (n = 0; n < " + std::to_string(rounds) + "; n++) { " + statement +
           " kept = n + 1; }\n}\n";
}

TEST(KeptTexts, TextsHandedOverStopAtTheRunsBound)
{
    struct Case {
        const char* what;
        const char* setup;
        const char* statement;
        int rounds;  // without the bound, the texts kept and held would pass it
    } const cases[] = {
        {"object texts", "", "t = newobject(\"text\"); set_text(t, s);", 40},
        {"texts given to newobject", "", "t = newobject(\"text\", s);", 40},
        {"object names", "", "t = newobject(\"poly\"); name_object(t, s);", 40},
        {"point names", "t = newobject(\"poly\");", "p = addpoint(n, 0, \"LINE\", t); name_point(p, s);", 40},
        {"arrow names", "t = newobject(\"poly\");",
         "p = addpoint(n, 0, \"LINE\", t); addarrow(p, t, 1, 1, s);", 40},
        {"symbol names of insertions", "", "t = newobject(\"symbol\"); set_symbol_name(t, s);", 40},
        {"picture fills", "", "t = newobject(\"poly\"); fill_picture(t, s, 1, 0, 0, 0, 0);", 40},
        {"picture items", "start_pict_dialog(\"Front\");", "add_pict_item(s, \"Long\");", 40},
        {"layer names", "", "name_layer(n, s + s);", 20},
        {"symbols defined",
         "t = newobject(\"text\"); set_text(t, \"x\"); sel = newselection(\"OBJECT\"); select(sel, t);",
         "symbol(sel, s + n, 0, 0);", 40},
        // Each member is named after the symbol: 40 copies of the name in one definition.
        {"names of a symbol's members",
         "sel = newselection(\"OBJECT\"); for (n = 0; n < 40; n++) { select(sel, newobject(\"poly\")); }",
         "symbol(sel, s, 0, 0);", 1},
        // The marker's five texts kept first leave less room for the values' texts.
        {"marker texts",
         "marker_notes(0, s); marker_notes(1, s); marker_notes(2, s); marker_style(s); marker_fabric(s);",
         "a[n] = s;", 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t before = lw::KeptTextBytes();  // texts earlier tests' drawings still hold
        const lw::ProgramRun run = RunWithRuntime(KeepingProgram(c.setup, c.statement, c.rounds));
        EXPECT_EQ(run.end, lw::RunEnd::RuntimeError);
        EXPECT_NE(run.errorText.find(lw::TooMuchTextError().Text()), std::string::npos) << run.errorText;
        const std::string done = "kept = " + std::to_string(c.rounds);
        for (const std::string& line : run.globals) EXPECT_NE(line, done);
        EXPECT_EQ(lw::KeptTextBytes(), before);  // the run's share went with its drawing
    }
}

// Replacing a kept text counts only the difference, so that a loop renaming one object again and
// again keeps running; and the texts a run kept do not count against the next run.
TEST(KeptTexts, ReplacedTextsAndEndedRunsGiveTheirRoomBack)
{
    struct Case {
        const char* what;
        std::string program;
    } const cases[] = {
        {"renaming an object",
         KeepingProgram("t = newobject(\"text\");", "set_text(t, s); name_object(t, s);", 100)},
        // The symbol's name and its two members' names replace those of the symbol defined before.
        {"redefining a symbol of two objects",
         KeepingProgram("sel = newselection(\"OBJECT\"); select(sel, newobject(\"poly\")); "
                        "select(sel, newobject(\"poly\"));",
                        "symbol(sel, s, 0, 0);", 60)},
    };
    for (const Case& c : cases) {
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(std::string(c.what) + ", run " + std::to_string(run));
            const lw::ProgramRun result = RunWithRuntime(c.program);
            EXPECT_EQ(result.end, lw::RunEnd::Finished) << result.errorText;
        }
    }
}

}  // namespace
}  // namespace lwtest
