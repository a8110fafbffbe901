// The built-ins of picture fills, plaid points, circles, selections and symbols.
#include "runtime/symbolbuiltins.h"

#include "drawing/drawingdata.h"
#include "drawing/objectgeometry.h"
#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "foundation/quoted.h"
#include "macrolang/interp.h"
#include "macrolang/textstorage.h"
#include "runtime/arguments.h"
#include "runtime/selection.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace lw {

namespace {

// The lowest node x and y over the objects the walk delivers from where it stands; (0, 0) when it
// delivers no node.
PlanePoint LowestNode(SelectType& selection)
{
    bool any = false;
    PlanePoint low{0.0, 0.0};
    ObjectClass* object = nullptr;
    while (selection.NextSelected(object, nullptr, false) != 0) {
        for (const PointClass* p = object->Head(); p != nullptr; p = p->Next()) {
            if (!any || p->X() < low.x) low.x = p->X();
            if (!any || p->Y() < low.y) low.y = p->Y();
            any = true;
        }
    }
    return low;
}

// The bytes of the texts that copies of the objects keep, an insertion's with its symbol's members.
int64_t CopiedTextBytes(const DrawingData& drawing, const std::vector<ObjectClass*>& objects)
{
    int64_t bytes = 0;
    for (const ObjectClass* object : objects) {
        bytes += ObjectTextBytes(*object);
        if (object->Kind() != ObjectKind::Insertion) continue;
        if (const SymbolClass* symbol = drawing.SymbolOfInsertion(*object)) bytes += SymbolTextBytes(*symbol);
    }
    return bytes;
}

// The members a symbol of the objects holds: one for each object, and for an insertion those it
// places.
int64_t MemberCount(const DrawingData& drawing, const std::vector<ObjectClass*>& objects)
{
    int64_t count = 0;
    for (const ObjectClass* object : objects) {
        if (object->Kind() != ObjectKind::Insertion) {
            ++count;
        } else if (const SymbolClass* symbol = drawing.SymbolOfInsertion(*object);
                   symbol != nullptr && object->Head() != nullptr) {
            count += static_cast<int64_t>(symbol->Members().size());
        }
    }
    return count;
}

}  // namespace

// circlesintersect(x1, y1, r1, x2, y2, r2, which): the number of intersections; when there are any,
// the first (which not 0) or the second becomes the result point.
void BuiltinCirclesIntersect(ParseMacro& pm, Symbol*, const ValueRef& result, const ParamRef& args)
{
    PlanePoint first;
    PlanePoint second;
    const int count =
        CircleCircleIntersection(AsNumber(args, 0), AsNumber(args, 1), AsNumber(args, 2), AsNumber(args, 3),
                                 AsNumber(args, 4), AsNumber(args, 5), first, second);
    if (count != 0) {
        const PlanePoint& chosen = AsNumber(args, 6) != 0.0 ? first : second;
        pm.resultX = chosen.x;
        pm.resultY = chosen.y;
    }
    SetNumber(result, count);
}

// plaid_point(o, x, y, current): a plaid point appended to the object's; current marks it.
void BuiltinPlaidPoint(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    ObjectClass* object = ArgumentObject(pm, node, args, 0);
    if (!object) return;
    PointClass* plaid = object->AddPlaidPoint(AsNumber(args, 1), AsNumber(args, 2));
    if (AsNumber(args, 3) != 0.0) object->SetCurrentPlaidPoint(plaid);
}

// get_plaid_point(o): 1 with the current plaid point as the result point; 0 without plaid points.
void BuiltinGetPlaidPoint(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    const ObjectClass* object = ArgumentObject(pm, node, args, 0);
    if (!object) return;
    const PointClass* plaid = object->CurrentPlaidPoint();
    if (plaid) {
        pm.resultX = plaid->X();
        pm.resultY = plaid->Y();
    }
    SetTruth(result, plaid != nullptr);
}

void BuiltinGetBundle(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (const ObjectClass* o = ArgumentObject(pm, node, args, 0)) SetNumber(result, o->Bundle());
}

// get_group_name(o): the name of the object's group; empty for no group or one without a name.
void BuiltinGetGroupName(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    if (const ObjectClass* o = ArgumentObject(pm, node, args, 0))
        SetText(result, CurrentDrawingData().GroupName(o->Group()));
}

// get_sel_point(): the node loop_sel last took, while it exists; none before any.
void BuiltinGetSelPoint(ParseMacro& pm, Symbol*, const ValueRef& result, const ParamRef&)
{
    SetNode(result, pm.CurrentSelectedNode());
}

