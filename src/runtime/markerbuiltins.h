// Built-ins of marker pieces and notches: the corner point of a curve between two lines, the notch of
// a node, marking an object as a marker piece, and the arrangement of overlapping marker pieces.
#pragma once

#include "macrolang/calls.h"

#include <cstdint>
#include <string_view>

namespace lw {

class ParseMacro;
class Symbol;

// Handlers, in the order of the built-in table.
void BuiltinPlaceCorner(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinNotchType(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetNotchType(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinMarkerPiece(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinCheckOverlap(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);

// The word of a notch code 0 to 5 ("NONE", "NOTCH", "DBL_NOTCH", "TAB", "DBL_TAB", "BTN"); empty for
// any other code.
std::string_view NotchWord(int32_t code);
// The notch code of a word in any case; -1 for a word outside the table.
int32_t NotchCodeOfWord(std::string_view word);

// The message of notch_type with a word outside the table.
inline constexpr std::string_view kUnknownNotchType = "Unknown notch type";

}  // namespace lw
