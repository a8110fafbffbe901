// The abstract renderer: turns drawing objects into world-coordinate primitives drawn with its pen, colour,
// XOR and fill state; a concrete renderer supplies the primitives.
#pragma once

#include "drawing/drawobject.h"
#include "drawing/fontsize.h"
#include "drawing/nodes.h"
#include "drawing/vocabulary.h"
#include "foundation/geometry.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

class DrawingData;

// A view record of a renderer: the style window writes the offsets and the scale before each paint.
// Nothing reads the reserved values.
struct GraphicsTabData {
    std::array<double, 3> reservedHead{};
    double xOffset = 0.0;
    double yOffset = 0.0;
    double scale = 14.3;
    std::array<double, 3> reservedTail{0.0, 0.0, 14.3};
};

// A pixel position of a concrete renderer's surface.
struct DevicePoint {
    int x = 0;
    int y = 0;
};

// The frame of a text, relative to the text's start point.
struct TextCorners {
    PlanePoint topLeft;
    PlanePoint topRight;
    PlanePoint bottomRight;
    PlanePoint start;
};

// The bit of a node's selection word that a redraw about a node leaves on the nodes whose notch shape
// it has drawn, so that a redraw about the neighbouring node does not draw it again.
inline constexpr int32_t RedrawnMark = 0x200;
// An object or node counts as highlighted while its selection word holds one of these bits.
inline constexpr int32_t HighlightBits = DrawFlags::FirstLink | DrawFlags::SecondLink | DrawFlags::ThirdLink;

class AbstractGraphics {
public:
    AbstractGraphics();
    virtual ~AbstractGraphics();
    AbstractGraphics(const AbstractGraphics&) = delete;
    AbstractGraphics& operator=(const AbstractGraphics&) = delete;

    // --- Objects ---

    // Draws one object. A colour with the use-layer flag means the object's own colour; a nonzero
    // highlight draws in XOR mode without fill; a node of the object restricts a poly line to the
    // segments about it; mode 1 skips text objects; a nonzero `unfiltered` bypasses the visibility
    // filter and that skip. Nothing for a null object.
    void DrawObject(ObjectClass* object, const ColorType& color, int highlight = 0,
                    PointClass* node = nullptr, int mode = 0, int unfiltered = 0);
    virtual void DrawObjectInOwnColor(ObjectClass* object);
    // The outline of a poly line (all nodes), or its segments about a node, from one point buffer.
    void DrawPolyObject(ObjectClass& object, PointClass* node, int highlight);
    // Each member of the insertion's symbol, placed by the insertion, in its own colour.
    void DrawInsertion(const ObjectClass& insertion, int highlight, int mode);
    // The marker, name and grading arrow of a node; flag 1 for a highlighted object, 0, or -1 from a
    // redraw about a node.
    void DrawNodeMarker(PointClass& node, ObjectClass& object, int flag);

    // The drawing being painted, whose symbols insertions find first (before those of the current
    // drawing); null when none is named. The renderer does not own it.
    void SetDrawing(const DrawingData* drawing) { m_drawing = drawing; }
    const DrawingData* Drawing() const { return m_drawing; }

    // --- Drawing state ---

    // Code 5 is the highlight pen: solid, with the highlight pen width.
    void SetPenStyle(int code);
    void SetPenWidth(int width) { penWidth = width; }
    // 1 sets XOR mode, 0 clears it, any other value leaves it.
    void SetXorMode(int value);
    void SetFillPattern(const PatternType& pattern) { fillPattern = pattern; }
    ColorType ContrastColor() const;    // "BLACK" on a white background, else "WHITE"
    ColorType GradeArrowColor() const;  // "BROWN" on a white background, else "YELLOW"
    bool ColorIsWhite() const;          // red, green and blue of `color` are those of "WHITE"

    // --- Text and dimensions ---

    // A text object at its first node; nothing for an empty text or a zero height or width.
    virtual void DrawTextObject(const ObjectClass& object, int textMode);
    // Writes the text literally from (x, y) along the angle: text modes 0 and 3 draw the glyphs (3 in
    // XOR mode), every other mode only the text's frame in XOR mode with the highlight pen.
    virtual void DrawFormattedText(double x, double y, double angle, double height, double width,
                                   int textMode, const FontTypeClass& font, std::string_view text);
    virtual TextCorners TextBox(std::string_view text, double angle, double height, double width,
                                const FontTypeClass& font);
    // Draws one character of the stroked font and answers the advance to the next character.
    double DrawStrokedGlyph(char c, double x, double y, double angle, double height, double width,
                            const FontTypeClass& font, double unit);
    // A line with a head at its end (mode 1) or at both ends (mode 2); nothing for two equal points.
    void DrawArrow(double x1, double y1, double x2, double y2, double headLength, int mode);
    // A dimension of P1 and P2 whose dimension line passes through P3: 'H', 'V' or aligned.
    virtual void DrawDimension(double x1, double y1, double x2, double y2, double x3, double y3,
                               std::string_view text, int mode, int highlight);
    void DrawDimensionText(PlanePoint d1, PlanePoint d2, std::string_view text, int highlight);
    // The text of a length by LengthUnitMode.
    std::string LengthText(double length);

    // --- Grading arrows ---

