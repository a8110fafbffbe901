// The facade's list-driven item commands over a scripted display: captions and entries of the lists,
// what OK does, that Cancel does nothing, that every list is freed, and DeriveMeasure.
#include "model/modelfixture.h"
#include "recordingmainwindow.h"

#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/display/listcommands.h"
#include "ui/stylewindowbase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// A style window that records what the commands ask of it.
class RecordingStyleWindow : public lw::StyleWindowBase {
public:
    explicit RecordingStyleWindow(lw::StyleTree* style) : StyleWindowBase(style) {}
    void RefreshObjectList() override { calls.push_back("RefreshObjectList"); }
    // The name goes into the recorded entry so that a test can tell which object was asked for.
    // The answer is always true, so a window that reports false is not played here.
    bool EditObjectByName(const std::string& name) override
    {
        calls.push_back("EditObjectByName(" + name + ")");
        return true;
    }
    // The lookup has to happen inside this call: once the command has returned, the object is gone
    // from the style and the order could no longer be checked. Without a style node the flag
    // becomes false.
    void AbandonObjectEdit(const std::string& name) override
    {
        calls.push_back("AbandonObjectEdit(" + name + ")");
        // The object is still there when the window lets go of it.
        stillThere = StyleNode() && StyleNode()->FindObject(name) != nullptr;
    }
    // Entries stay in call order and pile up until a test clears them.
    std::vector<std::string> calls;
    bool stillThere = false;
};

// The recording main window with an active style window, and a window for one other style.
class MainWithWindows : public lwtest::RecordingMainWindow {
public:
    lw::StyleWindowBase* ActiveStyleWindow() const override { return active; }
    // Each window answers only for its own style node, and a style with neither window gets null.
    // Both pointers are borrowed from the fixture or from a local of the test.
    lw::StyleWindowBase* FindStyleWindow(const lw::StyleTree* style) const override
    {
        if (active && active->StyleNode() == style) return active;
        if (other && other->StyleNode() == style) return other;
        return nullptr;
    }
    lw::StyleWindowBase* active = nullptr;
    lw::StyleWindowBase* other = nullptr;
};

class ListCommandsTest : public lwtest::ModelTest {
protected:
    ListCommandsTest()
    {
        waist = AddMeasure("Waist", "30", "STATIC");
        waist->SetConstant("OrigValue", 30);
        hip = AddMeasure("Hip", "40.5", "MATH");
        neck = AddMeasure("Neck", "15", "DIST");
        // Neck loses its OrigValue but keeps its value of 15. That is why the Edit Measure list
        // shows it as 15.000 while the Change Measure list shows 0.
        for (lw::DoubleElement* constant : neck->Constants)
            if (constant->Name == "OrigValue") {
                // Detaching changes the list this loop is walking, so the loop is left right
                // afterwards.
                neck->Constants.Detach(constant, true);  // as in projects of older versions
                break;
            }
        a = AddPoint(baseStyle(), "A", "Cord");
        b = AddPoint(baseStyle(), "B", "Cord");
        AddObject(baseStyle(), "Front", {"A", "B"});
        AddObject(baseStyle(), "Label", {"A"});
        // The child style is made after the points and objects, because the tests expect it to
        // start out with the same ones as the base style.
        child = baseStyle().AddSubStyle("Child");
        // The second piece gets an object of the same name, so that a deletion by name can be
        // checked across pieces.
        AddObject(AddPiece("Back").Root->Data, "Front", {});
        // The commands take only a display as argument; the style they work on is selected through
        // these two globals.
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = baseStyle().Data.Caption;
        main.active = &window;
    }
    ~ListCommandsTest() override
    {
        // The globals outlive the fixture, so they are reset here; otherwise the next test would
        // start with this test's selection.
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
    }
    // The calls of one kind joined by "|", with their first argument.
    std::string Args(const std::string& op) const { return Args(display, op); }
    // The static form serves tests that make a new display for each case. Three ListAdd calls for
    // Start, A and B give "Start|A|B"; a call without arguments counts as an empty text.
    static std::string Args(const lwtest::ScriptedDisplay& display, const std::string& op)
    {
        std::string joined;
        for (const auto& call : display.calls())
            if (call.name == op)
                joined += (joined.empty() ? "" : "|") + (call.args.empty() ? "" : call.args[0]);
        return joined;
    }
    // The names of the display's calls after the list was freed.
    std::string CallsAfterFree() const { return CallsAfterFree(display); }
    static std::string CallsAfterFree(const lwtest::ScriptedDisplay& display)
    {
        std::string trace;
        bool freed = false;
        for (const auto& call : display.calls()) {
            // The flag is tested before it is set, so the call that frees the list is not part of
            // the trace itself.
            if (freed) trace += (trace.empty() ? "" : " ") + call.name;
            if (call.name == "ListFree" || call.name == "CheckListFree") freed = true;
        }
        return trace;
    }
    // Answers the next pick list with OK and the text, or the index when the text is empty.
    void Choose(const std::string& text, int index = -1) { Choose(display, text, index); }
    static void Choose(lwtest::ScriptedDisplay& display, const std::string& text, int index = -1)
    {
        // A list answers Cancel unless told otherwise, so OK has to be scripted. Only one of the
        // two answers below is set, and it must match how the command reads its list: editing or
        // changing a measurement goes by index, while deleting one and the point and object
        // commands go by text.
        display.AnswerBool("ListShow", true);
        if (text.empty())
            display.AnswerInt("ListSelectedIndex", index);
        else
            display.AnswerText("ListSelectedText", text);
    }

