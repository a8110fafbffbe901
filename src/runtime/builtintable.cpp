// The built-in function table. ORDER: the registration order of the language's built-ins; a row's
// handler is declared in the header of its group.
#include "runtime/builtintable.h"

#include "macrolang/interp.h"
#include "runtime/dialogbuiltins.h"
#include "runtime/layerbuiltins.h"
#include "runtime/markerbuiltins.h"
#include "runtime/mathbuiltins.h"
#include "runtime/objectbuiltins.h"
#include "runtime/querybuiltins.h"
#include "runtime/selectionbuiltins.h"
#include "runtime/symbolbuiltins.h"

#include <iterator>

namespace lw {

namespace {

// Ties each built-in name of the macro language to its C++ handler, its arity mode and the types
// of its declared parameters. The rows are constant data, and nothing is registered when they are
// defined. InstallBuiltins hands RegisterBuiltinTable to the macro language as a callback. When
// that callback runs with a function list, it turns the rows, from first to last, into
// FuncListItem entries. BuiltinRows and BuiltinRowCount expose the same rows for reading, so a
// change to a row shows both there and in what gets registered.
constexpr bool kFixed = true;
// A variadic handler evaluates its own arguments in steps and checks their number itself:
// dialog_box accepts three arguments (title, prompt, variable) but refuses two. Handlers in fixed
// rows, such as add_pict_item, read arguments 0 and 1 at once without evaluating or counting them,
// so the flag has to match how the handler is written. A variadic row may still list parameters,
// as add_picture_input does; its handler evaluates by a type list of its own, string, double,
// string, which has to stay in step with the row.
constexpr bool kVariadic = false;
// These short aliases keep a row on one line. A code used in a row must not be zero, because zero
// ends the parameter list and would cut off that parameter and those after it. dialog_box reads
// its variables as TypeCode::Variant, but asks for that type inside its handler, so no alias for
// it is needed here.
constexpr int32_t kColor = TypeCode::Color;
constexpr int32_t kDouble = TypeCode::Double;
constexpr int32_t kObject = TypeCode::Object;
constexpr int32_t kPattern = TypeCode::Pattern;
constexpr int32_t kPoint = TypeCode::Point;
constexpr int32_t kSelection = TypeCode::Selection;
constexpr int32_t kString = TypeCode::String;

// clang-format off
const BuiltinRow kRows[] = {
    {kFixed, "debug", BuiltinDebug, {{kString, "A"}}},  // 1
    {kFixed, "sqrt", BuiltinSqrt, {{kDouble, "A"}}},  // 2
    {kFixed, "integer", BuiltinInteger, {{kDouble, "A"}}},  // 3
    {kFixed, "sin", BuiltinSin, {{kDouble, "A"}}},  // 4
    {kFixed, "cos", BuiltinCos, {{kDouble, "A"}}},  // 5
    {kFixed, "atan", BuiltinAtan, {{kDouble, "A"}, {kDouble, "B"}}},  // 6
    {kFixed, "asin", BuiltinAsin, {{kDouble, "A"}}},  // 7
    {kFixed, "acos", BuiltinAcos, {{kDouble, "A"}}},  // 8
    {kFixed, "polar", BuiltinPolar, {{kDouble, "X"}, {kDouble, "Y"}, {kDouble, "Rho"}, {kDouble, "Theta"}}},  // 9
    {kFixed, "getresultx", BuiltinGetResultX, {}},  // 10
    {kFixed, "getresulty", BuiltinGetResultY, {}},  // 11
    {kVariadic, "addpoint", BuiltinAddPoint, {{kDouble, "X"}, {kDouble, "Y"}, {kString, "Type"}, {kObject, "Obj"}}},  // 12
    {kVariadic, "newobject", BuiltinNewObject, {}},  // 13
    {kFixed, "intersect", BuiltinIntersect, {{kDouble, "AX"}, {kDouble, "AY"}, {kDouble, "BX"}, {kDouble, "BY"}, {kDouble, "CX"}, {kDouble, "CY"}, {kDouble, "DX"}, {kDouble, "DY"}, {kDouble, "Inter"}}},  // 14
    {kFixed, "arc_line_intersect", BuiltinArcLineIntersect, {{kDouble, "AX"}, {kDouble, "AY"}, {kDouble, "BX"}, {kDouble, "BY"}, {kDouble, "CX"}, {kDouble, "CY"}, {kDouble, "DX"}, {kDouble, "DY"}, {kDouble, "EX"}, {kDouble, "EY"}, {kDouble, "Inter"}}},  // 15
    {kFixed, "arc_arc_intersect", BuiltinArcArcIntersect, {{kDouble, "AX"}, {kDouble, "AY"}, {kDouble, "BX"}, {kDouble, "BY"}, {kDouble, "CX"}, {kDouble, "CY"}, {kDouble, "DX"}, {kDouble, "DY"}, {kDouble, "EX"}, {kDouble, "EY"}, {kDouble, "FX"}, {kDouble, "FY"}, {kDouble, "Inter"}}},  // 16
    {kFixed, "interceptline", BuiltinInterceptLine, {{kDouble, "AX"}, {kDouble, "AY"}, {kDouble, "BX"}}},  // 17
    {kFixed, "distance", BuiltinDistance, {{kDouble, "AX"}, {kDouble, "AY"}, {kDouble, "BX"}, {kDouble, "BY"}}},  // 18
    {kFixed, "is_function", BuiltinIsFunction, {{kString, "AX"}}},  // 19
    {kFixed, "normalizeangle", BuiltinNormalizeAngle, {{kDouble, "AX"}}},  // 20
    {kFixed, "pointx", BuiltinPointX, {{kPoint, "AX"}}},  // 21
    {kFixed, "pointy", BuiltinPointY, {{kPoint, "AX"}}},  // 22
    {kFixed, "set_x", BuiltinSetX, {{kPoint, "AX"}, {kDouble, "Value"}}},  // 23
    {kFixed, "set_y", BuiltinSetY, {{kPoint, "AX"}, {kDouble, "Value"}}},  // 24
    {kFixed, "next_point", BuiltinNextPoint, {{kObject, "O"}, {kPoint, "P"}}},  // 25
    {kFixed, "insert_point", BuiltinInsertPoint, {{kObject, "O"}, {kPoint, "P"}}},  // 26
    {kFixed, "set_point_type", BuiltinSetPointType, {{kPoint, "P"}, {kString, "S"}}},  // 27
    {kVariadic, "addarrow", BuiltinAddArrow, {}},  // 28
    {kFixed, "arrow_break", BuiltinArrowBreak, {{kPoint, "P"}, {kDouble, "L"}, {kDouble, "X"}, {kDouble, "Y"}}},  // 29
    {kFixed, "angle", BuiltinAngle, {{kDouble, "X1"}, {kDouble, "Y1"}, {kDouble, "X2"}, {kDouble, "Y2"}}},  // 30
    {kFixed, "sel_push", BuiltinSelPush, {{kSelection, "P"}}},  // 31
    {kVariadic, "var_push", BuiltinVarPush, {}},  // 32
    {kFixed, "get_result_selection", BuiltinGetResultSelection, {{kSelection, "P"}}},  // 33
    {kFixed, "place_corner", BuiltinPlaceCorner, {{kDouble, "StartX"}, {kDouble, "StartY"}, {kDouble, "MidX"}, {kDouble, "MidY"}, {kDouble, "EndX"}, {kDouble, "EndY"}, {kDouble, "StartLineX"}, {kDouble, "StartLineY"}, {kDouble, "EndLineX"}, {kDouble, "EndLineY"}}},  // 34
    {kFixed, "newselection", BuiltinNewSelection, {{kString, "P"}}},  // 35
    {kVariadic, "select", BuiltinSelect, {}},  // 36
    {kFixed, "group", BuiltinGroup, {{kSelection, "P"}}},  // 37
    {kVariadic, "pop_up", BuiltinPopUp, {}},  // 38
    {kVariadic, "dialog_box", BuiltinDialogBox, {}},  // 39
    {kFixed, "start_pict_dialog", BuiltinStartPictDialog, {{kString, "P"}}},  // 40
    {kFixed, "add_pict_item", BuiltinAddPictItem, {{kString, "T"}, {kString, "P"}}},  // 41
    {kVariadic, "run_pict", BuiltinRunPict, {}},  // 42
    {kFixed, "get_pict_result", BuiltinGetPictResult, {}},  // 43
    {kFixed, "deselect", BuiltinDeselect, {{kSelection, "T"}}},  // 44
    {kFixed, "notch_type", BuiltinNotchType, {{kPoint, "T"}, {kString, "S"}, {kDouble, "D"}}},  // 45
    {kFixed, "get_notch_type", BuiltinGetNotchType, {{kPoint, "T"}}},  // 46
    {kFixed, "measure_table", BuiltinMeasureTable, {{kString, "T"}}},  // 47
    {kFixed, "unit_mode", BuiltinUnitMode, {}},  // 48
    {kFixed, "run_command", BuiltinRunCommand, {{kString, "T"}}},  // 49
    {kFixed, "loomwise_write", BuiltinLoomwiseWrite, {{kString, "T"}}},  // 50
    {kFixed, "first_point", BuiltinFirstPoint, {{kObject, "T"}}},  // 51
    {kFixed, "loop_sel", BuiltinLoopSel, {{kSelection, "T"}}},  // 52
    {kFixed, "get_sel_obj", BuiltinGetSelObj, {}},  // 53
    {kFixed, "name_object", BuiltinNameObject, {{kObject, "T"}, {kString, "T"}}},  // 54
    {kFixed, "name_group", BuiltinNameGroup, {{kObject, "T"}, {kString, "T"}}},  // 55
    {kFixed, "name_point", BuiltinNamePoint, {{kPoint, "T"}, {kString, "T"}}},  // 56
    {kFixed, "marker_piece", BuiltinMarkerPiece, {{kObject, "T"}, {kDouble, "T"}}},  // 57
    {kFixed, "check_overlap", BuiltinCheckOverlap, {{kSelection, "T"}}},  // 58
    {kFixed, "line", BuiltinLine, {{kString, "T"}}},  // 59
    {kFixed, "remove_point", BuiltinRemovePoint, {{kObject, "T"}, {kPoint, "T"}}},  // 60
    {kFixed, "get_language", BuiltinGetLanguage, {}},  // 61
    {kFixed, "is_line", BuiltinIsLine, {{kPoint, "T"}}},  // 62
    {kFixed, "is_open", BuiltinIsOpen, {{kPoint, "T"}}},  // 63
    {kFixed, "is_corner", BuiltinIsCorner, {{kPoint, "T"}}},  // 64
    {kFixed, "is_xarc", BuiltinIsXarc, {{kPoint, "T"}}},  // 65
    {kFixed, "last_point", BuiltinLastPoint, {{kObject, "T"}}},  // 66
    {kFixed, "last_obj", BuiltinLastObj, {}},  // 67
    {kFixed, "start_picture_input", BuiltinStartPictureInput, {{kString, "T"}}},  // 68
    {kVariadic, "add_picture_input", BuiltinAddPictureInput, {{kString, "T"}, {kDouble, "T"}, {kString, "T"}}},  // 69
    {kFixed, "run_picture_input", BuiltinRunPictureInput, {}},  // 70
    {kFixed, "get_point_name", BuiltinGetPointName, {{kPoint, "T"}}},  // 71
    {kFixed, "get_notch_dir", BuiltinGetNotchDir, {{kPoint, "T"}}},  // 72
    {kFixed, "prev_point", BuiltinPrevPoint, {{kObject, "T"}, {kPoint, "T"}}},  // 73
    {kFixed, "arrow_x", BuiltinArrowX, {{kPoint, "T"}, {kDouble, "T"}}},  // 74
    {kFixed, "arrow_y", BuiltinArrowY, {{kPoint, "T"}, {kDouble, "T"}}},  // 75
    {kFixed, "get_arrow_name", BuiltinGetArrowName, {{kPoint, "T"}}},  // 76
    {kFixed, "get_object_name", BuiltinGetObjectName, {{kObject, "T"}}},  // 77
    {kFixed, "first_obj", BuiltinFirstObj, {}},  // 78
    {kFixed, "next_obj", BuiltinNextObj, {{kObject, "T"}}},  // 79
    {kFixed, "is_clockwise", BuiltinIsClockwise, {{kObject, "T"}}},  // 80
    {kFixed, "is_text", BuiltinIsText, {{kObject, "T"}}},  // 81
    {kFixed, "is_poly", BuiltinIsPoly, {{kObject, "T"}}},  // 82
    {kFixed, "is_marker", BuiltinIsMarker, {{kObject, "T"}}},  // 83
    {kFixed, "is_dim", BuiltinIsDim, {{kObject, "T"}}},  // 84
    {kFixed, "is_insertion", BuiltinIsInsertion, {{kObject, "T"}}},  // 85
    {kFixed, "layer", BuiltinLayer, {{kObject, "T"}, {kDouble, "T"}}},  // 86
    {kFixed, "getlayer", BuiltinGetLayer, {{kObject, "T"}}},  // 87
    {kFixed, "set_layer", BuiltinSetLayer, {{kDouble, "T"}, {kString, "T"}, {kString, "T"}, {kColor, "T"}}},  // 88
    {kFixed, "circlesintersect", BuiltinCirclesIntersect, {{kDouble, "T1"}, {kDouble, "T2"}, {kDouble, "T3"}, {kDouble, "T4"}, {kDouble, "T5"}, {kDouble, "T6"}, {kDouble, "T7"}}},  // 89
    {kFixed, "grid", BuiltinGrid, {{kString, "T"}}},  // 90
    {kFixed, "scale", BuiltinScale, {{kDouble, "T"}}},  // 91
    {kFixed, "origin", BuiltinOrigin, {{kDouble, "T"}, {kDouble, "T"}}},  // 92
    {kFixed, "marker_area", BuiltinMarkerArea, {{kString, "T"}}},  // 93
    {kFixed, "marker_origin", BuiltinMarkerOrigin, {{kDouble, "T"}, {kDouble, "T"}}},  // 94
    {kFixed, "marker_width", BuiltinMarkerWidth, {{kDouble, "T"}}},  // 95
    {kFixed, "get_marker_width", BuiltinGetMarkerWidth, {}},  // 96
    {kFixed, "marker_fabric", BuiltinMarkerFabric, {{kString, "T"}}},  // 97
    {kFixed, "get_marker_fabric", BuiltinGetMarkerFabric, {}},  // 98
    {kFixed, "marker_style", BuiltinMarkerStyle, {{kString, "T"}}},  // 99
    {kFixed, "get_marker_style", BuiltinGetMarkerStyle, {}},  // 100
    {kFixed, "marker_notes", BuiltinMarkerNotes, {{kDouble, "T"}, {kString, "T"}}},  // 101
    {kFixed, "name_layer", BuiltinNameLayer, {{kDouble, "T"}, {kString, "T"}}},  // 102
    {kFixed, "get_layer_name", BuiltinGetLayerName, {{kDouble, "T"}}},  // 103
    {kFixed, "prompt", BuiltinPrompt, {{kString, "T"}}},  // 104
    {kFixed, "color_layer", BuiltinColorLayer, {{kDouble, "T"}, {kColor, "T"}}},  // 105
    {kFixed, "get_layer_color", BuiltinGetLayerColor, {{kDouble, "T"}}},  // 106
    {kFixed, "set_layer_cutratio", BuiltinSetLayerCutRatio, {{kDouble, "T"}, {kDouble, "T"}}},  // 107
    {kFixed, "get_layer_cutratio", BuiltinGetLayerCutRatio, {{kDouble, "T"}}},  // 108
    {kFixed, "plaid_point", BuiltinPlaidPoint, {{kObject, "T"}, {kDouble, "T"}, {kDouble, "T"}, {kDouble, "T"}}},  // 109
    {kFixed, "get_plaid_point", BuiltinGetPlaidPoint, {{kObject, "T"}}},  // 110
    {kFixed, "get_bundle", BuiltinGetBundle, {{kObject, "T"}}},  // 111
    {kFixed, "is_break", BuiltinIsBreak, {{kPoint, "T"}, {kDouble, "T"}}},  // 112
    {kFixed, "color", BuiltinColor, {{kColor, "T"}}},  // 113
    {kFixed, "get_color", BuiltinGetColor, {}},  // 114
    {kFixed, "get_point_type", BuiltinGetPointType, {{kPoint, "T"}}},  // 115
    {kFixed, "get_markerarea", BuiltinGetMarkerAreaFlag, {}},  // 116
    {kFixed, "marker_origin", BuiltinMarkerOrigin, {{kDouble, "T"}, {kDouble, "T"}}},  // 117
    {kFixed, "get_marker_origin", BuiltinGetMarkerOrigin, {}},  // 118
    {kFixed, "get_group_name", BuiltinGetGroupName, {{kObject, "T"}}},  // 119
    {kFixed, "get_sel_point", BuiltinGetSelPoint, {}},  // 120
    {kFixed, "erase", BuiltinErase, {{kSelection, "T"}}},  // 121
    {kFixed, "symbol", BuiltinSymbol, {{kSelection, "T"}, {kString, "T"}, {kDouble, "T"}, {kDouble, "T"}}},  // 122
    {kFixed, "block_loaded", BuiltinBlockLoaded, {{kString, "T"}}},  // 123
    {kFixed, "get_width", BuiltinGetWidth, {{kObject, "T"}}},  // 124
    {kFixed, "set_width", BuiltinSetWidth, {{kObject, "T"}, {kDouble, "T"}}},  // 125
    {kFixed, "get_height", BuiltinGetHeight, {{kObject, "T"}}},  // 126
    {kFixed, "set_height", BuiltinSetHeight, {{kObject, "T"}, {kDouble, "T"}}},  // 127
    {kFixed, "get_angle", BuiltinGetAngle, {{kObject, "T"}}},  // 128
    {kFixed, "set_angle", BuiltinSetAngle, {{kObject, "T"}, {kDouble, "T"}}},  // 129
    {kFixed, "get_text", BuiltinGetText, {{kObject, "T"}}},  // 130
    {kFixed, "set_text", BuiltinSetText, {{kObject, "T"}, {kString, "T"}}},  // 131
    {kFixed, "get_symbol_name", BuiltinGetSymbolName, {{kObject, "T"}}},  // 132
    {kFixed, "set_symbol_name", BuiltinSetSymbolName, {{kObject, "T"}, {kString, "T"}}},  // 133
    {kFixed, "get_font", BuiltinGetFont, {{kObject, "T"}}},  // 134
    {kFixed, "set_font", BuiltinSetFont, {{kObject, "T"}, {kString, "T"}}},  // 135
    {kFixed, "get_line", BuiltinGetLine, {}},  // 136
    {kFixed, "get_pattern", BuiltinGetPattern, {}},  // 137
    {kFixed, "pattern", BuiltinPattern, {{kPattern, "T"}}},  // 138
    {kFixed, "get_obj_pattern", BuiltinGetObjPattern, {{kObject, "T"}}},  // 139
    {kFixed, "set_obj_pattern", BuiltinSetObjPattern, {{kObject, "T"}, {kPattern, "T"}}},  // 140
    {kFixed, "get_obj_color", BuiltinGetObjColor, {{kObject, "T"}}},  // 141
    {kFixed, "set_obj_color", BuiltinSetObjColor, {{kObject, "T"}, {kColor, "T"}}},  // 142
    {kFixed, "get_obj_line", BuiltinGetObjLine, {{kObject, "T"}}},  // 143
    {kFixed, "set_obj_line", BuiltinSetObjLine, {{kObject, "T"}, {kString, "T"}}},  // 144
    {kFixed, "prompt_point", BuiltinPromptPoint, {{kString, "T"}}},  // 145
    {kFixed, "printer_area", BuiltinPrinterArea, {{kString, "T"}}},  // 146
    {kFixed, "printer_origin", BuiltinPrinterOrigin, {{kDouble, "T"}, {kDouble, "T"}}},  // 147
    {kFixed, "user_input", BuiltinUserInput, {}},  // 148
    {kFixed, "get_user_selection", BuiltinGetUserSelection, {{kSelection, "T"}}},  // 149
    {kFixed, "set_marker", BuiltinSetMarker, {{kObject, "T"}, {kDouble, "T"}}},  // 150
    {kVariadic, "lock_layer", BuiltinLockLayer, {}},  // 151
    {kFixed, "origin_arrange", BuiltinOriginArrange, {{kSelection, "T"}}},  // 152
    {kFixed, "set_open", BuiltinSetOpen, {{kPoint, "T"}}},  // 153
    {kFixed, "set_xarc", BuiltinSetXarc, {{kPoint, "T"}}},  // 154
    {kFixed, "set_corner", BuiltinSetCorner, {{kPoint, "T"}}},  // 155
    {kFixed, "set_line", BuiltinSetLine, {{kPoint, "T"}}},  // 156
    {kFixed, "version", BuiltinVersion, {}},  // 157
    {kFixed, "fill_picture", BuiltinFillPicture, {{kObject, "T"}, {kString, "T"}, {kDouble, "T"}, {kDouble, "T"}, {kDouble, "T"}, {kDouble, "T"}, {kDouble, "T"}}},  // 158
    {kFixed, "test", BuiltinRefreshDrawing, {}},  // 159
    {kFixed, "refresh_drawing", BuiltinRefreshDrawing, {}},  // 160
};
// clang-format on

}  // namespace

// The pointer leads to the first row of an array with static storage, so the caller must not free
// it. It carries no length: valid indices run from 0 to BuiltinRowCount() - 1. The numbers at the
// ends of the rows count from 1, so "addpoint", marked 12, is BuiltinRows()[11].
const BuiltinRow* BuiltinRows()
{
    return kRows;
}

// Counts rows, not distinct names or handlers. "marker_origin" counts twice, and "test" and
// "refresh_drawing" count separately although they share one handler.
size_t BuiltinRowCount()
{
    // The size comes from the array type at compile time, so adding or removing a row needs no
    // change here. This works because kRows is visible as an array; the pointer from BuiltinRows()
    // has lost its length.
    return std::size(kRows);
}

// Matches the callback that SetBuiltinRegistration takes, so its signature can't change by itself.
// It reads the constant rows and changes nothing but the table it is given, which lets it fill one
// table after another with the same entries. It does not clear the table first or look for names
// already in it.
void RegisterBuiltinTable(FuncListType& table)
{
    // Array order is registration order, so moving a row moves its built-in in the sequence. Both
    // "marker_origin" rows, 94 and 117, are passed on; they agree in handler and parameter types.
    for (const BuiltinRow& row : kRows) {
        // A new item for each row starts with an empty parameter list. If one item were reused,
        // parameters would pile up: "sqrt" would carry the string parameter of "debug" ahead of
        // its own double.
        FuncListItem item;
        item.fixedArity = row.fixedArity;
        item.name = row.name;
        // Rows may share a handler, so a handler does not identify the name it was called by:
        // "test" and "refresh_drawing" both lead to BuiltinRefreshDrawing.
        item.handler = row.handler;
        // The array has 13 slots, and this loop visits them in order, so parameter positions match
        // the argument indices the handlers use. "arc_arc_intersect" fills all 13 and has no end
        // marker; there the loop stops at the end of the array. A built-in with 14 declared
        // parameters would need a larger array in BuiltinRow.
        for (const BuiltinParam& p : row.params) {
            // Slots a row leaves out are zero-initialized, which gives the end marker without
            // writing it. For "atan", slots 0 and 1 are doubles and slot 2 stops the loop; a row
            // with {} stops at slot 0 and registers no parameters. The test must come before the
            // name is used, since an unused slot has none.
            if (p.typeCode == 0) break;
            // The prefix makes the registered name differ from the one in the row: "A" of "sqrt"
            // becomes "Parameter_A". Names need not be unique within a built-in: "name_object"
            // registers "Parameter_T" twice, first as an object and then as a string, so position
            // tells the parameters apart.
            item.params.push_back({p.typeCode, std::string("Parameter_") + p.name});
        }
        // Comes after the parameter loop so that the table receives a complete item, including its
        // full parameter list.
        table.Add(item);
    }
}

// Call this before making the interpreters that are to know these built-ins, as earlier ones are
// not covered. The setting is shared by the whole process. A caller that wants it for a limited
// time should keep the returned registration and pass it to SetBuiltinRegistration afterwards.
BuiltinRegistration InstallBuiltins()
{
    // Passes the function itself rather than calling it, so no table is filled at this point.
    return SetBuiltinRegistration(RegisterBuiltinTable);
}

}  // namespace lw
