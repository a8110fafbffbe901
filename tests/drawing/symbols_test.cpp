// Symbols: definition from objects and insertions, replacement, member placement and clearing.
#include "drawing/drawingdata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using lw::DrawingData;
using lw::ObjectClass;
using lw::pi;
using lw::PlanePoint;
using lw::PointClass;
using lw::SymbolClass;

// Gives the positions in list order. Plaid points are kept apart from the nodes and do not appear
// here.
std::vector<PlanePoint> NodesOf(const ObjectClass& object)
{
    std::vector<PlanePoint> nodes;
    for (const PointClass* n = object.Head(); n != nullptr; n = n->Next()) nodes.push_back(n->Position());
    return nodes;
}

// The size is asserted first because the loop indexes the expected list by the actual count. A
// failed assertion leaves only this helper, and the calling test goes on. The tolerance absorbs
// the rounding of turns, where for instance the sine of pi does not come out as exactly zero.
void ExpectNodes(const ObjectClass& object, const std::vector<PlanePoint>& expected)
{
    const std::vector<PlanePoint> nodes = NodesOf(object);
    ASSERT_EQ(nodes.size(), expected.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_NEAR(nodes[i].x, expected[i].x, 1e-12) << "node " << i;
        EXPECT_NEAR(nodes[i].y, expected[i].y, 1e-12) << "node " << i;
    }
}

class SymbolTest : public ::testing::Test {
protected:
    // A poly line with the nodes given, on the drawing.
    ObjectClass* Outline(const std::vector<PlanePoint>& nodes)
    {
        ObjectClass* o = drawing.NewObject('P');
        for (const PlanePoint p : nodes) o->AddNode(p.x, p.y, 'L');
        return o;
    }
    // Width and height act as scale factors in x and y, and the node is the point where the
    // symbol's origin lands. The symbol is referred to by name only, so an insertion can name one
    // that does not exist.
    ObjectClass* Insertion(std::string_view symbol, PlanePoint at, double angle, double width, double height)
    {
        ObjectClass* o = drawing.NewObject('I');
        o->SetSymbolName(symbol);
        o->AddNode(at.x, at.y, 'L');
        o->SetAngle(angle);
        o->SetWidth(width);
        o->SetHeight(height);
        return o;
    }

    // The drawing is declared before the scope that makes it current, because the scope refers to
    // it. Members are destroyed in reverse order, so the scope ends while the drawing still
    // exists.
    DrawingData drawing;
    lw::ScopedCurrentDrawing current{drawing};
};

TEST_F(SymbolTest, DefinitionCopiesShiftsAndNamesTheMembers)
{
    ObjectClass* outline = Outline({{1, 2}, {3, 2}, {3, 5}});
    outline->Head()->SetArrow(0.5, 0.5, "grade");
    outline->AddPlaidPoint(2, 3);
    outline->SetColor(lw::ColorFromName("RED"));
    ObjectClass* text = drawing.NewObject('T');
    text->SetText("FRONT");
    text->AddNode(4, 4, 'L');
    ObjectClass* const objects[] = {outline, text};

    // The point (1, 2) becomes the origin of the symbol and is subtracted from each position: the
    // node (3, 5) becomes (2, 3), the text at (4, 4) moves to (3, 2) and the plaid point (2, 3) to
    // (1, 1).
    SymbolClass* symbol = drawing.DefineSymbol(objects, "A", 1, 2);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(drawing.FindSymbol("A"), symbol);
    EXPECT_EQ(drawing.FindSymbol("a"), nullptr);  // names are case-sensitive
    ASSERT_EQ(symbol->Members().size(), 2u);
    const ObjectClass& first = *symbol->Members()[0];
    const ObjectClass& second = *symbol->Members()[1];
    EXPECT_EQ(first.GetName(), "A_OBJ#1");
    EXPECT_EQ(second.GetName(), "A_OBJ#2");
    ExpectNodes(first, {{0, 0}, {2, 0}, {2, 3}});
    ExpectNodes(second, {{3, 2}});
    ASSERT_EQ(first.PlaidPoints().size(), 1u);
    EXPECT_EQ(first.PlaidPoints()[0]->Position(), (PlanePoint{1, 1}));
    // The copy drops the grading arrow but keeps the colour, the kind and the text.
    EXPECT_EQ(first.Head()->Arrow(), nullptr);
    EXPECT_EQ(lw::ColorName(first.Color(), "?"), "RED");
    EXPECT_EQ(second.Kind(), 'T');
    EXPECT_EQ(second.Text(), "FRONT");
    // The originals are untouched and stay in the drawing.
    ExpectNodes(*outline, {{1, 2}, {3, 2}, {3, 5}});
    EXPECT_NE(outline->Head()->Arrow(), nullptr);
    EXPECT_EQ(drawing.Head(), outline);
}

