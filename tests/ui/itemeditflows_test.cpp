// The item editing flows without windows: which editor a kind opens, what a refusal restores, how a
// change of kind runs, when descendant styles follow, and the undo record.
#include "model/modelfixture.h"
#include "recordingmainwindow.h"

#include "model/measures.h"
#include "model/points.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/display/itemeditflows.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace {

using lwtest::MakeDefinition;

// One scripted run of the widget item editor: what it does to the item, and its modal result.
struct EditorRun {
    // Cancel unless a run says otherwise, the same answer the editor gives when no run is queued.
    int result = lw::kModalCancel;
    // May be empty, in which case the editor closes without touching the item.
    std::function<void(lw::LoomwiseRoot&)> action;
};

class ItemEditFlowsTest : public lwtest::ModelTest {
protected:
    ItemEditFlowsTest()
    {
        // Point kinds: "Cord" needs one reference point, "Tri" two (a Points list carries "Name").
        lw::PointWidgetList.AddAtTail(Titled(MakeDefinition("Start", {"Name"}, {}, {}, {}), "Start"));
        lw::PointWidgetList.AddAtTail(
            Titled(MakeDefinition("Cord", {"Name", "From"}, {}, {"Len"}, {}), "Cord"));
        lw::PointWidgetList.AddAtTail(
            Titled(MakeDefinition("Tri", {"Name", "From", "To"}, {}, {"Angle"}, {}), "Triangle"));
        // The order of these entries matters, because measurement kinds are chosen by their index
        // in the pick list. The kind without a title is left out there, so Formula has index 2 in
        // the pick list although it is definition 3.
        lw::MeasureWidgetList.AddAtTail(Titled(MakeDefinition("STATIC", {}, {}, {}, {}), "Table"));
        lw::MeasureWidgetList.AddAtTail(
            Titled(MakeDefinition("DIST", {"From", "To"}, {}, {}, {}), "Distance"));
        lw::MeasureWidgetList.AddAtTail(MakeDefinition("HIDDEN", {}, {}, {}, {}));  // no title
        lw::MeasureWidgetList.AddAtTail(
            Titled(MakeDefinition("MATH", {}, {"Of"}, {"Factor"}, {}), "Formula"));
        a = AddPoint(baseStyle(), "A", "Cord");
        b = AddPoint(baseStyle(), "B", "Cord");
        // These two values are what the tests expect back after a refused edit: From is A and Len
        // is 2.
        b->SetPointParam("From", "A");
        b->SetConstant("Len", 2);
        child = baseStyle().AddSubStyle("Child");
        sibling = AddPiece("Back").Root;
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = baseStyle().Data.Caption;
    }
    // Both are globals, so they are reset to keep the next test from starting with this one's
    // selection.
    ~ItemEditFlowsTest() override
    {
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
    }
    // Returns the pointer it was given, so a definition can be titled while it is being added.
    // Pick lists show the title and not the kind, so "Tri" is chosen as "Triangle".
    static lw::DefinitionClass* Titled(lw::DefinitionClass* definition, const char* title)
    {
        definition->Title = title;
        return definition;
    }
    // Queues one run. Runs are used up in order, so a flow that opens the editor twice needs two
    // calls made before it starts.
    void Editor(int result, std::function<void(lw::LoomwiseRoot&)> action = {})
    {
        runs.push_back({result, std::move(action)});
    }
    // The texts the pick list was given, joined by "|".
    std::string ListEntries() const
    {
        std::string entries;
        // Scans every recorded call, so a test that opens more than one list clears the record in
        // between to keep the entries apart.
        for (const auto& call : display.calls())
            if (call.name == "ListAdd") entries += (entries.empty() ? "" : "|") + call.args[0];
        return entries;
    }
    // Answers the next pick list with OK and the text (or index).
    void Choose(const std::string& text, int index = -1)
    {
        // Point kinds are read back by text and measurement kinds by index, so both answers are
        // given.
        display.AnswerBool("ListShow", true);
        display.AnswerText("ListSelectedText", text);
        display.AnswerInt("ListSelectedIndex", index);
    }

