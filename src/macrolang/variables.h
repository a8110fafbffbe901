// Declared variables: the list in declaration order with its scope levels and call depths, and name lookup.
#pragma once

#include "macrolang/calls.h"
#include "macrolang/genericvar.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lw {

class Symbol;

// Arrays grow on demand up to this many elements; a larger index or size is a run-time error.
inline constexpr int64_t kMaxArrayElements = 16777216;
// The elements that the variables of one run may hold at once, in all; more is a run-time error.
inline constexpr int64_t kMaxRunElements = 4000000;

// True for a truncated index of 0 .. kMaxArrayElements - 1 (false for NaN).
inline bool IndexInRange(double truncated)
{
    return truncated >= 0 && truncated < static_cast<double>(kMaxArrayElements);
}
// The messages of a name that names nothing, or an array whose size is out of range: "Variable <name>
// not found", "Function <name> not found", "To few parameters for function <name>", "Array size of
// <name> out of range", the name quoted by its start.
Message VariableNotFound(std::string_view name);
Message FunctionNotFound(std::string_view name);
Message TooFewParameters(std::string_view name);
Message ArraySizeOutOfRange(std::string_view name);
// "Array index <index> out of range".
Message IndexError(double truncated);
// The error of a run whose variables would hold more than kMaxRunElements elements.
Message TooManyElementsError();

// One declared variable. Element 0 is the value of a plain variable.
struct VarListItem final : RefCounted {
    int32_t typeCode = 0;
    std::string name;  // as declared
    // An element not yet written is null and reads as a cleared value of TypeAt(i), so that a large
    // array costs a pointer an element until its elements are used. Element 0, when there is one,
    // always exists.
    std::vector<ValueRef> elements;
    Symbol* node = nullptr;  // declaring node; kept, not read
    int32_t scopeLevel = 0;
    int32_t callDepth = 0;
    int32_t nameId = -1;  // interned upper-cased name

    // Element i (below elements.size()), made now if it was not written yet.
    const ValueRef& At(size_t i)
    {
        const ValueRef& element = elements[i];
        return element ? element : MakeElement(i);
    }
    // Element i as it reads, without making it.
    const GenericVarType& Read(size_t i) const
    {
        const ValueRef& element = elements[i];
        return element ? *element : ReadUnwritten(i);
    }
    // The type of element i.
    int32_t TypeAt(size_t i) const;
    // Appends elements of the type code, not yet written, until there are `count` (at most
    // kMaxArrayElements). Growth is counted by the table: see VariableTable::Grow.
    void Extend(int64_t count, int32_t growType);
    // Drops the elements from `count` on (count at least 1), with the types of the runs appended there.
    // An element dropped that only the array held is kept cleared, to be made again by a later growth
    // without asking the heap: a kept array that each run grows and the next shrinks again.
    void Truncate(size_t count);

    // The most cleared elements an array keeps for its next growth.
    static constexpr size_t kMaxSpare = 65536;

private:
    const ValueRef& MakeElement(size_t i);
    const GenericVarType& ReadUnwritten(size_t i) const;
    std::vector<std::pair<size_t, int32_t>> m_unwrittenTypes;  // (first index, type) of each run appended
    std::vector<ValueRef> m_spare;  // cleared values that no one else holds, taken before new ones
};
// The variable list, newest last, with an index by upper-cased name. A later declaration of a name
// hides earlier ones; lookups see the variables of the current call depth and of depth 0.
class VariableTable {
public:
    VarRef Declare(int32_t typeCode, Symbol* node, std::string_view name, int64_t count,
                   const GenericVarType* initial, int32_t scopeLevel, int32_t callDepth);
    // A variable of one element that is the value given, not a copy of it: a parameter takes its
    // argument's value, which nothing else writes.
    VarRef Adopt(int32_t typeCode, Symbol* node, std::string_view name, ValueRef value, int32_t scopeLevel,
                 int32_t callDepth);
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
    // The elements of all variables, written or not.
    int64_t ElementCount() const { return m_elementCount; }
    // Whether `more` elements would fit within kMaxRunElements.
    bool Fits(int64_t more) const { return more <= kMaxRunElements - m_elementCount; }
    // Grows the variable (one of this table's) to `count` elements of the type code, not yet
    // written; false, with nothing done, when they would not fit.
    bool Grow(VarListItem& variable, int64_t count, int32_t growType);
    // Shrinks the variable (one of this table's) back to `count` elements (at least 1) when it has more.
    void Shrink(VarListItem& variable, size_t count);
    const VarRef& operator[](size_t i) const { return m_list[i]; }

private:
    static VarRef NewItem(int32_t typeCode, Symbol* node, std::string_view name, int32_t scopeLevel,
                          int32_t callDepth);
    void Index(const VarRef& item);
    void Unindex(VarListItem* item);
    std::vector<VarRef> m_list;
    std::vector<std::vector<VarListItem*>> m_byName;  // by interned name, oldest first
    std::vector<int64_t> m_perLevel;                  // number of variables of each scope level
    int64_t m_elementCount = 0;
    uint64_t m_stamp = NewStamp();
    static uint64_t NewStamp();
};

}  // namespace lw
