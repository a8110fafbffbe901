// The interactive input of selections, driven by a scripted driver against a scripted display: keys,
// picks and their distance, the selection window, the prompts, and the staged segment selection.
#include "runtime/selection.h"

#include "drawing/drawingdata.h"
#include "selectiontext.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lw {
namespace {

// Answers Scale, AskYesNo and ChooseItem from queues, ActiveSelection with what was last set (unless
// scripted), and records every call but the highlighting ones, which it only counts.
class ScriptedDisplay : public SelectIterface {
public:
    // Records the candidates in the order offered, then takes the next scripted index, or 0 (the
    // first) when none is queued. An index outside the list, such as -1, returns false and leaves
    // object and node as they were passed.
    bool ChooseItem(SelectType*, std::span<const Select> candidates, ObjectClass*& object,
                    PointClass*& node) override
    {
        std::string text = "choose";
        for (const Select& c : candidates) text += " " + NameOf(c.object) + "." + NameOf(c.node);
        calls.push_back(text);
        const int pick = Take(choices, 0);
        if (pick < 0 || pick >= static_cast<int>(candidates.size())) return false;
        object = candidates[pick].object;
        node = candidates[pick].node;
        return true;
    }
    void Refresh(int mode) override { calls.push_back("refresh " + std::to_string(mode)); }
    // An empty queue answers -1, which is neither yes nor no. The segment selection stops asking
    // on it, so a test that scripts too few answers does not make it ask forever.
    int AskYesNo(std::string_view question) override
    {
        calls.push_back("ask " + std::string(question));
        return Take(answers, -1);
    }
    void ShowStatus(std::string_view text) override { calls.push_back("status " + std::string(text)); }
    void ShowPrompt(std::string_view text) override { calls.push_back("prompt " + std::string(text)); }
    double Scale() override { return scale; }
    void ShowUnselected(PointClass*, ObjectClass*) override { ++highlights; }
    void ShowSelected(ObjectClass*, PointClass*, int) override { ++highlights; }
    // An optional of a pointer has three cases: unset falls back to the last selection set, set to
    // a selection reports that one, and set to null reports that none is active.
    SelectType* ActiveSelection() override { return scriptedActive ? *scriptedActive : active; }
    // The record tells only set from none. A test that cares which selection is active compares
    // the active member instead.
    void SetActiveSelection(SelectType* selection) override
    {
        active = selection;
        calls.push_back(std::string("active ") + (selection != nullptr ? "set" : "none"));
    }
    void EndSelection() override { calls.push_back("end"); }
    void WaitForPick() override { calls.push_back("wait"); }
    void WaitForSecondPick() override { calls.push_back("wait second"); }

    // The calls recorded since the last look, joined by " | ".
    std::string Calls()
    {
        // Looking also empties the record, so tests call this and drop the result to start a case
        // from a clean slate.
        std::string text;
        for (const std::string& c : calls) text += (text.empty() ? "" : " | ") + c;
        calls.clear();
        return text;
    }

    double scale = 1.0;
    std::deque<int> answers;
    std::deque<int> choices;  // index of the candidate taken; -1 declines
    std::optional<SelectType*> scriptedActive;
    // Not owned. It points at selections that live in the test bodies, so it would dangle if a
    // selection did not withdraw itself when destroyed.
    SelectType* active = nullptr;
    int highlights = 0;
    std::vector<std::string> calls;

private:
    // Removes and returns the front value, so scripted values are used up in order, one per call;
    // an empty queue yields the given default.
    static int Take(std::deque<int>& queue, int otherwise)
    {
        if (queue.empty()) return otherwise;
        const int value = queue.front();
        queue.pop_front();
        return value;
    }
};

// One step of the driver: an input with its state, or ContinueInput.
struct Step {
    // Only Input uses the other fields. More and Done become ContinueInput(true) and
    // ContinueInput(false), so Step{Step::Done} needs nothing else.
    enum Kind { Input, More, Done } kind = Input;
    // As the tests use it, 0 starts the input, 1 takes a key or pick, 2 is idle movement and 3
    // finishes.
    int state = 1;
    double x = 0.0;
    double y = 0.0;
    char key = 0;
};

// Puts the state last, unlike the order of the fields in Step, so that a plain pick needs only its
// position and a key can be given without a state.
Step Pick(double x, double y, char key = 0, int state = 1)
{
    return {Step::Input, state, x, y, key};
}

void Drive(SelectType& s, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        if (step.kind == Step::Input) {
            // Set before each input because handling one changes it: a pick leaves the state at 2,
            // and a second pick sent without this line would count as idle movement and take
            // nothing.
            s.SetState(step.state);
            s.HandleInput(step.x, step.y, step.key);
        } else {
            s.ContinueInput(step.kind == Step::More);
        }
    }
}

