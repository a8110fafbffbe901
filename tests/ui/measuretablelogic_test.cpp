// The prompted measurements window's rules without widgets: enabled states, ticks, changed and valid
// edits, the next table name, the picture's place, the reordering of the project's measurements and
// the new measurements that go when the window closes.
#include "ui/editors/measuretablelogic.h"
#include "foundation/numbers.h"
#include "measuretablefixture.h"
#include "model/modelfixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

using Names = std::vector<std::string>;

// Runs the logic functions on a small real project that the constructor builds again for each
// test. Several tests walk a table of cases under SCOPED_TRACE, so that a failure names its case.
// The edit cases start from Shown, which gives edits that match a stored measurement, and then
// alter one thing, so a wrong answer points at that field. The tests of naming, ordering and
// closing change the project itself, so their steps build on each other.
class MeasureTableLogicTest : public ModelTest {
protected:
    MeasureTableLogicTest() { BuildMeasureTableProject(project()); }
    // The name must be in the project, since the lookup's result is dereferenced at once. Tests
    // also write through the reference to prepare what the later calls compare with.
    lw::MeasureType& Measure(const std::string& name) { return *project().FindMeasure(name); }
    // The edits as ShowMeasurement leaves them for the measurement.
    lw::MeasureEdits Shown(const std::string& name)
    {
        const lw::MeasureType& m = Measure(name);
        lw::MeasureEdits edits;
        edits.name = m.Name;
        edits.value = lw::FormatNumber(m.GetConstant("OrigValue", 0.0));
        edits.notes = m.Memo;
        edits.picture = m.GetStringParam("Picture");
        // Both texts get the same words, because the description counts as changed when the edited
        // text differs from the shown one; the wording itself plays no part.
        edits.pictureMemo = edits.shownPictureMemo = "A tape round the fullest part";
        return edits;
    }
};

