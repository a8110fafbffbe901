// The built-ins of picture fills, plaid points, the result point, circles, selections and symbols, run
// as macros in both step modes, with what they leave in the drawing.
#include "drawing/drawingdata.h"
#include "runtimesupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>
#include <vector>

namespace lw {
namespace {

using Probe = std::function<std::string(const DrawingData&)>;

// `run` holds how the run ended, its error text and its globals; `drawing` stays empty when no
// probe was given.
struct Outcome {
    ProgramRun run;
    std::string drawing;  // what the probe read from the drawing the run left
};

Outcome RunMacro(const std::string& text, bool direct, const Probe& probe = {})
{
    lwtest::ScopedBuiltins builtins;
    Outcome out;
    // The drawing is only at hand inside the callback, so the probe turns what it needs into text
    // there, and the tests compare that text after the run.
    out.run =
        RunProgramWithServices(text, 100000000, direct, ProgramHostServices(), [&](const DrawingData& d) {
            // The default probe is an empty std::function, and calling one throws, hence the test
            // before the call.
            if (probe) out.drawing = probe(d);
        });
    return out;
}

// Runs in both step modes: both must finish alike, with every expected global line and the probe's text.
void Expect(const std::string& text, const std::vector<std::string>& globals, const Probe& probe = {},
            const std::string& drawing = "")
{
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "whole-expression steps" : "one continuation a step");
        const Outcome out = RunMacro(text, direct, probe);
        // A failed ASSERT leaves only this function: the second step mode is then not tried, but
        // the calling test goes on with its next case.
        ASSERT_EQ(out.run.end, RunEnd::Finished) << out.run.errorText;
        // Each expected line must match a whole globals line such as "x = 4". Globals that are not
        // listed are ignored, so a test names just the ones it cares about.
        for (const std::string& line : globals)
            EXPECT_NE(std::find(out.run.globals.begin(), out.run.globals.end(), line), out.run.globals.end())
                << "missing: " << line;
        if (probe) {
            EXPECT_EQ(out.drawing, drawing);
        }
    }
}

std::string Number(double v)
{
    char buffer[32];
    // Negative zero compares equal to 0.0 and is replaced by plain zero, since to_chars would
    // write it as "-0" and break the text comparisons. The shortest form of any double fits in the
    // 32 bytes.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v == 0.0 ? 0.0 : v).ptr;
    return std::string(buffer, end);
}

// Every object's nodes, then its plaid points with the current one marked: "(0,0)(1,2)|(3,4)* ; ...".
std::string Positions(const DrawingData& d)
{
    // An object without nodes or plaid points adds nothing but its separator, so an empty object
    // between two others shows as " ;  ; ". The bar appears only before plaid points, which tells
    // them from nodes.
    std::string text;
    for (const ObjectClass* o = d.Head(); o != nullptr; o = o->Next()) {
        if (!text.empty()) text += " ; ";
        for (const PointClass* p = o->Head(); p != nullptr; p = p->Next())
            text += "(" + Number(p->X()) + "," + Number(p->Y()) + ")";
        if (o->PlaidPoints().empty()) continue;
        text += "|";
        for (const auto& p : o->PlaidPoints())
            text += "(" + Number(p->X()) + "," + Number(p->Y()) + ")" +
                    (p.get() == o->CurrentPlaidPoint() ? "*" : "");
    }
    return text;
}

