// What the renderer tests share: a current drawing with a recording renderer, small object builders, and
// golden primitive lists.
#pragma once

#include "drawing/abstractgraphics.h"
#include "drawing/drawingdata.h"
#include "support/recordinggraphics.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace lwtest {

// One node of an object to build.
struct NodeSpec {
    double x = 0.0;
    double y = 0.0;
    int kind = 'L';
    int32_t notch = 0;
    bool notchDir = false;
};

// Appends the nodes to the object; returns the object.
inline lw::ObjectClass* AddNodes(lw::ObjectClass* object, std::initializer_list<NodeSpec> nodes)
{
    for (const NodeSpec& n : nodes) {
        lw::PointClass* node = object->AddNode(n.x, n.y, n.kind);
        node->SetNotchType(n.notch);
        node->SetNotchDir(n.notchDir);
    }
    return object;
}

// The n-th node (from 0) of the object.
inline lw::PointClass* NodeAt(const lw::ObjectClass& object, int n)
{
    lw::PointClass* node = object.Head();
    while (n-- > 0 && node != nullptr) node = node->Next();
    return node;
}

inline void ExpectPoint(lw::PlanePoint actual, lw::PlanePoint expected, const char* what = "")
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

// A drawing made current with a recording renderer on it.
class RenderTest : public ::testing::Test {
protected:
    lw::ObjectClass* Poly(std::initializer_list<NodeSpec> nodes)
    {
        return AddNodes(drawing.NewObject('P'), nodes);
    }

    lw::DrawingData drawing;
    lw::ScopedCurrentDrawing current{drawing};
    RecordingGraphics graphics;
};

// A line as drawn, from its first point to its second, to find lines drawn twice.
inline std::string DirectedSegment(const Primitive& line)
{
    return Coordinate(line.points[0].x) + " " + Coordinate(line.points[0].y) + " " +
           Coordinate(line.points[1].x) + " " + Coordinate(line.points[1].y);
}

// One named drawing of a golden list: it builds objects in a fresh current drawing and draws them.
struct GoldenCase {
    const char* name;
    std::function<void(lw::DrawingData&, RecordingGraphics&)> draw;
};

// Set LW_REGENERATE_GOLDEN=1 to rewrite the golden primitive lists from what the renderer draws now;
// review the difference before committing it.
inline void ExpectGoldenPrimitives(const std::vector<GoldenCase>& cases, const std::string& name)
{
    std::string text;
    for (const GoldenCase& c : cases) {
        lw::DrawingData drawing;
        const lw::ScopedCurrentDrawing current(drawing);
        RecordingGraphics graphics;
        c.draw(drawing, graphics);
        text += "# " + std::string(c.name) + "\n" + graphics.Text();
    }
    const std::string relative = "drawing/" + name;
    const char* regenerate = std::getenv("LW_REGENERATE_GOLDEN");
    if (regenerate && std::string(regenerate) == "1") WriteBytes(DataPath(relative), text);
    const std::string expected = ReadBytes(DataPath(relative));
    ASSERT_FALSE(expected.empty()) << relative << " is missing";
    EXPECT_EQ(text, expected) << relative;
}

}  // namespace lwtest
