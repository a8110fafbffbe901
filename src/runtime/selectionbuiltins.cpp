// The selection and iteration built-ins.
#include "runtime/selectionbuiltins.h"

#include "drawing/drawingdata.h"
#include "foundation/text8.h"
#include "macrolang/interp.h"
#include "runtime/arguments.h"
#include "runtime/selection.h"

#include <iterator>

namespace lw {

namespace {

template <class T>
std::unique_ptr<SelectType> Make()
{
    return std::make_unique<T>(KindFilter());
}

struct SelectionKindWord {
    const char* word;  // compared upper-cased
    std::unique_ptr<SelectType> (*make)();
};

// ORDER: the kind words newselection tries, the first equal one deciding.
constexpr SelectionKindWord kSelectionKinds[] = {
    {"OBJECT", Make<SelectObj>},
    {"POINT", Make<SelectPoint>},
    {"ONEPOINT", Make<SelectOnePoint>},
    {"PLAID", Make<SelectPlaid>},
    {"ONEPLAID", Make<SelectOnePlaid>},
    {"SEGMENT", Make<SelectSegment>},
    {"ONESEGMENT", Make<SelectOneSegment>},
    {"ONEOBJECT", Make<SelectOneObj>},
    {"OneGroup", Make<SelectOneGroup>},
    {"OneMarker", Make<SelectOneMarkerPiece>},
};

// The object argument i holds, possibly none; nothing is reported.
ObjectClass* ObjectOrNone(const ParamRef& args, size_t i)
{
    if (!args || i >= args->argumentValues.size() || !args->argumentValues[i]) return nullptr;
    return args->argumentValues[i]->GetObject();
}

// The node argument i holds, possibly none; nothing is reported.
PointClass* PointOrNone(const ParamRef& args, size_t i)
{
    if (!args || i >= args->argumentValues.size() || !args->argumentValues[i]) return nullptr;
    return args->argumentValues[i]->Point();
}

// is_line, is_open, is_corner, is_xarc: whether the node is of the kind.
void TestNodeKind(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args, int kind)
{
    if (PointClass* p = ArgumentPoint(pm, node, args, 0)) SetTruth(result, p->Kind() == kind);
}

}  // namespace

std::unique_ptr<SelectType> NewSelectionOfKind(std::string_view word)
{
    for (const SelectionKindWord& kind : kSelectionKinds)
        if (IsWordInAnyCase(word, kind.word)) return kind.make();
    return nullptr;
}

void BuiltinSelPush(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    if (SelectType* s = ArgumentSelection(pm, node, args, 0)) RunCommandOf(pm)->PushSelection(s);
}

// var_push(x [, y, ...]): one argument pushes a value, two or more push the point of the first two.
void BuiltinVarPush(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (args->stage == 0) {
        if (!HasArguments(pm, node, args, 1)) return;
        ParamType::EvaluateArgument(pm, args, 0, TypeCode::Double);
        if (ArgumentCount(args) > 1) ParamType::EvaluateArgument(pm, args, 1, TypeCode::Double);
        return NextStep(pm, BuiltinVarPush, node, result, args);
    }
    if (ArgumentCount(args) == 1)
        RunCommandOf(pm)->PushValue(AsNumber(args, 0));
    else
        RunCommandOf(pm)->PushPoint(AsNumber(args, 0), AsNumber(args, 1));
    EndCall(pm);
}

void BuiltinGetResultSelection(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    if (SelectType* s = ArgumentSelection(pm, node, args, 0)) RunCommandOf(pm)->ResultSelection(s);
}

// newselection(kind): a new selection of the current drawing, kept by the run time until the macro
// ends it or the drawing goes; an unknown word gives a selection value holding none.
void BuiltinNewSelection(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    std::unique_ptr<SelectType> made = NewSelectionOfKind(TextArgument(args, 0).Text());
    SelectType* selection = made ? KeepSelection(std::move(made)) : nullptr;
    if (result) result->SetSelection(RefTo(selection));
    if (!selection) pm.ReportError(node, kUnknownSelectionType);
}

// select(s, o [, p]): step 0 asks for the selection, the object and, when given, the node; step 1 adds
// the object (with the node) unless the object value holds none.
void BuiltinSelect(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (args->stage == 0) {
        if (!HasArguments(pm, node, args, 2)) return;
        ParamType::EvaluateArgument(pm, args, 0, TypeCode::Selection);
        ParamType::EvaluateArgument(pm, args, 1, TypeCode::Object);
        if (ArgumentCount(args) > 2) ParamType::EvaluateArgument(pm, args, 2, TypeCode::Point);
        return NextStep(pm, BuiltinSelect, node, result, args);
    }
    SelectType* selection = ArgumentSelection(pm, node, args, 0);
    if (!selection) return;
    ObjectClass* object = ObjectOrNone(args, 1);
    PointClass* point = ArgumentCount(args) > 2 ? PointOrNone(args, 2) : nullptr;
    if (object) selection->AddItem(object, false, point, 0);
    EndCall(pm);
}

// group(s): a new group of the current drawing for every object the walk delivers from where it stands.
void BuiltinGroup(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    SelectType* selection = ArgumentSelection(pm, node, args, 0);
    if (!selection) return;
    const int32_t group = CurrentDrawingData().NewGroup();
    ObjectClass* object = nullptr;
    while (selection->NextSelected(object, nullptr, false) != 0) object->SetGroup(group);
}

void BuiltinDeselect(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    if (SelectType* s = ArgumentSelection(pm, node, args, 0)) s->Deselect(true, true);
}

void BuiltinFirstPoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) SetNode(result, o->Head());
}

