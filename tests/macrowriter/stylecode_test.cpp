// Style functions and the code of points, logic points, loops and waiting measurements, compared with
// their exact texts.
#include "macrowriter/macrofixtures.h"
#include "macrowriter/sections.h"

#include <gtest/gtest.h>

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
    lw::BufferedDrawing& Drawing(int mode)
    {
        m_drawing = std::make_unique<lw::BufferedDrawing>(mode);
        m_drawing->Project = &project();
        return *m_drawing;
    }

    lw::pMacPointType AddLogicPoint(lw::StyleTree& style, const std::string& name,
                                    const std::string& condition, const std::string& loopStart = "")
    {
        lw::pMacPointType point = AddPoint(style, name, lw::kIfKind);
        point->CodeData = condition;
        if (!loopStart.empty()) point->StorePointParam("_Code", loopStart);
        return point;
    }

    // The text between the head of the points function and its closing brace.
    std::string PointsBody(int mode = 0)
    {
        project().RebuildPointNameTable();
        const std::string text = lw::WriteStyleFunctions(Drawing(mode), baseStyle(), false);
        const std::string open = "Flow0View0Points()\n{\n";
        const size_t from = text.find(open);
        const size_t to = text.find("  }\n\nFlow0View0Objects()");
        if (from == std::string::npos || to == std::string::npos) return "(malformed) " + text;
        return text.substr(from + open.size(), to - from - open.size());
    }

private:
    std::unique_ptr<lw::BufferedDrawing> m_drawing;
};

TEST_F(StyleCodeTest, StyleWithOnlyItsStartPoint)
{
    const std::string expected =
        kStyleHead + "Flow0View0Points()\n{\n  //Start\n    }\n\n" + "Flow0View0Objects()\n{\n  }\n\n";
    for (int mode : {0, 2}) {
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
    lw::pMacPointType range = AddPoint(baseStyle(), "R", lw::kIfKind);
    range->StoreMeasureParam("Meas", "Waist");
    range->StoreMeasureParam("HighMeas", "Chest");
    range->StoreConstant("HighDiv", 2);
    range->StoreStringParam("HighLogic", "<");
    range->StoreMeasureParam("LowMeas", "Half");
    range->StoreConstant("LowDiv", 1);
    range->StoreStringParam("LowLogic", "<");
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

}  // namespace
}  // namespace lwtest