// erase(s): deletes what the selection holds from the drawing, then the selection; values that held
// either read as none afterwards.
void BuiltinErase(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    if (SelectType* s = ArgumentSelection(pm, node, args, 0)) s->DeleteSelected();
}

Message SymbolTooLargeText(std::string_view name)
{
    return "Symbol " + Quote(name) + " would hold more than " + Number(DrawingData::kMaxSymbolNodes) +
           " nodes";
}

// symbol(s, name, x, y): a symbol of the objects the walk delivers from where it stands, listed in
// the reverse of that order, with its origin at (x, y); the objects stay as they are.
void BuiltinSymbol(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    SelectType* selection = ArgumentSelection(pm, node, args, 0);
    if (!selection) return;
    std::vector<ObjectClass*> objects;
    ObjectClass* object = nullptr;
    while (selection->NextSelected(object, nullptr, false) != 0) objects.push_back(object);
    std::reverse(objects.begin(), objects.end());
    DrawingData& drawing = CurrentDrawingData();
    const double x0 = AsNumber(args, 2);
    const double y0 = AsNumber(args, 3);
    // The name is the argument's own text, kept by the symbol without a copy.
    std::string name = TakenArgumentText(args, 1);
    const SymbolClass* replaced = drawing.FindSymbol(name);
    // Each member is named after the symbol ("<name>_OBJ#<k>"): a copy of the name that the symbol
    // keeps and that the budget is charged for, member by member. The text kept is counted by a bound
    // first (a suffix of at most 16 characters; the names the copies replace), then as it turned out.
    const size_t replacedBytes = replaced ? static_cast<size_t>(SymbolTextBytes(*replaced)) : 0;
    const size_t memberNames = static_cast<size_t>(MemberCount(drawing, objects)) * (name.size() + 16);
    const size_t bound = name.size() + memberNames + static_cast<size_t>(CopiedTextBytes(drawing, objects));
    pm.KeepText(replacedBytes, bound);
    CountNewCopyWork(memberNames);
    // The name is read against the one it replaces here and again by the definition.
    if (replaced) CountCompareWork(2 * name.size());
    // The replaced symbol's name is long exactly when this one is: its storage is kept for the next.
    std::string replacedName;
    const SymbolClass* added = drawing.DefineSymbol(objects, std::move(name), x0, y0, &replacedName);
    pm.KeepText(bound, added ? static_cast<size_t>(SymbolTextBytes(*added)) : replacedBytes);
    if (!added) pm.ReportError(node, SymbolTooLargeText(name));  // refused before the name was taken
    GiveTextStorage(replacedName);
}

void BuiltinBlockLoaded(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef& args)
{
    SetTruth(result, CurrentDrawingData().FindSymbol(TextArgument(args, 0).Text()) != nullptr);
}

// set_marker(o, on): the object becomes a marker piece, or a poly line for 0, whatever it was.
void BuiltinSetMarker(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    if (ObjectClass* o = ArgumentObject(pm, node, args, 0))
        o->SetKind(AsNumber(args, 1) != 0.0 ? ObjectKind::MarkerPiece : ObjectKind::PolyLine);
}

// origin_arrange(s): moves the selection's objects so that their lowest node x and y become 0. The
// minima come from the walk from where it stands; the second walk, from the first item, moves every
// object it delivers once, however many records list it.
void BuiltinOriginArrange(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    SelectType* selection = ArgumentSelection(pm, node, args, 0);
    if (!selection) return;
    const PlanePoint low = LowestNode(*selection);
    std::unordered_set<const ObjectClass*> moved;
    ObjectClass* object = nullptr;
    while (selection->NextSelected(object, nullptr, false) != 0)
        if (moved.insert(object).second) CopyShiftedPoints(*object, *object, -low.x, -low.y);
}

// fill_picture(o, name, f1, f2, f3, n1, n2): the object's picture fill, field by field.
void BuiltinFillPicture(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    ObjectClass* object = ArgumentObject(pm, node, args, 0);
    if (!object) return;
    PictureObjectData picture;
    picture.pictureName = KeptArgumentText(pm, args, 1, object->Picture().pictureName.size());
    picture.flag1 = AsNumber(args, 2) != 0.0;
    picture.flag2 = AsNumber(args, 3) != 0.0;
    picture.flag3 = AsNumber(args, 4) != 0.0;
    picture.number1 = AsNumber(args, 5);
    picture.number2 = AsNumber(args, 6);
    object->SetPicture(std::move(picture));
}

}  // namespace lw
