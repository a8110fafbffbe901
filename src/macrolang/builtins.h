// The seam through which an interpreter gets its built-in function table when it is run.
#pragma once

#include "macrolang/calls.h"

namespace lw {

// Fills a fresh, empty built-in table. The macro run time installs the one that appends the
// language's built-ins; until then (and after installing null) every table stays empty.
using BuiltinRegistration = void (*)(FuncListType& table);

// Process-wide; answers the registration it replaces.
BuiltinRegistration SetBuiltinRegistration(BuiltinRegistration registration);
BuiltinRegistration CurrentBuiltinRegistration();

// Appends one built-in row: lower-case name, handler, and parameter definitions named
// "Parameter_" + each given name.
struct BuiltinParam {
    int32_t typeCode;
    const char* name;
};
void AddBuiltin(FuncListType& table, bool fixedArity, const char* name, Continuation handler,
                std::initializer_list<BuiltinParam> params = {});

}  // namespace lw
