// Serials and the live-item registry: which references to objects, nodes and plaid points may still be
// followed once their items are deleted, moved or belong to another drawing.
#include "drawing/liveitems.h"
#include "drawing/drawingdata.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace lw {
namespace {

TEST(ItemSerial, EveryItemGetsItsOwnSerialThatIsNeverZero)
{
    ObjectClass object('P');
    PointClass* a = object.AddNode(0, 0, 'L');
    PointClass* b = object.AddNode(1, 0, 'L');
    PointClass* plaid = object.AddPlaidPoint(2, 2);
    const std::set<ItemSerial> serials{object.Serial(), a->Serial(), b->Serial(), plaid->Serial()};
    EXPECT_EQ(serials.size(), 4u);
    EXPECT_EQ(serials.count(kNoSerial), 0u);
    const ItemSerial next = NewItemSerial();
    EXPECT_GT(next, *serials.rbegin());
}

TEST(ItemRegistry, ItemsAreRegisteredWhileTheyExist)
{
    const size_t before = RegisteredItemCount();
    auto object = std::make_unique<ObjectClass>('P');
    object->AddNode(0, 0, 'L');
    object->AddNode(1, 0, 'L');
    object->AddPlaidPoint(2, 2);
    EXPECT_EQ(RegisteredItemCount(), before + 4);
    EXPECT_TRUE(ItemExists(object->Serial(), object.get()));
    EXPECT_FALSE(ItemExists(object->Serial(), object->Head()));  // a serial names one address
    const ItemSerial serial = object->Serial();
    const void* address = object.get();
    object.reset();
    EXPECT_EQ(RegisteredItemCount(), before);
    EXPECT_FALSE(ItemExists(serial, address));
}

// The registry's own owner, for items that cannot tell their drawing themselves.
TEST(ItemRegistry, RegisteredOwnersAreCheckedAndMayChange)
{
    DrawingData first, second;
    int item = 0;
    const ItemSerial serial = NewItemSerial();
    RegisterItem(serial, &item, &first);
    const ItemRef<int> ref(&item, serial);
    EXPECT_EQ(ref.In(first), &item);
    EXPECT_EQ(ref.In(second), nullptr);
    SetItemOwner(serial, &second);
    EXPECT_EQ(ref.In(first), nullptr);
    EXPECT_EQ(ref.In(second), &item);
    UnregisterItem(serial);
    EXPECT_EQ(ref.In(second), nullptr);
    SetItemOwner(serial, &second);  // a serial that is gone stays gone
    EXPECT_EQ(ref.In(second), nullptr);
}

// Items registered and unregistered in a scattered order, across the growth of the table: every
// registered one is found, every unregistered one is not. Scattered serials (above any the counter
// gives) make the table's slots collide far more often than the counter's serials do.
TEST(ItemRegistry, ManyItemsComeAndGoInAnyOrder)
{
    const size_t before = RegisteredItemCount();
    std::vector<int> items(6000);
    std::vector<ItemSerial> serials;
    std::mt19937_64 random(7);
    for (int& item : items) {
        serials.push_back(random() | (ItemSerial{1} << 63));
        RegisterItem(serials.back(), &item);
    }
    std::vector<bool> registered(items.size(), true);
    for (size_t step = 0; step < items.size(); ++step) {
        const size_t i = (step * 2654435761u) % items.size();  // each index once, scattered
        UnregisterItem(serials[i]);
        registered[i] = false;
        if (step % 500 != 0) continue;
        for (size_t k = 0; k < items.size(); ++k)
            ASSERT_EQ(ItemExists(serials[k], &items[k]), registered[k]) << k;
    }
    EXPECT_EQ(RegisteredItemCount(), before);
}

TEST(ItemRegistry, ItemsMadeAndDeletedOnSeveralThreads)
{
    const size_t before = RegisteredItemCount();
    constexpr int kThreads = 4;
    constexpr int kObjects = 200;
    std::vector<std::vector<ItemSerial>> serials(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&serials, t] {
            for (int i = 0; i < kObjects; ++i) {
                ObjectClass object('P', ObjectAttributes{});
                object.AddNode(i, 0, 'L');
                serials[t].push_back(object.Serial());
                serials[t].push_back(object.Head()->Serial());
            }
        });
    }
    for (std::thread& t : threads) t.join();
    std::set<ItemSerial> all;
    for (const auto& list : serials) all.insert(list.begin(), list.end());
    EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kObjects * 2));
    EXPECT_EQ(RegisteredItemCount(), before);
}

// References to an object, a node and a plaid point of a drawing.
class ItemRefTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_object = m_drawing->NewObject('P');
        m_node = m_object->AddNode(1, 2, 'L');
        m_object->AddNode(3, 4, 'L');
        m_plaid = m_object->AddPlaidPoint(5, 6);
        m_objectRef = RefTo(m_object);
        m_nodeRef = RefTo(m_node);
        m_plaidRef = RefTo(m_plaid);
    }

    // Whether each reference reads as its item in the drawing (else as none).
    void ExpectLive(const DrawingData& drawing, bool object, bool node, bool plaid) const
    {
        EXPECT_EQ(m_objectRef.In(drawing), object ? m_object : nullptr);
        EXPECT_EQ(m_nodeRef.In(drawing), node ? m_node : nullptr);
        EXPECT_EQ(m_plaidRef.In(drawing), plaid ? m_plaid : nullptr);
    }

    std::unique_ptr<DrawingData> m_drawing = std::make_unique<DrawingData>();
    ObjectClass* m_object = nullptr;
    PointClass* m_node = nullptr;
    PointClass* m_plaid = nullptr;
    ItemRef<ObjectClass> m_objectRef;
    ItemRef<PointClass> m_nodeRef;
    ItemRef<PointClass> m_plaidRef;
};

