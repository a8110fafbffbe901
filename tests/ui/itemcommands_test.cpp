// What the style window's item lists do to the project, over a scripted display: adding of a kind,
// the deletion questions and refusals, inserting after a row, and hiding that marks the project
// modified exactly when a flag changed.
#include "model/modelfixture.h"
#include "recordingmainwindow.h"

#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/defbuttons.h"
#include "ui/stylewindow/itemcommands.h"
#include "ui/stylewindowbase.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using lwtest::MakeDefinition;

// A window that records the objects whose edit it was asked to abandon, and whether each still existed.
class EditingWindow : public lw::StyleWindowBase {
public:
    explicit EditingWindow(lw::StyleTree* style) : StyleWindowBase(style) {}
    // The name is looked up at the moment of the call, so "(there)" proves that the editor was
    // told before the object left this window's style. Entries are appended without a separator,
    // so a second call for the same object would also break the exact comparison in the test.
    void AbandonObjectEdit(const std::string& name) override
    {
        abandoned += name + (StyleNode()->FindObject(name) ? "(there)" : "(gone)");
    }
    std::string abandoned;
};

class Main : public lwtest::RecordingMainWindow {
public:
    // Answers from the windows a test has listed, the first match winning. The list starts empty,
    // so in a test that opens no window the commands get null for every style and must carry on
    // without one.
    lw::StyleWindowBase* FindStyleWindow(const lw::StyleTree* style) const override
    {
        for (lw::StyleWindowBase* window : windows)
            if (window->StyleNode() == style) return window;
        return nullptr;
    }
    // Not owned. The listed windows live on the test's stack and must outlast the commands that
    // may look them up.
    std::vector<lw::StyleWindowBase*> windows;
};

class ItemCommandsTest : public lwtest::ModelTest {
protected:
    ItemCommandsTest()
    {
        // Row n of a kind list is definition n + 1.
        for (const char* kind : {"Start", "Cord", "Tri"})
            lw::PointWidgetList.AddAtTail(MakeDefinition(kind, {"Name"}, {}, {}, {}));
        // Measurement rows skip the first definition too: row 0 is STATIC and row 1 is MATH.
        for (const char* kind : {"(None)", "STATIC", "MATH"})
            lw::MeasureWidgetList.AddAtTail(MakeDefinition(kind, {}, {}, {}, {}));
        // Every definition gets an entry without a button (null). The last field is false for
        // "Tri" alone, which makes it the one disabled kind.
        for (lw::DefinitionList* list : {&lw::PointWidgetList, &lw::MeasureWidgetList})
            for (lw::DefinitionClass* definition : *list)
                lw::DefButtonList().push_back({definition, nullptr, definition->Type != "Tri"});
        a = AddPoint(baseStyle(), "A", "Cord");
        b = AddPoint(baseStyle(), "B", "Cord");
        // Front uses both points, so neither A nor B can be deleted as it stands, and showing or
        // hiding the points of Front reaches both.
        AddObject(baseStyle(), "Front", {"A", "B"});
        child = baseStyle().AddSubStyle("Child");
        grandChild = child->AddSubStyle("Grand");
        // The second piece has its own object of the same name with A as its one vertex. It shows
        // that a deletion stays within its piece, and serves as the other style whose vertices are
        // read by name.
        AddObject(AddPiece("Back").Root->Data, "Front", {"A"});
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = baseStyle().Data.Caption;
    }
    // The button list and the current selection are globals that outlive the fixture. Without the
    // clearing, the next constructor would append its entries behind old ones that still point to
    // this test's definitions.
    ~ItemCommandsTest() override
    {
        lw::DefButtonList().clear();
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
    }
    // Searches the whole record of the main window, so a test that runs several actions has to
    // clear main.calls before each one, or an earlier mark would count for a later action.
    bool Modified() const
    {
        return std::find(main.calls.begin(), main.calls.end(), "MarkModified") != main.calls.end();
    }

    lw::pMacPointType a, b;
    lw::StyleTree* child = nullptr;
    lw::StyleTree* grandChild = nullptr;
    Main main;
};

