// How built-in handlers read their arguments, set their results and reach the host services, so that
// every built-in converts and reports alike.
#pragma once

#include "macrolang/calls.h"
#include "macrolang/hostservices.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lw {

class ObjectClass;
class ParseMacro;
class PointClass;
class SelectType;
class Symbol;

// --- Arguments, by position in the argument values (a missing one reads as an empty value) ---

double AsNumber(const ParamRef& args, size_t i);
// Cut toward zero into 32 bits, saturating; NaN gives 0.
int32_t AsWholeNumber(const ParamRef& args, size_t i);
// A copy of the text, which counts as text work (GenericVarType::AsText): for a text to keep.
std::string ArgumentText(const ParamRef& args, size_t i);
// The text of an argument for a handler that only reads it: a text value's own text, read where it
// stands without a copy, or the text another value converts to. Lives no longer than the arguments.
class TextArgument {
public:
    TextArgument(const ParamRef& args, size_t i);
    TextArgument(const TextArgument&) = delete;
    TextArgument& operator=(const TextArgument&) = delete;
    const std::string& Text() const { return m_held ? *m_held : m_converted; }

private:
    const std::string* m_held = nullptr;
    std::string m_converted;
};
// The text of an argument whose value was made for this call (every argument a built-in evaluates),
// for a handler that needs it as a text of its own: a text value's text moved out without a copy (the
// argument reads as empty afterwards), or the text another value converts to. What is not kept is
// given back (GiveTextStorage), so that the next call's argument takes storage already mapped.
std::string TakenArgumentText(const ParamRef& args, size_t i);
// The text for the drawing or a host service to keep in place of a text of `replacedBytes`, counted
// first against the run's text bound (ParseMacro::KeepText): past it TextLimitError is raised and
// nothing is handed over. A text argument's own text is moved out, not copied, and the argument
// reads as empty afterwards: move the answer on into what keeps it (a copy of it would cost what the
// copy cost without being counted).
std::string KeptArgumentText(ParseMacro& pm, const ParamRef& args, size_t i, size_t replacedBytes);
ColorType ArgumentColor(const ParamRef& args, size_t i);
PatternType ArgumentPattern(const ParamRef& args, size_t i);
// A text switch: on when the text, upper-cased, is "ON". The text is neither copied nor walked.
bool ArgumentIsOn(const ParamRef& args, size_t i);
// Whether the text is the word in any case (8-bit upper-casing), read where it stands: a text of
// another length is never the word, whatever its length.
bool IsWordInAnyCase(std::string_view text, std::string_view word);

// The object, node or selection an argument holds. When it holds none, "Function expecting type" is
// reported on the call node and the answer is null: the handler then returns and changes nothing.
ObjectClass* ArgumentObject(ParseMacro& pm, Symbol* node, const ParamRef& args, size_t i);
PointClass* ArgumentPoint(ParseMacro& pm, Symbol* node, const ParamRef& args, size_t i);
SelectType* ArgumentSelection(ParseMacro& pm, Symbol* node, const ParamRef& args, size_t i);
inline constexpr std::string_view kExpectingType = "Function expecting type";
// The selection an argument holds, possibly none; nothing is reported.
SelectType* SelectionOrNone(const ParamRef& args, size_t i);

// For a variadic handler at its first step: false, with "Wrong number of parameters" reported on the
// call node, when the call has fewer argument expressions than the handler needs.
bool HasArguments(ParseMacro& pm, Symbol* node, const ParamRef& args, size_t needed);
inline constexpr std::string_view kWrongParameterCount = "Wrong number of parameters";

// --- The steps of a variadic built-in ---

// The number of arguments written in the call.
size_t ArgumentCount(const ParamRef& args);
// Queues the handler's next step with the same call.
void NextStep(ParseMacro& pm, Continuation handler, Symbol* node, const ValueRef& result,
              const ParamRef& args);
// The last step of a variadic built-in ends the call's scope itself.
void EndCall(ParseMacro& pm);

// --- Results ---

void SetNumber(const ValueRef& result, double value);
void SetTruth(const ValueRef& result, bool value);  // 1 or 0
// The text assigned by the result's own type (a colour takes the colour of that name, and so on).
void SetText(const ValueRef& result, std::string_view text);
// A node: the point field and the type code 47; the other fields stay.
void SetNode(const ValueRef& result, PointClass* node);

// --- Host services, each held for the length of the call ---

// The interpreter's graphics service, or the process-wide one without a window when it has none.
std::shared_ptr<MacroGraphicsInterface> GraphicsOf(const ParseMacro& pm);
// The interpreter's system and run-command services; a process-wide one of this program's when the
// interpreter was made without.
std::shared_ptr<MacroSystemInterface> SystemOf(const ParseMacro& pm);
std::shared_ptr<MacroRunCommandInterface> RunCommandOf(const ParseMacro& pm);

}  // namespace lw
