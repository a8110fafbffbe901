// The layer, colour, marker and host-setting built-ins.
#include "runtime/layerbuiltins.h"

#include "drawing/drawingdata.h"
#include "macrolang/interp.h"
#include "runtime/arguments.h"

#include <cstdint>

namespace lw {

namespace {

// The layer of the whole number of argument 0, in the current drawing (a scratch record for a
// number outside the table: reads see a new layer, writes are lost).
layerlist& LayerArgument(const ParamRef& args)
{
    return CurrentDrawingData().Layer(AsWholeNumber(args, 0));
}

MarkerAreaClass& Marker()
{
    return CurrentDrawingData().MarkerArea();
}

}  // namespace

ColorType LayerColor(const ColorType& c)
{
    const uint32_t packed = static_cast<uint32_t>(ColorToInt(c));
    const uint32_t magnitude = (packed & 0x80000000u) != 0 ? 0u - packed : packed;
    return ColorFromInt(static_cast<int32_t>(magnitude));
}

// --- Layers ---

// set_layer(L, on-text, name, colour)
void BuiltinSetLayer(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    const int32_t on = ArgumentIsOn(args, 1) ? 1 : 0;
    layerlist& layer = LayerArgument(args);
    layer.name = KeptArgumentText(pm, args, 2, layer.name.size());
    layer.on = on;
    layer.color = LayerColor(ArgumentColor(args, 3));
}

void BuiltinNameLayer(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    layerlist& layer = LayerArgument(args);
    layer.name = KeptArgumentText(pm, args, 1, layer.name.size());
}

void BuiltinGetLayerName(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef& args)
{
    SetText(result, LayerArgument(args).name);
}

void BuiltinColorLayer(ParseMacro&, Symbol*, const ValueRef&, const ParamRef& args)
{
    LayerArgument(args).color = LayerColor(ArgumentColor(args, 1));
}

void BuiltinGetLayerColor(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef& args)
{
    if (result) result->SetColor(LayerArgument(args).color);
}

void BuiltinSetLayerCutRatio(ParseMacro&, Symbol*, const ValueRef&, const ParamRef& args)
{
    LayerArgument(args).cutRatio = AsWholeNumber(args, 1);
}

void BuiltinGetLayerCutRatio(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef& args)
{
    SetNumber(result, LayerArgument(args).cutRatio);
}

// lock_layer(L [, flag]): step 0 asks for the layer and, when the call has exactly two arguments, the
// flag; step 1 locks the layer (and the layers its groups reach), or unlocks it for a flag of 0.
void BuiltinLockLayer(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args)
{
    const bool withFlag = args->argumentNodes.size() == 2;
    if (args->stage == 0) {
        if (!HasArguments(pm, node, args, 1)) return;
        ParamType::EvaluateArgument(pm, args, 0, TypeCode::Double);
        if (withFlag) ParamType::EvaluateArgument(pm, args, 1, TypeCode::Double);
        NextStep(pm, BuiltinLockLayer, node, result, args);
        return;
    }
    const bool locked = withFlag ? AsNumber(args, 1) != 0.0 : true;
    CurrentDrawingData().LockLayer(AsWholeNumber(args, 0), locked);
    EndCall(pm);
}

// --- The drawing's current colour, line style and fill ---

void BuiltinColor(ParseMacro&, Symbol*, const ValueRef&, const ParamRef& args)
{
    CurrentDrawingData().SetColor(ArgumentColor(args, 0));
}

void BuiltinGetColor(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef&)
{
    if (result) result->SetColor(CurrentDrawingData().Color());
}

void BuiltinGetLine(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef&)
{
    SetText(result, LineStyleName(CurrentDrawingData().LineStyle()));
}

void BuiltinPattern(ParseMacro&, Symbol*, const ValueRef&, const ParamRef& args)
{
    CurrentDrawingData().SetPattern(ArgumentPattern(args, 0));
}

void BuiltinGetPattern(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef&)
{
    if (result) result->SetPattern(CurrentDrawingData().Pattern());
}

// --- Marker settings ---

void BuiltinMarkerWidth(ParseMacro&, Symbol*, const ValueRef&, const ParamRef& args)
{
    Marker().width = AsNumber(args, 0);
}

void BuiltinGetMarkerWidth(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef&)
{
    SetNumber(result, Marker().width);
}

void BuiltinMarkerStyle(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    Marker().styleName = KeptArgumentText(pm, args, 0, Marker().styleName.size());
}

void BuiltinGetMarkerStyle(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef&)
{
    SetText(result, Marker().styleName);
}

void BuiltinMarkerFabric(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    Marker().fabricName = KeptArgumentText(pm, args, 0, Marker().fabricName.size());
}

void BuiltinGetMarkerFabric(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef&)
{
    SetText(result, Marker().fabricName);
}

// marker_notes(n, text): note line n cut toward zero, for 0 <= n <= 2; any other number changes nothing.
void BuiltinMarkerNotes(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    const double n = AsNumber(args, 0);
    if (n < 0.0 || n > 2.0) return;
    std::string& note = Marker().notes[static_cast<size_t>(n)];
    note = KeptArgumentText(pm, args, 1, note.size());
}

void BuiltinMarkerArea(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    SystemOf(pm)->SetMarkerArea(ArgumentIsOn(args, 0));
}

void BuiltinGetMarkerAreaFlag(ParseMacro& pm, Symbol*, const ValueRef& result, const ParamRef&)
{
    SetTruth(result, SystemOf(pm)->MarkerArea());
}

// marker_origin(x, y) and get_marker_origin(): no marker origin is kept; the arguments are evaluated
// by the call and nothing is stored or answered.
void BuiltinMarkerOrigin(ParseMacro&, Symbol*, const ValueRef&, const ParamRef&) {}

void BuiltinGetMarkerOrigin(ParseMacro&, Symbol*, const ValueRef&, const ParamRef&) {}

// --- Host settings, prompts and requests ---

void BuiltinGrid(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    SystemOf(pm)->Grid(ArgumentIsOn(args, 0));
}

void BuiltinScale(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    SystemOf(pm)->Scale(AsNumber(args, 0));
}

void BuiltinOrigin(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    SystemOf(pm)->Origin(AsNumber(args, 0), AsNumber(args, 1));
}

void BuiltinPrinterArea(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    SystemOf(pm)->PrinterArea(ArgumentIsOn(args, 0));
}

void BuiltinPrinterOrigin(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    SystemOf(pm)->PrinterOrigin(AsNumber(args, 0), AsNumber(args, 1));
}

// prompt_point(text): the host's answer becomes the interpreter's result point.
void BuiltinPromptPoint(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    SystemOf(pm)->PromptPoint(TextArgument(args, 0).Text(), pm.resultX, pm.resultY);
}

void BuiltinGetUserSelection(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    SystemOf(pm)->UserSelection(SelectionOrNone(args, 0));
}

void BuiltinPrompt(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    GraphicsOf(pm)->ShowText(TextArgument(args, 0).Text());
}

void BuiltinUserInput(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef&)
{
    RunCommandOf(pm)->UserInput();
}

// refresh_drawing() and test(): the host redraws.
void BuiltinRefreshDrawing(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef&)
{
    RunCommandOf(pm)->Refresh();
}

void BuiltinVersion(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef&)
{
    SetNumber(result, kLanguageVersion);
}

}  // namespace lw
