// The object construction and node built-ins.
#include "runtime/objectbuiltins.h"

#include "drawing/drawingdata.h"
#include "foundation/text8.h"
#include "macrolang/interp.h"
#include "runtime/arguments.h"

#include <memory>
#include <span>
#include <string>

namespace lw {

namespace {

// --- Node kind words ---

struct NodeKindWord {
    const char* word;  // upper case
    int kind;
};

// ORDER: the words set_point_type accepts come first; addpoint also accepts NO_TYPE.
constexpr NodeKindWord kNodeKindWords[] = {
    {"OPEN", NodeKind::OpenEnd},          {"LINE", NodeKind::Line},
    {"XARC_START", NodeKind::CurveStart}, {"XARC_CORNER", NodeKind::CurveControl},
    {"NO_TYPE", NodeKind::Line},
};
constexpr size_t kSetPointTypeWords = 4;

// The node kind of the word in any case among the first `words` rows; 0 when it is none of them.
int NodeKindOfWord(std::string_view text, size_t words)
{
    for (size_t i = 0; i < words; ++i)
        if (IsWordInAnyCase(text, kNodeKindWords[i].word)) return kNodeKindWords[i].kind;
    return 0;
}

// --- Object kinds and the arguments newobject evaluates for each ---

// One optional argument of newobject: its position in the call, the type it is evaluated as and
// what it sets on the new object (null: evaluated and not used).
struct ObjectArgument {
    size_t index;
    int32_t typeCode;
    void (*apply)(ParseMacro& pm, ObjectClass& object, const ParamRef& args, size_t value);
};

void ApplyColor(ParseMacro&, ObjectClass& o, const ParamRef& args, size_t v)
{
    o.SetColor(ArgumentColor(args, v));
}
void ApplyPattern(ParseMacro&, ObjectClass& o, const ParamRef& args, size_t v)
{
    o.SetPattern(ArgumentPattern(args, v));
}
void ApplyLineStyle(ParseMacro&, ObjectClass& o, const ParamRef& args, size_t v)
{
    o.SetLineStyle(LineStyleFromName(TextArgument(args, v).Text()));
}
void ApplyLayer(ParseMacro&, ObjectClass& o, const ParamRef& args, size_t v)
{
    o.SetLayer(AsWholeNumber(args, v));
}
void ApplyLineWidth(ParseMacro&, ObjectClass& o, const ParamRef& args, size_t v)
{
    o.SetLineWidth(AsWholeNumber(args, v));
}
void ApplyText(ParseMacro& pm, ObjectClass& o, const ParamRef& args, size_t v)
{
    o.AdoptText(KeptArgumentText(pm, args, v, o.Text().size()));
}
void ApplyAngle(ParseMacro&, ObjectClass& o, const ParamRef& args, size_t v)
{
    o.SetAngle(AsNumber(args, v));
}
void ApplyHeight(ParseMacro&, ObjectClass& o, const ParamRef& args, size_t v)
{
    o.SetHeight(AsNumber(args, v));
}
void ApplyWidth(ParseMacro&, ObjectClass& o, const ParamRef& args, size_t v)
{
    o.SetWidth(AsNumber(args, v));
}
void ApplyFont(ParseMacro& pm, ObjectClass& o, const ParamRef& args, size_t v)
{
    const std::string name = KeptArgumentText(pm, args, v, o.Font().name.size());
    CountNewCopyWork(name.size());  // the font keeps a copy
    o.SetFont(name);
}
void ApplySymbolName(ParseMacro& pm, ObjectClass& o, const ParamRef& args, size_t v)
{
    o.AdoptSymbolName(KeptArgumentText(pm, args, v, o.SymbolName().size()));
}

// Positions ascend within each kind, so the arguments a call has are a leading part of its row.
// The layer of a text is argument 9 and that of a symbol argument 8: where generated macros put the
// layer of a symbol (a text gets none from them).
constexpr ObjectArgument kPolyArguments[] = {
    {1, TypeCode::Color, ApplyColor},      {2, TypeCode::String, ApplyPattern},
    {3, TypeCode::String, ApplyLineStyle}, {4, TypeCode::Double, ApplyLayer},
    {5, TypeCode::Double, ApplyLineWidth},
};
constexpr ObjectArgument kTextArguments[] = {
    {1, TypeCode::String, ApplyText},  {2, TypeCode::Double, ApplyAngle}, {3, TypeCode::Double, ApplyHeight},
    {4, TypeCode::Double, ApplyWidth}, {5, TypeCode::String, ApplyFont},  {6, TypeCode::Color, ApplyColor},
    {9, TypeCode::Double, ApplyLayer},
};
constexpr ObjectArgument kSymbolArguments[] = {
    {1, TypeCode::String, ApplySymbolName}, {2, TypeCode::Double, ApplyAngle},
    {3, TypeCode::Double, ApplyHeight},     {4, TypeCode::Double, ApplyWidth},
    {8, TypeCode::Double, ApplyLayer},
};
constexpr ObjectArgument kDimArguments[] = {
    {1, TypeCode::Color, ApplyColor},
    {2, TypeCode::String, nullptr},
    {4, TypeCode::Double, ApplyLayer},
};

struct ObjectKindRow {
    const char* word;  // lower case
    int kind;
    std::span<const ObjectArgument> arguments;
};

const ObjectKindRow kObjectKinds[] = {
    {"poly", ObjectKind::PolyLine, kPolyArguments},
    {"text", ObjectKind::Text, kTextArguments},
    {"symbol", ObjectKind::Insertion, kSymbolArguments},
    {"dim", ObjectKind::Dimension, kDimArguments},
};

// The row of the kind word (argument value 0) in any case; null for any other word.
const ObjectKindRow* ObjectKindOf(const ParamRef& args)
{
    const TextArgument word(args, 0);
    for (const ObjectKindRow& row : kObjectKinds)
        if (IsWordInAnyCase(word.Text(), row.word)) return &row;
    return nullptr;
}

// newobject, last step: the object of the kind at the end of the current drawing, with the
// arguments the call has; an unknown kind word makes nothing and leaves the result alone.
void MakeObject(ParseMacro& pm, const ValueRef& result, const ParamRef& args)
{
    const ObjectKindRow* row = ObjectKindOf(args);
    if (!row) return;
    ObjectClass* object = CurrentDrawingData().NewObject(row->kind);
    if (result) result->SetObject(object);
    const size_t count = ArgumentCount(args);
    size_t value = 1;  // value 0 is the kind word; the others follow in the order asked
    for (const ObjectArgument& a : row->arguments) {
        if (a.index >= count) break;
        if (a.apply) a.apply(pm, *object, args, value);
        ++value;
    }
}

// addpoint, last step: the object of argument 3 when the call has it, else the drawing's last object.
ObjectClass* AddPointTarget(ParseMacro& pm, Symbol* node, const ParamRef& args)
{
    if (ArgumentCount(args) > 3) return ArgumentObject(pm, node, args, 3);
    ObjectClass* last = CurrentDrawingData().Tail();
    if (!last) pm.ReportError(node, kExpectingType);
    return last;
}

void AppendNode(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    ObjectClass* target = AddPointTarget(pm, node, args);
    if (!target) return;
    const double x = AsNumber(args, 0);
    const double y = AsNumber(args, 1);
    const int kind = NodeKindOfWord(TextArgument(args, 2).Text(), std::size(kNodeKindWords));
    PointClass* added = target->InsertNodeAfter(nullptr);
    added->SetPosition(x, y);
    // An unknown word stops the run; the node stays, without a kind, and is still the result.
    if (kind != 0)
        added->SetKind(kind);
    else
        pm.ReportError(node, kUnknownType);
    SetNode(result, added);
}

}  // namespace

// addpoint(X, Y, Type [, Obj]): step 0 asks for X, Y, the kind word and the object when given; step 1
// appends the node and delivers it.
void BuiltinAddPoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (args->stage == 0) {
        if (!HasArguments(pm, node, args, 3)) return;
        ParamType::EvaluateArgument(pm, args, 0, TypeCode::Double);
        ParamType::EvaluateArgument(pm, args, 1, TypeCode::Double);
        ParamType::EvaluateArgument(pm, args, 2, TypeCode::String);
        if (ArgumentCount(args) > 3) ParamType::EvaluateArgument(pm, args, 3, TypeCode::Object);
        return NextStep(pm, BuiltinAddPoint, node, result, args);
    }
    AppendNode(pm, node, result, args);
    EndCall(pm);
}

