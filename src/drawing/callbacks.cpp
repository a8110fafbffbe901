// The default drawing and selection callbacks.
#include "drawing/callbacks.h"

#include "drawing/drawingdata.h"
#include "foundation/numbers.h"

namespace lw {

// Supplies the answers for a program without an interactive host: objects are visible, notices and
// prompts are dropped, and a question gets neither yes nor no. Two calls do real work: ChooseItem
// settles on the front candidate, and SetDefaultLayers fills the layer table of the drawing handed
// to it. The two accessors at the end build their instance on first use and answer a reference to
// that same instance afterwards.
bool DrawingInterface::IsObjectVisible(const ObjectClass& /*object*/)
{
    return true;
}

void DrawingInterface::ShowPointsChanged(bool /*showPoints*/, int /*value*/) {}

std::string DrawingInterface::SymbolText()
{
    return "Symbol";
}

void DrawingInterface::SetDefaultLayers(DrawingData& drawing)
{
    for (int32_t n = 0; n < DrawingData::LayerCount; ++n) {
        layerlist& layer = drawing.Layer(n);
        layer.number = n;
        layer.name = "Layer" + IntToText(n);
        // The standard colours 1 to 15 repeat over the 24 layers, with the remainder 0 read as 15:
        // n = 14 gives 15 % 15 = 0, so 15; n = 15 starts again at 1, and n = 23 ends at 9.
        const int32_t standard = (n + 1) % 15;
        SetStandardColor(layer.color, standard == 0 ? 15 : standard);
        layer.on = 1;
        layer.cutRatio = 1;
        layer.locked = false;
    }
    // Must follow the loop, which has just given layer 0 the colour 1.
    SetStandardColor(drawing.Layer(0).color, 0);
    drawing.SetCurrentLayer(0);
}

bool SelectIterface::ChooseItem(SelectType* /*selection*/, std::span<const Select> candidates,
                                ObjectClass*& object, PointClass*& node)
{
    if (candidates.empty()) return false;
    object = candidates.front().object;
    node = candidates.front().node;
    return true;
}

void SelectIterface::Refresh(int /*mode*/) {}

int SelectIterface::AskYesNo(std::string_view /*question*/)
{
    return -1;
}

void SelectIterface::ShowStatus(std::string_view /*text*/) {}
void SelectIterface::ShowPrompt(std::string_view /*text*/) {}

double SelectIterface::Scale()
{
    return 1.0;
}

void SelectIterface::ShowUnselected(PointClass* /*node*/, ObjectClass* /*object*/) {}
void SelectIterface::ShowSelected(ObjectClass* /*object*/, PointClass* /*node*/, int /*flag*/) {}

SelectType* SelectIterface::ActiveSelection()
{
    return nullptr;
}

void SelectIterface::SetActiveSelection(SelectType* /*selection*/) {}
void SelectIterface::EndSelection() {}

ColorType SelectIterface::HighlightColor()
{
    return ColorFromInt(0);
}

void SelectIterface::WaitForPick() {}
void SelectIterface::WaitForSecondPick() {}

DrawingInterface& DrawingCallbacks()
{
    static DrawingInterface callbacks;
    return callbacks;
}

SelectIterface& SelectCallbacks()
{
    static SelectIterface callbacks;
    return callbacks;
}

}  // namespace lw