// The cases run in order on one child style, so the P accepted in the second case is still in the
// expected names of the later ones. A point goes down from the child to the grandchild and never
// up to the base style.
TEST_F(ItemCommandsTest, AddingAPointOfAKindLandsInTheStyleAndItsDescendantsWhenAccepted)
{
    struct Case {
        const char* name;
        int row;
        bool accepted;
        // Whether the kind's editor should open. An answer is queued only in that case, so none is
        // left over to be used by a later row.
        bool asked;
        const char* points;
    };
    // Row 1 is definition 2, "Tri", which is disabled. Row 2 would be definition 3, past the end
    // of the three entries. Row -1 would work out as definition 0, so it has to be turned away
    // before the list is read.
    const Case cases[] = {
        {"refused", 0, false, true, "Start A B"},         {"accepted", 0, true, true, "Start A B P"},
        {"disabled kind", 1, true, false, "Start A B P"}, {"no such row", 2, true, false, "Start A B P"},
        {"no row", -1, true, false, "Start A B P"},
    };
    display.editAction = [](lw::LoomwiseRoot& item) { item.SetNameRaw("P"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        display.ClearCalls();
        if (c.asked) display.AnswerBool("EditItemWithDefinition", c.accepted);
        // A row that never asks must answer false although its accepted flag is true.
        EXPECT_EQ(lw::AddPointOfKind(*child, c.row), c.accepted && c.asked);
        EXPECT_EQ(display.CallCount("EditItemWithDefinition"), c.asked ? 1 : 0);
        EXPECT_EQ(PointNames(*child), c.points);
        EXPECT_EQ(PointNames(*grandChild), c.points);
        EXPECT_EQ(PointNames(baseStyle()), "Start A B");
    }
}

TEST_F(ItemCommandsTest, TheStartKindIsNeverAdded)
{
    // "Start" sits at row 0 when the list has another first entry.
    lw::PointWidgetList.Add(MakeDefinition("First", {}, {}, {}, {}));
    // Start has an enabled button entry and now stands at a row that can be reached, so only a
    // check of the kind itself can refuse it.
    EXPECT_FALSE(lw::AddPointOfKind(baseStyle(), 0));
    EXPECT_EQ(display.CallCount("EditItemWithDefinition"), 0);
}

// Row 0 is STATIC, which joins the project without an item editor and is then passed by name to
// the tables. Row 1 is MATH: no answer is queued for its editor, which counts as a refusal, so the
// project still has just New and the one measurement that was there before.
TEST_F(ItemCommandsTest, ATableMeasurementIsAddedAtOnceAndTheTablesOpenOnIt)
{
    EXPECT_TRUE(lw::AddMeasureOfKind(0));
    ASSERT_NE(project().FindMeasure("New"), nullptr);
    EXPECT_EQ(project().FindMeasure("New")->GetType(), "STATIC");
    EXPECT_EQ(display.Trace(), "EditMeasureTables");
    EXPECT_EQ(display.LastCall("EditMeasureTables").args.at(0), "New");
    // Other kinds only when their editor is accepted.
    display.ClearCalls();
    EXPECT_FALSE(lw::AddMeasureOfKind(1));
    EXPECT_EQ(display.Trace(), "EditItemWithDefinition");
    EXPECT_EQ(project().Measurements.size(), 2u);
}

TEST_F(ItemCommandsTest, DeleteQuestionsAnsweredNoLeaveEverything)
{
    AddMeasure("Waist", "30");
    AddPoint(baseStyle(), "C", "Cord");
    // The command is given the text of the row and not the measurement's name, so the test takes
    // it from DisplayText, as a list would show it.
    const std::string row = project().FindMeasure("Waist")->DisplayText();
    EXPECT_FALSE(lw::DeleteMeasureOfRow(display, row));
    EXPECT_FALSE(lw::DeletePointOfRow(display, baseStyle(), "C"));
    EXPECT_FALSE(lw::DeleteObjectOfStyle(display, baseStyle(), "Front"));
    // No answers are queued, and an unanswered question counts as no. C is used by nothing, so its
    // deletion gets as far as the question, which A or B would not.
    EXPECT_EQ(display.Trace(), "AskYesNo AskYesNo AskYesNo");
    const auto& calls = display.calls();
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{"Delete Measure Waist", "Delete Measure"}));
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"Delete Point C", "Delete Point"}));
    EXPECT_EQ(calls[2].args, (std::vector<std::string>{"Delete Object Front", "Delete Object "}));
    EXPECT_NE(project().FindMeasure("Waist"), nullptr);
    EXPECT_EQ(PointNames(baseStyle()), "Start A B C");
    EXPECT_EQ(ObjectNames(baseStyle()), "Front");
    EXPECT_EQ(main.Trace(), "");
}

