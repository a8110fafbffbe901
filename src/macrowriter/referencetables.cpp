// The seven member tables of item references, built once at start-up and freed at shut-down.
#include "macrowriter/referencetables.h"

#include <initializer_list>
#include <utility>

namespace lw {

StringHashList* ObjectMembers = nullptr;
StringHashList* PointMembers = nullptr;
StringHashList* MeasureMembers = nullptr;
StringHashList* ConstantMembers = nullptr;
StringHashList* StringMembers = nullptr;
StringHashList* PieceMembers = nullptr;
StringHashList* StyleMembers = nullptr;

namespace {

using Entry = std::pair<const char*, const char*>;

// A table searched in the order given: the entries are added last first, since Add puts at the head.
StringHashList* MakeTable(std::initializer_list<Entry> inSearchOrder)
{
    auto* table = new StringHashList;
    for (auto it = std::rbegin(inSearchOrder); it != std::rend(inSearchOrder); ++it)
        table->Add(new StringElement(it->first, it->second));
    return table;
}

void Free(StringHashList*& table)
{
    delete table;  // the list owns its elements
    table = nullptr;
}

}  // namespace

void BuildReferenceTables()
{
    FreeReferenceTables();
    // ORDER MEMBER-TABLES
    ObjectMembers = MakeTable({{".Object", "Obj"}, {".Hide", "HideObj"}});
    PointMembers = MakeTable({{".Y", "y"}, {".X", "x"}});
    MeasureMembers = MakeTable({{".Value", "Var"}});
    ConstantMembers = MakeTable({{".Value", ""}});
    StringMembers = MakeTable({{".Value", ""}});
    PieceMembers = MakeTable({{".Value", "Flow"}});
    StyleMembers = MakeTable({{".Value", "Flow"}});
}

void FreeReferenceTables()
{
    // ORDER MEMBER-TABLES
    Free(ObjectMembers);
    Free(PointMembers);
    Free(MeasureMembers);
    Free(ConstantMembers);
    Free(StringMembers);
    Free(PieceMembers);
    Free(StyleMembers);
}

}  // namespace lw
