// The language's built-in function table: one row per built-in in registration order, and the call that
// makes every interpreter of the process register it.
#pragma once

#include "macrolang/builtins.h"

#include <cstddef>

namespace lw {

class ParseMacro;
class Symbol;

// One row: fixed arity or variadic, the lower-case name, the handler and the registered parameters
// (type code and name; a zero type code ends the list).
struct BuiltinRow {
    bool fixedArity;
    const char* name;
    Continuation handler;
    BuiltinParam params[13];
};

// The rows, in registration order ("marker_origin" twice).
const BuiltinRow* BuiltinRows();
size_t BuiltinRowCount();

// Appends every row to a fresh table.
void RegisterBuiltinTable(FuncListType& table);

// Makes every interpreter made from now on register the table; answers the registration it replaced.
BuiltinRegistration InstallBuiltins();

}  // namespace lw
