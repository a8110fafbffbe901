// The widget item editor's logic without widgets: component order, list choices and their selection,
// the check that enables OK, Use Parent and the values written back.
#include "model/modelfixture.h"

#include "model/measures.h"
#include "model/points.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/editors/widgeteditorplan.h"

#include "corddefinition.h"

#include <gtest/gtest.h>

namespace {

// A small model for the plans: three Cord points with an If point between B and C, and two
// measurements. The order of creation matters, because an existing point is offered the points
// that come before it.
class WidgetEditorPlanTest : public lwtest::ModelTest {
protected:
    WidgetEditorPlanTest()
    {
        a = AddPoint(baseStyle(), "A", "Cord");
        b = AddPoint(baseStyle(), "B", "Cord");
        AddPoint(baseStyle(), "L", "If");
        c = AddPoint(baseStyle(), "C", "Cord");
        AddMeasure("Bust", "90");
        AddMeasure("Waist", "70");
        // Piece index and style name are program-wide state through which a plan finds its points,
        // so they must be set before a plan is built.
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = baseStyle().Data.Caption;
    }
    ~WidgetEditorPlanTest() override
    {
        // Put back so that the next test does not start with this one's style.
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
    }
    // A definition of the kind with the components in definition order; kept by the test.
    lw::DefinitionClass* Define(std::initializer_list<lwtest::ComponentSpec> specs)
    {
        // The previous definition is destroyed here, so a pointer from an earlier call is no
        // longer valid; the new one lasts until the next call or the end of the test.
        definition = lwtest::CordDefinition(specs);
        return definition.get();
    }
    // Joins the names in the plan's order, which may differ from the definition's, so that a test
    // can compare the whole order in one string.
    static std::string Names(const lw::WidgetEditorPlan& plan)
    {
        std::string names;
        for (const auto& component : plan.Components()) names += (names.empty() ? "" : " ") + component->Name;
        return names;
    }
    static std::string Entries(const lw::EditorChoice& choice)
    {
        std::string entries;
        for (const std::string& entry : choice.entries) entries += (entries.empty() ? "" : "|") + entry;
        return entries;
    }