// A selected measurement in no table is editable whatever the lock says; one in a table is
// editable only if that table is current and unlocked. Saving and deleting need a current,
// unlocked table, the combo just a current one. With 3 rows, row 0 allows only down, row 2 only up
// and row 1 both; row -1 means no selection.
TEST_F(MeasureTableLogicTest, ControlsFollowTheSelectionAndTheCurrentTable)
{
    struct Case {
        const char* name;
        lw::MeasureTableState state;
        bool editable, saveTable, deleteTable, combo, selection, up, down;
    };
    // tables, current, lock, row, rows, in some, in current, can save, can new, picture named
    const Case cases[] = {
        {"in the current table, locked",
         {2, true, true, 1, 3, true, true},
         false,
         false,
         false,
         true,
         true,
         true,
         true},
        {"in the current table, unlocked",
         {2, true, false, 1, 3, true, true},
         true,
         true,
         true,
         true,
         true,
         true,
         true},
        {"in another table", {2, true, false, 1, 3, true, false}, false, true, true, true, true, true, true},
        {"in no table, locked",
         {2, true, true, 1, 3, false, false},
         true,
         false,
         false,
         true,
         true,
         true,
         true},
        {"no current table",
         {0, false, false, 1, 3, false, false},
         true,
         false,
         false,
         false,
         true,
         true,
         true},
        {"in a table, no current one",
         {1, false, false, 1, 3, true, false},
         false,
         false,
         false,
         false,
         true,
         true,
         true},
        {"no selection", {2, true, false, -1, 3}, false, true, true, true, false, false, false},
        {"first entry", {2, true, false, 0, 3}, true, true, true, true, true, false, true},
        {"last entry", {2, true, false, 2, 3}, true, true, true, true, true, true, false},
        {"the only entry", {2, true, false, 0, 1}, true, true, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lw::MeasureTableControls got = lw::UpdateControls(c.state);
        EXPECT_EQ(got.editable, c.editable);
        EXPECT_EQ(got.saveTable, c.saveTable);
        EXPECT_EQ(got.deleteTable, c.deleteTable);
        EXPECT_EQ(got.tableCombo, c.combo);
        EXPECT_EQ(got.selection, c.selection);
        EXPECT_EQ(got.up, c.up);
        EXPECT_EQ(got.down, c.down);
        // The table fields follow the number of tables: with 1 table and none current they are on
        // while the combo is off.
        EXPECT_EQ(got.tableFields, c.state.tableCount > 0);
    }
}

TEST_F(MeasureTableLogicTest, SaveNewAndThePictureDescriptionFollowTheirConditions)
{
    lw::MeasureTableState state{2, true, false, 0, 3};
    state.canSave = true;
    EXPECT_TRUE(lw::UpdateControls(state).save);
    EXPECT_FALSE(lw::UpdateControls(state).newMeasure);
    EXPECT_FALSE(lw::UpdateControls(state).pictureDescription);  // no picture named
    state.pictureNamed = true;
    EXPECT_TRUE(lw::UpdateControls(state).pictureDescription);
    state.inSomeTable = true;  // not editable: the description neither
    EXPECT_FALSE(lw::UpdateControls(state).pictureDescription);
    // The state is still not editable here, so New does not depend on the fields being editable.
    state.canSave = false;
    state.canMakeNew = true;
    EXPECT_FALSE(lw::UpdateControls(state).save);
    EXPECT_TRUE(lw::UpdateControls(state).newMeasure);
}

// A tick means membership of the current table. An entry is disabled if it is in another table,
// even with the lock off, or in the current table while that is locked. Without a current table
// nothing is ticked and Waist is enabled although Men holds it.
TEST_F(MeasureTableLogicTest, TicksMarkTheCurrentTablesMeasurementsAndLockThemAndOthersTables)
{
    const lw::MeasurementTableType* women = project().FindTable("Women");
    struct Case {
        const char* name;
        const lw::MeasurementTableType* current;
        bool lock;
        const char* entry;
        bool ticked, enabled;
    };
    const Case cases[] = {
        {"own, unlocked", women, false, "Bust", true, true},
        {"own, locked", women, true, "Bust", true, false},
        {"another table's", women, false, "Waist", false, false},
        {"in no table", women, true, "Neck", false, true},
        {"no current table, in a table", nullptr, false, "Waist", false, true},
        {"no current table, in none", nullptr, true, "Neck", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lw::EntryCheck got = lw::CheckOfEntry(project(), c.current, c.lock, c.entry);
        EXPECT_EQ(got.ticked, c.ticked);
        EXPECT_EQ(got.enabled, c.enabled);
    }
}

TEST_F(MeasureTableLogicTest, ChangedAndValidEdits)
{
    Measure("Bust").Memo = "Round";
    // The case that clears the picture name needs a stored one: against an empty name, clearing
    // would change nothing.
    Measure("Bust").StoreStringParam("Picture", "bust");
    // A step's measurement result writes BustEase, which no measurement has: taken as a measurement's name.
    AddPoint(baseStyle(), "BustCheck", lw::kIfKind)->True.push_back(lw::MakeMeasure("BustEase", "0", "MATH"));
    struct Case {
        const char* name;
        void (*edit)(lw::MeasureEdits&);
        bool changed, valid;
    };
    // Changed and valid are judged apart: an empty name is invalid yet counts as no change. Values
    // are compared as numbers, so " 3.6e1" reads as 36, the stored value, and nothing changed,
    // while "2,5" counts as a change but is refused.
    const Case cases[] = {
        {"as shown", [](lw::MeasureEdits&) {}, false, true},
        {"empty name", [](lw::MeasureEdits& e) { e.name.clear(); }, false, false},
        {"81 characters", [](lw::MeasureEdits& e) { e.name = std::string(81, 'x'); }, true, false},
        {"80 characters", [](lw::MeasureEdits& e) { e.name = std::string(80, 'x'); }, true, true},
        {"taken name", [](lw::MeasureEdits& e) { e.name = "Waist"; }, true, false},
        {"a name a step's result writes", [](lw::MeasureEdits& e) { e.name = "BustEase"; }, true, false},
        {"(None)", [](lw::MeasureEdits& e) { e.name = "(None)"; }, true, false},
        {"new name", [](lw::MeasureEdits& e) { e.name = "Chest"; }, true, true},
        {"value", [](lw::MeasureEdits& e) { e.value = "37.5"; }, true, true},
        {"same value written otherwise", [](lw::MeasureEdits& e) { e.value = " 3.6e1"; }, false, true},
        {"decimal comma", [](lw::MeasureEdits& e) { e.value = "2,5"; }, true, false},
        {"empty value", [](lw::MeasureEdits& e) { e.value.clear(); }, true, false},
        {"dependent", [](lw::MeasureEdits& e) { e.dependent = true; }, true, true},
        {"notes", [](lw::MeasureEdits& e) { e.notes = "Round the back"; }, true, true},
        {"picture name", [](lw::MeasureEdits& e) { e.picture.clear(); }, true, true},
        {"picture chosen alone", [](lw::MeasureEdits& e) { e.pictureChosen = true; }, true, true},
        {"description alone", [](lw::MeasureEdits& e) { e.pictureMemo = "Under the arms"; }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::MeasureEdits edits = Shown("Bust");
        c.edit(edits);
        EXPECT_EQ(lw::MeasurementChanged(edits, "Bust", Measure("Bust"), false), c.changed);
        EXPECT_EQ(lw::MeasurementValid(project(), edits, Measure("Bust")), c.valid);
    }
    // The style's dependence is compared, not taken from the box alone.
    lw::MeasureEdits edits = Shown("Bust");
    edits.dependent = true;
    EXPECT_FALSE(lw::MeasurementChanged(edits, "Bust", Measure("Bust"), true));
    // An entry renamed elsewhere differs from the name box.
    EXPECT_TRUE(lw::MeasurementChanged(Shown("Bust"), "Bust2", Measure("Bust"), false));
}

// Text that is no number gives 0, so the result cannot tell "abc" from "0"; that question is left
// to MeasurementValid.
TEST_F(MeasureTableLogicTest, ValueTextsReadLocaleFree)
{
    // Has a name so that it lasts to the end of the test; an unnamed temporary would be destroyed
    // before the first expectation.
    const CommaLocale comma;
    EXPECT_EQ(lw::ValueOfText("2.5"), 2.5);
    EXPECT_EQ(lw::ValueOfText("2,5"), 0);
    EXPECT_EQ(lw::ValueOfText("abc"), 0);
}

// Each pass adds a table under the name just proposed and asks again: with New taken comes New2,
// and with New and New2 taken comes New3.
TEST_F(MeasureTableLogicTest, NextTableNameNumbersWithoutSeparator)
{
    EXPECT_EQ(lw::NextTableName(project()), "New");
    for (const char* expected : {"New2", "New3"}) {
        auto* table = new lw::MeasurementTableType;
        table->Name = lw::NextTableName(project());
        project().Tables.AddAtTail(table);
        EXPECT_EQ(lw::NextTableName(project()), expected);
    }
}

// The longer side is scaled to 141 pixels and the shorter one follows: 282 by 94 is halved to 141
// by 47. The space left over is split evenly and a margin of 2 added, so top is (141 - 47) / 2 + 2
// = 49.
TEST_F(MeasureTableLogicTest, PicturesFillTheSquareAreaCentred)
{
    const auto place = lw::PlacePicture(282, 94, lw::kMeasurePictureArea);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->width, 141);
    EXPECT_EQ(place->height, 47);
    EXPECT_EQ(place->left, 2);
    EXPECT_EQ(place->top, 49);
    const auto tall = lw::PlacePicture(100, 400, lw::kMeasurePictureArea);
    ASSERT_TRUE(tall.has_value());
    EXPECT_EQ(tall->width, 35);  // 141 / 4 = 35.25
    EXPECT_EQ(tall->left, 55);   // (141 - 35) / 2 + 2
    EXPECT_EQ(tall->top, 2);
}

// Listed names come first in the list's order and the unlisted ones follow in the order they had,
// behind "(None)". Arm is added so that there are two unlisted measurements, Hip and Arm, whose
// order can be checked. A listed name that the project lacks is passed over.
TEST_F(MeasureTableLogicTest, ListOrderIsStableAndLosesNoMeasurement)
{
    project().AddMeasure(lw::MakeMeasure("Arm", "22", lw::kMathKind));
    struct Case {
        const char* name;
        Names listed;
        Names expected;
    };
    const Case cases[] = {
        {"second moved up past a MATH one",
         {"Waist", "Bust", "Neck"},
         {"(None)", "Waist", "Bust", "Neck", "Hip", "Arm"}},
        {"unlisted ones keep their order",
         {"Neck", "Waist", "Bust"},
         {"(None)", "Neck", "Waist", "Bust", "Hip", "Arm"}},
        {"an entry naming none",
         {"Bust", "Gone", "Waist", "Neck"},
         {"(None)", "Bust", "Waist", "Neck", "Hip", "Arm"}},
        {"empty list", {}, {"(None)", "Bust", "Hip", "Waist", "Neck", "Arm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start from the project's first order each time.
        lw::ApplyListOrder(project(), {"Bust", "Hip", "Waist", "Neck", "Arm"});
        lw::ApplyListOrder(project(), c.listed);
        EXPECT_EQ(MeasureNames(project()), c.expected);
    }
}

// Of the five measurements handed over only New goes. New(3) and New(4) hold a value other than 0,
// New(5) is in use, and Chest stays for its name although it is 0 and unused.
TEST_F(MeasureTableLogicTest, ClosingDeletesOnlyTheWindowsOwnUnusedNewMeasurements)
{
    // Has the same kind of name and value as the one deleted, but is not in the made list and
    // therefore stays.
    lw::pMeasureType before = lw::MakeMeasure("New(2)", "0", lw::kStaticKind);
    project().AddMeasure(before);
    std::vector<lw::pMeasureType> made;
    for (const char* name : {"New", "New(3)", "New(4)", "New(5)", "Chest"}) {
        made.push_back(lw::MakeMeasure(name, "0", lw::kStaticKind));
        project().AddMeasure(made.back());
    }
    made[1]->SetConstant("OrigValue", 5);  // typed in the window, not run yet
    made[2]->Value = 2;
    baseStyle().Data.SetDependantMeasure("New(5)", true);
    AddPoint(baseStyle(), "P")->Measures.Add(new lw::StringElement("Length", "New(5)"));
    lw::DeleteUnusedNewMeasures(project(), made);
    EXPECT_EQ(MeasureNames(project()), (Names{"(None)", "Bust", "Hip", "Waist", "Neck", "New(2)", "New(3)",
                                              "New(4)", "New(5)", "Chest"}));
}

}  // namespace
}  // namespace lwtest