// Circles of radius 5 around (0, 0) and (8, 0) meet at x = 4, y = ±√(25 − 16) = ±3; a last
// argument of 1 picks y = 3 and 0 picks y = -3. Touching circles still count 2, with the same
// point for either choice. Circles that are apart, identical or concentric count 0 and leave the
// result point as it was.
TEST(CirclesIntersect, CountAndTheChosenPointAsTheResultPoint)
{
    struct Case {
        const char* call;
        const char* count;
        const char* x;
        const char* y;
    };
    // The result point is (9, 9) before each call.
    const Case cases[] = {
        {"circlesintersect(0, 0, 5, 8, 0, 5, 1)", "n = 2", "x = 4", "y = 3"},
        {"circlesintersect(0, 0, 5, 8, 0, 5, 0)", "n = 2", "x = 4", "y = -3"},
        {"circlesintersect(0, 0, 1, 5, 0, 1, 1)", "n = 0", "x = 9", "y = 9"},
        {"circlesintersect(0, 0, 1, 2, 0, 1, 1)", "n = 2", "x = 1", "y = 0"},
        {"circlesintersect(0, 0, 1, 2, 0, 1, 0)", "n = 2", "x = 1", "y = 0"},
        {"circlesintersect(1, 1, 2, 1, 1, 2, 1)", "n = 0", "x = 9", "y = 9"},
        {"circlesintersect(1, 1, 2, 1, 1, 3, 1)", "n = 0", "x = 9", "y = 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // The macro rounds to six decimals, so tiny errors in the computed point don't show.
        // Adding 100 first keeps the value positive while it is rounded: -3 becomes 97, then
        // 97000000.5, is cut to 97000000 and comes back as 97 - 100 = -3.
        Expect(std::string("double n, x, y;\nmain() {\n  polar(9, 9, 0, 0);\n  n = ") + c.call +
                   ";\n  x = integer((getresultx() + 100) * 1000000 + 0.5) / 1000000 - 100;\n"
                   "  y = integer((getresulty() + 100) * 1000000 + 0.5) / 1000000 - 100;\n}\n",
               {c.count, c.x, c.y});
    }
}

TEST(CirclesIntersect, TheResultPointStartsAtTheOrigin)
{
    // Nothing in this macro sets the result point before it is read, so both values are its
    // starting state.
    Expect("double x, y;\nmain() {\n  x = getresultx();\n  y = getresulty();\n}\n", {"x = 0", "y = 0"});
}

// The last argument of plaid_point marks the point as current. Object a's only point is current
// although it was added with 0; in c the second point takes over with 1, and the third, added with
// 0, does not take it back.
TEST(PlaidPoints, AppendedInOrderWithTheMarkedOneCurrent)
{
    const std::string text = R"(object a, b, c;
double got, none, x, y, gx, gy;
main() {
  a = newobject("poly");
  addpoint(0, 0, "LINE");
  plaid_point(a, 1, 2, 0);
  got = get_plaid_point(a);
  x = getresultx();
  y = getresulty();
  b = newobject("poly");
  none = get_plaid_point(b);
  gx = getresultx();
  gy = getresulty();
  c = newobject("poly");
  plaid_point(c, 1, 2, 0);
  plaid_point(c, 3, 4, 1);
  plaid_point(c, 5, 6, 0);
  get_plaid_point(c);
}
)";
    // Object b has no plaid point, so get_plaid_point gives 0 and the result point keeps the (1,
    // 2) read from a. In the drawing b is the empty part between the two separators.
    Expect(text, {"got = 1", "x = 1", "y = 2", "none = 0", "gx = 1", "gy = 2"}, Positions,
           "(0,0)|(1,2)* ;  ; |(1,2)(3,4)*(5,6)");
}

// The current point (3, 4) is neither the first nor the last one added, so a lookup that took
// either end of the list would give other numbers.
TEST(PlaidPoints, TheCurrentOneIsTheResultPoint)
{
    Expect(R"(object c;
double x, y;
main() {
  c = newobject("poly");
  plaid_point(c, 1, 2, 0);
  plaid_point(c, 3, 4, 1);
  plaid_point(c, 5, 6, 0);
  get_plaid_point(c);
  x = getresultx();
  y = getresulty();
}
)",
           {"x = 3", "y = 4"});
}

// An object in no group and one in a group without a name both give an empty group name. For the
// markers, 2 turns a into kind 'm', while 0 gives 'P' even for the text object t, and for c
// whatever the -0.5 before it did.
TEST(ObjectQueries, BundleGroupNameAndMarker)
{
    Expect(R"(object a, b, c, t;
selection s;
double bundle;
string ungrouped, named, unnamed;
main() {
  a = newobject("poly");
  b = newobject("poly");
  c = newobject("poly");
  t = newobject("text", "Front", 0, 1, 1, "Cutwright");
  bundle = get_bundle(a);
  ungrouped = get_group_name(a);
  s = newselection("object");
  select(s, a);
  group(s);
  name_group(a, "front");
  named = get_group_name(a);
  s = newselection("object");
  select(s, b);
  group(s);
  unnamed = get_group_name(b);
  set_marker(t, 0);
  set_marker(a, 2);
  set_marker(c, -0.5);
  set_marker(c, 0);
}
)",
           {"bundle = 1", "ungrouped = ", "named = front", "unnamed = "},
           [](const DrawingData& d) {
               std::string k;
               // The kinds are listed in the order a, b, c, t, so the single 'm' in "mPPP" belongs
               // to a.
               for (const ObjectClass* o = d.Head(); o != nullptr; o = o->Next())
                   k += static_cast<char>(o->Kind());
               return k;
           },
           "mPPP");
}

