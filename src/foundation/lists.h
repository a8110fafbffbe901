// The program's own containers: singly linked lists of item pointers, the text lists built on them,
// and the list of shared project items.
#pragma once

#include "foundation/text8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace lw {

// One node of a TIDoubleListImp: the item (never owned by the node) and the following node.
template <typename T>
struct InternalList {
    explicit InternalList(T* anItem) : item(anItem) {}
    T* item = nullptr;
    InternalList* next = nullptr;
};

// A singly linked list of item pointers. The head is the first item; items are told apart by
// address. The list deletes items only when its owner asks (Detach and Flush with their flags).
// Destroying the list frees its remaining nodes but never their items.
template <typename T>
class TIDoubleListImp {
public:
    using Node = InternalList<T>;
    class ItemIterator;

    TIDoubleListImp() = default;
    TIDoubleListImp(TIDoubleListImp&& other) noexcept : m_head(std::exchange(other.m_head, nullptr)) {}
    TIDoubleListImp(const TIDoubleListImp&) = delete;
    TIDoubleListImp& operator=(const TIDoubleListImp&) = delete;
    virtual ~TIDoubleListImp() { FreeAll(false); }

    // A new node holding item becomes the head.
    virtual void Add(T* item) { LinkAtHead(item); }
    // A new node holding item follows the last node.
    virtual void AddAtTail(T* item) { LinkAtTail(item); }
    // A new node holding item follows the first node holding after; at the tail when none does.
    void AddAfter(const T* after, T* item);

    // The first node from the head whose item is item; null when none.
    Node* FindNode(const T* item) const;
    // The predecessor of the first node after the head that holds item; for null the last node.
    Node* FindPrevious(const T* item) const;

    // Unlinks the first node holding item (nothing for null or an absent item); with deleteItem the
    // item is deleted too, unless another node of the list still holds it.
    void Detach(T* item, bool deleteItem);
    // Empties the list from the head up to the first node holding null, which stays with every node
    // after it. With deleteItems each removed item is deleted once, and not at all while a node
    // that stays still holds it.
    void Flush(bool deleteItems);

    T* PeekHead() const { return m_head ? m_head->item : nullptr; }
    Node* head() const { return m_head; }

    // Range-for over the items, null ones included, from the head.
    ItemIterator begin() const { return ItemIterator(m_head); }
    ItemIterator end() const { return ItemIterator(nullptr); }

protected:
    void LinkAtHead(T* item);
    void LinkAtTail(T* item);
    // Removes every node, null items included; with deleteItems each distinct non-null item is
    // deleted once. For the lists that own their items.
    void FreeAll(bool deleteItems);
    void SwapNodes(TIDoubleListImp& other) noexcept { std::swap(m_head, other.m_head); }

    Node* m_head = nullptr;

private:
    // Deletes each distinct non-null item of gone once, skipping those that a node from kept on holds.
    static void DeleteItems(const std::vector<T*>& gone, const Node* kept);
};

template <typename T>
class TIDoubleListImp<T>::ItemIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T**;
    using reference = T*;

    ItemIterator() = default;
    explicit ItemIterator(Node* node) : m_node(node) {}
    T* operator*() const { return m_node->item; }
    ItemIterator& operator++()
    {
        m_node = m_node->next;
        return *this;
    }
    ItemIterator operator++(int)
    {
        ItemIterator before = *this;
        m_node = m_node->next;
        return before;
    }
    bool operator==(const ItemIterator& other) const = default;

private:
    Node* m_node = nullptr;
};

template <typename T>
void TIDoubleListImp<T>::LinkAtHead(T* item)
{
    Node* node = new Node(item);
    node->next = m_head;
    m_head = node;
}

template <typename T>
void TIDoubleListImp<T>::LinkAtTail(T* item)
{
    Node* node = new Node(item);
    if (!m_head) {
        m_head = node;
        return;
    }
    Node* last = m_head;
    while (last->next) last = last->next;
    last->next = node;
}

template <typename T>
void TIDoubleListImp<T>::AddAfter(const T* after, T* item)
{
    Node* before = FindNode(after);
    if (!before) {
        LinkAtTail(item);
        return;
    }
    Node* node = new Node(item);
    node->next = before->next;
    before->next = node;
}

template <typename T>
typename TIDoubleListImp<T>::Node* TIDoubleListImp<T>::FindNode(const T* item) const
{
    for (Node* node = m_head; node; node = node->next)
        if (node->item == item) return node;
    return nullptr;
}

