// Style functions and the code of points, logic points, loops and waiting measurements, compared with
// their exact texts; the records they leave, and two loops run.
#include "macrolang/hostservicesheadless.h"
#include "macrolang/interp.h"
#include "macrolang/parse.h"
#include "macrowriter/macrofixtures.h"
#include "macrowriter/sections.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace lwtest {
namespace {

const std::string kStyleHead =
    "Flow0View0()\n  {\n  do_counter=0;\n  do_max=0;\n  if (is_function(\"loomwise_write\"))\n    {\n"
    "    loomwise_write(\"Flow0View0\");\n    }\n  Flow0View0Points();\n  }\n\n";

const std::string kLoopOpen = "  do_max = do_max + 20;\n  do_logic = 0;\n  do {\n";
const std::string kLoopClose =
    "  do_counter = do_counter + 1;\n  } while ( do_logic && do_counter <= do_max);\n";

class StyleCodeTest : public MacroTest {
protected:
    lw::pMacPointType AddLogicPoint(lw::StyleTree& style, const std::string& name,
                                    const std::string& condition, const std::string& loopStart = "")
    {
        lw::pMacPointType point = AddPoint(style, name, lw::kIfKind);
        point->CodeData = condition;
        if (!loopStart.empty()) point->StorePointParam("_Code", loopStart);
        return point;
    }

    // The points function of that body run from a main() that clears the loop counters and, after it,
    // runs `after`; the numbers n[0] .. n[count - 1] then hold (-999 for one that is missing), or none
    // when the run stopped.
    std::vector<double> RunPoints(const std::string& body, int count, const std::string& after = "")
    {
        const std::string program = "double do_counter, do_max, do_logic;\ndouble n[" + std::to_string(count) +
                                    "];\nFlow0View0Points()\n{\n" + body +
                                    "  }\n\nmain()\n{\n  do_counter=0;\n  do_max=0;\n  Flow0View0Points();\n" +
                                    after + "}\n";
        lw::ParseMacro macro(lw::kSteppedOption, program, nullptr, std::make_shared<lw::HeadlessSystem>(),
                             std::make_shared<lw::HeadlessRunCommand>());
        macro.ResetAndRunMain();
        while (macro.Step()) {
        }
        EXPECT_FALSE(macro.Stopped()) << macro.ErrorText();
        if (macro.Stopped()) return {};
        std::vector<double> numbers;
        for (int i = 0; i < count; ++i) {
            const lw::ValueRef element = macro.GetArrayElement("n", i, nullptr);
            numbers.push_back(element ? element->AsNumber() : -999);
        }
        return numbers;
    }

    // The parser's reason when the points function of the body does not parse, else empty.
    static std::string SyntaxErrorOf(const std::string& body)
    {
        const lw::ParseOutcome parsed = lw::ParseMacroProgram(
            "double do_counter, do_max, do_logic;\nFlow0View0Points()\n{\n" + body + "  }\n");
        return parsed.syntaxError() ? "syntax error: " + parsed.reason.Text() : std::string();
    }

    // The text between the head of the points function and its closing brace.
    std::string PointsBody(int mode = 0, bool firstPiece = false)
    {
        project().RebuildPointNameTable();
        const std::string text = lw::WriteStyleFunctions(Drawing(mode), baseStyle(), firstPiece);
        const std::string open = "Flow0View0Points()\n{\n";
        const size_t from = text.find(open);
        const size_t to = text.find("  }\n\nFlow0View0Objects()");
        if (from == std::string::npos || to == std::string::npos) return "(malformed) " + text;
        return text.substr(from + open.size(), to - from - open.size());
    }
};

TEST_F(StyleCodeTest, StyleWithOnlyItsStartPoint)
{
    const std::string expected =
        kStyleHead + "Flow0View0Points()\n{\n  //Start\n    }\n\n" + "Flow0View0Objects()\n{\n  }\n\n";
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(lw::WriteStyleFunctions(Drawing(mode), baseStyle(), false), expected);
    }
}

