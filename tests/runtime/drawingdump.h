// A drawing written as text lines, for tests that check what macro code drew: the marker settings and
// the layers where they differ from those of a new drawing, then every object with its attributes,
// each followed by its nodes.
#pragma once

#include <string>
#include <vector>

namespace lw {
class DrawingData;
class ObjectClass;
class PointClass;
}  // namespace lw

namespace lwtest {

// One line an object, in list order and numbered from 1:
//   object 1: P color=BLUE pattern=NONE line=SOLID_LINE lineWidth=1 layer=0 text="" angle=0 height=1
//   width=1 font="F" symbol=""
// (on one line), with ` name="N"` for a named object and ` group=G` for an object of a group. A colour
// outside the named ones shows its packed number. Then one line a node, numbered by its object and
// from 1 within it:
//   node 1.1: x=1 y=2 kind=O notch=0
// with, when it has a grading arrow, ` arrow="NAME" breaks=KEY:(X,Y) ...`, and ` name="N"` for a named
// node. A node without a kind shows kind=-. First come the marker settings and the layers that differ
// from those of a new drawing, then the groups in the drawing's order:
//   marker: width=36 style="Style name" fabric="Fabric name" notes=" "," "," "
//   layer 3: on=1 name="N" color=RED cutRatio=1 locked=0
//   group 2: name="N"
std::vector<std::string> DrawingLines(const lw::DrawingData& drawing);
std::string ObjectLine(const lw::ObjectClass& object);
std::string NodeLine(const lw::PointClass& node);

}  // namespace lwtest
