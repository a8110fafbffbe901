// Argument conversions, result setters and host-service access shared by every built-in handler.
#include "runtime/arguments.h"

#include "foundation/numbers.h"
#include "foundation/text8.h"
#include "macrolang/interp.h"
#include "runtime/borlandhost.h"

namespace lw {

namespace {

// Null stands alike for a call without arguments, a position past the end and an empty slot; the
// readers below turn it into their own default or report it.
const GenericVarType* ValueAt(const ParamRef& args, size_t i)
{
    if (!args || i >= args->argumentValues.size()) return nullptr;
    return args->argumentValues[i].get();
}

}  // namespace

double AsNumber(const ParamRef& args, size_t i)
{
    const GenericVarType* v = ValueAt(args, i);
    return v ? v->AsNumber() : 0.0;
}

int32_t AsWholeNumber(const ParamRef& args, size_t i)
{
    return TruncToInt32(AsNumber(args, i));
}

std::string ArgumentText(const ParamRef& args, size_t i)
{
    const GenericVarType* v = ValueAt(args, i);
    return v ? v->AsText() : std::string();
}

// Only one of the two members is set: m_held points into the argument's own value, which must
// therefore stay unchanged while this object is read. For a missing argument neither is set, and
// Text() gives the empty m_converted.
TextArgument::TextArgument(const ParamRef& args, size_t i)
{
    const GenericVarType* v = ValueAt(args, i);
    if (v && v->Type() == TypeCode::String)
        m_held = &v->Text();
    else if (v)
        m_converted = v->AsText();
}

std::string TakenArgumentText(const ParamRef& args, size_t i)
{
    // Looked up directly instead of through ValueAt, which gives a const pointer, because TakeText
    // changes the value.
    GenericVarType* v = args && i < args->argumentValues.size() ? args->argumentValues[i].get() : nullptr;
    if (!v) return {};
    // The argument's value was made for this call: its text is handed over as it stands.
    return v->Type() == TypeCode::String ? v->TakeText() : v->AsText();
}

std::string KeptArgumentText(ParseMacro& pm, const ParamRef& args, size_t i, size_t replacedBytes)
{
    GenericVarType* v = args && i < args->argumentValues.size() ? args->argumentValues[i].get() : nullptr;
    if (!v) {
        // A missing argument still replaces the old text, by nothing, so the replaced bytes are
        // reported with a new size of 0.
        pm.KeepText(replacedBytes, 0);
        return {};
    }
    if (v->Type() != TypeCode::String) {
        // The conversion has to come before the count, as the size of the new text is known only
        // then.
        std::string text = v->AsText();
        pm.KeepText(replacedBytes, text.size());
        return text;
    }
    // The argument's value was made for this call: its text is handed over as it stands.
    pm.KeepText(replacedBytes, v->Text().size());
    // Taken only after the count: the size must be read while the value still holds its text, and
    // if KeepText raises its error the argument is left as it was.
    return v->TakeText();
}

ColorType ArgumentColor(const ParamRef& args, size_t i)
{
    const GenericVarType* v = ValueAt(args, i);
    return v ? v->AsColor() : ColorType{};
}

PatternType ArgumentPattern(const ParamRef& args, size_t i)
{
    const GenericVarType* v = ValueAt(args, i);
    // A missing argument reads as the pattern of a freshly made value. The temporary lives until
    // the return value has been made from it.
    return v ? v->AsPattern() : GenericVarType().Pattern();
}

bool ArgumentIsOn(const ParamRef& args, size_t i)
{
    const GenericVarType* v = ValueAt(args, i);
    if (!v) return false;
    // The temporary TextArgument lasts to the end of this statement, long enough for the
    // comparison to read its text in place.
    return IsWordInAnyCase(TextArgument(args, i).Text(), "ON");
}

bool IsWordInAnyCase(std::string_view text, std::string_view word)
{
    // Comparing lengths first bounds the work by the length of the word, and also means that
    // surrounding blanks are not forgiven: " on" is not "ON".
    if (text.size() != word.size()) return false;
    for (size_t k = 0; k < text.size(); ++k)
        if (ToUpper8(text[k]) != ToUpper8(word[k])) return false;
    return true;
}

ObjectClass* ArgumentObject(ParseMacro& pm, Symbol* node, const ParamRef& args, size_t i)
{
    const GenericVarType* v = ValueAt(args, i);
    // A missing argument and a value that holds no object end in the same null, so both are
    // reported the same way. ArgumentPoint and ArgumentSelection follow the same pattern.
    ObjectClass* object = v ? v->GetObject() : nullptr;
    if (!object) pm.ReportError(node, kExpectingType);
    return object;
}

PointClass* ArgumentPoint(ParseMacro& pm, Symbol* node, const ParamRef& args, size_t i)
{
    const GenericVarType* v = ValueAt(args, i);
    PointClass* point = v ? v->Point() : nullptr;
    if (!point) pm.ReportError(node, kExpectingType);
    return point;
}

SelectType* ArgumentSelection(ParseMacro& pm, Symbol* node, const ParamRef& args, size_t i)
{
    const GenericVarType* v = ValueAt(args, i);
    SelectType* selection = v ? v->Selection() : nullptr;
    if (!selection) pm.ReportError(node, kExpectingType);
    return selection;
}

SelectType* SelectionOrNone(const ParamRef& args, size_t i)
{
    const GenericVarType* v = ValueAt(args, i);
    return v ? v->Selection() : nullptr;
}

bool HasArguments(ParseMacro& pm, Symbol* node, const ParamRef& args, size_t needed)
{
    // Counts the expressions written in the call, not argumentValues, which the readers above use;
    // passing this check does not say that the values are there. A null args fails even when
    // nothing is needed.
    if (args && args->argumentNodes.size() >= needed) return true;
    pm.ReportError(node, kWrongParameterCount);
    return false;
}

size_t ArgumentCount(const ParamRef& args)
{
    return args ? args->argumentNodes.size() : 0;
}

void NextStep(ParseMacro& pm, Continuation handler, Symbol* node, const ValueRef& result,
              const ParamRef& args)
{
    // The stage is kept in the call's own record, which is queued again with the handler, so the
    // next step finds the raised number there. Unlike the readers, this needs args to be non-null.
    ++args->stage;
    pm.PushContinuation(handler, node, result, args);
}

void EndCall(ParseMacro& pm)
{
    // Queued as a continuation like any other step, not run on the spot; it carries no node,
    // result or arguments.
    pm.PushContinuation(EndCallScope, nullptr, nullptr, nullptr);
}

void SetNumber(const ValueRef& result, double value)
{
    // A null result means that the value is dropped without an error; the other setters keep to
    // the same rule, SetTruth by going through here.
    if (result) result->SetNumber(value);
}

void SetTruth(const ValueRef& result, bool value)
{
    SetNumber(result, value ? 1.0 : 0.0);
}

void SetText(const ValueRef& result, std::string_view text)
{
    if (result) result->SetFromText(text);
}

void SetNode(const ValueRef& result, PointClass* node)
{
    if (result) result->SetPoint(node);
}

std::shared_ptr<MacroGraphicsInterface> GraphicsOf(const ParseMacro& pm)
{
    if (pm.Graphics()) return pm.Graphics();
    // Made on the first call that needs it and then shared by every interpreter without a graphics
    // service, including its remembered piece and answer. As it has no style, AddPictureItem never
    // changes the answer: it stays the selected style number of the last piece with the name asked
    // for, or 0 when there is none.
    static const auto windowless = std::make_shared<BorlandGraphicsClass>();
    return windowless;
}

std::shared_ptr<MacroSystemInterface> SystemOf(const ParseMacro& pm)
{
    if (pm.System()) return pm.System();
    // The marker-area flag lives in this one object, so interpreters that share the fallback also
    // share the flag.
    static const std::shared_ptr<MacroSystemInterface> fallback = std::make_shared<BorlandSystemInterface>();
    return fallback;
}

std::shared_ptr<MacroRunCommandInterface> RunCommandOf(const ParseMacro& pm)
{
    if (pm.RunCommand()) return pm.RunCommand();
    // This service holds no state and its commands do nothing, so sharing it cannot carry anything
    // from one interpreter to another.
    static const std::shared_ptr<MacroRunCommandInterface> fallback = std::make_shared<BorlandRunCommand>();
    return fallback;
}

}  // namespace lw