struct NodeSpec {
    const char* name;
    double x;
    double y;
    int kind = NodeKind::Line;
};

class SelectionInputTest : public ::testing::Test {
protected:
    // Appends the nodes in the order listed and names them, so that results can be compared as
    // text such as "p.P2 p.P1". Tests also rely on this order when they step from the head to a
    // certain node.
    ObjectClass* Add(std::string_view name, const std::vector<NodeSpec>& nodes, int32_t group = 0)
    {
        ObjectClass* o = drawing.NewObject(ObjectKind::PolyLine);
        o->SetName(name);
        o->SetGroup(group);
        PointClass* last = nullptr;
        for (const NodeSpec& n : nodes) {
            // Handing the previous node back in keeps the chain in list order; it is null for the
            // first node.
            last = o->AddNode(n.x, n.y, n.kind, last);
            last->SetName(n.name);
        }
        return o;
    }
    void ClearDrawing()
    {
        while (drawing.Head() != nullptr) drawing.DeleteObject(drawing.Head());
    }
    // Counts what is really in the drawing, which includes the rectangle of an open selection
    // window. The window tests use this to see the rectangle come and go.
    size_t ObjectCount() const
    {
        size_t count = 0;
        for (ObjectClass* o = drawing.Head(); o != nullptr; o = o->Next()) ++count;
        return count;
    }

    // The order of these members matters. They are destroyed in reverse, so each scoped member
    // ends while the drawing or display it refers to still exists.
    DrawingData drawing;
    ScopedCurrentDrawing current{drawing};
    ScriptedDisplay display;
    ScopedSelectionDisplay scoped{display};
};

// --- Keys, picks, start and finish ---

