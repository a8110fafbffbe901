// Objects and vertices: the vertex handlers through the style window's scenarios, copies, the pending
// curve start, texts, groups and the walk over the objects a style may refer to.
#include "model/objects.h"
#include "drawing/drawobject.h"
#include "modelfixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lwtest {
namespace {

using lw::ConnectionType;
using lw::ObjectType;

// Drives the vertex handlers of an object as the style window would, then reads the outcome back
// as short strings. A vertex stores its kind as a number, while its handler carries the behaviour;
// a curve start and its corner share one handler, so most tests check kinds and handler identity
// together. A start with no vertex after it waits in PendingXArc, which is static and so shared
// between objects and tests. The later tests cover copying, rebuilding from stored kinds, texts,
// groups and the walk over earlier pieces.
class ObjectsTest : public ModelTest {
protected:
    // The pending start is static state, so one left by an earlier test would otherwise reach into
    // this one; clearing it again at the end keeps the next test clear too.
    ObjectsTest() { lw::PendingXArc::Clear(); }
    ~ObjectsTest() override { lw::PendingXArc::Clear(); }

    // An object with a vertex on each named point, added as the style window adds them.
    static std::unique_ptr<ObjectType> MakeObject(std::initializer_list<const char*> points,
                                                  const std::string& name = "O")
    {
        // Vertices go in through AddPoint, the call that also completes a waiting curve start of
        // the same object.
        auto object = std::make_unique<ObjectType>();
        object->Name = name;
        for (const char* point : points) object->AddPoint(point);
        return object;
    }

    static ConnectionType* At(const ObjectType& object, int n) { return object.ConnectionAt(n); }

    // The vertex list's texts, joined by "|".
    static std::string Texts(const ObjectType& object)
    {
        // A line or start text ends in a blank while corner and open texts do not, so the expected
        // strings show "A [Line] |B" but "B [Corner]|C".
        std::string texts;
        for (ConnectionType* vertex : object.Connections)
            texts += (texts.empty() ? "" : "|") + vertex->Handler()->DisplayText(*vertex);
        return texts;
    }

    static std::string Kinds(const ObjectType& object)
    {
        // One digit per vertex: 0 line, 1 curve start, 2 corner, 3 open end. "012" is therefore a
        // line vertex followed by a pair.
        std::string kinds;
        for (const ConnectionType* vertex : object.Connections) kinds += std::to_string(vertex->Kind);
        return kinds;
    }

    static std::string PointNames(const ObjectType& object)
    {
        // The names are joined without a separator, so the tests keep to one-letter point names.
        std::string names;
        for (const ConnectionType* vertex : object.Connections) names += vertex->PointName;
        return names;
    }

    // The preview's node kinds, drawn in the base style.
    std::string Nodes(const ObjectType& object)
    {
        // Every vertex draws into the same polyline, and the node kinds are read back as letters.
        // A vertex whose point the base style lacks adds no node, so the result can be shorter
        // than the vertex list.
        lw::ObjectClass drawing(lw::ObjectKind::PolyLine);
        for (ConnectionType* vertex : object.Connections)
            vertex->Handler()->Draw(*vertex, &baseStyle(), drawing);
        std::string nodes;
        for (lw::PointClass* node = drawing.Head(); node; node = node->Next())
            nodes += static_cast<char>(node->Kind());
        return nodes;
    }