    lwtest::RecordingMainWindow main;
    std::deque<EditorRun> runs;
    std::vector<int> editorFlags;                  // of each editor run
    std::vector<lw::DefinitionClass*> editorDefs;  // of each editor run
    // The function passed in takes the place of the modal editor. Flags and definition are noted
    // before the queue is looked at, so an opening that finds no run still counts and is answered
    // with Cancel. Several tests depend on that instead of queuing a Cancel.
    lw::ItemEditFlows flows{
        display, [this](int flags, lw::DefinitionClass* definition, const lw::pLoomwiseRoot& item) {
            editorFlags.push_back(flags);
            editorDefs.push_back(definition);
            if (runs.empty()) return static_cast<int>(lw::kModalCancel);
            EditorRun run = runs.front();
            // Removed before the action runs, so an editor opened from within the action would get
            // the next run and not this one again.
            runs.pop_front();
            if (run.action) run.action(*item);
            return run.result;
        }};
    lw::pMacPointType a;
    lw::pMacPointType b;
    lw::StyleTree* child = nullptr;
    lw::StyleTree* sibling = nullptr;
};

// Both calls refuse Start before any editor opens, but changing the method does so silently.
TEST_F(ItemEditFlowsTest, StartIsNeverEditedAndOnlyEditPointSaysSo)
{
    lw::pMacPointType start = baseStyle().FindPoint("Start");
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(flows.ChangePointMethod(start, 0));
    EXPECT_EQ(display.Trace(), "");
    EXPECT_FALSE(flows.EditPoint(start, 0, 0));
    EXPECT_EQ(display.Trace(), "ShowMessage");
    EXPECT_EQ(display.LastCall("ShowMessage").args,
              (std::vector<std::string>{"Can not edit Start Point", "Error"}));
    EXPECT_TRUE(editorFlags.empty());
}

// The caller's flags of 3 are dropped and 0 is passed on for both kinds. The code editor also
// receives the keepChildren value, here 1, ahead of the flags.
TEST_F(ItemEditFlowsTest, LogicAndCodePointsGoToTheirEditorsWithFlagsZero)
{
    lw::pMacPointType logic = AddPoint(baseStyle(), "L", "If");
    lw::pMacPointType code = AddPoint(baseStyle(), "C", "Code");
    display.AnswerBool("EditLogicPoint", true);
    EXPECT_TRUE(flows.EditPoint(logic, 0, 3));
    EXPECT_EQ(display.LastCall("EditLogicPoint").args[0], "0");
    EXPECT_FALSE(flows.EditPoint(code, 1, 3));  // no answer: refused
    EXPECT_EQ(display.LastCall("EditCodePoint").args, (std::vector<std::string>{"ptr", "1", "0"}));
    EXPECT_TRUE(editorFlags.empty());
}

TEST_F(ItemEditFlowsTest, ARefusedEditRestoresKindAndValues)
{
    // The editor works on the live item, so its changes are already in the point when Cancel
    // arrives. The action alters the kind, a constant, a point reference and the memo to show that
    // the restore covers each of them.
    Editor(lw::kModalCancel, [](lw::LoomwiseRoot& item) {
        item.Type = "Tri";
        item.SetConstant("Len", 9);
        item.SetPointParam("From", "Start");
        item.Memo = "changed";
    });
    EXPECT_FALSE(flows.EditPoint(b, 0, 1));
    EXPECT_EQ(editorFlags, std::vector<int>{1});
    EXPECT_EQ(b->GetType(), "Cord");
    EXPECT_EQ(b->GetConstant("Len", 0), 2);
    EXPECT_EQ(b->GetPointParam("From"), "A");
    EXPECT_EQ(b->Memo, "");
    EXPECT_EQ(main.Trace(), "");
}

