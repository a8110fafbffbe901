// Built-ins that read and change single nodes and objects: node names, kinds, notch directions and
// grading-arrow values, walking the object list, object kind tests, and the object attribute pairs.
#pragma once

#include "macrolang/calls.h"

namespace lw {

// Declares handlers that all have one signature: a ParseMacro, a Symbol, a reference for the
// result and a reference for the arguments. A caller can therefore hold them in one table and
// reach them through one function pointer type. They return void, so an answer has to leave
// through the parameters or through shared state. ParseMacro and Symbol need no more than a
// forward declaration because they are passed by reference and by pointer, while ValueRef and
// ParamRef come in with the include.
class ParseMacro;
class Symbol;

// Nodes.
void BuiltinGetPointName(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetNotchDir(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinPrevPoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
// The signature has one result reference, so the X and Y values are asked for in two separate
// calls.
void BuiltinArrowX(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinArrowY(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetArrowName(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinIsBreak(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetPointType(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
// The setters of this group have the same type as the queries above them. A caller that must tell
// a change from a query cannot do it by signature.
void BuiltinSetOpen(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSetXarc(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSetCorner(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSetLine(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);

// Walking the objects and their kinds.
void BuiltinGetObjectName(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinFirstObj(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
// Neither walk function has a parameter of its own for the place reached, so the position must
// come in with the arguments or be held in state elsewhere.
void BuiltinNextObj(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinIsClockwise(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinIsText(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinIsPoly(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinIsMarker(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinIsDim(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinIsInsertion(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);

// Object attributes, each setter beside its getter.
void BuiltinLayer(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
// Its setter is BuiltinLayer, the one setter of this group without Set in its name.
void BuiltinGetLayer(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSetWidth(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetWidth(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSetHeight(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetHeight(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSetAngle(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetAngle(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSetText(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetText(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSetSymbolName(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetSymbolName(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSetFont(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetFont(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSetObjPattern(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetObjPattern(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSetObjColor(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetObjColor(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
// Differs from BuiltinSetLine in the node group by name alone. Both have the same type, so
// swapping them by mistake still compiles.
void BuiltinSetObjLine(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetObjLine(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);

}  // namespace lw
