// The own list templates: order, address look-ups, Flush at a null item, sorted ties, the text lists,
// the shared-item list and the iterators.
#include "foundation/lists.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// An item that counts the live instances, so deletions can be checked.
struct Item {
    // Counts one construction. A copied Item would skip this constructor yet still lower the count
    // in the destructor, so the tests make items through this constructor and pass only pointers
    // around.
    explicit Item(std::string aName, std::int32_t aKey = 0) : name(std::move(aName)), key(aKey) { ++live; }
    ~Item() { --live; }
    std::string name;
    std::int32_t key;
    static int live;
};
// One counter serves all tests in the process. The checks compare it with absolute numbers, so a
// test that left an Item alive would also upset the counts of the tests that run after it.
int Item::live = 0;

// The FindByName tests on item lists expect an item to be matched by this text. It is returned by
// reference and so is valid only as long as the item.
const std::string& LeadingText(const Item& item)
{
    return item.name;
}
// The sorted list tests expect ascending order of this value. It is signed, so -5 sorts ahead of
// 0.
std::int32_t ListSortKey(const Item& item)
{
    return item.key;
}

using ItemList = lw::TIDoubleListImp<Item>;

// The names from the head, "-" for a null item, separated by blanks.
template <typename T, typename NameOf>
std::string Order(const lw::TIDoubleListImp<T>& list, NameOf nameOf)
{
    std::string text;
    for (T* item : list) {
        // The blank depends on the text gathered so far, not on the position, so no blank leads or
        // trails. The list a, null, b gives "a - b", and an empty list gives an empty string.
        if (!text.empty()) text += ' ';
        text += item ? nameOf(*item) : std::string("-");
    }
    return text;
}
// The sorted list of Items is passed to this overload too, through its conversion to ItemList.
std::string Order(const ItemList& list)
{
    return Order(list, [](const Item& i) { return i.name; });
}
std::string Order(const lw::TIDoubleListImp<std::string>& list)
{
    return Order(list, [](const std::string& s) { return s; });
}
// Shows key and value together, so a case can tell a replaced value from a second element. An
// element with empty key and empty value reads "=".
std::string Order(const lw::TIDoubleListImp<lw::StringElement>& list)
{
    return Order(list, [](const lw::StringElement& e) { return e.key + "=" + e.value; });
}

// A pool of named items that outlive the lists of one test (and are freed by the pool).
class Pool {
public:
    // Makes the item on first use and returns the same pointer for the same name afterwards. The
    // cases with repeated letters rely on this: "aba" puts one address into two nodes. Asking for
    // a name that is not in the list, such as 'z', yields a real item that is absent from the
    // list.
    Item* operator[](char name)
    {
        auto& slot = m_items[name];
        if (!slot) slot = std::make_unique<Item>(std::string(1, name));
        return slot.get();
    }
    // Builds a list by AddAtTail from names; '-' stands for a null item.
    void Fill(ItemList& list, const std::string& names)
    {
        for (char c : names) list.AddAtTail(c == '-' ? nullptr : (*this)[c]);
    }

private:
    // The pool owns the items, so its tests never let a list delete them. They declare the pool
    // before the list, so the list is destroyed first, while the items still exist.
    std::map<char, std::unique_ptr<Item>> m_items;
};

// The index of a node counted from the head, -1 for null.
template <typename T>
int IndexOf(const lw::TIDoubleListImp<T>& list, const lw::InternalList<T>* node)
{
    int index = 0;
    for (auto* n = list.head(); n; n = n->next, ++index)
        if (n == node) return index;
    // A node that is not in the list gives -2 instead of -1. No case expects -2, so a stray node
    // fails the test and cannot pass for null.
    return node ? -2 : -1;
}

