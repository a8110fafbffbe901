// The evaluation after an edit runs only what the edit reaches, and draws exactly what a whole
// evaluation of the style draws: also where a logic step's result moves a point or changes a
// measurement that earlier points were computed from, and for the points of a logic loop.
#include "evaluationfixture.h"

#include "macrowriter/buffereddrawing.h"
#include "macrowriter/macrowriter.h"
#include "model/measures.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"
#include "projectfiles/projectio.h"
#include "runtime/laterwrites.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace lwtest {
namespace {

using Positions = std::map<std::string, std::pair<double, double>>;

class IncrementalEvaluationTest : public EvaluationTest {
protected:
    IncrementalEvaluationTest() { UseProgramDefinitions(); }

    lw::StyleTree& Front() { return Style("Front", "Front"); }

    // The README's skirt with its dart, and below HemSide a step that is always true and moves Hem up
    // by 5; below Dart a step that lengthens Length by 2 when it is under 30, and the point Pocket
    // from Hem after it. Saved and opened again, as a designer's project is.
    void OpenSkirtWithSteps()
    {
        OpenData("runtime/wearers/skirt.lw4");
        lw::StyleTree& front = Front();
        const lw::pMacPointType dart = lw::MakePoint(lw::kCodeKind);
        dart->SetNameRaw("Dart");
        dart->CodeData = "@Point[Dart].X = @Point[Side].X / 2;\r\n@Point[Dart].Y = @Point[Side].Y - 4;";
        front.AppendPoint(dart);

        const lw::pMacPointType moveHem = lw::MakePoint(lw::kIfKind);
        moveHem->SetNameRaw("New");
        moveHem->SetConstant("AlwaysTrue", 1);
        const lw::pLoomwiseRoot hem(Point(front, "Hem")->Clone().release());
        hem->SetMeasVarOffset("Y", -5);
        moveHem->True.push_back(hem);
        front.InsertPointAfter(moveHem, Point(front, "HemSide"));

        const lw::pMacPointType grow = lw::MakePoint(lw::kIfKind);
        grow->SetNameRaw("Grow");
        grow->SetMeasureParam("Meas", "Length");
        grow->SetStringParam("LowLogic", "<");
        grow->SetConstant("LowEnd", 30);
        const lw::pLoomwiseRoot length = lw::MakeMeasure("Length", "0", "MATH");
        length->StoreMeasureParam("To", "Length");
        length->StoreMeasureParam("From", lw::kNoneName);
        length->StoreConstant("ToScale", 1);
        length->StoreConstant("FromScale", 1);
        length->StoreConstant("Offset", 2);
        grow->True.push_back(length);
        front.AppendPoint(grow);

        const lw::pMacPointType pocket = lw::MakePoint("Cord");
        pocket->SetNameRaw("Pocket");
        pocket->SetPointParam("From", "Start");
        pocket->SetMeasVarMeasure("Y", "Length");
        pocket->SetMeasVarDivisor("Y", -2);
        pocket->SetMeasVarDivisor("X", 1);
        front.AppendPoint(pocket);

        const std::string path = (scratch.path() / "steps.lw4").string();
        ASSERT_TRUE(lw::WriteProjectFile(path));
        std::string opened = path;
        ASSERT_TRUE(lw::OpenProjectFile(opened));
        TakeMessages();
    }

    static Positions PositionsOf(const lw::StyleTree& style)
    {
        Positions positions;
        for (const lw::pMacPointType& point : style.Data.Points)
            if (point && point->GetType() != lw::kIfKind) positions[point->Name] = {point->X, point->Y};
        return positions;
    }

    // The marks an edit of the point sets in the program: the style's records made again, then the
    // point and what depends on it marked.
    void PointEdited(const std::string& name)
    {
        lw::BufferedDrawing& buffer = dynamic_cast<lw::MacroWriter&>(*lw::theMacroWriter).ProjectDrawing();
        buffer.ClearStyleDependencies(Front());
        buffer.AnalyseStyle(Front());
        buffer.MarkPointChanged(Front(), *Point(Front(), name));
    }
    void MeasureEdited(const std::string& name)
    {
        lw::BufferedDrawing& buffer = dynamic_cast<lw::MacroWriter&>(*lw::theMacroWriter).ProjectDrawing();
        buffer.ClearStyleDependencies(Front());
        buffer.AnalyseStyle(Front());
        buffer.MarkMeasureChanged(Front(), *project().FindMeasure(name));
    }