// Measurements and points are checked for references before anything is asked. An object is
// different: its question comes first, and the refusal follows only after a yes, which is why that
// part queues an answer and expects two calls.
TEST_F(ItemCommandsTest, ReferencedItemsAreRefusedWithTheModelsMessageWithoutAQuestion)
{
    AddMeasure("Waist", "30");
    b->SetMeasureParam("Len", "Waist");
    EXPECT_FALSE(lw::DeleteMeasureOfRow(display, project().FindMeasure("Waist")->DisplayText()));
    EXPECT_EQ(display.Trace(), "ShowMessage");
    EXPECT_EQ(display.LastCall("ShowMessage").args.at(1), "Can not delete measure");

    display.ClearCalls();
    EXPECT_FALSE(lw::DeletePointOfRow(display, baseStyle(), "A"));  // Front uses A
    EXPECT_EQ(display.Trace(), "ShowMessage");
    EXPECT_EQ(display.LastCall("ShowMessage").args.at(1), "Can not delete point");
    EXPECT_EQ(PointNames(baseStyle()), "Start A B");

    display.ClearCalls();
    // The reference sits only in the code text of a point, so the check has to read code as well
    // as parameters.
    b->CodeData = "x = @Object[Front].Hide;";
    display.AnswerBool("AskYesNo", true);
    EXPECT_FALSE(lw::DeleteObjectOfStyle(display, baseStyle(), "Front"));
    EXPECT_EQ(display.Trace(), "AskYesNo ShowMessage");
    EXPECT_EQ(display.LastCall("ShowMessage").args.at(1), "Can not delete object");
    EXPECT_EQ(ObjectNames(baseStyle()), "Front");
    EXPECT_EQ(ObjectNames(*child), "Front");
}

TEST_F(ItemCommandsTest, ADeletedObjectLeavesTheStyleAndEveryDescendantAfterItsEditorsLetGo)
{
    // The base style and the grandchild have windows and the child has none. The deletion must
    // pass over the missing window and still reach the style below it.
    EditingWindow base(&baseStyle());
    EditingWindow grand(grandChild);
    main.windows = {&base, &grand};
    display.AnswerBool("AskYesNo", true);
    EXPECT_TRUE(lw::DeleteObjectOfStyle(display, baseStyle(), "Front"));
    EXPECT_EQ(ObjectNames(baseStyle()), "");
    EXPECT_EQ(ObjectNames(*child), "");
    EXPECT_EQ(ObjectNames(*grandChild), "");
    EXPECT_EQ(ObjectNames(*project().NextPiece(&firstPiece())->Root),
              "Front");  // another piece keeps its own
    EXPECT_EQ(base.abandoned, "Front(there)");
    EXPECT_EQ(grand.abandoned, "Front(there)");
    // One refresh serves the whole subtree, however many styles lost the object.
    EXPECT_EQ(main.Trace(), "RefreshAll UpdateCommandStates");
}

TEST_F(ItemCommandsTest, DeletedPointsAndMeasurementsRefreshEverything)
{
    // The substyles exist already, so the point is appended to the base style and then copied down
    // by hand. Otherwise the check on the grandchild would pass without the deletion having
    // reached it.
    const lw::pMacPointType c = lw::MakePoint("Cord");
    c->SetNameRaw("C");
    baseStyle().AppendPoint(c);
    baseStyle().AddPointToSubtree(*c, nullptr, false);
    AddMeasure("Waist", "30");
    // Two answers, one for each deletion, used in the order they are queued.
    display.AnswerBool("AskYesNo", true);
    display.AnswerBool("AskYesNo", true);
    EXPECT_TRUE(lw::DeletePointOfRow(display, baseStyle(), "C"));
    EXPECT_TRUE(lw::DeleteMeasureOfRow(display, project().FindMeasure("Waist")->DisplayText()));
    EXPECT_EQ(PointNames(*grandChild), "Start A B");
    EXPECT_EQ(project().FindMeasure("Waist"), nullptr);
    EXPECT_EQ(main.Trace(), "RefreshAll RefreshAll");
}

TEST_F(ItemCommandsTest, AnInsertedPointStaysOnlyWhenItsMethodIsChosen)
{
    // With no answer queued the choice of method is refused, and the new point is taken out again.
    // That attempt causes no refresh, since the trace checked at the end holds only the one from
    // the accepted insertion.
    EXPECT_FALSE(lw::InsertPointAfterRow(display, baseStyle(), "A"));
    EXPECT_EQ(PointNames(baseStyle()), "Start A B");
    // While its method is chosen the new point has no place, so no label of it lies over Start's.
    bool placed = true;
    // The flag starts as true, so the last check also fails if this action never runs. One finite
    // coordinate is enough to count as placed.
    display.methodAction = [&placed](lw::MacPointType& point) {
        placed = std::isfinite(point.X) || std::isfinite(point.Y);
    };
    display.AnswerBool("ChangePointMethod", true);
    EXPECT_TRUE(lw::InsertPointAfterRow(display, baseStyle(), "A"));
    EXPECT_EQ(PointNames(baseStyle()), "Start A New B");
    EXPECT_EQ(PointNames(*grandChild), "Start A New B");
    // The action leaves the kind alone, so Cord is what the insertion itself gave the point.
    EXPECT_EQ(baseStyle().FindPoint("New")->GetType(), "Cord");
    EXPECT_EQ(main.Trace(), "RefreshAfterPointChange(New)");
    EXPECT_FALSE(placed);
}

