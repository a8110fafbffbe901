// The program-wide list of symbols (named lists of objects) that older projects bring along.
#pragma once

#include "foundation/lists.h"

#include <string>

namespace lw {

class ObjectType;

// One symbol: a name and its own objects, which it owns.
class LWSymbolType {
public:
    LWSymbolType() = default;
    LWSymbolType(const LWSymbolType&) = delete;
    LWSymbolType& operator=(const LWSymbolType&) = delete;
    ~LWSymbolType();

    std::string Name;
    TIDoubleListImp<ObjectType> Objects;  // in drawing order
};

// A list of symbols that owns them: the program-wide symbol list.
class SymbolListType : public TIDoubleListImp<LWSymbolType> {
public:
    SymbolListType() = default;
    ~SymbolListType() override;
    // Removes every node and destroys every symbol, null entries included.
    void Clear() { FreeAll(true); }
};

// The one symbol list of the program, empty at start. Project readers append to it, the project
// writer writes it and the macro writer counts it; window thread only.
SymbolListType& GlobalSymbols();

// Destroys every symbol of the program-wide list and every object of each; the list is empty after.
void ClearSymbols();

}  // namespace lw
