// The selection and iteration built-ins: the kind words of newselection, the values and selections handed
// to the run commands, calls whose selection, object or node holds none, and selections that are gone:
// ended by the macro, made for another drawing, or never ended at all.
#include "runtime/selectionbuiltins.h"

#include "drawing/drawingdata.h"
#include "macrolang/interp.h"
#include "runtime/selection.h"
#include "runtimesupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace lw {
namespace {

TEST(NewSelection, KindWordsInAnyCaseMakeTheirClasses)
{
    DrawingData drawing;
    // A new selection takes the current drawing as its own, which is checked for each kind below.
    const ScopedCurrentDrawing current(drawing);
    struct Case {
        const char* word;
        // A type_info object cannot be copied. The reference is sound because the objects that
        // typeid gives last until the program ends.
        const std::type_info& type;
    } cases[] = {
        {"OBJECT", typeid(SelectObj)},
        {"point", typeid(SelectPoint)},
        {"OnePoint", typeid(SelectOnePoint)},
        {"plaid", typeid(SelectPlaid)},
        {"ONEPLAID", typeid(SelectOnePlaid)},
        {"Segment", typeid(SelectSegment)},
        {"onesegment", typeid(SelectOneSegment)},
        {"oneObject", typeid(SelectOneObj)},
        {"OneGroup", typeid(SelectOneGroup)},
        {"ONEMARKER", typeid(SelectOneMarkerPiece)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const std::unique_ptr<SelectType> s = NewSelectionOfKind(c.word);
        ASSERT_NE(s, nullptr);
        // Applied to a reference to a polymorphic class, typeid gives the class the object was
        // made with and not SelectType. That is what tells SelectPoint from SelectOnePoint here.
        const SelectType& made = *s;
        EXPECT_EQ(typeid(made), c.type);
        EXPECT_EQ(s->Kinds().Bits(), 0u);
        EXPECT_EQ(s->Drawing(), &drawing);
    }
    // The whole word has to match: a plural, an empty word, a blank at the end or a blank in the
    // middle gives null and not the nearest kind.
    for (const char* word : {"POINTS", "", "OBJECT ", "one group"})
        EXPECT_EQ(NewSelectionOfKind(word), nullptr) << word;
    // Kind words are upper-cased byte by byte, whatever the locale: an accented letter stays as it is.
    EXPECT_EQ(NewSelectionOfKind("\xe9OBJECT"), nullptr);
}

// The run-command service, recording what it is handed.
class RecordingRunCommand final : public MacroRunCommandInterface {
public:
    // This command, SendText, RunCommand and UserInput record nothing, so a call to one of them
    // would not show in the list that the tests compare.
    void Refresh() override {}
    void ResultSelection(SelectType* s) override { calls.push_back("ResultSelection " + Held(s)); }
    void PushValue(double v) override { calls.push_back("PushValue " + NumberText(v)); }
    void PushPoint(double x, double y) override
    {
        calls.push_back("PushPoint " + NumberText(x) + " " + NumberText(y));
    }
    void SendText(const std::string&) override {}
    void PushSelection(SelectType* s) override { calls.push_back("PushSelection " + Held(s)); }
    void RunCommand(const std::string&) override {}
    void UserInput() override {}

    std::vector<std::string> calls;

private:
    // A selection of one object with two items, as the programs below make it.
    static std::string Held(SelectType* s)
    {
        // The text tells a null selection from an object selection and gives the number of its
        // records. A selection of another class reads as "other".
        if (s == nullptr) return "none";
        return typeid(*s) == typeid(SelectObj) ? "objects:" + std::to_string(s->RecordCount()) : "other";
    }
};

struct CommandRun {
    ProgramRun run;
    std::vector<std::string> calls;
};

CommandRun RunWithRecordingCommands(const std::string& statements, bool direct)
{
    // The service is shared with the interpreter, and the pointer kept here lets the calls be read
    // after the run has ended.
    auto commands = std::make_shared<RecordingRunCommand>();
    HostServices services = ProgramHostServices();
    services.runCommand = commands;
    // The variables none and nothing are declared but not given a value, so they hold no selection
    // and no point. The double r comes last because the tests read it as the last global. The
    // object is selected twice, which makes two records.
    const std::string text =
        "selection s, none; object o; point p, nothing; double r;\n"
        "main() { o = newobject(\"poly\"); p = addpoint(0, 0, \"LINE\");\n"
        "s = newselection(\"OBJECT\"); select(s, o); select(s, o);\n" +
        statements + "\n}\n";
    CommandRun result;
    result.run = lwtest::RunAndListDrawing(text, direct, services).run;
    // The calls are copied out because the recording service ends with this function.
    result.calls = commands->calls;
    return result;
}

TEST(SelectionBuiltins, RunCommandsGetTheValuesAndTheSelectionItself)
{
    // The number of arguments decides the call: one gives a value, two give a point, and a third
    // is dropped. In the fourth case r is still 0, so 2.5 arrives. The selection cases show
    // "objects:2", the two records made by the shared program.
    struct Case {
        const char* statements;
        std::vector<std::string> calls;
    } cases[] = {
        {"var_push(1);", {"PushValue 1"}},
        {"var_push(1, 2);", {"PushPoint 1 2"}},
        {"var_push(1, 2, 3);", {"PushPoint 1 2"}},
        {"var_push(r + 2.5);", {"PushValue 2.5"}},
        {"sel_push(s);", {"PushSelection objects:2"}},
        {"get_result_selection(s);", {"ResultSelection objects:2"}},
    };
    for (const Case& c : cases) {
        // Every program runs both directly and in steps, and the two ways must give the same
        // result.
        for (bool direct : {true, false}) {
            SCOPED_TRACE(std::string(c.statements) + (direct ? " (direct)" : " (stepped)"));
            const CommandRun r = RunWithRecordingCommands(c.statements, direct);
            EXPECT_EQ(r.run.end, RunEnd::Finished) << r.run.errorText;
            EXPECT_EQ(r.calls, c.calls);
        }
    }
}

// The object kind "bogus" yields an object that holds none, and the unset variables yield an empty
// selection and point. Most built-ins stop the run with an error that names the call, while select
// and name_group pass over an empty object.
TEST(SelectionBuiltins, ASelectionObjectOrNodeHoldingNoneChangesNothing)
{
    struct Case {
        const char* statements;
        const char* error;  // "" when the run finishes
    } cases[] = {
        {"select(s);", "Error on code: select(s)\nWrong number of parameters"},
        {"var_push();", "Error on code: var_push()\nWrong number of parameters"},
        {"select(none, o);", "Error on code: select(none,o)\nFunction expecting type"},
        {"sel_push(none);", "Error on code: sel_push(none)\nFunction expecting type"},
        {"get_result_selection(none);", "Error on code: get_result_selection(none)\nFunction expecting type"},
        {"group(none);", "Error on code: group(none)\nFunction expecting type"},
        {"deselect(none);", "Error on code: deselect(none)\nFunction expecting type"},
        {"r = loop_sel(none);", "Error on code: loop_sel(none)\nFunction expecting type"},
        {"remove_point(o, nothing);", "Error on code: remove_point(o,nothing)\nFunction expecting type"},
        {"remove_point(newobject(\"bogus\"), p);",
         "Error on code: remove_point(newobject(\"bogus\"),p)\nFunction expecting type"},
        {"name_point(nothing, \"x\");", "Error on code: name_point(nothing,\"x\")\nFunction expecting type"},
        {"name_object(newobject(\"bogus\"), \"x\");",
         "Error on code: name_object(newobject(\"bogus\"),\"x\")\nFunction expecting type"},
        {"r = is_line(nothing);", "Error on code: is_line(nothing)\nFunction expecting type"},
        {"r = is_open(nothing);", "Error on code: is_open(nothing)\nFunction expecting type"},
        {"r = is_corner(nothing);", "Error on code: is_corner(nothing)\nFunction expecting type"},
        {"r = is_xarc(nothing);", "Error on code: is_xarc(nothing)\nFunction expecting type"},
        {"p = first_point(newobject(\"bogus\"));",
         "Error on code: first_point(newobject(\"bogus\"))\nFunction expecting type"},
        {"p = last_point(newobject(\"bogus\"));",
         "Error on code: last_point(newobject(\"bogus\"))\nFunction expecting type"},
        // An object holding none makes select and name_group do nothing.
        {"select(s, newobject(\"bogus\")); name_group(newobject(\"bogus\"), \"x\");", ""},
        {"s = newselection(\"POINTS\");", "Error on code: newselection(\"POINTS\")\nUnknown type"},
    };
    for (const Case& c : cases) {
        for (bool direct : {true, false}) {
            SCOPED_TRACE(std::string(c.statements) + (direct ? " (direct)" : " (stepped)"));
            const CommandRun r =
                RunWithRecordingCommands(c.statements + std::string(" r = loop_sel(s) + 10;"), direct);
            if (*c.error == 0) {
                EXPECT_EQ(r.run.end, RunEnd::Finished) << r.run.errorText;
                EXPECT_EQ(r.run.globals.back(), "r = 11");  // the selection still holds its two items
            } else {
                EXPECT_EQ(r.run.end, RunEnd::RuntimeError);
                EXPECT_EQ(r.run.errorText, c.error);
                EXPECT_EQ(r.run.globals.back(), "r = 0");
            }
            // No case may reach the run commands, neither those that fail nor the one that
            // finishes.
            EXPECT_TRUE(r.calls.empty());
        }
    }
}

// --- Selections that are gone ---

TEST(SelectionBuiltins, ASelectionEndedByTheMacroReadsAsNone)
{
    // Assigning s to t makes a second name for the same selection, so ending it through one name
    // ends it for both. A condition on the ended selection raises no error of its own; in the last
    // case the error comes from the select after it.
    struct Case {
        const char* statements;
        const char* error;
    } cases[] = {
        {"t = s; deselect(s); r = loop_sel(t);", "Error on code: loop_sel(t)\nFunction expecting type"},
        {"deselect(s); deselect(s);", "Error on code: deselect(s)\nFunction expecting type"},
        {"t = s; deselect(t); if (s) { r = 5; } else { r = 7; } select(s, o);",
         "Error on code: select(s,o)\nFunction expecting type"},
    };
    for (const Case& c : cases) {
        for (bool direct : {true, false}) {
            SCOPED_TRACE(std::string(c.statements) + (direct ? " (direct)" : " (stepped)"));
            const ProgramRun run = lwtest::RunWithRuntime(
                std::string(
                    "selection s, t; object o; double r;\n"
                    "main() { o = newobject(\"poly\"); s = newselection(\"object\"); select(s, o);\n") +
                    c.statements + "\n}\n",
                direct);
            // Using a selection that has ended must stop the run with an ordinary macro error, the
            // same one that an unset selection gives.
            EXPECT_EQ(run.end, RunEnd::RuntimeError);
            EXPECT_EQ(run.errorText, c.error);
        }
    }
}

TEST(SelectionBuiltins, RemovingANodeThatASelectionListsLeavesTheWalkSound)
{
    // The removed node is the middle one of three listed nodes, so the walk has living records on
    // both sides of the dead one and must count 2, not 3 or 1. Deselecting afterwards runs on the
    // same list.
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "direct" : "stepped");
        const lwtest::DrawingRun r = lwtest::RunAndListDrawing(
            "selection s; object o; point a, b, c; double n;\n"
            "main() { o = newobject(\"poly\"); a = addpoint(1, 0, \"LINE\"); b = addpoint(2, 0, \"LINE\");\n"
            "  c = addpoint(3, 0, \"LINE\");\n"
            "  s = newselection(\"POINT\"); select(s, o, a); select(s, o, b); select(s, o, c);\n"
            "  remove_point(o, b);\n"
            "  while (loop_sel(s)) { n = n + 1; }\n"
            "  deselect(s);\n}\n",
            direct);
        ASSERT_EQ(r.run.end, RunEnd::Finished) << r.run.errorText;
        EXPECT_EQ(r.run.globals.back(), "n = 2");
        // The listing has one line for the object and one for each node left. The node at x = 3
        // moves up to number 1.2.
        ASSERT_EQ(r.drawing.size(), 3u);
        EXPECT_EQ(r.drawing[1], "node 1.1: x=1 y=0 kind=L notch=0");
        EXPECT_EQ(r.drawing[2], "node 1.2: x=3 y=0 kind=L notch=0");
    }
}

