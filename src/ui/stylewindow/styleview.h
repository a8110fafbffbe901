// The style window's view of its drawing: the mapping between inches (y up) and the pixels of the whole
// scrolled area (y down), the extents of the labelled points, fitting, zoom, wheel, keys and clicks.
#pragma once

#include <span>
#include <string>

namespace lw {

// A point label as the view sees it: the point's position in inches and the label's size in pixels.
struct LabelBox {
    double x = 0;
    double y = 0;
    int width = 0;
    int height = 0;
};

// Whole scroll positions of the scroll box.
struct ScrollPositions {
    int x = 0;
    int y = 0;
};

// The keys the view answers.
enum class ViewKey { End, Left, Right, Up, Down };

// The lowest scale (pixels per inch) that fitting, the layout and zooming out set: a scale of 0 or below
// would divide by zero or mirror the drawing.
inline constexpr double kMinimumScale = 0.1;
// The wheel keeps the scale between these; zooming in stops at the upper one.
inline constexpr double kWheelMinimumScale = 1.0;
inline constexpr double kMaximumScale = 800.0;
inline constexpr double kZoomFactor = 1.2;

class StyleView {
public:
    // --- Mapping (pixels of the whole scrolled area) ---
    double PixelToWorldX(int px) const { return (px - XOffset) / Scale + MinX; }
    double PixelToWorldY(int py) const { return MaxY - (py + YOffset) / Scale; }
    // Whole pixel numbers, handed back as doubles: a half pixel rounds up, negatives round toward zero,
    // values beyond 32 bits saturate and NaN gives the offset.
    double WorldToPixelX(double x) const;
    double WorldToPixelY(double y) const;

    // --- Extents and fitting (the boxes of the labelled points with finite positions) ---
    // The extents and margins of the boxes; all 0 without a box.
    void ComputeExtents(std::span<const LabelBox> labels);
    // The scale that fits the extents into the client area, never below kMinimumScale. Computes the
    // extents first.
    double FitScale(std::span<const LabelBox> labels);
    // Whether a layout must refit: the scale differs from the fit and a fit was asked for, or fewer than
    // two points lie off each axis. Clears FitRequested: a layout either finds the fit or makes it.
    bool NeedsRefit(std::span<const LabelBox> labels);
    // Fits now; false, changing nothing but the flags, without a label.
    bool ZoomToFit(std::span<const LabelBox> labels, bool skipListRefresh);
    // The offsets of a layout: the drawing starts one label width in and one label height down.
    void SetOffsetsFromMargins();
    // The scroll ranges of a layout: the extents at the scale plus 2.25 label sizes.
    ScrollPositions ScrollRanges() const;

    // --- Zoom and scroll ---
    void ZoomIn();
    void ZoomOut();
    // A wheel turn at the remembered mouse position with the scroll box at (hx, vy): the scale changes
    // within the wheel's bounds, and the remembered scroll positions keep the world point under the
    // mouse; the next layout applies them.
    void Wheel(int delta, int hx, int vy, std::span<const LabelBox> labels);
    // The arrow keys from the remembered positions, with the scroll bars' increments: the positions to
    // set. End is not a scroll key and answers the remembered positions.
    ScrollPositions KeyStep(ViewKey key, int horizontalIncrement, int verticalIncrement);
    // A click with the scroll box at (hx, vy) and of the given size: the positions that move the view half
    // of the way towards centring the clicked spot.
    ScrollPositions ClickTarget(int hx, int vy, int width, int height) const;

    // --- Texts ---
    // The world point of the pixel in hundredths, toward zero: "-2.56 , 3.99".
    std::string StatusText(int px, int py) const;

    // --- Fields ---
    double Scale = 10.0;  // pixels per inch
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    int MarginWidth = 0;   // the widest label
    int MarginHeight = 0;  // the tallest label
    int XOffset = 0;       // added after scaling x
    int YOffset = 0;       // subtracted after scaling y
    int MouseX = 0, MouseY = 0;
    double ScrollX = 0, ScrollY = 0;        // remembered scroll positions
    int ClientWidth = 0, ClientHeight = 0;  // of the scroll box
    bool ApplyScroll = false;
    bool FitRequested = false;
    bool FitOnFirstPaint = false;
    bool SkipListRefresh = false;
};

// The hint of a point's label: "X , Y| Name: " + name + "  X , Y", the coordinates in hundredths with
// halves away from zero.
std::string LabelHint(const std::string& name, double x, double y);

}  // namespace lw