// newobject(kind, ...): step 0 asks for the kind word, step 1 for the further arguments of the kind
// that the call has, step 2 makes the object.
void BuiltinNewObject(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    switch (args->stage) {
        case 0:
            if (!HasArguments(pm, node, args, 1)) return;
            ParamType::EvaluateArgument(pm, args, 0, TypeCode::String);
            return NextStep(pm, BuiltinNewObject, node, result, args);
        case 1:
            if (const ObjectKindRow* row = ObjectKindOf(args))
                for (const ObjectArgument& a : row->arguments)
                    ParamType::EvaluateArgument(pm, args, a.index, a.typeCode);  // only those given
            return NextStep(pm, BuiltinNewObject, node, result, args);
        default:
            MakeObject(pm, result, args);
            EndCall(pm);
    }
}

void BuiltinPointX(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (PointClass* p = ArgumentPoint(pm, node, args, 0)) SetNumber(result, p->X());
}

void BuiltinPointY(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (PointClass* p = ArgumentPoint(pm, node, args, 0)) SetNumber(result, p->Y());
}

void BuiltinSetX(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    if (PointClass* p = ArgumentPoint(pm, node, args, 0)) p->SetPosition(AsNumber(args, 1), p->Y());
}

void BuiltinSetY(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    if (PointClass* p = ArgumentPoint(pm, node, args, 0)) p->SetPosition(p->X(), AsNumber(args, 1));
}

