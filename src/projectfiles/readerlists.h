// Constant-time appends for the readers: the tails of the lists they fill, the last child of each style
// they build, and the point names they have registered. A file of many thousands of records must not
// cost time that grows with the square of their number.
#pragma once

#include "foundation/lists.h"
#include "model/items.h"

#include <string>
#include <unordered_map>

namespace lw {

class LoomwiseDataClass;
class StyleTree;

class ReaderLists {
public:
    // Appends the item at the end of the list. Only for lists that do not shrink while it is in use.
    template <typename T>
    void Append(TIDoubleListImp<T>& list, T* item)
    {
        if (InternalList<T>* last = ShortListEnd(list)) {
            last->next = new InternalList<T>(item);
            return;
        }
        if (!list.head()) {
            list.AddAtTail(item);
            return;
        }
        void*& cached = m_tails[&list];
        auto* last = static_cast<InternalList<T>*>(cached);
        if (!last) last = list.head();
        if (!last) {
            list.AddAtTail(item);
            cached = list.head();
            return;
        }
        while (last->next) last = last->next;
        last->next = new InternalList<T>(item);
        cached = last->next;
    }

    // Sets the entry of the key: replaces the value of an existing entry, or appends a new one.
    void StoreText(TIDoubleListImp<StringElement>& list, const std::string& key, const std::string& value);
    void StoreNumber(TIDoubleListImp<DoubleElement>& list, const std::string& key, double value);

    // Links the node (with the siblings it already has) after the last child of the parent.
    void AppendChild(StyleTree& parent, StyleTree* node);
    // Links the node (with its siblings) after the last sibling of the chain that starts at head.
    void AppendSibling(StyleTree& head, StyleTree* node);

    // Registers the name in the project's point-name table as adding a point of that name does: once,
    // newest first, never "Start"; the empty name too, once.
    void RegisterPointName(LoomwiseDataClass& project, const std::string& name);

private:
    // Lists of at most this many nodes are walked; only longer ones get a cached tail or a key index,
    // so the many short lists of a file (each point's parameters) cost no table entries.
    static constexpr int kShortList = 16;

    // The last node of a list of 1 to kShortList nodes; null for an empty or a longer list.
    template <typename T>
    static InternalList<T>* ShortListEnd(const TIDoubleListImp<T>& list)
    {
        InternalList<T>* node = list.head();
        for (int n = 1; node && n <= kShortList; ++n, node = node->next)
            if (!node->next) return node;
        return nullptr;
    }

    // Sets the value of the key's first entry in a list of at most kShortList nodes and returns true,
    // or appends a new entry to such a list; false, with nothing done, for an empty or longer list.
    template <typename T, typename V>
    static bool StoreInShortList(TIDoubleListImp<T>& list, const std::string& key, const V& value);

    // The entries of a keyed list by key, made from the list's content on first use.
    template <typename T>
    std::unordered_map<std::string, T*>& KeyIndex(TIDoubleListImp<T>& list);

    std::unordered_map<const void*, void*> m_tails;
    std::unordered_map<const void*, std::unordered_map<std::string, StringElement*>> m_textKeys;
    std::unordered_map<const void*, std::unordered_map<std::string, DoubleElement*>> m_numberKeys;
    std::unordered_map<const StyleTree*, StyleTree*> m_chainEnds;  // the chain's head -> its last node
    bool m_emptyNameRegistered = false;  // in the project m_namesOf
    const LoomwiseDataClass* m_namesOf = nullptr;
};

}  // namespace lw