TEST_F(StyleCodeTest, CodeOfSinglePoints)
{
    AddDefinitions();
    RegisterPointNames({"A"});
    AddMeasure("Chest");
    lw::pMacPointType blank = AddCodePoint(baseStyle(), "Blank", " \n\t \r\n ");
    lw::pMacPointType code = AddCodePoint(baseStyle(), "Code", "@Point[A].X = 1 OR 2; ");
    lw::pMacPointType dart = AddDart(baseStyle(), "A", "Start", "Chest");
    lw::pMacPointType unknown = AddPoint(baseStyle(), "U", "NoSuchKind");
    lw::BufferedDrawing& drawing = Drawing(0);
    drawing.AnalyseDependencies();
    EXPECT_EQ(lw::PointCode(drawing, &baseStyle(), *blank, nullptr), ";");
    EXPECT_EQ(lw::PointCode(drawing, &baseStyle(), *code, nullptr), "x[1] = 1 || 2; ");
    EXPECT_EQ(lw::PointCode(drawing, &baseStyle(), *dart, nullptr),
              "x[1] = x[0] + Var[0];\n  y[1] = y[0];\n");
    EXPECT_EQ(dart->GetPointParam("Name"), "A") << "the point's own name is stored first";
    EXPECT_EQ(lw::PointCode(drawing, &baseStyle(), *unknown, nullptr), "");
    EXPECT_EQ(display.CallCount("ShowMessage"), 0);
}

TEST_F(StyleCodeTest, IfPointTexts)
{
    AddMeasure("Chest");
    AddMeasure("Waist");
    AddMeasure("Half");
    lw::pMacPointType range = AddRangeIf(baseStyle(), "R");
    const auto codeItem = [](const std::string& code) {
        lw::pMacPointType item = lw::MakePoint(lw::kCodeKind);
        item->CodeData = code;
        return item;
    };
    lw::BufferedDrawing& drawing = Drawing(0);
    const std::string head =
        "//If Point here\n  if( Var[0]/2 < Var[1] )\n    {\n  if( Var[1] < Var[2] )\n    {\n";
    range->True.push_back(codeItem("t;"));
    EXPECT_EQ(lw::WriteIfPoint(drawing, &baseStyle(), *range), head + "t;    }\n    }\n")
        << "no else without False items";
    range->False.push_back(codeItem("f;"));
    EXPECT_EQ(lw::WriteIfPoint(drawing, &baseStyle(), *range),
              head + "t;    }\n  else    {\nf;    }\n    }\n  else    {\nf;    }\n")
        << "a range test writes the False items twice";

    lw::pMacPointType plain = AddLogicPoint(baseStyle(), "I", "  a AND b  ");
    plain->False.push_back(codeItem("f;"));
    EXPECT_EQ(lw::WriteIfPoint(drawing, &baseStyle(), *plain),
              "//If Point here\n  if( a && b )\n    {\n    ;\n    }\n  else    {\nf;    }\n");
}

// A logic point's list may hold a measurement that the project's list does not: it has no Var[] slot,
// so nothing is written for it (no "=" without a left side), while one of the list is written.
TEST_F(StyleCodeTest, MeasurementItemOutsideTheMeasurementList)
{
    AddDefinitions();
    AddMeasure("Chest");
    lw::pMacPointType logic = AddLogicPoint(baseStyle(), "I", "1 == 1");
    lw::pMeasureType stray = lw::MakeMeasure("Extra", "2", "STATIC");
    stray->StoreConstant("OrigValue", 2);
    logic->True.push_back(stray);
    lw::BufferedDrawing& drawing = Drawing(2);
    EXPECT_EQ(lw::MeasureCode(drawing, &baseStyle(), *stray, nullptr, true), "");
    EXPECT_EQ(lw::WriteIfPoint(drawing, &baseStyle(), *logic),
              "//If Point here\n  if( 1 == 1 )\n    {\n    }\n");
    logic->True.push_back(project().FindMeasure("Chest"));
    EXPECT_NE(lw::WriteIfPoint(drawing, &baseStyle(), *logic).find("  //Measurements Chest\n  Var[0]="),
              std::string::npos);
}

