// Deleting what a selection lists: objects, nodes with the tidying of their objects, and plaid points,
// each once however often it is listed; and the selections the run time keeps for the macro.
#include "drawing/drawingdata.h"
#include "runtime/selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lw {
namespace {

// The object's node kinds in order, as text.
std::string Kinds(const ObjectClass& o)
{
    std::string kinds;
    for (const PointClass* n = o.Head(); n != nullptr; n = n->Next()) kinds += static_cast<char>(n->Kind());
    return kinds;
}

// The drawing's objects in order, each as its name and node kinds: "a:LLO b:LL".
std::string Objects(const DrawingData& d)
{
    std::string text;
    for (const ObjectClass* o = d.Head(); o != nullptr; o = o->Next()) {
        if (!text.empty()) text += ' ';
        text += o->GetName() + ":" + Kinds(*o);
    }
    return text;
}

class DeleteSelectedTest : public ::testing::Test {
protected:
    // A poly line of the node kinds, named, its nodes at (i, 0).
    ObjectClass* Add(const std::string& name, const std::string& kinds, int32_t group = 0)
    {
        ObjectClass* o = drawing.NewObject(ObjectKind::PolyLine);
        o->SetName(name);
        o->SetGroup(group);
        for (size_t i = 0; i < kinds.size(); ++i) o->AddNode(static_cast<double>(i), 0, kinds[i]);
        return o;
    }
    static PointClass* NodeOf(const ObjectClass* o, int i)
    {
        PointClass* n = o->Head();
        while (n != nullptr && --i > 0) n = n->Next();
        return n;
    }
    // A selection of the class on the heap, which DeleteSelected deletes.
    template <class T>
    static T* New()
    {
        return new T(KindFilter());
    }

