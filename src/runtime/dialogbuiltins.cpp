// The dialog, pop-up, picture and host-setting built-ins.
#include "runtime/dialogbuiltins.h"

#include "foundation/numbers.h"
#include "macrolang/interp.h"
#include "macrolang/textstorage.h"
#include "runtime/arguments.h"

#include <string>
#include <vector>

namespace lw {

namespace {

void ReportCanceled(ParseMacro& pm)
{
    pm.ReportError(nullptr, kUserCanceled);
}

// A numbered answer of the host: stored as the result; the cancel answer also stops the run.
void StoreAnswer(ParseMacro& pm, const ValueRef& result, int answer)
{
    if (answer == kCanceledAnswer) ReportCanceled(pm);
    SetNumber(result, answer);
}

// The texts of argument values first, first + step, first + 2 step, ... below `end`, taken out of
// the arguments (TakenArgumentText): give them back.
std::vector<std::string> TakenTexts(const ParamRef& args, size_t first, size_t end, size_t step)
{
    std::vector<std::string> texts;
    for (size_t i = first; i < end; i += step) texts.push_back(TakenArgumentText(args, i));
    return texts;
}

// Copies of the texts of argument values first, first + 2, ... below `end`, for the host to change:
// each copy is charged, and takes a kept block when long (give them back).
std::vector<std::string> EverySecondCopiedText(const ParamRef& args, size_t first, size_t end)
{
    std::vector<std::string> texts;
    for (size_t i = first; i < end; i += 2) {
        const TextArgument text(args, i);
        CountNewCopyWork(text.Text().size());
        texts.push_back(TakeTextStorage(text.Text().size()));
        texts.back().assign(text.Text());
    }
    return texts;
}

// Gives the storage of texts the call no longer needs back to be kept.
void GiveBack(std::vector<std::string>& texts)
{
    for (std::string& text : texts) GiveTextStorage(text);
}

// The name of the variable a value argument writes to: the image of the first child of its value
// node, also for an indexed reference (the name of a[3] is a).
std::string AssignedName(ParseMacro& pm, Symbol* value)
{
    while (value && value->kind == SymKind::OpArray) value = pm.GetChild(value, 0);
    const Symbol* first = pm.GetChild(value, 0);
    return first ? std::string(first->Image()) : std::string();
}

// One value argument of dialog_box: its node, the index it was read at (null unless it names an
// array element) and the value it was read into, whose text the dialog showed.
struct DialogValue {
    Symbol* node = nullptr;
    ValueRef index;
    const GenericVarType* shown = nullptr;
};

// Whether the host's answer is the text shown, compared where the shown text stands.
bool AnswerIsShown(const std::string& answer, const GenericVarType& shown)
{
    if (shown.Type() != TypeCode::String) return answer == shown.AsText();
    if (answer.size() != shown.Text().size()) return false;
    CountCompareWork(answer.size());
    return answer == shown.Text();
}

// Writes back each text the host changed, into the element its value argument names (element 0 of
// the variable for anything but an indexed element), converted into that element's own type; a
// number the host left alone keeps every digit. An object, node or selection takes no text. The
// first missing variable ends the write-back; a text that is no number, answered for a number,
// raises the conversion error.
void WriteBack(ParseMacro& pm, const std::vector<DialogValue>& asked, const std::vector<std::string>& texts)
{
    for (size_t j = 0; j < asked.size() && j < texts.size(); ++j) {
        const DialogValue& v = asked[j];
        if (v.shown && AnswerIsShown(texts[j], *v.shown)) continue;
        const std::string name = AssignedName(pm, v.node);
        const ValueRef element = pm.GetArrayElement(name, v.index ? v.index->Number() : 0, v.node);
        if (pm.Stopped()) return;
        if (!element) continue;
        switch (element->Type()) {
            case TypeCode::Object:
            case TypeCode::Point:
            case TypeCode::Selection:
                break;
            case TypeCode::String:
                element->SetString(texts[j]);
                break;
            default:
                element->SetFromText(texts[j]);
                break;
        }
    }
}

// The index expression of an indexed target such as Var[12]; null for a plain variable.
Symbol* IndexExpression(Symbol* target)
{
    return target && target->kind == SymKind::OpArray ? target->Child(2) : nullptr;
}

}  // namespace

// pop_up(title, item, ...) -> the number of the chosen entry.
// Step 0 evaluates every argument as a string; step 1 asks the host with the texts of all arguments,
// the title first; step 2 ends the call.
void BuiltinPopUp(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (args->stage == 0) {
        if (!HasArguments(pm, node, args, 1)) return;
        for (size_t i = 0; i < ArgumentCount(args); ++i)
            ParamType::EvaluateArgument(pm, args, i, TypeCode::String);
        NextStep(pm, BuiltinPopUp, node, result, args);
        return;
    }
    if (args->stage == 1) {
        // The items are the arguments' own texts, the title first; nothing else reads them.
        std::vector<std::string> items = TakenTexts(args, 0, args->argumentValues.size(), 1);
        StoreAnswer(pm, result, GraphicsOf(pm)->PopUp(items.front(), items));
        GiveBack(items);
        NextStep(pm, BuiltinPopUp, node, result, args);
        return;
    }
    EndCall(pm);
}

// dialog_box(title [, prompt, variable]...): one argument shows the title; more run a dialog of the
// prompts and write the answers back into the variables.
// Step 0 evaluates the title and each prompt as a string and each variable as itself; step 1 asks
// and ends the call. An even number of arguments is refused before anything is evaluated.
void BuiltinDialogBox(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    const size_t count = ArgumentCount(args);
    if (args->stage == 0) {
        if (!HasArguments(pm, node, args, 1)) return;
        if (count % 2 == 0) {
            pm.ReportError(node, kWrongParameterCount);
            return;
        }
        ParamType::EvaluateArgument(pm, args, 0, TypeCode::String);
        // The values are followed by the indices the value arguments were read at (null for a plain
        // variable or any other expression).
        std::vector<ValueRef> indices;
        for (size_t i = 1; i < count; i += 2) {
            ParamType::EvaluateArgument(pm, args, i, TypeCode::String);
            ParamType::EvaluateElementArgument(pm, args, i + 1, TypeCode::Variant, indices.emplace_back());
        }
        for (ValueRef& index : indices) args->argumentValues.push_back(std::move(index));
        NextStep(pm, BuiltinDialogBox, node, result, args);
        return;
    }
    const auto graphics = GraphicsOf(pm);
    if (count == 1) {
        graphics->ShowDialogText(TextArgument(args, 0).Text());
    } else {
        // The prompts are the arguments' own texts; the values are copies for the host to change, the
        // arguments keeping the texts shown until the answers are compared with them.
        std::vector<std::string> prompts = TakenTexts(args, 1, count, 2);
        std::vector<std::string> values = EverySecondCopiedText(args, 2, count);
        std::vector<DialogValue> asked;
        for (size_t i = 2, j = 0; i < count; i += 2, ++j)
            asked.push_back(
                {args->argumentNodes[i], args->argumentValues[count + j], args->argumentValues[i].get()});
        if (graphics->RunDialog(TextArgument(args, 0).Text(), prompts, values))
            WriteBack(pm, asked, values);
        else
            ReportCanceled(pm);
        GiveBack(prompts);
        GiveBack(values);
    }
    EndCall(pm);
}

void BuiltinStartPictDialog(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    GraphicsOf(pm)->StartPictureDialog(TextArgument(args, 0).Text());
}

void BuiltinAddPictItem(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    std::string name = KeptArgumentText(pm, args, 0, 0);
    GraphicsOf(pm)->AddPictureItem(name, KeptArgumentText(pm, args, 1, 0));
}

// run_pict(text [, default]) -> the host's answer.
// Step 0 evaluates the first two arguments as strings (further ones are not evaluated); step 1 runs
// the picture dialog, with the default when there is a second argument, and ends the call.
void BuiltinRunPict(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    const bool withDefault = ArgumentCount(args) > 1;
    if (args->stage == 0) {
        if (!HasArguments(pm, node, args, 1)) return;
        ParamType::EvaluateArgument(pm, args, 0, TypeCode::String);
        if (withDefault) ParamType::EvaluateArgument(pm, args, 1, TypeCode::String);
        NextStep(pm, BuiltinRunPict, node, result, args);
        return;
    }
    const auto graphics = GraphicsOf(pm);
    const TextArgument text(args, 0);
    StoreAnswer(pm, result,
                withDefault ? graphics->RunPictureDialogWithDefault(text.Text(), TextArgument(args, 1).Text())
                            : graphics->RunPictureDialog(text.Text()));
    EndCall(pm);
}

void BuiltinGetPictResult(ParseMacro& pm, Symbol*, const ValueRef& result, const ParamRef&)
{
    StoreAnswer(pm, result, GraphicsOf(pm)->PictureResult());
}

void BuiltinMeasureTable(ParseMacro& pm, Symbol*, const ValueRef& result, const ParamRef& args)
{
    SetTruth(result, SystemOf(pm)->MeasureTable(pm, TextArgument(args, 0).Text()));
}

void BuiltinUnitMode(ParseMacro& pm, Symbol*, const ValueRef& result, const ParamRef&)
{
    SetTruth(result, SystemOf(pm)->UnitMode());
}

void BuiltinRunCommand(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    RunCommandOf(pm)->RunCommand(TextArgument(args, 0).Text());
}

void BuiltinLoomwiseWrite(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    SystemOf(pm)->Write(TextArgument(args, 0).Text());
}

void BuiltinGetLanguage(ParseMacro& pm, Symbol*, const ValueRef& result, const ParamRef&)
{
    SetNumber(result, SystemOf(pm)->Language());
}

void BuiltinStartPictureInput(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    GraphicsOf(pm)->StartPictureInput(TextArgument(args, 0).Text());
}

// add_picture_input(prompt, target, picture): one field of the picture input form, which the host
// may write into the target element.
// Steps 0 to 2 evaluate the prompt (string), the target (double) and the picture (string), one a
// step. Step 3 evaluates the target's index, when it has one, into a number value of the call's own
// (else that number is 0 and step 4 follows at once). Step 4 hands the element to the host and ends
// the call.
void BuiltinAddPictureInput(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    static constexpr int32_t kArgumentTypes[] = {TypeCode::String, TypeCode::Double, TypeCode::String};
    if (args->stage == 0 && !HasArguments(pm, node, args, 3)) return;
    if (args->stage <= 2) {
        ParamType::EvaluateArgument(pm, args, static_cast<size_t>(args->stage), kArgumentTypes[args->stage]);
        NextStep(pm, BuiltinAddPictureInput, node, result, args);
        return;
    }
    Symbol* target = args->argumentNodes[1];
    if (args->stage == 3) {
        const ValueRef index = args->AddArgument(TypeCode::Double);
        if (Symbol* indexNode = IndexExpression(target)) {
            pm.PushContinuation(EvaluateInto, indexNode, index, args);
            NextStep(pm, BuiltinAddPictureInput, node, result, args);
            return;
        }
        index->SetNumber(0);
        ++args->stage;
    }
    const Symbol* variable = pm.GetChild(target, 0);
    const std::string name = variable ? variable->ToText() : std::string();
    const ValueRef element = pm.GetArrayElement(name, AsNumber(args, 3), node);
    if (element) {
        std::string prompt = KeptArgumentText(pm, args, 0, 0);
        GraphicsOf(pm)->AddPictureInput(prompt, element, AsNumber(args, 1), KeptArgumentText(pm, args, 2, 0));
    }
    EndCall(pm);
}

void BuiltinRunPictureInput(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef&)
{
    if (!GraphicsOf(pm)->RunPictureInput()) ReportCanceled(pm);
}

}  // namespace lw
