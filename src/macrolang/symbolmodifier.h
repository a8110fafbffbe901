// The record of one splice of parsed code into a statement list of a symbol tree.
#pragma once

namespace lw {

class Symbol;
class ObjectType;
class LoomwiseRoot;
class StringList;
class StyleTree;

// Plain data, copied whole: where a graft hangs (root, list and the list's first, rest and tail nodes)
// and the marks to clear when the graft is taken away again (an object, an item, or point names
// looked up in a style). A default record is the empty state: no splice made, no mark named.
// The record owns nothing.
struct SymbolModifier {
    Symbol* root = nullptr;        // root of the program that holds the list; carried along, never read
    Symbol* list = nullptr;        // the statement-list node the record was made for
    Symbol* first = nullptr;       // child 0 of list: the first statement; null for an empty list
    Symbol* rest = nullptr;        // child 1 of list: the rest of the list; null with fewer than two children
    Symbol* tail = nullptr;        // the childless node reached from list through the last children
    ObjectType* object = nullptr;  // object whose change mark is cleared when the graft is undone
    LoomwiseRoot* item = nullptr;  // point or measurement whose change mark is cleared likewise
    StringList* names = nullptr;   // names of points whose change marks are cleared likewise
    StyleTree* style = nullptr;    // the style in which those names are looked up
};

}  // namespace lw
