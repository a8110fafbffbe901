// Generated traces over the fixture project of the import tests: a MACRO entry choosing "Front Long
// Lined", then copies of one entry (an unsnapped "MOVE" of "Pocket", or a "NOTCH" with full drawings).
#pragma once

#include "foundation/numbers.h"

#include <string>
#include <vector>

namespace lwbench {

// One drawn object of the fixture's "Front" drawing: its position (start and end alike), layer and
// vertex kinds, each as "Notch NotchDir PointType".
struct DrawnObject {
    int position;
    int layer;
    std::vector<const char*> vertices;
};

inline const std::vector<DrawnObject>& FrontDrawing()
{
    static const std::vector<DrawnObject> objects{
        {0, 0, {"0 0 Closed", "1 1 Xarc", "0 0 Corner", "0 0 Closed"}},
        {1, 0, {"0 0 Closed", "0 0 Open"}},
        {2, 1, {"0 0 Closed", "0 0 Closed", "0 0 Closed"}},
    };
    return objects;
}

// The "Objects" list of a drawing, indented under a "Begin" or "End" key.
inline void WriteObjects(std::string& out)
{
    out += "      Objects: \n";
    for (const DrawnObject& object : FrontDrawing()) {
        out += "      - EndPos: " + lw::IntToText(object.position) + "\n";
        out += "        Layer: " + lw::IntToText(object.layer) + "\n        Points: \n";
        for (const std::string vertex : object.vertices) {
            const size_t first = vertex.find(' ');
            const size_t second = vertex.find(' ', first + 1);
            out += "        - Notch: " + vertex.substr(0, first) + "\n";
            out += "          NotchDir: " + vertex.substr(first + 1, second - first - 1) + "\n";
            out += "          PointType: " + vertex.substr(second + 1) + "\n";
        }
        out += "        StartPos: " + lw::IntToText(object.position) + "\n";
    }
}

inline void WriteDrawings(std::string& out, bool withBegin)
{
    out += "  Drawings: \n";
    if (withBegin) {
        out += "    Begin: \n";
        WriteObjects(out);
    }
    out += "    End: \n";
    WriteObjects(out);
}

inline std::string MacroEntry()
{
    std::string out = "---\n- Command: MACRO\n";
    WriteDrawings(out, false);
    out += "  HiddenObjects: \n  - 0\n  - 1\n  - 0\n  - 0\n";
    out += "  Inputs: \n  - Index: 0\n    Position: 1\n    Type: Macro Style\n    Value: 1\n";
    return out;
}

// "Pocket" (layer 0, position 1) moved from an unsnapped pick at (1, 2) to the start of its vertex 1.
inline std::string MoveEntry()
{
    std::string out = "- Command: MOVE\n";
    WriteDrawings(out, true);
    out +=
        "  Inputs: \n"
        "  - Position: 1\n    Snap: \n      Type: None\n    Type: Mouse\n    X: 1\n    Y: 2\n"
        "  - Position: 2\n    Snap: \n      End: \n        StartObjPos: 0\n        StartPos: 1\n"
        "      Type: EndPoint\n    Type: Mouse\n    X: 0\n    Y: 0\n";
    out +=
        "  Selections: \n  - Position: 1\n    Selection: \n    - Layer: 0\n      StartPos: 1\n"
        "    Type: Object\n";
    return out;
}

inline std::string NotchEntry()
{
    std::string out = "- Command: NOTCH\n";
    WriteDrawings(out, true);
    return out;
}

}  // namespace lwbench
