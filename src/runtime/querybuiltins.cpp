// The node, object walking, kind test and object attribute built-ins.
#include "runtime/querybuiltins.h"

#include "drawing/drawingdata.h"
#include "drawing/objectgeometry.h"
#include "drawing/vocabulary.h"
#include "macrolang/interp.h"
#include "runtime/arguments.h"

#include <string>

namespace lw {

namespace {

// The node argument i holds, possibly none; nothing is reported.
PointClass* PointOrNone(const ParamRef& args, size_t i)
{
    // Absent arguments, an index past the end and an empty value slot all count as no node, which
    // lets prev_point accept a missing node as a valid request.
    if (!args || i >= args->argumentValues.size() || !args->argumentValues[i]) return nullptr;
    return args->argumentValues[i]->Point();
}

void SetObjectResult(const ValueRef& result, ObjectClass* object)
{
    // A null object is stored as it is; that is how a walk over the objects tells the macro that
    // it has ended.
    if (result) result->SetObject(object);
}

// The name of a node kind as get_point_type gives it.
const char* NodeKindName(int kind)
{
    switch (kind) {
        case NodeKind::OpenEnd:
            return "OPEN";
        case NodeKind::Line:
            return "LINE";
        case NodeKind::CurveStart:
            return "XARC_START";
        case NodeKind::CurveControl:
            return "XARC_CORNER";
        // A node that insert_point made and nobody gave a kind reads as NO_TYPE. A node added by
        // addpoint with the word NO_TYPE reads as LINE, because that word is stored as the line
        // kind.
        default:
            return "NO_TYPE";
    }
}

void SetNodeKind(ParseMacro& pm, Symbol* node, const ParamRef& args, int kind)
{
    // Shared by the four setters below; when the argument yields no node, nothing is changed.
    if (PointClass* p = ArgumentPoint(pm, node, args, 0)) p->SetKind(kind);
}

void TestObjectKind(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args, int kind)
{
    // Without an object the result is left untouched rather than set to false, so a failed call is
    // not the same as a negative answer.
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) SetTruth(result, o->Kind() == kind);
}

}  // namespace

// --- Nodes ---

void BuiltinGetPointName(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (PointClass* p = ArgumentPoint(pm, node, args, 0)) SetText(result, p->GetName());
}

void BuiltinGetNotchDir(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (PointClass* p = ArgumentPoint(pm, node, args, 0)) SetTruth(result, p->NotchDir());
}

// prev_point(o, p): the node before p, the last one before the first; none for a node of another
// object; the last node when p holds none.
void BuiltinPrevPoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    ObjectClass* object = ArgumentObject(pm, node, args, 0);
    // The object is settled first; without one the call ends before the node argument is looked
    // at.
    if (!object) return;
    PointClass* p = PointOrNone(args, 1);
    // With nodes A, B, C, no node gives C, then C gives B, B gives A, and A gives C again. A
    // backward walk therefore has to stop by comparing with its starting node, unlike next_point,
    // which ends with none.
    SetNode(result, p ? object->PrevNode(p) : object->Tail());
}

// arrow_x, arrow_y: the offset in force at the key; 0 for a node without a grading arrow.
void BuiltinArrowX(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    PointClass* p = ArgumentPoint(pm, node, args, 0);
    if (!p) return;
    const ArrowPointClass* arrow = p->Arrow();
    // The key is cut toward zero as in arrow_break, so 2.9 asks for key 2 and finds what was
    // stored under 2.9 or 2.
    SetNumber(result, arrow ? arrow->X(AsWholeNumber(args, 1)) : 0.0);
}

void BuiltinArrowY(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    PointClass* p = ArgumentPoint(pm, node, args, 0);
    if (!p) return;
    const ArrowPointClass* arrow = p->Arrow();
    // Reads the y offset under the same key rule as arrow_x; a missing arrow is an ordinary answer
    // here, not an error.
    SetNumber(result, arrow ? arrow->Y(AsWholeNumber(args, 1)) : 0.0);
}

void BuiltinGetArrowName(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    PointClass* p = ArgumentPoint(pm, node, args, 0);
    if (!p) return;
    const ArrowPointClass* arrow = p->Arrow();
    // A node without an arrow gives an empty text, whereas arrow_break reports an error for it.
    SetText(result, arrow ? arrow->GetName() : std::string());
}

// is_break(p, k): key 0 always; otherwise whether the grading arrow has a break point of that key.
void BuiltinIsBreak(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    PointClass* p = ArgumentPoint(pm, node, args, 0);
    if (!p) return;
    const int32_t key = AsWholeNumber(args, 1);
    const ArrowPointClass* arrow = p->Arrow();
    // The order of the tests matters: key 0 is true even without an arrow, and the null test
    // guards the call of HasBreak. Since the key is cut first, 0.5 also counts as key 0.
    SetTruth(result, key == 0 || (arrow && arrow->HasBreak(key)));
}

void BuiltinGetPointType(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    // The words for the four known kinds are those set_point_type accepts, so they can be passed
    // back to it; NO_TYPE is not among them and would change nothing there.
    if (PointClass* p = ArgumentPoint(pm, node, args, 0)) SetText(result, NodeKindName(p->Kind()));
}

void BuiltinSetOpen(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    SetNodeKind(pm, node, args, NodeKind::OpenEnd);
}