TEST_F(ItemEditFlowsTest, AnAcceptedEditReachesTheDescendantsUnlessChildrenAreKept)
{
    // With keepChildren 0 the child's Len follows to 5; with 1 it stays at 2. The point itself
    // becomes 5 and is redrawn in both cases.
    struct Case {
        int keepChildren;
        double childLen;
    };
    for (const Case c : {Case{0, 5}, Case{1, 2}}) {
        SCOPED_TRACE(c.keepChildren);
        // The first case leaves 5 in both styles. Without the reset, the second could not tell a
        // kept child from an updated one.
        b->SetConstant("Len", 2);
        child->FindPoint("B")->SetConstant("Len", 2);
        Editor(lw::kModalOk, [](lw::LoomwiseRoot& item) { item.SetConstant("Len", 5); });
        main.calls.clear();
        display.ClearCalls();
        EXPECT_TRUE(flows.EditPoint(b, c.keepChildren, 0));
        EXPECT_EQ(b->GetConstant("Len", 0), 5);
        EXPECT_EQ(child->FindPoint("B")->GetConstant("Len", 0), c.childLen);
        EXPECT_EQ(main.Trace(), "RefreshAfterPointChange(B)");
        EXPECT_EQ(display.Trace(), "RefreshView");
    }
}

// The first run asks for the change and the second is the new kind's own editor. Its flags are the
// caller's with 2 added, so 1 becomes 3. Cancelling there gives up only the edits made in it; the
// new kind and its parameters stay.
TEST_F(ItemEditFlowsTest, ChangeThenAKindOpensItsEditorAndTheChangeStandsEvenWhenThatIsCancelled)
{
    Editor(lw::kModalChange);
    Editor(lw::kModalCancel);
    Choose("Triangle");
    EXPECT_TRUE(flows.EditPoint(b, 0, 1));
    EXPECT_EQ(b->GetType(), "Tri");
    EXPECT_FALSE(b->HasConstant("Len"));  // the parameters follow the new kind
    EXPECT_TRUE(b->HasConstant("Angle"));
    EXPECT_EQ(editorFlags, (std::vector<int>{1, 3}));
    ASSERT_EQ(editorDefs.size(), 2u);
    EXPECT_EQ(editorDefs[1]->Type, "Tri");
    EXPECT_EQ(main.Trace(), "RefreshAfterPointChange(B)");
}

// The answer is true although nothing changed: leaving the kind list ends the edit as accepted and
// opens no second editor.
TEST_F(ItemEditFlowsTest, ChangeThenACancelledKindListAcceptsAndLeavesThePoint)
{
    Editor(lw::kModalChange);
    display.AnswerBool("ListShow", false);
    EXPECT_TRUE(flows.EditPoint(b, 0, 0));
    EXPECT_EQ(b->GetType(), "Cord");
    EXPECT_EQ(b->GetConstant("Len", 0), 2);
    EXPECT_EQ(editorFlags.size(), 1u);
}

// The same addition of 2 holds for these editors: flags 1 arrive as 3 at the logic editor, and
// flags 0 as 2 at the code editor.
TEST_F(ItemEditFlowsTest, ChangeToLogicOrCodeOpensThatEditorWithTheChangeButtonDisabled)
{
    Editor(lw::kModalChange);
    Choose("If");
    display.AnswerBool("EditLogicPoint", true);
    EXPECT_TRUE(flows.EditPoint(b, 0, 1));
    EXPECT_EQ(b->GetType(), "If");
    EXPECT_EQ(display.LastCall("EditLogicPoint").args[0], "3");
    Editor(lw::kModalChange);
    Choose("Code");
    display.AnswerBool("EditCodePoint", true);
    EXPECT_TRUE(flows.EditPoint(a, 1, 0));
    EXPECT_EQ(a->GetType(), "Code");
    EXPECT_EQ(display.LastCall("EditCodePoint").args, (std::vector<std::string>{"ptr", "1", "2"}));
}

