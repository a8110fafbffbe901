// The drawing database: a new drawing, layers and their locks, the object list, groups and the current
// drawing.
#include "drawing/drawingdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using lw::DrawingData;
using lw::ObjectClass;

std::vector<ObjectClass*> ListOf(const DrawingData& drawing)
{
    std::vector<ObjectClass*> objects;
    for (ObjectClass* o = drawing.Head(); o != nullptr; o = o->Next()) objects.push_back(o);
    return objects;
}

// Every drawing of these tests is current while it is used, as during a style evaluation.
class DrawingTest : public ::testing::Test {
protected:
    DrawingData drawing;
    lw::ScopedCurrentDrawing current{drawing};
};

TEST_F(DrawingTest, NewDrawingValues)
{
    for (int32_t n = 0; n < DrawingData::LayerCount; ++n) {
        SCOPED_TRACE(n);
        const lw::layerlist& layer = drawing.Layer(n);
        EXPECT_EQ(layer.number, n);
        EXPECT_EQ(lw::ColorName(layer.color, "?"), "USELAYERCOLOR");
        EXPECT_TRUE(layer.name.empty());
        EXPECT_EQ(layer.on, 1);
        EXPECT_EQ(layer.cutRatio, 1);
        EXPECT_FALSE(layer.locked);
    }
    EXPECT_TRUE(lw::ColorUsesLayer(drawing.Color()));
    EXPECT_EQ(drawing.LineStyle(), 0);
    EXPECT_EQ(drawing.Pattern().Name(), "NONE");
    EXPECT_EQ(drawing.Head(), nullptr);
    EXPECT_EQ(drawing.Tail(), nullptr);
    EXPECT_TRUE(drawing.Groups().empty());
    EXPECT_TRUE(drawing.Symbols().empty());
    EXPECT_EQ(drawing.CurrentLayer(), 0);
    EXPECT_EQ(drawing.NotchSize(), 1.0);
    EXPECT_TRUE(drawing.PictureName().empty());
    EXPECT_FALSE(drawing.ShowPointNames());
    EXPECT_TRUE(drawing.ShowPlaidPoints());
    EXPECT_FALSE(drawing.ShowPoints());
    EXPECT_EQ(drawing.BaseSize(), 0);
    EXPECT_EQ(drawing.Font().name, "Cutwright");
    EXPECT_EQ(drawing.LineWidth(), 1);
    const lw::MarkerAreaClass& marker = drawing.MarkerArea();
    EXPECT_EQ(marker.width, 36.0);
    EXPECT_EQ(marker.styleName, "Style name");
    EXPECT_EQ(marker.fabricName, "Fabric name");
    for (const std::string& note : marker.notes) EXPECT_EQ(note, " ");
}

