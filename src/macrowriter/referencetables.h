// The member tables of item references: for each kind word, which member suffix names which macro array.
#pragma once

#include "foundation/lists.h"

namespace lw {

// ORDER MEMBER-TABLES: built in this order; each maps a member key (".X") to an array name ("x").
// Searched from the head, which is the entry added last. Null before BuildReferenceTables.
extern StringHashList* ObjectMembers;
extern StringHashList* PointMembers;
extern StringHashList* MeasureMembers;
extern StringHashList* ConstantMembers;
extern StringHashList* StringMembers;
extern StringHashList* PieceMembers;
extern StringHashList* StyleMembers;

// Creates the seven tables; a second call rebuilds them.
void BuildReferenceTables();
// Deletes every table that exists and sets its global back to null.
void FreeReferenceTables();

}  // namespace lw