TEST_F(StyleCodeTest, TwoLoopsShareTheirCounter)
{
    AddCodePoint(baseStyle(), "T1", "t1;\n");
    AddLogicPoint(baseStyle(), "L1", "c1", "T1");
    AddCodePoint(baseStyle(), "T2", "t2;\n");
    AddLogicPoint(baseStyle(), "L2", "c2 ", "T2");
    const std::string if1 = "//If Point here\n  if( c1 )\n    {\n    ;\n    }\n";
    const std::string if2 = "//If Point here\n  if( c2 )\n    {\n    ;\n    }\n";
    EXPECT_EQ(PointsBody(), "  //Start\n  " + std::string("  //T1\n  ") + kLoopOpen + "t1;\n" +
                                "  //L1\n    do_logic = c1;\n" + if1 + kLoopClose + "  //T2\n  " + kLoopOpen +
                                "t2;\n" + "  //L2\n    do_logic = c2 ;\n" + if2 + kLoopClose);
}

// Run, the loops of one style share one counter: the first loop goes round while the counter stays
// within 20, and the second, whose start raises the limit to 40, goes on counting from there.
TEST_F(StyleCodeTest, TwoLoopsShareTheirCounterWhenRun)
{
    AddCodePoint(baseStyle(), "T1", "n[0] = n[0] + 1;\n");
    AddLogicPoint(baseStyle(), "L1", "1", "T1");
    AddCodePoint(baseStyle(), "T2", "n[1] = n[1] + 1;\n");
    AddLogicPoint(baseStyle(), "L2", "1", "T2");
    const std::vector<double> n = RunPoints(PointsBody(), 4, "  n[2] = do_max;\n  n[3] = do_counter;\n");
    ASSERT_EQ(n.size(), 4u);
    EXPECT_EQ(n[0], 21) << "rounds of the first loop: the counter runs from 1 to 21";
    EXPECT_EQ(n[1], 20) << "rounds of the second loop: the counter runs on from 22 to 41";
    EXPECT_EQ(n[2], 40);
    EXPECT_EQ(n[3], 41);
}

TEST_F(StyleCodeTest, LoopEndThatStartsTheNextLoop)
{
    AddCodePoint(baseStyle(), "T", "t;\n");
    AddLogicPoint(baseStyle(), "L1", "c1", "T");
    AddLogicPoint(baseStyle(), "L2", "c2", "L1");
    const std::string if1 = "//If Point here\n  if( c1 )\n    {\n    ;\n    }\n";
    const std::string if2 = "//If Point here\n  if( c2 )\n    {\n    ;\n    }\n";
    EXPECT_EQ(PointsBody(), "  //Start\n    //T\n  " + kLoopOpen + "t;\n" + "  //L1\n    do_logic = c1;\n" +
                                if1 + kLoopClose + kLoopOpen + "  //L2\n    do_logic = c2;\n" + if2 +
                                kLoopClose);
}

// A step whose loop starts at the step itself goes round alone: its loop opens before the step closes
// it, also when a longer loop starts there too (the file can hold what the jump box never offers).
TEST_F(StyleCodeTest, ALoopOfOneStepOpensBeforeItCloses)
{
    AddCodePoint(baseStyle(), "T", "n[0] = n[0] + 1;\n");
    AddLogicPoint(baseStyle(), "L", "1", "L");
    AddLogicPoint(baseStyle(), "M", "0", "L");
    const std::string ifL = "//If Point here\n  if( 1 )\n    {\n    ;\n    }\n";
    const std::string ifM = "//If Point here\n  if( 0 )\n    {\n    ;\n    }\n";
    const std::string body = PointsBody();
    EXPECT_EQ(body, "  //Start\n    //T\n  n[0] = n[0] + 1;\n  //L\n  " + kLoopOpen + "  do_logic = 1;\n" + ifL +
                        kLoopClose + kLoopOpen + "  //M\n    do_logic = 0;\n" + ifM + kLoopClose);
    EXPECT_EQ(RunPoints(body, 1, "  n[0] = do_counter;\n"), std::vector<double>{22})
        << "21 rounds of the step's own loop, then one of the longer loop";
}

