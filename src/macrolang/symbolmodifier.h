// The record of one splice of parsed code into a statement list of a symbol tree: making it, grafting a
// fragment's statements at a cursor and taking the graft away again.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lw {

class Symbol;
class ObjectType;
class LoomwiseRoot;
class StyleTree;

// Copied whole: where a graft hangs (root, list and the list's first, rest and tail nodes) and the
// marks to clear when the graft is taken away again (an object, an item, or point names looked up in
// a style). A default record is the empty state: no splice made, no mark named.
//
// The record shares the ownership of the fragment tree it was made for (`tree`, empty for a cursor in
// someone else's tree, such as the interpreter's template), so that whoever keeps a record keeps its
// tree: an item until its next parse, an evaluation until its grafts are taken away.
//
// Protocol (exact only so): make a cursor with Init and keep an unchanged copy of it, the origin;
// for each fragment, Splice(cursor, fragment) and then assign the fragment record to the cursor;
// afterwards Unsplice(origin, record) for every fragment, oldest first.
struct SymbolModifier {
    Symbol* root = nullptr;        // root of the program that holds the list; carried along, never read
    Symbol* list = nullptr;        // the statement-list node the record was made for
    Symbol* first = nullptr;       // child 0 of list: the first statement; null for an empty list
    Symbol* rest = nullptr;        // child 1 of list: the rest of the list; null with fewer than two children
    Symbol* tail = nullptr;        // the childless node reached from list through the last children
    ObjectType* object = nullptr;  // object whose change mark is cleared when the graft is undone
    LoomwiseRoot* item = nullptr;  // point or measurement whose change mark is cleared likewise
    std::shared_ptr<const std::vector<std::string>> names;  // point names whose marks are cleared likewise
    StyleTree* style = nullptr;                             // the style in which those names are looked up
    std::shared_ptr<Symbol> tree;  // the fragment's parsed tree, when the record owns one

    // Clears the marks; takes root and list (never null) and reads first, rest and tail from list.
    void Init(Symbol* aRoot, Symbol* aList);
    void InitForObject(ObjectType* anObject, Symbol* aRoot, Symbol* aList);
    void InitForItem(LoomwiseRoot* anItem, Symbol* aRoot, Symbol* aList);
    void InitForStyle(StyleTree* aStyle, std::shared_ptr<const std::vector<std::string>> someNames,
                      Symbol* aRoot, Symbol* aList);

    // Hangs the fragment's statements (its first and rest, which must both be set) at the target's
    // tail; children the tail had move to the end of the fragment's tail. Nothing is copied or freed.
    static void Splice(const SymbolModifier& target, const SymbolModifier& fragment);
    // Empties the origin's tail and moves the record's tail's children there: takes away the graft of
    // the record and hangs the grafts made after it at the origin.
    static void Unsplice(const SymbolModifier& origin, const SymbolModifier& record);
};

}  // namespace lw
