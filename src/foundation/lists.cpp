// The text lists: owned texts, key/value pairs with replacement, and the YAML writer's lines.
#include "foundation/lists.h"

namespace lw {

StringList::StringList(const StringList& source) : TIDoubleListImp()
{
    Node* last = nullptr;
    for (std::string* text : source) {
        // A null item stays a null item, so the copy has as many nodes as the source. Linking
        // through last avoids the walk to the tail that AddAtTail makes for each text.
        Node* node = new Node(text ? new std::string(*text) : nullptr);
        (last ? last->next : m_head) = node;
        last = node;
    }
}

// The by-value parameter already holds the new texts; after the swap its destructor frees the old
// ones, which also makes self-assignment work.
StringList& StringList::operator=(StringList other) noexcept
{
    SwapNodes(other);
    return *this;
}

StringList::~StringList()
{
    // Needed here because the base destructor frees nodes but not items; it then finds the list
    // empty.
    FreeAll(true);
}

bool StringList::Contains(std::string_view text, bool ignoreCase) const
{
    const std::string wanted = ignoreCase ? ToUpper8(text) : std::string(text);
    for (const std::string* item : *this) {
        if (!item) continue;
        if (ignoreCase ? TextEqual(ToUpper8(*item), wanted) : TextEqual(*item, wanted)) return true;
    }
    return false;
}

void StringList::AddUnique(std::string_view text)
{
    if (!Contains(text, false)) AddAtTail(new std::string(text));
}

StringHashList::~StringHashList()
{
    FreeAll(true);
}

StringElement* StringHashList::Find(std::string_view key) const
{
    for (StringElement* element : *this)
        if (element && TextEqual(element->key, key)) return element;
    return nullptr;
}

bool StringHashList::Replace(const StringElement* element)
{
    if (!element) return false;
    StringElement* found = Find(element->key);
    if (!found) return false;
    // The element passed in may be the very one found, and then there is nothing to copy.
    if (found != element) found->value = element->value;
    return true;
}

bool StringHashList::Absorb(StringElement* element)
{
    if (!Replace(element)) return false;
    // An element that is already a node of this list must survive, or that node would point to
    // freed memory.
    if (!FindNode(element)) delete element;
    return true;
}

void StringHashList::Add(StringElement* element)
{
    // After this call the element may be deleted, so a caller must not use its pointer again. A
    // null element is not absorbed and gets a node of its own.
    if (!Absorb(element)) LinkAtHead(element);
}

void StringHashList::AddAtTail(StringElement* element)
{
    if (!Absorb(element)) LinkAtTail(element);
}

YamlStringList::~YamlStringList()
{
    FreeAll(true);
}

}  // namespace lw