TEST_F(ItemRefTest, ItemsReadOnlyInTheirOwnDrawing)
{
    ExpectLive(*m_drawing, true, true, true);
    const DrawingData other;
    ExpectLive(other, false, false, false);
    EXPECT_EQ(ItemRef<ObjectClass>().In(*m_drawing), nullptr);
    EXPECT_EQ(RefTo<ObjectClass>(nullptr).Serial(), kNoSerial);
}

TEST_F(ItemRefTest, ADeletedDrawingTakesEveryItemWithIt)
{
    const DrawingData other;
    m_drawing.reset();
    ExpectLive(other, false, false, false);
    DrawingData next;
    ExpectLive(next, false, false, false);
}

TEST_F(ItemRefTest, DeletingANodeLeavesItsObject)
{
    m_object->DeleteNode(m_node);
    ExpectLive(*m_drawing, true, false, true);
}

TEST_F(ItemRefTest, DeletingTheObjectTakesItsNodesAndPlaidPoints)
{
    EXPECT_TRUE(m_drawing->DeleteObject(m_object));
    ExpectLive(*m_drawing, false, false, false);
}

TEST_F(ItemRefTest, AnObjectOutOfTheListOrANodeOutOfItsObjectBelongsToNoDrawing)
{
    std::unique_ptr<ObjectClass> taken = m_drawing->RemoveObject(m_object);
    ExpectLive(*m_drawing, false, false, false);
    m_drawing->LinkObjectBefore(std::move(taken), nullptr);
    ExpectLive(*m_drawing, true, true, true);
    std::unique_ptr<PointClass> node = m_object->UnlinkNode(m_node);
    ExpectLive(*m_drawing, true, false, true);
    ObjectClass* other = m_drawing->NewObject('P');
    other->LinkNodeBefore(std::move(node), nullptr);  // the node goes on in another object
    ExpectLive(*m_drawing, true, true, true);
}

// Storage where items are made again at the very same address, as an allocator may do.
// The owner that takes the item back must release it and call its destructor, never delete it.
template <class T>
struct Slot {
    alignas(T) unsigned char bytes[sizeof(T)];
    template <class... Args>
    std::unique_ptr<T> Make(Args... args)
    {
        return std::unique_ptr<T>(::new (static_cast<void*>(bytes)) T(args...));
    }
};

TEST_F(ItemRefTest, AnObjectMadeAtTheAddressOfADeletedOneIsNotTheSame)
{
    Slot<ObjectClass> slot;
    ObjectClass* first = m_drawing->LinkObjectBefore(slot.Make('P'), nullptr);
    const ItemRef<ObjectClass> ref = RefTo(first);
    ASSERT_EQ(ref.In(*m_drawing), first);
    m_drawing->RemoveObject(first).release()->~ObjectClass();

    ObjectClass* second = m_drawing->LinkObjectBefore(slot.Make('P'), nullptr);
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    EXPECT_EQ(ref.In(*m_drawing), nullptr);
    EXPECT_EQ(RefTo(second).In(*m_drawing), second);
    m_drawing->RemoveObject(second).release()->~ObjectClass();
}

TEST_F(ItemRefTest, ANodeMadeAtTheAddressOfADeletedOneIsNotTheSame)
{
    Slot<PointClass> slot;
    std::unique_ptr<PointClass> made = slot.Make();
    PointClass* first = made.get();
    m_object->LinkNodeBefore(std::move(made), nullptr);
    const ItemRef<PointClass> ref = RefTo(first);
    ASSERT_EQ(ref.In(*m_drawing), first);
    m_object->UnlinkNode(first).release()->~PointClass();

    made = slot.Make();
    PointClass* second = made.get();
    m_object->LinkNodeBefore(std::move(made), nullptr);
    ASSERT_EQ(second, first);
    EXPECT_EQ(ref.In(*m_drawing), nullptr);
    EXPECT_EQ(RefTo(second).In(*m_drawing), second);
    m_object->UnlinkNode(second).release()->~PointClass();
}

TEST_F(ItemRefTest, NodesSplitIntoNewObjectsStayReadable)
{
    // O L O L: two open ends, so the outline becomes two new objects, (L O) and (L O).
    m_object->Head()->SetKind('O');
    m_object->AddNode(5, 6, 'O');
    m_object->AddNode(7, 8, 'L');
    EXPECT_EQ(m_object->SplitAtEnds(), ObjectFate::Spent);
    EXPECT_NE(m_node->Object(), m_object);
    EXPECT_TRUE(m_drawing->DeleteObject(m_object));
    ExpectLive(*m_drawing, false, true, false);
    EXPECT_EQ(m_nodeRef.In(*m_drawing)->X(), 1);
}

TEST(PlaidPoint, KnowsItsObjectAndIsNoNode)
{
    ObjectClass object('P');
    PointClass* node = object.AddNode(0, 0, 'L');
    PointClass* plaid = object.AddPlaidPoint(1, 1);
    EXPECT_EQ(plaid->Object(), &object);
    EXPECT_TRUE(plaid->IsPlaidPoint());
    EXPECT_EQ(node->Object(), &object);
    EXPECT_FALSE(node->IsPlaidPoint());
    EXPECT_FALSE(object.HoldsNode(plaid));
    EXPECT_EQ(object.NextNode(plaid), nullptr);

    ObjectClass copy('P');
    copy.CopyFrom(object);
    ASSERT_EQ(copy.PlaidPoints().size(), 1u);
    EXPECT_EQ(copy.PlaidPoints()[0]->Object(), &copy);
    EXPECT_TRUE(copy.PlaidPoints()[0]->IsPlaidPoint());
}

}  // namespace
}  // namespace lw
