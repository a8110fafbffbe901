// Built-ins of the drawing's layers, current colour, line style and fill, its marker settings, and the
// display, printing and prompt settings passed to the host services; and the language version.
#pragma once

#include "drawing/vocabulary.h"
#include "macrolang/calls.h"

namespace lw {

class ParseMacro;
class Symbol;

// The colour a layer takes for c: c without its use-layer flag, except that the use-layer colour itself
// stays. It is ColorFromInt of the magnitude of c's packed form, taken as 32-bit arithmetic wraps, so
// the packed form -2147483648 stays what it is.
ColorType LayerColor(const ColorType& c);

// The language version that `version` answers.
inline constexpr double kLanguageVersion = 7.5;

// Handlers, in the order of the built-in table. lock_layer is variadic.
void BuiltinSetLayer(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGrid(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinScale(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinOrigin(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinMarkerArea(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinMarkerOrigin(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinMarkerWidth(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetMarkerWidth(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinMarkerFabric(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetMarkerFabric(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinMarkerStyle(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetMarkerStyle(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinMarkerNotes(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinNameLayer(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetLayerName(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinPrompt(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinColorLayer(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetLayerColor(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinSetLayerCutRatio(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetLayerCutRatio(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinColor(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetColor(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetMarkerAreaFlag(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetMarkerOrigin(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetLine(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetPattern(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinPattern(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinPromptPoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinPrinterArea(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinPrinterOrigin(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinUserInput(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetUserSelection(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinLockLayer(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinVersion(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinRefreshDrawing(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);

}  // namespace lw