// loop_sel(s): 1 when the walk delivered an item, which becomes the current selected item; 0 at the end.
void BuiltinLoopSel(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    SelectType* selection = ArgumentSelection(pm, node, args, 0);
    if (!selection) return;
    ObjectClass* object = nullptr;
    PointClass* point = nullptr;
    const int delivered = selection->NextSelected(object, &point, false);
    if (delivered != 0) pm.SetCurrentSelected(object, point);
    SetNumber(result, delivered);
}

void BuiltinGetSelObj(ParseMacro& pm, Symbol*, const ValueRef& result, const ParamRef&)
{
    if (result) result->SetObject(pm.CurrentSelectedObject());
}

void BuiltinNameObject(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0))
        o->AdoptName(KeptArgumentText(pm, args, 1, o->GetName().size()));
}

// name_group(o, name): names the object's group; nothing for an object of no group or none at all.
void BuiltinNameGroup(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    const ObjectClass* object = ObjectOrNone(args, 0);
    if (!object || object->Group() == 0) return;
    DrawingData& drawing = CurrentDrawingData();
    const size_t replaced = drawing.GroupName(object->Group()).size();
    const std::string name = KeptArgumentText(pm, args, 1, replaced);
    CountNewCopyWork(name.size());  // the group keeps a copy
    drawing.SetGroupName(object->Group(), name);
}

void BuiltinNamePoint(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    if (PointClass* p = ArgumentPoint(pm, node, args, 0))
        p->AdoptName(KeptArgumentText(pm, args, 1, p->GetName().size()));
}

// line(name): the current line style; a name that is no line style gives "SOLID_LINE".
void BuiltinLine(ParseMacro&, Symbol*, const ValueRef&, const ParamRef& args)
{
    const int32_t code = LineStyleFromName(TextArgument(args, 0).Text());
    CurrentDrawingData().SetLineStyle(LineStyleFromName(LineStyleName(code)));
}

// remove_point(o, p): deletes the node from the object; nothing for a node of another object.
void BuiltinRemovePoint(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    ObjectClass* object = ArgumentObject(pm, node, args, 0);
    if (!object) return;
    if (PointClass* p = ArgumentPoint(pm, node, args, 1)) object->DeleteNode(p);
}

void BuiltinIsLine(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    TestNodeKind(pm, node, result, args, NodeKind::Line);
}

void BuiltinIsOpen(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    TestNodeKind(pm, node, result, args, NodeKind::OpenEnd);
}

void BuiltinIsCorner(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    TestNodeKind(pm, node, result, args, NodeKind::CurveControl);
}

void BuiltinIsXarc(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    TestNodeKind(pm, node, result, args, NodeKind::CurveStart);
}

void BuiltinLastPoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) SetNode(result, o->Tail());
}

void BuiltinLastObj(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef&)
{
    if (result) result->SetObject(CurrentDrawingData().Tail());
}

}  // namespace lw
