// Splice records: made from a statement list, grafted at a cursor and taken away again by pointer moves.
#include "macrolang/symbolmodifier.h"

#include "macrolang/symtree.h"

#include <utility>

namespace lw {

void SymbolModifier::Init(Symbol* aRoot, Symbol* aList)
{
    *this = SymbolModifier{};
    root = aRoot;
    list = aList;
    first = list->Child(0);
    rest = list->Child(1);
    // Descent to the tail: the last child, for as long as there is one.
    Symbol* node = list;
    while (node->ChildCount() > 0) node = node->Child(node->ChildCount() - 1);
    tail = node;
}

void SymbolModifier::InitForObject(ObjectType* anObject, Symbol* aRoot, Symbol* aList)
{
    Init(aRoot, aList);
    object = anObject;
}

void SymbolModifier::InitForItem(LoomwiseRoot* anItem, Symbol* aRoot, Symbol* aList)
{
    Init(aRoot, aList);
    item = anItem;
}

void SymbolModifier::InitForStyle(StyleTree* aStyle,
                                  std::shared_ptr<const std::vector<std::string>> someNames, Symbol* aRoot,
                                  Symbol* aList)
{
    Init(aRoot, aList);
    names = std::move(someNames);
    style = aStyle;
}

void SymbolModifier::Splice(const SymbolModifier& target, const SymbolModifier& fragment)
{
    Symbol* const t = target.tail;
    Symbol* const f = fragment.tail;
    Symbol* const first = fragment.first;  // read before anything moves
    Symbol* const rest = fragment.rest;
    // What hung at the target's tail goes on after the fragment, in its order.
    f->MoveChildrenFrom(t);
    t->AppendChild(first);
    t->AppendChild(rest);
    first->parent = t;
    rest->parent = t;
}

void SymbolModifier::Unsplice(const SymbolModifier& origin, const SymbolModifier& record)
{
    Symbol* const t0 = origin.tail;
    Symbol* const r = record.tail;
    t0->ClearChildren();  // the nodes stay as they are; their other parent still holds them
    t0->MoveChildrenFrom(r);
}

}  // namespace lw