// A logic step's result named like a point that opens or closes a loop of the style runs inside the
// step's test: its own code alone, with no loop line that would leave the test's braces unbalanced.
TEST_F(StyleCodeTest, AResultNamedLikeALoopsPointOpensNoLoop)
{
    AddCodePoint(baseStyle(), "T", "t;\n");
    AddLogicPoint(baseStyle(), "L", "c", "T");
    lw::pMacPointType step = AddLogicPoint(baseStyle(), "S", "s");
    for (const std::string name : {"T", "L"}) {
        lw::pMacPointType result = lw::MakePoint(lw::kCodeKind);
        result->SetNameRaw(name);
        result->CodeData = "r" + name + ";\n";
        step->True.push_back(result);
    }
    const std::string body = PointsBody();
    EXPECT_NE(body.find("//If Point here\n  if( s )\n    {\nrT;\nrL;\n    }\n"), std::string::npos) << body;
    EXPECT_EQ(SyntaxErrorOf(body), "") << body;
}

// A loop is opened at the point of its first name and closed at the point of its step's name: when
// another point of the style holds one of those names (a step left with the name "Start", a name held
// twice), the loop lines would open or close at the wrong point, so the step makes no loop.
TEST_F(StyleCodeTest, AStepWhoseLoopNamesAreHeldTwiceMakesNoLoop)
{
    struct Case {
        const char* what;
        std::vector<std::string> codePoints;
        std::string stepName;
    };
    const Case cases[] = {
        {"the step keeps the start point's name", {"T"}, "Start"},
        {"two points hold the loop's first name", {"T", "T"}, "L"},
        {"another point holds the step's name", {"L", "T"}, "L"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        lw::LWList<lw::MacPointType>& points = baseStyle().Data.Points;
        while (std::next(points.begin()) != points.end()) points.erase(std::next(points.begin()));  // Start stays
        for (const std::string& name : each.codePoints) AddCodePoint(baseStyle(), name, name + ";\n");
        AddLogicPoint(baseStyle(), each.stepName, "c", "T");
        const std::string body = PointsBody();
        EXPECT_EQ(body.find("do"), std::string::npos) << body;
        EXPECT_EQ(SyntaxErrorOf(body), "") << body;
    }
}

// A logic point without a condition tests nothing: neither result list is written, no measurement
// slot of the empty measurement (Var[-1]) is tested, and a loop that ends at it makes one pass.
TEST_F(StyleCodeTest, AStepWithoutAConditionTestsNothing)
{
    AddMeasure("Chest");
    lw::pMacPointType bare = AddPoint(baseStyle(), "Bare", lw::kIfKind);
    bare->True.push_back(project().FindMeasure("Chest"));
    lw::pMacPointType none = AddPoint(baseStyle(), "NoneMeasure", lw::kIfKind);
    none->StoreMeasureParam("Meas", "(None)");
    for (const lw::pMacPointType& step : {bare, none}) {
        SCOPED_TRACE(step->Name);
        EXPECT_EQ(lw::WriteIfPoint(Drawing(0), &baseStyle(), *step),
                  "//If Point here without a condition\n  ;\n");
    }
}

TEST_F(StyleCodeTest, ALoopEndingAtAStepWithoutAConditionMakesOnePass)
{
    AddCodePoint(baseStyle(), "T", "n[0] = n[0] + 1;\n");
    lw::pMacPointType end = AddPoint(baseStyle(), "L", lw::kIfKind);
    end->StorePointParam("_Code", "T");
    const std::string body = PointsBody();
    EXPECT_EQ(body.find("Var["), std::string::npos) << body;
    EXPECT_EQ(RunPoints(body, 1), std::vector<double>{1});
}

TEST_F(StyleCodeTest, MeasurementFollowsTheLastPointItWaitsFor)
{
    lw::DefinitionClass* both = MakeDefinition("BOTH", {"P1", "P2"}, {}, {}, {});
    both->Code = "@Point[P1].X + @Point[P2].X;";
    lw::MeasureWidgetList.AddAtTail(both);
    lw::pMeasureType width = AddMeasure("Width", "0", "BOTH");
    width->StorePointParam("P1", "B");
    width->StorePointParam("P2", "A");
    AddCodePoint(baseStyle(), "A", "a;\n");
    AddCodePoint(baseStyle(), "B", "b;\n");
    AddCodePoint(baseStyle(), "C", "c;\n");
    EXPECT_EQ(PointsBody(),
              "  //Start\n    //A\n  a;\n  //B\n  b;\n  //Measurements Width\n  Var[0]=x[2] + x[1];\n"
              "  //C\n  c;\n");
    EXPECT_EQ(display.CallCount("ShowMessage"), 0);

    width->SetPointParam("P2", "Ghost");
    EXPECT_EQ(PointsBody(),
              "  //Start\n    //A\n  a;\n  //B\n  b;\n  //Measurements Width\n  Var[0]=x[2] + x[0];\n"
              "  //C\n  c;\n");
    ASSERT_EQ(display.CallCount("ShowMessage"), 1) << "asked after B only: A has no waiting measurement";
    EXPECT_EQ(display.LastCall("ShowMessage").args,
              (std::vector<std::string>{"Measurement Ghost not found", "Get Code Error"}));
}

// The records keep what the points function wrote: every point of the style is marked written and
// holds its code with the measurements that followed it; a logic point keeps no code, and the points
// of its lists are not marked. A waiting measurement keeps its code, or empty text when it had to wait.
TEST_F(StyleCodeTest, RecordsKeepTheCodeTheStyleWrote)
{
    lw::DefinitionClass* at = MakeDefinition("AT", {"P1"}, {"M1"}, {}, {});
    at->Code = "@Point[P1].Y@Test[M1] + @Measure[M1].Value@EndTest[];";
    lw::MeasureWidgetList.AddAtTail(at);
    lw::pMeasureType first = AddMeasure("First", "0", "AT");
    first->StorePointParam("P1", "P");
    first->StoreMeasureParam("M1", "(None)");
    lw::pMeasureType early = AddMeasure("Early", "0", "AT");  // waits for P, needs Late
    early->StorePointParam("P1", "P");
    early->StoreMeasureParam("M1", "Late");
    lw::pMeasureType late = AddMeasure("Late", "0", "AT");
    late->StorePointParam("P1", "Q");
    late->StoreMeasureParam("M1", "(None)");
    AddCodePoint(baseStyle(), "P", "p;\n");
    lw::pMacPointType logic = AddLogicPoint(baseStyle(), "I", "c");
    lw::pMacPointType inner = lw::MakePoint(lw::kCodeKind);
    inner->SetNameRaw("K");
    inner->CodeData = "k;\n";
    logic->True.push_back(inner);
    AddCodePoint(baseStyle(), "Q", "q;\n");

    const std::string body = PointsBody();
    const std::string firstCode = "  //Measurements First\n  Var[0]=y[1];\n";
    const std::string lateCode = "  //Measurements Late\n  Var[2]=y[3];\n";
    const std::string earlyCode = "  //Measurements Early\n  Var[1]=y[1] + Var[2];\n";
    EXPECT_EQ(body, "  //Start\n    //P\n  p;\n" + firstCode +
                        "  //I\n  //If Point here\n  if( c )\n    {\nk;\n"
                        "    }\n  //Q\n  q;\n" +
                        lateCode + earlyCode);
    struct PointRecord {
        const char* name;
        bool written;
        std::string code;
    };
    const PointRecord points[] = {
        {"Start", true, ""},
        {"P", true, "p;\n" + firstCode},
        {"I", true, ""},
        {"K", false, ""},
        {"Q", true, "q;\n" + lateCode + earlyCode},
    };
    for (const PointRecord& c : points) {
        SCOPED_TRACE(c.name);
        const lw::BufferedPoint* record = drawing().PointList->Find(c.name);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->written, c.written);
        EXPECT_EQ(record->code, c.code);
    }
    struct MeasureRecord {
        const char* name;
        bool written;
        std::string code;
    };
    const MeasureRecord measures[] = {
        {"First", true, firstCode},
        {"Early", true, ""},  // it waited at P for Late and came in Late's cascade
        {"Late", true, lateCode + earlyCode},
    };
    for (const MeasureRecord& c : measures) {
        SCOPED_TRACE(c.name);
        const lw::BufferedMeasure* record = drawing().FindMeasure(c.name);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->written, c.written);
        EXPECT_EQ(record->code, c.code);
    }
}