// The scripted display whose code and logic editors copy the point into the descendant styles before
// they answer, as the logic editor does with its steps.
class CopyingDisplay : public lwtest::ScriptedDisplay {
public:
    // The copy is made before the answer is known, so on Cancel the descendants already hold the
    // new kind and must be restored as well.
    bool EditCodePoint(lw::pMacPointType point, int keepChildren, int editorFlags) override
    {
        CopyDown(*point);
        return ScriptedDisplay::EditCodePoint(point, keepChildren, editorFlags);
    }
    // This call is not told which point is edited, so the test has to name it in copied
    // beforehand; while that is null, nothing is copied.
    bool EditLogicPoint(int editorFlags) override
    {
        if (copied) CopyDown(*copied);
        return ScriptedDisplay::EditLogicPoint(editorFlags);
    }
    // Starts from the project's current style, so the fixture's selection has to be the style that
    // owns the point. Without a current style it does nothing.
    static void CopyDown(const lw::MacPointType& point)
    {
        if (lw::StyleTree* style = lw::GetProject()->CurrentStyle())
            style->UpdateInheritedPoint(point, false);
    }
    lw::pMacPointType copied;
};

TEST_F(ItemEditFlowsTest, ChangeToAKindThenOkOrCancelDecidesThePointInEveryStyle)
{
    struct Case {
        const char* kind;
        bool ok;
        const char* result;  // the kind of B afterwards, in its style and in the child style
        bool answer;
        const char* refreshes;
    };
    // A widget kind stands whatever its editor answers. Code and If stand only on OK; on Cancel
    // the point gets its old kind back in both styles, and the answer is false. A refresh is still
    // expected then.
    const Case cases[] = {
        {"Triangle", true, "Tri", true, "RefreshAfterPointChange(B)"},
        {"Triangle", false, "Tri", true, "RefreshAfterPointChange(B)"},  // the widget kind stands
        {"Code", true, "Code", true, "RefreshAfterPointChange(B)"},
        {"Code", false, "Cord", false, "RefreshAfterPointChange(B)"},  // redrawn as restored
        {"If", true, "If", true, "RefreshAfterPointChange(B)"},
        {"If", false, "Cord", false, "RefreshAfterPointChange(B)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.ok ? " OK" : " Cancel"));
        // The cases share one point, so its kind and length are put back in both styles before
        // each run.
        for (lw::StyleTree* style : {&baseStyle(), child}) {
            style->FindPoint("B")->SetPointType("Cord");
            style->FindPoint("B")->SetConstant("Len", 2);
        }
        // A new display for each case drops unused answers: one is queued for both the code and
        // the logic editor, though a case opens at most one of them.
        CopyingDisplay copying;
        copying.copied = b;
        copying.AnswerBool("ListShow", true);
        copying.AnswerText("ListSelectedText", c.kind);
        copying.AnswerBool("EditCodePoint", c.ok);
        copying.AnswerBool("EditLogicPoint", c.ok);
        Editor(lw::kModalChange);
        Editor(c.ok ? lw::kModalOk : lw::kModalCancel);
        main.calls.clear();
        // The fixture's flows are bound to the plain display, so this case needs its own. Its
        // editor takes the front run without checking for an empty queue, so at least as many runs
        // must be queued as it will be opened.
        lw::ItemEditFlows copyingFlows{copying, [this](int, lw::DefinitionClass*, const lw::pLoomwiseRoot&) {
                                           const EditorRun run = runs.front();
                                           runs.pop_front();
                                           return run.result;
                                       }};
        EXPECT_EQ(copyingFlows.EditPoint(b, 0, 0), c.answer);
        // For Code and If the second run is never used and would otherwise be taken by the next
        // case.
        runs.clear();
        for (lw::StyleTree* style : {&baseStyle(), child}) {
            SCOPED_TRACE(style->Data.Caption);
            const lw::pMacPointType point = style->FindPoint("B");
            EXPECT_EQ(point->GetType(), c.result);
            if (!c.answer) {
                EXPECT_EQ(point->GetPointParam("From"), "A");
                EXPECT_EQ(point->GetConstant("Len", 0), 2);
                // The restored copy in the child must still follow its parent. The base style's
                // own point is exempt from this check.
                EXPECT_TRUE(point->UseParent || style == &baseStyle());
            }
        }
        EXPECT_EQ(main.Trace(), c.refreshes);
    }
}

// The code editor carries a new name through the project as soon as it is typed; a later Cancel gives
// the point its kind and values back under that name, so that no reference is left on a missing point.
TEST_F(ItemEditFlowsTest, ACancelledEditKeepsANameCarriedThroughTheProjectMeanwhile)
{
    Choose("Code");
    display.AnswerBool("EditCodePoint", false);
    // Renames the point throughout the project while the editor is open, then asks for a change of
    // kind. The cancelled code editor that follows sets off the restore, which must bring back the
    // kind and values but not the old name, in the child style too.
    lw::ItemEditFlows renaming{display, [](int, lw::DefinitionClass*, const lw::pLoomwiseRoot& item) {
                                   lw::GetProject()->RenamePointEverywhere(item->Name, "Tip");
                                   return static_cast<int>(lw::kModalChange);
                               }};
    EXPECT_FALSE(renaming.EditPoint(b, 0, 0));
    EXPECT_EQ(b->Name, "Tip");
    EXPECT_EQ(b->GetType(), "Cord");
    EXPECT_EQ(b->GetConstant("Len", 0), 2);
    const lw::pMacPointType inherited = child->FindPoint("Tip");
    ASSERT_NE(inherited, nullptr);
    EXPECT_EQ(inherited->GetType(), "Cord");
    EXPECT_EQ(child->FindPoint("B"), nullptr);
}

// A kind is offered when at least as many points stand before the edited one as it needs
// references, "Name" not counted. A at position 1 has only Start before it, enough for Cord but
// not for Triangle, which needs two. B at position 2 has enough for both. Code and If are listed
// for either point, and Start for neither.
TEST_F(ItemEditFlowsTest, TheKindListOffersAKindOnlyWhereItsReferencePointsExist)
{
    struct Case {
        const char* point;
        const char* entries;
    };
    // Positions: Start 0, A 1, B 2.
    const Case cases[] = {{"A", "Cord|Code|If"}, {"B", "Cord|Triangle|Code|If"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        display.ClearCalls();
        std::string kind = "untouched";
        EXPECT_FALSE(flows.ChoosePointMethod(kind, baseStyle().FindPoint(c.point)));
        EXPECT_EQ(kind, "untouched");
        EXPECT_EQ(display.LastCall("ListCreate").args[0], "Change Point Method");
        EXPECT_EQ(ListEntries(), c.entries);
        // The list is released even when it is left without a choice, as in both cases here.
        EXPECT_EQ(display.CallCount("ListFree"), 1);
    }
}

// The chosen title is turned back into its kind, so "Triangle" gives "Tri". With an empty text the
// answer is false and the caller's string keeps its old value.
TEST_F(ItemEditFlowsTest, TheKindListAnswersTheKindOfTheChosenTitleAndNothingWithoutAChoice)
{
    struct Case {
        const char* chosen;
        bool answer;
        const char* kind;
    };
    const Case cases[] = {
        {"Triangle", true, "Tri"},
        {"Code", true, "Code"},
        {"If", true, "If"},
        {"", false, "untouched"},  // OK on the empty part of the list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        Choose(c.chosen);
        std::string kind = "untouched";
        EXPECT_EQ(flows.ChoosePointMethod(kind, b), c.answer);
        EXPECT_EQ(kind, c.kind);
    }
}

TEST_F(ItemEditFlowsTest, ChangePointMethodStandsOnceAKindIsChosenAndNotWithout)
{
    Choose("");
    EXPECT_FALSE(flows.ChangePointMethod(b, 0));
    EXPECT_EQ(b->GetType(), "Cord");
    EXPECT_TRUE(editorFlags.empty());

    Choose("Triangle");
    // Set to true first so that the test can see it cleared: a point given its own kind no longer
    // follows the parent style.
    b->UseParent = true;
    EXPECT_TRUE(flows.ChangePointMethod(b, 0));  // its editor cancelled
    EXPECT_EQ(b->GetType(), "Tri");
    EXPECT_FALSE(b->UseParent);
    EXPECT_FALSE(b->HasConstant("Len"));  // the parameters follow the new kind
    // Called directly, the change opens the editor with flags 0, without the 2 that is added when
    // the change starts from EditPoint's editor.
    EXPECT_EQ(editorFlags, std::vector<int>{0});
}

TEST_F(ItemEditFlowsTest, StaticOpensTheTablesAndNoEditor)
{
    lw::pMeasureType table = AddMeasure("Bust", "90", "STATIC");
    // True although no answer was queued, because the tables give no result that could refuse the
    // edit.
    EXPECT_TRUE(flows.EditItem(true, table, 0, 0));
    EXPECT_EQ(display.Trace(), "EditMeasureTables");
    EXPECT_EQ(display.LastCall("EditMeasureTables").args[0], "Bust");
    EXPECT_TRUE(editorFlags.empty());
}

// EditItem turns down a kind it finds no definition for before any editor opens. The later false
// from EditPoint has another cause: its editor does open, finds no queued run and so cancels.
TEST_F(ItemEditFlowsTest, AnItemOfAnUnknownKindIsNotEdited)
{
    lw::pMeasureType odd = AddMeasure("Odd", "1", "NOSUCH");
    lw::pMacPointType point = AddPoint(baseStyle(), "P", "NoSuch");
    EXPECT_FALSE(flows.EditItem(true, odd, 0, 0));
    EXPECT_FALSE(flows.EditItem(true, point, 0, 0));
    EXPECT_TRUE(editorFlags.empty());
    // EditPoint still opens the editor, without a definition.
    EXPECT_FALSE(flows.EditPoint(point, 0, 0));
    ASSERT_EQ(editorDefs.size(), 1u);
    EXPECT_EQ(editorDefs[0], nullptr);
}

TEST_F(ItemEditFlowsTest, ChangeMeasureTypeOffersTitledKindsWithTheCurrentOneSelected)
{
    lw::pMeasureType dist = AddMeasure("Back", "1", "DIST");
    display.AnswerBool("ListShow", false);
    EXPECT_FALSE(flows.ChangeMeasureType(dist));
    EXPECT_EQ(display.LastCall("ListCreate").args[0], "Change Measure");
    EXPECT_EQ(ListEntries(), "Table|Distance|Formula");
    // Distance is entry 1 of the list, counted from 0.
    EXPECT_EQ(display.LastCall("ListSetIndex").args[0], "1");
    EXPECT_EQ(display.CallCount("ListFree"), 1);
    display.ClearCalls();
    lw::pMeasureType hidden = AddMeasure("Hidden", "1", "HIDDEN");
    display.AnswerBool("ListShow", false);
    // The answer is not checked here. The point is that a kind missing from the list has no entry
    // to select, so no index is set.
    flows.ChangeMeasureType(hidden);
    EXPECT_EQ(display.CallCount("ListSetIndex"), 0);
}

TEST_F(ItemEditFlowsTest, ChangeMeasureTypeRestoresWhenRefusedAndChangesNothingWithoutAChoice)
{
    lw::pMeasureType dist = AddMeasure("Back", "1", "DIST");
    dist->SetPointParam("From", "A");
    struct Case {
        const char* name;
        int index;
        int editorResult;
        bool answer;
        const char* kind;
        int editorRuns;
    };
    // Index 2 must lead to MATH by way of the offered entries, as the definition at position 2 is
    // the untitled one. A cancelled editor takes the new kind back, unlike a point's change to a
    // widget kind. The accepted case comes last because it changes the kind the others start from.
    const Case cases[] = {
        {"editor cancelled", 2, lw::kModalCancel, false, "DIST", 1},
        {"no choice", -1, lw::kModalOk, false, "DIST", 0},
        {"editor OK", 2, lw::kModalOk, true, "MATH", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editorFlags.clear();
        Choose("", c.index);
        Editor(c.editorResult);
        EXPECT_EQ(flows.ChangeMeasureType(dist), c.answer);
        // Without a choice the editor never opens, so its queued OK is still there and has to be
        // dropped before the next case.
        runs.clear();
        EXPECT_EQ(dist->GetType(), c.kind);
        EXPECT_EQ(static_cast<int>(editorFlags.size()), c.editorRuns);
        if (!c.answer) {
            EXPECT_EQ(dist->GetPointParam("From"), "A");
        }
    }
}

TEST_F(ItemEditFlowsTest, ChangeInTheMeasurementEditorRunsTheKindChange)
{
    lw::pMeasureType dist = AddMeasure("Back", "1", "DIST");
    // Change closes the first editor, the kind list then picks entry 2, and the second run accepts
    // the new kind's editor. All of it counts as one edit, with a single refresh under the
    // measurement's name.
    Editor(lw::kModalChange);
    Choose("", 2);
    Editor(lw::kModalOk);
    EXPECT_TRUE(flows.EditItemAndRefresh(dist));
    EXPECT_EQ(dist->GetType(), "MATH");
    EXPECT_EQ(main.Trace(), "RefreshAfterMeasureChange(Back)");
    EXPECT_EQ(display.calls().back().name, "RefreshView");
}

// Saving null leaves the record empty. The first save of B clones it with Len 2; the second is
// ignored because B is already recorded, so neither the later 7 nor the false flag gets in. Saving
// another item replaces the whole record.
TEST_F(ItemEditFlowsTest, TheUndoRecordKeepsTheFirstCloneOfAnItem)
{
    flows.SaveUndo(false, nullptr);
    EXPECT_EQ(flows.StoreForMacroError().recordedItem, nullptr);
    flows.SaveUndo(true, b);
    b->SetConstant("Len", 7);
    flows.SaveUndo(false, b);
    // A reference to the live record, so the checks after the next save see the new contents
    // without fetching it again.
    const lw::UndoRecord& record = flows.StoreForMacroError();
    EXPECT_EQ(record.recordedItem, b);
    EXPECT_TRUE(record.existing);
    ASSERT_NE(record.copy, nullptr);
    EXPECT_EQ(record.copy->GetConstant("Len", 0), 2);
    flows.SaveUndo(false, a);
    EXPECT_EQ(record.recordedItem, a);
    EXPECT_FALSE(record.existing);
    EXPECT_EQ(record.copy->Name, "A");
}

TEST_F(ItemEditFlowsTest, UndoOfANewMeasurementThatIsRefusedAgainRemovesIt)
{
    lw::pMeasureType fresh = AddMeasure("Fresh", "1", "DIST");
    Editor(lw::kModalOk);
    // The leading false marks the measurement as new, and the accepted edit leaves it in the undo
    // record that way.
    EXPECT_TRUE(
        flows.EditItemWithDefinition(false, fresh, lw::FindByName(lw::MeasureWidgetList, "DIST"), 0, 0));
    // Undo opens the editor again, and with no run left it cancels. A new item has no earlier
    // state to go back to, so it is removed from the project.
    flows.Undo();  // the editor now cancels
    EXPECT_EQ(project().FindMeasure("Fresh"), nullptr);
}

}  // namespace
