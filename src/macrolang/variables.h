// Declared variables: the list in declaration order with its scope levels and call depths, and name lookup.
#pragma once

#include "macrolang/calls.h"
#include "macrolang/genericvar.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lw {

class Symbol;

// Arrays grow on demand up to this many elements; a larger index or size is a run-time error.
inline constexpr int64_t kMaxArrayElements = 16777216;

// True for a truncated index of 0 .. kMaxArrayElements - 1 (false for NaN).
inline bool IndexInRange(double truncated)
{
    return truncated >= 0 && truncated < static_cast<double>(kMaxArrayElements);
}
// "Array index <index> out of range".
std::string IndexError(double truncated);

// One declared variable. Element 0 is the value of a plain variable.
struct VarListItem final : RefCounted {
    int32_t typeCode = 0;
    std::string name;  // as declared
    std::vector<ValueRef> elements;
    Symbol* node = nullptr;  // declaring node; kept, not read
    int32_t scopeLevel = 0;
    int32_t callDepth = 0;
    int32_t nameId = -1;  // interned upper-cased name

    // Element `index`, first appending cleared values of the type code up to it (by default the
    // variable's declared type). The index must lie in 0 .. kMaxArrayElements - 1.
    const ValueRef& GrowTo(int64_t index) { return GrowTo(index, typeCode); }
    const ValueRef& GrowTo(int64_t index, int32_t growType);
};

// The variable list, newest last, with an index by upper-cased name. A later declaration of a name
// hides earlier ones; lookups see the variables of the current call depth and of depth 0.
class VariableTable {
public:
    VarRef Declare(int32_t typeCode, Symbol* node, std::string_view name, int64_t count,
                   const GenericVarType* initial, int32_t scopeLevel, int32_t callDepth);
    // The newest variable of the name (compared upper-cased) whose call depth is `frame` or 0.
    VarListItem* Find(std::string_view name, int32_t frame) const;
    // A stamp that no other table state, in this or any table, ever had; changes whenever a
    // variable is declared or removed.
    uint64_t Stamp() const { return m_stamp; }
    VarListItem* Find(int32_t upperNameId, int32_t frame) const
    {
        const auto id = static_cast<size_t>(upperNameId);
        if (id >= m_byName.size()) return nullptr;
        const auto& bucket = m_byName[id];
        for (auto it = bucket.rbegin(); it != bucket.rend(); ++it)
            if ((*it)->callDepth == frame || (*it)->callDepth == 0) return *it;
        return nullptr;
    }
    // Removes every variable of the scope level.
    void DropLevel(int32_t level);
    // Removes the newest variables until `count` remain.
    void TrimTo(size_t count);
    size_t size() const { return m_list.size(); }
    const VarRef& operator[](size_t i) const { return m_list[i]; }

private:
    void Unindex(VarListItem* item);
    std::vector<VarRef> m_list;
    std::vector<std::vector<VarListItem*>> m_byName;  // by interned name, oldest first
    std::vector<int64_t> m_perLevel;                  // number of variables of each scope level
    uint64_t m_stamp = NewStamp();
    static uint64_t NewStamp();
};

}  // namespace lw