TEST_F(DrawingTest, LayerNumbersOutsideTheTableNeverReachIt)
{
    EXPECT_EQ(&drawing.Layer(-1), &drawing.Layer(0));
    for (const int32_t number : {24, 25, -2, 1000, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(number);
        lw::layerlist& outside = drawing.Layer(number);
        outside.name = "written";
        outside.locked = true;
        outside.on = 0;
        // A later read gives a new layer's values again; the table is untouched.
        EXPECT_TRUE(drawing.Layer(number).name.empty());
        EXPECT_FALSE(drawing.Layer(number).locked);
        EXPECT_EQ(drawing.Layer(number).on, 1);
        drawing.LockLayer(number, true);
        EXPECT_FALSE(drawing.Layer(number).locked);
    }
    const DrawingData& constant = drawing;
    EXPECT_EQ(&constant.Layer(-1), &constant.Layer(0));
    EXPECT_EQ(constant.Layer(24).on, 1);
    EXPECT_FALSE(constant.Layer(-5).locked);
    for (int32_t n = 0; n < DrawingData::LayerCount; ++n) {
        EXPECT_TRUE(drawing.Layer(n).name.empty());
        EXPECT_FALSE(drawing.Layer(n).locked);
    }
}

TEST_F(DrawingTest, NewObjectTakesTheCurrentDrawingsAttributes)
{
    drawing.SetCurrentLayer(3);
    drawing.SetColor(lw::ColorFromName("RED"));
    drawing.SetLineStyle(2);
    drawing.SetPattern(lw::PatternType::FromName("HATCH"));
    ObjectClass* text = drawing.NewObject('T');
    EXPECT_EQ(text->Kind(), 'T');
    EXPECT_EQ(text->Layer(), 3);
    EXPECT_EQ(lw::ColorName(text->Color(), "?"), "RED");
    EXPECT_EQ(text->GetLineStyle(), 2);
    EXPECT_EQ(text->Pattern().Name(), "HATCH");
    EXPECT_EQ(text->Height(), 1.0);
    EXPECT_EQ(text->DimMode(), 'A');
    EXPECT_EQ(text->Bundle(), 1);
    EXPECT_EQ(text->Font().name, "Cutwright");

    // The attributes come from the current drawing, not from the drawing that gets the object.
    DrawingData other;
    ObjectClass* foreign = other.NewObject('P');
    EXPECT_EQ(foreign->Layer(), 3);
    EXPECT_EQ(other.Head(), foreign);
    // Later changes of the drawing do not reach existing objects.
    drawing.SetCurrentLayer(5);
    EXPECT_EQ(text->Layer(), 3);
}

TEST_F(DrawingTest, ObjectListEdges)
{
    ObjectClass* a = drawing.NewObject('P');
    ObjectClass* b = drawing.NewObject('P');
    EXPECT_EQ(drawing.Head(), a);
    EXPECT_EQ(drawing.Tail(), b);
    // The head moved with no before-object becomes the tail.
    drawing.MoveObject(a, nullptr);
    EXPECT_EQ(ListOf(drawing), (std::vector<ObjectClass*>{b, a}));
    EXPECT_EQ(drawing.Tail(), a);
    // Moved in front of the head it becomes the head.
    drawing.MoveObject(a, b);
    EXPECT_EQ(ListOf(drawing), (std::vector<ObjectClass*>{a, b}));
    // In front of itself: not found after unlinking, so to the tail.
    drawing.MoveObject(a, a);
    EXPECT_EQ(ListOf(drawing), (std::vector<ObjectClass*>{b, a}));
    // An object of another list or of none is not moved.
    DrawingData other;
    ObjectClass* foreign = other.NewObject('P');
    drawing.MoveObject(foreign, b);
    EXPECT_EQ(ListOf(drawing), (std::vector<ObjectClass*>{b, a}));
    EXPECT_EQ(other.Head(), foreign);
    EXPECT_EQ(drawing.RemoveObject(foreign), nullptr);

    std::unique_ptr<ObjectClass> taken = drawing.RemoveObject(b);
    ASSERT_EQ(taken.get(), b);
    EXPECT_EQ(taken->Drawing(), nullptr);
    EXPECT_EQ(drawing.RemoveObject(b), nullptr);  // no longer listed
    EXPECT_TRUE(drawing.DeleteObject(a));
    EXPECT_EQ(drawing.Head(), nullptr);
    EXPECT_EQ(drawing.Tail(), nullptr);
    // A removed object can be linked again, at the front of an empty list.
    EXPECT_EQ(drawing.LinkObjectBefore(std::move(taken), nullptr), b);
    EXPECT_EQ(drawing.Head(), b);
    EXPECT_EQ(drawing.Tail(), b);
    EXPECT_EQ(b->Drawing(), &drawing);
}

// Random list operations against a vector of the same objects: every link and unlink keeps both
// directions of the list in step, or a later operation lands in the wrong place.
TEST_F(DrawingTest, RandomListOperationsFollowASimpleModel)
{
    std::mt19937 random(20260112);
    std::vector<ObjectClass*> model;
    std::vector<std::unique_ptr<ObjectClass>> loose;
    auto pick = [&](const auto& list) -> ObjectClass* {
        if (list.empty()) return nullptr;
        const size_t i = std::uniform_int_distribution<size_t>(0, list.size())(random);
        return i == list.size() ? nullptr : &*list[i];
    };
    for (int step = 0; step < 4000; ++step) {
        ObjectClass* o = pick(model);
        ObjectClass* before = pick(model);
        switch (std::uniform_int_distribution<int>(0, 5)(random)) {
            case 0:
                model.push_back(drawing.NewObject('P'));
                break;
            case 1:
                if (o == nullptr) break;
                loose.push_back(drawing.RemoveObject(o));
                std::erase(model, o);
                break;
            case 2: {
                drawing.MoveObject(o, before);
                if (o == nullptr) break;
                std::erase(model, o);
                auto at = std::find(model.begin(), model.end(), before);
                model.insert(at, o);
                break;
            }
            case 3: {
                if (loose.empty()) break;
                ObjectClass* back = loose.back().get();
                drawing.LinkObjectBefore(std::move(loose.back()), before);
                loose.pop_back();
                model.insert(std::find(model.begin(), model.end(), before), back);
                break;
            }
            case 4:
                if (o != nullptr && drawing.DeleteObject(o)) std::erase(model, o);
                break;
            case 5: {
                // After a listed object, else at the tail.
                if (loose.empty()) break;
                ObjectClass* back = loose.back().get();
                drawing.LinkObjectAfter(std::move(loose.back()), before);
                loose.pop_back();
                const auto at = std::find(model.begin(), model.end(), before);
                model.insert(at == model.end() ? at : std::next(at), back);
                break;
            }
        }
        ASSERT_EQ(ListOf(drawing), model) << "step " << step;
        ASSERT_EQ(drawing.Tail(), model.empty() ? nullptr : model.back());
    }
}

TEST_F(DrawingTest, GroupsCountFromOneNewestFirst)
{
    EXPECT_EQ(drawing.NewGroup(), 1);
    EXPECT_EQ(drawing.NewGroup(), 2);
    EXPECT_EQ(drawing.NewGroup(), 3);
    EXPECT_EQ(drawing.Groups().front()->number, 3);
    drawing.SetGroupName(2, "pocket");
    EXPECT_EQ(drawing.GroupName(2), "pocket");
    EXPECT_EQ(drawing.GroupName(7), "");
    drawing.SetGroupName(7, "nothing");  // no such group: nothing happens
    EXPECT_EQ(drawing.GroupName(7), "");
}

TEST_F(DrawingTest, ManyGroupsTakeTheNextNumbersInTurn)
{
    for (int32_t n = 1; n <= 300; ++n) ASSERT_EQ(drawing.NewGroup(), n);
    ASSERT_EQ(drawing.Groups().size(), 300u);
    EXPECT_EQ(drawing.Groups().front()->number, 300);
    EXPECT_EQ(drawing.Groups().back()->number, 1);
}

TEST_F(DrawingTest, GroupMembersCountFromOneInListOrder)
{
    ObjectClass* a = drawing.NewObject('P');
    ObjectClass* b = drawing.NewObject('P');
    ObjectClass* c = drawing.NewObject('P');
    a->SetGroup(1);
    c->SetGroup(1);
    b->SetGroup(2);
    // No group 1 exists yet: its numbers mean nothing.
    EXPECT_EQ(drawing.GroupMember(1, 1), nullptr);
    EXPECT_EQ(drawing.NewGroup(), 1);
    EXPECT_EQ(drawing.GroupMember(1, 1), a);
    EXPECT_EQ(drawing.GroupMember(1, 2), c);
    EXPECT_EQ(drawing.GroupMember(1, 3), nullptr);
    EXPECT_EQ(drawing.GroupMember(1, 0), nullptr);
    EXPECT_EQ(drawing.GroupMember(1, -1), nullptr);
    EXPECT_EQ(drawing.GroupMember(2, 1), nullptr);
}

TEST_F(DrawingTest, LockLayerFollowsGroupsAcrossLayers)
{
    auto place = [&](int32_t layer, int32_t group) {
        ObjectClass* o = drawing.NewObject('P');
        o->SetLayer(layer);
        o->SetGroup(group);
        return o;
    };
    const int32_t g1 = drawing.NewGroup();
    const int32_t g2 = drawing.NewGroup();
    place(3, g1);
    place(5, g1);
    place(5, g2);   // reached through layer 5
    place(7, g2);   // so layer 7 follows
    place(9, 0);    // no group
    place(-1, g2);  // layer -1 is layer 0
    place(40, g1);  // outside the table: never locked, never followed
    drawing.LockLayer(3, true);
    for (int32_t n = 0; n < DrawingData::LayerCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(drawing.Layer(n).locked, n == 0 || n == 3 || n == 5 || n == 7);
    }
    drawing.LockLayer(7, false);
    for (int32_t n = 0; n < DrawingData::LayerCount; ++n) EXPECT_FALSE(drawing.Layer(n).locked) << n;
}

TEST_F(DrawingTest, LockLayerDoesNotFollowALayerThatIsAlreadyLocked)
{
    const int32_t g1 = drawing.NewGroup();
    const int32_t g2 = drawing.NewGroup();
    for (const auto& [layer, group] : {std::pair{3, g1}, {5, g1}, {5, g2}, {7, g2}}) {
        ObjectClass* o = drawing.NewObject('P');
        o->SetLayer(layer);
        o->SetGroup(group);
    }
    drawing.Layer(5).locked = true;
    drawing.LockLayer(3, true);
    EXPECT_TRUE(drawing.Layer(3).locked);
    EXPECT_FALSE(drawing.Layer(7).locked);  // reached only through layer 5
}

// The lock spread as a recursion over the objects of the layer and their group members.
void ReferenceLockLayer(DrawingData& drawing, int32_t layer, bool locked)
{
    drawing.Layer(layer).locked = locked;
    for (const ObjectClass* o = drawing.Head(); o != nullptr; o = o->Next()) {
        if (o->Layer() != layer || o->Group() == 0) continue;
        for (int32_t k = 1; const ObjectClass* member = drawing.GroupMember(o->Group(), k); ++k)
            if (drawing.Layer(member->Layer()).locked != locked)
                ReferenceLockLayer(drawing, member->Layer(), locked);
    }
}

TEST(LockLayer, AgreesWithTheRecursionOverGroupMembers)
{
    std::mt19937 random(99);
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        DrawingData fast;
        DrawingData reference;
        const int groups = below(5);
        for (int g = 0; g < groups; ++g) {
            fast.NewGroup();
            reference.NewGroup();
        }
        const int objects = below(40);
        for (int i = 0; i < objects; ++i) {
            const int32_t layer = below(8);
            const int32_t group = below(groups + 2);  // some without group, some of no existing group
            for (DrawingData* d : {&fast, &reference}) {
                ObjectClass* o = d->NewObject('P');
                o->SetLayer(layer);
                o->SetGroup(group);
            }
        }
        for (int32_t n = 0; n < 8; ++n) {
            const bool preset = below(3) == 0;
            fast.Layer(n).locked = preset;
            reference.Layer(n).locked = preset;
        }
        const int32_t start = below(8);
        const bool locked = below(2) == 1;
        fast.LockLayer(start, locked);
        ReferenceLockLayer(reference, start, locked);
        for (int32_t n = 0; n < DrawingData::LayerCount; ++n)
            ASSERT_EQ(fast.Layer(n).locked, reference.Layer(n).locked) << "layer " << n;
    }
}

