// Constant-time appends for the readers: style chains and the point-name table.
#include "projectfiles/readerlists.h"

#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

#include <type_traits>
#include <utility>

namespace lw {

namespace {

// KeyOf and ValueOf are overloaded because the two element types name their fields differently
// (key and value, Name and Value); StoreInShortList and KeyIndex can then be written once for
// both.
const std::string& KeyOf(const StringElement& element)
{
    return element.key;
}

const std::string& KeyOf(const DoubleElement& element)
{
    return element.Name;
}

std::string& ValueOf(StringElement& element)
{
    return element.value;
}

double& ValueOf(DoubleElement& element)
{
    return element.Value;
}

}  // namespace

// Walks at most kShortList nodes, so its cost is bounded however long the list is. A list of
// exactly 16 nodes still gets its 17th here, since the 16th node has no successor; from the next
// call on, the loop runs out at node 16 unless the key is found before that, and the answer is
// false.
template <typename T, typename V>
bool ReaderLists::StoreInShortList(TIDoubleListImp<T>& list, const std::string& key, const V& value)
{
    InternalList<T>* node = list.head();
    for (int n = 1; node && n <= kShortList; ++n, node = node->next) {
        if (node->item && KeyOf(*node->item) == key) {
            ValueOf(*node->item) = value;
            return true;
        }
        if (!node->next) {
            node->next = new InternalList<T>(new T(key, value));
            return true;
        }
    }
    return false;
}

template <typename T>
std::unordered_map<std::string, T*>& ReaderLists::KeyIndex(TIDoubleListImp<T>& list)
{
    // The branch not taken is discarded for each T, so the lambda's deduced return type is that of
    // one map only.
    auto& indexes = [this]() -> auto& {
        if constexpr (std::is_same_v<T, StringElement>)
            return m_textKeys;
        else
            return m_numberKeys;
    }();
    auto [found, made] = indexes.try_emplace(&list);
    // Filled once per list; try_emplace keeps the first element of a duplicated key, the same one
    // that the short walk would find. Entries added later must be put into the index by whoever
    // appends them, as StoreText and StoreNumber do.
    if (made)
        for (T* element : list)
            if (element) found->second.try_emplace(KeyOf(*element), element);
    return found->second;
}

void ReaderLists::StoreText(TIDoubleListImp<StringElement>& list, const std::string& key, const std::string& value)
{
    if (StoreInShortList(list, key, value)) return;
    // An empty list also makes StoreInShortList answer false, so it is told apart here from a long
    // one before an index is made for it.
    if (!list.head()) {
        list.AddAtTail(new StringElement(key, value));
        return;
    }
    auto& index = KeyIndex(list);
    if (auto held = index.find(key); held != index.end()) {
        held->second->value = value;
        return;
    }
    auto* element = new StringElement(key, value);
    Append(list, element);
    // Keeps the index in step with the list; without this, the next store of the same key would
    // append a second entry.
    index.emplace(key, element);
}

void ReaderLists::StoreNumber(TIDoubleListImp<DoubleElement>& list, const std::string& key, double value)
{
    if (StoreInShortList(list, key, value)) return;
    if (!list.head()) {
        list.AddAtTail(new DoubleElement(key, value));
        return;
    }
    auto& index = KeyIndex(list);
    if (auto held = index.find(key); held != index.end()) {
        held->second->Value = value;
        return;
    }
    auto* element = new DoubleElement(key, value);
    Append(list, element);
    index.emplace(key, element);
}

void ReaderLists::AppendChild(StyleTree& parent, StyleTree* node)
{
    if (!parent.FirstChild) {
        parent.FirstChild = node;
        return;
    }
    // The first child is the head under which AppendSibling remembers the chain's end.
    AppendSibling(*parent.FirstChild, node);
}

void ReaderLists::AppendSibling(StyleTree& head, StyleTree* node)
{
    StyleTree*& cached = m_chainEnds[&head];
    // The remembered node is only a starting point: the walk that follows passes over siblings
    // linked by other code since. After the node is linked, a second walk finds the end of what it
    // brought along. With a chain A, B and a node C that already has sibling D, B gets C as its
    // next and D is remembered.
    StyleTree* last = cached ? cached : &head;
    while (last->NextSibling) last = last->NextSibling;
    last->NextSibling = node;
    while (last->NextSibling) last = last->NextSibling;
    cached = last;
}

void ReaderLists::RegisterPointName(LoomwiseDataClass& project, const std::string& name)
{
    if (!name.empty()) {
        project.AddPointName(name);
        return;
    }
    // A point read without a name registers the empty name once, as the files' readers always did.
    if (m_namesOf != &project) {
        // The table is scanned only when the project differs from the last one asked about;
        // afterwards the flag alone answers.
        m_emptyNameRegistered = false;
        for (const std::string* held : project.PointNames)
            if (held && held->empty()) m_emptyNameRegistered = true;
        m_namesOf = &project;
    }
    // Reads the old flag and sets it in one step, so only the first call that finds it false goes
    // on to add the name.
    if (std::exchange(m_emptyNameRegistered, true)) return;
    project.PointNames.Add(new std::string());
}

}  // namespace lw
