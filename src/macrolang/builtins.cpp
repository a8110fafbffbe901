// The built-in registration seam: the process-wide hook that fills each interpreter's built-in table.
#include "macrolang/builtins.h"

#include <atomic>

namespace lw {

namespace {

std::atomic<BuiltinRegistration> g_registration{nullptr};

}  // namespace

BuiltinRegistration SetBuiltinRegistration(BuiltinRegistration registration)
{
    return g_registration.exchange(registration);
}

BuiltinRegistration CurrentBuiltinRegistration()
{
    return g_registration.load();
}

void AddBuiltin(FuncListType& table, bool fixedArity, const char* name, Continuation handler,
                std::initializer_list<BuiltinParam> params)
{
    FuncListItem item;
    item.fixedArity = fixedArity;
    item.name = name;
    item.handler = handler;
    for (const BuiltinParam& p : params)
        item.params.push_back({p.typeCode, std::string("Parameter_") + p.name});
    table.Add(item);
}

}  // namespace lw