// The written flags of the measurement records belong to one style function: a measurement written
// in one style does not count as written in the next, where it never comes.
TEST_F(StyleCodeTest, MeasurementsWrittenInOneStyleWaitAgainInTheNext)
{
    lw::DefinitionClass* at = MakeDefinition("AT", {"P1"}, {"M1"}, {}, {});
    at->Code = "@Point[P1].Y@Test[M1] + @Measure[M1].Value@EndTest[];";
    lw::MeasureWidgetList.AddAtTail(at);
    lw::pMeasureType first = AddMeasure("M1", "0", "AT");
    first->StorePointParam("P1", "P");
    first->StoreMeasureParam("M1", "(None)");
    lw::pMeasureType second = AddMeasure("M2", "0", "AT");
    second->StorePointParam("P1", "Q");
    second->StoreMeasureParam("M1", "M1");
    AddCodePoint(baseStyle(), "P", "p;\n");
    AddCodePoint(baseStyle(), "Q", "q;\n");
    lw::StyleTree& other = AddStyle(baseStyle(), "Other");
    AddCodePoint(other, "Q", "q2;\n");
    project().RebuildPointNameTable();
    lw::BufferedDrawing& buffer = Drawing(2);
    const std::string m2 = "  //Measurements M2\n  Var[1]=y[2] + Var[0];\n";
    EXPECT_NE(lw::WriteStyleFunctions(buffer, baseStyle(), false).find("  //Q\n  q;\n" + m2),
              std::string::npos);
    const std::string next = lw::WriteStyleFunctions(buffer, other, false);
    EXPECT_NE(next.find("  //Q\n  q2;\n  }\n\n"), std::string::npos) << next;
    EXPECT_EQ(next.find("//Measurements"), std::string::npos) << next;
}

