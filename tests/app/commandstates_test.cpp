// Which commands are enabled, as a plain function of the style, the window and the project.
#include "app/commandstates.h"
#include "model/points.h"
#include "model/project.h"

#include <gtest/gtest.h>

namespace {

using lw::CommandStateInput;

// Expected state of nine command groups, one flag per group. The test below checks several command
// names against each flag, so commands that share a flag must be enabled under the same
// conditions.
struct Expect {
    // The rows of the table fill these by position, so a flag moved or inserted here shifts the
    // meaning of every row.
    bool zoom, newOpen, ready, onePoint, textObject, twoPoints, newObject, dimension, measures;
};

TEST(CommandStatesTest, EachRuleOfTheTable)
{
    struct Case {
        const char* name;
        // Also filled by position: current style, active window, building, usable points, a real
        // measurement, and the entry counts of the definitions, left empty here because the next
        // test covers them.
        CommandStateInput input;
        Expect expect;
    };
    // Neighbouring rows mostly differ in one input, which pins each threshold: going from 1 to 2
    // points turns on twoPoints and newObject, going from 2 to 3 turns on dimension.
    const Case cases[] = {
        {"no current style",
         {false, true, false, 5, true, {}},
         {false, true, false, false, false, false, false, false, false}},
        {"building in the active window",
         {true, true, true, 5, true, {}},
         {true, false, false, false, false, false, false, false, false}},
        {"building counts only in an active window",
         {true, false, true, 5, true, {}},
         {false, true, true, true, false, true, false, false, true}},
        {"two points",
         {true, true, false, 2, true, {}},
         {true, true, true, true, true, true, true, false, true}},
        {"three points",
         {true, true, false, 3, true, {}},
         {true, true, true, true, true, true, true, true, true}},
        {"one point",
         {true, true, false, 1, true, {}},
         {true, true, true, true, true, false, false, false, true}},
        {"only the (None) measurement",
         {true, true, false, 3, false, {}},
         {true, true, true, true, true, true, true, true, false}},
        {"no window",
         {true, false, false, 3, true, {}},
         {false, true, true, true, false, true, false, false, true}},
        {"no point",
         {true, true, false, 0, true, {}},
         {false, true, true, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lw::CommandStates states = lw::ComputeCommandStates(c.input);
        // A name missing from the map fails by itself; otherwise a misspelt command would read as
        // false and pass in each row that expects it disabled.
        auto on = [&](const char* name) {
            const auto found = states.enabled.find(name);
            EXPECT_NE(found, states.enabled.end()) << name;
            return found != states.enabled.end() && found->second;
        };
        // Zooming stays on while building in the active window, but goes off with no point.
        for (const char* name :
             {"ZoomInButton", "ZoomOutMenu", "ZoomAllMenu", "RefreshButton", "RefreshMenu"})
            EXPECT_EQ(on(name), c.expect.zoom) << name;
        for (const char* name : {"NewDrawingButton", "NewDrawingMenu", "OpenFileButton", "OpenFileMenu"})
            EXPECT_EQ(on(name), c.expect.newOpen) << name;
        // Needs a current style but no point, so it holds even in the row with 0 points.
        for (const char* name :
             {"ViewOptions", "NewVarCode", "DeleteInitCode", "EditFuncCode", "AutoArrange"})
            EXPECT_EQ(on(name), c.expect.ready) << name;
        for (const char* name :
             {"NewCodePoint", "NewIfPoint", "InsertPointAction", "PurgePoint", "TestMacroMenu"})
            EXPECT_EQ(on(name), c.expect.onePoint) << name;
        // Unlike the group above, these also need the active window: with 3 points and no window
        // they are off.
        for (const char* name : {"NewTextObject", "DisplayPointMenu"})
            EXPECT_EQ(on(name), c.expect.textObject) << name;
        for (const char* name : {"EditPoint", "DeletePoint", "Delete1"})
            EXPECT_EQ(on(name), c.expect.twoPoints) << name;
        for (const char* name : {"NewObject", "EditObject"}) EXPECT_EQ(on(name), c.expect.newObject) << name;
        EXPECT_EQ(on("NewDim"), c.expect.dimension);
        // A real measurement is not enough: with 0 points these are off too.
        for (const char* name : {"EditMeasure", "ChangeMeasure", "DeleteMeasure"})
            EXPECT_EQ(on(name), c.expect.measures) << name;
    }
}

TEST(CommandStatesTest, AddEntriesNeedTheirReferencePoints)
{
    // k entries in the definition's Points list, one of them "Name": k - 1 reference points.
    CommandStateInput input{true, true, false, 2, true, {1, 2, 3, 4}};
    // With 2 usable points the entries need 0, 1, 2 and 3 reference points, so just the last is
    // disabled.
    EXPECT_EQ(lw::ComputeCommandStates(input).defButtons, (std::vector<bool>{true, true, true, false}));
    input.usablePoints = 0;
    // Even the entry that needs 0 reference points is off when the style has no usable point.
    EXPECT_EQ(lw::ComputeCommandStates(input).defButtons, (std::vector<bool>{false, false, false, false}));
    input.usablePoints = 5;
    input.building = true;
    // Five points would satisfy all four entries, so building alone accounts for the result.
    EXPECT_EQ(lw::ComputeCommandStates(input).defButtons, (std::vector<bool>{false, false, false, false}));
}

TEST(CommandStatesTest, UsablePointsCountTheRootStylesOfEarlierPieces)
{
    lw::LoomwiseDataClass* project = lw::NewProject();
    lw::PieceType* base = project->FirstPiece();
    auto* second = new lw::PieceType("Back");
    project->Pieces.AddAtTail(second);
    auto add = [](lw::StyleTree* style, const char* name) {
        lw::pMacPointType point = lw::MakePoint("Cord");
        point->SetNameRaw(name);
        style->AppendPoint(point);
    };
    add(base->Root, "A");
    add(base->Root, "B");
    add(second->Root, "B");  // shadows the earlier piece's B
    add(second->Root, "C");
    // Read from the style instead of written as a number, so points that a new piece starts with
    // are included.
    const int own = static_cast<int>(second->Root->Data.Points.size());
    EXPECT_EQ(lw::UsablePointCount(second->Root), own + 1);  // Start and B are its own; A comes from Base
    EXPECT_EQ(lw::UsablePointCount(nullptr), 0);
    EXPECT_FALSE(lw::HasRealMeasure(*project));
    project->AddMeasure(lw::MakeMeasure("Waist", "30", "STATIC"));
    EXPECT_TRUE(lw::HasRealMeasure(*project));
    // The checks above are EXPECTs, so a failed one still reaches this cleanup; a failed ASSERT
    // would return before it.
    lw::DeleteProject();
}

}  // namespace