// One interpreter run twice, as the project's interpreter is: main in one drawing, then a function in
// another.
struct TwoRuns {
    // The interpreter is built once and kept, so its globals last from one run to the next. That
    // is what these tests need in order to carry a selection into another drawing.
    explicit TwoRuns(const std::string& text)
        : pm(kSteppedOption, text, ProgramHostServices().graphics, ProgramHostServices().system,
             ProgramHostServices().runCommand)
    {
    }
    void RunMain(DrawingData& drawing)
    {
        // The drawing is current just for the length of this call, so each run names the drawing
        // it works in.
        const ScopedCurrentDrawing current(drawing);
        pm.ResetAndRunMain();
    }
    void Call(DrawingData& drawing, const std::string& name)
    {
        const ScopedCurrentDrawing current(drawing);
        pm.CallFunction(name);
        // CallFunction sets the function up, and Step is called until it returns false, at the end
        // or after an error.
        while (pm.Step()) {
        }
    }
    std::string Global(const std::string& name) { return pm.GetArrayElement(name, 0, nullptr)->AsText(); }

    // The built-ins are declared before the interpreter, so they are in place when it is built and
    // outlast it.
    lwtest::ScopedBuiltins builtins;
    ParseMacro pm;
};

TEST(SelectionBuiltins, ASelectionKeptInAGlobalBelongsToItsDrawing)
{
    // The value 5 is set before the condition, so a result of 0 proves that the else branch ran.
    // In the second drawing s counts as none in a condition and gives an error in loop_sel,
    // although it is untouched in its own drawing.
    TwoRuns runs(
        "selection s; object o; double first, again, home;\n"
        "main() { o = newobject(\"poly\"); s = newselection(\"OBJECT\"); select(s, o); first = loop_sel(s); "
        "}\n"
        "other() { again = 5; if (s) { again = 1; } else { again = 0; } }\n"
        "walk() { home = loop_sel(s) + 10; }\n"
        "use() { loop_sel(s); }\n");
    // Both drawings are declared after the interpreter and end before it, while its globals still
    // hold the selection.
    DrawingData first;
    DrawingData second;
    runs.RunMain(first);
    ASSERT_FALSE(runs.pm.Stopped()) << runs.pm.ErrorText();
    EXPECT_EQ(runs.Global("first"), "1");
    runs.Call(second, "other");
    EXPECT_EQ(runs.Global("again"), "0");
    runs.Call(second, "use");
    EXPECT_EQ(runs.pm.ErrorText(), "Error on code: loop_sel(s)\nFunction expecting type");
    // The error in the second drawing has stopped the interpreter, and the stop is cleared before
    // it is used again.
    runs.pm.ClearStop();
    runs.Call(first, "walk");  // back in its own drawing, the walk goes on at its end
    // The walk delivered its single item in main, so loop_sel now reports the end with 0, and 0 +
    // 10 gives 10. A walk that had started afresh would give 11.
    EXPECT_EQ(runs.Global("home"), "10");
}