    void AddPoints(std::initializer_list<const char*> names)
    {
        // x goes up before it is used, so the first name lies at (1, 2), the second at (2, 4) and
        // the third at (3, 6).
        double x = 0;
        for (const char* name : names) {
            lw::pMacPointType point = AddPoint(baseStyle(), name);
            point->X = ++x;
            point->Y = 2 * x;
        }
    }
};

TEST_F(ObjectsTest, NewObjectIsClosedAndStaysSoAfterRebuild)
{
    ObjectType object;
    EXPECT_TRUE(object.Closed);
    EXPECT_EQ(object.Vis, 1);
    EXPECT_FALSE(object.UseParent);
    // Rebuilding derives Closed from the vertices, and an object without vertices has no open end,
    // so it must come out closed.
    object.RebuildHandlers();
    EXPECT_TRUE(object.Closed);
    EXPECT_EQ(object.ConnectionAt(0), nullptr);
}

TEST_F(ObjectsTest, LineVerticesOfAnOpenAndAClosedObject)
{
    AddPoints({"A", "B", "C"});
    auto object = MakeObject({"A", "B", "C"});
    // Opening an object rewrites the kind of its last vertex from 0 to 3, and closing it puts the
    // 0 back; the vertices before it keep theirs.
    object->SetOpen();
    EXPECT_EQ(Texts(*object), "A [Line] |B [Line] |C [Open]");
    EXPECT_EQ(Kinds(*object), "003");
    EXPECT_EQ(Nodes(*object), "LLO");
    object->SetClosed(true);
    EXPECT_EQ(Texts(*object), "A [Line] |B [Line] |C [Line] ");
    EXPECT_EQ(Kinds(*object), "000");
    EXPECT_EQ(Nodes(*object), "LLL");
}

TEST_F(ObjectsTest, PreviewNodesLieOnThePointsWithTheirNotches)
{
    AddPoints({"A", "B"});
    auto object = MakeObject({"A", "B", "Missing"});
    // SetNotch takes the notch code and then the direction. The drawn node holds the opposite
    // direction: false on A comes out as true, and true on B as false.
    At(*object, 0)->Handler()->SetNotch(*At(*object, 0), 3, false);
    At(*object, 1)->Handler()->SetNotch(*At(*object, 1), 9, true);
    lw::ObjectClass drawing(lw::ObjectKind::PolyLine);
    for (ConnectionType* vertex : object->Connections)
        vertex->Handler()->Draw(*vertex, &baseStyle(), drawing);
    ASSERT_EQ(drawing.NodeCount(), 2);  // the vertex whose point is missing is left out
    const lw::PointClass* a = drawing.Head();
    EXPECT_EQ(a->X(), 1.0);
    EXPECT_EQ(a->Y(), 2.0);
    EXPECT_EQ(a->NotchType(), 3);
    EXPECT_TRUE(a->NotchDir());  // set when the vertex's direction is clear
    const lw::PointClass* b = a->Next();
    EXPECT_EQ(b->NotchType(), 0);  // notch codes outside 1..5 draw no notch
    EXPECT_FALSE(b->NotchDir());
}

TEST_F(ObjectsTest, ChangingAMiddleVertexToArcStartPairsItWithItsSuccessor)
{
    AddPoints({"A", "B", "C"});
    auto object = MakeObject({"A", "B", "C"});
    ConnectionType* b = At(*object, 1);
    // The second argument is an entry in the vertex's own list of kind names, not a stored kind.
    // For a line vertex entry 1 is "XArc Start" and entry 2 "XArc Corner"; for a start or a corner
    // entry 1 is "Line".
    b->Handler()->ChangeKind(*b, 1);
    ConnectionType* c = At(*object, 2);
    // The pair holds one handler object between them, not two alike, so this compares identity.
    EXPECT_EQ(b->SharedHandler(), c->SharedHandler());
    EXPECT_NE(dynamic_cast<lw::ConnArcHandler*>(b->Handler()), nullptr);
    // C already follows B and becomes the corner at once, so nothing is left waiting.
    EXPECT_FALSE(lw::PendingXArc::IsAwaiting());
    EXPECT_EQ(Texts(*object), "A [Line] |B [XArc] |C [Corner]");
    EXPECT_EQ(Kinds(*object), "012");
    EXPECT_EQ(Nodes(*object), "LXC");
    object->SetOpen();
    // In the open object the pair at the end no longer draws its X and C nodes; a single O stands
    // in their place.
    EXPECT_EQ(Nodes(*object), "LO");
    // Only the start of a pair can carry a notch; the corner refuses one.
    EXPECT_TRUE(b->Handler()->CanNotch(*b));
    EXPECT_FALSE(c->Handler()->CanNotch(*c));
}

TEST_F(ObjectsTest, LastVertexChangedToArcStartTakesTheNextAddedPointAsCorner)
{
    auto object = MakeObject({"A", "B"});
    ConnectionType* b = At(*object, 1);
    // B is the last vertex, so it has no successor to take as corner and the start is left
    // pending.
    b->Handler()->ChangeKind(*b, 1);
    EXPECT_TRUE(lw::PendingXArc::IsAwaiting());
    // The added vertex becomes the corner instead of a line vertex, which also ends the wait.
    ConnectionType* c = object->AddPoint("C");
    EXPECT_FALSE(lw::PendingXArc::IsAwaiting());
    EXPECT_EQ(c->SharedHandler(), b->SharedHandler());
    EXPECT_EQ(Kinds(*object), "012");
}

TEST_F(ObjectsTest, FirstVertexChangedToCornerChangesNothing)
{
    auto object = MakeObject({"A", "B"});
    ConnectionType* a = At(*object, 0);
    lw::ConnectionHandler* before = a->Handler();
    // Entry 2 asks for a corner, which needs a start before it. The first vertex has no
    // predecessor, so the request is dropped and even the handler object stays the same.
    a->Handler()->ChangeKind(*a, 2);
    EXPECT_EQ(a->Handler(), before);
    EXPECT_EQ(Kinds(*object), "00");
}

TEST_F(ObjectsTest, ChangingToCornerPairsTheVertexWithItsPredecessor)
{
    auto object = MakeObject({"A", "B", "C"});
    ConnectionType* c = At(*object, 2);
    // Asking for a corner on C also turns B into the start, though B itself was never changed by
    // the caller.
    c->Handler()->ChangeKind(*c, 2);
    EXPECT_EQ(At(*object, 1)->SharedHandler(), c->SharedHandler());
    EXPECT_EQ(Texts(*object), "A [Line] |B [XArc] |C [Corner]");
}

TEST_F(ObjectsTest, InsertingAfterTheStartMakesTheNewPointTheCorner)
{
    auto object = MakeObject({"A", "B", "C"});
    ConnectionType* b = At(*object, 1);
    b->Handler()->ChangeKind(*b, 1);
    At(*object, 2)->Notch = 2;
    // A pair has just one corner, and it must directly follow its start. D lands between B and C,
    // so D takes over as corner and C falls back to a line vertex: "012" becomes "0120".
    b->Handler()->InsertAfter(*b, "D");
    EXPECT_EQ(PointNames(*object), "ABDC");
    EXPECT_EQ(Kinds(*object), "0120");
    EXPECT_EQ(At(*object, 2)->Notch, 2);  // the corner keeps its notch, now on D
    EXPECT_EQ(At(*object, 2)->SharedHandler(), b->SharedHandler());
}

TEST_F(ObjectsTest, InsertingAfterAStartAwaitingItsCornerGivesItThatCorner)
{
    auto object = MakeObject({"A", "B"});
    ConnectionType* b = At(*object, 1);
    b->Handler()->ChangeKind(*b, 1);
    ASSERT_TRUE(lw::PendingXArc::IsAwaiting());
    // Inserting after a waiting start completes it just as AddPoint does.
    b->Handler()->InsertAfter(*b, "C");
    EXPECT_FALSE(lw::PendingXArc::IsAwaiting());
    EXPECT_EQ(PointNames(*object), "ABC");
    EXPECT_EQ(Kinds(*object), "012");
    // With the wait over, the next point is a plain line vertex; a start still pending would have
    // claimed it.
    object->AddPoint("D");
    EXPECT_EQ(Kinds(*object), "0120");
}

TEST_F(ObjectsTest, InsertingAfterACornerOrALineVertexAddsALineVertex)
{
    auto object = MakeObject({"A", "B", "C"});
    ConnectionType* b = At(*object, 1);
    b->Handler()->ChangeKind(*b, 1);
    ConnectionType* c = At(*object, 2);
    // D goes after the corner, outside the pair, so B and C stay paired. E then goes in after A
    // and shifts the pair along without splitting it, giving kinds "00120".
    c->Handler()->InsertAfter(*c, "D");
    ConnectionType* a = At(*object, 0);
    a->Handler()->InsertAfter(*a, "E");
    EXPECT_EQ(PointNames(*object), "AEBCD");
    EXPECT_EQ(Kinds(*object), "00120");
}

TEST_F(ObjectsTest, RemovingEitherVertexOfAPairLeavesTheOtherALineVertex)
{
    struct Case {
        const char* name;
        int removed;
        const char* left;
    } cases[] = {{"corner", 2, "AB"}, {"start", 1, "AC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = MakeObject({"A", "B", "C"});
        ConnectionType* b = At(*object, 1);
        b->Handler()->ChangeKind(*b, 1);
        // A weak pointer watches the handler without keeping it alive; a shared one would hold it
        // and the expiry check below would fail.
        std::weak_ptr<lw::ConnectionHandler> arc = b->SharedHandler();
        ConnectionType* removed = At(*object, c.removed);
        removed->Handler()->RemoveConnection(*removed);
        EXPECT_EQ(PointNames(*object), c.left);
        EXPECT_TRUE(arc.expired());
        // Index 1 is the surviving partner in both cases: B when the corner goes, C when the start
        // goes.
        ConnectionType* partner = At(*object, 1);
        EXPECT_NE(dynamic_cast<lw::ConnLineHandler*>(partner->Handler()), nullptr);
        // The part of the expected names after "A" is the partner's name, so this reads "B [Line]
        // " or "C [Line] ".
        EXPECT_EQ(partner->Handler()->DisplayText(*partner), std::string(c.left).substr(1) + " [Line] ");
    }
}

TEST_F(ObjectsTest, DissolvingAPairGivesBothVerticesLineHandlersAndReleasesTheArc)
{
    auto object = MakeObject({"A", "B", "C"});
    ConnectionType* b = At(*object, 1);
    b->Handler()->ChangeKind(*b, 1);
    std::weak_ptr<lw::ConnectionHandler> arc = b->SharedHandler();
    ConnectionType* c = At(*object, 2);
    c->Handler()->ChangeKind(*c, 1);  // entry 1 of a corner's list is "Line"
    EXPECT_TRUE(arc.expired());
    // Line vertices do not share: after the split each has a handler of its own.
    EXPECT_NE(b->Handler(), c->Handler());
    EXPECT_EQ(Kinds(*object), "000");
}

TEST_F(ObjectsTest, KindNamesOfferTheCurrentKindFirst)
{
    auto object = MakeObject({"A", "B", "C"});
    ConnectionType* b = At(*object, 1);
    b->Handler()->ChangeKind(*b, 1);
    struct Case {
        int vertex;
        std::vector<std::string> names;
    } cases[] = {{0, {"Line", "XArc Start", "XArc Corner"}},
                 {1, {"XArc Start", "Line"}},
                 {2, {"XArc Corner", "Line"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertex);
        ConnectionType* vertex = At(*object, c.vertex);
        std::vector<std::string> names;
        // An empty name marks the end of the list, so the loop needs no count.
        for (int i = 0; !vertex->Handler()->KindName(*vertex, i).empty(); ++i)
            names.push_back(vertex->Handler()->KindName(*vertex, i));
        EXPECT_EQ(names, c.names);
        // The current kind is listed first, so its index is 0 whatever the stored kind number is.
        EXPECT_EQ(vertex->Handler()->KindIndex(*vertex), 0);
        EXPECT_TRUE(vertex->Handler()->CanChangeKind(*vertex));
        EXPECT_TRUE(vertex->Handler()->CanDelete(*vertex));
    }
}

// A vertex that joins a new pair leaves its former one: the former start stays a lone start, a former
// corner without its start becomes a line vertex. Every handler goes exactly once (checked by ASan).
TEST_F(ObjectsTest, ANeighbourTakenIntoANewPairLeavesItsFormerPair)
{
    auto object = MakeObject({"A", "B", "C", "D"});
    ConnectionType* c = At(*object, 2);
    c->Handler()->ChangeKind(*c, 1);  // pair (C, D)
    std::weak_ptr<lw::ConnectionHandler> former = c->SharedHandler();
    ConnectionType* b = At(*object, 1);
    // B needs its successor C as corner, but C is the start of (C, D). C changes sides and D, a
    // corner with no start, becomes a line vertex.
    b->Handler()->ChangeKind(*b, 1);  // pair (B, C): D loses its start
    EXPECT_TRUE(former.expired());
    EXPECT_EQ(b->SharedHandler(), c->SharedHandler());
    EXPECT_EQ(Kinds(*object), "0120");
    ConnectionType* d = At(*object, 3);
    EXPECT_NE(dynamic_cast<lw::ConnLineHandler*>(d->Handler()), nullptr);

    ConnectionType* a = At(*object, 0);
    a->Handler()->ChangeKind(*a, 1);  // pair (A, B): C loses its start
    EXPECT_EQ(Kinds(*object), "1200");
    EXPECT_EQ(Texts(*object), "A [XArc] |B [Corner]|C [Line] |D [Line] ");

    // C needs its predecessor B as start, but B is the corner of (A, B). Unlike a corner, a start
    // may stand alone, so A keeps its kind.
    c->Handler()->ChangeKind(*c, 2);  // pair (B, C): A is left a lone start
    EXPECT_EQ(Texts(*object), "A [XArc] |B [XArc] |C [Corner]|D [Line] ");
    EXPECT_EQ(Nodes(*object), "");  // no points in the style: nothing to draw, nothing to fail
    // Destroying the object inside the test makes a handler released twice or left behind show up
    // after all the re-pairing above.
    object.reset();
}

TEST_F(ObjectsTest, AnArcHandlerGoesWithTheLastVertexUsingIt)
{
    std::weak_ptr<lw::ConnectionHandler> arc;
    {
        auto object = MakeObject({"A", "B"});
        ConnectionType* a = At(*object, 0);
        a->Handler()->ChangeKind(*a, 1);
        arc = a->SharedHandler();
        // One reference for each vertex of the pair; the weak pointer adds none.
        EXPECT_EQ(arc.use_count(), 2);
    }
    EXPECT_TRUE(arc.expired());
}

TEST_F(ObjectsTest, AssigningAnObjectToItselfKeepsIt)
{
    auto object = MakeObject({"A", "B", "C"});
    ConnectionType* b = At(*object, 1);
    b->Handler()->ChangeKind(*b, 1);
    object->Group = "Sleeves";
    ConnectionType* first = At(*object, 0);
    // An assignment that cleared the target before copying would lose its own source here. The
    // unchanged vertex pointer below shows that the vertices are not even recreated.
    object->Assign(*object);
    EXPECT_EQ(At(*object, 0), first);
    EXPECT_EQ(PointNames(*object), "ABC");
    EXPECT_EQ(Kinds(*object), "012");
    EXPECT_EQ(object->Group, "Sleeves");
}

TEST_F(ObjectsTest, CloneCopiesTheDefinitionAndRebuildsTheHandlers)
{
    auto object = MakeObject({"A", "B", "C"});
    object->Kind = lw::kTextObject;
    object->Marker = true;
    object->UseParent = true;
    object->Vis = 0;
    object->Hidden = true;
    object->Text = "Front";
    object->Variable("Height").Measure = "H";
    ConnectionType* b = At(*object, 1);
    b->Handler()->ChangeKind(*b, 1);
    b->XOffset.Measure = "W";
    b->XOffset.Divisor = 4;
    b->Notch = 5;
    b->NotchDir = true;

    std::unique_ptr<ObjectType> copy = object->Clone();
    // The vertices, text and variables are copied, but the inheritance and visibility settings
    // return to those of a new object: UseParent off, Vis 1, Hidden off.
    EXPECT_EQ(copy->Group, "(None)");
    EXPECT_FALSE(copy->Marker);  // the arrange flag counts only for outlines
    EXPECT_FALSE(copy->UseParent);
    EXPECT_EQ(copy->Vis, 1);
    EXPECT_FALSE(copy->Hidden);
    EXPECT_EQ(copy->Text, "Front");
    EXPECT_EQ(copy->Variable("Height").Measure, "H");
    EXPECT_EQ(PointNames(*copy), "ABC");
    EXPECT_EQ(Kinds(*copy), "012");
    ConnectionType* copied = At(*copy, 1);
    EXPECT_EQ(copied->Owner, copy.get());
    // A handler points back to its object, so the copy needs handlers of its own; sharing the
    // source's would leave them pointing at the wrong object.
    EXPECT_EQ(copied->Handler()->Owner, copy.get());
    // The pairing is kept within the copy, through a new shared handler.
    EXPECT_EQ(copied->SharedHandler(), At(*copy, 2)->SharedHandler());
    EXPECT_NE(copied->SharedHandler(), b->SharedHandler());
    EXPECT_EQ(copied->XOffset.Measure, "W");
    EXPECT_EQ(copied->XOffset.Divisor, 4);
    EXPECT_EQ(copied->Notch, 5);
    EXPECT_TRUE(copied->NotchDir);
}

TEST_F(ObjectsTest, AnOpenObjectStaysOpenThroughACopy)
{
    auto object = MakeObject({"A", "B"});
    object->SetOpen();
    // The temporary copy lives until the end of this expression, so reading Closed from it is
    // valid.
    EXPECT_FALSE(object->Clone()->Closed);
}

TEST_F(ObjectsTest, APendingCurveStartNeverTakesAVertexOfAnotherObject)
{
    auto first = MakeObject({"A", "B"}, "First");
    ConnectionType* b = At(*first, 1);
    // B of the first object now waits for a corner while vertices are added to the second.
    b->Handler()->ChangeKind(*b, 1);
    auto second = MakeObject({"X"}, "Second");
    ConnectionType* x = At(*second, 0);
    EXPECT_EQ(x->Owner, second.get());
    EXPECT_EQ(x->Handler()->Owner, second.get());
    EXPECT_NE(dynamic_cast<lw::ConnLineHandler*>(x->Handler()), nullptr);
    EXPECT_EQ(first->ConnectionCount(), 2);
    // Adding X neither joined nor cancelled the wait, so the first object's next point can still
    // complete it.
    EXPECT_TRUE(lw::PendingXArc::IsAwaiting());

    first->AddPoint("C");
    EXPECT_EQ(Kinds(*first), "012");
    EXPECT_EQ(At(*first, 2)->Owner, first.get());
}

TEST_F(ObjectsTest, APendingCurveStartEndsWithItsObject)
{
    auto first = MakeObject({"A", "B"});
    ConnectionType* b = At(*first, 1);
    b->Handler()->ChangeKind(*b, 1);
    // The pending start refers to a vertex of this object and must go with it, or the next added
    // point would meet a vertex that no longer exists.
    first.reset();
    EXPECT_FALSE(lw::PendingXArc::IsAwaiting());
    auto second = MakeObject({"C", "D"});
    EXPECT_EQ(Kinds(*second), "00");
}

TEST_F(ObjectsTest, RebuildHandlersFollowsTheStoredKinds)
{
    struct Case {
        const char* name;
        std::vector<int> kinds;
        bool closed;
        // The rebuild repairs kinds that do not fit together. In {2, 0} the corner has no start
        // and becomes a line; in {1, 2, 2} the start A pairs with the later corner C, and B drops
        // to a line though it stands between them.
        const char* texts;
    } cases[] = {
        {"pair", {0, 1, 2}, true, "A [Line] |B [XArc] |C [Corner]"},
        {"corner without start", {2, 0}, true, "A [Line] |B [Line] "},
        {"lone start", {0, 1}, true, "A [Line] |B [XArc] "},
        {"open end", {0, 3}, false, "A [Line] |B [Open]"},
        {"second corner replaces the first", {1, 2, 2}, true, "A [XArc] |B [Line] |C [Corner]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectType object;
        std::string name = "A";
        for (int kind : c.kinds) {
            // The vertices start with neither owner nor handler, so whatever the checks below find
            // was set by RebuildHandlers.
            auto* vertex = new ConnectionType(nullptr, nullptr, name);
            vertex->Kind = kind;
            object.Connections.AddAtTail(vertex);
            // Steps the letter, naming the vertices A, B, C in turn.
            ++name[0];
        }
        object.RebuildHandlers();
        EXPECT_EQ(object.Closed, c.closed);
        EXPECT_EQ(Texts(object), c.texts);
        for (ConnectionType* vertex : object.Connections) EXPECT_EQ(vertex->Owner, &object);
    }
}

TEST_F(ObjectsTest, ChangingALoneStartToLineChangesOnlyTheStart)
{
    ObjectType object;
    for (const char* name : {"A", "B"})
        object.Connections.AddAtTail(new ConnectionType(nullptr, nullptr, name));
    // Storing the kind and rebuilding gives a start without a corner directly, where ChangeKind on
    // the last vertex would also leave it pending.
    object.ConnectionAt(1)->Kind = lw::kArcStartVertex;
    object.RebuildHandlers();
    ConnectionType* b = object.ConnectionAt(1);
    // Entry 1 of a start's list is "Line". There is no corner to release, and A before it must
    // stay as it was.
    b->Handler()->ChangeKind(*b, 1);
    EXPECT_EQ(Texts(object), "A [Line] |B [Line] ");
}

TEST_F(ObjectsTest, PositionTextOfTheOffsetFormulas)
{
    struct Case {
        const char* measure;
        double divisor;
        double offset;
        const char* text;
    } cases[] = {
        {"W", 4, -0.5, "W / 4-0.5"}, {"W", 1, 2, "W + 2"},          {"W", 1, 0, "W"},
        {"(None)", 3, 0, "0"},       {"(None)", 1, -1.25, "-1.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ConnectionType vertex(nullptr, nullptr, "A");
        vertex.XOffset.Measure = c.measure;
        vertex.XOffset.Divisor = c.divisor;
        vertex.XOffset.Offset = c.offset;
        // A divisor of 1 and an offset of 0 are left out, a positive offset gets " + " and a
        // negative one brings its own sign. Without a measure the divisor is ignored, so "(None)"
        // with 3 and 0 reads "0". Y is untouched and also reads "0".
        EXPECT_EQ(vertex.PositionText(), std::string("X= ") + c.text + "\nY= 0");
    }
}

TEST_F(ObjectsTest, NotchTexts)
{
    struct Case {
        int notch;
        bool direction;
        const char* text;
    } cases[] = {{4, true, "Double Tab*"}, {1, false, "Notch"}, {5, false, "Button Hole"}, {0, true, ""},
                 {6, false, ""},           {-1, false, ""}};
    for (const Case& c : cases) {
        ConnectionType vertex(nullptr, nullptr, "A");
        vertex.Notch = c.notch;
        vertex.NotchDir = c.direction;
        // The star marks a set direction but only after a notch name, so code 0 with the direction
        // set still gives an empty text, as do codes outside 1 to 5.
        EXPECT_EQ(vertex.NotchText(), c.text) << c.notch;
    }
}

TEST_F(ObjectsTest, DuplicateConnectionsAreReportedOncePerObject)
{
    auto object = MakeObject({"A", "B", "A"}, "Front");
    object->CheckDuplicateConnections();
    // The name A occurs twice but is told in one message that carries the count, not one message
    // for each vertex.
    ASSERT_EQ(display.CallCount("ShowMessage"), 1);
    EXPECT_EQ(display.LastCall("ShowMessage").args,
              (std::vector<std::string>{"Object Front has 2 connections named A",
                                        "Object Contains Duplicate Connection "}));
    display.ClearCalls();
    MakeObject({"A", "B"})->CheckDuplicateConnections();
    EXPECT_EQ(display.CallCount("ShowMessage"), 0);
}

TEST_F(ObjectsTest, GroupsOffsetsAndArrangeTexts)
{
    ObjectType object;
    EXPECT_EQ(object.GetGroup(), "(None)");
    object.Group = "  Sleeves ";
    // The blanks are trimmed on reading, and an object with no group set answers "(None)".
    EXPECT_EQ(object.GetGroup(), "Sleeves");

    EXPECT_FALSE(object.HasOffset());
    // Offsets this small count as rounding noise: 1e-14 is taken as zero while 1e-12 is a real
    // offset.
    object.Variable("Offset").Offset = 1e-14;
    EXPECT_FALSE(object.HasOffset());
    object.Variable("Offset").Offset = 1e-12;
    EXPECT_TRUE(object.HasOffset());
    object.Variable("Offset").Offset = 0;
    // A measure is enough by itself, even with a fixed offset of 0, since its value may not be
    // zero.
    object.Variable("Offset").Measure = "Ease";
    EXPECT_TRUE(object.HasOffset());
    object.Kind = lw::kTextObject;
    // The formula is still stored, but a text object has no outline to offset.
    EXPECT_FALSE(object.HasOffset());

    object.Marker = true;
    // Unlike PositionText, this text spells out a divisor of 1 and an offset of 0. Marker is set,
    // yet arranging shows as OFF until the object is an outline.
    EXPECT_EQ(object.OffsetText(), "Ease / 1 + 0\n[Arrange OFF]");
    object.Kind = lw::kDrawObject;
    EXPECT_EQ(object.OffsetText(), "Ease / 1 + 0\n[Arrange ON]");
}

TEST_F(ObjectsTest, RenamingAMeasureReachesVariablesAndVertexFormulas)
{
    auto object = MakeObject({"A", "B"});
    object->Variable("Width").Measure = "Old";
    At(*object, 0)->XOffset.Measure = "Old";
    At(*object, 1)->YOffset.Measure = "Old";
    object->RenameMeasure("Old", "New");
    EXPECT_EQ(object->Variable("Width").Measure, "New");
    EXPECT_EQ(At(*object, 0)->XOffset.Measure, "New");
    EXPECT_EQ(At(*object, 1)->YOffset.Measure, "New");
    // Only "Width" was asked for by this test, so the second entry comes from the renaming itself.
    EXPECT_EQ(ListCount(object->Variables), 2);  // "Offset" exists afterwards
    object->RenamePoint("A", "Z");
    EXPECT_EQ(PointNames(*object), "ZB");
    EXPECT_TRUE(object->UsesPoint("Z"));
    EXPECT_EQ(object->FindConnection("B"), At(*object, 1));
}

TEST_F(ObjectsTest, ObjectKindNames)
{
    EXPECT_EQ(lw::ObjectKindName(0), "Draw");
    EXPECT_EQ(lw::ObjectKindName(1), "Text");
    EXPECT_EQ(lw::ObjectKindName(2), "Dim");
    EXPECT_EQ(lw::ObjectKindName(3), "Insertion");
    // A number past the last kind gives an empty name.
    EXPECT_EQ(lw::ObjectKindName(4), "");
}

TEST_F(ObjectsTest, OneArrangedOutlinePerGroup)
{
    lw::StyleTree& style = baseStyle();
    auto add = [&](const char* name, const char* group, bool marker) {
        auto* object = new ObjectType;
        object->Name = name;
        object->Group = group;
        object->Marker = marker;
        style.Data.Objects.AddAtTail(object);
        return object;
    };
    ObjectType* front = add("Front", "Body", true);
    ObjectType* back = add("Back", "Body", false);
    add("Front", "Body", true);  // an inherited copy of Front
    std::string other;
    // The other marked object has the same name and counts as the same outline, so Front does not
    // clash with its own copy.
    EXPECT_TRUE(front->CheckArrangeInGroup(other));
    // Back is refused although it is not marked itself: the question is whether another outline
    // already holds the group, and its name is handed back.
    EXPECT_FALSE(back->CheckArrangeInGroup(other));
    EXPECT_EQ(other, "Front");

    back->Marker = true;
    // The group is passed in, so a change can be tried before it is made. "Body" is held by Front,
    // "Other" is free, and "(None)" is no group and so has no limit.
    EXPECT_FALSE(back->CheckArrangeInGroupNamed("Body", other));
    EXPECT_TRUE(back->CheckArrangeInGroupNamed("Other", other));
    EXPECT_TRUE(back->CheckArrangeInGroupNamed("(None)", other));
    // The project setting lifts the limit, and the call refused above now passes.
    project().MultipleArrangeObjectsInGroups = true;
    EXPECT_TRUE(back->CheckArrangeInGroupNamed("Body", other));
}

TEST_F(ObjectsTest, AllObjIterWalksTheStyleThenEarlierPiecesNearestFirst)
{
    auto add = [](lw::StyleTree& style, const char* name) {
        auto* object = new ObjectType;
        object->Name = name;
        style.Data.Objects.AddAtTail(object);
    };
    add(baseStyle(), "P1");
    lw::PieceType& second = AddPiece("Second");
    lw::StyleTree* chosen = second.Root->AddSubStyle("Chosen");
    add(*second.Root, "Unchosen");
    add(*chosen, "P2");
    // Style 1 is the sub-style "Chosen". Later pieces see the objects of a piece's selected style,
    // so P2 is met below and "Unchosen" is not.
    second.SetSelectedStyle(1);
    lw::PieceType& third = AddPiece("Third");
    add(*third.Root, "Own1");
    add(*third.Root, "Own2");

    auto walk = [](lw::StyleTree* style) {
        std::string names;
        for (lw::AllObjIter it(style); it.IsValid(); it.Next()) names += it.Get()->Name + " ";
        return names;
    };
    // Third's own objects come in list order, then those of Second, the nearer piece, then those
    // of the first.
    EXPECT_EQ(walk(third.Root), "Own1 Own2 P2 P1 ");
    EXPECT_EQ(walk(&baseStyle()), "P1 ");
    // The selection matters only for the earlier pieces; a style walked directly gives its own
    // objects, here the root's "Unchosen". Third comes later and is not visited.
    EXPECT_EQ(walk(second.Root), "Unchosen P1 ");
}

}  // namespace
}  // namespace lwtest