// Both ways of adding are mixed in one list. "HaTbHcTd" grows as "a", "a b", "c a b", "c a b d":
// Add touches only the head and AddAtTail only the end.
TEST(TIDoubleListImp, AddAndAddAtTailOrder)
{
    struct Case {
        const char* name;
        const char* ops;  // per item: 'H' for Add, 'T' for AddAtTail, then the item's name
        const char* order;
    } cases[] = {
        {"Add only reads newest first", "HaHbHc", "c b a"},
        {"AddAtTail only reads in arrival order", "TaTbTc", "a b c"},
        {"AddAtTail on an empty list makes the head", "Ta", "a"},
        {"mixed", "HaTbHcTd", "c a b d"},
        {"mixed from the tail", "TaHbTcHd", "d b a c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pool pool;
        ItemList list;
        // Each step takes two characters, the operation and the name. The string must have an even
        // length, or the step would jump over the terminating zero.
        for (const char* op = c.ops; *op; op += 2) {
            if (op[0] == 'H')
                list.Add(pool[op[1]]);
            else
                list.AddAtTail(pool[op[1]]);
        }
        EXPECT_EQ(Order(list), c.order);
        // The first character of the expected order is the head's name, which works because no
        // case here ends with an empty list.
        EXPECT_EQ(list.PeekHead()->name, std::string(1, c.order[0]));
        list.Flush(false);
    }
}

// The new item x goes behind the first node that holds the given address, so "aba" with 'a'
// becomes "a x b a". When no node holds it, x is appended, which on an empty list makes it the
// head.
TEST(TIDoubleListImp, AddAfter)
{
    struct Case {
        const char* name;
        const char* list;
        char after;
        const char* order;
    } cases[] = {
        {"after the head", "abc", 'a', "a x b c"},
        {"after the last node", "abc", 'c', "a b c x"},
        {"after an absent item goes to the tail", "abc", 'z', "a b c x"},
        {"on an empty list", "", 'z', "x"},
        {"after the first of two equal pointers", "aba", 'a', "a x b a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pool pool;
        ItemList list;
        pool.Fill(list, c.list);
        // For 'z' the pool makes an item that no node holds, which is how the absent cases come
        // about.
        list.AddAfter(pool[c.after], pool['x']);
        EXPECT_EQ(Order(list), c.order);
        list.Flush(false);
    }
}

// Two items with equal names but different addresses show that the contents play no part. Looking
// up or detaching b must not hit the node of a.
TEST(TIDoubleListImp, LookUpsCompareAddresses)
{
    Item a("same");
    Item b("same");
    ItemList list;
    list.AddAtTail(&a);
    EXPECT_EQ(list.FindNode(&a), list.head());
    EXPECT_EQ(list.FindNode(&b), nullptr);
    list.Detach(&b, false);
    EXPECT_EQ(lw::ListCount(list), 1);
    list.Flush(false);
}

// FindPrevious gives the node whose successor holds the item. The head has no predecessor, so 'a'
// in "abc" gives null, while 'a' in "aba" gives index 1, the node before the second a. With null
// it gives the node before the first null item behind the head ("a-b" gives 0) or, when there is
// none, the last node. FindNode with null finds only a node that really holds null.
TEST(TIDoubleListImp, FindNodeAndFindPrevious)
{
    struct Case {
        const char* name;
        const char* list;
        char item;  // '0' for null
        int node;   // index of FindNode, -1 for null
        int previous;
    } cases[] = {
        {"empty, null", "", '0', -1, -1},
        {"empty, item", "", 'a', -1, -1},
        {"one node, null gives it", "a", '0', -1, 0},
        {"one node, its item gives null", "a", 'a', 0, -1},
        {"null gives the last node", "abc", '0', -1, 2},
        {"head item is never compared", "abc", 'a', 0, -1},
        {"middle", "abc", 'b', 1, 0},
        {"last", "abc", 'c', 2, 1},
        {"absent", "abc", 'z', -1, -1},
        {"first match after the head", "aba", 'a', 0, 1},
        {"null with a null item inside", "a-b", '0', 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pool pool;
        ItemList list;
        pool.Fill(list, c.list);
        // In this column '0' means null, whereas '-' marks a null item in the list strings.
        Item* item = c.item == '0' ? nullptr : pool[c.item];
        EXPECT_EQ(IndexOf(list, list.FindNode(item)), c.node);
        EXPECT_EQ(IndexOf(list, list.FindPrevious(item)), c.previous);
    }
}

// With no nodes, deleting calls must do nothing: Flush(true) has no item to delete, and Detach
// with null finds no node to unlink.
TEST(TIDoubleListImp, EmptyList)
{
    ItemList list;
    EXPECT_EQ(list.PeekHead(), nullptr);
    EXPECT_EQ(lw::ListCount(list), 0);
    list.Flush(true);
    list.Detach(nullptr, true);
    EXPECT_EQ(list.head(), nullptr);
}

// One call removes at most one node, the first that holds the address: "aba" without 'a' leaves "b
// a", and "bab" without 'b' loses its head and leaves "a b". Null is not looked up at all, so the
// null item in "a-c" stays although FindNode would find it.
TEST(TIDoubleListImp, DetachWithoutDelete)
{
    struct Case {
        const char* name;
        const char* list;
        char item;  // '0' for null
        const char* order;
    } cases[] = {
        {"the head", "abc", 'a', "b c"},
        {"the middle", "abc", 'b', "a c"},
        {"the last", "abc", 'c', "a b"},
        {"an absent item", "abc", 'z', "a b c"},
        {"null changes nothing", "a-c", '0', "a - c"},
        {"the only node", "a", 'a', ""},
        {"only the first of two", "aba", 'a', "b a"},
        {"first match after the head", "bab", 'b', "a b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pool pool;
        ItemList list;
        pool.Fill(list, c.list);
        Item* item = c.item == '0' ? nullptr : pool[c.item];
        list.Detach(item, false);
        EXPECT_EQ(Order(list), c.order);
        // Only a real item can be read back. Reading its name after the call shows that unlinking
        // left the item itself intact.
        if (item) {
            EXPECT_EQ(item->name, std::string(1, c.item));  // still alive
        }
    }
}

TEST(TIDoubleListImp, DetachWithDelete)
{
    ItemList list;
    Item* a = new Item("a");
    Item* b = new Item("b");
    list.AddAtTail(a);
    list.AddAtTail(b);

    // This item lives on the stack, so a Detach that deleted its argument without finding it in
    // the list would be undefined behaviour.
    Item absent("z");
    list.Detach(&absent, true);  // absent: nothing changes, nothing deleted
    EXPECT_EQ(Order(list), "a b");
    // The three are a, b and the stack item. The latter stays alive to the end of the test, which
    // is why the last count is 1 and not 0.
    EXPECT_EQ(Item::live, 3);

    list.Detach(b, true);
    EXPECT_EQ(Order(list), "a");
    EXPECT_EQ(Item::live, 2);

    list.Detach(a, true);
    EXPECT_EQ(list.head(), nullptr);
    EXPECT_EQ(Item::live, 1);
}

// One address sits in two nodes. Detach with deletion removes the first node but must keep the
// item, since the second would otherwise point to freed memory. The following Flush holds the last
// node and deletes the item exactly once.
TEST(TIDoubleListImp, DetachWithDeleteSparesAnItemStillHeld)
{
    ItemList list;
    Item* a = new Item("a");
    list.AddAtTail(a);
    list.AddAtTail(a);
    list.Detach(a, true);
    EXPECT_EQ(Order(list), "a");
    EXPECT_EQ(Item::live, 1);
    list.Flush(true);
    EXPECT_EQ(Item::live, 0);
}

TEST(TIDoubleListImp, FlushWithoutDeletionForgetsTheItems)
{
    Pool pool;
    ItemList list;
    pool.Fill(list, "abc");
    list.Flush(false);
    EXPECT_EQ(list.head(), nullptr);
    // The pool still owns the three items, so the count shows that the list dropped its nodes and
    // left the items alone.
    EXPECT_EQ(Item::live, 3);
}

TEST(TIDoubleListImp, FlushWithDeletionDeletesEveryItem)
{
    ItemList list;
    for (const char* n : {"a", "b", "c"}) list.Add(new Item(n));
    list.Flush(true);
    EXPECT_EQ(list.head(), nullptr);
    EXPECT_EQ(Item::live, 0);
}

// Flush takes nodes off the head until it meets a null item, which stays as the new head with all
// behind it. In "a-bc" only a goes, leaving "- b c". An item is deleted only when no remaining
// node holds it: in "ab-a" b is deleted and a survives, so one item lives. In "aab-c" a is deleted
// once for its two nodes, and c remains.
TEST(TIDoubleListImp, FlushStopsAtTheFirstNullItem)
{
    struct Case {
        const char* name;
        const char* list;
        bool deleteItems;
        const char* left;
        int live;  // of the 3 items a, b, c
    } cases[] = {
        {"null at the head, kept", "-ab", false, "- a b", 2},
        {"null at the head, deleting", "-ab", true, "- a b", 2},
        {"null in the middle, kept", "a-bc", false, "- b c", 3},
        {"null in the middle, deleting", "a-bc", true, "- b c", 2},
        {"null at the tail, deleting", "abc-", true, "-", 0},
        {"item held before and after the null is not deleted", "ab-a", true, "- a", 1},
        {"item held twice before the null is deleted once", "aab-c", true, "- c", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemList list;
        std::map<char, Item*> items;
        for (char n : std::string(c.list)) {
            // Looking up a new letter in the map yields null, so the item is made once and a
            // repeated letter puts the same pointer into the list again. No pool is used here,
            // because the flush itself may delete the items.
            if (n != '-' && !items[n]) items[n] = new Item(std::string(1, n));
            list.AddAtTail(n == '-' ? nullptr : items[n]);
        }
        list.Flush(c.deleteItems);
        EXPECT_EQ(Order(list), c.left);
        EXPECT_EQ(Item::live, c.live);
        // Tidy up: delete what the flush left alive; the list frees its remaining nodes itself.
        for (auto& [n, item] : items) {
            // An item is gone if the flush was deleting and no node holds it any more. One still
            // held behind the null was spared, as a in "ab-a", and has to be deleted here. The
            // look-up must come before the delete, while the remaining nodes still tell which
            // items were spared.
            bool deleted = c.deleteItems && list.FindNode(item) == nullptr;
            if (!deleted) delete item;
        }
        EXPECT_EQ(Item::live, 0);
    }
}

// ListCount counts nodes, so the null item and both entries of b make 4 for "a-bb". FindByName
// passes over the null item, minds case, and returns the first match from the head when names are
// equal.
TEST(TIDoubleListImp, ListCountAndFindByName)
{
    Pool pool;
    ItemList list;
    pool.Fill(list, "a-bb");
    EXPECT_EQ(lw::ListCount(list), 4);
    EXPECT_EQ(lw::FindByName(list, "b"), pool['b']);
    EXPECT_EQ(lw::FindByName(list, "a"), pool['a']);
    EXPECT_EQ(lw::FindByName(list, "A"), nullptr);
    EXPECT_EQ(lw::FindByName(list, "z"), nullptr);

    Item first("twin");
    Item second("twin");
    ItemList twins;
    twins.AddAtTail(&first);
    twins.AddAtTail(&second);
    EXPECT_EQ(lw::FindByName(twins, "twin"), &first);
    twins.Flush(false);
    list.Flush(false);
}

// A new item goes in front of the first item whose key is not smaller, so equal keys read newest
// first. Adding a1, b3, c3, d3 gives "a", "a b", "a c b", "a d c b". The last case holds the
// smallest and the largest 32-bit key together, a pair whose difference does not fit into 32 bits.
TEST(TISDoubleListImp, SortedInsertionPutsNewItemsAheadOfEqualKeys)
{
    struct Case {
        const char* name;
        std::vector<std::pair<char, int>> adds;  // name, key, in the order of Add
        const char* order;
    } cases[] = {
        {"ascending keys", {{'a', 3}, {'b', 1}, {'c', 2}}, "b c a"},
        {"new 3 goes ahead of the old 3", {{'a', 1}, {'b', 3}, {'c', 3}}, "a c b"},
        {"smaller key becomes the head", {{'a', 1}, {'b', 3}, {'c', 0}}, "c a b"},
        {"larger key goes to the tail", {{'a', 1}, {'b', 3}, {'c', 5}}, "a b c"},
        {"the latest of equal keys comes first", {{'a', 1}, {'b', 3}, {'c', 3}, {'d', 3}}, "a d c b"},
        {"equal to the head's key", {{'a', 1}, {'b', 1}}, "b a"},
        {"negative keys are signed",
         {{'a', 0}, {'b', -5}, {'c', 2147483647}, {'d', -2147483647 - 1}},
         "d b a c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The vector owns the items and is declared before the list, so they outlive it. Growing
        // the vector moves only the pointers, so the addresses held by the list stay valid.
        std::vector<std::unique_ptr<Item>> items;
        lw::TISDoubleListImp<Item> list;
        for (const auto& [n, key] : c.adds) {
            items.push_back(std::make_unique<Item>(std::string(1, n), key));
            list.Add(items.back().get());
        }
        EXPECT_EQ(Order(list), c.order);
        list.Flush(false);
    }
}

// A null item has no key to compare. It goes behind all items, and later additions still have to
// find their place ahead of it: b with key 0 goes before a with key 1, and null stays last.
TEST(TISDoubleListImp, NullItemGoesToTheTail)
{
    Item a("a", 1);
    Item b("b", 0);
    lw::TISDoubleListImp<Item> list;
    list.Add(&a);
    list.Add(nullptr);
    list.Add(&b);
    EXPECT_EQ(Order(list), "b a -");
    list.Detach(&a, false);
    list.Detach(&b, false);
    EXPECT_EQ(Order(list), "-");  // the null node stays until the list goes
}

TEST(TIDoubleListIteratorImp, WalksAndRestarts)
{
    Pool pool;
    ItemList list;
    pool.Fill(list, "abc");
    // The iterator's postfix ++ returns the current item and then moves on. At the end it returns
    // null and stays there, so repeated calls do no harm.
    lw::TIDoubleListIteratorImp<Item> iter(list);
    std::string walked;
    while (iter) walked += iter++->name;
    EXPECT_EQ(walked, "abc");
    EXPECT_FALSE(iter);
    EXPECT_EQ(iter.Current(), nullptr);
    EXPECT_EQ(iter++, nullptr);  // stays at the end
    EXPECT_EQ(iter++, nullptr);
    ++iter;
    EXPECT_FALSE(iter);

    // The iterator stands at the end while the list gets a new head. Restart has to read the head
    // afresh from the list, or it would begin at a and miss z.
    list.Add(pool['z']);
    iter.Restart();
    EXPECT_EQ(iter.Current(), pool['z']);
    ++iter;
    EXPECT_EQ(iter.Current(), pool['a']);
    EXPECT_EQ(iter++, pool['a']);
    EXPECT_EQ(iter.Current(), pool['b']);
    list.Flush(false);
}

// On an empty list the iterator starts at its end, so the loop condition is false at once and a
// step still yields null.
TEST(TIDoubleListIteratorImp, EmptyListYieldsNullAtOnce)
{
    ItemList list;
    lw::TIDoubleListIteratorImp<Item> iter(list);
    EXPECT_FALSE(iter);
    EXPECT_EQ(iter++, nullptr);
}

TEST(TIDoubleListIteratorImp, DetachingTheYieldedItemIsSafe)
{
    ItemList list;
    for (const char* n : {"a", "b", "c"}) list.AddAtTail(new Item(n));
    lw::TIDoubleListIteratorImp<Item> iter(list);
    while (iter) {
        // The step past the node comes before the Detach that frees it, so the iterator never
        // stands on a freed node. The name is read before the item is deleted. Only b survives,
        // and the Flush below deletes it.
        Item* item = iter++;
        if (item->name != "b") list.Detach(item, true);
    }
    EXPECT_EQ(Order(list), "b");
    list.Flush(true);
    EXPECT_EQ(Item::live, 0);
}

// A key occurs once in the list. Adding it again changes the value where the element stands, so a,
// b, a added at the head reads "b=2 a=9" and not "a=9 b=2". Keys are compared byte by byte, so "a"
// and "A" are two keys.
TEST(StringHashList, AddReplacesTheValueOfAnExistingKey)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> adds;
        bool atTail;
        const char* order;
    } cases[] = {
        {"same key twice keeps one element", {{"a", "1"}, {"a", "2"}}, false, "a=2"},
        {"keys differ by case", {{"a", "1"}, {"A", "2"}}, false, "A=2 a=1"},
        {"new keys at the head", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, false, "c=3 b=2 a=1"},
        {"replacing keeps the place", {{"a", "1"}, {"b", "2"}, {"a", "9"}}, false, "b=2 a=9"},
        {"new keys at the tail", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, true, "a=1 b=2 c=3"},
        {"tail replacing keeps the place", {{"a", "1"}, {"b", "2"}, {"a", "9"}}, true, "a=9 b=2"},
        {"empty key and value", {{"", "x"}, {"", ""}}, true, "="},
        {"8-bit keys compare by bytes", {{"\xe9", "1"}, {"\xc9", "2"}}, true, "\xe9=1 \xc9=2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lw::StringHashList list;
        for (const auto& [key, value] : c.adds) {
            // The element is handed over and the test never deletes it. The list therefore has to
            // free it even when the key was already there and only its value is taken over.
            auto* element = new lw::StringElement(key, value);
            if (c.atTail)
                list.AddAtTail(element);
            else
                list.Add(element);
        }
        EXPECT_EQ(Order(list), c.order);
    }
}

TEST(StringHashList, ReplaceAndFind)
{
    lw::StringHashList list;
    list.AddAtTail(new lw::StringElement("From", "A"));
    list.AddAtTail(new lw::StringElement("To", "B"));

    // Replace is given a stack object, so it may copy the value but must not keep the address or
    // free it. The look-up below checks that no node holds it.
    lw::StringElement changed("To", "C");
    EXPECT_TRUE(list.Replace(&changed));
    EXPECT_EQ(list.FindNode(&changed), nullptr);  // never stored
    // The key differs from "To" in case only, so nothing matches: Replace returns false and,
    // unlike Add, inserts nothing.
    lw::StringElement other("to", "D");
    EXPECT_FALSE(list.Replace(&other));
    EXPECT_FALSE(list.Replace(nullptr));
    EXPECT_EQ(Order(list), "From=A To=C");

    ASSERT_NE(list.Find("To"), nullptr);
    EXPECT_EQ(list.Find("To")->value, "C");
    EXPECT_EQ(list.Find("to"), nullptr);
    EXPECT_EQ(list.Find(""), nullptr);
    EXPECT_EQ(lw::FindByName(list, "From"), list.PeekHead());
}

// The element added has the key of one already there, namely itself. Treating it as a surplus
// duplicate and freeing it would leave the list with a dangling pointer, so the same address must
// remain in a single node.
TEST(StringHashList, AddingAnElementAlreadyHeldKeepsIt)
{
    lw::StringHashList list;
    auto* element = new lw::StringElement("a", "1");
    list.Add(element);
    list.Add(element);
    list.AddAtTail(element);
    EXPECT_EQ(Order(list), "a=1");
    EXPECT_EQ(list.PeekHead(), element);
}

TEST(StringHashList, DestructorDeletesPastANullElement)
{
    lw::StringHashList list;  // under the sanitizer a leak fails this test
    list.AddAtTail(new lw::StringElement("a", "1"));
    // The null goes to the head, where it is in the way of everything: the later Add of "b" must
    // look past it to find the old element, and the destructor must go on behind it to free a and
    // b, where a plain Flush would stop.
    list.Add(nullptr);
    list.AddAtTail(new lw::StringElement("b", "2"));
    EXPECT_EQ(Order(list), "- a=1 b=2");
    EXPECT_FALSE(list.Replace(nullptr));
    list.Add(new lw::StringElement("b", "3"));
    EXPECT_EQ(Order(list), "- a=1 b=3");
}

// The whole text must match, so "ab" is not found in "abc". Ignoring case also covers the 8-bit
// letters: byte C9 is the capital of byte E9 in Windows-1252, so the text with C9 matches the
// stored one with E9 only when case is ignored.
TEST(StringList, Contains)
{
    struct Case {
        const char* text;
        bool ignoreCase;
        bool found;
    } cases[] = {
        {"abc", false, true}, {"ABC", false, false}, {"ABC", true, true},       {"aBc", true, true},
        {"ab", true, false},  {"", false, false},    {"\xc9t\xe9", true, true}, {"\xc9t\xe9", false, false},
    };
    lw::StringList list;
    list.Add(new std::string("abc"));
    list.Add(new std::string("\xe9t\xe9"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.ignoreCase ? " ignoring case" : ""));
        EXPECT_EQ(list.Contains(c.text, c.ignoreCase), c.found);
    }
}

// AddUnique takes a text, not an allocated string, and appends only when no equal text is present.
// "abc" joins "ABC" because case counts, while the second "ABC" and the second "abc" are dropped,
// leaving three.
TEST(StringList, AddUniqueIsCaseSensitiveAndAppends)
{
    lw::StringList list;
    list.Add(new std::string("ABC"));
    list.AddUnique("abc");
    list.AddUnique("ABC");
    list.AddUnique("x");
    list.AddUnique("abc");
    EXPECT_EQ(Order(list), "ABC abc x");
    EXPECT_EQ(lw::ListCount(list), 3);
}

TEST(StringList, AddPutsTheTextAtTheHead)
{
    lw::StringList list;
    list.Add(new std::string("x"));
    list.Add(new std::string("y"));
    EXPECT_EQ(Order(list), "y x");
    EXPECT_EQ(*lw::FindByName(list, "x"), "x");
}

TEST(StringList, CopyReadsInTheSameOrderAndOwnsItsTexts)
{
    lw::StringList source;
    for (const char* t : {"x", "y", "z"}) source.AddAtTail(new std::string(t));
    // The copy needs strings of its own. With shared pointers the change to the source's head
    // below would show in the copy, and both lists would free the same strings.
    lw::StringList copy(source);
    EXPECT_EQ(Order(copy), "x y z");
    *source.PeekHead() = "changed";
    EXPECT_EQ(Order(copy), "x y z");
    EXPECT_NE(copy.PeekHead(), source.PeekHead());

    // The target already holds a text, which the assignment has to free and replace, not extend.
    lw::StringList assigned;
    assigned.Add(new std::string("old"));
    assigned = copy;
    EXPECT_EQ(Order(assigned), "x y z");
    lw::StringList moved(std::move(copy));
    EXPECT_EQ(Order(moved), "x y z");
    // The moved-from list is read on purpose: it must be empty, or both lists would free the same
    // strings.
    EXPECT_EQ(copy.head(), nullptr);

    lw::StringList empty;
    lw::StringList emptyCopy(empty);
    EXPECT_EQ(emptyCopy.head(), nullptr);
}

TEST(StringList, FlushStopsAtNullAndDestructorFreesTheRest)
{
    lw::StringList list;  // under the sanitizer a leak or double free fails this test
    list.AddAtTail(new std::string("a"));
    list.AddAtTail(nullptr);
    list.AddAtTail(new std::string("b"));
    // Copying carries the null entry along in its place, so the copy reads "a - b". The flush of
    // the source then takes only a, and both destructors still have to free what stands behind the
    // null. Contains likewise looks past the null to find "B".
    lw::StringList copy(list);
    EXPECT_EQ(Order(copy), "a - b");
    list.Flush(true);
    EXPECT_EQ(Order(list), "- b");
    EXPECT_FALSE(list.Contains("a", false));
    EXPECT_TRUE(list.Contains("B", true));
}

TEST(YamlStringList, StartsNotLiteralAndOwnsItsLines)
{
    lw::pYamlStringList lines = std::make_shared<lw::YamlStringList>();
    EXPECT_FALSE(lines->literal());
    lines->setLiteral(true);
    EXPECT_TRUE(lines->literal());
    lines->AddAtTail(new std::string("key: value"));
    lines->AddAtTail(new std::string("- item"));
    // The dash comes from the text "- item" itself, not from a null entry.
    EXPECT_EQ(Order(*lines), "key: value - item");
    lines.reset();  // under the sanitizer a leak fails this test
}

// An LWList of Items, with a name per entry ("-" for an empty pointer) for comparisons.
using SharedList = lw::LWList<Item>;
std::string Order(const SharedList& list)
{
    std::string text;
    for (const auto& entry : list) {
        if (!text.empty()) text += ' ';
        text += entry ? entry->name : std::string("-");
    }
    return text;
}

// Each member holds one reference of its own, so a use count of 1 means that no list holds the
// item any more.
struct Shared {
    std::shared_ptr<Item> a = std::make_shared<Item>("a");
    std::shared_ptr<Item> b = std::make_shared<Item>("b");
    std::shared_ptr<Item> c = std::make_shared<Item>("c");
    // Any letter other than a, b and c, including '-', gives an empty pointer.
    std::shared_ptr<Item> Get(char n) const { return n == 'a' ? a : n == 'b' ? b : n == 'c' ? c : nullptr; }
    SharedList Make(const std::string& names) const
    {
        SharedList list;
        for (char n : names) list.push_back(Get(n));
        return list;
    }
};

// Entries are matched by pointer and only the first goes, so "abab" without b leaves "a a b". An
// empty pointer is a value like any other here and erases the first empty entry, whereas Detach
// with null leaves the plain list unchanged.
TEST(LWList, Remove)
{
    struct Case {
        const char* name;
        const char* list;
        char item;  // '-' for an empty pointer
        const char* left;
        std::size_t count;
    } cases[] = {
        {"only the first of two entries", "abab", 'b', "a a b", 3},
        {"the front", "abc", 'a', "b c", 2},
        {"absent changes nothing", "ab", 'c', "a b", 2},
        {"an empty pointer erases the first empty entry", "a-b-", '-', "a b -", 3},
        {"empty list", "", 'a', "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shared shared;
        SharedList list = shared.Make(c.list);
        list.Remove(shared.Get(c.item));
        EXPECT_EQ(Order(list), c.left);
        EXPECT_EQ(list.size(), c.count);
    }
}

TEST(LWList, RemoveReleasesTheReferenceOnly)
{
    Shared shared;
    SharedList list = shared.Make("ab");
    // One reference is the member of Shared and the other is the list entry. Remove must give back
    // exactly the latter.
    EXPECT_EQ(shared.a.use_count(), 2);
    list.Remove(shared.a);
    EXPECT_EQ(shared.a.use_count(), 1);
    EXPECT_EQ(shared.a->name, "a");

    std::weak_ptr<Item> watch;
    {
        auto only = std::make_shared<Item>("only");
        watch = only;
        list.push_front(only);
    }
    // The local pointer has gone out of scope, so the front entry holds the last strong reference.
    // The argument comes from that same entry, and removing it has to destroy the Item.
    list.Remove(list.front());
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(Order(list), "b");
}

// Entries are erased from the front until an empty one is met, which stays with all behind it, as
// with Flush: "ab-c" leaves "- c". Clear is the call that empties the list regardless.
TEST(LWList, RemoveAllStopsAtTheFirstEmptyEntry)
{
    struct Case {
        const char* name;
        const char* list;
        const char* left;
        std::size_t count;
    } cases[] = {
        {"empty front erases nothing", "-ab", "- a b", 3},
        {"empty in the middle", "ab-c", "- c", 2},
        {"no empty entry", "abc", "", 0},
        {"repeated pointers", "abab", "", 0},
        {"empty list", "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shared shared;
        SharedList list = shared.Make(c.list);
        list.RemoveAll();
        EXPECT_EQ(Order(list), c.left);
        EXPECT_EQ(list.size(), c.count);
    }
}

TEST(LWList, ClearAndDestructorReleaseEveryEntry)
{
    std::weak_ptr<Item> watch;
    {
        SharedList list;
        auto item = std::make_shared<Item>("x");
        watch = item;
        // An empty entry at the front would stop RemoveAll at once, so it shows that Clear goes on
        // to the end.
        list.push_back(nullptr);
        list.push_back(item);
        list.push_back(item);
        // With the test's own reference gone, only the two list entries keep the item alive, and
        // the weak pointer expires only if Clear releases both.
        item.reset();
        list.Clear();
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(list.size(), 0u);
        EXPECT_TRUE(watch.expired());

        // The second half leaves the release to the destructor. The local pointer is declared
        // after the list and so goes first, which leaves the last reference to the list.
        auto again = std::make_shared<Item>("y");
        watch = again;
        list.push_back(again);
    }
    EXPECT_TRUE(watch.expired());
}

// Starting from "a c", b goes in before the second entry, a before the end, and c in front of all,
// giving "c a b c a".
TEST(LWList, InsertBeforeAPosition)
{
    Shared shared;
    SharedList list = shared.Make("ac");
    list.insert(std::next(list.begin()), shared.b);
    list.insert(list.end(), shared.a);
    list.push_front(shared.c);
    EXPECT_EQ(Order(list), "c a b c a");
    EXPECT_EQ(list.front(), shared.c);
    EXPECT_EQ(list.back(), shared.a);
}

TEST(LWListIter, WalksEntriesAndYieldsEmptyAtTheEnd)
{
    Shared shared;
    SharedList list = shared.Make("a-b");
    lw::LWListIter<Item> iter(list);
    EXPECT_EQ(iter++, shared.a);
    EXPECT_TRUE(iter);
    // An empty entry and the end both yield null, so the returned pointer cannot tell them apart.
    // Only the iterator's own truth value says whether entries remain: it is still true here and
    // false after b.
    EXPECT_EQ(iter++, nullptr);  // the empty entry
    EXPECT_TRUE(iter);
    EXPECT_EQ(iter++, shared.b);
    EXPECT_FALSE(iter);
    EXPECT_EQ(iter++, nullptr);
    EXPECT_EQ(iter++, nullptr);
    iter.Restart();
    EXPECT_EQ(iter++, shared.a);

    SharedList empty;
    lw::LWListIter<Item> none(empty);
    EXPECT_FALSE(none);
    EXPECT_EQ(none++, nullptr);
}

TEST(LWListIter, RemovingTheYieldedEntryIsSafe)
{
    Shared shared;
    SharedList list = shared.Make("abc");
    lw::LWListIter<Item> iter(list);
    while (iter) {
        // The iterator has moved on before Remove erases the entry, and the local pointer keeps
        // the item alive until the end of the turn. Remove takes the first entry with that
        // pointer, which is the yielded one because the three pointers differ.
        auto item = iter++;
        if (item != shared.b) list.Remove(item);
    }
    EXPECT_EQ(Order(list), "b");
}

}  // namespace
