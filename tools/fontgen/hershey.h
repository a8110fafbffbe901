// Glyph outlines in Hershey units (y down, baseline at 9, capitals up to -12) and the .jhf reader.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace fontgen {

struct Pt {
    double x = 0;
    double y = 0;
};
using Polyline = std::vector<Pt>;

// One character: its left and right margins and the pen-down polylines.
struct Shape {
    double left = 0;
    double right = 0;
    std::vector<Polyline> lines;
};

struct Box {
    double minX, minY, maxX, maxY;
};

// A .jhf file: its glyphs in file order and by Hershey number.
struct HersheyFont {
    std::vector<Shape> inOrder;
    std::map<int, Shape> byNumber;
};

// Reads a .jhf file; throws std::runtime_error when it cannot be read or is malformed.
HersheyFont ReadJhf(const std::string& path);

// Shape operations. A shape without lines has the box of its margins at the baseline.
Box BoundingBox(const Shape& s);
Shape Moved(Shape s, double dx, double dy);
Shape Scaled(Shape s, double factor, Pt about);
Shape Turned180(Shape s, Pt about);
// The strokes of b added to a, keeping a's margins.
Shape Overlay(Shape a, const Shape& b);
// The shape without the polylines that lie wholly above the given y (the dot of i and j).
Shape WithoutAbove(Shape s, double y);
Shape Hand(double left, double right, std::initializer_list<Polyline> lines);

}  // namespace fontgen