// The flags 1, 0 and 0.5 read back as 1, 0 and 1, so a fraction counts as set and is not cut to 0.
// The two numbers differ, so swapping them would show.
TEST(FillPicture, SetsEveryFieldFromItsArgument)
{
    Expect(R"(object a;
main() {
  a = newobject("poly");
  fill_picture(a, "Tartan", 1, 0, 0.5, 2, 3);
}
)",
           {},
           [](const DrawingData& d) {
               const PictureObjectData& p = d.Head()->Picture();
               return p.pictureName + " " + std::to_string(p.flag1) + std::to_string(p.flag2) +
                      std::to_string(p.flag3) + " " + Number(p.number1) + " " + Number(p.number2);
           },
           "Tartan 101 2 3");
}

// Only q is selected, although p is a node of the same object, so the step of loop_sel must leave
// q and not the object's first node. Before any walk the result tests false in an `if`.
TEST(GetSelPoint, NoneBeforeAWalkThenTheNodeItTook)
{
    Expect(R"(object a;
point p, q, before, after;
selection s;
double noneFirst, isQ;
main() {
  before = get_sel_point();
  noneFirst = 1;
  if (before) { noneFirst = 0; }
  a = newobject("poly");
  p = addpoint(0, 0, "LINE");
  q = addpoint(1, 0, "LINE");
  s = newselection("point");
  select(s, a, q);
  loop_sel(s);
  after = get_sel_point();
  isQ = 0;
  if (after == q) { isQ = 1; }
}
)",
           {"noneFirst = 1", "isQ = 1"});
}

// The names of every symbol's members' first node x, newest symbol first: "N:2,1 M:5".
std::string SymbolMembers(const DrawingData& d)
{
    std::string text;
    for (const auto& s : d.Symbols()) {
        if (!text.empty()) text += " ";
        text += s->GetName() + ":";
        // Reads the first node of every member, so this probe suits only symbols whose members all
        // have a node.
        for (size_t i = 0; i < s->Members().size(); ++i)
            text += (i ? "," : "") + Number(s->Members()[i]->Head()->X());
    }
    return text;
}

TEST(Symbols, DefinedFromTheSelectionInReverseWalkOrderAndFound)
{
    // The base point (1, 0) is taken off every member, so the nodes at x = 1, 2 and 3 are stored
    // as 0, 1 and 2. The walk starts at the object selected last, so reversing it gives the order
    // of selection. The loop afterwards still counts 3 objects: defining the symbol does not use
    // up the walk.
    Expect(R"(object a, b, c;
selection s;
double loaded, unknown, objects;
main() {
  a = newobject("poly");
  addpoint(1, 0, "LINE");
  b = newobject("poly");
  addpoint(2, 0, "LINE");
  c = newobject("poly");
  addpoint(3, 0, "LINE");
  s = newselection("object");
  select(s, a);
  select(s, b);
  select(s, c);
  symbol(s, "Star", 1, 0);
  loaded = block_loaded("Star");
  unknown = block_loaded("Moon");
  objects = 0;
  while (loop_sel(s)) { objects = objects + 1; }
}
)",
           {"loaded = 1", "unknown = 0", "objects = 3"}, SymbolMembers, "Star:0,1,2");
}