TEST_F(SymbolTest, RedefinitionReplacesTheSymbolOfThatName)
{
    ObjectClass* square = Outline({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    ObjectClass* const one[] = {square};
    SymbolClass* b = drawing.DefineSymbol(one, "B", 0, 0);
    drawing.DefineSymbol(one, "A", 0, 0);
    // An empty list is a valid definition: it yields a symbol without members, not null.
    SymbolClass* again = drawing.DefineSymbol({}, "A", 0, 0);
    EXPECT_EQ(drawing.FindSymbol("A"), again);
    EXPECT_TRUE(again->Members().empty());
    ASSERT_EQ(drawing.Symbols().size(), 2u);
    EXPECT_EQ(drawing.Symbols()[0].get(), again);  // the newest first
    // The address of B is still good after A was defined and replaced, since the drawing holds its
    // symbols through pointers.
    EXPECT_EQ(drawing.Symbols()[1].get(), b);
    // An empty symbol places nothing.
    ObjectClass* insertion = Insertion("A", {5, 5}, 0, 1, 1);
    ObjectClass target('P');
    EXPECT_FALSE(lw::PlaceSymbolMember(drawing, *insertion, target, 0));
}

TEST_F(SymbolTest, RedefinitionFromItsOwnInsertionTakesTheOldMembersPlaced)
{
    ObjectClass* square = Outline({{0, 0}, {1, 0}, {1, 1}});
    ObjectClass* const one[] = {square};
    drawing.DefineSymbol(one, "A", 0, 0);
    // With width 2 the member node (1, 1) is placed at (5 + 2, 5 + 1) = (7, 6), which the base
    // point (1, 1) below turns into (6, 5).
    ObjectClass* insertion = Insertion("A", {5, 5}, 0, 2, 1);
    ObjectClass* line = Outline({{9, 9}, {10, 9}});
    ObjectClass* const both[] = {insertion, line};

    // The insertion refers to the very symbol being replaced, so the old members must remain
    // readable until they have been placed and copied.
    SymbolClass* redefined = drawing.DefineSymbol(both, "A", 1, 1);
    ASSERT_EQ(drawing.Symbols().size(), 1u);
    ASSERT_EQ(redefined->Members().size(), 2u);
    // The old member placed by the insertion, then moved by (-1, -1).
    ExpectNodes(*redefined->Members()[0], {{4, 4}, {6, 4}, {6, 5}});
    ExpectNodes(*redefined->Members()[1], {{8, 8}, {9, 8}});
    EXPECT_EQ(redefined->Members()[0]->GetName(), "A_OBJ#1");
    EXPECT_EQ(redefined->Members()[1]->GetName(), "A_OBJ#2");
    // The insertion is resolved into the outline it places, so the new member names no symbol and
    // A does not end up referring to itself.
    EXPECT_TRUE(redefined->Members()[0]->SymbolName().empty());
    // An insertion of a symbol that does not exist contributes nothing.
    ObjectClass* stray = Insertion("none", {0, 0}, 0, 1, 1);
    ObjectClass* const strayOnly[] = {stray};
    EXPECT_TRUE(drawing.DefineSymbol(strayOnly, "C", 0, 0)->Members().empty());
}

// Defining a symbol of a long name again writes its members' names into the storage of the names of
// the members it replaces (a loop redefining it takes that storage once, not every round); the names
// are whole whether the replaced symbol had fewer, as many or more members.
TEST_F(SymbolTest, RedefinitionNamesTheMembersInTheStorageOfTheReplacedMembersNames)
{
    // A name of 1,048,576 characters cannot fit inside the string object, so the address from
    // data() identifies a separate allocation that can be followed from round to round.
    const std::string name(1 << 20, 'n');
    ObjectClass* one = Outline({{0, 0}});
    ObjectClass* two = Outline({{1, 1}});
    ObjectClass* three = Outline({{2, 2}});
    struct Case {
        const char* what;
        std::vector<ObjectClass*> objects;
        size_t reused;  // the members named in storage of the replaced symbol's
    } const cases[] = {
        {"first definition, two members", {one, two}, 0},
        {"as many members", {one, two}, 2},
        {"one more member", {one, two, three}, 2},
        {"fewer members", {one}, 1},
    };
    // Holds addresses from the previous round for comparison only. The members they came from have
    // been replaced, so they must not be read through.
    std::vector<const char*> before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SymbolClass* symbol = drawing.DefineSymbol(c.objects, std::string(name), 0, 0);
        ASSERT_NE(symbol, nullptr);
        ASSERT_EQ(symbol->Members().size(), c.objects.size());
        std::vector<const char*> storage;
        for (size_t i = 0; i < symbol->Members().size(); ++i) {
            const std::string& memberName = symbol->Members()[i]->GetName();
            EXPECT_EQ(memberName, name + "_OBJ#" + std::to_string(i + 1));
            storage.push_back(memberName.data());
            // This also keeps the index within the addresses of the last round; in the first round
            // there are none and the count is 0.
            if (i < c.reused) {
                EXPECT_EQ(memberName.data(), before[i]) << "member " << i + 1;
            }
        }
        before = storage;
        EXPECT_EQ(drawing.Symbols().size(), 1u);
    }
}

// The members of a definition hold at most a million nodes, plaid points counting as nodes and a member
// without either as one; past that the definition is refused before anything is copied.
TEST_F(SymbolTest, ADefinitionPastTheNodeLimitIsRefusedAndChangesNothing)
{
    ObjectClass* outline = drawing.NewObject('P');
    // The 999 nodes and the one plaid point make 1,000 per placement, so a thousand insertions
    // reach the limit of 1,000,000 exactly and one more node passes it.
    for (int i = 0; i < 999; ++i) outline->AddNode(i, 0, 'L');
    outline->AddPlaidPoint(0, 1);
    ObjectClass* const base[] = {outline};
    SymbolClass* a = drawing.DefineSymbol(base, "A", 0, 0);
    ASSERT_NE(a, nullptr);
    ObjectClass* insertion = Insertion("A", {0, 0}, 0, 1, 1);
    ObjectClass* empty = drawing.NewObject('P');
    ObjectClass* small = Outline({{1, 1}});

    struct Case {
        const char* name;
        std::vector<ObjectClass*> objects;
        bool refused;
    };
    // The same insertion is listed a thousand times; repeats are not merged, and each counts with
    // everything it places.
    const std::vector<ObjectClass*> thousand(1000, insertion);  // 1,000,000 nodes placed
    const auto with = [&](ObjectClass* extra) {
        std::vector<ObjectClass*> objects = thousand;
        objects.push_back(extra);
        return objects;
    };
    // Ten placements make 10,000 nodes, far below the limit. The insertion added next yields no
    // member, so the definition ends up with ten.
    std::vector<ObjectClass*> ten(10, insertion);
    ten.push_back(Insertion("none", {0, 0}, 0, 1, 1));  // places nothing
    const Case cases[] = {
        {"a node past the limit", with(small), true},
        {"a member without nodes past the limit", with(empty), true},
        {"a million members without nodes and one more", std::vector<ObjectClass*>(1000001, empty), true},
        {"ten insertions and one of a symbol that does not exist", ten, false},
    };
    // A refusal returns null and leaves the very same symbol A in place, with its one member. An
    // accepted definition replaces it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SymbolClass* b = drawing.DefineSymbol(c.objects, "A", 0, 0);
        EXPECT_EQ(b == nullptr, c.refused);
        EXPECT_EQ(drawing.Symbols().size(), 1u);
        const SymbolClass* now = drawing.FindSymbol("A");
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->Members().size(), c.refused ? 1u : 10u);
        // The insertion finds its symbol by name, so without this step it would place the ten
        // members of the new A, and the node counts of later cases would no longer hold.
        if (!c.refused) {
            // Back to the symbol of one member for the next case.
            a = drawing.DefineSymbol(base, "A", 0, 0);
            ASSERT_NE(a, nullptr);
        }
        EXPECT_EQ(drawing.FindSymbol("A"), a);
    }
}