TEST(CurrentDrawing, FallsBackToTheDefaultDrawing)
{
    lw::ClearCurrentDrawing();
    DrawingData& fallback = lw::CurrentDrawingData();
    EXPECT_EQ(&fallback, &lw::DefaultDrawingData());
    {
        DrawingData style;
        lw::SetCurrentDrawing(&style);
        EXPECT_EQ(&lw::CurrentDrawingData(), &style);
        lw::ClearCurrentDrawing();
        EXPECT_EQ(&lw::CurrentDrawingData(), &fallback);
        lw::SetCurrentDrawing(&style);
    }
    // A current drawing that is destroyed no longer counts as current.
    EXPECT_EQ(&lw::CurrentDrawingData(), &fallback);
    {
        DrawingData style;
        const lw::ScopedCurrentDrawing scope(style);
        EXPECT_EQ(&lw::CurrentDrawingData(), &style);
    }
    EXPECT_EQ(&lw::CurrentDrawingData(), &fallback);
}

// The model's side of the drawing host, as the project keeps it.
class FakeHost : public lw::DrawingHost {
public:
    DrawingData& DefaultDrawing() override
    {
        ++calls;
        return drawing;
    }
    DrawingData drawing;
    int calls = 0;
};

TEST(CurrentDrawing, TheHostKeepsTheDefaultDrawing)
{
    FakeHost host;
    lw::SetDrawingHost(&host);
    lw::ClearCurrentDrawing();
    EXPECT_EQ(&lw::CurrentDrawingData(), &host.drawing);
    ObjectClass* drawn = lw::CurrentDrawingData().NewObject('P');
    EXPECT_EQ(host.drawing.Head(), drawn);
    EXPECT_GE(host.calls, 2);
    {
        DrawingData style;
        const lw::ScopedCurrentDrawing scope(style);
        const int calls = host.calls;
        EXPECT_EQ(&lw::CurrentDrawingData(), &style);
        EXPECT_EQ(host.calls, calls);  // not asked while a drawing is current
    }
    lw::SetDrawingHost(nullptr);
    EXPECT_NE(&lw::CurrentDrawingData(), &host.drawing);
}