// A definition whose members would pass the node limit stops the run with its message before anything
// is copied; the symbol keeps its earlier definition. Here 1,001 insertions of a symbol of 1,000 nodes
// would place 1,001,000 nodes.
TEST(Symbols, ADefinitionPastTheNodeLimitIsRefusedWithTheRunsError)
{
    const std::string text = R"(object a, o;
selection s;
point p;
double i, before, after, members;
main() {
  a = newobject("poly");
  for (i = 0; i < 1000; i = i + 1) { p = addpoint(i, 0, "LINE"); }
  s = newselection("object");
  select(s, a);
  symbol(s, "S", 0, 0);
  s = newselection("object");
  for (i = 0; i < 1001; i = i + 1) { o = newobject("symbol", "S"); p = addpoint(i, 5, "LINE"); select(s, o); }
  before = block_loaded("S");
  symbol(s, "S", 0, 0);
  after = 1;
}
)";
    // Counts members, not nodes. The first definition has one member, the polyline, and the
    // refused one would have had 1,001, so "S:1 " shows that the earlier definition was kept.
    const Probe members = [](const DrawingData& d) {
        std::string text;
        for (const auto& symbol : d.Symbols())
            text += symbol->GetName() + ":" + Number(static_cast<double>(symbol->Members().size())) + " ";
        return text;
    };
    // Expect demands a finished run, so a test whose run must end in an error goes through both
    // step modes itself.
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "whole-expression steps" : "one continuation a step");
        const Outcome out = RunMacro(text, direct, members);
        EXPECT_EQ(out.run.end, RunEnd::RuntimeError);
        EXPECT_NE(out.run.errorText.find("Symbol S would hold more than 1000000 nodes"), std::string::npos)
            << out.run.errorText;
        EXPECT_NE(std::find(out.run.globals.begin(), out.run.globals.end(), "before = 1"),
                  out.run.globals.end());
        // The assignment `after = 1` follows the refused call, so the 0 shows that the run stopped
        // there and did not carry on.
        EXPECT_NE(std::find(out.run.globals.begin(), out.run.globals.end(), "after = 0"),
                  out.run.globals.end());
        EXPECT_EQ(out.drawing, "S:1 ");
    }
}

TEST(Symbols, AHalfWalkedSelectionGivesWhatIsLeftOfItsWalk)
{
    // The one loop_sel takes c, the object selected last, and the symbol is made from a and b,
    // which the walk has yet to reach. The base point is (0, 0), so their x values 1 and 2 stay as
    // they are.
    Expect(R"(object a, b, c;
selection s;
main() {
  a = newobject("poly");
  addpoint(1, 0, "LINE");
  b = newobject("poly");
  addpoint(2, 0, "LINE");
  c = newobject("poly");
  addpoint(3, 0, "LINE");
  s = newselection("object");
  select(s, a);
  select(s, b);
  select(s, c);
  loop_sel(s);
  symbol(s, "Star", 0, 0);
}
)",
           {}, SymbolMembers, "Star:1,2");
}

// With both objects selected the lowest x is 2 and the lowest y is -3, each from a different node
// of a. Taking them off moves (2, 1) to (0, 4), the plaid point (5, 5) to (3, 8) and b's (3, 0) to
// (1, 3). Were a moved once for each time it is listed, its first node would end at (-2, 7).
TEST(OriginArrange, TheLowestNodeGoesToZeroAndEveryObjectMovesOnce)
{
    struct Case {
        const char* name;
        const char* selects;  // statements filling s from the objects a and b
        const char* positions;
    };
    // a has nodes (2, 1), (4, -3) and a plaid point (5, 5); b has (3, 0); c, never selected, (0, 0).
    const Case cases[] = {
        {"both objects", "select(s, a); select(s, b);", "(0,4)(2,0)|(3,8)* ; (1,3) ; (0,0)"},
        {"a listed twice", "select(s, a); select(s, b); select(s, a);", "(0,4)(2,0)|(3,8)* ; (1,3) ; (0,0)"},
        {"group members brought by each select",
         "select(s, a); select(s, b); group(s); select(s, a); select(s, b);",
         "(0,4)(2,0)|(3,8)* ; (1,3) ; (0,0)"},
        {"half walked: the minima of what is left, every object moved",
         "select(s, a); select(s, b); loop_sel(s);", "(0,4)(2,0)|(3,8)* ; (1,3) ; (0,0)"},
        {"half walked past a: only b's minima", "select(s, b); select(s, a); loop_sel(s);",
         "(-1,1)(1,-3)|(2,5)* ; (0,0) ; (0,0)"},
        {"an empty selection", "", "(2,1)(4,-3)|(5,5)* ; (3,0) ; (0,0)"},
    };
    // In the last half-walked case loop_sel has passed a, so the minima are b's (3, 0); a still
    // moves by them, and its (2, 1) lands at (-1, 1).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Expect(std::string(R"(object a, b, c;
selection s;
main() {
  a = newobject("poly");
  addpoint(2, 1, "LINE");
  addpoint(4, -3, "LINE");
  plaid_point(a, 5, 5, 0);
  b = newobject("poly");
  addpoint(3, 0, "LINE");
  c = newobject("poly");
  addpoint(0, 0, "LINE");
  s = newselection("object");
  )") + c.selects + "\n  origin_arrange(s);\n}\n",
               {}, Positions, c.positions);
    }
}

