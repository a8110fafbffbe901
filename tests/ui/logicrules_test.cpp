// The logic editor's rules without widgets: list entries, enabled states, the place of a new step, the
// jump test, the move refusals and the commands over the current style.
#include "logicfixture.h"
#include "recordingmainwindow.h"

#include "foundation/numbers.h"
#include "model/project.h"
#include "ui/display/listcommands.h"
#include "ui/stylewindow/itemcommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using lwtest::LogicFixture;

// Renders entries as one string so that a whole list can be compared at once: "~" marks a box that
// cannot be clicked, "+" a ticked one, and "@" precedes the position. A clickable, ticked S2 at
// position 2 becomes "S2+@2".
std::string EntryTexts(const std::vector<lw::StepEntry>& entries)
{
    std::string texts;
    for (const lw::StepEntry& entry : entries)
        texts += (texts.empty() ? "" : " ") + entry.text + (entry.checkable ? "" : "~") +
                 (entry.ticked ? "+" : "") + "@" + std::to_string(entry.position);
    return texts;
}

class LogicRulesTest : public LogicFixture {};

TEST_F(LogicRulesTest, StepEntriesListTheStepsAfterStartOrEveryPoint)
{
    // Following the parent is what ticks an entry, so S2 carries the "+" in both lists below.
    s2->UseParent = true;
    // Positions count from Start in the style's full point list, not within the entries shown,
    // which is why S1 is first in the short list yet has position 1. The short list ends at P.
    EXPECT_EQ(EntryTexts(lw::StepEntries(baseStyle().Data.Points, false)), "S1@1 S2+@2");
    // An ordinary point keeps a box that cannot be clicked; S3 after it shows only with every point.
    EXPECT_EQ(EntryTexts(lw::StepEntries(baseStyle().Data.Points, true)), "Start~@0 S1@1 S2+@2 P~@3 S3@4");

    // A style whose first point after "Start" is no step lists nothing.
    lw::StyleTree& back = *backStyle;
    // Taking B1 out and adding it again after Q gives the order Start, Q, B1, so the run of steps
    // directly after Start is empty.
    back.Data.Points.Remove(back.FindPoint("B1"));
    AddPoint(back, "Q");
    AddPoint(back, "B1", lw::kIfKind);
    EXPECT_EQ(EntryTexts(lw::StepEntries(back.Data.Points, false)), "");
    EXPECT_EQ(EntryTexts(lw::StepEntries(back.Data.Points, true)), "Start~@0 Q~@1 B1@2");
}

TEST_F(LogicRulesTest, ResultEntriesFollowTheChosenListAndTheCascade)
{
    // With no step there is no result list to read, and the answer is an empty list.
    EXPECT_EQ(Joined(lw::ResultEntries(nullptr, true)), "");
    // A derived measurement shows its formula, built here from "To" = Waist and "ToScale" = 2,
    // while a point result shows just its name.
    EXPECT_EQ(Joined(lw::ResultEntries(s2.get(), true)), "Half = Waist/2|Code1");
    EXPECT_EQ(Joined(lw::ResultEntries(s2.get(), false)), "Low");
    // A "WaterFall" constant on the result puts "* " before its text.
    low->SetConstant("WaterFall", 2);
    EXPECT_EQ(Joined(lw::ResultEntries(s2.get(), false)), "* Low");
    // Once the step follows its parent, its own results are no longer listed: a single line
    // replaces them, although s2->True still holds two items.
    s2->UseParent = true;
    EXPECT_EQ(Joined(lw::ResultEntries(s2.get(), true)), "Check Parent Results");
}

TEST_F(LogicRulesTest, JumpListOffersEarlierPointsOnlyWithEveryPoint)
{
    // The stored jump has to name a point that is offered, because the chosen entry is looked up
    // by that name.
    s3->SetPointParam("_Code", "S2");
    EXPECT_EQ(Joined(lw::JumpList(baseStyle().Data.Points, false, s3.get()).texts), "None");
    const lw::JumpEntries jumps = lw::JumpList(baseStyle().Data.Points, true, s3.get());
    EXPECT_EQ(Joined(jumps.texts), "None|S1|S2|P");
    // The index counts "None" as 0, so S1 is 1 and S2, the stored target, is 2.
    EXPECT_EQ(jumps.chosen, 2);
    // A stored name that matches none of the offered points falls back to index 0, "None".
    s3->SetPointParam("_Code", "Gone");
    EXPECT_EQ(lw::JumpList(baseStyle().Data.Points, true, s3.get()).chosen, 0);
    EXPECT_EQ(Joined(lw::JumpList(baseStyle().Data.Points, true, nullptr).texts), "None");
}