TEST(DrawingData, DestroysLongObjectListsWithoutRecursion)
{
    auto drawing = std::make_unique<DrawingData>();
    for (int i = 0; i < 100000; ++i) drawing->NewObject('P')->AddNode(i, 0, 'L');
    EXPECT_EQ(drawing->Tail()->Head()->X(), 99999);
    drawing.reset();
}

TEST(DrawingData, IsRegisteredWhileItExists)
{
    auto drawing = std::make_unique<DrawingData>();
    const lw::ItemSerial serial = drawing->Serial();
    const void* address = drawing.get();
    EXPECT_TRUE(lw::ItemExists(serial, address));
    const DrawingData other;
    EXPECT_NE(other.Serial(), serial);
    drawing.reset();
    EXPECT_FALSE(lw::ItemExists(serial, address));
}

const DrawingData* g_ended = nullptr;
size_t g_objectsAtEnd = 0;

TEST(DrawingData, TheEndHookSeesEveryDrawingWhileItsObjectsExist)
{
    const lw::DrawingEndHook previous = lw::SetDrawingEndHook([](const DrawingData& d) {
        g_ended = &d;
        g_objectsAtEnd = ListOf(d).size();
    });
    auto drawing = std::make_unique<DrawingData>();
    drawing->NewObject('P');
    drawing->NewObject('T');
    const DrawingData* address = drawing.get();
    drawing.reset();
    EXPECT_EQ(g_ended, address);
    EXPECT_EQ(g_objectsAtEnd, 2u);
    EXPECT_NE(lw::SetDrawingEndHook(previous), nullptr);
    ASSERT_EQ(previous, nullptr);  // nothing of the drawing module installs one
    g_ended = nullptr;
    {
        const DrawingData unhooked;
    }
    EXPECT_EQ(g_ended, nullptr);
}