TEST_F(SymbolTest, PlacementTurnsScalesAndMoves)
{
    struct Case {
        const char* name;
        PlanePoint member;
        double angle, width, height;
        PlanePoint placed;
    };
    // The order is turn, scale, move. In the quarter turn row (1, 1) turns to (-1, 1), is scaled
    // to (-2, 1) and moves to (3, 6); scaling first would give (4, 7). A negative width reverses
    // the turn: (1, 0) goes to (0, -1), which scaling by -1 in x leaves alone, and then to (5, 4).
    const Case cases[] = {
        {"scaled", {1, 1}, 0, 2, 1, {7, 6}},
        {"quarter turn, then scaled", {1, 1}, pi / 2, 2, 1, {3, 6}},
        {"origin stays at the insertion point", {0, 0}, 1.234, -3, 7, {5, 5}},
        {"half turn", {1, 0}, pi, 1, 1, {4, 5}},
        {"mirrored turns the other way", {1, 0}, pi / 2, -1, 1, {5, 4}},
        {"shrunk", {0, 2}, 0, 1, 0.5, {5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The symbol lives in a drawing that is not the current one, while its source object
        // belongs to the fixture's drawing. The lookup goes by the drawing passed to
        // PlaceSymbolMember, and the insertion need not be in any drawing.
        DrawingData local;
        ObjectClass* member = Outline({c.member});
        ObjectClass* const one[] = {member};
        local.DefineSymbol(one, "S", 0, 0);
        ObjectClass insertion('I');
        insertion.SetSymbolName("S");
        insertion.AddNode(5, 5, 'L');
        insertion.SetAngle(c.angle);
        insertion.SetWidth(c.width);
        insertion.SetHeight(c.height);
        ObjectClass target('P');
        ASSERT_TRUE(lw::PlaceSymbolMember(local, insertion, target, 0));
        ExpectNodes(target, {c.placed});
        EXPECT_FALSE(lw::PlaceSymbolMember(local, insertion, target, 1));
    }
}

TEST_F(SymbolTest, PlacedTextsTurnAndScaleWithTheInsertion)
{
    ObjectClass* text = drawing.NewObject('T');
    text->AddNode(0, 0, 'L');
    text->SetAngle(0.25);
    text->SetHeight(0.5);
    text->SetWidth(0.4);
    ObjectClass* const one[] = {text};
    drawing.DefineSymbol(one, "T", 0, 0);
    // The angles add up, 0.25 + 1.0, while the sizes multiply: height 0.5 * 3 = 1.5 and width 0.4
    // * 2 = 0.8.
    ObjectClass* plain = Insertion("T", {0, 0}, 1.0, 2, 3);
    ObjectClass* mirror = Insertion("T", {0, 0}, 1.0, -2, 3);
    ObjectClass placed('P');
    ASSERT_TRUE(lw::PlaceSymbolMember(drawing, *plain, placed, 0));
    // The target started as a 'P' and takes over the kind of the member.
    EXPECT_EQ(placed.Kind(), 'T');
    EXPECT_NEAR(placed.Angle(), 1.25, 1e-12);
    EXPECT_NEAR(placed.Height(), 1.5, 1e-12);
    EXPECT_NEAR(placed.Width(), 0.8, 1e-12);
    ObjectClass mirrored('P');
    ASSERT_TRUE(lw::PlaceSymbolMember(drawing, *mirror, mirrored, 0));
    // Turned by -1 to 2 pi - 0.75, then negated into [0, 2 pi): 0.75.
    EXPECT_NEAR(mirrored.Angle(), 0.75, 1e-12);
    // The sign of the insertion's width carries over to the text, 0.4 * -2, so the mirroring is
    // not lost.
    EXPECT_NEAR(mirrored.Width(), -0.8, 1e-12);
}

TEST_F(SymbolTest, PlacementWithoutWhatItNeedsLeavesTheTargetAlone)
{
    ObjectClass* member = Outline({{1, 1}});
    ObjectClass* const one[] = {member};
    drawing.DefineSymbol(one, "S", 0, 0);
    ObjectClass* noNode = drawing.NewObject('I');
    noNode->SetSymbolName("S");
    ObjectClass* unknown = Insertion("s", {0, 0}, 0, 1, 1);
    ObjectClass* good = Insertion("S", {0, 0}, 0, 1, 1);
    ObjectClass target('P');
    // A node that no placement here would produce: it shows whether a failed call has cleared or
    // changed the target before giving up.
    target.AddNode(42, 42, 'O');
    EXPECT_FALSE(lw::PlaceSymbolMember(drawing, *noNode, target, 0));
    EXPECT_FALSE(lw::PlaceSymbolMember(drawing, *unknown, target, 0));
    EXPECT_FALSE(lw::PlaceSymbolMember(drawing, *good, target, -1));
    EXPECT_FALSE(lw::PlaceSymbolMember(drawing, *good, target, 1));
    ExpectNodes(target, {{42, 42}});
    // A node-less insertion also contributes nothing to a definition.
    ObjectClass* const onlyNoNode[] = {noNode};
    EXPECT_TRUE(drawing.DefineSymbol(onlyNoNode, "X", 0, 0)->Members().empty());
}

TEST_F(SymbolTest, PlacementCopiesPlaidPointsUnmoved)
{
    ObjectClass* member = Outline({{1, 0}});
    member->AddPlaidPoint(1, 1);
    member->AddPlaidPoint(2, 2);
    // The current plaid point is a pointer to one of the object's own points, so a copy has to be
    // pointed at its own point of the same index.
    member->SetCurrentPlaidPoint(member->PlaidPoints()[1].get());
    ObjectClass* const one[] = {member};
    drawing.DefineSymbol(one, "S", 0, 0);
    ObjectClass* insertion = Insertion("S", {10, 10}, 0, 1, 1);
    ObjectClass target('P');
    ASSERT_TRUE(lw::PlaceSymbolMember(drawing, *insertion, target, 0));
    // The node moves by the insertion point, from (1, 0) to (11, 10), while the plaid points below
    // keep their coordinates. Defining a symbol, by contrast, does shift them by the base point.
    ExpectNodes(target, {{11, 10}});
    ASSERT_EQ(target.PlaidPoints().size(), 2u);
    EXPECT_EQ(target.PlaidPoints()[0]->Position(), (PlanePoint{1, 1}));
    EXPECT_EQ(target.CurrentPlaidPoint(), target.PlaidPoints()[1].get());
}

TEST_F(SymbolTest, ClearSymbolsDeletesInsertionsAndSymbols)
{
    ObjectClass* a = Outline({{0, 0}});
    ObjectClass* const one[] = {a};
    drawing.DefineSymbol(one, "S", 0, 0);
    Insertion("S", {1, 1}, 0, 1, 1);
    ObjectClass* b = Outline({{2, 2}});
    Insertion("S", {3, 3}, 0, 1, 1);
    // The list is outline, insertion, outline, insertion, so the deletion has to unlink one object
    // from the middle and one at the tail, and then set the tail back to the second outline.
    drawing.ClearSymbols();
    EXPECT_TRUE(drawing.Symbols().empty());
    EXPECT_EQ(drawing.Head(), a);
    EXPECT_EQ(a->Next(), b);
    EXPECT_EQ(drawing.Tail(), b);
}

TEST_F(SymbolTest, RemoveObjectDeletesOnlyItsOwnMembers)
{
    SymbolClass symbol;
    ObjectClass* first = symbol.NewObject('P');
    ObjectClass* second = symbol.NewObject('T');
    ObjectClass outsider('P');
    symbol.RemoveObject(nullptr);
    // The outsider lives on the stack, so deleting it here would be an error; an object that is
    // not a member has to be left alone.
    symbol.RemoveObject(&outsider);
    ASSERT_EQ(symbol.Members().size(), 2u);
    symbol.RemoveObject(first);
    ASSERT_EQ(symbol.Members().size(), 1u);
    EXPECT_EQ(symbol.Members()[0].get(), second);
    symbol.DeleteObjects();
    EXPECT_TRUE(symbol.Members().empty());
    // The object was deleted by the call above, so the pointer may be compared with the members
    // but not followed.
    symbol.RemoveObject(second);  // an empty symbol: nothing happens
}

}  // namespace