template <typename T>
typename TIDoubleListImp<T>::Node* TIDoubleListImp<T>::FindPrevious(const T* item) const
{
    if (!m_head) return nullptr;
    Node* node = m_head;
    for (; node->next; node = node->next)
        if (node->next->item == item) return node;
    return item ? nullptr : node;
}

template <typename T>
void TIDoubleListImp<T>::Detach(T* item, bool deleteItem)
{
    if (!m_head || !item) return;
    Node* node = m_head;
    if (node->item == item) {
        m_head = node->next;
    } else {
        Node* previous = FindPrevious(item);
        if (!previous) return;
        node = previous->next;
        previous->next = node->next;
    }
    delete node;
    if (deleteItem && !FindNode(item)) delete item;
}

template <typename T>
void TIDoubleListImp<T>::Flush(bool deleteItems)
{
    std::vector<T*> gone;
    while (m_head && m_head->item) {
        Node* node = m_head;
        m_head = node->next;
        if (deleteItems) gone.push_back(node->item);
        delete node;
    }
    if (deleteItems) DeleteItems(gone, m_head);
}

template <typename T>
void TIDoubleListImp<T>::FreeAll(bool deleteItems)
{
    std::vector<T*> gone;
    while (m_head) {
        Node* node = m_head;
        m_head = node->next;
        if (deleteItems && node->item) gone.push_back(node->item);
        delete node;
    }
    if (deleteItems) DeleteItems(gone, nullptr);
}

template <typename T>
void TIDoubleListImp<T>::DeleteItems(const std::vector<T*>& gone, const Node* kept)
{
    // Sorted copies instead of a hash set: a list of many thousand items is freed without an
    // allocation per item. The items go in the list's order.
    std::vector<const T*> spared;
    for (; kept; kept = kept->next) spared.push_back(kept->item);
    const std::less<const T*> before;
    std::sort(spared.begin(), spared.end(), before);
    std::vector<const T*> distinct(gone.begin(), gone.end());
    std::sort(distinct.begin(), distinct.end(), before);
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<bool> deleted(distinct.size(), false);
    for (T* item : gone) {
        const size_t at = static_cast<size_t>(
            std::lower_bound(distinct.begin(), distinct.end(), item, before) - distinct.begin());
        if (deleted[at] || std::binary_search(spared.begin(), spared.end(), item, before)) continue;
        deleted[at] = true;
        delete item;
    }
}

// The number of nodes of a list.
template <typename T>
int ListCount(const TIDoubleListImp<T>& list)
{
    int count = 0;
    for (auto* node = list.head(); node; node = node->next) ++count;
    return count;
}

// The leading text of a text item; item types of named lists give their own overload beside the type.
inline const std::string& LeadingText(const std::string& text)
{
    return text;
}

// The first item whose leading text equals text; null when none.
template <typename T>
T* FindByName(const TIDoubleListImp<T>& list, std::string_view text)
{
    for (auto* node = list.head(); node; node = node->next)
        if (node->item && TextEqual(LeadingText(*node->item), text)) return node->item;
    return nullptr;
}

// A list kept in ascending order of the signed key ListSortKey(item), which the item type declares
// beside itself. A new item goes ahead of every item with an equal key.
template <typename T>
class TISDoubleListImp : public TIDoubleListImp<T> {
public:
    void Add(T* item) override;
};

template <typename T>
void TISDoubleListImp<T>::Add(T* item)
{
    auto* found = this->head();
    if (item) {
        const std::int32_t key = ListSortKey(*item);
        while (found && !(found->item && ListSortKey(*found->item) >= key)) found = found->next;
    } else {
        found = nullptr;  // a null item has no key: it goes to the tail
    }
    if (!found) {
        this->AddAtTail(item);
        return;
    }
    auto* previous = this->FindPrevious(found->item);
    if (previous)
        this->AddAfter(previous->item, item);
    else
        this->LinkAtHead(item);
}

// Walks a list from its head; current is null at the end.
template <typename T>
class TIDoubleListIteratorImp {
public:
    explicit TIDoubleListIteratorImp(const TIDoubleListImp<T>& list) : m_list(&list), m_current(list.head())
    {
    }

    explicit operator bool() const { return m_current != nullptr; }
    T* Current() const { return m_current ? m_current->item : nullptr; }
    // Yields the current item and moves on; null at the end, where it stays.
    T* operator++(int)
    {
        if (!m_current) return nullptr;
        T* item = m_current->item;
        m_current = m_current->next;
        return item;
    }
    // Moves on; stays at the end.
    TIDoubleListIteratorImp& operator++()
    {
        if (m_current) m_current = m_current->next;
        return *this;
    }
    // Back to the list's head as it is now.
    void Restart() { m_current = m_list->head(); }

private:
    const TIDoubleListImp<T>* m_list;
    InternalList<T>* m_current;
};

