// The node, object walking, kind test and attribute built-ins, run as macro programs: attribute pairs on
// objects of every kind, node and object queries, and calls whose object or node holds none.
#include "runtime/querybuiltins.h"

#include "runtimesupport.h"

#include <gtest/gtest.h>

#include <string>

namespace lw {
namespace {

// Runs the program in both step modes and checks the first global.
void ExpectFirstGlobal(const std::string& text, const std::string& expected)
{
    // Both passes are given the same text and the same expected value, so an answer that depends
    // on the step mode fails one of them. The ASSERT checks leave only this helper: a failed
    // direct pass skips the stepped one, while the caller goes on with its next case.
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "direct" : "stepped");
        const ProgramRun run = lwtest::RunWithRuntime(text, direct);
        ASSERT_EQ(run.end, RunEnd::Finished) << run.errorText;
        // front() on an empty vector is undefined behaviour, so the list is tested first.
        ASSERT_FALSE(run.globals.empty());
        // An entry reads "name = value", as in "r = 2". Only the first one is looked at, so a
        // program passed in has to declare its result variable before any other global.
        EXPECT_EQ(run.globals.front(), expected);
    }
}

// Each setter is tried on four object kinds whether or not the field suits them, such as a text on
// a poly, because a pair must give back its value on all of them. The layer cases show truncation
// towards zero: 2.9 gives 2 and -2.9 gives -2, where rounding down would give -3.
TEST(QueryBuiltins, AttributePairsStoreAndGiveTheirFieldOnEveryKind)
{
    // A setter may be several statements joined by semicolons, but the last semicolon is left off
    // because the program text adds it. Two angle cases compare whole millionths so that no long
    // fraction has to match: 3 pi/2 is 4.71238898, which times 1000000 and cut by integer() gives
    // 4712388.
    struct Case {
        const char* type;  // of the getter's result variable
        const char* setter;
        const char* getter;
        const char* expected;
    } cases[] = {
        {"double", "layer(o, 2.9)", "getlayer(o)", "2"},
        {"double", "layer(o, -2.9)", "getlayer(o)", "-2"},
        {"double", "layer(o, 4000)", "getlayer(o)", "4000"},  // no range test
        {"double", "set_width(o, -2.25)", "get_width(o)", "-2.25"},
        {"double", "set_height(o, 0.125)", "get_height(o)", "0.125"},
        // Angles are kept in [0, 2 pi): -pi/2 becomes 3 pi/2, 5 pi becomes pi.
        {"double", "set_angle(o, -1.5707963267948966)", "integer(get_angle(o) * 1000000)", "4712388"},
        {"double", "set_angle(o, 15.707963267948966)", "integer(get_angle(o) * 1000000)", "3141592"},
        {"double", "set_angle(o, 1.25)", "get_angle(o)", "1.25"},
        {"string", "set_text(o, \"Front \\\"A\\\"\")", "get_text(o)", "Front \"A\""},
        {"string", "set_symbol_name(o, \"Star\")", "get_symbol_name(o)", "Star"},
        {"string", "set_font(o, \"Arial\")", "get_font(o)", "Arial"},
        {"string", "set_font(o, \"\")", "get_font(o)", ""},
        {"patterntype", "set_obj_pattern(o, \"SOLID\")", "get_obj_pattern(o)", "SOLID"},
        {"patterntype", "set_obj_pattern(o, \"NO_SUCH_FILL\")", "get_obj_pattern(o)", "NO_SUCH_FILL"},
        {"colortype", "set_obj_color(o, \"BLUE\")", "get_obj_color(o)", "BLUE"},
        {"colortype", "set_obj_color(o, \"BLUE\"); set_obj_color(o, \"USELAYERCOLOR\")", "get_obj_color(o)",
         "USELAYERCOLOR"},
        {"string", "set_obj_line(o, \"DASHED_LINE\")", "get_obj_line(o)", "DASHED_LINE"},
        {"string", "set_obj_line(o, \"DOTTED_LINE\")", "get_obj_line(o)", "DOTTED_LINE"},
        // Names are compared exactly: the dashed name in lower case stores the solid line.
        {"string", "set_obj_line(o, \"DASHED_LINE\"); set_obj_line(o, \"dashed_line\")", "get_obj_line(o)",
         "SOLID_LINE"},
    };
    for (const Case& c : cases) {
        for (const char* kind : {"poly", "text", "symbol", "dim"}) {
            SCOPED_TRACE(std::string(c.setter) + " on " + kind);
            // With "layer(o, 2.9)" on a poly, main becomes: o = newobject("poly"); layer(o, 2.9);
            // r = getlayer(o); and the expected entry is "r = 2". The result variable is declared
            // ahead of o so that it is the first global.
            ExpectFirstGlobal(std::string(c.type) + " r; object o;\nmain() { o = newobject(\"" + kind +
                                  "\"); " + c.setter + "; r = " + c.getter + "; }\n",
                              std::string("r = ") + c.expected);
        }
    }
}

