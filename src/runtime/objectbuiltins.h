// Built-ins that build the drawing: new objects of the four kinds, their nodes, node positions, kinds and
// order, and grading arrows.
#pragma once

#include "macrolang/calls.h"

#include <string_view>

namespace lw {

class ParseMacro;
class Symbol;

// Handlers, in the order of the built-in table. newobject, addpoint and addarrow are variadic and
// evaluate their own arguments in steps.
void BuiltinAddPoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinNewObject(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinPointX(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinPointY(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSetX(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSetY(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinNextPoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinInsertPoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSetPointType(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinAddArrow(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinArrowBreak(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);

// The message of addpoint with a kind word outside its table.
inline constexpr std::string_view kUnknownType = "Unknown Type";

}  // namespace lw
