// A renderer for tests that records every primitive with the drawing state it is drawn in, as records and
// as one text line each.
#pragma once

#include "drawing/abstractgraphics.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lwtest {

// One primitive as the renderer received it.
struct Primitive {
    std::string kind;                    // line, polygon, circle, cross, plus, setpixel, getpixel, character
    std::vector<lw::PlanePoint> points;  // world coordinates
    int size = 0;                        // marker size in pixels (cross, plus)
    int lineStyle = 0;                   // the line-style code a plus sign is drawn with
    char character = 0;                  // the character of an outline-font character
    lw::ColorType color;
    int penStyle = 0;
    int penWidth = 1;
    bool xorMode = false;
    int fill = 0;  // fill code of the fill pattern
};

// The line of a primitive: "line x1 y1 x2 y2 [rgb r,g,b style s width w xor x fill f]", coordinates
// with 6 decimals (-0 written as 0); "+layer" follows the colour when it has the use-layer flag.
std::string PrimitiveText(const Primitive& primitive);
// A coordinate with 6 decimals, -0 written as 0.
std::string Coordinate(double value);

class RecordingGraphics : public lw::AbstractGraphics {
public:
    std::vector<Primitive> primitives;

    // Every primitive's line, each ended by a line feed.
    std::string Text() const;
    // The primitives of one kind.
    std::vector<Primitive> OfKind(const std::string& kind) const;
    void Clear() { primitives.clear(); }

    // Answers of the hooks; unset ones give the base renderer's defaults.
    std::optional<bool> stopDrawing;
    std::optional<int> gradeUnitMode;
    std::optional<int> gradeLabelMode;
    std::optional<int> lengthUnitMode;
    std::optional<bool> showGradeArrows;
    std::optional<bool> showGradeArrowNames;
    std::optional<bool> showGradeValues;
    std::function<double(double)> toDisplayUnits;

    bool StopDrawing() override;
    int GradeUnitMode() override;
    double ToDisplayUnits(double value) override;
    int GradeLabelMode() override;
    bool ShowGradeArrows() override;
    bool ShowGradeArrowNames() override;
    bool ShowGradeValues() override;
    int LengthUnitMode() override;

    void DrawLine(double x1, double y1, double x2, double y2) override;
    lw::ColorType SetPixel(double x, double y, const lw::ColorType& color) override;
    lw::ColorType GetPixel(double x, double y) override;
    void DrawPolygon(std::span<const lw::PlanePoint> points) override;
    void DrawNodeCircle(const lw::PointClass& node) override;
    double DrawFontCharacter(char c, double x, double y, double angle, double height, double width,
                             const lw::FontTypeClass& font, double unit) override;
    void DrawCross(double x, double y, int halfSize) override;
    lw::DevicePoint WorldToDevice(double x, double y) override;
    lw::PlanePoint DeviceToWorld(int px, int py) override;
    double PageWidth() override { return 8.5 * printerScale; }
    double PageHeight() override { return 11.0 * printerScale; }
    bool HasPrinter() override { return false; }
    void DrawPlus(double x, double y, int size, int lineStyle) override;

private:
    Primitive& Record(const char* kind, std::initializer_list<lw::PlanePoint> points);
};

}  // namespace lwtest
