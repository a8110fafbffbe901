// The abstract renderer: drawing state, the drawing of an object by kind with its colour and pen, poly
// lines, symbol insertions, plaid points and node markers.
#include "drawing/abstractgraphics.h"

#include "drawing/callbacks.h"
#include "drawing/drawingdata.h"
#include "drawing/outlinepoints.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace lw {

namespace {

// Draws an object in fixed steps: DrawObject filters it, sets XOR mode, colour and pen, has
// DrawByKind draw the shape, and then adds plaid points and node markers. DrawObject is entered
// again from two places: an insertion draws its symbol's members through it, and a node with a
// segment mark has the segments about it redrawn. Pen, colour, XOR mode and the highlight width
// below are shared by these nested calls and not put back, so a step that follows one must set
// what it needs.
int g_highlightPenWidth = 1;
AbstractGraphics* g_currentRenderer = nullptr;

// A node of this kind letter gets larger markers.
constexpr int kInsertionNodeKind = 'I';

// Insertions inside symbol members are followed this deep, so that a symbol that places itself ends.
constexpr int kMaxInsertionDepth = 16;

// The fixed colours of markers, built once from their names.
struct MarkerColors {
    ColorType yellow = ColorFromName("YELLOW");
    ColorType red = ColorFromName("RED");
    ColorType green = ColorFromName("GREEN");
    ColorType lightRed = ColorFromName("LIGHTRED");
    ColorType lightGreen = ColorFromName("LIGHTGREEN");
    ColorType lightCyan = ColorFromName("LIGHTCYAN");
    ColorType white = ColorFromName("WHITE");
    ColorType black = ColorFromName("BLACK");
    ColorType brown = ColorFromName("BROWN");
    ColorType layer = ColorFromName("USELAYERCOLOR");
};

const MarkerColors& Colors()
{
    static const MarkerColors colors;
    return colors;
}

bool SameRgb(const ColorType& a, const ColorType& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

bool IsHighlighted(const DrawFlags& item)
{
    return (item.SelectFlags() & HighlightBits) != 0;
}

// A line width one wider, staying at the largest width for the largest.
int32_t OneWider(int32_t width)
{
    return width < std::numeric_limits<int32_t>::max() ? width + 1 : width;
}

}  // namespace

int HighlightPenWidth()
{
    return g_highlightPenWidth;
}

void SetCurrentRenderer(AbstractGraphics* renderer)
{
    g_currentRenderer = renderer;
}

AbstractGraphics* CurrentRenderer()
{
    return g_currentRenderer;
}

AbstractGraphics::AbstractGraphics() : views(1) {}

AbstractGraphics::~AbstractGraphics()
{
    if (g_currentRenderer == this) g_currentRenderer = nullptr;
}

// --- Drawing state ---

void AbstractGraphics::SetPenStyle(int code)
{
    // Code 5 is the highlight pen: style 0 at the highlight width. It sets the width as well, so a
    // SetPenWidth call after it would undo the highlight; other codes leave the width alone.
    if (code == 5) {
        penStyle = 0;
        penWidth = g_highlightPenWidth;
        return;
    }
    penStyle = code;
}

void AbstractGraphics::SetXorMode(int value)
{
    if (value == 1) xorMode = true;
    if (value == 0) xorMode = false;
}

ColorType AbstractGraphics::ContrastColor() const
{
    return whiteBackground ? Colors().black : Colors().white;
}

ColorType AbstractGraphics::GradeArrowColor() const
{
    return whiteBackground ? Colors().brown : Colors().yellow;
}

bool AbstractGraphics::ColorIsWhite() const
{
    return SameRgb(color, Colors().white);
}

// --- Objects ---

void AbstractGraphics::DrawObject(ObjectClass* object, const ColorType& passed, int highlight,
                                  PointClass* node, int mode, int unfiltered)
{
    if (StopDrawing() || object == nullptr) return;
    // The width must be set before SetPenStyle(5), which copies it. A poly line of width 3 is
    // highlighted at 4, other kinds at 2.
    g_highlightPenWidth = object->IsPolyLine() ? OneWider(object->LineWidth()) : 2;
    SetPenStyle(0);
    SetPenWidth(1);
    SetXorMode(1);
    // The steps below use the first node without a check, so an object without nodes must stop
    // here.
    if (object->Head() == nullptr) return;
    if (unfiltered == 0 && mode == 1 && object->Kind() == ObjectKind::Text) return;
    if (node != nullptr && !object->HoldsNode(node)) return;
    if (node != nullptr && node->Kind() == NodeKind::CurveControl) node = PrevNodeOf(*object, node);
    if (unfiltered == 0 && !DrawingCallbacks().IsObjectVisible(*object)) return;
    const bool highlighted = IsHighlighted(*object);
    if (highlighted) {
        // An object with a highlight bit is drawn as if highlight had been passed, so a caller's 0
        // does not turn it off.
        highlight = 1;
        SetPenStyle(5);
    }
    picture = object->Picture();
    if (highlight == 0) {
        SetXorMode(0);
        if (PatternCodeFromName(object->Pattern()) != 0) SetFillPattern(object->Pattern());
    } else {
        SetXorMode(1);
    }
    color = ChooseColor(*object, passed);
    ChoosePen(*object, highlighted);
    DrawByKind(*object, highlight, node, mode, highlighted);
    DrawPlaidPoints(*object, highlight, highlighted);
    DrawNodeMarkers(*object, node, highlighted);
}

void AbstractGraphics::DrawObjectInOwnColor(ObjectClass* object)
{
    if (object != nullptr) DrawObject(object, object->Color(), 1, nullptr, 0, 0);
}

// The passed colour; else the object's own; else its layer's, where white and black give the contrast
// colour of the background.
ColorType AbstractGraphics::ChooseColor(const ObjectClass& object, const ColorType& passed) const
{
    if (!ColorUsesLayer(passed)) return passed;
    if (!ColorUsesLayer(object.Color())) return object.Color();
    const int32_t layer = std::max(object.Layer(), 0);
    const ColorType& layerColor = std::as_const(CurrentDrawingData()).Layer(layer).color;
    // On a white background a white and a black layer both give black; otherwise both give white.
    if (SameRgb(layerColor, Colors().white) || SameRgb(layerColor, Colors().black)) return ContrastColor();
    return layerColor;
}

// A highlighted poly line skips both branches, since code 5 sets its style and width together.
// That call has to come last, because for other kinds the second branch has just set width 1. A
// highlighted poly line of width 3 ends with style 0 and width 4.
void AbstractGraphics::ChoosePen(const ObjectClass& object, bool highlighted)
{
    if (object.IsPolyLine() && !highlighted) {
        SetPenStyle(object.GetLineStyle());
        SetPenWidth(object.LineWidth());
    } else if (!object.IsPolyLine()) {
        SetPenStyle(0);
        SetPenWidth(1);
    }
    if (highlighted) SetPenStyle(5);
}

void AbstractGraphics::DrawByKind(ObjectClass& object, int highlight, PointClass* node, int mode,
                                  bool highlighted)
{
    switch (object.Kind()) {
        case ObjectKind::Dimension:
            DrawDimensionObject(object, highlight);
            break;
        case ObjectKind::Insertion:
            DrawInsertionObject(object, highlight, mode);
            break;
        case ObjectKind::PolyLine:
        case ObjectKind::MarkerPiece:
            if (object.Head() == object.Tail()) {
                SetXorMode(highlight != 0 ? 1 : 0);
                DrawNodeCircle(*object.Head());
            } else {
                DrawPolyObject(object, node, highlight);
            }
            break;
        case ObjectKind::Text:
            if (object.Head() == object.Tail()) DrawTextObject(object, highlighted ? 1 : highlight);
            break;
        default:
            break;
    }
}

// The first three nodes in list order; a dimension of fewer nodes draws nothing.
void AbstractGraphics::DrawDimensionObject(const ObjectClass& object, int highlight)
{
    const PointClass* p1 = object.Head();
    const PointClass* p2 = p1->Next();
    const PointClass* p3 = p2 != nullptr ? p2->Next() : nullptr;
    if (p3 == nullptr) return;
    DrawDimension(p1->X(), p1->Y(), p2->X(), p2->Y(), p3->X(), p3->Y(), "", object.DimMode(), highlight);
}

// --- Poly lines ---

void AbstractGraphics::DrawPolyObject(ObjectClass& object, PointClass* node, int highlight)
{
    if (node != nullptr) {
        DrawAboutNode(object, *node);
        return;
    }
    const double notchSize = CurrentDrawingData().NotchSize();
    bool closed = true;
    m_outline.clear();
    for (const PointClass* n = object.Head(); n != nullptr; n = n->Next()) {
        // A single open end anywhere makes the whole object open: it is then drawn as lines,
        // without a fill.
        if (n->Kind() == NodeKind::OpenEnd) closed = false;
        NodeOutlinePoints(*n, object, notchSize, m_outline);
    }
    if (closed) {
        SetFillPattern(highlight != 0 ? PatternType(0) : object.Pattern());
        if (!m_outline.empty()) DrawPolygon(m_outline);
        return;
    }
    // Adding 1 to i, rather than taking 1 from the unsigned size, keeps an empty outline from
    // wrapping round. Four points give three lines, with none from the last back to the first.
    for (size_t i = 0; i + 1 < m_outline.size(); ++i)
        DrawLine(m_outline[i].x, m_outline[i].y, m_outline[i + 1].x, m_outline[i + 1].y);
}

// The segments about a node in XOR mode, from the point before it (P) through it (N) to the point after
// it (Q). A notch shape that an earlier redraw about a neighbour drew (its node marked) is not drawn
// again, so that two redraws about neighbouring nodes draw what they share once.
void AbstractGraphics::DrawAboutNode(ObjectClass& object, PointClass& node)
{
    SetXorMode(1);
    PointClass* prev = PrevNodeOf(object, &node);  // as ObjectClass::PrevPoint, without its walk
    if (prev != nullptr && prev->Kind() == NodeKind::CurveControl) prev = PrevNodeOf(object, prev);
    PointClass* next = object.NextPoint(&node);
    // Without a neighbour on both sides nothing is drawn and no node is marked.
    if (prev == nullptr || next == nullptr) return;
    const NodePoints p = NodePointCount(*prev);
    const NodePoints n = NodePointCount(node);
    const NodePoints q = NodePointCount(*next);
    const int cP = p.Total();
    const int cN = n.Total();
    // first and last are indexes into the outline built below, in the order P, N, Q. Both marks
    // have to be read before they are set further down, or this redraw would take its own marks
    // for those of an earlier one.
    const int first = (node.SelectFlags() & RedrawnMark) != 0 ? cP + cN - n.own : cP;
    int last = (next->SelectFlags() & RedrawnMark) != 0 ? cP + cN : cP + cN + q.Total() - q.own;
    node.SetSelectFlags(node.SelectFlags() | RedrawnMark);
    next->SetSelectFlags(next->SelectFlags() | RedrawnMark);

    const double notchSize = CurrentDrawingData().NotchSize();
    m_outline.clear();
    for (const PointClass* about : {prev, &node, next})
        NodeOutlinePoints(*about, object, notchSize, m_outline);
    // Never past the last point appended: a point after a node that appends nothing ends the redraw.
    last = std::min(last, static_cast<int>(m_outline.size()) - 1);
    // Segment i joins points i and i + 1, so last is the index of the final end point. An empty
    // outline gives last = -1 and no lines.
    for (int i = first; i < last; ++i)
        DrawLine(m_outline[i].x, m_outline[i].y, m_outline[i + 1].x, m_outline[i + 1].y);
}

// --- Insertions ---

// The drawing that holds the insertion's symbol: the painted drawing first, then the current one.
const DrawingData* AbstractGraphics::SymbolHome(const ObjectClass& insertion) const
{
    if (m_drawing != nullptr && m_drawing->SymbolOfInsertion(insertion) != nullptr) return m_drawing;
    const DrawingData& current = CurrentDrawingData();
    if (current.SymbolOfInsertion(insertion) != nullptr) return &current;
    return nullptr;
}

void AbstractGraphics::DrawInsertionObject(const ObjectClass& insertion, int highlight, int mode)
{
    // Both refusals come before the show-points setting is touched, so a call that turns it off
    // also restores it. The outermost insertion enters at depth 0, and one met with 16 already
    // open is left out.
    if (SymbolHome(insertion) == nullptr || m_insertionDepth >= kMaxInsertionDepth) return;
    DrawingData& current = CurrentDrawingData();
    const bool showPoints = current.ShowPoints();
    // Members are drawn without marker crosses, since DrawNodeShape reads this setting. A nested
    // insertion finds it already false and restores false, so the user's value comes back when the
    // outermost one ends.
    current.SetShowPoints(false);
    DrawingCallbacks().ShowPointsChanged(false, 1);
    ++m_insertionDepth;
    DrawInsertion(insertion, highlight, mode);
    --m_insertionDepth;
    current.SetShowPoints(showPoints);
    DrawingCallbacks().ShowPointsChanged(showPoints, 1);
}

void AbstractGraphics::DrawInsertion(const ObjectClass& insertion, int highlight, int mode)
{
    const DrawingData* home = SymbolHome(insertion);
    if (home == nullptr) return;
    for (int i = 0;; ++i) {
        ObjectClass member(ObjectKind::PolyLine, ObjectAttributes{});
        if (!PlaceSymbolMember(*home, insertion, member, i)) return;
        member.SetSelectFlags(member.SelectFlags() | (insertion.SelectFlags() & HighlightBits));
        member.SetLayer(insertion.Layer());
        DrawObject(&member, Colors().layer, highlight, nullptr, mode, 0);
    }
}

// --- Plaid points and node markers ---

void AbstractGraphics::DrawPlaidPoints(const ObjectClass& object, int highlight, bool highlighted)
{
    if (!CurrentDrawingData().ShowPlaidPoints()) return;
    const PointClass* current = object.CurrentPlaidPoint();
    for (const auto& plaid : object.PlaidPoints()) {
        SetXorMode(highlight != 0 ? 1 : 0);
        if (highlighted) SetPenStyle(5);
        color = plaid.get() == current ? Colors().red : Colors().yellow;
        DrawPlus(plaid->X(), plaid->Y(), 3, 0);
    }
}

void AbstractGraphics::DrawNodeMarkers(ObjectClass& object, PointClass* node, bool highlighted)
{
    if (node == nullptr) {
        // A segment mark on an insertion's node draws the symbol again, and its members then start
        // walks of their own inside this one.
        const NodeWalk outer = m_walk;  // a walk nested in another (an insertion's) puts it back
        m_walk = NodeWalk{&object, nullptr, {}};
        for (PointClass* n = object.Head(); n != nullptr; n = n->Next()) {
            m_walk.node = n;
            DrawNodeMarker(*n, object, highlighted ? 1 : 0);
            // Shifted only after the marker is drawn, so that during the drawing before[0] is the
            // node directly preceding m_walk.node.
            m_walk.before = {n, m_walk.before[0], m_walk.before[1]};
        }
        m_walk = outer;
        return;
    }
    // The -1 bars the segment redraw in DrawNodeMarker. That redraw calls DrawObject with a node
    // and so arrives here again; without the bar it would repeat without end.
    DrawNodeMarker(*node, object, -1);
    if (node->Kind() == NodeKind::CurveStart) DrawNodeMarker(*object.NextNode(node), object, -1);
    if (node->Kind() == NodeKind::CurveControl) DrawNodeMarker(*PrevNodeOf(object, node), object, -1);
}

PointClass* AbstractGraphics::PrevNodeOf(const ObjectClass& object, const PointClass* node) const
{
    // The answer comes from the walk when it can. At node D with A, B and C passed, before holds
    // C, B, A: asking for D gives C, for C gives B, for B gives A. Other nodes and other objects
    // fall back to the object's own search. The node list must not change during the walk.
    if (m_walk.object == &object && node != nullptr) {
        const PointClass* at = m_walk.node;
        for (PointClass* before : m_walk.before) {
            if (before == nullptr) break;
            if (node == at) return before;
            at = before;
        }
    }
    return object.PrevNode(node);
}

void AbstractGraphics::DrawNodeMarker(PointClass& node, ObjectClass& object, int flag)
{
    if (!DrawingCallbacks().IsObjectVisible(object)) return;
    // Taken before -1 is replaced by 0, as the flag is also passed on to the drawing of the name
    // and the grade display.
    const bool emphasisAllowed = flag != -1;
    if (flag == -1) flag = 0;
    SetXorMode(1);
    const int32_t flags = node.SelectFlags();
    const ColorType markerColor = (flags & DrawFlags::FirstLink) != 0    ? Colors().lightRed
                                  : (flags & DrawFlags::SecondLink) != 0 ? Colors().lightGreen
                                                                         : Colors().lightCyan;
    color = markerColor;
    DrawNodeShape(node, markerColor);
    if (IsHighlighted(node)) flag = 1;
    if (CurrentDrawingData().ShowPointNames() && node.HasName())
        DrawFormattedText(node.X() + 0.2, node.Y(), 0.0, textSize, textSize, flag, DefaultFont(),
                          node.GetName());
    if (node.Arrow() != nullptr) DrawGradeDisplay(node, flag);
    // Redraws the segments about the node one wider by changing the object's width for the moment,
    // because DrawObject reads the width from the object. A poly line of width 2 gets a pen of 3,
    // or of 4 if it is highlighted.
    if ((flags & DrawFlags::SegmentMark) != 0 && emphasisAllowed) {
        const int32_t lineWidth = object.LineWidth();
        object.SetLineWidth(OneWider(lineWidth));
        DrawObject(&object, markerColor, 1, &node, 0, 0);
        object.SetLineWidth(lineWidth);
    }
}

// The selection cross of a selected node, else (while node markers are shown) its marker cross.
void AbstractGraphics::DrawNodeShape(const PointClass& node, const ColorType& markerColor)
{
    const int32_t flags = node.SelectFlags();
    const bool insertionNode = node.Kind() == kInsertionNodeKind;
    // A selected node shows its cross even while node markers are hidden, one size larger than the
    // plain marker: 7 against 6 on insertion nodes, 5 against 4 on others. With ModeBit10 set, the
    // node follows the marker rules below instead.
    if ((flags & DrawFlags::Marked) != 0 && (flags & DrawFlags::ModeBit10) == 0) {
        DrawCross(node.X(), node.Y(), insertionNode ? 7 : 5);
        return;
    }
    if (!CurrentDrawingData().ShowPoints()) return;
    if (insertionNode) {
        DrawCross(node.X(), node.Y(), 6);
        return;
    }
    if (node.Kind() == NodeKind::CurveControl) color = Colors().green;
    DrawCross(node.X(), node.Y(), 4);
    // DrawNodeMarker goes on to draw the name and the grade display, which take the marker colour
    // and not the control node's green.
    color = markerColor;
}

}  // namespace lw