// next_point(O, P): the node after P in O; none after the last node and for a node of another object.
void BuiltinNextPoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    ObjectClass* object = ArgumentObject(pm, node, args, 0);
    if (!object) return;
    PointClass* p = ArgumentPoint(pm, node, args, 1);
    if (!p) return;
    SetNode(result, p == object->Tail() ? nullptr : object->NextNode(p));
}

// insert_point(O, P): a new node at (0, 0) without a kind, just before P (at the end when P is not in O).
void BuiltinInsertPoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    ObjectClass* object = ArgumentObject(pm, node, args, 0);
    if (!object) return;
    PointClass* before = ArgumentPoint(pm, node, args, 1);
    if (!before) return;
    auto added = std::make_unique<PointClass>();
    PointClass* inserted = added.get();
    object->LinkNodeBefore(std::move(added), before);
    SetNode(result, inserted);
}

// set_point_type(P, S): OPEN, LINE, XARC_START or XARC_CORNER in any case; any other word changes nothing.
void BuiltinSetPointType(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    PointClass* p = ArgumentPoint(pm, node, args, 0);
    if (!p) return;
    const int kind = NodeKindOfWord(TextArgument(args, 1).Text(), kSetPointTypeWords);
    if (kind != 0) p->SetKind(kind);
}

// addarrow(P, O, X, Y [, name]): step 0 asks for the arguments (O is not used); step 1 gives P a new
// arrow with the base offsets (X, Y).
void BuiltinAddArrow(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (args->stage == 0) {
        if (!HasArguments(pm, node, args, 4)) return;
        ParamType::EvaluateArgument(pm, args, 0, TypeCode::Point);
        ParamType::EvaluateArgument(pm, args, 1, TypeCode::Object);
        ParamType::EvaluateArgument(pm, args, 2, TypeCode::Double);
        ParamType::EvaluateArgument(pm, args, 3, TypeCode::Double);
        if (ArgumentCount(args) > 4) ParamType::EvaluateArgument(pm, args, 4, TypeCode::String);
        return NextStep(pm, BuiltinAddArrow, node, result, args);
    }
    if (PointClass* p = ArgumentPoint(pm, node, args, 0)) {
        const size_t replaced = p->Arrow() ? p->Arrow()->GetName().size() : 0;
        const std::string name =
            ArgumentCount(args) > 4 ? KeptArgumentText(pm, args, 4, replaced) : std::string();
        CountNewCopyWork(name.size());  // the arrow keeps a copy
        p->SetArrow(AsNumber(args, 2), AsNumber(args, 3), name);
    }
    EndCall(pm);
}

// arrow_break(P, L, X, Y): the offsets of P's arrow at the size key L cut toward zero.
void BuiltinArrowBreak(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    PointClass* p = ArgumentPoint(pm, node, args, 0);
    if (!p) return;
    ArrowPointClass* arrow = p->Arrow();
    if (!arrow) {
        pm.ReportError(node, kExpectingType);
        return;
    }
    const int32_t key = AsWholeNumber(args, 1);
    arrow->SetX(AsNumber(args, 2), key);
    arrow->SetY(AsNumber(args, 3), key);
}

}  // namespace lw