// A measurement that waits for a point and needs other measurements: it follows the point only once
// every measurement it needs has its value, from main, from the head of the style function or from
// the code written before the point.
struct NeedsCase {
    const char* name;
    struct Measure {
        const char* name;
        const char* kind;   // "AT": waits for P1; "ATM": waits for P1 and needs M1; "MATH": needs M1
        const char* point;  // P1
        const char* needs;  // M1
    };
    std::vector<Measure> measures;  // after "Chest" (STATIC, Var[0]), in list order
    bool firstPiece;
    bool askedByStyle;       // the style asks "Chest" at its head
    bool askedByOtherStyle;  // another style asks "Chest", so main does not
    const char* body;        // the points function between its head and its closing brace
};

const NeedsCase kNeedsCases[] = {
    {"chain: M2 needs M1, which waits for an earlier point",
     {{"M1", "AT", "P", ""}, {"M2", "ATM", "Q", "M1"}},
     false,
     false,
     false,
     "  //Start\n    //P\n  p;\n  //Measurements M1\n  Var[1]=y[1];\n  //Measurements M2\n"
     "  Var[2]=y[2] + Var[1];\n  //Q\n  q;\n  //Measurements M2\n  Var[2]=y[2] + Var[1];\n"
     "  //R\n  r;\n"},
    {"chain: M2 needs M1, which waits for a later point",
     {{"M1", "AT", "R", ""}, {"M2", "ATM", "Q", "M1"}},
     false,
     false,
     false,
     "  //Start\n    //P\n  p;\n  //Q\n  q;\n  //R\n  r;\n  //Measurements M1\n  Var[1]=y[3];\n"
     "  //Measurements M2\n  Var[2]=y[2] + Var[1];\n"},
    {"chain of three: M3 needs M2 needs M1",
     {{"M1", "AT", "P", ""}, {"M2", "ATM", "Q", "M1"}, {"M3", "ATM", "R", "M2"}},
     false,
     false,
     false,
     "  //Start\n    //P\n  p;\n  //Measurements M1\n  Var[1]=y[1];\n  //Measurements M2\n"
     "  Var[2]=y[2] + Var[1];\n  //Measurements M3\n  Var[3]=y[3] + Var[2];\n  //Q\n  q;\n"
     "  //Measurements M2\n  Var[2]=y[2] + Var[1];\n  //Measurements M3\n  Var[3]=y[3] + Var[2];\n"
     "  //R\n  r;\n  //Measurements M3\n  Var[3]=y[3] + Var[2];\n"},
    {"needs a measurement that main asks",
     {{"M2", "ATM", "Q", "Chest"}},
     false,
     false,
     false,
     "  //Start\n    //P\n  p;\n  //Q\n  q;\n  //Measurements M2\n  Var[1]=y[2] + Var[0];\n"
     "  //R\n  r;\n"},
    {"needs a measurement that main asks, in the first piece",
     {{"M2", "ATM", "Q", "Chest"}},
     true,
     false,
     false,
     "  //Start\n    //P\n  p;\n  //Q\n  q;\n  //Measurements M2\n  Var[1]=y[2] + Var[0];\n"
     "  //R\n  r;\n"},
    {"needs a measurement that the style asks",
     {{"M2", "ATM", "Q", "Chest"}},
     false,
     true,
     false,
     "  //Start\n    //P\n  p;\n  //Q\n  q;\n  //Measurements M2\n  Var[1]=y[2] + Var[0];\n"
     "  //R\n  r;\n"},
    {"needs a measurement that only another style asks",
     {{"M2", "ATM", "Q", "Chest"}},
     false,
     false,
     true,
     "  //Start\n    //P\n  p;\n  //Q\n  q;\n  //R\n  r;\n"},
    {"needs a measurement computed at the head of the first piece's style",
     {{"Half", "MATH", "", "Chest"}, {"M2", "ATM", "Q", "Half"}},
     true,
     false,
     false,
     "  //Start\n    //P\n  p;\n  //Q\n  q;\n  //Measurements M2\n  Var[2]=y[2] + Var[1];\n"
     "  //R\n  r;\n"},
    {"needs a computed measurement that this style function does not write",
     {{"Half", "MATH", "", "Chest"}, {"M2", "ATM", "Q", "Half"}},
     false,
     false,
     false,
     "  //Start\n    //P\n  p;\n  //Q\n  q;\n  //R\n  r;\n"},
    {"needs a measurement without a record",
     {{"M2", "ATM", "Q", "Ghost"}},
     false,
     false,
     false,
     "  //Start\n    //P\n  p;\n  //Q\n  q;\n  //Measurements M2\n  Var[1]=y[2] + Var[0];\n"
     "  //R\n  r;\n"},
};