// A drawing of three objects: a clockwise square named "Sq" with named and kinded nodes, a text and a
// counter-clockwise triangle; n1..n4 are the square's nodes, m a node of the triangle.
constexpr const char* kQueryDrawing =
    "object sq, tx, tri, o; point n1, n2, n3, n4, m, p;\n"
    "main() {\n"
    "  sq = newobject(\"poly\");\n"
    "  n1 = addpoint(0, 0, \"line\", sq); n2 = addpoint(0, 2, \"xarc_start\", sq);\n"
    "  n3 = addpoint(2, 2, \"xarc_corner\", sq); n4 = addpoint(2, 0, \"open\", sq);\n"
    "  name_object(sq, \"Sq\"); name_point(n2, \"Top\");\n"
    "  tx = newobject(\"text\");\n"
    "  tri = newobject(\"poly\");\n"
    "  m = addpoint(0, 0, \"line\", tri); addpoint(3, 0, \"line\", tri); addpoint(0, 3, \"line\", tri);\n"
    "  addarrow(n2, sq, 1, 2, \"Grade\"); arrow_break(n2, 3, 5, 6);\n";

// Several cases pack two answers into one number. Points are x * 10 + y: 20 is (2, 0), so the node
// before n1 is n4, the last one, and 2 is (0, 2), which is n2. The walk over the objects adds one
// digit each, 2 for a poly and 1 for a text, so 212 also proves the order square, text, triangle.
// Presets such as r = 7 tell a branch that set 0 from one that never ran.
TEST(QueryBuiltins, NodesObjectsAndKindsAnswerTheirQueries)
{
    // Unlike the setters of the attribute test, these statements carry their own semicolons. They
    // can use all the variables of kQueryDrawing.
    struct Case {
        const char* type;
        const char* statements;
        const char* expected;
    } cases[] = {
        {"string", "r = get_point_name(n2);", "Top"},
        {"string", "r = get_point_name(n1);", ""},
        {"double", "r = get_notch_dir(n1);", "0"},
        {"double", "notch_type(n1, \"dbl_notch\", 1); r = get_notch_dir(n1);", "1"},
        {"double", "p = prev_point(sq, n1); r = pointx(p) * 10 + pointy(p);", "20"},
        {"double", "p = prev_point(sq, n3); r = pointx(p) * 10 + pointy(p);", "2"},
        {"double", "p = prev_point(sq, p); r = pointx(p) * 10 + pointy(p);", "20"},  // p holds none
        {"double", "r = 7; if (prev_point(sq, m)) r = 1; else r = 0;", "0"},
        // The grading arrow: key 0 for keys below 0, the last break in force, 0 below the first.
        {"double", "r = arrow_x(n2, 0) * 10 + arrow_y(n2, 0);", "12"},
        {"double", "r = arrow_x(n2, -1) * 10 + arrow_y(n2, -1);", "12"},
        {"double", "r = arrow_x(n2, 4.9) * 10 + arrow_y(n2, 4.9);", "56"},
        {"double", "r = arrow_x(n2, 2) * 10 + arrow_y(n2, 2);", "12"},
        {"double", "r = arrow_x(n1, 3) + arrow_y(n1, 3) + 9;", "9"},  // no arrow
        {"string", "r = get_arrow_name(n2);", "Grade"},
        {"string", "r = get_arrow_name(n1);", ""},
        {"double", "r = is_break(n2, 3) * 10 + is_break(n2, 2);", "10"},
        {"double", "r = is_break(n1, 0) * 10 + is_break(n1, 3);", "10"},
        {"string", "r = get_point_type(n1);", "LINE"},
        {"string", "r = get_point_type(n2);", "XARC_START"},
        {"string", "r = get_point_type(n3);", "XARC_CORNER"},
        {"string", "r = get_point_type(n4);", "OPEN"},
        {"string", "p = insert_point(sq, n1); r = get_point_type(p);", "NO_TYPE"},
        {"string", "p = insert_point(sq, n1); set_corner(p); r = get_point_type(p);", "XARC_CORNER"},
        {"string", "set_open(n1); r = get_point_type(n1);", "OPEN"},
        {"string", "set_xarc(n1); r = get_point_type(n1);", "XARC_START"},
        {"string", "set_line(n4); r = get_point_type(n4);", "LINE"},
        {"string", "r = get_object_name(sq) + \"|\" + get_object_name(tx);", "Sq|"},
        {"double", "o = next_obj(last_obj()); r = 5; if (o) r = 1; else r = 0;", "0"},
        {"string", "r = get_object_name(next_obj(first_obj()));", ""},
        {"double",
         "r = 0; o = first_obj(); while (o) { r = r * 10 + is_text(o) + 2 * is_poly(o); o = next_obj(o); }",
         "212"},
        {"double", "r = is_clockwise(sq) * 10 + is_clockwise(tri);", "10"},
        {"double", "r = is_clockwise(tx);", "0"},  // no area
        {"double", "r = is_text(tx) * 10 + is_text(sq);", "10"},
        {"double", "r = is_dim(newobject(\"dim\")) * 10 + is_dim(sq);", "10"},
        {"double", "r = is_insertion(newobject(\"symbol\")) * 10 + is_insertion(tx);", "10"},
        {"double", "r = is_marker(sq);", "0"},
        {"double", "o = marker_piece(sq, 2); r = is_poly(o) * 10 + is_marker(o);", "11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statements);
        // kQueryDrawing leaves the body of main open, so the case's statements follow it directly
        // and the brace added here closes it. The drawing is built anew for each run, so a case
        // that changes it, such as set_open(n1), cannot affect the next.
        ExpectFirstGlobal(std::string(c.type) + " r;\n" + kQueryDrawing + "  " + c.statements + "\n}\n",
                          std::string("r = ") + c.expected);
    }
}

// The notch fields of the one node of a poly line with a double notch, after the given statement.
std::string NotchOfNode(const std::string& statement)
{
    const lwtest::DrawingRun run = lwtest::RunAndListDrawing(
        "object o; point p;\nmain() { o = newobject(\"poly\"); p = addpoint(1, 2, \"line\", o);"
        " notch_type(p, \"dbl_notch\", 1); " +
            statement + " }\n",
        true);
    // ASSERT macros need a function that returns void, so a failed run is only recorded here and
    // the size test below still keeps the index 2 in range.
    EXPECT_EQ(run.run.end, RunEnd::Finished) << run.run.errorText;
    if (run.drawing.size() != 3) return "drawing of " + std::to_string(run.drawing.size()) + " lines";
    const std::string& line = run.drawing[2];
    // All text from the notch to the end of the line is returned, so anything listed after it is
    // compared too. Without " notch=" in the line, find gives npos and substr throws
    // std::out_of_range.
    return line.substr(line.find(" notch="));
}

TEST(QueryBuiltins, NodeKindSettersKeepTheNotch)
{
    // The empty statement gives the baseline: the notch as notch_type alone leaves it.
    const std::string before = NotchOfNode("");
    // The baseline must hold a real notch, or the equal results below would prove nothing about
    // keeping it.
    EXPECT_NE(before, " notch=0");
    for (const char* setter :
         {"set_open(p);", "set_xarc(p);", "set_corner(p); set_line(p);", "set_line(p);"}) {
        SCOPED_TRACE(setter);
        EXPECT_EQ(NotchOfNode(setter), before);
    }
}

// The variables none and p are never assigned, while o and its node q are real. In
// prev_point(none, q) the object is therefore the only argument at fault; a node holding none is
// accepted there, as the query test shows.
TEST(QueryBuiltins, AnObjectOrNodeHoldingNoneIsRefused)
{
    const char* calls[] = {
        "r = get_point_name(p)",
        "r = get_notch_dir(p)",
        "p = prev_point(none, q)",
        "r = arrow_x(p, 0)",
        "r = arrow_y(p, 0)",
        "r = get_arrow_name(p)",
        "r = is_break(p, 0)",
        "r = get_point_type(p)",
        "set_open(p)",
        "set_xarc(p)",
        "set_corner(p)",
        "set_line(p)",
        "r = get_object_name(none)",
        "o = next_obj(none)",
        "r = is_clockwise(none)",
        "r = is_text(none)",
        "r = is_poly(none)",
        "r = is_marker(none)",
        "r = is_dim(none)",
        "r = is_insertion(none)",
        "layer(none, 1)",
        "r = getlayer(none)",
        "set_width(none, 1)",
        "r = get_width(none)",
        "set_height(none, 1)",
        "r = get_height(none)",
        "set_angle(none, 1)",
        "r = get_angle(none)",
        "set_text(none, \"a\")",
        "r = get_text(none)",
        "set_symbol_name(none, \"a\")",
        "r = get_symbol_name(none)",
        "set_font(none, \"a\")",
        "r = get_font(none)",
        "set_obj_pattern(none, \"SOLID\")",
        "r = get_obj_pattern(none)",
        "set_obj_color(none, \"RED\")",
        "r = get_obj_color(none)",
        "set_obj_line(none, \"DASHED_LINE\")",
        "r = get_obj_line(none)",
    };
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        for (bool direct : {true, false}) {
            // r is set before the call and again after it. Ending with "kept" shows both that the
            // refused call assigned nothing and that no later statement ran. This is also why r
            // can be a string for getters that give numbers.
            const ProgramRun run = lwtest::RunWithRuntime(
                std::string(
                    "string r; object o, none; point p, q;\nmain() { r = \"kept\"; o = newobject(\"poly\");"
                    " q = addpoint(1, 1, \"line\", o); ") +
                    call + "; r = \"after\"; }\n",
                direct);
            EXPECT_EQ(run.end, RunEnd::RuntimeError);
            std::string shown = call;
            // The error text names the call without its assignment. rfind(..., 0) == 0 tests for a
            // prefix, and each of the three prefixes is four characters long.
            if (shown.rfind("r = ", 0) == 0 || shown.rfind("o = ", 0) == 0 || shown.rfind("p = ", 0) == 0)
                shown = shown.substr(4);
            // The message shows the code without blanks: "p = prev_point(none, q)" is expected as
            // "prev_point(none,q)". This also removes blanks inside quotes, so the string
            // arguments in the table contain none.
            std::erase(shown, ' ');
            EXPECT_EQ(run.errorText, "Error on code: " + shown + "\nFunction expecting type");
            // A failure here ends the whole test, including the calls still to come, whereas the
            // EXPECT checks around it let the loop go on.
            ASSERT_FALSE(run.globals.empty());
            EXPECT_EQ(run.globals.front(), "r = kept");
        }
    }
}

}  // namespace
}  // namespace lw
