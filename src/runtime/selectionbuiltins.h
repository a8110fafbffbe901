// Built-ins of selections and iteration: making, filling, walking, grouping and ending selections,
// handing them and values to the host's run commands, naming objects, groups and nodes, the first and
// last node of an object and the last object, node kind tests and the current line style.
#pragma once

#include "macrolang/calls.h"

#include <memory>
#include <string_view>

namespace lw {

class ParseMacro;
class SelectType;
class Symbol;

// The selection of a kind word in any case ("OBJECT", "POINT", "ONEPOINT", "PLAID", "ONEPLAID",
// "SEGMENT", "ONESEGMENT", "ONEOBJECT", "ONEGROUP", "ONEMARKER"), made with an empty kind filter for the
// current drawing; null for any other word.
std::unique_ptr<SelectType> NewSelectionOfKind(std::string_view word);

// The message of newselection with a word outside its table.
inline constexpr std::string_view kUnknownSelectionType = "Unknown type";

// Handlers, in the order of the built-in table. var_push and select are variadic.
void BuiltinSelPush(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinVarPush(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetResultSelection(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinNewSelection(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSelect(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGroup(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinDeselect(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinFirstPoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinLoopSel(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetSelObj(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinNameObject(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinNameGroup(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinNamePoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinLine(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinRemovePoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinIsLine(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinIsOpen(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinIsCorner(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinIsXarc(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinLastPoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinLastObj(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);

}  // namespace lw