TEST_F(LogicRulesTest, EnabledStatesFollowSelectionAndShowAll)
{
    s2->UseParent = true;
    // The inputs are the entry index, the number of entries, the "Show All Points" setting and the
    // step behind the selection, null where there is none; the last four fields are the expected
    // states.
    struct Case {
        const char* name;
        int selected;
        int count;
        bool showAll;
        const lw::MacPointType* step;
        bool deleteStep, up, down, results;
    };
    // In the short list entry 0 is already a step, so moving up needs an index above 0. With every
    // point shown, entry 0 is Start, which must stay first: up needs an index above 1, and Start
    // cannot go down. Delete needs just a selection, even on Start, since the refusal comes later
    // from the model. Results need a step that does not follow its parent.
    const Case cases[] = {
        {"nothing selected", -1, 2, false, nullptr, false, false, false, false},
        {"first step", 0, 2, false, s1.get(), true, false, true, true},
        {"last step", 1, 2, false, s1.get(), true, true, false, true},
        {"step following its parent", 0, 2, false, s2.get(), true, false, true, false},
        {"all: Start", 0, 5, true, nullptr, true, false, false, false},
        {"all: first after Start", 1, 5, true, s1.get(), true, false, true, true},
        {"all: second after Start", 2, 5, true, s1.get(), true, true, true, true},
        {"all: ordinary point", 3, 5, true, nullptr, true, true, true, false},
        {"all: last", 4, 5, true, s1.get(), true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lw::LogicStates states = lw::EnabledStates(c.selected, c.count, c.showAll, c.step);
        EXPECT_EQ(states.deleteStep, c.deleteStep);
        EXPECT_EQ(states.stepUp, c.up);
        EXPECT_EQ(states.stepDown, c.down);
        EXPECT_EQ(states.results, c.results);
    }
}

TEST_F(LogicRulesTest, NewStepReferenceByEveryBranch)
{
    // Points: 0 Start, 1 S1, 2 S2, 3 P, 4 S3.
    struct Case {
        // The selected value is an entry index, while the reference is a position in the full
        // point list: the new step goes right after the point at that position.
        const char* name;
        bool showAll;
        int selected;
        int reference;
    };
    // In the short list the two differ by one, as Start is not listed: entry 1 is S2 at position
    // 2. Entry 5 matches no step, so the search stops at P, position 3, and answers the position
    // before it, 2. With every point shown, index and position are equal, and -1 becomes 0 so that
    // nothing can land before Start.
    const Case cases[] = {
        {"nothing selected: right after Start", false, -1, 0},
        {"after the selected step", false, 0, 1},
        {"after the last listed step", false, 1, 2},
        {"a selection past the steps: before the first other point", false, 5, 2},
        {"every point: after the selected point", true, 3, 3},
        {"every point: after Start", true, 0, 0},
        {"every point, nothing selected: after Start", true, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::NewStepReference(baseStyle().Data.Points, c.showAll, c.selected), c.reference);
    }
    // Only steps after Start and a selection past them: no position matches, after Start.
    EXPECT_EQ(lw::NewStepReference(backStyle->Data.Points, false, 7), 0);
}

TEST_F(LogicRulesTest, JumpTestKeepsLoopsApart)
{
    s3->SetPointParam("_Code", "S1");  // S3 repeats S1 .. S3
    const auto& points = baseStyle().Data.Points;
    // Start as a target stands for "None": a step whose stored jump is Start repeats nothing.
    const lw::pMacPointType start = points.front();
    struct Case {
        const char* name;
        const lw::MacPointType* step;
        const lw::MacPointType* target;
        bool allowed;
    };
    // With S3 jumping to S1, the range covers positions 1 to 4. S2 at position 2 lies inside it
    // and is refused whatever the target, but S3 owns the range, so its own jump does not count
    // against it.
    const Case cases[] = {
        {"a step inside another range cannot jump", s2.get(), s1.get(), false},
        {"not even to None", s2.get(), start.get(), false},
        {"the range's own step may change its jump", s3.get(), p.get(), true},
        {"and drop it", s3.get(), start.get(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::JumpAllowed(points, *c.step, *c.target), c.allowed);
    }
    // The range shrinks to positions 3 to 4. S2 jumping to S1 would cover 1 to 2, which stays
    // clear of it; S2 jumping to P would touch position 3, which is already inside.
    s3->SetPointParam("_Code", "P");  // S3 repeats P .. S3
    EXPECT_TRUE(lw::JumpAllowed(points, *s2, *s1)) << "before the range";
    EXPECT_FALSE(lw::JumpAllowed(points, *s2, *p)) << "a target inside the range overlaps";
}

TEST_F(LogicRulesTest, MoveRefusalNamesTheUsedAndTheUser)
{
    s2->SetPointParam("_Code", "S1");  // S2 uses S1
    // The first name is the point being moved, the second the one it would pass, and the flag says
    // whether it goes up. The used point comes first in the message in both directions, so S2
    // going up and S1 going down give the same text.
    EXPECT_EQ(lw::MoveRefusal("S2", "S1", true), "Point 'S1' used by point 'S2'");
    EXPECT_EQ(lw::MoveRefusal("S1", "S2", false), "Point 'S1' used by point 'S2'");
    // An empty answer means the move may go: neither of the two points refers to the other.
    EXPECT_EQ(lw::MoveRefusal("S3", "P", true), "");
    EXPECT_EQ(lw::MoveRefusal("S2", "P", false), "");
}

TEST_F(LogicRulesTest, ResultMovesStopAtBothEnds)
{
    // The answer is the item's new index, or -1 when nothing moved. With two items, moving index 0
    // by 1 answers 1, while moving index 1 by 1 would leave the list and answers -1.
    struct Case {
        const char* name;
        int index;
        int delta;
        int answer;
        const char* order;
    };
    const Case cases[] = {
        {"first up", 0, -1, -1, "Half Code1"},      {"last down", 1, 1, -1, "Half Code1"},
        {"first down", 0, 1, 1, "Code1 Half"},      {"last up", 1, -1, 0, "Code1 Half"},
        {"none selected", -1, 1, -1, "Half Code1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A successful move changes the list itself, so each case starts again from Half, Code1.
        s2->True.Clear();
        s2->True.push_back(half);
        s2->True.push_back(code);
        EXPECT_EQ(lw::MoveResult(s2->True, c.index, c.delta), c.answer);
        EXPECT_EQ(Names(s2->True), c.order);
    }
}

// --- The commands ---

class LogicCommandsTest : public LogicFixture {
protected:
    // The second argument is the function that derives a measurement for an advanced result; these
    // tests do without one. The fixture's constructor has run by the time this member is built, so
    // the current piece and style are already set.
    lw::LogicEditorRules rules{display, nullptr};
};

TEST_F(LogicCommandsTest, MovesSwapInEveryStyleAndRefuseWithTheMessage)
{
    lwtest::RecordingMainWindow main;
    // Entry 1 of the short list is S2. Moving it up swaps it with S1, and the selection goes along
    // with it to entry 0.
    rules.SelectEntry(1);
    rules.MoveStep(-1);
    EXPECT_EQ(Order(baseStyle()), "Start S2 S1 P S3");
    EXPECT_EQ(main.Trace(), "RefreshAfterPointChange(S2)")
        << "moving up refreshes the dependency records too";
    EXPECT_EQ(Order(*child), "Start S2 S1 P S3");
    EXPECT_EQ(rules.SelectedEntry(), 0);
    EXPECT_TRUE(rules.Changed());

    s1->SetPointParam("_Code", "S2");  // S1 now uses S2 above it
    // After the first move entry 1 is S1, and moving it up would put it before the S2 it now jumps
    // to.
    rules.SelectEntry(1);
    rules.MoveStep(-1);
    EXPECT_EQ(Order(baseStyle()), "Start S2 S1 P S3");
    EXPECT_EQ(display.LastCall("ShowMessage").args,
              (std::vector<std::string>{"Point 'S2' used by point 'S1'", "Can not move point"}));
    // The same pair from the other side: S2 going down past its user S1 must be refused too, which
    // gives the second message.
    rules.SelectEntry(0);
    rules.MoveStep(1);
    EXPECT_EQ(Order(baseStyle()), "Start S2 S1 P S3");
    EXPECT_EQ(display.CallCount("ShowMessage"), 2);
    rules.SelectEntry(0);
    // Setting the jump back to Start removes the dependency, so the move that was just refused now
    // goes through.
    s1->SetPointParam("_Code", "Start");
    rules.MoveStep(1);
    EXPECT_EQ(Order(baseStyle()), "Start S1 S2 P S3");
    // The trace accumulates over the test. Two entries for four attempts show that the refused
    // moves did not refresh the main window, and that moving down refreshes as moving up does.
    EXPECT_EQ(main.Trace(), "RefreshAfterPointChange(S2) RefreshAfterPointChange(S2)");
}

// A name a step's result places is a point of its step: both arrows, with and without "Show All Points",
// refuse to move a step past an item that reads such a name (the read would take another placing, or
// none), naming the name and its reader; unrelated steps change places in the style and its child.
TEST_F(LogicCommandsTest, StepMovesPastAReaderOfAResultsNameAreRefused)
{
    // "S:A<Q": a step whose result places A from Q; "A<Q": a point A from Q.
    using Entries = std::vector<std::string>;
    // Rebuilds a style from the short notation. "VentStep:Vent<Start" splits at the colon into the
    // step VentStep and the point Vent with "From" set to Start; an entry without a colon is read
    // as the point alone.
    const auto fill = [](lw::StyleTree& style, const Entries& entries) {
        style.Data.Points.Clear();
        AddPoint(style, "Start", lw::kStartKind);
        for (const std::string& entry : entries) {
            const size_t colon = entry.find(':');
            const std::string placed = entry.substr(colon == std::string::npos ? 0 : colon + 1);
            const lw::pMacPointType point = lw::MakePoint("Cord");
            point->Name = placed.substr(0, placed.find('<'));
            point->StorePointParam("From", placed.substr(placed.find('<') + 1));
            if (colon == std::string::npos) {
                style.Data.Points.push_back(point);
                continue;
            }
            // The placed point goes into the step's True list and not into the style's points.
            // Order therefore shows just VentStep, and the dependency on Vent can be found only by
            // looking into the step's results.
            AddPoint(style, entry.substr(0, colon), lw::kIfKind)->True.push_back(point);
        }
    };
    const Entries twoSteps = {"VentStep:Vent<Start", "MarkStep:Mark<Vent"};
    const Entries aboveReader = {"VentStep:Vent<Start", "Mark<Vent"};
    const Entries apart = {"VentStep:Vent<Start", "HemStep:Hem<Start"};
    struct Case {
        const char* title;
        Entries points;
        bool showAll;
        int entry;
        int delta;
        const char* refusal;  // empty: the move goes
        const char* order;    // of the style and its child afterwards
    };
    // The entry depends on the setting: MarkStep is entry 1 in the short list but entry 2 with
    // every point shown, where Start takes entry 0. The cases with the plain point Mark need every
    // point shown, because the short list leaves Mark out.
    const Case cases[] = {
        {"MarkStep up", twoSteps, false, 1, -1, "Point 'Vent' used by point 'MarkStep'",
         "Start VentStep MarkStep"},
        {"VentStep down", twoSteps, false, 0, 1, "Point 'Vent' used by point 'MarkStep'",
         "Start VentStep MarkStep"},
        {"MarkStep up, every point", twoSteps, true, 2, -1, "Point 'Vent' used by point 'MarkStep'",
         "Start VentStep MarkStep"},
        {"VentStep down, every point", twoSteps, true, 1, 1, "Point 'Vent' used by point 'MarkStep'",
         "Start VentStep MarkStep"},
        {"VentStep down past the point Mark", aboveReader, true, 1, 1, "Point 'Vent' used by point 'Mark'",
         "Start VentStep Mark"},
        {"the point Mark up past VentStep", aboveReader, true, 2, -1, "Point 'Vent' used by point 'Mark'",
         "Start VentStep Mark"},
        {"unrelated steps up", apart, false, 1, -1, "", "Start HemStep VentStep"},
        {"unrelated steps down, every point", apart, true, 1, 1, "", "Start HemStep VentStep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Both styles are filled by hand since the points are put in directly, without the
        // commands that carry a change to the child. The fixture's s1, s2, p and s3 are no longer
        // in either style after this.
        fill(baseStyle(), c.points);
        fill(*child, c.points);
        rules.SetShowAll(c.showAll);
        rules.SelectEntry(c.entry);
        // Calls pile up over the cases, so a refusal is recognised by the count growing by one,
        // not by a total.
        const int messages = display.CallCount("ShowMessage");
        rules.MoveStep(c.delta);
        if (*c.refusal) {
            ASSERT_EQ(display.CallCount("ShowMessage"), messages + 1);
            EXPECT_EQ(display.LastCall("ShowMessage").args,
                      (std::vector<std::string>{c.refusal, "Can not move point"}));
            // A refused move leaves the selection where it was; a move that goes takes it along by
            // the delta.
            EXPECT_EQ(rules.SelectedEntry(), c.entry);
        } else {
            EXPECT_EQ(display.CallCount("ShowMessage"), messages);
            EXPECT_EQ(rules.SelectedEntry(), c.entry + c.delta);
        }
        EXPECT_EQ(Order(baseStyle()), c.order);
        EXPECT_EQ(Order(*child), c.order);
    }
}

TEST_F(LogicCommandsTest, JumpStoresTheTargetOrRefuses)
{
    rules.SetShowAll(true);
    rules.SelectEntry(4);  // S3
    // The argument is an index into the offered jumps, "None|S1|S2|P", so 1 means S1. S3 then
    // repeats S1 to S3, and S2 lies inside that range.
    rules.Jump(1);
    EXPECT_EQ(s3->GetPointParam("_Code"), "S1");
    rules.SelectEntry(2);  // S2, inside S3's range
    rules.Jump(0);
    EXPECT_EQ(display.LastCall("ShowMessage").args,
              (std::vector<std::string>{"Can not place point", "Error"}));
    // The refused jump stored nothing: S2 still has Start, which the jump list shows as entry 0.
    EXPECT_EQ(s2->GetPointParam("_Code"), "Start");
    EXPECT_EQ(rules.Jumps().chosen, 0);
    rules.SelectEntry(4);
    // "None" is stored as the name Start, not as a missing value. S3 may drop the jump because the
    // range is its own.
    rules.Jump(0);  // "None"
    EXPECT_EQ(s3->GetPointParam("_Code"), "Start");
}

TEST_F(LogicCommandsTest, DeletingStartIsRefusedByTheModel)
{
    rules.SetShowAll(true);
    // With every point shown, entry 0 is Start. The editor passes the request on, and a refusal
    // must leave both the order and the changed flag alone.
    rules.SelectEntry(0);
    rules.DeleteStep();
    EXPECT_EQ(display.LastCall("ShowMessage").args.at(1), "Can not delete point");
    EXPECT_EQ(Order(baseStyle()), "Start S1 S2 P S3");
    EXPECT_FALSE(rules.Changed());
    rules.SelectEntry(3);  // any point can be deleted this way
    rules.DeleteStep();
    EXPECT_EQ(Order(baseStyle()), "Start S1 S2 S3");
    EXPECT_EQ(Order(*child), "Start S1 S2 S3");
    EXPECT_TRUE(rules.Changed());
}

// S2's result Code1 places a name that the code point Reader reads: wherever S2 can be deleted (the
// logic editor, the point list, the pick list), and wherever Code1 can, the deletion is refused with the
// reader named, and no question is asked.
TEST_F(LogicCommandsTest, AStepOrAResultThatAlonePlacesANameAPointReadsStays)
{
    // The code of Reader reads the X of Code1, and at this point the Code1 among S2's results is
    // what places that name.
    AddPoint(baseStyle(), "Reader", lw::kCodeKind)->CodeData = "@Point[Reader].X = @Point[Code1].X;";
    const std::vector<std::string> refusal{"Point 'Code1' is referenced by Point 'Reader'",
                                           "Can not delete point"};
    // Each case is one way for a user to start the deletion. All four must end in the same refusal
    // and leave S2, its results and the child's copy as they were.
    struct Case {
        const char* name;
        std::function<void()> remove;
    };
    const Case cases[] = {
        {"the logic editor's result",
         [this] {
             rules.SelectEntry(1);  // S2
             rules.ClickStep();
             // Results are numbered within the chosen list: Half is 0 and Code1 is 1.
             rules.SelectResult(1);  // Code1
             rules.DeleteResult();
         }},
        {"the logic editor's step",
         [this] {
             rules.SelectEntry(1);
             rules.DeleteStep();
         }},
        {"the point list", [this] { lw::DeletePointOfRow(display, baseStyle(), "S2"); }},
        {"the pick list",
         [this] {
             // Scripts the pick list: the first answer confirms the dialog, the second is the line
             // picked in it.
             display.AnswerBool("ListShow", true);
             display.AnswerText("ListSelectedText", "S2");
             lw::DeletePointFromList(display);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the record makes the last message and the count of questions belong to this
        // case alone.
        display.ClearCalls();
        c.remove();
        EXPECT_EQ(display.LastCall("ShowMessage").args, refusal);
        EXPECT_EQ(display.CallCount("AskYesNo"), 0);
        EXPECT_EQ(Order(baseStyle()), "Start S1 S2 P S3 Reader");
        EXPECT_EQ(Names(s2->True), "Half Code1");
        EXPECT_EQ(Names(child->FindPoint("S2")->True), "Half Code1");
        EXPECT_FALSE(rules.Changed());
    }

    // S3 places Code1 too, but only where its condition fails: where it holds, Reader still reads the
    // Code1 of S2, so neither the result nor the step may go.
    s3->False.push_back(lw::pLoomwiseRoot(code->Clone().release()));
    display.ClearCalls();
    rules.SelectEntry(1);
    rules.ClickStep();
    rules.SelectResult(1);
    rules.DeleteResult();
    EXPECT_EQ(display.LastCall("ShowMessage").args, refusal);
    EXPECT_EQ(Names(s2->True), "Half Code1");
    EXPECT_EQ(Names(child->FindPoint("S2")->True), "Half Code1");
    rules.DeleteStep();
    EXPECT_EQ(display.LastCall("ShowMessage").args, refusal);
    EXPECT_EQ(Order(baseStyle()), "Start S1 S2 P S3 Reader");
    // One message for the result and one for the step, counted since the record was cleared.
    EXPECT_EQ(display.CallCount("ShowMessage"), 2);
}

// Opened on a step, the editor selects it; a step after another kind of point is shown by turning
// "Show All Points" on, a step of the short list leaves the setting as it was.
TEST_F(LogicCommandsTest, OpeningOnAStepSelectsAndShowsIt)
{
    struct Case {
        const char* name;
        lw::pMacPointType step;
        bool showAllBefore;
        bool opened;
        bool showAllAfter;
        int entry;
    };
    // This step has the name S3 but was never added to the style. It must be refused, so a step
    // has to be matched by identity: a search by name would find the real S3.
    const lw::pMacPointType stray = lw::MakePoint(lw::kIfKind);
    stray->SetNameRaw("S3");
    // The expected entry follows the setting after opening. S2 is entry 1 of the short list; S3
    // comes after P, so it needs every point shown and is entry 4 there. The refused steps leave
    // the setting as it was.
    const Case cases[] = {
        {"a step after Start", s2, false, true, false, 1},
        {"a step after another point", s3, false, true, true, 4},
        {"the same with every point shown", s3, true, true, true, 4},
        {"a step of every point's list", s1, true, true, true, 1},
        {"an ordinary point", p, false, false, false, -1},
        {"a step of another style", backStyle->FindPoint("B1"), false, false, false, -1},
        {"a step of the same name that is not the style's", stray, false, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::logicShowAllPoints = c.showAllBefore;
        lw::LogicEditorRules opened{display, nullptr};
        // Starting without a selection makes sure that the entry checked below was chosen by
        // OpenOn.
        opened.SelectEntry(-1);
        EXPECT_EQ(opened.OpenOn(*c.step), c.opened);
        EXPECT_EQ(lw::logicShowAllPoints, c.showAllAfter);
        if (!c.opened) continue;
        EXPECT_EQ(opened.SelectedEntry(), c.entry);
        EXPECT_EQ(opened.SelectedStep(), c.step);
    }
}

TEST_F(LogicCommandsTest, NewStepLandsByTheRuleAndInTheChildStyle)
{
    // The scripted step editor is cancelled, so no step may be added and the changed flag must
    // stay down.
    display.AnswerBool("EditLogicStep", false);
    rules.NewStep();
    EXPECT_EQ(Order(baseStyle()), "Start S1 S2 P S3");
    EXPECT_FALSE(rules.Changed());

    struct Case {
        const char* name;
        bool showAll;
        int selected;
        const char* order;
        int selectedAfter;
    };
    // The last number is the new step's own entry. After S2 it stands at position 3, which is
    // entry 2 of the short list; after P it stands at position 4, which is also entry 4 with every
    // point shown.
    const Case cases[] = {
        {"nothing selected: top of the list", false, -1, "Start N S1 S2 P S3", 0},
        {"after the selected step", false, 1, "Start S1 S2 N P S3", 2},
        {"every point: after the selected point", true, 3, "Start S1 S2 P N S3", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::logicShowAllPoints = c.showAll;
        rules.SelectEntry(c.selected);
        display.AnswerBool("EditLogicStep", true);
        rules.NewStep();
        const lw::pMacPointType added = baseStyle().FindPoint("");
        const lw::pMacPointType inherited = child->FindPoint("");
        ASSERT_NE(added, nullptr);
        ASSERT_NE(inherited, nullptr);
        // Both copies get a name that can be seen in the order strings, and by which the step is
        // removed again at the end of the case.
        added->Name = inherited->Name = "N";
        EXPECT_EQ(Order(baseStyle()), c.order);
        EXPECT_EQ(Order(*child), c.order) << "the child's copy after the same point";
        EXPECT_EQ(rules.SelectedEntry(), c.selectedAfter);
        EXPECT_TRUE(rules.Changed());
        // Takes the step out of the base style and the child, so the next case starts from the
        // same five points.
        lw::GetProject()->DeletePointEverywhere("N");
    }
}

TEST_F(LogicCommandsTest, ResultCommandsChangeTheChosenListAndTheChildStyle)
{
    rules.SelectEntry(1);  // S2
    rules.ClickStep();
    rules.SelectResult(0);
    const lw::pMeasureType derived = lw::MakeMeasure("Derived", "0", "MATH");
    // One scripted answer serves one call, so the second NewResult below finds none and counts as
    // cancelled.
    display.AnswerMeasure("ModifyMeasureFromList", derived);
    rules.NewResult();
    EXPECT_EQ(Names(s2->True), "Half Derived Code1") << "after the selected result";
    EXPECT_EQ(Names(child->FindPoint("S2")->True), "Half Derived Code1");
    rules.NewResult();  // cancelled
    EXPECT_EQ(Names(s2->True), "Half Derived Code1");

    // Result 2 is Code1 in "Half Derived Code1". It moves to index 1 and stays selected, which is
    // why DeleteResult then removes Code1 and not Derived. Nothing reads Code1 here, so the
    // deletion goes through.
    rules.SelectResult(2);
    rules.MoveSelectedResult(-1);
    EXPECT_EQ(Names(s2->True), "Half Code1 Derived");
    EXPECT_EQ(rules.SelectedResult(), 1);
    rules.DeleteResult();
    EXPECT_EQ(Names(s2->True), "Half Derived");
    EXPECT_EQ(Names(child->FindPoint("S2")->True), "Half Derived");

    // From here on the commands work on the False list. Without a selected result there is no
    // place to insert after, so the new one goes to the end.
    rules.ChooseList(false);
    rules.SelectResult(-1);
    display.AnswerMeasure("ModifyMeasureFromList", lw::MakeMeasure("Other", "0", "MATH"));
    rules.NewResult();
    EXPECT_EQ(Names(s2->False), "Low Other") << "at the end without a selected result";
}

// --- What reaches the styles below ---

// A scripted facade whose step editor accepts with a new bound, as a designer's edit before OK.
class BoundingDisplay : public lwtest::ScriptedDisplay {
public:
    bool EditLogicStep(lw::pLoomwiseRoot step) override
    {
        // The base call is there to record the dialog; its scripted answer is ignored, as this
        // editor accepts in each case.
        ScriptedDisplay::EditLogicStep(step);
        step->SetConstant("LowEnd", 12);
        return true;
    }
};

// Base with Child (and its child Grand) following S2, and Own whose S2 does not follow (its own bound
// 5, no jump; its child OwnChild follows Own).
class StepInheritanceTest : public LogicFixture {
protected:
    StepInheritanceTest()
    {
        grand = child->AddSubStyle("Grand");
        own = baseStyle().AddSubStyle("Own");
        ownChild = own->AddSubStyle("OwnChild");
        // Constants set directly on a step do not travel down, so Own and OwnChild each get their
        // 5 by hand. OwnChild goes on following Own, while Own stops following the base style.
        for (lw::StyleTree* style : {own, ownChild}) style->FindPoint("S2")->SetConstant("LowEnd", 5);
        own->FindPoint("S2")->UseParent = false;
        // With an empty list of its own, Own can later show that a tick brings the parent's
        // results along, not just the bound and the jump.
        own->FindPoint("S2")->True.Clear();
        s2->SetConstant("LowEnd", 10);
        rules.SetShowAll(true);
        // With every point shown, Start is entry 0 and S2 entry 2.
        rules.SelectEntry(2);  // S2
    }
    // Puts bound, jump and following into one string, such as "10 jump S1 follows". A step without
    // a bound would show -1.
    static std::string StepOf(const lw::StyleTree& style)
    {
        const lw::pMacPointType step = style.FindPoint("S2");
        return lw::FormatNumber(step->GetConstant("LowEnd", -1)) + " jump " + step->GetPointParam("_Code") +
               (step->UseParent ? " follows" : " own");
    }

    // Must stay declared before the rules: members are built in this order, and the rules are
    // constructed with this display.
    BoundingDisplay bounding;
    lw::LogicEditorRules rules{bounding, nullptr};
    lw::StyleTree* grand = nullptr;
    lw::StyleTree* own = nullptr;
    lw::StyleTree* ownChild = nullptr;
};

TEST_F(StepInheritanceTest, StepEditsAndJumpsReachTheStylesThatFollowTheStep)
{
    struct Case {
        const char* change;
        void (*make)(lw::LogicEditorRules&);
        const char* base;
        const char* following;
    } const cases[] = {
        {"the step editor's OK", [](lw::LogicEditorRules& r) { r.EditStep(); }, "12 jump Start own",
         "12 jump Start follows"},
        {"a stored jump", [](lw::LogicEditorRules& r) { r.Jump(1); }, "10 jump S1 own", "10 jump S1 follows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // The case before has changed S2 and the styles below it, so the base step is set back
        // first and then copied down.
        s2->SetConstant("LowEnd", 10);
        s2->SetPointParam("_Code", "Start");
        for (lw::StyleTree* style : {child, grand}) style->FindPoint("S2")->CopyFrom(*s2);
        // Ticked after the copy, because the base step being copied does not follow a parent
        // itself.
        for (lw::StyleTree* style : {child, grand}) style->FindPoint("S2")->UseParent = true;
        c.make(rules);
        EXPECT_TRUE(rules.Changed());
        EXPECT_EQ(StepOf(baseStyle()), c.base);
        EXPECT_EQ(StepOf(*child), c.following);
        EXPECT_EQ(StepOf(*grand), c.following);
        // Own does not follow S2, and its child takes its step from Own, not from the base style.
        // Both therefore keep 5 through either change.
        EXPECT_EQ(StepOf(*own), "5 jump Start own") << "a step that does not follow keeps its own";
        EXPECT_EQ(StepOf(*ownChild), "5 jump Start follows") << "shielded by its parent";
    }
}

TEST_F(StepInheritanceTest, ATickTakesTheParentsStepAndCarriesItDown)
{
    s2->SetPointParam("_Code", "S1");
    // The rules work on the current style, so the name has to change before this second editor is
    // built and used.
    lw::CurrentStyleName = "Own";
    lw::LogicEditorRules inOwn{bounding, nullptr};
    inOwn.SetShowAll(true);
    // The tick replaces what Own had: the bound goes from 5 to 10, the jump from Start to S1, and
    // the empty True list is filled. OwnChild follows Own, so it receives the same values.
    inOwn.SetUseParent(2, true);
    EXPECT_EQ(StepOf(*own), "10 jump S1 follows");
    EXPECT_EQ(Names(own->FindPoint("S2")->True), Names(s2->True));
    EXPECT_EQ(StepOf(*ownChild), "10 jump S1 follows");
    EXPECT_EQ(StepOf(baseStyle()), "10 jump S1 own") << "the parent is not touched";

    // Unticked, the step keeps the values it took; an edit of the parent passes it by.
    inOwn.SetUseParent(2, false);
    EXPECT_EQ(StepOf(*own), "10 jump S1 own");
    // Back to the base style, so that the edit below applies to the base step and not to Own's.
    lw::CurrentStyleName = baseStyle().Data.Caption;
    rules.EditStep();
    // Child gets the new bound 12 and, in the same update, the jump to S1 that had been set
    // directly on the base step. OwnChild still follows Own and so stays at 10.
    EXPECT_EQ(StepOf(*child), "12 jump S1 follows");
    EXPECT_EQ(StepOf(*own), "10 jump S1 own");
    EXPECT_EQ(StepOf(*ownChild), "10 jump S1 follows");
}

// A derive function that records its source and answers a fixed measurement.
lw::pMeasureType g_derived;
// A plain function has no state of its own, so what it was given and what it answers are kept
// outside it. A null source is recorded as "null", which tells it apart from no call.
std::string g_derivedFrom;
lw::pMeasureType RecordingDerive(lw::LWDisplay&, const lw::pMeasureType& source)
{
    g_derivedFrom = source ? source->Name : "null";
    return g_derived;
}

TEST_F(LogicCommandsTest, AdvancedResultsByChoice)
{
    lw::LogicEditorRules advanced(display, RecordingDerive);
    advanced.SelectEntry(1);
    g_derived = lw::MakeMeasure("HipCopy", "0", "MATH");
    // The arguments are whether the choice was accepted, its kind, the index chosen in that kind's
    // list and the chosen text. Kind 0 derives from a measurement: index 1 is Hip, as Waist is 0.
    advanced.NewAdvancedResult(true, 0, 1, "Hip");
    EXPECT_EQ(g_derivedFrom, "Hip") << "the position among the measurements that are not (None)";
    EXPECT_EQ(Names(s2->True), "Half Code1 HipCopy");

    g_derivedFrom.clear();
    // An index of -1 must stop before the derive function is called; a call with a null source
    // would have left "null" in the record.
    advanced.NewAdvancedResult(true, 0, -1, "");
    EXPECT_EQ(g_derivedFrom, "") << "no measurement chosen: nothing derived";

    display.AnswerBool("EditItem", true);
    // Kind 1 adds a copy of an existing point, here P, once its editor is accepted. The single
    // scripted acceptance is used up here, so the repeated call adds nothing.
    advanced.NewAdvancedResult(true, 1, 0, "P");
    EXPECT_EQ(display.LastCall("EditItem").args, (std::vector<std::string>{"true", "ptr", "1", "1"}));
    EXPECT_EQ(Names(s2->True), "Half Code1 HipCopy P");
    EXPECT_NE(s2->True.back(), p) << "a clone";
    advanced.NewAdvancedResult(true, 1, 0, "P");  // refused edit
    EXPECT_EQ(Names(s2->True), "Half Code1 HipCopy P");

    display.AnswerBool("EditPoint", true);
    // Kind 2 makes a new code point and needs neither index nor name, just an accepted point
    // editor.
    advanced.NewAdvancedResult(true, 2, -1, "");
    EXPECT_EQ(display.LastCall("EditPoint").args, (std::vector<std::string>{"ptr", "1", "0"}));
    EXPECT_EQ(s2->True.back()->Type, lw::kCodeKind);

    // A cancelled choice still brings the descendants up to date.
    child->FindPoint("S2")->True.Clear();
    advanced.NewAdvancedResult(false, 0, 0, "");
    EXPECT_EQ(Names(child->FindPoint("S2")->True), Names(s2->True));
}

TEST_F(LogicCommandsTest, CascadeCountsAsAChangeOnlyWhenSomethingDiffers)
{
    rules.SelectEntry(1);
    rules.ClickStep();
    // Result 1 is the point Code1, for which no cascade editor opens. Result 0, the measurement
    // Half, does open it, but the scripted editor alters nothing, so the changed flag stays down.
    rules.CascadeResult(1);  // a point result
    EXPECT_EQ(display.CallCount("EditCascade"), 0);
    rules.CascadeResult(0);
    EXPECT_EQ(display.CallCount("EditCascade"), 1);
    EXPECT_FALSE(rules.Changed());
}

}  // namespace