    // The arrow mark of a node at (x, y) with offset (dx, dy): type 1 an arrow, type 2 the crossed box
    // of an arrow of no length.
    void DrawGradeArrow(double x, double y, double dx, double dy, double size, int type);
    // Sums of the display-unit offsets from the base size to the size key.
    double CumulativeGradeX(const ArrowPointClass& arrow, int32_t key);
    double CumulativeGradeY(const ArrowPointClass& arrow, int32_t key);
    // The cumulative value at the key minus that at its neighbour towards the base size.
    double GradeStepX(const ArrowPointClass& arrow, int32_t key);
    double GradeStepY(const ArrowPointClass& arrow, int32_t key);
    // The label values by GradeLabelMode; unless forced, a label without news is suppressed ("" and " ").
    std::string GradeLabelX(const ArrowPointClass& arrow, int32_t key, bool forced);
    std::string GradeLabelY(const ArrowPointClass& arrow, int32_t key, bool forced);
    std::string GradeValueText(double value);
    int FractionDenominator();

    // --- Hooks a concrete renderer may answer differently ---

    virtual bool StopDrawing() { return false; }  // while true, DrawObject draws nothing
    virtual int GradeUnitMode() { return 0; }
    virtual double ToDisplayUnits(double value) { return value; }
    virtual int GradeLabelMode() { return 1; }
    virtual bool ShowGradeArrows() { return true; }
    virtual bool ShowGradeArrowNames() { return true; }
    virtual bool ShowGradeValues() { return true; }
    virtual int LengthUnitMode() { return 0; }

    // --- Primitives of the concrete renderer, in world coordinates with the current state ---

    virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
    virtual ColorType SetPixel(double x, double y, const ColorType& color) = 0;
    virtual ColorType GetPixel(double x, double y) = 0;
    // A closed outline through the points, filled with `fillPattern`.
    virtual void DrawPolygon(std::span<const PlanePoint> points) = 0;
    virtual void DrawNodeCircle(const PointClass& node) = 0;
    // One character of an outline font; answers its advance.
    virtual double DrawFontCharacter(char c, double x, double y, double angle, double height, double width,
                                     const FontTypeClass& font, double unit) = 0;
    virtual void DrawCross(double x, double y, int halfSize) = 0;  // half-size in pixels
    virtual DevicePoint WorldToDevice(double x, double y) = 0;
    virtual PlanePoint DeviceToWorld(int px, int py) = 0;
    virtual double PageWidth() = 0;
    virtual double PageHeight() = 0;
    virtual bool HasPrinter() = 0;
    // A plus sign of the size in pixels, drawn with the line-style code.
    virtual void DrawPlus(double x, double y, int size, int lineStyle) = 0;

    // --- Fields ---

    std::vector<GraphicsTabData> views;  // the window writes the record at currentView
    int textPenWidth = 1;                // pen width of every stroke of stroked text
    int currentView = 0;
    double extensionOvershoot = 1.0;  // dimension extension lines reach beyond the line, in textSize
    PictureObjectData picture;        // copied from each object drawn
    PatternType fillPattern{0};
    int penStyle = 0;
    int penWidth = 1;
    ColorType color{true, 0, 0, 0};
    bool xorMode = false;
    bool whiteBackground = true;
    double printerScale = 1.0;
    double extensionGap = 0.5;  // gap between a measured point and its extension line, in textSize
    double textSize = 0.5;      // annotation text: node names, grading labels, dimension texts
    double arrowSize = 0.7;     // dimension arrow heads, in textSize

private:
    ColorType ChooseColor(const ObjectClass& object, const ColorType& passed) const;
    void ChoosePen(const ObjectClass& object, bool highlighted);
    void DrawByKind(ObjectClass& object, int highlight, PointClass* node, int mode, bool highlighted);
    void DrawDimensionObject(const ObjectClass& object, int highlight);
    void DrawInsertionObject(const ObjectClass& insertion, int highlight, int mode);
    void DrawPlaidPoints(const ObjectClass& object, int highlight, bool highlighted);
    void DrawNodeMarkers(ObjectClass& object, PointClass* node, bool highlighted);
    void DrawNodeShape(const PointClass& node, const ColorType& markerColor);
    void DrawGradeDisplay(const PointClass& node, int textMode);
    void DrawAboutNode(ObjectClass& object, PointClass& node);
    // The node before `node` in the object's list (the last before the first), found from the node
    // walk when it stands there, else by ObjectClass::PrevNode.
    PointClass* PrevNodeOf(const ObjectClass& object, const PointClass* node) const;
    const DrawingData* SymbolHome(const ObjectClass& insertion) const;
    double CumulativeGrade(const ArrowPointClass& arrow, int32_t key, bool y);
    double GradeStep(const ArrowPointClass& arrow, int32_t key, bool y);
    bool GradeLabelSuppressed(const ArrowPointClass& arrow, int32_t key);

    // While DrawNodeMarkers walks an object's nodes: the node it stands on and the three before it
    // (null before the first), so that the redraw about a segment-selected node finds its
    // predecessors without a walk from the object's first node.
    struct NodeWalk {
        const ObjectClass* object = nullptr;
        const PointClass* node = nullptr;
        std::array<PointClass*, 3> before{};
    };

    std::vector<PlanePoint> m_outline;  // the point buffer of poly lines, reused from draw to draw
    NodeWalk m_walk;
    const DrawingData* m_drawing = nullptr;
    int m_insertionDepth = 0;
};

// --- Module-wide renderer state ---

// The pen width of the highlight pen (line-style code 5), set by DrawObject before each object.
int HighlightPenWidth();
// Remembers the renderer that paints the style window; null clears it. The pointer never owns.
void SetCurrentRenderer(AbstractGraphics* renderer);
AbstractGraphics* CurrentRenderer();

}  // namespace lw
