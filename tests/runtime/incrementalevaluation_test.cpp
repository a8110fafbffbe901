// The evaluation after an edit draws exactly what a whole evaluation of the style draws: also where a
// logic step's result moves a point or changes a measurement that earlier points were computed from,
// and for the points of a logic loop; nothing an earlier run left is read.
#include "evaluationfixture.h"

#include "model/measures.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"
#include "projectfiles/projectio.h"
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

    // The README's skirt with its dart and, right below Start, the point Early that reads Dart further
    // down. With the steps: below HemSide a step that is always true and moves Hem up by 5; below Dart
    // a step that lengthens Length by 2 when it is under 30, and the point Pocket from Start after it.
    // Saved and opened again, as a designer's project is.
    void OpenSkirtWithSteps(bool steps = true, bool withEarly = true)
    {
        OpenData("runtime/wearers/skirt.lw4");
        lw::StyleTree& front = Front();
        const lw::pMacPointType dart = lw::MakePoint(lw::kCodeKind);
        dart->SetNameRaw("Dart");
        dart->CodeData = "@Point[Dart].X = @Point[Side].X / 2;\r\n@Point[Dart].Y = @Point[Side].Y - 4;";
        front.AppendPoint(dart);
        const lw::pMacPointType early = lw::MakePoint(lw::kCodeKind);
        early->SetNameRaw("Early");
        early->CodeData = "@Point[Early].X = @Point[Dart].X + 1;";
        if (withEarly) front.InsertPointAfter(early, Point(front, "Start"));
        if (steps) AddSteps(front);
        const std::string path = (scratch.path() / "steps.lw4").string();
        ASSERT_TRUE(lw::WriteProjectFile(path));
        std::string opened = path;
        ASSERT_TRUE(lw::OpenProjectFile(opened));
        TakeMessages();
    }
    void AddSteps(lw::StyleTree& front)
    {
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
    }

    static Positions PositionsOf(const lw::StyleTree& style)
    {
        Positions positions;
        for (const lw::pMacPointType& point : style.Data.Points)
            if (point && point->GetType() != lw::kIfKind) positions[point->Name] = {point->X, point->Y};
        return positions;
    }

    // The positions of the style's points and of the names its steps' results place, as the macro's
    // arrays hold them.
    Positions PositionsWithPlaced()
    {
        Positions positions = PositionsOf(Front());
        for (const lw::pMacPointType& point : Front().Data.Points)
            if (point && point->IsIf()) AddPlaced(*point, positions);
        return positions;
    }
    void AddPlaced(const lw::MacPointType& step, Positions& positions)
    {
        for (const lw::LWList<lw::LoomwiseRoot>* results : {&step.True, &step.False})
            for (const lw::pLoomwiseRoot& item : *results) {
                const auto* placed = dynamic_cast<const lw::MacPointType*>(item.get());
                if (!placed) continue;
                if (placed->IsIf()) {
                    AddPlaced(*placed, positions);
                    continue;
                }
                const int index = lw::PointNameIndex(project(), placed->Name);
                const lw::ValueRef x = Macro().GetArrayElement("x", index, nullptr);
                const lw::ValueRef y = Macro().GetArrayElement("y", index, nullptr);
                ASSERT_TRUE(x && y) << placed->Name;
                positions[placed->Name] = {x->AsNumber(), y->AsNumber()};
            }
    }
    // The step's first True result.
    lw::MacPointType& PlacingResult(const std::string& step)
    {
        return dynamic_cast<lw::MacPointType&>(*Point(Front(), step)->True.front());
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
         }},
        {"HemSide between Hem and the step that moves it",
         [this] { Point(Front(), "HemSide")->SetMeasVarOffset("X", 2); }},
        {"Side, which Waist and HemSide read", [this] { Point(Front(), "Side")->SetMeasVarOffset("X", 9); }},
        {"Hem itself", [this] { Point(Front(), "Hem")->SetMeasVarOffset("X", 1); }},
        {"the step's own result", [this] { Point(Front(), "New")->True.front()->SetMeasVarOffset("Y", -7); }},
        {"Pocket, below the step that lengthens Length",
         [this] { Point(Front(), "Pocket")->SetMeasVarOffset("X", 3); }},
        {"Early, which reads Dart before Dart is computed",
         [this] { Point(Front(), "Early")->CodeData = "@Point[Early].X = @Point[Dart].X + 2;"; }},
        {"Length, which the step lengthens",
         [this] {
             project().FindMeasure("Length")->SetConstant("OrigValue", 25);
             project().FindMeasure("Length")->Value = 25;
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

// A redraw after an edit runs the whole chain: a value that an earlier run left in the arrays is never
// read, wherever the edit lies.
TEST_F(IncrementalEvaluationTest, ARedrawAfterAnEditReadsNothingAnEarlierRunLeft)
{
    struct Case {
        const char* point;
        bool steps;  // and Early
    };
    const Case cases[] = {
        {"Pocket", true},  // below the step that lengthens Length
        {"Dart", true},    // Length is read above it with the value before the step
        {"HemSide", true}, {"Side", true}, {"Dart", false}, {"HemSide", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.point) + (c.steps ? " with the steps" : " without"));
        OpenSkirtWithSteps(c.steps, c.steps);
        ASSERT_TRUE(Evaluate(Front(), true));
        Point(Front(), c.point)->SetMeasVarOffset("X", 3);
        ASSERT_TRUE(Evaluate(Front(), true));
        const Positions whole = PositionsOf(Front());
        // Every point's value set where only a run of it would set it again.
        for (const lw::pMacPointType& point : Front().Data.Points) {
            if (point->IsIf()) continue;
            const lw::ValueRef x =
                Macro().GetArrayElement("x", lw::PointNameIndex(project(), point->Name), nullptr);
            ASSERT_TRUE(x);
            x->SetNumber(100);
        }
        ASSERT_TRUE(Evaluate(Front(), false));
        EXPECT_EQ(PositionsOf(Front()), whole);
    }
}

// A name that a logic step's result places is a point of its step: an edit of a point or a measurement
// that a result reads (its code, its kind's parameters, the condition of a step within the step) redraws
// the step and what reads the names it places, as a whole evaluation draws them.
TEST_F(IncrementalEvaluationTest, AnEditOfWhatAResultReadsRedrawsWhatReadsTheNameItPlaces)
{
    struct Case {
        const char* name;
        const char* fixture;
        std::function<void()> edit;
        const char* point = nullptr;  // where a whole evaluation puts it after the edit
        std::pair<double, double> at{};
    };
    const Case cases[] = {
        {"Pocket, which PocketMark's code reads",
         "pocket.lw4",
         [this] { Point(Front(), "Pocket")->SetMeasVarOffset("Y", -12); },
         "PocketEnd",
         {6, -14}},
        {"PocketStep's own result",
         "pocket.lw4",
         [this] {
             PlacingResult("PocketStep").CodeData =
                 "@Point[PocketMark].X = @Point[Pocket].X;\r\n@Point[PocketMark].Y = @Point[Pocket].Y - 3;";
         },
         "PocketEnd",
         {6, -11}},
        {"HemSide, which both steps' Vent reads", "vents.lw4",
         [this] { Point(Front(), "HemSide")->SetMeasVarOffset("X", 3); }},
        {"Side, which HemSide reads through Waist", "vents.lw4",
         [this] { Point(Front(), "Side")->SetMeasVarOffset("X", 9); }},
        {"Pocket, which the inner step's condition and Flap's code read", "vents.lw4",
         [this] { Point(Front(), "Pocket")->SetMeasVarOffset("X", 4); }},
        {"Dart, which Flap's code reads", "vents.lw4",
         [this] {
             Point(Front(), "Dart")->CodeData =
                 "@Point[Dart].X = @Point[Side].X / 2;\r\n@Point[Dart].Y = @Point[Side].Y - 5;";
         }},
        {"Length, which Flap's code reads", "vents.lw4",
         [this] {
             project().FindMeasure("Length")->SetConstant("OrigValue", 30);
             project().FindMeasure("Length")->Value = 30;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenData(std::string("runtime/placed/") + c.fixture);
        ASSERT_TRUE(Evaluate(Front(), true));
        const Positions before = PositionsWithPlaced();
        c.edit();
        ASSERT_TRUE(Evaluate(Front(), false));
        const Positions incremental = PositionsWithPlaced();
        ASSERT_TRUE(Evaluate(Front(), true));
        const Positions whole = PositionsWithPlaced();
        EXPECT_NE(before, whole) << "the edit moves nothing";
        EXPECT_EQ(incremental, whole);
        if (c.point) {
            EXPECT_EQ(whole.at(c.point), c.at);
        }
        EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
    }
}

TEST_F(IncrementalEvaluationTest, APointThatReadsAPointFurtherDownDrawsWhatTheWholeStyleGives)
{
    OpenSkirtWithSteps(false);
    ASSERT_TRUE(Evaluate(Front(), true));
    Point(Front(), "Early")->CodeData = "@Point[Early].X = @Point[Dart].X + 2;";
    ASSERT_TRUE(Evaluate(Front(), false));
    const Positions redrawn = PositionsOf(Front());
    ASSERT_TRUE(Evaluate(Front(), true));
    EXPECT_EQ(redrawn, PositionsOf(Front()));
}

// A code point that reads its own value before it sets it goes on from where the last run left it
// when it runs alone; a whole evaluation starts it afresh.
TEST_F(EvaluationTest, APointThatReadsItsOwnValueFirstDrawsWhatTheWholeStyleGives)
{
    Open("loops.lw4");
    lw::StyleTree& loops = Style("Loops", "Loops");
    ASSERT_TRUE(Evaluate(loops, true));
    ASSERT_EQ(Point(loops, "P3")->X, 1);
    for (const lw::pMacPointType& point : loops.Data.Points) point->ChangeMark = 0;
    Point(loops, "P3")->ChangeMark = 1;
    ASSERT_TRUE(Evaluate(loops, false));
    EXPECT_EQ(Point(loops, "P3")->X, 1);
    EXPECT_EQ(Point(loops, "T")->X, 5);
}

}  // namespace
}  // namespace lwtest