void BuiltinSetXarc(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    // Stores the same kind as set_point_type with XARC_START.
    SetNodeKind(pm, node, args, NodeKind::CurveStart);
}

void BuiltinSetCorner(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    // Stores the same kind as set_point_type with XARC_CORNER; a node marked this way reads back
    // under that word.
    SetNodeKind(pm, node, args, NodeKind::CurveControl);
}

void BuiltinSetLine(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    SetNodeKind(pm, node, args, NodeKind::Line);
}

// --- Walking the objects and their kinds ---

void BuiltinGetObjectName(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) SetText(result, o->GetName());
}

// Takes no arguments and starts at the head of the current drawing; an empty drawing gives none.
void BuiltinFirstObj(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef&)
{
    SetObjectResult(result, CurrentDrawingData().Head());
}

void BuiltinNextObj(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    // After the last object the result is none, which a macro must test before asking for the next
    // one. newobject puts its objects at the end of the drawing, so a walk that creates objects
    // will come to them too.
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) SetObjectResult(result, o->Next());
}

// is_clockwise(o): a positive area, the outline running clockwise with y growing upwards.
void BuiltinIsClockwise(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    // The square (0,0), (0,1), (1,1), (1,0) runs clockwise and answers true; the same corners in
    // reverse order answer false. The comparison is strict, so an outline with zero area also
    // answers false.
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) SetTruth(result, ObjectArea(*o) > 0);
}

void BuiltinIsText(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    TestObjectKind(pm, node, result, args, ObjectKind::Text);
}

void BuiltinIsPoly(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    // The object decides through IsPolyLine instead of a comparison with a single kind, so a
    // change to what counts as a polyline belongs there, not here.
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) SetTruth(result, o->IsPolyLine());
}

void BuiltinIsMarker(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    // Tests for the same kind that ArrangeMarkerPieces picks out of the objects delivered to it.
    TestObjectKind(pm, node, result, args, ObjectKind::MarkerPiece);
}

void BuiltinIsDim(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    TestObjectKind(pm, node, result, args, ObjectKind::Dimension);
}

void BuiltinIsInsertion(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    TestObjectKind(pm, node, result, args, ObjectKind::Insertion);
}

// --- Object attributes ---

void BuiltinLayer(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    // Layers are whole numbers: 3.7 is cut to 3, and get_layer then answers 3.
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) o->SetLayer(AsWholeNumber(args, 1));
}

void BuiltinGetLayer(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) SetNumber(result, o->Layer());
}

void BuiltinSetWidth(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    // The number goes to the object as given; this handler does not limit its range.
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) o->SetWidth(AsNumber(args, 1));
}

void BuiltinGetWidth(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) SetNumber(result, o->Width());
}

void BuiltinSetHeight(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) o->SetHeight(AsNumber(args, 1));
}

void BuiltinGetHeight(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) SetNumber(result, o->Height());
}

void BuiltinSetAngle(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    // The angle is handed on without normalising or converting it here, as newobject does with its
    // own angle argument.
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) o->SetAngle(AsNumber(args, 1));
}

void BuiltinGetAngle(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) SetNumber(result, o->Angle());
}

void BuiltinSetText(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    // The length of the text about to be replaced goes along with the new one, so it has to be
    // read before AdoptText puts the new text in place. newobject follows the same pattern.
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0))
        o->AdoptText(KeptArgumentText(pm, args, 1, o->Text().size()));
}

void BuiltinGetText(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) SetText(result, o->Text());
}

void BuiltinSetSymbolName(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    // The symbol name is adopted like a text, so no extra copy is counted, in contrast to
    // set_font.
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0))
        o->AdoptSymbolName(KeptArgumentText(pm, args, 1, o->SymbolName().size()));
}

void BuiltinGetSymbolName(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) SetText(result, o->SymbolName());
}

void BuiltinSetFont(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) {
        // The name is held in a local because it is needed twice: its size is counted as copy work
        // and then SetFont copies it.
        const std::string name = KeptArgumentText(pm, args, 1, o->Font().name.size());
        CountNewCopyWork(name.size());  // the font keeps a copy
        o->SetFont(name);
    }
}

void BuiltinGetFont(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) SetText(result, o->Font().name);
}

void BuiltinSetObjPattern(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    // Reads the pattern through the same conversion as newobject, so both accept the same values.
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) o->SetPattern(ArgumentPattern(args, 1));
}

void BuiltinGetObjPattern(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    ObjectClass* o = ArgumentObject(pm, node, args, 0);
    // The result may be null when the caller wants no value. It is written to directly here, so it
    // needs its own test.
    if (o && result) result->SetPattern(o->Pattern());
}

void BuiltinSetObjColor(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) o->SetColor(ArgumentColor(args, 1));
}

void BuiltinGetObjColor(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    ObjectClass* o = ArgumentObject(pm, node, args, 0);
    // As with the pattern, the color is set on the result itself and the null test must stay in
    // front of it.
    if (o && result) result->SetColor(o->Color());
}

// set_obj_line(o, name): names are compared exactly; any other name stores the solid line (0).
void BuiltinSetObjLine(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    // Because an unknown name is stored as style 0 without an error, a misspelt name shows only
    // when get_obj_line answers with the name of the solid line.
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0))
        o->SetLineStyle(LineStyleFromName(TextArgument(args, 1).Text()));
}

void BuiltinGetObjLine(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0)) SetText(result, LineStyleName(o->GetLineStyle()));
}

}  // namespace lw
