// Code page 437 shades, box-drawing lines and blocks, drawn in a cell as wide as the space.
#include "cp437.h"

#include <string_view>

namespace fontgen {

namespace {

// The cell in Hershey units: the full height of brackets, centred lines at the middle of capitals.
constexpr double kLeft = -8, kRight = 8, kTop = -16, kBottom = 16, kMiddle = -1.5, kGap = 2;

// Which arms leave the centre, in the order up, down, left, right: 0 none, 1 single, 2 double.
struct Arms {
    int code;
    std::string_view udlr;
};

constexpr Arms kBoxes[] = {
    {0xB3, "1100"}, {0xB4, "1110"}, {0xB5, "1120"}, {0xB6, "2210"}, {0xB7, "0210"}, {0xB8, "0120"},
    {0xB9, "2220"}, {0xBA, "2200"}, {0xBB, "0220"}, {0xBC, "2020"}, {0xBD, "2010"}, {0xBE, "1020"},
    {0xBF, "0110"}, {0xC0, "1001"}, {0xC1, "1011"}, {0xC2, "0111"}, {0xC3, "1101"}, {0xC4, "0011"},
    {0xC5, "1111"}, {0xC6, "1102"}, {0xC7, "2201"}, {0xC8, "2002"}, {0xC9, "0202"}, {0xCA, "2022"},
    {0xCB, "0222"}, {0xCC, "2202"}, {0xCD, "0022"}, {0xCE, "2222"}, {0xCF, "1022"}, {0xD0, "2011"},
    {0xD1, "0122"}, {0xD2, "0211"}, {0xD3, "2001"}, {0xD4, "1002"}, {0xD5, "0102"}, {0xD6, "0201"},
    {0xD7, "2211"}, {0xD8, "1122"}, {0xD9, "1010"}, {0xDA, "0101"},
};

// One arm from the centre to the cell's edge; a double arm is two lines kGap either side.
void AddArm(Shape& s, int direction, int kind)
{
    static constexpr Pt ends[4] = {{0, kTop}, {0, kBottom}, {kLeft, kMiddle}, {kRight, kMiddle}};
    bool vertical = direction < 2;
    for (int i = 0; i < kind; ++i) {
        double offset = kind == 1 ? 0 : (i == 0 ? -kGap : kGap);
        Pt from = vertical ? Pt{offset, kMiddle} : Pt{0, kMiddle + offset};
        Pt to = vertical ? Pt{offset, ends[direction].y} : Pt{ends[direction].x, kMiddle + offset};
        s.lines.push_back({from, to});
    }
}

// Horizontal hatching of a part of the cell, as one zigzag line.
Shape Hatched(double left, double right, double top, double bottom, double step)
{
    Polyline zigzag;
    bool rightward = true;
    for (double y = top; y <= bottom + 1e-9; y += step, rightward = !rightward) {
        zigzag.push_back({rightward ? left : right, y});
        zigzag.push_back({rightward ? right : left, y});
    }
    return Shape{kLeft, kRight, {zigzag}};
}

}  // namespace

void AddBoxDrawing(std::map<int, Shape>& out)
{
    for (const auto& box : kBoxes) {
        Shape s{kLeft, kRight, {}};
        for (int d = 0; d < 4; ++d) AddArm(s, d, box.udlr[d] - '0');
        out[box.code] = s;
    }
    out[0xB0] = Hatched(kLeft, kRight, kTop, kBottom, 4);
    out[0xB1] = Hatched(kLeft, kRight, kTop, kBottom, 2.5);
    out[0xB2] = Hatched(kLeft, kRight, kTop, kBottom, 1.5);
    out[0xDB] = Hatched(kLeft, kRight, kTop, kBottom, 1);
    out[0xDC] = Hatched(kLeft, kRight, kMiddle, kBottom, 1);
    out[0xDD] = Hatched(kLeft, 0, kTop, kBottom, 1);
    out[0xDE] = Hatched(0, kRight, kTop, kBottom, 1);
    out[0xDF] = Hatched(kLeft, kRight, kTop, kMiddle, 1);
}

}  // namespace fontgen
