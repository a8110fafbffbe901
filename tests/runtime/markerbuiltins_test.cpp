// The marker-piece, notch and corner built-ins: notch words in any case with the direction switch,
// unknown words, curve control nodes, calls without their node or object, bundles, and the corner of
// a curve between two lines.
#include "runtime/markerbuiltins.h"
#include "drawing/drawingdata.h"
#include "macrolang/interp.h"
#include "runtimesupport.h"

#include <gtest/gtest.h>

#include <string>

namespace lw {
namespace {

// The first node of the first object after a run, read by the inspector.
struct NodeState {
    ProgramRun run;
    // Stays -1 when the inspector finds no object or node. Each row below expects a notch of 0 or
    // more, so a node that was never made cannot pass for one without a notch.
    int notch = -1;
    bool dir = false;
};

// Wraps the statements in a macro that first makes one poly object with one node p of the given
// kind. The name none is declared but never given a point, so passing it stands for a call without
// a node. The string w is declared last because the test reads it as the last global. The kind is
// pasted between quotes, so it must be a plain word.
NodeState RunOnOneNode(const std::string& kind, const std::string& statements, bool direct)
{
    lwtest::ScopedBuiltins builtins;
    NodeState s;
    // The inspector fills s.notch and s.dir while the call runs; the returned value then goes to
    // s.run alone, so it does not overwrite them.
    s.run = RunProgramWithServices(
        "object o; point p, none; string w;\n"
        "main() { o = newobject(\"poly\"); p = addpoint(0, 0, \"" +
            kind + "\");\n" + statements + "\n}\n",
        100000, direct, ProgramHostServices(), [&s](const DrawingData& d) {
            if (d.Head() && d.Head()->Head()) {
                s.notch = d.Head()->Head()->NotchType();
                s.dir = d.Head()->Head()->NotchDir();
            }
        });
    return s;
}

TEST(NotchBuiltins, NotchTypeSetsTheNotchAndItsDirection)
{
    // The direction switch counts by its whole part: 0.9 is cut to 0 and gives false, while -1 and
    // 2 give true.
    struct Case {
        const char* kind;        // of the node
        const char* statements;  // with the node p
        int notch;
        bool dir;
        // The last row puts x into w beforehand, which shows that a failing get_notch_type leaves
        // the assignment undone.
        const char* word;   // what get_notch_type gave into w ("" when it did not run)
        const char* error;  // "" when the run finishes
    } cases[] = {
        {"LINE", "notch_type(p, \"dbl_tab\", 0); w = get_notch_type(p);", 4, false, "DBL_TAB", ""},
        {"LINE", "notch_type(p, \"NOTCH\", 0.9); w = get_notch_type(p);", 1, false, "NOTCH", ""},
        {"LINE", "notch_type(p, \"NOTCH\", -1); w = get_notch_type(p);", 1, true, "NOTCH", ""},
        {"LINE", "notch_type(p, \"Btn\", 2); w = get_notch_type(p);", 5, true, "BTN", ""},
        {"LINE", "notch_type(p, \"TAB\", 0); notch_type(p, \"dbl_notch\", 0); w = get_notch_type(p);", 2,
         false, "DBL_NOTCH", ""},
        {"LINE", "notch_type(p, \"TAB\", 1); notch_type(p, \"none\", 0); w = get_notch_type(p);", 0, false,
         "NONE", ""},
        {"LINE", "w = get_notch_type(p);", 0, false, "NONE", ""},
        // A curve control node has no notch, yet takes the direction.
        {"XARC_CORNER", "notch_type(p, \"TAB\", 1); w = get_notch_type(p);", 0, true, "NONE", ""},
        // An unknown word keeps the notch and still sets the direction.
        {"LINE", "notch_type(p, \"TAB\", 0); notch_type(p, \"zigzag\", 1); w = get_notch_type(p);", 3, true,
         "", "Error on code: notch_type(p,\"zigzag\",1)\nUnknown notch type"},
        {"LINE", "notch_type(none, \"TAB\", 1);", 0, false, "",
         "Error on code: notch_type(none,\"TAB\",1)\nFunction expecting type"},
        {"LINE", "w = \"x\"; w = get_notch_type(none);", 0, false, "x",
         "Error on code: get_notch_type(none)\nFunction expecting type"},
    };
    for (const Case& c : cases) {
        for (bool direct : {true, false}) {
            SCOPED_TRACE(std::string(c.statements) + (direct ? " (direct)" : " (stepped)"));
            const NodeState s = RunOnOneNode(c.kind, c.statements, direct);
            if (*c.error == 0) {
                EXPECT_EQ(s.run.end, RunEnd::Finished) << s.run.errorText;
            } else {
                EXPECT_EQ(s.run.end, RunEnd::RuntimeError);
                EXPECT_EQ(s.run.errorText, c.error);
            }
            // Checked after failed runs too: in the zigzag row the notch stays at 3 from TAB. The
            // inspector must therefore also be called when a run ends in a runtime error.
            EXPECT_EQ(s.notch, c.notch);
            EXPECT_EQ(s.dir, c.dir);
            EXPECT_EQ(s.run.globals.back(), std::string("w = ") + c.word);
        }
    }
}

// Calls the handler directly on a node given code 9, since notch_type takes a word and not a code.
// The macro is never run and only serves as the handler's context. The result starts as "before",
// so a handler that wrote even an empty text would be noticed.
TEST(NotchBuiltins, AStoredCodeOutsideTheTableGivesNoWord)
{
    DrawingData drawing;
    ScopedCurrentDrawing current(drawing);
    PointClass* node = drawing.NewObject(ObjectKind::PolyLine)->AddNode(0, 0, NodeKind::Line);
    node->SetNotchType(9);
    ParseMacro pm(kSteppedOption, "main() {}", nullptr, nullptr, nullptr);
    ParamRef args = NewParamType();
    args->AddArgument(TypeCode::Point)->SetPoint(node);
    const ValueRef result(new GenericVarType("before"));
    BuiltinGetNotchType(pm, nullptr, result, args);
    EXPECT_FALSE(pm.Stopped());
    EXPECT_EQ(result->AsText(), "before");
    EXPECT_EQ(NotchWord(9), "");
    EXPECT_EQ(NotchCodeOfWord("Dbl_Tab"), 4);
    // Only letter case is ignored: a space in place of the underscore makes the word unknown,
    // which gives -1.
    EXPECT_EQ(NotchCodeOfWord("DBL TAB"), -1);
}

TEST(MarkerPiece, MakesTheObjectAMarkerPieceOfTheBundleAndReturnsIt)
{
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "direct" : "stepped");
        lwtest::ScopedBuiltins builtins;
        // The zeros match none of the expected values, so the test fails if the inspector is not
        // called or its ASSERT returns early, which leaves only the lambda.
        int kind = 0, bundle = 0, nodes = 0;
        const ProgramRun run = RunProgramWithServices(
            "object o, m;\nmain() { o = newobject(\"poly\"); m = marker_piece(o, 2.7); addpoint(1, 1, "
            "\"LINE\", m); }\n",
            100000, direct, ProgramHostServices(), [&](const DrawingData& d) {
                ASSERT_NE(d.Head(), nullptr);
                kind = d.Head()->Kind();
                bundle = d.Head()->Bundle();
                nodes = static_cast<int>(d.Head()->NodeCount());
            });
        ASSERT_EQ(run.end, RunEnd::Finished) << run.errorText;
        EXPECT_EQ(kind, 'm');
        // The bundle 2.7 is cut to 2; rounding would give 3.
        EXPECT_EQ(bundle, 2);
        EXPECT_EQ(nodes, 1);  // the node went to the object that marker_piece returned
    }
}