TEST_F(SelectionInputTest, EachStateAndKeyDoesItsOneThing)
{
    // One input per case, with everything it leaves behind: items, state, window mode and display
    // calls. The state is looked at before the key: the finish case sends 'a' in state 3 and still
    // selects nothing.
    struct Case {
        const char* name;
        Step step;
        const char* items;
        int state;
        int windowMode;
        const char* calls;
    };
    // Items read newest first, so selecting all of P1 and P2 gives "p.P2 p.P1". The position
    // matters only for picks: 2.1 is 0.1 from P2 and 1.1 from P1, so P2 is taken, while 0.9 is
    // nearer to P1.
    const Case cases[] = {
        {"a selects all, position unused", Pick(90, 90, 'a'), "p.P2 p.P1", 2, 0,
         "status  Point selected - | status  Point selected -"},
        {"A likewise", Pick(90, 90, 'A'), "p.P2 p.P1", 2, 0,
         "status  Point selected - | status  Point selected -"},
        {"W requests a window", Pick(1, 0, 'W'), "", 2, 1, "refresh 2"},
        {"w likewise", Pick(1, 0, 'w'), "", 2, 1, "refresh 2"},
        {"another key picks", Pick(2.1, 0, 'x'), "p.P2", 2, 0, "active set | status  Point selected -"},
        {"no key picks", Pick(0.9, 0), "p.P1", 2, 0, "active set | status  Point selected -"},
        {"start", Pick(1, 0, 0, 0), "", 2, 0, "active set"},
        {"idle does nothing", Pick(1, 0, 0, 2), "", 2, 0, "active set"},
        {"finish", Pick(1, 0, 'a', 3), "", 3, 0, "active set | active none | status  *OK*  | end"},
    };
    Add("p", {{"P1", 1, 0}, {"P2", 2, 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous case recorded after its check, when its selection was deselected
        // and destroyed.
        display.Calls();
        SelectPoint s{KindFilter()};
        Drive(s, {c.step});
        EXPECT_EQ(ItemsText(s), c.items);
        EXPECT_EQ(s.State(), c.state);
        EXPECT_EQ(s.WindowMode(), c.windowMode);
        EXPECT_EQ(display.Calls(), c.calls);
        // Both flags are false because the selection is a local variable and must not be destroyed
        // by the call. The drawing is shared by the cases, so each one ends its selection before
        // the next begins.
        s.Deselect(false, false);
    }
}

// The reach is 100 divided by the scale, and the limit itself is outside. At scale 10 it is 100 /
// 10 = 10, so a distance of 9.9 is found and 10 is not; at scale 1 the same holds for 99.9 and
// 100.
TEST_F(SelectionInputTest, APickIsTakenOnlyStrictlyWithinTheReachOfTheScale)
{
    struct Case {
        bool objects;
        double scale;
        double distance;
        bool found;
    };
    const Case cases[] = {
        {false, 1, 99.9, true}, {false, 1, 100, false}, {false, 10, 9.9, true}, {false, 10, 10, false},
        {true, 1, 99.9, true},  {true, 1, 100, false},  {true, 10, 9.9, true},  {true, 10, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.objects ? "outline" : "node") + " at scale " + std::to_string(c.scale) +
                     ", distance " + std::to_string(c.distance));
        ClearDrawing();
        // An upright line at x = distance. From (0, 0) the outline is exactly that far away but
        // the nodes are farther: at 9.9 they are about 11.1 away, beyond the reach of 10, so a hit
        // proves that objects are measured to their outline.
        Add("o", {{"N1", c.distance, -5}, {"N2", c.distance, 5}});
        std::unique_ptr<SelectType> s;
        if (c.objects)
            s = std::make_unique<SelectObj>(KindFilter());
        else
            s = std::make_unique<SelectPoint>(KindFilter());
        display.scale = c.scale;
        // For nodes the pick is level with N2 at y = 5, which makes its distance to N2 exactly the
        // distance of the case.
        Drive(*s, {Pick(0, c.objects ? 0 : 5)});
        EXPECT_EQ(s->IsEmpty(), !c.found);
        // The state moves on to 2 whether or not the pick found anything.
        EXPECT_EQ(s->State(), 2);
    }
}

TEST_F(SelectionInputTest, EquallyNearNodesOfSeveralObjectsGoToTheChoiceLatestFirst)
{
    // A1 and B1 are both 1 away from the pick at (0, 0), so neither wins by distance. A2 and B2
    // are 9 away and must not be offered, although they are within reach.
    Add("a", {{"A1", -1, 0}, {"A2", -9, 0}});
    Add("b", {{"B1", 1, 0}, {"B2", 9, 0}});
    struct Case {
        int choice;
        const char* items;
    };
    const Case cases[] = {{0, "b.B1"}, {1, "a.A1"}, {-1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        display.Calls();
        SelectPoint s{KindFilter()};
        display.choices = {c.choice};
        Drive(s, {Pick(0, 0)});
        EXPECT_EQ(ItemsText(s), c.items);
        // Index 0 is the "active set" that begins a pick, so the choice comes second. The later
        // object b is offered first, which is why choice 0 gives b.B1. Using at() makes a missing
        // call throw instead of reading past the end.
        EXPECT_EQ(display.calls.at(1), "choose b.B1 a.A1");
        s.Deselect(false, false);
    }
}

// Each class picks as it does: adding, replacing, whole groups, plaid points, one object's nodes.
TEST_F(SelectionInputTest, EachClassTakesItsPickAsItDoes)
{
    // Makes group 1, which a and b join below; c stays ungrouped, so the cases can tell taking an
    // object from taking its group.
    drawing.NewGroup();
    ObjectClass* a = Add("a", {{"A1", 0, 0}, {"A2", 0, 10}}, 1);
    Add("b", {{"B1", 10, 0}, {"B2", 10, 10}}, 1);
    ObjectClass* c = Add("c", {{"C1", 20, 0}, {"C2", 20, 10}});
    // Each plaid point lies about 1.4 from the first node of its object, so the same picks at (0,
    // 0) and (20, 0) find nodes in the point classes and Q1 and Q2 in the plaid classes.
    a->AddPlaidPoint(1, 1)->SetName("Q1");
    c->AddPlaidPoint(19, 1)->SetName("Q2");
    struct Case {
        const char* name;
        std::function<std::unique_ptr<SelectType>()> make;
        std::vector<Step> steps;
        const char* items;
    };
    // SelectObj takes b along with a because they share a group, while SelectOneObj takes a alone.
    // SelectPoint drops A1 on its second pick, leaving C1. For SelectOneSegment the pick (20.5, 9)
    // is about 1.1 from C2 and 9 from C1, yet C1 is taken, because a segment is listed by the node
    // it starts from.
    const Case cases[] = {
        {"SelectObj adds",
         [] { return std::make_unique<SelectObj>(KindFilter()); },
         {Pick(0, 5), Pick(20, 5)},
         "c b a"},
        {"SelectOneObj replaces",
         [] { return std::make_unique<SelectOneObj>(KindFilter()); },
         {Pick(20, 5), Pick(0, 5)},
         "a"},
        {"SelectOneGroup takes the group",
         [] { return std::make_unique<SelectOneGroup>(KindFilter()); },
         {Pick(20, 5), Pick(0, 5)},
         "b a"},
        {"SelectPoint toggles",
         [] { return std::make_unique<SelectPoint>(KindFilter()); },
         {Pick(0, 0), Pick(20, 0), Pick(0, 0)},
         "c.C1"},
        {"SelectOnePoint replaces",
         [] { return std::make_unique<SelectOnePoint>(KindFilter()); },
         {Pick(0, 0), Pick(20, 0)},
         "c.C1"},
        {"SelectOnePlaid takes plaid points",
         [] { return std::make_unique<SelectOnePlaid>(KindFilter()); },
         {Pick(0, 0), Pick(20, 0)},
         "c.Q2"},
        {"SelectPlaid adds plaid points",
         [] { return std::make_unique<SelectPlaid>(KindFilter()); },
         {Pick(0, 0), Pick(20, 0)},
         "c.Q2 a.Q1"},
        {"SelectOneSegment takes the segment's start",
         [] { return std::make_unique<SelectOneSegment>(KindFilter()); },
         {Pick(20.5, 9)},
         "c.C1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<SelectType> s = k.make();
        Drive(*s, k.steps);
        EXPECT_EQ(ItemsText(*s), k.items);
        s->Deselect(false, false);
    }
}

TEST_F(SelectionInputTest, AFixedObjectIsTheOnlyOneWhoseNodesArePicked)
{
    // B1 lies exactly on the pick, yet A1, 1 away, is taken while a is fixed. Once the fixed
    // object is cleared the same pick takes B1, and A1 stays selected.
    ObjectClass* a = Add("a", {{"A1", 0, 0}, {"A2", 5, 0}});
    Add("b", {{"B1", 1, 0}});
    SelectPoint s{KindFilter()};
    s.SetFixedObject(a);
    Drive(s, {Pick(1, 0)});
    EXPECT_EQ(ItemsText(s), "a.A1");
    s.SetFixedObject(nullptr);
    Drive(s, {Pick(1, 0)});
    EXPECT_EQ(ItemsText(s), "b.B1 a.A1");
}

// Gives the same calls as an input in state 3, but without the "active set" that comes first when
// an input is handled.
TEST_F(SelectionInputTest, FinishEndsTheInput)
{
    SelectObj s{KindFilter()};
    s.Finish();
    EXPECT_EQ(display.Calls(), "active none | status  *OK*  | end");
}

TEST_F(SelectionInputTest, EveryClassHasItsPromptsAndInputMode)
{
    // The mode is the number that SetInputMode passes to Refresh. An empty second prompt is the
    // expected text for the group and piece classes, and the trailing space in the point prompts
    // is part of the text compared.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<SelectType>()> make;
        const char* prompt;
        const char* second;
        int mode;
    };
    const char* objectSecond = "Select object (selection done is RightMouse) :";
    const char* pointSecond = "Select point (selection done is RightMouse) :";
    const Case cases[] = {
        {"SelectObj", [] { return std::make_unique<SelectObj>(KindFilter()); },
         "Select Object(s) :", objectSecond, 0},
        {"SelectOneObj", [] { return std::make_unique<SelectOneObj>(KindFilter()); },
         "Select an Object :", objectSecond, 2},
        {"SelectOneGroup", [] { return std::make_unique<SelectOneGroup>(KindFilter()); },
         "Select a Group :", "", 2},
        {"SelectOneMarkerPiece", [] { return std::make_unique<SelectOneMarkerPiece>(KindFilter()); },
         "Select a Piece :", "", 2},
        {"SelectPoint", [] { return std::make_unique<SelectPoint>(KindFilter()); },
         "Select Point(s) : ", pointSecond, 1},
        {"SelectOnePoint", [] { return std::make_unique<SelectOnePoint>(KindFilter()); },
         "Select a Point : ", pointSecond, 2},
        {"SelectOneSegment", [] { return std::make_unique<SelectOneSegment>(KindFilter()); },
         "Select start of segment :", "Select first point of a segment :", 2},
        {"SelectSegment", [] { return std::make_unique<SelectSegment>(KindFilter()); },
         "Select start of segment :", "Select first point of a segment :", 2},
        {"SelectOnePlaid", [] { return std::make_unique<SelectOnePlaid>(KindFilter()); },
         "Select a Point : ", pointSecond, 2},
        {"SelectPlaid", [] { return std::make_unique<SelectPlaid>(KindFilter()); },
         "Select Point(s) : ", pointSecond, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SelectType> s = c.make();
        s->PromptFirst();
        s->SetInputMode();
        EXPECT_EQ(display.Calls(),
                  std::string("prompt ") + c.prompt + " | refresh " + std::to_string(c.mode));
        EXPECT_EQ(s->SecondPromptText(), c.second);
    }
}

// --- The selection window ---

TEST_F(SelectionInputTest, AWindowOffersWhatLiesStrictlyInside)
{
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        const char* items;
    };
    // The first two cases span x from 1 to 4 and y from 2 to 5: In at (2, 3) is inside, Border at
    // x = 1 lies on the edge and is left out, and Out at x = 5 is beyond. Swapping the corners
    // changes nothing. In the third, both corners have x = 7, so only y between 2.5 and 6 counts
    // and all four nodes qualify.
    const Case cases[] = {
        {"corners (4, 2) and (1, 5)", 4, 2, 1, 5, "p.In"},
        {"corners (1, 5) and (4, 2)", 1, 5, 4, 2, "p.In"},
        {"one x: any x between the y values", 7, 6, 7, 2.5, "q.Far p.Out p.Border p.In"},
    };
    Add("p", {{"In", 2, 3}, {"Border", 1, 3}, {"Out", 5, 3}});
    Add("q", {{"Far", 9, 4}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        display.Calls();
        SelectPoint s{KindFilter()};
        // The key sets window mode 1; the next input, here an idle one, asks for the first corner
        // and moves to mode 2. Mode 3 follows the first corner, and the second corner returns to
        // 0.
        Drive(s, {Pick(0, 0, 'W'), Pick(0, 0, 0, 2)});
        EXPECT_EQ(s.WindowMode(), 2);
        Drive(s, {Pick(c.x1, c.y1)});
        EXPECT_EQ(s.WindowMode(), 3);
        // The objects p and q plus the window's own rectangle, which stands in the drawing until
        // the window ends.
        ASSERT_EQ(ObjectCount(), 3u);
        Drive(s, {Pick(3, 3, 0, 2)});  // the rectangle follows; nothing is offered
        EXPECT_TRUE(s.IsEmpty());
        Drive(s, {Pick(c.x2, c.y2)});
        EXPECT_EQ(ItemsText(s), c.items);
        EXPECT_EQ(s.WindowMode(), 0);
        EXPECT_EQ(s.State(), 2);
        EXPECT_EQ(ObjectCount(), 2u);
        const std::string calls = display.Calls();
        // Cuts the record before the first status message, so only the steps of the window are
        // compared. The closing "refresh 1" is the input mode of SelectPoint, as in the table of
        // prompts.
        EXPECT_EQ(calls.substr(0, calls.find(" | status")),
                  "refresh 2 | active set | prompt First point of selection window : | active set | "
                  "prompt Second point of selection window : | active set | active set | refresh 1");
        s.Deselect(false, false);
    }
}

// Both nodes of a are inside the window, but a is listed once. One node inside is enough for b,
// whose B2 lies outside; c has none inside and is not offered.
TEST_F(SelectionInputTest, AWindowOverObjectsOffersEachObjectOnce)
{
    Add("a", {{"A1", 1, 1}, {"A2", 2, 2}});
    Add("b", {{"B1", 3, 3}, {"B2", 9, 9}});
    Add("c", {{"C1", 8, 8}});
    SelectObj s{KindFilter()};
    Drive(s, {Pick(0, 0, 'W'), Pick(0, 0, 0, 2), Pick(0, 0), Pick(5, 5)});
    EXPECT_EQ(ItemsText(s), "b a");
    EXPECT_EQ(s.RecordCount(), 2u);
}

// Asking for more input normally waits for a pick. With a window open it instead deletes the
// rectangle, resets the window mode and returns to the start state, 0.
TEST_F(SelectionInputTest, ContinuingWithAnOpenWindowCancelsIt)
{
    Add("p", {{"P1", 1, 1}});
    SelectPoint s{KindFilter()};
    Drive(s, {Pick(0, 0, 'W'), Pick(0, 0, 0, 2), Pick(0, 0)});
    ASSERT_EQ(ObjectCount(), 2u);
    display.Calls();
    s.ContinueInput(true);
    EXPECT_EQ(ObjectCount(), 1u);
    EXPECT_EQ(s.WindowMode(), 0);
    EXPECT_EQ(s.State(), 0);
    EXPECT_EQ(display.Calls(), "active set | refresh 1 | prompt Selection window canceled ");
    // Without a window, more input is waited for, or the stage completes.
    s.ContinueInput(true);
    // With no window left, false completes the stage: the selection stops being active and the
    // display gets mode 2.
    s.ContinueInput(false);
    EXPECT_EQ(display.Calls(), "wait | active none | refresh 2");
}

// A rectangle that is gone, or in a drawing no longer current, ends the window untouched.
TEST_F(SelectionInputTest, AWindowWhoseRectangleIsGoneEndsWithoutTouchingIt)
{
    // The selection must find out that its rectangle is gone, or not in the current drawing,
    // before the second corner reaches it; otherwise the deleted case would use a freed object.
    Add("p", {{"P1", 1, 1}});
    for (bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "deleted" : "another drawing current");
        SelectPoint s{KindFilter()};
        Drive(s, {Pick(0, 0, 'W'), Pick(0, 0, 0, 2), Pick(0, 0)});
        // The rectangle was added last, after p, so it is the drawing's tail.
        ObjectClass* rectangle = drawing.Tail();
        if (deleted) {
            drawing.DeleteObject(rectangle);
            Drive(s, {Pick(5, 5)});
        } else {
            DrawingData other;
            ScopedCurrentDrawing otherCurrent{other};
            Drive(s, {Pick(5, 5)});
            EXPECT_EQ(drawing.Tail(), rectangle);
            // The pick at (5, 5) did not move the rectangle: its last node still has the y of the
            // first corner, 0.
            EXPECT_EQ(rectangle->Tail()->Y(), 0.0);
            // The selection leaves the rectangle standing here, so the test removes it itself and
            // the count below is 1 in both cases.
            drawing.DeleteObject(rectangle);
        }
        EXPECT_EQ(s.WindowMode(), 0);
        EXPECT_TRUE(s.IsEmpty());
        EXPECT_EQ(ObjectCount(), 1u);
    }
}

// Checks both sides: destroying the active selection leaves none active, while destroying one that
// is not active leaves the other in place.
TEST_F(SelectionInputTest, ASelectionDestroyedWhileActiveIsActiveNoLonger)
{
    Add("p", {{"P1", 1, 1}});
    auto s = std::make_unique<SelectPoint>(KindFilter());
    Drive(*s, {Pick(1, 1)});
    ASSERT_EQ(display.active, s.get());
    s.reset();
    EXPECT_EQ(display.active, nullptr);
    SelectPoint other{KindFilter()};
    // Set directly, without an input, so that `passing` is never the active one.
    display.active = &other;
    {
        SelectPoint passing{KindFilter()};
    }
    EXPECT_EQ(display.active, &other);
}

// --- The segment selection on a closed outline A-F ---

class SegmentInputTest : public SelectionInputTest {
protected:
    // Start pick, end of the start stage, end pick, end of the end stage.
    void PickSegment(SelectSegment& s, PlanePoint start, PlanePoint end)
    {
        // Done closes each stage. The first one sends the following pick to the end selection, and
        // the second works out the stretch and asks about it if both ways are open.
        Drive(s, {Pick(start.x, start.y), Step{Step::Done}, Pick(end.x, end.y), Step{Step::Done}});
    }
    // A(0, 0) B(1, 0) C(2, 0) D(2, 5) E(1, 5) F(0, 5): A to C is shorter forward.
    ObjectClass* ShortForward(int kindOfA = NodeKind::Line)
    {
        return Add("o",
                   {{"A", 0, 0, kindOfA}, {"B", 1, 0}, {"C", 2, 0}, {"D", 2, 5}, {"E", 1, 5}, {"F", 0, 5}});
    }
};

TEST_F(SegmentInputTest, TheWayIsChosenByLengthOrByAnOpenEnd)
{
    struct Case {
        const char* name;
        std::vector<NodeSpec> nodes;
        const char* items;
        bool asked;
    };
    // Items are the start nodes of the segments, so the node where the way ends is not listed: A
    // and B stand for A-B and B-C. The second case has 10 + 1 = 11 forward against 2 + 2 + 2 + 4.1
    // = 10.1 from C back to A, so C to F is taken. In the third, the open end A blocks the shorter
    // forward way, and with one way left there is no question.
    const Case cases[] = {
        {"forward shorter",
         {{"A", 0, 0}, {"B", 1, 0}, {"C", 2, 0}, {"D", 2, 5}, {"E", 1, 5}, {"F", 0, 5}},
         "o.A o.B",
         true},
        {"backward shorter",
         {{"A", 0, 0}, {"B", 10, 0}, {"C", 10, 1}, {"D", 8, 1}, {"E", 6, 1}, {"F", 4, 1}},
         "o.C o.D o.E o.F",
         true},
        {"open end on the forward way",
         {{"A", 0, 0, NodeKind::OpenEnd}, {"B", 1, 0}, {"C", 2, 0}, {"D", 2, 5}, {"E", 1, 5}, {"F", 0, 5}},
         "o.C o.D o.E o.F",
         false},
        {"curve control as end",
         {{"A", 0, 0},
          {"B", 1, 0, NodeKind::CurveStart},
          {"C", 2, 0, NodeKind::CurveControl},
          {"D", 3, 0},
          {"E", 3, 5},
          {"F", 0, 5}},
         "o.A o.B",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearDrawing();
        ObjectClass* o = Add("o", c.nodes);
        const PointClass* a = o->Head();
        const PointClass* cNode = a->Next()->Next();
        SelectSegment s{KindFilter()};
        // Yes to the first question. Assigning replaces an answer that a case without a question
        // left unused.
        display.answers = {1};
        display.Calls();
        PickSegment(s, a->Position(), cNode->Position());
        EXPECT_EQ(ItemsText(s), c.items);
        const std::string calls = display.Calls();
        EXPECT_NE(calls.find("prompt Select end of segment :"), std::string::npos);
        EXPECT_EQ(calls.find("ask Is this the correct selection?") != std::string::npos, c.asked);
        // The text after the last separator, which is 3 characters long, is the final call: the
        // input ends with no selection active.
        EXPECT_EQ(calls.substr(calls.rfind(" | ") + 3), "active none");
        EXPECT_EQ(s.StartSelection(), nullptr);
        EXPECT_EQ(s.EndSelection(), nullptr);
        EXPECT_TRUE(s.InputEnded());
        s.Deselect(false, false);
    }
}

TEST_F(SegmentInputTest, TheAnswerNoSwitchesTheWayAndNeitherStopsWithTheItems)
{
    struct Case {
        std::deque<int> answers;
        const char* items;
        int asked;
    };
    // Each 0 switches to the other way and asks again, so {0, 0, 1} goes from A-B to C-F and back
    // in three questions. Both 1 and -1 stop with the way shown at that moment.
    const Case cases[] = {
        {{1}, "o.A o.B", 1}, {{0, 1}, "o.C o.D o.E o.F", 2}, {{0, 0, 1}, "o.A o.B", 3}, {{-1}, "o.A o.B", 1}};
    ShortForward();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        SelectSegment s{KindFilter()};
        display.answers = c.answers;
        display.calls.clear();
        PickSegment(s, {0, 0}, {2, 0});
        EXPECT_EQ(ItemsText(s), c.items);
        int asked = 0;
        // The comparison adds 1 for each matching call.
        for (const std::string& call : display.calls) asked += call == "ask Is this the correct selection?";
        EXPECT_EQ(asked, c.asked);
        // The input has ended: nothing more reaches the gone inner selections.
        display.Calls();
        Drive(s, {Pick(1, 0), Step{Step::More}, Step{Step::Done}});
        s.CompleteStage();
        EXPECT_EQ(display.Calls(), "");
        EXPECT_EQ(ItemsText(s), c.items);
        s.Deselect(false, false);
    }
}

TEST_F(SegmentInputTest, KeysHaveNoEffectAndStagesWaitForTheirPicks)
{
    ShortForward();
    SelectSegment s{KindFilter()};
    // In a point selection 'W' would open a window; here the input counts as a pick at (0, 0) and
    // takes A. It goes to the inner start selection, so the outer one stays empty until both
    // stages are done.
    Drive(s, {Pick(0, 0, 'W'), Step{Step::More}});
    EXPECT_EQ(s.WindowMode(), 0);
    EXPECT_EQ(ItemsText(*s.StartSelection()), "o.A");
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(display.calls.back(), "wait second");
    // Likewise 'A' picks C instead of selecting all. Asking for more waits with "wait second" in
    // the start stage and "wait" in the end stage.
    Drive(s, {Step{Step::Done}, Pick(2, 0, 'A'), Step{Step::More}});
    EXPECT_EQ(ItemsText(*s.EndSelection()), "o.C");
    EXPECT_EQ(display.calls.back(), "wait");
    display.answers = {1};
    Drive(s, {Step{Step::Done}});
    EXPECT_EQ(ItemsText(s), "o.A o.B");
}

// Start pick of nothing, nodes on two objects, nodes gone: the stage ends as without an end pick.
TEST_F(SegmentInputTest, AStretchWithoutTwoLiveNodesOfOneObjectEndsEmpty)
{
    struct Case {
        const char* name;
        PlanePoint start;
        std::function<void(SelectSegment&, ObjectClass* o, ObjectClass* other)> between;
        PlanePoint end;
    };
    // The point (500, 500) is about 700 from the outline, far beyond the reach of 100 at scale 1,
    // so it finds nothing. In the second case the end selection is fixed to `other`, so its pick
    // takes X1. In the third, C is picked and the object then deleted, so both inner selections
    // refer to nodes that no longer exist.
    const Case cases[] = {
        {"start found nothing", {500, 500}, nullptr, {2, 0}},
        {"end on another object",
         {0, 0},
         [](SelectSegment& s, ObjectClass*, ObjectClass* other) { s.EndSelection()->SetFixedObject(other); },
         {30, 0}},
        {"object deleted before the end stage",
         {0, 0},
         [this](SelectSegment& s, ObjectClass* o, ObjectClass*) {
             Drive(s, {Pick(2, 0)});
             drawing.DeleteObject(o);
         },
         {500, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearDrawing();
        ObjectClass* o = ShortForward();
        ObjectClass* other = Add("other", {{"X1", 30, 0}, {"X2", 31, 0}});
        SelectSegment s{KindFilter()};
        Drive(s, {Pick(c.start.x, c.start.y), Step{Step::Done}});
        // A case built with nullptr holds an empty function, and calling that would throw.
        if (c.between) c.between(s, o, other);
        display.Calls();
        Drive(s, {Pick(c.end.x, c.end.y), Step{Step::Done}});
        EXPECT_TRUE(s.IsEmpty());
        EXPECT_EQ(s.StartSelection(), nullptr);
        EXPECT_EQ(s.EndSelection(), nullptr);
        EXPECT_EQ(display.active, nullptr);
        EXPECT_EQ(display.Calls().find("ask"), std::string::npos);
        // The input has ended, so even a good pick on A starts nothing new.
        Drive(s, {Pick(0, 0), Step{Step::Done}});
        EXPECT_TRUE(s.IsEmpty());
    }
}

}  // namespace
}  // namespace lw
