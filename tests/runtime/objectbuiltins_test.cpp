// The object construction and node built-ins: newobject with every optional argument count of each
// kind, calls whose target does not exist or that have too few arguments, and the results the stepped
// handlers leave. The annotated files newobject.mac, nodes.mac and addpoint_unknown_type.mac run the
// rest in both step modes.
#include "runtime/objectbuiltins.h"
#include "drawing/drawingdata.h"
#include "macrolang/interp.h"
#include "runtimesupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace lw {
namespace {

// The listed attributes of a new object of the kind, with the given fields ("key=value ...", values
// without blanks) in place of the defaults.
std::string ObjectWith(char kind, const std::string& fields)
{
    // The tokens stand in listing order, so the order of the given fields does not matter: a color
    // named last still lists first. For 'P' and "color=BLUE" the result is P color=BLUE
    // pattern=NONE line=SOLID_LINE and then the other defaults.
    std::vector<std::string> tokens{
        "color=USELAYERCOLOR", "pattern=NONE", "line=SOLID_LINE", "lineWidth=1", "layer=0",
        "text=\"\"",           "angle=0",      "height=1",        "width=1",     "font=\"Cutwright\"",
        "symbol=\"\""};
    std::istringstream in(fields);
    std::string field;
    while (in >> field) {
        // The key keeps its '=', so "line=" replaces line=SOLID_LINE and leaves lineWidth=1 alone.
        // Each field needs an '=': without one, find gives npos, npos + 1 wraps to 0, and the
        // empty key then matches every token. A key that no token has is dropped without a
        // failure.
        const std::string key = field.substr(0, field.find('=') + 1);
        for (std::string& t : tokens)
            if (t.rfind(key, 0) == 0) t = field;
    }
    std::string line(1, kind);
    for (const std::string& t : tokens) line += " " + t;
    return line;
}

// The one object that the call made, listed, after a run in each step mode.
void ExpectOneObject(const std::string& call, const std::string& expected)
{
    for (bool direct : {true, false}) {
        SCOPED_TRACE(call + (direct ? " direct" : " stepped"));
        const lwtest::DrawingRun r = lwtest::RunAndListDrawing("main() { " + call + "; }", direct);
        // A fatal failure leaves only this function: a failed direct run skips the stepped run of
        // the same call, while the caller goes on with its next case.
        ASSERT_EQ(r.run.end, RunEnd::Finished) << r.run.errorText;
        // The whole list is compared, so a second object or a line for a node fails the test as
        // well.
        EXPECT_EQ(r.drawing, std::vector<std::string>{"object 1: " + expected});
    }
}

TEST(NewObject, EveryKindTakesItsOptionalArgumentsOneByOneFromTheFront)
{
    // The layer and the line width lose their fraction: 5.9 lists as layer=5 and 3.9 as
    // lineWidth=3. Some arguments leave no trace in the listing: 7 and 8 of a text, 5, 6 and 7 of
    // a symbol, the pattern and line style of a dim. The argument after them still sets the layer,
    // which shows that they are counted in their places.
    struct Case {
        const char* call;
        char kind;
        const char* fields;  // those that differ from a new object's
    } cases[] = {
        {"newobject(\"poly\")", 'P', ""},
        {"newobject(\"poly\", \"BLUE\")", 'P', "color=BLUE"},
        {"newobject(\"poly\", \"BLUE\", \"HATCH\")", 'P', "color=BLUE pattern=HATCH"},
        {"newobject(\"poly\", \"BLUE\", \"HATCH\", \"CENTER_LINE\")", 'P',
         "color=BLUE pattern=HATCH line=CENTER_LINE"},
        {"newobject(\"poly\", \"BLUE\", \"HATCH\", \"CENTER_LINE\", 5.9)", 'P',
         "color=BLUE pattern=HATCH line=CENTER_LINE layer=5"},
        {"newobject(\"poly\", \"BLUE\", \"HATCH\", \"CENTER_LINE\", 5.9, 3.9)", 'P',
         "color=BLUE pattern=HATCH line=CENTER_LINE layer=5 lineWidth=3"},
        {"newobject(\"text\")", 'T', ""},
        {"newobject(\"text\", \"A\")", 'T', "text=\"A\""},
        {"newobject(\"text\", \"A\", 1)", 'T', "text=\"A\" angle=1"},
        {"newobject(\"text\", \"A\", 1, 2)", 'T', "text=\"A\" angle=1 height=2"},
        {"newobject(\"text\", \"A\", 1, 2, 3)", 'T', "text=\"A\" angle=1 height=2 width=3"},
        {"newobject(\"text\", \"A\", 1, 2, 3, \"Serif\")", 'T',
         "text=\"A\" angle=1 height=2 width=3 font=\"Serif\""},
        {"newobject(\"text\", \"A\", 1, 2, 3, \"Serif\", \"RED\")", 'T',
         "text=\"A\" angle=1 height=2 width=3 font=\"Serif\" color=RED"},
        {"newobject(\"text\", \"A\", 1, 2, 3, \"Serif\", \"RED\", 7, 8)", 'T',
         "text=\"A\" angle=1 height=2 width=3 font=\"Serif\" color=RED"},
        {"newobject(\"text\", \"A\", 1, 2, 3, \"Serif\", \"RED\", 7, 8, 9)", 'T',
         "text=\"A\" angle=1 height=2 width=3 font=\"Serif\" color=RED layer=9"},
        {"newobject(\"symbol\")", 'I', ""},
        {"newobject(\"symbol\", \"S\")", 'I', "symbol=\"S\""},
        {"newobject(\"symbol\", \"S\", 1)", 'I', "symbol=\"S\" angle=1"},
        {"newobject(\"symbol\", \"S\", 1, 2)", 'I', "symbol=\"S\" angle=1 height=2"},
        {"newobject(\"symbol\", \"S\", 1, 2, 3)", 'I', "symbol=\"S\" angle=1 height=2 width=3"},
        {"newobject(\"symbol\", \"S\", 1, 2, 3, 5, 6, 7)", 'I', "symbol=\"S\" angle=1 height=2 width=3"},
        {"newobject(\"symbol\", \"S\", 1, 2, 3, 5, 6, 7, 8)", 'I',
         "symbol=\"S\" angle=1 height=2 width=3 layer=8"},
        {"newobject(\"dim\")", 'D', ""},
        {"newobject(\"dim\", \"RED\")", 'D', "color=RED"},
        {"newobject(\"dim\", \"RED\", \"HATCH\")", 'D', "color=RED"},
        {"newobject(\"dim\", \"RED\", \"HATCH\", \"DASHED_LINE\")", 'D', "color=RED"},
        {"newobject(\"dim\", \"RED\", \"HATCH\", \"DASHED_LINE\", 2)", 'D', "color=RED layer=2"},
    };
    for (const Case& c : cases) ExpectOneObject(c.call, ObjectWith(c.kind, c.fields));
}

// A program with one poly line holding one node; `none` and `nothing` hold no object and no node.
constexpr const char* kProgramHead =
    "object o, none; point p, nothing; double r, order;\n"
    "double mark(double k) { order = order * 10 + k; return k; }\n";
// The listing after the setup statements of the test below, with the node from addpoint(1, 2,
// "LINE"). A failing call that adds, moves or retypes anything gives a different list.
const std::vector<std::string> kOneNode{"object 1: " + ObjectWith('P', ""),
                                        "node 1.1: x=1 y=2 kind=L notch=0"};

TEST(ObjectBuiltins, ACallWithoutItsTargetOrWithTooFewArgumentsStopsAndChangesNothing)
{
    struct Case {
        const char* call;
        const char* error;  // after "Error on code: " and the call's text
        // mark appends its argument to order as a digit, so one mark(1) turns 0 into 1. Calls with
        // too few arguments expect 0, because the count is checked before an argument is
        // evaluated. A row whose call has no mark says false, since nothing in it could change
        // order.
        bool evaluated;     // the arguments were evaluated (mark(1) ran) before the error
        // When false, no object exists at the call, so addpoint has nothing to add its node to.
        bool drawn;         // the call runs after the poly line with its node is made
    } cases[] = {
        {"newobject()", "newobject()\nWrong number of parameters", false, true},
        {"addpoint(mark(1),mark(2))", "addpoint(mark(1),mark(2))\nWrong number of parameters", false, true},
        {"addarrow(p,o,mark(1))", "addarrow(p,o,mark(1))\nWrong number of parameters", false, true},
        {"lock_layer()", "lock_layer()\nWrong number of parameters", false, true},
        {"addpoint(mark(1),2,\"LINE\")", "addpoint(mark(1),2,\"LINE\")\nFunction expecting type", true,
         false},
        {"addpoint(mark(1),2,\"LINE\",none)", "addpoint(mark(1),2,\"LINE\",none)\nFunction expecting type",
         true, true},
        {"pointx(nothing)", "pointx(nothing)\nFunction expecting type", false, true},
        {"pointy(nothing)", "pointy(nothing)\nFunction expecting type", false, true},
        {"set_x(nothing,mark(1))", "set_x(nothing,mark(1))\nFunction expecting type", true, true},
        {"set_y(nothing,mark(1))", "set_y(nothing,mark(1))\nFunction expecting type", true, true},
        {"next_point(o,nothing)", "next_point(o,nothing)\nFunction expecting type", false, true},
        {"next_point(none,p)", "next_point(none,p)\nFunction expecting type", false, true},
        {"insert_point(o,nothing)", "insert_point(o,nothing)\nFunction expecting type", false, true},
        {"insert_point(none,p)", "insert_point(none,p)\nFunction expecting type", false, true},
        {"set_point_type(nothing,\"OPEN\")", "set_point_type(nothing,\"OPEN\")\nFunction expecting type",
         false, true},
        {"addarrow(nothing,o,mark(1),2)", "addarrow(nothing,o,mark(1),2)\nFunction expecting type", true,
         true},
        {"arrow_break(nothing,1,mark(1),1)", "arrow_break(nothing,1,mark(1),1)\nFunction expecting type",
         true, true},
        {"arrow_break(p,1,mark(1),1)", "arrow_break(p,1,mark(1),1)\nFunction expecting type", true, true},
    };
    for (const Case& c : cases) {
        for (bool direct : {true, false}) {
            SCOPED_TRACE(std::string(c.call) + (direct ? " direct" : " stepped"));
            const std::string setup =
                c.drawn ? "o = newobject(\"poly\"); p = addpoint(1, 2, \"LINE\"); " : "";
            // The two assignments to r enclose the call: r stays 1 when the run ends at the call
            // and would be 2 had it gone on.
            const std::string text = std::string(kProgramHead) + "main() { order = 0; " + setup + "r = 1; " +
                                     c.call + "; r = 2; }\n";
            const lwtest::DrawingRun run = lwtest::RunAndListDrawing(text, direct);
            EXPECT_EQ(run.run.end, RunEnd::RuntimeError);
            EXPECT_EQ(run.run.errorText, std::string("Error on code: ") + c.error);
            EXPECT_EQ(run.drawing, c.drawn ? kOneNode : std::vector<std::string>{});
            EXPECT_THAT(run.run.globals, testing::Contains("r = 1"));
            // An entry has to match as a whole, so "order = 12", which mark(1) and mark(2)
            // together would leave, does not pass for "order = 1".
            EXPECT_THAT(run.run.globals, testing::Contains(c.evaluated ? "order = 1" : "order = 0"));
        }
    }
}

// The last step of a stepped handler, called by hand on a drawing of its own: the argument values that
// its earlier steps asked for, and the number of arguments the call had.
class LastStep : public ::testing::Test {
protected:
    // The nodes are null and only their number counts, so the handler has to find its input in the
    // values. The stage must be the one at which the handler already has them all: 2 for newobject
    // with one argument, 1 for addpoint with three.
    void Prepare(int32_t stage, size_t argumentCount, std::initializer_list<ValueRef> values)
    {
        args->stage = stage;
        args->argumentNodes.assign(argumentCount, nullptr);
        args->argumentValues.assign(values.begin(), values.end());
    }
    static ValueRef Number(double n)
    {
        ValueRef v = NewGenericValue(TypeCode::Double);
        v->SetNumber(n);
        return v;
    }
    static ValueRef Text(const char* text)
    {
        ValueRef v = NewGenericValue(TypeCode::String);
        v->SetString(text);
        return v;
    }