    lw::pMeasureType waist, hip, neck;
    lw::pMacPointType a, b;
    lw::StyleTree* child = nullptr;
    MainWithWindows main;
    RecordingStyleWindow window{&baseStyle()};
};

using Command = std::function<void(lw::LWDisplay&)>;

TEST_F(ListCommandsTest, EachPickListHasItsCaptionAndEntriesAndCancelDoesNothing)
{
    struct Case {
        const char* name;
        Command run;
        const char* caption;
        const char* entries;
    };
    // The project's none measurement appears in no list. Edit Measure prints values with three
    // decimals and Change Measure without padding. The last command offers only STATIC and MATH
    // measurements, so Neck, a DIST one, is left out; its lambda also checks that Cancel returns
    // null.
    const Case cases[] = {
        {"EditMeasureFromList", [](lw::LWDisplay& d) { lw::EditMeasureFromList(d); }, "Edit Measure",
         "Waist (30.000)|Hip (40.500)|Neck (15.000)"},
        {"ChangeMeasureFromList", [](lw::LWDisplay& d) { lw::ChangeMeasureFromList(d); }, "Change Measure",
         "Waist (30)|Hip (40.5)|Neck (0)"},
        {"DeleteMeasureFromList", [](lw::LWDisplay& d) { lw::DeleteMeasureFromList(d); }, "Delete Measure",
         "Waist|Hip|Neck"},
        {"EditPointFromList", [](lw::LWDisplay& d) { lw::EditPointFromList(d); }, "Edit Point", "Start|A|B"},
        {"ChangePointFromList", [](lw::LWDisplay& d) { lw::ChangePointFromList(d); }, "Change Point",
         "Start|A|B"},
        {"DeletePointFromList", [](lw::LWDisplay& d) { lw::DeletePointFromList(d); }, "Delete Point",
         "Start|A|B"},
        {"DeleteObjectFromList", [](lw::LWDisplay& d) { lw::DeleteObjectFromList(d); }, "Delete Object",
         "Front|Label"},
        {"EditObjectFromList", [](lw::LWDisplay& d) { lw::EditObjectFromList(d); }, "Edit Object",
         "Front|Label"},
        {"InsertPointFromList", [](lw::LWDisplay& d) { lw::InsertPointFromList(d); }, "Insert Point",
         "Start|A|B"},
        {"ModifyMeasureFromList", [](lw::LWDisplay& d) { EXPECT_EQ(lw::ModifyMeasureFromList(d), nullptr); },
         "Edit Measure", "Waist|Hip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new display for each command keeps calls and answers of one case out of the next.
        lwtest::ScriptedDisplay lists;  // ListShow answers Cancel
        main.calls.clear();
        c.run(lists);
        EXPECT_EQ(Args(lists, "ListCreate"), c.caption);
        EXPECT_EQ(Args(lists, "ListAdd"), c.entries);
        EXPECT_EQ(lists.CallCount("ListFree"), 1);
        // The list must be freed on Cancel too, and as the very last call, which also shows that
        // no action followed.
        EXPECT_EQ(lists.calls().back().name, "ListFree");
        // The name is turned into a std::string because comparing two C strings with == would
        // compare their addresses. Editing an object is the one command here that updates the
        // command states even after Cancel.
        const std::string afterCancel =
            c.name == std::string("EditObjectFromList") ? "UpdateCommandStates" : "";
        EXPECT_EQ(main.Trace(), afterCancel);
    }
    EXPECT_EQ(PointNames(baseStyle()), "Start A B");
    EXPECT_EQ(ObjectNames(baseStyle()), "Front Label");
    // Four are Waist, Hip, Neck and the none measurement.
    EXPECT_EQ(project().Measurements.size(), 4u);
}

TEST_F(ListCommandsTest, OkRunsTheActionOnTheChosenItemAfterTheListIsFreed)
{
    struct Case {
        const char* name;
        Command run;
        const char* text;
        int index;
        const char* displayAfter;  // the display's calls after ListFree
        const char* argument;      // the first argument of the last call after ListFree, "" for none
        const char* mainAfter;
    };
    // The display logs a pointer argument as "ptr", so the first two cases show that an item was
    // passed on but not which one; the next test checks its identity. An index of -1 with no text
    // stands for OK with nothing selected.
    const Case cases[] = {
        {"EditMeasureFromList", [](lw::LWDisplay& d) { lw::EditMeasureFromList(d); }, "", 1,
         "EditItemAndRefresh", "ptr", ""},
        {"ChangeMeasureFromList", [](lw::LWDisplay& d) { lw::ChangeMeasureFromList(d); }, "", 2,
         "ChangeMeasureType", "ptr", ""},
        {"EditPointFromList", [](lw::LWDisplay& d) { lw::EditPointFromList(d); }, "B", -1,
         "EditPoint RefreshView", "", "RefreshAfterPointChange(B)"},
        {"ChangePointFromList", [](lw::LWDisplay& d) { lw::ChangePointFromList(d); }, "A", -1,
         "ChangePointMethod RefreshView", "", "RefreshAfterPointChange(A)"},
        {"EditObjectFromList", [](lw::LWDisplay& d) { lw::EditObjectFromList(d); }, "Label", -1, "", "",
         "UpdateCommandStates"},
        // Nothing chosen: no action.
        {"EditMeasureFromList none", [](lw::LWDisplay& d) { lw::EditMeasureFromList(d); }, "", -1, "", "",
         ""},
        {"EditPointFromList none", [](lw::LWDisplay& d) { lw::EditPointFromList(d); }, "", -1, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lwtest::ScriptedDisplay lists;
        main.calls.clear();
        Choose(lists, c.text, c.index);
        c.run(lists);
        EXPECT_EQ(lists.CallCount("ListFree"), 1);
        EXPECT_EQ(CallsAfterFree(lists), c.displayAfter);
        // An empty expected argument skips the check, since at(0) would throw on a call logged
        // without arguments.
        if (*c.argument) {
            EXPECT_EQ(lists.calls().back().args.at(0), c.argument);
        }
        EXPECT_EQ(main.Trace(), c.mainAfter);
    }
    // The window's record is not cleared between cases, so this covers the whole table: only the
    // Label case reached the window.
    EXPECT_EQ(window.calls, std::vector<std::string>{"EditObjectByName(Label)"});
}

TEST_F(ListCommandsTest, MeasurementsAreChosenByIndexNotByText)
{
    // Two entries of the same display text: the second one is edited.
    const lw::pMeasureType twin = AddMeasure("Waist", "30", "STATIC");
    lw::pLoomwiseRoot edited;
    // The log would show just "ptr", so this display keeps the item itself. A local struct cannot
    // use the local variables of the function around it, hence the pointer to the result.
    struct Capture : lwtest::ScriptedDisplay {
        lw::pLoomwiseRoot* target = nullptr;
        bool EditItemAndRefresh(lw::pLoomwiseRoot item) override
        {
            *target = item;
            return true;
        }
    } capture;
    capture.target = &edited;
    capture.AnswerBool("ListShow", true);
    // Rows 0 to 2 are Waist, Hip and Neck, and row 3 is the twin. A search by the text "Waist
    // (30.000)" would stop at row 0.
    capture.AnswerInt("ListSelectedIndex", 3);
    EXPECT_TRUE(lw::EditMeasureFromList(capture));
    EXPECT_EQ(edited.get(), twin.get());

    // The derivable list skips other kinds when counting.
    Choose("", 1);
    // The editor has to be accepted, because a refused one yields null. The list offers Waist, Hip
    // and the twin, so index 1 is Hip.
    display.AnswerBool("EditItem", true);
    const lw::pMeasureType derived = lw::ModifyMeasureFromList(display);
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->Name, "Hip");
    EXPECT_EQ(derived->GetType(), "MATH");
}

TEST_F(ListCommandsTest, AProjectWithOnlyTheNoneMeasurementShowsAnEmptyList)
{
    project().Measurements.Remove(waist);
    project().Measurements.Remove(hip);
    project().Measurements.Remove(neck);
    // OK is answered with index 0 although the list has no rows. The command must treat that as
    // nothing chosen, return false and still free the list.
    Choose("", 0);
    EXPECT_FALSE(lw::EditMeasureFromList(display));
    EXPECT_EQ(display.CallCount("ListAdd"), 0);
    EXPECT_EQ(display.Trace(), "ListCreate ListShow ListSelectedIndex ListFree");
}

TEST_F(ListCommandsTest, DeleteMeasureDeletesOrShowsTheModelsReason)
{
    // Hip is used by a point: refused.
    b->SetMeasureParam("Len", "Hip");
    // Makes sure the measurement really counts as used, so that the refusal below has this cause.
    ASSERT_TRUE(project().IsMeasureReferenced("Hip", nullptr));
    Choose("Hip");
    lw::DeleteMeasureFromList(display);
    EXPECT_EQ(CallsAfterFree(), "ShowAlert");
    // Argument 0 is the message and argument 1 its caption. The message comes from the model, so
    // the test asks only that there is one.
    EXPECT_EQ(display.LastCall("ShowAlert").args.at(1), "Can not delete measure");
    EXPECT_FALSE(display.LastCall("ShowAlert").args.at(0).empty());
    EXPECT_NE(project().FindMeasure("Hip"), nullptr);
    EXPECT_EQ(main.Trace(), "");

    // Neck is free: deleted, and the project is to be saved again.
    display.ClearCalls();
    Choose("Neck");
    lw::DeleteMeasureFromList(display);
    EXPECT_EQ(project().FindMeasure("Neck"), nullptr);
    EXPECT_EQ(CallsAfterFree(), "");
    // The main window's record was not cleared in between, so this also confirms that the refused
    // deletion refreshed nothing.
    EXPECT_EQ(main.Trace(), "RefreshAll");
}

TEST_F(ListCommandsTest, DeletePointRunsTheModelsCheckedDeletion)
{
    b->SetPointParam("From", "A");  // B uses A
    const lw::pMacPointType c = lw::MakePoint("Cord");
    c->SetNameRaw("C");
    baseStyle().AppendPoint(c);
    // The child style already existed when C was made, so C is carried down to it as well; the
    // deletion below then has to remove it from both styles.
    baseStyle().AddPointToSubtree(*c, nullptr, false);
    Choose("A");
    lw::DeletePointFromList(display);
    EXPECT_EQ(PointNames(baseStyle()), "Start A B C");
    EXPECT_EQ(display.LastCall("ShowMessage").args.at(1), "Can not delete point");

    // CallsAfterFree starts at the first ListFree it finds, so the refused run's calls must go
    // first or they would show up in the trace of the second.
    display.ClearCalls();
    main.calls.clear();
    Choose("C");
    lw::DeletePointFromList(display);
    EXPECT_EQ(PointNames(baseStyle()), "Start A B");
    EXPECT_EQ(PointNames(*child), "Start A B");
    EXPECT_EQ(CallsAfterFree(), "RefreshView");
    EXPECT_EQ(main.Trace(), "RefreshAll");
}

TEST_F(ListCommandsTest, DeleteObjectRefusesAnObjectAPointUses)
{
    // The object is used only in the text of a point's code, not in a parameter, and that alone
    // has to block the deletion.
    b->CodeData = "x = @Object[Front].Hide;";
    Choose("Front");
    lw::DeleteObjectFromList(display);
    EXPECT_EQ(CallsAfterFree(), "ShowMessage");
    EXPECT_EQ(display.LastCall("ShowMessage").args.at(1), "Can not delete object");
    EXPECT_NE(display.LastCall("ShowMessage").args.at(0).find("Front"), std::string::npos);
    EXPECT_EQ(ObjectNames(baseStyle()), "Front Label");
    EXPECT_EQ(main.Trace(), "");
}

TEST_F(ListCommandsTest, DeleteObjectLeavesEveryStyleOfEveryPieceAfterItsEditorLetGo)
{
    // This window is not the active one, so the command can reach it only by asking
    // FindStyleWindow for the child style.
    RecordingStyleWindow childWindow(child);
    main.other = &childWindow;
    ASSERT_EQ(ObjectNames(*child), "Front Label");
    Choose("Front");
    lw::DeleteObjectFromList(display);
    EXPECT_EQ(ObjectNames(baseStyle()), "Label");
    EXPECT_EQ(ObjectNames(*child), "Label");
    // The other piece has its own Front, with no points in it. It goes too, because the deletion
    // follows the name through all pieces.
    EXPECT_EQ(ObjectNames(*project().NextPiece(&firstPiece())->Root), "");
    EXPECT_EQ(childWindow.calls, std::vector<std::string>{"AbandonObjectEdit(Front)"});
    // The window has to be told before the object is removed, while the name can still be found in
    // its style.
    EXPECT_TRUE(childWindow.stillThere);
    EXPECT_EQ(CallsAfterFree(), "RefreshView");
    EXPECT_EQ(main.Trace(), "RefreshAll");
}

TEST_F(ListCommandsTest, InsertPointStaysOnlyWhenItsMethodIsChosen)
{
    struct Case {
        bool chosen;
        const char* base;
        const char* child;
    };
    // The new point goes directly behind the chosen A, in the base style and the child alike. When
    // the method dialog is refused, both styles end up as they were.
    const Case cases[] = {{false, "Start A B", "Start A B"}, {true, "Start A New B", "Start A New B"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        display.ClearCalls();
        Choose("A");
        display.AnswerBool("ChangePointMethod", c.chosen);
        // Starting from true makes the check fail as well if the action never runs.
        bool placed = true;  // while its kind is chosen, no label of it lies over Start's
        display.methodAction = [&placed](lw::MacPointType& point) {
            // One finite coordinate already counts as placed, so the check passes only when
            // neither X nor Y is finite.
            placed = std::isfinite(point.X) || std::isfinite(point.Y);
        };
        lw::InsertPointFromList(display);
        EXPECT_EQ(CallsAfterFree(), "ChangePointMethod");
        if (c.chosen) {
            EXPECT_FALSE(placed);
        }
        EXPECT_EQ(PointNames(baseStyle()), c.base);
        EXPECT_EQ(PointNames(*child), c.child);
    }
    const lw::pMacPointType inserted = baseStyle().FindPoint("New");
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->GetType(), "Cord");
    // The refused first round must have given the name New back; otherwise the second round's
    // point would have become New(2).
    EXPECT_FALSE(project().PointExists("New(2)"));
}

TEST_F(ListCommandsTest, AnInsertedStepStaysOnlyWithACondition)
{
    struct Case {
        const char* measure;  // the step's condition; empty for none
        const char* base;
        const char* child;
    };
    const Case cases[] = {{"", "Start A B", "Start A B"}, {"Waist", "Start A New B", "Start A New B"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measure);
        display.ClearCalls();
        Choose("A");
        // The action plays the user's choice in the method dialog: it turns the new point into a
        // logic step and sets a condition only if the case has one.
        display.methodAction = [&c](lw::MacPointType& point) {
            point.SetPointType(lw::kIfKind);
            if (*c.measure) point.SetMeasureParam("Meas", c.measure);
        };
        // The dialog is accepted in both cases, so the missing condition is the only reason for
        // the first step to be dropped.
        display.AnswerBool("ChangePointMethod", true);
        lw::InsertPointFromList(display);
        EXPECT_EQ(PointNames(baseStyle()), c.base);
        EXPECT_EQ(PointNames(*child), c.child);
    }
    EXPECT_FALSE(project().PointExists("New(2)")) << "the dropped step's name is free again";
}

TEST_F(ListCommandsTest, DeriveMeasureKeepsAFormulaAndTurnsATableIntoOne)
{
    // Gives Hip a formula input, so that the clone can show whether the formula was carried over.
    hip->SetMeasureParam("Of", "Waist");
    struct Case {
        const char* name;
        lw::pMeasureType source;
        bool accepted;
        const char* kind;
        const char* to;
    };
    // A formula keeps its own parameters, so its To stays "(None)". A table becomes a MATH
    // measurement that refers back to its source: for Waist, To is "Waist" and both scales are 1.
    const Case cases[] = {
        {"MATH accepted", hip, true, "MATH", "(None)"},
        {"STATIC accepted", waist, true, "MATH", "Waist"},
        {"STATIC refused", waist, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        display.ClearCalls();
        display.AnswerBool("EditItem", c.accepted);
        const lw::pMeasureType clone = lw::DeriveMeasure(display, c.source);
        EXPECT_EQ(display.Trace(), "EditItem");
        EXPECT_EQ(display.LastCall("EditItem").args, (std::vector<std::string>{"false", "ptr", "0", "1"}));
        // A refused editor gives null, and the checks below would dereference it.
        if (!c.accepted) {
            EXPECT_EQ(clone, nullptr);
            continue;
        }
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone.get(), c.source.get());
        EXPECT_EQ(clone->Name, c.source->Name);
        EXPECT_EQ(clone->GetType(), c.kind);
        EXPECT_EQ(clone->GetMeasureParam("To"), c.to);
        if (c.source == hip) {
            EXPECT_EQ(clone->GetMeasureParam("Of"), "Waist");
            // The scales are set only when a table is turned into a formula; a measurement that
            // already is one must not receive them.
            EXPECT_FALSE(clone->HasConstant("ToScale"));
        } else {
            EXPECT_EQ(clone->GetConstant("ToScale", 0), 1.0);
            EXPECT_EQ(clone->GetConstant("FromScale", 0), 1.0);
        }
    }
    EXPECT_EQ(waist->GetType(), "STATIC");  // the source stays as it was
    // The clone is only handed to the caller. It is not added to the project, which still holds
    // the same four measurements.
    EXPECT_EQ(project().Measurements.size(), 4u);
}

TEST_F(ListCommandsTest, DisplayedPointsMarkTheProjectModifiedExactlyWhenAFlagChanged)
{
    b->Vis = false;
    struct Case {
        const char* name;
        bool ok;
        std::vector<bool> unchecked;  // Start, A, B
        const char* visible;          // A and B
        const char* mainTrace;
    };
    // An unchecked row means a visible point. With B hidden, {true, true, false} repeats the
    // present state and must not mark the project modified; {true, true, true} shows B, giving
    // "11", and {true, false, false} hides A, giving "00". Cancel neither marks nor repaints, but
    // still updates the command states.
    const Case cases[] = {
        {"cancel", false, {}, "10", "UpdateCommandStates"},
        {"unchanged", true, {true, true, false}, "10", "RepaintActiveStyleWindow UpdateCommandStates"},
        {"all unselected",
         true,
         {true, true, true},
         "11",
         "MarkModified RepaintActiveStyleWindow UpdateCommandStates"},
        {"hide A",
         true,
         {true, false, false},
         "00",
         "MarkModified RepaintActiveStyleWindow UpdateCommandStates"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases change the flags, so each one starts again from A visible and B hidden.
        a->Vis = true;
        b->Vis = false;
        display.ClearCalls();
        main.calls.clear();
        window.calls.clear();
        display.AnswerBool("CheckListShow", c.ok);
        // The answers are used up in row order, one for Start, A and B each. After Cancel no row
        // is asked, so that case has none.
        for (bool unchecked : c.unchecked) display.AnswerBool("CheckListIsUnchecked", unchecked);
        lw::ChooseDisplayedPoints(display);
        EXPECT_EQ(Args("CheckListCreate"), "Display Point");
        EXPECT_EQ(Args("CheckListAdd"), "Start|A|B");
        EXPECT_EQ(display.LastCall("CheckListAdd").args.at(1), "false");
        EXPECT_EQ(display.CallCount("CheckListFree"), 1);
        EXPECT_EQ(std::string(a->Vis ? "1" : "0") + (b->Vis ? "1" : "0"), c.visible);
        EXPECT_EQ(main.Trace(), c.mainTrace);
        // The object list is refreshed in every case, including Cancel.
        EXPECT_EQ(window.calls, std::vector<std::string>{"RefreshObjectList"});
    }
}

TEST_F(ListCommandsTest, DisplayedObjectsMarkTheProjectModifiedExactlyWhenAFlagChanged)
{
    struct Case {
        const char* name;
        bool ok;
        std::vector<bool> unchecked;
        const char* visible;  // Front and Label
        const char* mainTrace;
    };
    // Front starts visible and Label hidden, so {true, false} changes nothing. Unlike the point
    // command, this one leaves the main window alone on Cancel and updates the command states
    // before it repaints.
    const Case cases[] = {
        {"cancel", false, {}, "10", ""},
        {"unchanged", true, {true, false}, "10", "UpdateCommandStates RepaintActiveStyleWindow"},
        {"hide front",
         true,
         {false, false},
         "00",
         "MarkModified UpdateCommandStates RepaintActiveStyleWindow"},
    };
    // The pointers can be kept for all cases because the command changes only flags and leaves the
    // objects in place.
    lw::ObjectType* front = baseStyle().FindObject("Front");
    lw::ObjectType* label = baseStyle().FindObject("Label");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        front->Vis = 1;
        label->Vis = 0;
        display.ClearCalls();
        main.calls.clear();
        display.AnswerBool("CheckListShow", c.ok);
        for (bool unchecked : c.unchecked) display.AnswerBool("CheckListIsUnchecked", unchecked);
        lw::ChooseDisplayedObjects(display);
        EXPECT_EQ(Args("CheckListCreate"), "Display Object");
        EXPECT_EQ(Args("CheckListAdd"), "Front|Label");
        EXPECT_EQ(display.LastCall("CheckListAdd").args.at(1), "false");
        EXPECT_EQ(display.CallCount("CheckListFree"), 1);
        // Vis is a number for objects, so the two values are joined as digits: "10" is Front shown
        // and Label hidden.
        EXPECT_EQ(std::to_string(front->Vis) + std::to_string(label->Vis), c.visible);
        EXPECT_EQ(main.Trace(), c.mainTrace);
    }
}

TEST_F(ListCommandsTest, WindowCommandsDoNothingWithoutCurrentStyleOrActiveWindow)
{
    const std::function<void()> withoutStyle = [] { lw::CurrentStyleName = "Nowhere"; };
    const std::function<void()> withoutWindow = [this] { main.active = nullptr; };
    for (const auto& setup : {withoutStyle, withoutWindow}) {
        // Both conditions are restored before each setup, so each round lacks exactly one of them.
        lw::CurrentStyleName = baseStyle().Data.Caption;
        main.active = &window;
        setup();
        display.ClearCalls();
        main.calls.clear();
        lw::ChooseDisplayedObjects(display);
        lw::ChooseDisplayedPoints(display);
        lw::EditObjectFromList(display);
        // Not even ListCreate may appear: the commands have to check for the style and the window
        // before they open a list. Editing an object must not update the command states here
        // either.
        EXPECT_EQ(display.Trace(), "");
        EXPECT_EQ(main.Trace(), "");
    }
}

}  // namespace