    // Owns what Define hands out as a plain pointer, and so must outlive the plans a test builds
    // from it.
    std::unique_ptr<lw::DefinitionClass> definition;
    lw::pMacPointType a;
    lw::pMacPointType b;
    lw::pMacPointType c;
};

// The plan sorts by ReportPos, and equal positions come out in reverse definition order: k2 and
// k2b both have 2, so k2b goes first. Form loses its given 7 for -1 and ties with the two labels
// that have no position, which turns "first form second" into "second form first".
TEST_F(WidgetEditorPlanTest, ComponentsGoInReportPosOrderTiesInReverseAndFormGetsMinusOne)
{
    Define({{"Label", "first"},
            {"Form", "form", 7},
            {"Constant", "k2", 2},
            {"Label", "second"},
            {"Constant", "k1", 1},
            {"Constant", "k2b", 2}});
    const lw::WidgetEditorPlan plan(0, definition.get(), b);
    EXPECT_EQ(Names(plan), "second form first k1 k2b k2");
    for (const lw::Component* component : definition->Components) {
        if (component->Type == "Form") {
            EXPECT_EQ(component->ReportPos, -1);  // written into the definition
        }
    }
    EXPECT_EQ(plan.PanelWidth(), 100);
    EXPECT_EQ(plan.PanelHeight(), 50 + lw::kButtonPanelHeight);
    EXPECT_EQ(plan.Caption(), "Cord Point");
}

// A label takes no stop. The numbers 1, 3 and 6 of a VarBox are its measurement, divisor and
// offset, the same numbers that index its texts in EditorValues.
TEST_F(WidgetEditorPlanTest, TabOrderNumbersValueControlsAndTheThreeOfAVarBox)
{
    Define({{"Label", "l"}, {"VarBox", "v", 2}, {"PointList", "From", 1}, {"CheckBox", "x", 3}});
    const lw::WidgetEditorPlan plan(0, definition.get(), b);
    std::string stops;
    for (const lw::TabStop& stop : plan.TabOrder())
        stops +=
            plan.Components()[static_cast<size_t>(stop.component)]->Name + std::to_string(stop.control) + " ";
    EXPECT_EQ(stops, "From0 v1 v3 v6 x0 ");
}

// The first list takes the last entry, C, and the second the one before it, B, so that two lists
// of a new item do not start on the same point. The logic point L is not offered.
TEST_F(WidgetEditorPlanTest, ANewItemsPointListsSelectTheNewestPointsCountingBack)
{
    Define({{"PointList", "From", 1}, {"PointList", "To", 2}});
    lw::pMacPointType fresh = lw::MakePoint("Cord");
    fresh->SetNameRaw("");
    const lw::WidgetEditorPlan plan(0, definition.get(), fresh);
    EXPECT_EQ(Entries(plan.Choice(0)), "Start|A|B|C");
    EXPECT_EQ(plan.Initial().texts[0][0], "C");
    EXPECT_EQ(plan.Initial().texts[1][0], "B");
}

// A style name that matches nothing leaves "Start" as the sole entry. Counting back from it for
// the second list runs past the beginning, which gives the selection -1.
TEST_F(WidgetEditorPlanTest, WithOnlyStartOfferedTheSecondListHasNoSelectionAndOkStaysDisabled)
{
    Define({{"PointList", "From", 1}, {"PointList", "To", 2}});
    lw::CurrentStyleName = "no such style";
    lw::pMacPointType fresh = lw::MakePoint("Cord");
    fresh->SetNameRaw("");
    const lw::WidgetEditorPlan plan(0, definition.get(), fresh);
    EXPECT_EQ(plan.Choice(1).selection, -1);
    lw::EditorValues values = plan.Initial();
    // With a free name filled in, the missing point is what makes the check fail, not the empty
    // name of a new item.
    values.name = "New";
    EXPECT_FALSE(plan.CheckValues(values));
}

// The list ends before the edited point, so a point cannot be made to depend on itself or on a
// later one: C is offered A and B, and B is offered A.
TEST_F(WidgetEditorPlanTest, AnExistingPointIsOfferedOnlyThePointsBeforeItWithoutLogicPoints)
{
    Define({{"PointList", "From", 1}});
    c->SetPointParam("From", "A");
    const lw::WidgetEditorPlan plan(0, definition.get(), c);
    EXPECT_EQ(Entries(plan.Choice(0)), "Start|A|B");
    EXPECT_EQ(plan.Initial().texts[0][0], "A");
    const lw::WidgetEditorPlan early(0, definition.get(), b);
    EXPECT_EQ(Entries(early.Choice(0)), "Start|A");
}

// "Gone" is not among Start, A and B, so the first list takes the last entry as it would for a new
// item. The fallback works per list: the second keeps its stored A.
TEST_F(WidgetEditorPlanTest, AStoredPointThatIsGoneFallsBackAsForANewItem)
{
    Define({{"PointList", "From", 1}, {"PointList", "To", 2}});
    c->SetPointParam("From", "Gone");
    c->SetPointParam("To", "A");
    const lw::WidgetEditorPlan plan(0, definition.get(), c);
    EXPECT_EQ(plan.Initial().texts[0][0], "B");
    EXPECT_EQ(plan.Initial().texts[1][0], "A");
}

TEST_F(WidgetEditorPlanTest, MeasureAndStringChoices)
{
    Define({{"MeasureList", "Of", 1}, {"String", "Side", 2}, {"VarBox", "Len", 3}});
    // The list is tied to the String component by the shared name "Side"; its entries become the
    // component's choices in the order they are added.
    auto* sides = new lw::StringListElement("Side");
    sides->Choices.AddAtTail(new std::string("Left"));
    sides->Choices.AddAtTail(new std::string("Right"));
    definition->StringListHash.Add(sides);
    lw::pMeasureType item = AddMeasure("Half", "1", "MATH");
    item->SetMeasureParam("Of", "Waist");
    item->SetStringParam("Side", "Right");
    item->SetMeasVarMeasure("Len", "Bust");
    item->SetMeasVarDivisor("Len", 0);
    item->SetMeasVarOffset("Len", 0.0625);
    const lw::WidgetEditorPlan plan(0, definition.get(), item);
    // Unlike the point lists, the measurement list is not cut off at the edited item: Half itself
    // is in it.
    EXPECT_EQ(Entries(plan.Choice(0)), "(None)|Bust|Waist|Half");
    EXPECT_EQ(plan.Initial().texts[0][0], "Waist");
    EXPECT_EQ(Entries(plan.Choice(1)), "Left|Right");
    EXPECT_EQ(plan.Initial().texts[1][0], "Right");
    EXPECT_EQ(plan.Initial().texts[2][1], "Bust");
    EXPECT_EQ(plan.Initial().texts[2][3], "1");  // a stored divisor 0 shows 1
    EXPECT_EQ(plan.Initial().texts[2][6], "0.0625");
    // A new item starts on "(None)" and the first string.
    lw::pMeasureType fresh = lw::MakeMeasure("", "0", "MATH");
    // A stored string that is not among the choices gives way to the first one, so "Nowhere" shows
    // as Left.
    fresh->SetStringParam("Side", "Nowhere");
    const lw::WidgetEditorPlan newPlan(0, definition.get(), fresh);
    EXPECT_EQ(newPlan.Initial().texts[0][0], "(None)");
    EXPECT_EQ(newPlan.Initial().texts[1][0], "Left");
}

TEST_F(WidgetEditorPlanTest, CheckValuesDecidesWhetherOkIsEnabled)
{
    // The fourth value of k marks a constant that must not be 0, and the fifth of Via marks a list
    // that may repeat a point of another list. The positions 1 to 5 keep the definition order, so
    // texts[0] is From and texts[4] is v.
    Define({{"PointList", "From", 1},
            {"PointList", "To", 2},
            {"PointList", "Via", 3, false, true},
            {"Constant", "k", 4, true},
            {"VarBox", "v", 5}});
    b->SetPointParam("From", "Start");
    b->SetPointParam("To", "A");
    b->SetPointParam("Via", "A");
    const lw::WidgetEditorPlan plan(0, definition.get(), b);
    struct Case {
        const char* name;
        std::function<void(lw::EditorValues&)> change;
        bool ok;
    };
    // The loaded state already has A in both To and Via, which passes because Via allows it, and
    // the point's own name B does not count as taken. Names compare without regard to case, so "c"
    // clashes with C. A decimal comma is refused, and a divisor need only be a number, so 0
    // passes.
    const Case cases[] = {
        {"as loaded", [](lw::EditorValues&) {}, true},
        {"empty name", [](lw::EditorValues& v) { v.name = ""; }, false},
        {"taken name", [](lw::EditorValues& v) { v.name = "c"; }, false},
        {"free name", [](lw::EditorValues& v) { v.name = "D"; }, true},
        {"blank point", [](lw::EditorValues& v) { v.texts[0][0] = " "; }, false},
        {"duplicate points", [](lw::EditorValues& v) { v.texts[0][0] = "A"; }, false},
        {"duplicate allowed on one", [](lw::EditorValues& v) { v.texts[2][0] = "Start"; }, true},
        {"never zero as 0", [](lw::EditorValues& v) { v.texts[3][0] = "0"; }, false},
        {"comma decimal", [](lw::EditorValues& v) { v.texts[3][0] = "0,5"; }, false},
        {"point decimal", [](lw::EditorValues& v) { v.texts[3][0] = "0.5"; }, true},
        {"divisor letters", [](lw::EditorValues& v) { v.texts[4][3] = "ab"; }, false},
        {"offset letters", [](lw::EditorValues& v) { v.texts[4][6] = "1x"; }, false},
        {"divisor 0", [](lw::EditorValues& v) { v.texts[4][3] = "0"; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh loaded values, so one change cannot hide behind the one
        // before.
        lw::EditorValues values = plan.Initial();
        c.change(values);
        EXPECT_EQ(plan.CheckValues(values), c.ok);
    }
}

// The text must carry all the digits of the stored number. Shown with two decimals, 0.0625 would
// be changed by opening the editor and pressing OK without an edit.
TEST_F(WidgetEditorPlanTest, OkKeepsTheStoredNumbersUnrounded)
{
    Define({{"Constant", "k", 1}});
    b->SetConstant("k", 0.0625);
    const lw::WidgetEditorPlan plan(0, definition.get(), b);
    EXPECT_EQ(plan.Initial().texts[0][0], "0.0625");
    EXPECT_FALSE(plan.WriteBack(plan.Initial()));
    EXPECT_EQ(b->GetConstant("k", 0), 0.0625);
}

TEST_F(WidgetEditorPlanTest, ANewMeasurementNamedByOkLeavesEmptyReferencesEmpty)
{
    Define({{"Constant", "k", 1}});
    // The trap of this test: the new item's old name is empty, and so is this reference. A rename
    // that replaced each reference equal to the old name would point it at Chest.
    a->SetMeasVarMeasure("Offset", "");
    lw::pMeasureType fresh = lw::MakeMeasure("", "0", "DIST");
    const lw::WidgetEditorPlan plan(0, definition.get(), fresh);
    lw::EditorValues values = plan.Initial();
    values.name = "Chest";
    values.memo = "note";
    EXPECT_TRUE(plan.WriteBack(values));
    EXPECT_EQ(fresh->Name, "Chest");
    EXPECT_EQ(fresh->Memo, "note");
    EXPECT_EQ(a->GetMeasureParam("Offset_Meas"), "");
}

// The values go to different stores of the point: a ticked box becomes the constant 1, and a
// VarBox is split into a measurement under "v_Meas", a divisor and a constant under "v_Off".
TEST_F(WidgetEditorPlanTest, WriteBackStoresEveryKindOfValue)
{
    Define({{"PointList", "From", 1}, {"CheckBox", "x", 2}, {"VarBox", "v", 3}, {"String", "s", 4}});
    const lw::WidgetEditorPlan plan(0, definition.get(), c);
    lw::EditorValues values = plan.Initial();
    values.texts[0][0] = "A";
    values.checked[1] = true;
    values.texts[2][1] = "Bust";
    values.texts[2][3] = "2.5";
    values.texts[2][6] = "-1";
    // No string list is defined for "s", so any text is taken as typed.
    values.texts[3][0] = "free text";
    plan.WriteBack(values);
    EXPECT_EQ(c->GetPointParam("From"), "A");
    EXPECT_EQ(c->GetConstant("x", 0), 1);
    EXPECT_EQ(c->GetMeasureParam("v_Meas"), "Bust");
    EXPECT_EQ(c->GetMeasVarDivisor("v"), 2.5);
    EXPECT_EQ(c->GetConstant("v_Off", 0), -1);
    EXPECT_EQ(c->GetStringParam("s"), "free text");
}

TEST_F(WidgetEditorPlanTest, UseParentAndTheEnabledStates)
{
    Define({{"VarBox", "v", 1}});
    lw::StyleTree* child = baseStyle().AddSubStyle("Child");
    // The child's style must be the current one while the plan is built, since Use Parent depends
    // on whether the point's style has a parent holding the same point.
    lw::CurrentStyleName = "Child";
    lw::pMacPointType inherited = child->FindPoint("B");
    ASSERT_NE(inherited, nullptr);
    inherited->UseParent = true;
    const lw::WidgetEditorPlan plan(0, definition.get(), inherited);
    EXPECT_TRUE(plan.UseParentShown());
    EXPECT_TRUE(plan.UseParentEnabled());
    EXPECT_TRUE(plan.Initial().useParent);
    // Ticked, the values come from the parent, so the value controls and the Change button are
    // locked; unticking frees the button again.
    EXPECT_FALSE(plan.EnablingFor(true).values);
    EXPECT_FALSE(plan.EnablingFor(true).changeButton);
    EXPECT_TRUE(plan.EnablingFor(false).changeButton);
    // Flag 2 keeps the Change button disabled, also with Use Parent unticked; flag 1 keeps the name.
    const lw::WidgetEditorPlan locked(3, definition.get(), inherited);
    EXPECT_FALSE(locked.EnablingFor(false).changeButton);
    EXPECT_FALSE(locked.EnablingFor(false).name);
    EXPECT_TRUE(locked.EnablingFor(false).memo);
    // A point of the root style has no parent point; a measurement shows no box.
    lw::CurrentStyleName = baseStyle().Data.Caption;
    EXPECT_FALSE(lw::WidgetEditorPlan(0, definition.get(), b).UseParentEnabled());
    EXPECT_FALSE(lw::WidgetEditorPlan(0, definition.get(), AddMeasure("M", "1", "DIST")).UseParentShown());
}

// A kind without a definition must still open. The caption is the bare kind, without the " Point"
// added elsewhere, the width -1 stands for no size given, and with no components to check the
// point's own valid name is enough for OK.
TEST_F(WidgetEditorPlanTest, WithoutADefinitionOnlyTheFrameAndTheKindAsCaption)
{
    const lw::WidgetEditorPlan plan(0, nullptr, b);
    EXPECT_TRUE(plan.Components().empty());
    EXPECT_EQ(plan.Caption(), "Cord");
    EXPECT_EQ(plan.PanelWidth(), -1);
    EXPECT_TRUE(plan.CheckValues(plan.Initial()));
}

}  // namespace
