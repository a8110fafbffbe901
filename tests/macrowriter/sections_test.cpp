// Single section writers against their documented texts: quoting, measure-variable expressions,
// vertex statements, the language guard and library, popup navigation, If points and the splices of
// single items.
#include "macrowriter/sections.h"
#include "foundation/errors.h"
#include "macrolang/symtree.h"
#include "macrowriter/buffereddrawing.h"
#include "macrowriter/codecaches.h"
#include "macrowriter/macrofixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace lwtest {
namespace {

class SectionsTest : public MacroTest {
protected:
    // A new project with the kinds STATIC and SUM (computed from its measurements M1 and M2) and the
    // entered measurement "A", which it hands back.
    lw::MeasureType& NewProjectWithSums()
    {
        lw::NewProject();
        lw::MeasureWidgetList.Flush(true);
        lw::MeasureWidgetList.AddAtTail(MakeDefinition("STATIC", {}, {}, {}, {}));
        lw::DefinitionClass* sum = MakeDefinition("SUM", {}, {"M1", "M2"}, {}, {});
        sum->Code = "@Measure[M1].Value + @Measure[M2].Value;";
        lw::MeasureWidgetList.AddAtTail(sum);
        return *AddMeasure("A", "10");
    }
};

TEST_F(SectionsTest, QuotedTextKeepsTheLiteralClosed)
{
    struct Case {
        const char* text;
        const char* quoted;
    } const cases[] = {
        {"plain", "plain"},     {"say \"hi\"", "say \\\"hi\\\""}, {"C:\\pics\\a", "C:\\pics\\a"},
        {"ends\\", "ends\\\\"}, {"a\\\"b", "a\\\\\\\"b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lw::QuotedText(c.text), c.quoted);
    }
}

TEST_F(SectionsTest, ObjectWithQuoteAndBackslashInItsNameParses)
{
    AddMeasure("Chest", "90");
    lw::ObjectType& object = AddObject(baseStyle(), "Say \"A\" \\", lw::kDrawObject, {"Start"});
    lw::BufferedDrawing& drawing = Drawing(0, true);
    const lw::SymbolModifier record = lw::ParseObjectCode(drawing, object, &baseStyle());
    ASSERT_NE(record.list, nullptr);
    EXPECT_EQ(record.list->kind, lw::SymKind::StmList);
    EXPECT_EQ(object.Modifier.list, record.list);
    EXPECT_NE(
        lw::WriteObject(drawing, &baseStyle(), object).find("name_object(Obj[0],\"Say \\\"A\\\" \\\\\");"),
        std::string::npos);
}

TEST_F(SectionsTest, MeasVarExpressions)
{
    AddMeasure("A", "1");
    AddMeasure("B", "1");
    AddMeasure("C", "1");
    lw::BufferedDrawing& drawing = Drawing(0, true);
    struct Case {
        const char* measure;
        double offset, divisor, factor;
        const char* expected;
    } const cases[] = {
        {"C", 0.5, 4, 1, "0.5 + Var[2]/4"},
        {"C", 0.5, 4, 2, " (0.5 + Var[2]/4) * 2"},
        {"(None)", 90, 1, 0.0174532925199433, "1.5707963267949"},
        {"", 0.25, 1, 1, "0.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        lw::MeasVarType variable("V");
        variable.Measure = c.measure;
        variable.Offset = c.offset;
        variable.Divisor = c.divisor;
        EXPECT_EQ(lw::MeasVarExpression(drawing, variable, c.factor), c.expected);
    }
}

TEST_F(SectionsTest, VertexOnPointThreeInBothModes)
{
    RegisterPointNames({"P1", "P2", "P3"});
    lw::ObjectType& object = AddObject(baseStyle(), "O", lw::kDrawObject, {"P3"});
    object.ConnectionAt(0)->YOffset.Offset = 0.25;
    const std::string p = "  current_point=addpoint(x[3],(y[3]+0.25),\"LINE\");\n";
    EXPECT_NE(lw::WriteObject(Drawing(0, true), &baseStyle(), object).find(p), std::string::npos);
    const std::string metric = "  current_point=addpoint(x[3]/2.54,(y[3]+0.25)/2.54,\"LINE\");\n";
    EXPECT_NE(lw::WriteObject(Drawing(1, true), &baseStyle(), object).find(metric), std::string::npos);
}

TEST_F(SectionsTest, FixedTexts)
{
    EXPECT_EQ(
        lw::WriteLanguageGuard(),
        "  if ( (lang != 0) && ( (lang != 1) && ( (lang != 2) && ( (lang != 3) && ( (lang != 4) && ( (lang "
        "!= 5) && ( (lang != 6))))))))\n    {\n    lang=0;\n    }\n");
    lw::BufferedDrawing& inches = Drawing(2, false);
    lw::WriteMetricRoutines(inches);
    EXPECT_EQ(
        inches.Output,
        "CheckToMetric(double pass)\n  {\n  if (metric==1)\n    {\n    pass=pass*2.54;\n    }\n  return "
        "pass;\n"
        "  }\n\nCheckFromMetric(double pass)\n  {\n  if (metric==1)\n    {\n    pass=pass/2.54;\n    }\n"
        "  return pass;\n  }\n");
    lw::BufferedDrawing& library = Drawing(0, true);
    lw::WriteHelperRoutines(library);
    EXPECT_NE(library.Output.find(
                  "double rx, ry;\n\n// These global variables are used by fts for repeated calls.\n"
                  "\tdouble A1, A2, B1, B2;  //transformation vectors\n"),
              std::string::npos);
    EXPECT_EQ(library.Output.rfind("  //end init_xarc_array\n}\n\n"), library.Output.size() - 27);
    EXPECT_EQ(lw::WriteLoadSymbolCalls(), "");
}

TEST_F(SectionsTest, ForwardCasesOfThreeChildren)
{
    for (const char* caption : {"A", "B", "C"}) AddStyle(*firstPiece().Root, caption);
    lw::RebuildPopups(firstPiece());
    lw::BufferedDrawing& drawing = Drawing(0, true);
    EXPECT_EQ(lw::ForwardPopupCase(drawing, 0),
              "    if (Flow[0] == 2)\n      {\n      Flow[0]=3;\n      done = 1;\n      }\n"
              "    if (Flow[0] == 1)\n      {\n      Flow[0]=2;\n      done = 1;\n      }\n"
              "    if (Flow[0] == 0)\n      {\n      Flow[0]=1;\n      done = 1;\n      }\n");
    lw::WriteBackward(drawing);
    EXPECT_EQ(drawing.Output, "Backward()\n  {\n  }\n\n");
    project().Popups.Flush(true);
}

TEST_F(SectionsTest, EmptyCodePointSplicesAnEmptyStatement)
{
    lw::pMacPointType point = AddCodePoint(baseStyle(), "C", "  \n ");
    lw::BufferedDrawing& drawing = Drawing(0, true);
    drawing.AnalyseDependencies();
    const lw::SymbolModifier record = lw::ParseItemCode(drawing, point, &baseStyle());
    ASSERT_NE(record.list, nullptr);
    EXPECT_EQ(record.list->kind, lw::SymKind::StmList);
    EXPECT_EQ(point->Modifier.list, record.list);
    EXPECT_EQ(record.item, point.get());
}

TEST_F(SectionsTest, SyntaxErrorKeepsTheOldRecord)
{
    lw::pMacPointType point = AddCodePoint(baseStyle(), "C", "x = ;");
    lw::BufferedDrawing& drawing = Drawing(0, true);
    drawing.AnalyseDependencies();
    lw::Symbol* before = point->Modifier.list;
    EXPECT_THROW(
        {
            try {
                lw::ParseItemCode(drawing, point, &baseStyle());
            } catch (const lw::LWError& error) {
                EXPECT_STREQ(error.what(), "Parser Error");
                throw;
            }
        },
        lw::LWError);
    EXPECT_EQ(point->Modifier.list, before);
    ASSERT_FALSE(display.calls().empty());
    ASSERT_FALSE(display.calls().back().args.empty());
    EXPECT_EQ(display.calls().back().args[0], "Error in Point C\nline 1: syntax error, unexpected ';'");
}

// The names of the measurements whose code the text holds, in order, joined by blanks.
std::string WrittenMeasures(const std::string& text)
{
    const std::string marker = "  //Measurements ";
    std::string names;
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
        const size_t begin = at + marker.size();
        names += (names.empty() ? "" : " ") + text.substr(begin, text.find('\n', begin) - begin);
    }
    return names;
}

// Every measurement computed from another follows it with its own dependants after it, in list order:
// a measurement reached on two paths is written on each, and a cycle is cut where it closes.
TEST_F(SectionsTest, MeasurementCascadeFollowsEveryPathInListOrder)
{
    struct Measure {
        const char* name;
        const char* m1;  // "" for a measurement the wearer enters
        const char* m2;
    };
    struct Case {
        const char* name;
        std::vector<Measure> measures;  // after "A", which the wearer enters
        const char* expected;           // the cascade of "A"
        bool cycle;
    } const cases[] = {
        {"chain", {{"B", "A", ""}, {"C", "B", ""}}, "B C", false},
        {"list order", {{"C", "A", ""}, {"B", "A", ""}}, "C B", false},
        {"dependant listed first", {{"C", "B", ""}, {"B", "A", ""}}, "B C", false},
        {"diamond", {{"B", "A", ""}, {"C", "A", ""}, {"D", "B", "C"}}, "B D C D", false},
        {"direct and through another", {{"B", "A", ""}, {"D", "A", "B"}}, "B D D", false},
        {"itself", {{"B", "A", "B"}}, "B", true},
        {"two in a cycle", {{"B", "A", "C"}, {"C", "B", ""}}, "B C", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::MeasureType& entered = NewProjectWithSums();
        for (const Measure& m : c.measures) {
            lw::pMeasureType measure = AddMeasure(m.name, "0", "SUM");
            measure->StoreMeasureParam("M1", m.m1);
            if (*m.m2) measure->StoreMeasureParam("M2", m.m2);
        }
        display.ClearCalls();
        lw::BufferedDrawing& drawing = Drawing(2, false);
        EXPECT_EQ(WrittenMeasures(lw::WriteMeasurements(drawing, &baseStyle(), entered)), c.expected);
        EXPECT_EQ(WrittenMeasures(lw::WriteMeasurements(drawing, &baseStyle(), entered)), c.expected);
        int reports = 0;
        for (const ScriptedDisplay::Call& call : display.calls())
            if (!call.args.empty() && call.args[0].find("cycle") != std::string::npos) ++reports;
        EXPECT_EQ(reports, c.cycle ? 1 : 0);
    }
}

// Long and joined cascades end and write each measurement once, after all that it needs: forty
// measurements each computed from the two before it (written on every path, about 10^8 blocks), and
// plain chains just under and far over the size at which a cascade stops following every path.
TEST_F(SectionsTest, LongAndJoinedMeasurementCascadesWriteEachOnce)
{
    struct Case {
        const char* name;
        int count;
        bool joined;  // each computed from the two before it, not only the one
    } const cases[] = {
        {"joined", 40, true}, {"chain under the limit", 999, false}, {"long chain", 5000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::MeasureType& entered = NewProjectWithSums();
        std::string expected;
        for (int k = 1; k <= c.count; ++k) {
            const std::string name = "M" + std::to_string(k);
            lw::pMeasureType measure = AddMeasure(name, "0", "SUM");
            measure->StoreMeasureParam("M1", k == 1 ? "A" : "M" + std::to_string(k - 1));
            if (c.joined) measure->StoreMeasureParam("M2", k <= 2 ? "A" : "M" + std::to_string(k - 2));
            expected += (k == 1 ? "" : " ") + name;
        }
        // Inside a generation, as the macro writes it: the look-ups are indexed there.
        lw::BufferedDrawing& drawing = Drawing(2, false);
        drawing.BeginGeneration();
        const lw::LoomwiseDataClass::SteadyMeasures steady(project());
        EXPECT_EQ(WrittenMeasures(lw::WriteMeasurements(drawing, &baseStyle(), entered)), expected);
        drawing.EndGeneration();
    }
}

// While a grafting keeps the measurements' texts, the cascade of every measurement, written in list order
// as the pending measurements are, is what fresh writing makes: where no cycle is cut, a cascade within a
// cascade serves as that measurement's own, on either side of the size at which a cascade stops
// following every path; with a cycle, only the outermost cascades are kept.
TEST_F(SectionsTest, KeptCascadesWithinCascadesAreWhatFreshWritingMakes)
{
    struct Measure {
        const char* name;
        const char* m1;
        const char* m2;
    };
    struct Case {
        const char* name;
        std::vector<Measure> measures;  // after "A", which the wearer enters
        int joined;                     // then M1..Mn, each computed from the two before it
    } const cases[] = {
        {"chain", {{"B", "A", ""}, {"C", "B", ""}, {"D", "C", ""}}, 0},
        {"diamond", {{"B", "A", ""}, {"C", "A", ""}, {"D", "B", "C"}, {"E", "D", ""}}, 0},
        {"direct and through another", {{"B", "A", ""}, {"D", "A", "B"}, {"E", "D", "B"}}, 0},
        {"two in a cycle", {{"B", "A", "C"}, {"C", "B", ""}, {"D", "C", ""}}, 0},
        {"joined across the bound", {}, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewProjectWithSums();
        for (const Measure& m : c.measures) {
            lw::pMeasureType measure = AddMeasure(m.name, "0", "SUM");
            measure->StoreMeasureParam("M1", m.m1);
            if (*m.m2) measure->StoreMeasureParam("M2", m.m2);
        }
        for (int k = 1; k <= c.joined; ++k) {
            lw::pMeasureType measure = AddMeasure("M" + std::to_string(k), "0", "SUM");
            measure->StoreMeasureParam("M1", k == 1 ? "A" : "M" + std::to_string(k - 1));
            measure->StoreMeasureParam("M2", k <= 2 ? "A" : "M" + std::to_string(k - 2));
        }
        const auto cascades = [&](lw::CodeCacheMode mode) {
            const lw::ScopedCodeCaches caches(mode);
            lw::BufferedDrawing& drawing = Drawing(2, false);
            drawing.AnalyseDependencies();  // the measurement records, which the cascades mark written
            const lw::BufferedDrawing::SteadyMeasures steady(drawing);
            std::vector<std::string> texts;
            for (const lw::pMeasureType& measure : project().Measurements)
                if (measure) texts.push_back(lw::WriteMeasurements(drawing, &baseStyle(), *measure));
            std::string written = "written:";
            for (const auto& [key, record] : *drawing.MeasureList)
                if (record->written) written += " " + key;
            texts.push_back(written);
            return texts;
        };
        const std::vector<std::string> fresh = cascades(lw::CodeCacheMode::Off);
        lw::TakeCodeCacheFaults();
        const unsigned long long before = lw::CodeCacheUse().reused;
        EXPECT_EQ(cascades(lw::CodeCacheMode::On), fresh);
        EXPECT_GT(lw::CodeCacheUse().reused, before) << "no kept cascade served";
        EXPECT_EQ(cascades(lw::CodeCacheMode::Checked), fresh);
        EXPECT_EQ(lw::TakeCodeCacheFaults(), std::vector<std::string>{});
    }
}

// The index of the measurements' dependants made for one grafting serves the next only while the
// measurements it was made from are the same: after each edit of a measurement, of the list or of a kind,
// checking finds the kept index sound and the cascades are what a fresh buffer writes with every cache off.
TEST_F(SectionsTest, DependantsKeptAcrossGraftingsFollowEveryEditOfTheMeasurements)
{
    const auto measure = [this](const std::string& name) {
        for (const lw::pMeasureType& each : project().Measurements)
            if (each && each->Name == name) return each;
        return lw::pMeasureType();
    };
    struct Case {
        const char* name;
        std::function<void()> edit;
    } const cases[] = {
        {"nothing", [] {}},
        {"a parameter names another", [&] { measure("D")->StoreMeasureParam("M2", "A"); }},
        {"a parameter emptied", [&] { measure("C")->StoreMeasureParam("M1", ""); }},
        {"renamed alone", [&] { measure("B")->Name = "B2"; }},
        {"renamed, which cuts the joined chain", [&] { measure("M2")->Name = "M2x"; }},
        {"another kind", [&] { measure("C")->SetType("STATIC", false); }},
        {"taken out of the list", [&] { project().Measurements.Remove(measure("B")); }},
        {"added", [&] { AddMeasure("F", "0", "SUM")->StoreMeasureParam("M1", "C"); }},
        {"replaced by its like",
         [&] {
             const lw::pMeasureType old = measure("C");
             lw::pMeasureType like = lw::MakeMeasure("C", "0", "SUM");
             like->StoreMeasureParam("M1", "B");
             std::replace(project().Measurements.begin(), project().Measurements.end(), old, like);
         }},
        {"moved in the list",
         [&] {
             const lw::pMeasureType moved = measure("D");
             project().Measurements.Remove(moved);
             project().Measurements.push_back(moved);
         }},
        {"the kind gains a parameter",
         [&] {
             measure("E")->StoreMeasureParam("M3", "A");
             lw::FindByName(lw::MeasureWidgetList, "SUM")->Measure.AddAtTail(new lw::StringElement("M3", ""));
         }},
    };
    const auto writeAll = [this](lw::BufferedDrawing& drawing) {
        drawing.AnalyseDependencies();
        const lw::BufferedDrawing::SteadyMeasures steady(drawing);
        std::vector<std::string> texts;
        for (const lw::pMeasureType& each : project().Measurements)
            if (each)
                texts.push_back(each->Name + ": " + lw::WriteMeasurements(drawing, &baseStyle(), *each));
        return texts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewProjectWithSums();
        for (const auto& [name, m1, m2] :
             {std::tuple{"B", "A", ""}, {"C", "B", ""}, {"D", "B", "C"}, {"E", "D", ""}}) {
            lw::pMeasureType each = AddMeasure(name, "0", "SUM");
            each->StoreMeasureParam("M1", m1);
            if (*m2) each->StoreMeasureParam("M2", m2);
        }
        // M1..M16, each computed from the two before it: A's cascade is past the bound at which it is
        // written flat, until the chain is cut.
        for (int k = 1; k <= 16; ++k) {
            lw::pMeasureType each = AddMeasure("M" + std::to_string(k), "0", "SUM");
            each->StoreMeasureParam("M1", k == 1 ? "A" : "M" + std::to_string(k - 1));
            each->StoreMeasureParam("M2", k <= 2 ? "A" : "M" + std::to_string(k - 2));
        }
        lw::BufferedDrawing& kept = Drawing(2, false);
        writeAll(kept);  // the index made
        c.edit();
        lw::TakeCodeCacheFaults();
        std::vector<std::string> checked;
        {
            const lw::ScopedCodeCaches caches(lw::CodeCacheMode::Checked);
            checked = writeAll(kept);
        }
        EXPECT_EQ(lw::TakeCodeCacheFaults(), std::vector<std::string>{});
        std::vector<std::string> fresh;
        {
            const lw::ScopedCodeCaches caches(lw::CodeCacheMode::Off);
            lw::BufferedDrawing own(2);
            own.Project = &project();
            fresh = writeAll(own);
        }
        EXPECT_EQ(checked, fresh);
        EXPECT_EQ(writeAll(kept), fresh);
    }
}

TEST_F(SectionsTest, IfPointWithoutItems)
{
    lw::pMacPointType point = AddPoint(baseStyle(), "I", lw::kIfKind);
    point->CodeData = "1 == 1";
    lw::BufferedDrawing& drawing = Drawing(0, true);
    EXPECT_EQ(lw::WriteIfPoint(drawing, &baseStyle(), *point),
              "//If Point here\n  if( 1 == 1 )\n    {\n    ;\n    }\n");
}

}  // namespace
}  // namespace lwtest
