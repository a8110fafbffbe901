// Built-ins that put questions to the host: pop-up menus, dialogs of prompts written back into the
// caller's variables, picture dialogs, picture input forms, measurement tables, the unit mode, the
// user's language, host commands and texts written to the host.
#pragma once

#include "macrolang/calls.h"

#include <string_view>

namespace lw {

class ParseMacro;
class Symbol;

// Handlers, in the order of the built-in table. pop_up, dialog_box, run_pict and add_picture_input
// are variadic and evaluate their own arguments in steps.
void BuiltinPopUp(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinDialogBox(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinStartPictDialog(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinAddPictItem(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinRunPict(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetPictResult(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinMeasureTable(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinUnitMode(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinRunCommand(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinLoomwiseWrite(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinGetLanguage(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinStartPictureInput(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinAddPictureInput(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
void BuiltinRunPictureInput(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);

// The number by which the host answers a cancelled pop-up or picture dialog, and the message with
// which a cancelled question stops the run (reported without a node).
inline constexpr int kCanceledAnswer = -1;
inline constexpr std::string_view kUserCanceled = "User Canceled";

}  // namespace lw