TEST(SelectionBuiltins, EveryRunStartsWithoutACurrentSelectedItem)
{
    // The global had shows that a walk does set a current item, without which the two zeros would
    // prove nothing. The globals start and later hold 5 until a branch is taken.
    TwoRuns runs(
        "selection s; object o, got; double start, had, later;\n"
        "main() { got = get_sel_obj(); start = 5; if (got) { start = 1; } else { start = 0; }\n"
        "  o = newobject(\"poly\"); s = newselection(\"OBJECT\"); select(s, o); loop_sel(s);\n"
        "  got = get_sel_obj(); had = 0; if (got) { had = 1; } }\n"
        "again() { got = get_sel_obj(); later = 5; if (got) { later = 1; } else { later = 0; } }\n");
    DrawingData drawing;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        runs.RunMain(drawing);
        ASSERT_FALSE(runs.pm.Stopped()) << runs.pm.ErrorText();
        EXPECT_EQ(runs.Global("start"), "0");
        EXPECT_EQ(runs.Global("had"), "1");
        // This call begins a run of its own, so the item that main left as the current one must be
        // gone, although the drawing and the interpreter are the same.
        runs.Call(drawing, "again");
        EXPECT_EQ(runs.Global("later"), "0");
    }
}

TEST(SelectionBuiltins, SelectionsTheMacroNeverEndsDoNotPileUp)
{
    lwtest::ScopedBuiltins builtins;
    // Selections left by earlier tests are cleared first, so the two counts below are a firm base
    // to compare with.
    FreeSelectionsOfGoneDrawings();
    const size_t kept = KeptSelectionCount();
    const size_t items = RegisteredItemCount();
    // The first selection loses its name when s is given the second one, and neither is
    // deselected, so each run leaves two selections behind.
    const std::string text =
        "selection s; object o;\n"
        "main() { o = newobject(\"poly\"); addpoint(0, 0, \"LINE\"); s = newselection(\"POINT\");\n"
        "  select(s, o, first_point(o)); s = newselection(\"OBJECT\"); select(s, o); }\n";
    // If nothing were freed along the way, 500 runs would leave 1000 selections.
    for (int i = 0; i < 500; ++i) {
        const ProgramRun run = RunProgramWithServices(text, 100000, true, ProgramHostServices());
        ASSERT_EQ(run.end, RunEnd::Finished) << run.errorText;
    }
    EXPECT_LE(KeptSelectionCount(), kept + 2);  // the two of the last run, whose drawing is gone
    // The drawing of the last run is gone too, so this call frees the remaining two, and both
    // counts must be back where they began.
    FreeSelectionsOfGoneDrawings();
    EXPECT_EQ(KeptSelectionCount(), kept);
    EXPECT_EQ(RegisteredItemCount(), items);
}

}  // namespace
}  // namespace lw