// The texts runs keep in drawings are counted by each drawing and in all: a share grows and is given
// back (never below nothing), comes down to what the drawing holds when settled, and goes with its
// drawing, also when drawings are filled and freed on several threads at once.
TEST(DrawingData, KeptTextSharesAreCountedInAllAndGoWithTheirDrawings)
{
    const int64_t before = lw::KeptTextOfDrawings();
    auto drawing = std::make_unique<DrawingData>();
    ObjectClass* text = drawing->NewObject(lw::ObjectKind::Text);
    text->SetText(std::string(1000, 'x'));
    drawing->AddKeptText(5000);
    EXPECT_EQ(drawing->KeptText(), 5000);
    EXPECT_EQ(lw::KeptTextOfDrawings() - before, 5000);
    drawing->GiveBackKeptText(1000);
    EXPECT_EQ(lw::KeptTextOfDrawings() - before, 4000);
    drawing->SettleKeptText();  // the texts it holds: the object's text and the drawing's own
    EXPECT_EQ(drawing->KeptText(), drawing->HeldTextBytes());
    EXPECT_GE(drawing->HeldTextBytes(), 1000);
    EXPECT_LT(drawing->HeldTextBytes(), 4000);
    drawing->GiveBackKeptText(1 << 20);
    EXPECT_EQ(drawing->KeptText(), 0);
    drawing->AddKeptText(300);
    drawing.reset();
    EXPECT_EQ(lw::KeptTextOfDrawings(), before);

    std::vector<std::unique_ptr<DrawingData>> drawings(8);
    for (auto& d : drawings) d = std::make_unique<DrawingData>();
    std::vector<std::thread> threads;
    for (size_t t = 0; t < drawings.size(); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 1000; ++i) {
                drawings[t]->AddKeptText(3);
                drawings[(t + 1) % drawings.size()]->GiveBackKeptText(1);
            }
        });
    for (std::thread& thread : threads) thread.join();
    int64_t shares = 0;
    for (const auto& d : drawings) shares += d->KeptText();
    EXPECT_EQ(lw::KeptTextOfDrawings() - before, shares);
    std::thread freeing([&] { drawings.clear(); });
    freeing.join();
    EXPECT_EQ(lw::KeptTextOfDrawings(), before);
}

}  // namespace
