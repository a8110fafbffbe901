// Built-ins that compute numbers and points: elementary functions, angles, distances, polar points,
// intersections of lines and curves, and debug and is_function for macro authors.
#pragma once

#include "macrolang/calls.h"

namespace lw {

class ParseMacro;
class Symbol;

// Handlers, in the order of the built-in table.
void BuiltinDebug(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSqrt(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinInteger(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSin(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinCos(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinAtan(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinAsin(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinAcos(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinPolar(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetResultX(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetResultY(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinIntersect(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinArcLineIntersect(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinArcArcIntersect(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinInterceptLine(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinDistance(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinIsFunction(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinNormalizeAngle(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinAngle(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);

// The message of sqrt of a negative number (and of asin and acos far outside their range).
inline constexpr const char* kCannotDraw = "The pattern can not be drawn with these measurements.";

}  // namespace lw