    TempDir scratch;
};

TEST_F(IncrementalEvaluationTest, AnEditBelowALogicStepsResultDrawsWhatTheWholeStyleGives)
{
    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"Dart's code",
         [this] {
             Point(Front(), "Dart")->CodeData =
                 "@Point[Dart].X = @Point[Side].X / 2;\r\n@Point[Dart].Y = @Point[Side].Y - 5;";
             PointEdited("Dart");
         }},
        {"HemSide between Hem and the step that moves it",
         [this] {
             Point(Front(), "HemSide")->SetMeasVarOffset("X", 2);
             PointEdited("HemSide");
         }},
        {"Side, which Waist and HemSide read",
         [this] {
             Point(Front(), "Side")->SetMeasVarOffset("X", 9);
             PointEdited("Side");
         }},
        {"Hem itself",
         [this] {
             Point(Front(), "Hem")->SetMeasVarOffset("X", 1);
             PointEdited("Hem");
         }},
        {"the step's own result",
         [this] {
             Point(Front(), "New")->True.front()->SetMeasVarOffset("Y", -7);
             PointEdited("New");
         }},
        {"Pocket, below the step that lengthens Length",
         [this] {
             Point(Front(), "Pocket")->SetMeasVarOffset("X", 3);
             PointEdited("Pocket");
         }},
        {"Length, which the step lengthens",
         [this] {
             project().FindMeasure("Length")->SetConstant("OrigValue", 25);
             project().FindMeasure("Length")->Value = 25;
             MeasureEdited("Length");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSkirtWithSteps();
        ASSERT_TRUE(Evaluate(Front(), true));
        ASSERT_EQ(Point(Front(), "Hem")->Y, -29);  // the step's result
        ASSERT_EQ(Point(Front(), "HemSide")->Y, -24);
        c.edit();
        ASSERT_TRUE(Evaluate(Front(), false));
        const Positions incremental = PositionsOf(Front());
        const double length = project().FindMeasure("Length")->Value;
        ASSERT_TRUE(Evaluate(Front(), true));
        EXPECT_EQ(incremental, PositionsOf(Front()));
        EXPECT_EQ(length, project().FindMeasure("Length")->Value);
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
    }
}

// Only an edit that reaches a point from the first write of a value through its last runs the chain
// whole; one below every such span runs alone and leaves the other points' values as they are.
TEST_F(IncrementalEvaluationTest, AnEditBelowEveryRewrittenValueStillRunsAlone)
{
    struct Case {
        const char* point;
        bool whole;
    };
    const Case cases[] = {
        {"Pocket", false},  // below the step that lengthens Length
        {"Dart", true},     // Length is read above it with the value before the step
        {"HemSide", true},  // between Hem and the step that moves it
        {"Start", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        OpenSkirtWithSteps();
        ASSERT_TRUE(Evaluate(Front(), true));
        PointEdited(c.point);
        EXPECT_EQ(lw::PendingItemsNeedWholeChain(project(), {&Front()}), c.whole);
        // A value only a run of Side would set again.
        const lw::ValueRef side =
            Macro().GetArrayElement("x", lw::PointNameIndex(project(), "Side"), nullptr);
        ASSERT_TRUE(side);
        side->SetNumber(100);
        ASSERT_TRUE(Evaluate(Front(), false));
        EXPECT_EQ(Point(Front(), "Side")->X, c.whole ? 7 : 100);
    }
}

TEST(AssignedInCodeTest, NamesThePointsAndMeasurementsTheCodeAssignsTo)
{
    struct Case {
        const char* code;
        std::vector<std::string> points;
        std::vector<std::string> measures;
    };
    const Case cases[] = {
        {"@Point[Dart].X = @Point[Side].X / 2;\r\n@Point[Dart].Y = @Point[Side].Y - 4;", {"Dart"}, {}},
        {"@Point[Hem].Y += 2; @Point[Hem].X == 1;", {"Hem"}, {}},
        {"if (@Point[A].X == 1) @Point[B].Y=0;", {"B"}, {}},
        {"x[@Point[C]] = 1; y[ @Point[D] ]  -= 2;", {"C", "D"}, {}},
        {"++@Point[E].X; @Point[F].Y--; g(@Point[G].X);", {"E", "F"}, {}},
        {"@Measure[Length].Value = @Measure[Waist].Value * 2;", {}, {"Length"}},
        {"@Point[Open", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const lw::CodeAssignments assigned = lw::AssignedInCode(c.code);
        EXPECT_EQ(assigned.points, c.points);
        EXPECT_EQ(assigned.measures, c.measures);
    }
}

}  // namespace
}  // namespace lwtest