void PrintTo(const NeedsCase& c, std::ostream* out)
{
    *out << c.name;
}

class MeasureNeedsTest : public StyleCodeTest, public testing::WithParamInterface<NeedsCase> {
protected:
    void SetUp() override
    {
        AddDefinitions();
        lw::DefinitionClass* at = MakeDefinition("AT", {"P1"}, {}, {}, {});
        at->Code = "@Point[P1].Y;";
        lw::MeasureWidgetList.AddAtTail(at);
        lw::DefinitionClass* atm = MakeDefinition("ATM", {"P1"}, {"M1"}, {}, {});
        atm->Code = "@Point[P1].Y + @Measure[M1].Value;";
        lw::MeasureWidgetList.AddAtTail(atm);
        AddMeasure("Chest", "90");
        for (const NeedsCase::Measure& each : GetParam().measures) {
            lw::pMeasureType measure = AddMeasure(each.name, "0", each.kind);
            if (*each.point) measure->StorePointParam("P1", each.point);
            if (*each.needs) measure->StoreMeasureParam("M1", each.needs);
            if (std::string(each.kind) == "MATH") measure->StoreConstant("Div", 1);
        }
        AddCodePoint(baseStyle(), "P", "p;\n");
        AddCodePoint(baseStyle(), "Q", "q;\n");
        AddCodePoint(baseStyle(), "R", "r;\n");
        if (GetParam().askedByStyle) baseStyle().Data.SetDependantMeasure("Chest", true);
        if (GetParam().askedByOtherStyle)
            AddStyle(baseStyle(), "Other").Data.SetDependantMeasure("Chest", true);
    }
};

TEST_P(MeasureNeedsTest, WaitingMeasurementFollowsItsPointsOnceItsNeedsAreMet)
{
    SCOPED_TRACE(GetParam().name);
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(PointsBody(mode, GetParam().firstPiece), GetParam().body);
    }
    EXPECT_EQ(display.CallCount("ShowMessage"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeasureNeedsTest, testing::ValuesIn(kNeedsCases),
                         [](const testing::TestParamInfo<NeedsCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace lwtest