// An inserted point made a logic step stays only with a condition: one left without tests nothing.
TEST_F(ItemCommandsTest, AnInsertedStepStaysOnlyWithACondition)
{
    struct Case {
        const char* name;
        const char* measure;  // the step's condition; empty for none
        bool kept;
        const char* points;
        const char* trace;
    };
    // The kept case comes last because its New stays in the style, and the cases before it expect
    // the plain "Start A B".
    const Case cases[] = {
        {"no condition", "", false, "Start A B", "RefreshAll"},
        {"the empty measurement", "(None)", false, "Start A B", "RefreshAll"},
        {"a condition", "Waist", true, "Start A New B", "RefreshAfterPointChange(New)"},
    };
    AddMeasure("Waist");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.calls.clear();
        display.methodAction = [&c](lw::MacPointType& point) {
            point.SetPointType(lw::kIfKind);
            if (*c.measure) point.SetMeasureParam("Meas", c.measure);
        };
        // The method is accepted in every case, so a false result comes from the missing condition
        // alone. Unlike a refused method, this late removal refreshes everything.
        display.AnswerBool("ChangePointMethod", true);
        EXPECT_EQ(lw::InsertPointAfterRow(display, baseStyle(), "A"), c.kept);
        EXPECT_EQ(PointNames(baseStyle()), c.points);
        EXPECT_EQ(PointNames(*grandChild), c.points);
        EXPECT_EQ(project().PointExists("New"), c.kept);
        EXPECT_EQ(main.Trace(), c.trace);
    }
}

TEST_F(ItemCommandsTest, HidingMarksTheProjectModifiedExactlyWhenAFlagChanged)
{
    lw::ObjectType* front = baseStyle().FindObject("Front");
    using Action = std::function<bool()>;
    struct Case {
        const char* name;
        Action run;
        bool changed;
        const char* visible;  // A, B and Front
    };
    // Each case starts from the flags the one before it left. Hide All turns 111 into 001, as
    // Front keeps its own flag; the same call again finds nothing to change, answers false and
    // must not mark the project. The object tick turns 111 into 110, leaving the points alone.
    const Case cases[] = {
        {"Hide All",
         [&] {
             return lw::SetPointsVisible(baseStyle(), {"A", "B"}, false);
         },
         true, "001"},
        {"Hide All again",
         [&] {
             return lw::SetPointsVisible(baseStyle(), {"A", "B"}, false);
         },
         false, "001"},
        {"Hide None",
         [&] {
             return lw::SetPointsVisible(baseStyle(), {"A", "B"}, true);
         },
         true, "111"},
        {"Hide Points", [&] { return lw::SetObjectPointsVisible(baseStyle(), *front, false); }, true, "001"},
        {"Show Points", [&] { return lw::SetObjectPointsVisible(baseStyle(), *front, true); }, true, "111"},
        {"Show Points again", [&] { return lw::SetObjectPointsVisible(baseStyle(), *front, true); }, false,
         "111"},
        {"object tick", [&] { return lw::SetObjectsVisible({front}, false); }, true, "110"},
        {"object tick again", [&] { return lw::SetObjectsVisible({front}, false); }, false, "110"},
        {"object untick", [&] { return lw::SetObjectsVisible({front}, true); }, true, "111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main.calls.clear();
        EXPECT_EQ(c.run(), c.changed);
        EXPECT_EQ(Modified(), c.changed);
        EXPECT_EQ(std::string(a->Vis ? "1" : "0") + (b->Vis ? "1" : "0") + (front->Vis ? "1" : "0"),
                  c.visible);
    }
    // "Show All Points" reads the vertices of the other style's objects.
    a->Vis = false;
    main.calls.clear();
    // The vertices are read from Back's Front, which lists A, but the flag is set on the point of
    // that name in the base style. A is hidden just before, so there is a change to report.
    EXPECT_TRUE(lw::SetAllObjectPointsVisible(baseStyle(), *project().NextPiece(&firstPiece())->Root, true));
    EXPECT_TRUE(a->Vis);
    EXPECT_TRUE(Modified());
}

}  // namespace
