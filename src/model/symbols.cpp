// The program-wide list of symbols (named lists of objects) that older projects bring along.
#include "model/symbols.h"

#include "model/objects.h"

namespace lw {

LWSymbolType::~LWSymbolType()
{
    Objects.Flush(true);
}

SymbolListType::~SymbolListType()
{
    FreeAll(true);
}

SymbolListType& GlobalSymbols()
{
    static SymbolListType symbols;
    return symbols;
}

void ClearSymbols()
{
    GlobalSymbols().Clear();
}

}  // namespace lw