    // The drawing is declared before current, which is built from it: members are initialised in
    // the order of declaration and destroyed in reverse.
    DrawingData drawing;
    ScopedCurrentDrawing current{drawing};
    // There is no macro text to run; the handlers get pm directly, and the tests read from it
    // whether they stopped the run and with what error.
    ParseMacro pm{kSteppedOption, "", nullptr, nullptr, nullptr};
    ParamRef args = NewParamType();
};

TEST_F(LastStep, AnUnknownObjectKindMakesNothingAndLeavesTheResultAsItWas)
{
    Prepare(2, 1, {Text("circle")});
    // The 5 is there to be recognised: a handler that writes any result of its own would change
    // the type or the number checked below.
    ValueRef result = Number(5);
    BuiltinNewObject(pm, nullptr, result, args);
    // An unknown object kind is passed over in silence, unlike the unknown node kind in the next
    // test.
    EXPECT_FALSE(pm.Stopped()) << pm.ErrorText();
    EXPECT_EQ(drawing.Head(), nullptr);
    EXPECT_EQ(result->Type(), TypeCode::Double);
    EXPECT_EQ(result->Number(), 5.0);
}

TEST_F(LastStep, AnUnknownNodeKindStopsTheRunYetDeliversTheNodeItAdded)
{
    // The three arguments below are x, y and the kind and name no object, so the node goes to the
    // object that the drawing already has.
    ObjectClass* object = drawing.NewObject(ObjectKind::PolyLine);
    Prepare(1, 3, {Number(3), Number(4), Text("arc")});
    ValueRef result = Number(5);
    BuiltinAddPoint(pm, nullptr, result, args);
    EXPECT_TRUE(pm.Stopped());
    // The message starts with a line break because in a whole run the text of the call comes
    // before it, as in "pointx(nothing)" followed by "Function expecting type" on the next line.
    EXPECT_EQ(pm.ErrorText(), "\nUnknown Type");
    // This has to be an assertion, since the lines after it dereference the head node.
    ASSERT_EQ(object->NodeCount(), 1);
    // The position is set although the kind was not recognised; the kind is left at 0.
    EXPECT_EQ(object->Head()->Kind(), 0);
    EXPECT_EQ(object->Head()->Position(), (PlanePoint{3, 4}));
    EXPECT_EQ(result->Type(), TypeCode::Point);
    // The pointers are compared: the result refers to the very node in the drawing, not to a copy
    // of it.
    EXPECT_EQ(result->Point(), object->Head());
}

}  // namespace
}  // namespace lw
