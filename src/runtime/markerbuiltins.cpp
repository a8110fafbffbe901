// The marker-piece, notch and corner built-ins.
#include "runtime/markerbuiltins.h"

#include "drawing/drawingdata.h"
#include "drawing/drawobject.h"
#include "drawing/nodes.h"
#include "foundation/curves.h"
#include "foundation/text8.h"
#include "macrolang/interp.h"
#include "runtime/arguments.h"
#include "runtime/overlaparrangement.h"
#include "runtime/selection.h"

#include <iterator>
#include <vector>

namespace lw {

namespace {

// ORDER: the notch codes of nodes, from 0.
constexpr std::string_view kNotchWords[] = {"NONE", "NOTCH", "DBL_NOTCH", "TAB", "DBL_TAB", "BTN"};

PlanePoint PointArgument(const ParamRef& args, size_t first)
{
    return {AsNumber(args, first), AsNumber(args, first + 1)};
}

}  // namespace

std::string_view NotchWord(int32_t code)
{
    if (code < 0 || static_cast<size_t>(code) >= std::size(kNotchWords)) return {};
    return kNotchWords[code];
}

int32_t NotchCodeOfWord(std::string_view word)
{
    for (size_t i = 0; i < std::size(kNotchWords); ++i)
        if (IsWordInAnyCase(word, kNotchWords[i])) return static_cast<int32_t>(i);
    return -1;
}

// place_corner(start, mid, end, start-line point, end-line point): where the curve's tangents at the
// two line points meet, into the result point; parallel tangents leave the result point as it was.
void BuiltinPlaceCorner(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    const CurveSegment curve{PointArgument(args, 0), PointArgument(args, 2), PointArgument(args, 4)};
    PlanePoint corner{pm.resultX, pm.resultY};
    if (!PlaceCorner(curve, PointArgument(args, 6), PointArgument(args, 8), corner)) return;
    pm.resultX = corner.x;
    pm.resultY = corner.y;
}

// notch_type(node, word, direction): the notch of the word, and the direction switch on when the
// number cut toward zero is not 0; a word outside the table stops the run, the switch set all the same.
void BuiltinNotchType(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    PointClass* point = ArgumentPoint(pm, node, args, 0);
    if (!point) return;
    const int32_t code = NotchCodeOfWord(TextArgument(args, 1).Text());
    if (code >= 0)
        point->SetNotchType(code);
    else
        pm.ReportError(node, kUnknownNotchType);
    point->SetNotchDir(AsWholeNumber(args, 2) != 0);
}

// get_notch_type(node) -> the word of the node's notch; nothing for a code outside the table.
void BuiltinGetNotchType(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    const PointClass* point = ArgumentPoint(pm, node, args, 0);
    if (!point) return;
    const std::string_view word = NotchWord(point->NotchType());
    if (!word.empty()) SetText(result, word);
}

// marker_piece(object, bundle) -> the object, made a marker piece of the bundle cut toward zero.
void BuiltinMarkerPiece(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    ObjectClass* object = ArgumentObject(pm, node, args, 0);
    if (!object) return;
    object->SetKind(ObjectKind::MarkerPiece);
    object->SetBundle(AsWholeNumber(args, 1));
    if (result) result->SetObject(object);
}

// check_overlap(s): arranges the marker pieces among the objects the selection delivers; each pass walks
// the selection on from where its cursor stands to the end.
void BuiltinCheckOverlap(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    SelectType* selection = ArgumentSelection(pm, node, args, 0);
    if (!selection) return;
    ArrangeMarkerPieces(CurrentDrawingData(), [selection] {
        std::vector<ObjectClass*> objects;
        ObjectClass* object = nullptr;
        while (selection->NextSelected(object, nullptr, false) != 0) objects.push_back(object);
        return objects;
    });
}

}  // namespace lw