TEST(Erase, TheSelectionAndItsObjectsReadAsNoneAfterwards)
{
    // `t` is a second variable for the same selection. Handing it to loop_sel after erase(s) must
    // fail, which shows that the selection itself is gone and not just the value of s. The error
    // ends the run, so count stays 0, while aAfter and keepAfter were set before it.
    const std::string text = R"(object a, b, keep;
selection s, t;
double aAfter, keepAfter, count;
main() {
  a = newobject("poly");
  addpoint(0, 0, "LINE");
  b = newobject("poly");
  addpoint(1, 0, "LINE");
  keep = newobject("poly");
  addpoint(2, 0, "LINE");
  s = newselection("object");
  select(s, a);
  select(s, b);
  t = s;
  erase(s);
  aAfter = 1;
  if (a) { aAfter = 0; }
  keepAfter = 0;
  if (keep) { keepAfter = 1; }
  count = 0;
  while (loop_sel(t)) { count = count + 1; }
}
)";
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "whole-expression steps" : "one continuation a step");
        const Outcome out = RunMacro(text, direct, Positions);
        EXPECT_EQ(out.run.end, RunEnd::RuntimeError);
        EXPECT_NE(out.run.errorText.find("Function expecting type"), std::string::npos) << out.run.errorText;
        for (const char* line : {"aAfter = 1", "keepAfter = 1", "count = 0"})
            EXPECT_NE(std::find(out.run.globals.begin(), out.run.globals.end(), line), out.run.globals.end())
                << "missing: " << line;
        // Only keep's node is left, so erase removed the selected objects from the drawing and no
        // others.
        EXPECT_EQ(out.drawing, "(2,0)");
    }
}

TEST(ArgumentsHoldingNone, AreRefusedAndChangeNothing)
{
    // `none` and `empty` are declared in the macro but never assigned, so each call gets a
    // variable of the right type that holds nothing.
    const char* const calls[] = {
        "plaid_point(none, 1, 2, 1)",
        "r = get_plaid_point(none)",
        "r = get_bundle(none)",
        "r = get_group_name(none)",
        "set_marker(none, 1)",
        "fill_picture(none, \"P\", 1, 1, 1, 1, 1)",
        "erase(empty)",
        "symbol(empty, \"Star\", 0, 0)",
        "origin_arrange(empty)",
    };
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        // r is 7 before the call and 8 after it. Finding "r = 7" at the end shows both that the
        // refused call assigned no result and that the statement after it never ran.
        const std::string text =
            std::string(
                "object a, none;\nselection empty;\ndouble r;\nmain() {\n"
                "  a = newobject(\"poly\");\n  addpoint(3, 4, \"LINE\");\n  r = 7;\n  ") +
            call + ";\n  r = 8;\n}\n";
        for (bool direct : {true, false}) {
            // One text covers what these calls could have changed: nodes and plaid points, a
            // defined symbol, and the object's kind. "(3,4)P" means no plaid point was added, no
            // symbol was made and no marker was set.
            const Outcome out = RunMacro(text, direct, [](const DrawingData& d) {
                return Positions(d) + (d.Symbols().empty() ? "" : " symbol") +
                       static_cast<char>(d.Head()->Kind());
            });
            EXPECT_EQ(out.run.end, RunEnd::RuntimeError);
            EXPECT_NE(out.run.errorText.find("Function expecting type"), std::string::npos)
                << out.run.errorText;
            EXPECT_NE(std::find(out.run.globals.begin(), out.run.globals.end(), "r = 7"),
                      out.run.globals.end());
            EXPECT_EQ(out.drawing, "(3,4)P");
        }
    }
}

}  // namespace
}  // namespace lw
