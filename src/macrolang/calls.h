// Function tables, argument contexts and call-frame records of the interpreter.
#pragma once

#include "macrolang/genericvar.h"
#include "macrolang/interpref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lw {

class ParseMacro;
class Symbol;
struct ParamType;
struct VarListItem;

using ParamRef = Ref<ParamType>;
using VarRef = Ref<VarListItem>;

// A piece of queued work: the interpreter, the node it works on, the value it delivers into and its
// argument context. It reports only by writing into the value or context, queuing more work or
// setting interpreter state.
using Continuation = void (*)(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);

// One declared parameter: a type code and a name ("Parameter_" + name for built-ins).
struct ParamDefType {
    int32_t typeCode = 0;
    std::string name;
};

// One function table entry. User functions are fixed-arity with a body and no handler; built-ins
// have a handler and no body.
struct FuncListItem {
    bool fixedArity = true;
    std::string name;  // lower case
    Symbol* body = nullptr;
    Continuation handler = nullptr;
    std::vector<ParamDefType> params;
};

// Entries in registration order; names may repeat and the first entry of a name is the one found.
// Lookups go through a hashed index of the first entry per name.
class FuncListType {
public:
    // Appends a copy of the entry and answers the stored one (its address stays valid until removed).
    FuncListItem* Add(const FuncListItem& item);
    // The first entry of the lower-case name, or null.
    FuncListItem* FindEntry(std::string_view lowerName) const;
    FuncListItem* FindEntry(int32_t internedLowerName) const;
    // Removes the first entry of the lower-case name; false when there is none.
    bool RemoveFunction(std::string_view lowerName);
    size_t size() const { return m_items.size(); }
    // The length of the longest name added: a longer name names no function.
    size_t LongestName() const { return m_longestName; }
    const FuncListItem& operator[](size_t i) const { return *m_items[i]; }

private:
    void Reindex();
    std::vector<std::unique_ptr<FuncListItem>> m_items;
    std::unordered_map<int32_t, FuncListItem*> m_first;  // interned name -> first entry
    size_t m_longestName = 0;
};

// The argument context of one call, operator or statement.
struct ParamType final : RefCounted {
    ValueRef targetElement;              // the element an assignment writes
    int32_t typeCode = 0;                // the declared type of a local declaration
    std::string name;                    // the local variable being declared
    int32_t stage = 0;                   // step counter of a variadic built-in
    std::vector<Symbol*> argumentNodes;  // unevaluated arguments of a variadic call, in call order
    std::vector<ValueRef> argumentValues;
    Symbol* conditionNode = nullptr;   // loop condition
    Symbol* incrementNode = nullptr;   // step expression of a for loop
    ValueRef governed;                 // what a loop's body delivers into, apart from its condition
    VarRef targetVariable;             // the variable an assignment writes
    FuncListItem* function = nullptr;  // the entry being called

    ParamType();
    ~ParamType();  // out of line: the variable type is complete only there

    // Appends a new cleared value of the type code and answers it.
    ValueRef AddArgument(int32_t typeCode);
    void AddValues(int32_t typeCode, int count);
    // The text of argument value i; the empty text when there is no such value.
    std::string ArgumentText(size_t i) const;
    // Appends a value of the type code and queues the evaluation of argument expression `index`
    // into it. Does nothing (and answers null) when there is no such argument expression.
    static ValueRef EvaluateArgument(ParseMacro& pm, const ParamRef& args, size_t index, int32_t typeCode);
    // EvaluateArgument for an argument that may name an array element: for a[i] the index is
    // evaluated once, into a number value of its own answered in `elementIndex`, and then the element
    // of that index is read into the argument's value, as the expression would be. For any other
    // argument `elementIndex` is null.
    static ValueRef EvaluateElementArgument(ParseMacro& pm, const ParamRef& args, size_t index,
                                            int32_t typeCode, ValueRef& elementIndex);
};

// The text of value i of the vector; the empty text when there is no such value.
std::string ArgumentListText(const std::vector<ValueRef>& values, size_t i);

inline ParamRef NewParamType()
{
    return ParamRef(new ParamType);
}

// One user-function call in progress: its depth. The called function's name is not kept (a name may
// be megabytes long, and a recursion thousands of frames deep).
struct FunctionStackType {
    int32_t callDepth = 0;
};

}  // namespace lw
