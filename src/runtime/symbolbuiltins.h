// Built-ins of picture fills, plaid points, the result point and circles, and of selections and
// symbols: fill_picture, plaid_point, get_plaid_point, get_bundle, circlesintersect, set_marker,
// get_sel_point, get_group_name, erase, symbol, block_loaded and origin_arrange.
#pragma once

#include "foundation/quoted.h"
#include "macrolang/calls.h"

#include <string>
#include <string_view>

namespace lw {

class ParseMacro;
class Symbol;

// Handlers, in the order of the built-in table.
void BuiltinCirclesIntersect(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinPlaidPoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetPlaidPoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetBundle(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetGroupName(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetSelPoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinErase(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSymbol(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinBlockLoaded(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSetMarker(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinOriginArrange(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinFillPicture(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);

// The run-time error of a symbol definition refused for its size: "Symbol <name> would hold more
// than 1000000 nodes".
Message SymbolTooLargeText(std::string_view name);

}  // namespace lw