    DrawingData drawing;
    ScopedCurrentDrawing current{drawing};
};

TEST_F(DeleteSelectedTest, ListedObjectsGoOnceAndUnlistedGroupMembersStay)
{
    drawing.NewGroup();
    ObjectClass* a = Add("a", "LL", 1);
    Add("b", "LL", 1);
    ObjectClass* c = Add("c", "LL");
    Add("d", "LL");
    SelectObj* s = New<SelectObj>();
    s->AddItem(a, false, nullptr, SelectType::kThisObjectOnly);
    s->AddItem(c, false, nullptr, 0);
    s->AddItem(a, false, nullptr, SelectType::kThisObjectOnly);
    s->AddItem(c, false, nullptr, 0);
    s->DeleteSelected();
    EXPECT_EQ(Objects(drawing), "b:LL d:LL");
}

TEST_F(DeleteSelectedTest, ListedNodesGoOnceAndTheirObjectsAreTidiedOnce)
{
    struct Case {
        const char* name;
        const char* kinds;
        std::vector<int> listed;  // node numbers from 1, in the order added; repeats allowed
        const char* left;         // the drawing afterwards
    } cases[] = {
        // The last node of an open object: one node shorter, still ending open.
        {"the open end", "LLLO", {4}, "o:LLO k:LL"},
        {"the open end, listed twice", "LLLO", {4, 4}, "o:LLO k:LL"},
        {"a middle node of a closed object", "LLLL", {2, 2, 3}, "o:LL k:LL"},
        // All nodes but one of an open object: the one left becomes an open end alone, and the object
        // is spent and deleted.
        {"all but one node", "LLO", {2, 3, 3}, "k:LL"},
        {"every node", "LXCL", {1, 2, 3, 4, 1}, "k:LL"},
        // A curve start whose control went becomes a line node.
        {"a curve control", "LXCLL", {3}, "o:LLLL k:LL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (drawing.Head() != nullptr) drawing.DeleteObject(drawing.Head());
        ObjectClass* o = Add("o", c.kinds);
        Add("k", "LL");
        SelectPoint* s = New<SelectPoint>();
        std::vector<PointClass*> nodes;
        for (int i : c.listed) nodes.push_back(NodeOf(o, i));
        for (PointClass* n : nodes) s->AddItem(o, false, n, 0);
        s->DeleteSelected();
        EXPECT_EQ(Objects(drawing), c.left);
    }
}

TEST_F(DeleteSelectedTest, ANodeOfAnotherObjectAndARecordWithoutANodeDeleteNothing)
{
    ObjectClass* o = Add("o", "LLL");
    ObjectClass* k = Add("k", "LL");
    SelectPoint* s = New<SelectPoint>();
    s->AddItem(o, false, k->Head(), 0);  // listed with another object than its own
    s->AddItem(o, false, nullptr, 0);
    s->DeleteSelected();
    EXPECT_EQ(Objects(drawing), "o:LLL k:LL");
}

// The record nearest the front decides for its node: listed first (from the front) with another object
// it stays, even when a later record lists it with its own; listed first with its own object it goes.
TEST_F(DeleteSelectedTest, TheFirstRecordOfANodeDecidesForIt)
{
    ObjectClass* o = Add("o", "LLL");
    ObjectClass* k = Add("k", "LLL");
    SelectPoint* s = New<SelectPoint>();
    s->AddItem(k, false, NodeOf(k, 2), 0);
    s->AddItem(o, false, NodeOf(k, 2), 0);  // nearer the front: k's second node stays
    s->AddItem(o, false, NodeOf(k, 3), 0);
    s->AddItem(k, false, NodeOf(k, 3), 0);  // nearer the front: k's third node goes
    s->DeleteSelected();
    EXPECT_EQ(Objects(drawing), "o:LLL k:LL");
    EXPECT_EQ(NodeOf(k, 2)->SelectFlags(), 0);
}

TEST_F(DeleteSelectedTest, PlaidPointsGoOnceAndTheCurrentMarkWithThem)
{
    ObjectClass* o = Add("o", "LL");
    PointClass* first = o->AddPlaidPoint(1, 1);
    PointClass* marked = o->AddPlaidPoint(2, 2);
    PointClass* third = o->AddPlaidPoint(3, 3);
    o->SetCurrentPlaidPoint(marked);
    SelectPlaid* s = New<SelectPlaid>();
    s->AddItem(o, false, marked, 0);
    s->AddItem(o, false, third, 0);
    s->AddItem(o, false, marked, 0);
    s->DeleteSelected();
    ASSERT_EQ(o->PlaidPoints().size(), 1u);
    EXPECT_EQ(o->PlaidPoints().front().get(), first);
    EXPECT_EQ(o->CurrentPlaidPoint(), first);
    EXPECT_EQ(Kinds(*o), "LL");
}

TEST_F(DeleteSelectedTest, ItemsAlreadyGoneAreNotReadAndOnlyTheCurrentDrawingLosesObjects)
{
    ObjectClass* a = Add("a", "LL");
    ObjectClass* b = Add("b", "LLL");
    SelectObj* objects = New<SelectObj>();
    objects->AddItem(a, false, nullptr, 0);
    SelectPoint* points = New<SelectPoint>();
    points->AddItem(b, false, NodeOf(b, 2), 0);
    points->AddItem(a, false, NodeOf(a, 1), 0);
    objects->DeleteSelected();  // a goes, and with it a node that `points` lists
    EXPECT_EQ(Objects(drawing), "b:LLL");
    points->DeleteSelected();
    EXPECT_EQ(Objects(drawing), "b:LL");
    SelectObj* kept = New<SelectObj>();
    kept->AddItem(b, false, nullptr, 0);
    DrawingData other;
    SetCurrentDrawing(&other);
    kept->DeleteSelected();  // b is not in the current drawing
    SetCurrentDrawing(&drawing);
    EXPECT_EQ(Objects(drawing), "b:LL");
}

TEST_F(DeleteSelectedTest, DeselectThatDestroysEndsTheInnerSelectionsOfASegment)
{
    ObjectClass* o = Add("o", "LLL");
    SelectSegment* s = New<SelectSegment>();
    s->StartSelection()->AddItem(o, false, NodeOf(o, 1), 0);
    s->AddItem(o, false, NodeOf(o, 2), 0);
    EXPECT_NE(NodeOf(o, 1)->SelectFlags(), 0);
    s->Deselect(true, true);
    EXPECT_EQ(NodeOf(o, 1)->SelectFlags(), 0);
    EXPECT_EQ(NodeOf(o, 2)->SelectFlags(), 0);
}

// --- The selections the run time keeps ---

TEST(KeptSelections, AreFreedWhenTheirDrawingEnds)
{
    FreeSelectionsOfGoneDrawings();
    const size_t before = KeptSelectionCount();
    const size_t items = RegisteredItemCount();
    DrawingData lasting;
    const ScopedCurrentDrawing current(lasting);
    SelectType* stays = KeepSelection(std::make_unique<SelectObj>(KindFilter()));
    auto drawing = std::make_unique<DrawingData>();
    SetCurrentDrawing(drawing.get());
    ObjectClass* o = drawing->NewObject('P');
    o->AddNode(0, 0, 'L');
    SelectType* goes = KeepSelection(std::make_unique<SelectSegment>(KindFilter()));
    goes->AddItem(o, false, o->Head(), 0);
    const KeptRef<SelectType> held(goes);
    SelectType* unkept = new SelectObj(KindFilter());  // not the run time's: its owner frees it
    EXPECT_TRUE(goes->IsKept());
    EXPECT_EQ(KeptSelectionCount(), before + 2);
    EXPECT_EQ(FreeSelectionsOfGoneDrawings(), 0u);
    drawing.reset();
    SetCurrentDrawing(&lasting);
    // Freed by the end itself, with nothing left for a sweep; a value that held it reads none.
    EXPECT_EQ(KeptSelectionCount(), before + 1);
    EXPECT_EQ(held.Get(), nullptr);
    EXPECT_EQ(FreeSelectionsOfGoneDrawings(), 0u);
    EXPECT_TRUE(stays->IsKept());
    EXPECT_EQ(unkept->Drawing(), nullptr);
    delete unkept;
    // The macro ends the other one.
    stays->Deselect(true, true);
    EXPECT_EQ(KeptSelectionCount(), before);
    EXPECT_EQ(RegisteredItemCount(), items + 1);  // the lasting drawing
}

}  // namespace
}  // namespace lw