// r holds 5 before the call, so the last check shows that the failed call assigned nothing.
TEST(MarkerPiece, WithoutAnObjectStopsAndLeavesTheResult)
{
    lwtest::ScopedBuiltins builtins;
    const ProgramRun run =
        RunProgramWithServices("object none; double r;\nmain() { r = 5; r = marker_piece(none, 2); }\n",
                               100000, false, ProgramHostServices());
    EXPECT_EQ(run.end, RunEnd::RuntimeError);
    EXPECT_EQ(run.errorText, "Error on code: marker_piece(none,2)\nFunction expecting type");
    EXPECT_EQ(run.globals.back(), "r = 5");
}

// In the first row the tangent at S is y = x and the one at E is y = 4 - x, which meet at (2, 2).
// In the second, the midpoint of (0, 1) and (4, 3) is also (2, 2).
TEST(PlaceCorner, TheCornerOfTheCurveGoesToTheResultPoint)
{
    struct Case {
        const char* name;
        const char* arguments;  // S, C, E, P4, P5
        double x, y;            // the result point; it was (-7, -9) before the call
    } cases[] = {
        {"the tangents at the ends meet at the control point", "0, 0, 2, 2, 4, 0, 0, 0, 4, 0", 2, 2},
        {"a flat curve gives the midpoint of P4 and P5", "0, 0, 1, 0, 2, 0, 0, 1, 4, 3", 2, 2},
        {"parallel tangents keep the result point", "0, 0, 2, 2, 4, 0, 0, 0, 0, 0", -7, -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lwtest::ScopedBuiltins builtins;
        // A polar of distance 0 ends on its own start, which sets the result point to (-7, -9) and
        // makes a call that leaves it alone visible.
        const ProgramRun run =
            RunProgramWithServices(std::string("double x, y;\nmain() { polar(-7, -9, 0, 0); place_corner(") +
                                       c.arguments + "); x = getresultx(); y = getresulty(); }\n",
                                   100000, true, ProgramHostServices());
        ASSERT_EQ(run.end, RunEnd::Finished) << run.errorText;
        // Compares the printed numbers as text, in the order x and y are declared, so there is no
        // tolerance: a corner that prints differently from 2 fails.
        EXPECT_EQ(run.globals,
                  (std::vector<std::string>{"x = " + NumberText(c.x), "y = " + NumberText(c.y)}));
    }
}

}  // namespace
}  // namespace lw
