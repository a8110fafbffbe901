// The renderer of a style window: the abstract renderer's primitives painted with a QPainter handed to it
// for one paint, through the window's view mapping.
#pragma once

#include "drawing/abstractgraphics.h"

#include <QPainter>

namespace lw {

class StyleView;

// The canvas colour of a colour: red, green and blue each by its low 8 bits; the use-layer flag is
// ignored.
QColor RgbToColorRef(const ColorType& color);

// Paints on the painter of the current paint (the style window's canvas, or an image's in tests);
// without one every painting operation does nothing and GetPixel gives black. Antialiasing is off, so
// every primitive lands on whole pixels as the mapping gives them. There is no printer.
class MyFormGraphics : public AbstractGraphics {
public:
    // Registers itself as the current renderer; the base clears that when the renderer goes.
    explicit MyFormGraphics(const StyleView& view);
    ~MyFormGraphics() override;

    // The painter of one paint; null once it is over.
    void SetPainter(QPainter* painter);
    QPainter* Canvas() const { return m_painter; }

    // --- Primitives of the abstract renderer ---
    void DrawLine(double x1, double y1, double x2, double y2) override;
    ColorType SetPixel(double x, double y, const ColorType& color) override;
    ColorType GetPixel(double x, double y) override;
    // The mapped points and the first once more.
    void DrawPolygon(std::span<const PlanePoint> points) override;
    // A circle of markerSize inches (at least 0.01) about the node.
    void DrawNodeCircle(const PointClass& node) override;
    double DrawFontCharacter(char c, double x, double y, double angle, double height, double width,
                             const FontTypeClass& font, double unit) override;
    void DrawCross(double x, double y, int halfSize) override;
    // The window's mapping as whole pixels, kept within kDeviceLimit.
    DevicePoint WorldToDevice(double x, double y) override;
    PlanePoint DeviceToWorld(int px, int py) override;
    double PageWidth() override { return 0; }
    double PageHeight() override { return 0; }
    bool HasPrinter() override { return false; }
    void DrawPlus(double x, double y, int size, int lineStyle) override;

    // --- Operations of this renderer ---
    // Pen and brush from the drawing state; EndPaint puts back the composition mode found.
    void BeginPaint();
    void EndPaint();
    // The ellipse in the box from (px - r, py - r) to (px + r, py + r).
    virtual void DrawDeviceCircle(int px, int py, int r);
    void DrawDeviceMarker(int px, int py, int r) { DrawDeviceCircle(px, py, r); }
    // A line without its end pixel.
    virtual void DrawDeviceLine(int px1, int py1, int px2, int py2);
    // A closed outline through the pixel points, filled with the brush.
    virtual void DrawDevicePolygon(const QPolygon& points);
    // The two strokes of an X covering 2s + 1 pixels each, with a solid pen; pen style and width are put
    // back afterwards.
    void DrawDeviceCross(int px, int py, int s);
    // The two strokes of a plus, drawn with the line-style code; the pen width is put back afterwards.
    void DrawDevicePlus(int px, int py, int s, int code);
    void NewPage() {}
    void BeginDoc() {}
    void EndDoc() {}
    double TopOffset();
    double ZeroValue() { return 0; }
    void DrawCircleAtNode(const PointClass& node, int r);
    void DrawLineBetweenNodes(const PointClass& a, const PointClass& b);

    // Node circles have this radius in inches; nothing changes it.
    double markerSize = 0.1;

private:
    const StyleView& m_view;
    QPainter* m_painter = nullptr;
    QPainter::CompositionMode m_savedMode = QPainter::CompositionMode_SourceOver;
    Qt::BrushStyle m_brushStyle = Qt::NoBrush;  // kept for the "PICTURE" fill
};

// Device positions stay within this magnitude, far beyond any canvas, so that marker offsets and the
// painter's arithmetic never overflow.
inline constexpr int kDeviceLimit = 1 << 28;

}  // namespace lw