// A key and value text pair.
struct StringElement {
    StringElement() = default;
    StringElement(std::string aKey, std::string aValue) : key(std::move(aKey)), value(std::move(aValue)) {}
    std::string key;
    std::string value;
    // A guess at the number of `value` in a table of names, kept by a caller that looks the value up
    // again and again (LoomwiseDataClass::PointNameIndex): checked at each look-up, so at worst stale.
    mutable int valueHint = -1;
};

inline const std::string& LeadingText(const StringElement& element)
{
    return element.key;
}

// Texts in a list that owns them; Add puts a text at the head.
class StringList : public TIDoubleListImp<std::string> {
public:
    StringList() = default;
    // A copy of every text of source, in the same order.
    StringList(const StringList& source);
    StringList(StringList&& source) noexcept = default;
    StringList& operator=(StringList other) noexcept;
    ~StringList() override;

    // Whether some text equals text; with ignoreCase both are upper-cased first.
    bool Contains(std::string_view text, bool ignoreCase) const;
    // Appends a copy of text unless an equal text (case-sensitive) is there already.
    void AddUnique(std::string_view text);
};

// Key/value pairs that the list owns, looked up by walking from the head; a key is held once.
class StringHashList : public TIDoubleListImp<StringElement> {
public:
    StringHashList() = default;
    StringHashList(StringHashList&& source) noexcept = default;
    ~StringHashList() override;

    // Gives the first element with element's key a copy of element's value; false when none has it.
    // element itself is never stored.
    bool Replace(const StringElement* element);
    // Takes element: replaces the value of an element with its key and deletes element, or puts
    // element at the head.
    void Add(StringElement* element) override;
    // The same, but a new element goes to the tail.
    void AddAtTail(StringElement* element) override;
    // The first element from the head with the key; null when none.
    StringElement* Find(std::string_view key) const;

private:
    // Whether element was used up by replacing a value (and so deleted or already held).
    bool Absorb(StringElement* element);
};

// The lines the YAML writer builds, owned by the list, with the literal-block flag.
class YamlStringList : public TIDoubleListImp<std::string> {
public:
    YamlStringList() = default;
    ~YamlStringList() override;

    bool literal() const { return m_literal; }
    void setLiteral(bool literal) { m_literal = literal; }

private:
    bool m_literal = false;
};

using pYamlStringList = std::shared_ptr<YamlStringList>;

// A sequence of shared items in placement order; each entry holds one reference to its item.
template <typename T>
class LWList {
public:
    using Entries = std::list<std::shared_ptr<T>>;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const std::shared_ptr<T>& front() const { return m_entries.front(); }
    const std::shared_ptr<T>& back() const { return m_entries.back(); }

    void push_back(std::shared_ptr<T> item) { m_entries.push_back(std::move(item)); }
    void push_front(std::shared_ptr<T> item) { m_entries.push_front(std::move(item)); }
    iterator insert(const_iterator position, std::shared_ptr<T> item)
    {
        return m_entries.insert(position, std::move(item));
    }
    iterator erase(const_iterator position) { return m_entries.erase(position); }

    // Erases the first entry whose pointer is item's; nothing when none is.
    void Remove(const std::shared_ptr<T>& item);
    // Removes entries from the front until the first entry that holds null, which stays with
    // every entry after it.
    void RemoveAll();
    // Erases every entry.
    void Clear() { m_entries.clear(); }

private:
    Entries m_entries;
};

template <typename T>
void LWList<T>::Remove(const std::shared_ptr<T>& item)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->get() == item.get()) {
            m_entries.erase(it);
            return;
        }
}

template <typename T>
void LWList<T>::RemoveAll()
{
    while (!m_entries.empty() && m_entries.front()) {
        const std::shared_ptr<T> first = m_entries.front();
        Remove(first);
    }
}

// Walks an LWList from its first entry.
template <typename T>
class LWListIter {
public:
    explicit LWListIter(const LWList<T>& list) : m_list(&list), m_position(list.begin()) {}

    explicit operator bool() const { return m_position != m_list->end(); }
    // Yields the entry at the position and moves on; an empty pointer at the end.
    std::shared_ptr<T> operator++(int)
    {
        if (m_position == m_list->end()) return {};
        return *m_position++;
    }
    void Restart() { m_position = m_list->begin(); }

private:
    const LWList<T>* m_list;
    typename LWList<T>::const_iterator m_position;
};

}  // namespace lw
