// Writing a drawing as text lines for the tests.
#include "drawingdump.h"

#include "drawing/drawingdata.h"
#include "foundation/numbers.h"
#include "macrolang/genericvar.h"

namespace lwtest {

namespace {

std::string ColorText(const lw::ColorType& color)
{
    return lw::ColorName(color, lw::IntToText(lw::ColorToInt(color)));
}

// The quotes make an empty text or trailing spaces visible in a line. Quotes inside the text are
// not escaped.
std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// A kind is a character code, so 76 is written as "L". Zero becomes "-", because it would
// otherwise put a null character into the line.
std::string KindText(int kind)
{
    return kind == 0 ? std::string("-") : std::string(1, static_cast<char>(kind));
}

std::string LayerLine(int32_t number, const lw::layerlist& layer)
{
    return "layer " + lw::IntToText(number) + ": on=" + lw::IntToText(layer.on) +
           " name=" + Quoted(layer.name) + " color=" + ColorText(layer.color) +
           " cutRatio=" + lw::IntToText(layer.cutRatio) + " locked=" + (layer.locked ? "1" : "0");
}

// Compares with a default layer except for the number, which must equal the layer's index; a layer
// with another number stored is therefore listed, though its line prints the index. A field added
// to layerlist has to be added here and in LayerLine, or changes to it stay invisible to the
// tests.
bool IsNewLayer(int32_t number, const lw::layerlist& layer)
{
    const lw::layerlist fresh;
    return layer.color == fresh.color && layer.number == number && layer.name == fresh.name &&
           layer.on == fresh.on && layer.cutRatio == fresh.cutRatio && layer.locked == fresh.locked;
}

// The marker settings, when they differ from those of a new drawing.
void AddMarkerLine(const lw::MarkerAreaClass& m, std::vector<std::string>& lines)
{
    // The defaults come from the class itself, so changing them there needs no edit here.
    const lw::MarkerAreaClass fresh;
    if (m.width == fresh.width && m.styleName == fresh.styleName && m.fabricName == fresh.fabricName &&
        m.notes == fresh.notes)
        return;
    lines.push_back("marker: width=" + lw::NumberText(m.width) + " style=" + Quoted(m.styleName) +
                    " fabric=" + Quoted(m.fabricName) + " notes=" + Quoted(m.notes[0]) + "," +
                    Quoted(m.notes[1]) + "," + Quoted(m.notes[2]));
}

// Begins with a space because it is appended to a node's line. Breaks are separated by spaces,
// such as "1:(0,2) 2:(1.5,3)"; without any, "breaks=" is still written.
std::string ArrowText(const lw::ArrowPointClass& arrow)
{
    std::string text = " arrow=" + Quoted(arrow.GetName()) + " breaks=";
    bool first = true;
    for (const lw::ArrowBreakPoint& b : arrow.Breaks()) {
        if (!first) text += " ";
        first = false;
        text += lw::IntToText(b.key) + ":(" + lw::NumberText(b.x) + "," + lw::NumberText(b.y) + ")";
    }
    return text;
}

}  // namespace

// Name and group appear only when the object has them, while the other fields are always written,
// even when empty or zero.
std::string ObjectLine(const lw::ObjectClass& o)
{
    return KindText(o.Kind()) + " color=" + ColorText(o.Color()) + " pattern=" + o.Pattern().Name() +
           " line=" + lw::LineStyleName(o.GetLineStyle()) + " lineWidth=" + lw::IntToText(o.LineWidth()) +
           " layer=" + lw::IntToText(o.Layer()) + " text=" + Quoted(o.Text()) +
           " angle=" + lw::NumberText(o.Angle()) + " height=" + lw::NumberText(o.Height()) +
           " width=" + lw::NumberText(o.Width()) + " font=" + Quoted(o.Font().name) +
           " symbol=" + Quoted(o.SymbolName()) + (o.HasName() ? " name=" + Quoted(o.GetName()) : "") +
           (o.Group() != 0 ? " group=" + lw::IntToText(o.Group()) : "");
}

std::string NodeLine(const lw::PointClass& p)
{
    std::string line = "x=" + lw::NumberText(p.X()) + " y=" + lw::NumberText(p.Y()) +
                       " kind=" + KindText(p.Kind()) + " notch=" + lw::IntToText(p.NotchType());
    if (p.Arrow()) line += ArrowText(*p.Arrow());
    if (p.HasName()) line += " name=" + Quoted(p.GetName());
    return line;
}

// The order is fixed: marker, layers, groups, then each object followed directly by its own nodes.
// Marker and layers are left out while they equal those of a new drawing, which keeps expected
// lists short.
std::vector<std::string> DrawingLines(const lw::DrawingData& drawing)
{
    std::vector<std::string> lines;
    // The drawing hands out its marker settings only for changing; they are only read here.
    AddMarkerLine(const_cast<lw::DrawingData&>(drawing).MarkerArea(), lines);
    for (int32_t n = 0; n < lw::DrawingData::LayerCount; ++n)
        if (!IsNewLayer(n, drawing.Layer(n))) lines.push_back(LayerLine(n, drawing.Layer(n)));
    for (const auto& group : drawing.Groups())
        lines.push_back("group " + lw::IntToText(group->number) + ": name=" + Quoted(group->GetName()));
    int objectNumber = 0;
    for (const lw::ObjectClass* o = drawing.Head(); o != nullptr; o = o->Next()) {
        lines.push_back("object " + lw::IntToText(++objectNumber) + ": " + ObjectLine(*o));
        // Starts again for each object, so the first node of the second object is "node 2.1".
        // Objects and nodes count from 1, layers from 0.
        int nodeNumber = 0;
        for (const lw::PointClass* p = o->Head(); p != nullptr; p = p->Next())
            lines.push_back("node " + lw::IntToText(objectNumber) + "." + lw::IntToText(++nodeNumber) + ": " +
                            NodeLine(*p));
    }
    return lines;
}

}  // namespace lwtest
