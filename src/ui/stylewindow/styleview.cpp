// The style window's view of its drawing: the mapping between inches (y up) and the pixels of the whole
// scrolled area (y down), the extents of the labelled points, fitting, zoom, wheel, keys and clicks.
#include "ui/stylewindow/styleview.h"

#include "foundation/geometry.h"
#include "foundation/numbers.h"

#include <algorithm>
#include <cmath>

namespace lw {

namespace {

// The labels' margins count this many times in the scroll ranges and the fit.
constexpr double kMarginFactor = 2.25;

// The scale, not below the lowest one (NaN becomes the lowest one too).
double Floored(double scale)
{
    return scale >= kMinimumScale ? scale : kMinimumScale;
}

// An extent of no size counts as one inch (an infinite one, which the tolerance calls equal to
// anything, does not).
double FitExtent(double extent)
{
    return std::isfinite(extent) && IsEqual(extent, 0) ? 1.0 : extent;
}

// Hundredths toward zero.
double TruncHundredths(double value)
{
    return std::trunc(value * 100) * 0.01;
}

// Hundredths, halves away from zero.
double RoundHundredths(double value)
{
    return TruncHundredths(value >= 0 ? value + 0.005 : value - 0.005);
}

std::string Pair(double x, double y)
{
    return FormatNumber(x) + " , " + FormatNumber(y);
}

int ToPixels(double value)
{
    return TruncToInt32(value);
}

}  // namespace

double StyleView::WorldToPixelX(double x) const
{
    return static_cast<double>(TruncToInt32((x - MinX) * Scale + 0.5)) + XOffset;
}

double StyleView::WorldToPixelY(double y) const
{
    return static_cast<double>(TruncToInt32((MaxY - y) * Scale + 0.5)) - YOffset;
}

void StyleView::ComputeExtents(std::span<const LabelBox> labels)
{
    MarginWidth = MarginHeight = 0;
    if (labels.empty()) {
        MinX = MaxX = MinY = MaxY = 0;
        return;
    }
    MinX = MaxX = labels.front().x;
    MinY = MaxY = labels.front().y;
    for (const LabelBox& label : labels) {
        MinX = std::min(MinX, label.x);
        MinY = std::min(MinY, label.y);
        MaxX = std::max(MaxX, label.x);
        MaxY = std::max(MaxY, label.y);
        MarginWidth = std::max(MarginWidth, label.width);
        MarginHeight = std::max(MarginHeight, label.height);
    }
}

double StyleView::FitScale(std::span<const LabelBox> labels)
{
    ComputeExtents(labels);
    const double sx = (ClientWidth - MarginWidth * kMarginFactor) / FitExtent(MaxX - MinX);
    const double sy = (ClientHeight - MarginHeight * kMarginFactor) / FitExtent(MaxY - MinY);
    return Floored(sy < sx ? sy : sx);
}

bool StyleView::NeedsRefit(std::span<const LabelBox> labels)
{
    if (IsEqual(Scale, FitScale(labels))) {
        FitRequested = false;  // the fit asked for is there; a later zoom is the user's
        return false;
    }
    if (FitRequested) {
        FitRequested = false;
        return true;
    }
    int offX = 0;
    int offY = 0;
    for (const LabelBox& label : labels) {
        if (!IsEqual(label.x, 0)) ++offX;
        if (!IsEqual(label.y, 0)) ++offY;
        if (offX > 1 && offY > 1) return false;
    }
    return true;
}

bool StyleView::ZoomToFit(std::span<const LabelBox> labels, bool skipListRefresh)
{
    FitRequested = true;
    if (skipListRefresh) SkipListRefresh = true;
    if (labels.empty()) return false;
    Scale = FitScale(labels);
    return true;
}

void StyleView::SetOffsetsFromMargins()
{
    XOffset = MarginWidth;
    YOffset = -MarginHeight;
}

ScrollPositions StyleView::ScrollRanges() const
{
    return {ToPixels((MaxX - MinX) * Scale + MarginWidth * kMarginFactor),
            ToPixels((MaxY - MinY) * Scale + MarginHeight * kMarginFactor)};
}

void StyleView::ZoomIn()
{
    Scale = std::min(Scale * kZoomFactor, kMaximumScale);
}

void StyleView::ZoomOut()
{
    Scale = Floored(std::min(Scale * (1 / kZoomFactor), kMaximumScale));
}

void StyleView::Wheel(int delta, int hx, int vy, std::span<const LabelBox> labels)
{
    ScrollX = hx;
    ScrollY = vy;
    ComputeExtents(labels);
    const double wx = PixelToWorldX(MouseX);
    const double wy = PixelToWorldY(MouseY);
    Scale = delta > 0 ? Scale * kZoomFactor : Scale / kZoomFactor;
    Scale = std::max(std::min(Scale, kMaximumScale), kWheelMinimumScale);
    ScrollX = std::max(WorldToPixelX(wx) - (MouseX - hx), 0.0);
    ScrollY = std::max(WorldToPixelY(wy) - (MouseY - vy), 0.0);
    ApplyScroll = true;
}

ScrollPositions StyleView::KeyStep(ViewKey key, int horizontalIncrement, int verticalIncrement)
{
    switch (key) {
        case ViewKey::Right:
            ScrollX += horizontalIncrement;
            break;
        case ViewKey::Left:
            ScrollX -= horizontalIncrement;
            break;
        case ViewKey::Up:
            ScrollY -= verticalIncrement;
            break;
        case ViewKey::Down:
            ScrollY += verticalIncrement;
            break;
        case ViewKey::End:
            break;
    }
    return {ToPixels(ScrollX), ToPixels(ScrollY)};
}

ScrollPositions StyleView::ClickTarget(int hx, int vy, int width, int height) const
{
    // Integer halves round toward zero, as C++ division does.
    return {hx - ((hx + width / 2) - MouseX) / 2, vy - ((vy + height / 2) - MouseY) / 2};
}

std::string StyleView::StatusText(int px, int py) const
{
    return Pair(TruncHundredths(PixelToWorldX(px)), TruncHundredths(PixelToWorldY(py)));
}

std::string LabelHint(const std::string& name, double x, double y)
{
    const std::string c = Pair(RoundHundredths(x), RoundHundredths(y));
    return c + "| Name: " + name + "  " + c;
}

}  // namespace lw
