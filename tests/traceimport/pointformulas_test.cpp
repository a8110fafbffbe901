// The builders of the edit commands: every point and measurement compared whole (kind, name, flags and
// the four lists in order), where they go, the names they take, and the vertices they append.
#include "traceimport/importfixture.h"

#include "model/definitions.h"
#include "traceimport/commands/pointformulas.h"
#include "traceimport/preparation.h"

#include <gtest/gtest.h>

#include <functional>

namespace lwtest {
namespace {

using lw::CommandType;
using lw::StyleTree;

// Calls the builders directly on a command that has been begun, with no import of an entry in
// between, and compares the text of what they return. The constructor begins that command, which
// every test then passes on. Tests that loop over cases build the project anew for each one, so
// root() looks the front piece's root style up at each call instead of keeping a reference.
class PointFormulasTest : public ImportStepTest {
protected:
    PointFormulasTest() { Begin(); }
    StyleTree& root() { return *front().Root; }
};

// Two layouts appear in the expected texts. Points placed by offsets or intersections list "From"
// first and carry all four X and Y constants; those that move, turn or mirror a point list "To"
// first and carry fewer constants. The order counts, as the texts are compared whole.
TEST_F(PointFormulasTest, EveryPointBuilderSetsItsEntriesInOrder)
{
    using Build = std::function<lw::pMacPointType(CommandType&, StyleTree&)>;
    struct Case {
        const char* name;
        Build build;
        const char* expected;
    };
    const Case cases[] = {
        {"coordinate",
         [](CommandType& c, StyleTree& s) {
             // The two numbers are offsets: 1.5 and -2 become X_Off and Y_Off, while both divisors
             // stay 1.
             return lw::MakeCoordinatePoint(c, s, "Scale Center", "Start", 1.5, -2);
         },
         "Cord Scale Center Vis=0 UseParent=0\nPoints: From=Start\nMeasures: X_Meas=(None) Y_Meas=(None)\n"
         "Strings:\nConstants: X_Off=1.5 X_Div=1 Y_Off=-2 Y_Div=1"},
        {"center", [](CommandType& c, StyleTree& s) { return lw::MakeCenterPoint(c, s, "Center", "A", "B"); },
         "Cent Center Vis=0 UseParent=0\nPoints: From=A To=B\nMeasures: X_Meas=(None) Y_Meas=(None)\n"
         "Strings:\nConstants: X_Off=0 X_Div=1 Y_Off=0 Y_Div=1"},
        {"measured coordinate",
         [](CommandType& c, StyleTree& s) {
             // Here the two numbers are divisors: -1 becomes X_Div, and both offsets stay 0.
             return lw::MakeMeasuredCoordinatePoint(c, s, "Circle", "K", "Radius", "(None)", -1, 1);
         },
         "Cord Circle Vis=0 UseParent=0\nPoints: From=K\nMeasures: X_Meas=Radius Y_Meas=(None)\n"
         "Strings:\nConstants: X_Off=0 X_Div=-1 Y_Off=0 Y_Div=1"},
        {"line line",
         [](CommandType& c, StyleTree& s) {
             // The names are taken in pairs: A and B fill From and FromEnd, C and K fill To and
             // ToEnd.
             return lw::MakeLineLineIntersection(c, s, "Intersect", "A", "B", "C", "K");
         },
         "LineLineInter Intersect Vis=0 UseParent=0\nPoints: From=A FromEnd=B To=C ToEnd=K\n"
         "Measures: X_Meas=(None) Y_Meas=(None)\nStrings:\nConstants: X_Off=0 X_Div=1 Y_Off=0 Y_Div=1"},
        {"arc line",
         [](CommandType& c, StyleTree& s) {
             // The arc takes the first three names and the line the last two, so there is no
             // ToCorner entry. The kind is written with spaces here, unlike "LineLineInter".
             return lw::MakeArcLineIntersection(c, s, "Intersect", "A", "B", "C", "K", "Start");
         },
         "Arc Line Inter Intersect Vis=0 UseParent=0\nPoints: From=A FromCorner=B FromEnd=C To=K "
         "ToEnd=Start\n"
         "Measures: X_Meas=(None) Y_Meas=(None)\nStrings:\nConstants: X_Off=0 X_Div=1 Y_Off=0 Y_Div=1"},
        {"arc arc",
         [](CommandType& c, StyleTree& s) {
             // Three names for each arc. A is given twice, as From and as ToEnd, and both entries
             // keep it.
             return lw::MakeArcArcIntersection(c, s, "Intersect", "A", "B", "C", "K", "Start", "A");
         },
         "Arc Arc Inter Intersect Vis=0 UseParent=0\n"
         "Points: From=A FromCorner=B FromEnd=C To=K ToCorner=Start ToEnd=A\n"
         "Measures: X_Meas=(None) Y_Meas=(None)\nStrings:\nConstants: X_Off=0 X_Div=1 Y_Off=0 Y_Div=1"},
        {"resize",
         [](CommandType& c, StyleTree& s) { return lw::MakeResizePoint(c, s, "A", "Scale Center", "Scale"); },
         "Resize A(2) Vis=0 UseParent=0\nPoints: From=Scale Center To=A\nMeasures: X_Meas=Scale "
         "Y_Meas=(None)\n"
         "Strings:\nConstants: X_Off=0 X_Div=1 Y_Off=0 Y_Div=1"},
        {"scale",
         [](CommandType& c, StyleTree& s) {
             // The point to scale is passed first but ends up in To, and the centre in From. The
             // new point is named after the scaled one: "A" is taken, so it becomes "A(2)".
             return lw::MakeScalePoint(c, s, "A", "Resize Center", "ResizeX", "ResizeY");
         },
         "Scale A(2) Vis=0 UseParent=0\nPoints: From=Resize Center To=A\nMeasures: X_Meas=ResizeX "
         "Y_Meas=ResizeY\n"
         "Strings:\nConstants: X_Off=0 X_Div=1 Y_Off=0 Y_Div=1"},
        {"rectangle",
         [](CommandType& c, StyleTree& s) { return lw::MakeRectanglePoint(c, s, "Rect", "B", "A"); },
         "Rect Rect Vis=0 UseParent=0\nPoints: From=B To=A\nMeasures: X_Meas=(None) Y_Meas=(None)\n"
         "Strings:\nConstants: X_Off=0 X_Div=1 Y_Off=0 Y_Div=1"},
        {"rotate",
         [](CommandType& c, StyleTree& s) { return lw::MakeRotatePoint(c, s, "A", "K", "Rotate Angle"); },
         "Rotate A(2) Vis=1 UseParent=0\n"
         "Points: To=A ToEnd=Start From=K FromEnd= FromCorner=Start ToCorner=Start\n"
         "Measures: X_Meas=Rotate Angle\nStrings:\nConstants: X_Div=1 Y_Div=0 X_Off=0"},
        {"rotate distance",
         [](CommandType& c, StyleTree& s) {
             // Unlike in the rotate case, the turned point A goes into FromCorner, and To and
             // ToEnd stay empty.
             return lw::MakeRotateDistancePoint(c, s, "A", "K", "B", "Rotate Distance");
         },
         "RotateDist A(2) Vis=1 UseParent=0\nPoints: To= ToEnd= From=K FromEnd=B FromCorner=A "
         "ToCorner=Start\n"
         "Measures: X_Meas=Rotate Distance\nStrings:\nConstants: X_Div=1 Y_Div=0 X_Off=0"},
        {"move",
         [](CommandType& c, StyleTree& s) {
             // The names are given in the order of the struct's fields, which is not the order in
             // which the point lists them. No measurement and no X_Off entry is made, unlike for a
             // rotation.
             return lw::NewRelativePoint(c, s, true, "B", lw::kMoveCode,
                                         {.from = "MoveStart",
                                          .fromEnd = "MoveEnd",
                                          .to = "B",
                                          .toEnd = "Start",
                                          .fromCorner = "Start",
                                          .toCorner = "Start"},
                                         0, 0);
         },
         "Move B(2) Vis=1 UseParent=0\n"
         "Points: To=B ToEnd=Start From=MoveStart FromEnd=MoveEnd FromCorner=Start ToCorner=Start\n"
         "Measures:\nStrings:\nConstants: X_Div=0 Y_Div=0"},
        {"mirror",
         [](CommandType& c, StyleTree& s) {
             // Empty names stay as empty entries; they are neither left out nor filled with
             // "Start".
             return lw::NewRelativePoint(
                 c, s, true, "C", lw::kMirrorCode,
                 {.from = "A", .fromEnd = "", .to = "C", .toEnd = "", .fromCorner = "", .toCorner = ""}, 0,
                 0);
         },
         "Mirror C(2) Vis=1 UseParent=0\nPoints: To=C ToEnd= From=A FromEnd= FromCorner= ToCorner=\n"
         "Measures:\nStrings:\nConstants: X_Div=0 Y_Div=0"},
        {"offset kind",
         [](CommandType& c, StyleTree& s) {
             // An empty wanted name gives the point the name "1"; "Corner" is its kind.
             return lw::NewOffsetPoint(c, s, true, "", "Corner", "K", 0.5, 0);
         },
         "Corner 1 Vis=0 UseParent=0\nPoints: From=K\nMeasures: X_Meas=(None) Y_Meas=(None)\n"
         "Strings:\nConstants: X_Off=0.5 X_Div=1 Y_Off=0 Y_Div=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three cases ask for the name "Intersect"; in a project kept from case to case, the
        // second of them would get a numbered name.
        BuildTraceProject();
        const lw::pMacPointType point = c.build(*command, root());
        ASSERT_TRUE(point);
        EXPECT_EQ(ItemText(*point), c.expected);
        // The returned pointer is the one that the style holds at the end of its list and that the
        // project finds by name, so a caller may go on working with it.
        EXPECT_EQ(root().Data.Points.back(), point);
        EXPECT_EQ(project().FindPoint(point->Name), point);
    }
}

TEST_F(PointFormulasTest, EveryMeasurementBuilderSetsItsEntriesInOrderAndIsAppended)
{
    using Build = std::function<lw::pMeasureType(CommandType&)>;
    struct Case {
        const char* name;
        Build build;
        const char* expected;
    };
    const Case cases[] = {
        {"value", [](CommandType& c) { return lw::MakeValueMeasure(c, "Scale", 1.25); },
         "MATH Scale\nPoints:\nMeasures: To=(None) From=(None)\nStrings:\n"
         "Constants: OrigValue=0 Offset=1.25 ToScale_Div=1 FromScale_Div=1"},
        {"angle",
         [](CommandType& c) {
             // The middle name, the centre of the angle, becomes To; the start becomes From and
             // the end FromEnd.
             return lw::MakeAngleMeasure(c, "Rotate Points Angle", "RotateStart", "RotateAbout", "RotateEnd");
         },
         "ANGLE Rotate Points Angle\nPoints: To=RotateAbout From=RotateStart FromEnd=RotateEnd\nMeasures:\n"
         "Strings:\nConstants: OrigValue=0"},
        {"distance", [](CommandType& c) { return lw::MakeDistanceMeasure(c, "Radius", "Center", "Rim"); },
         "DIST Radius\nPoints: To=Rim From=Center\nMeasures:\nStrings:\nConstants: OrigValue=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildTraceProject();
        const std::size_t before = project().Measurements.size();
        const lw::pMeasureType measure = c.build(*command);
        EXPECT_EQ(ItemText(*measure), c.expected);
        ASSERT_EQ(project().Measurements.size(), before + 1);
        EXPECT_EQ(project().Measurements.back(), measure);
        // Built a second time only after the list's size and last item are checked, since this
        // call appends another measurement. The taken name "Scale" becomes "Scale(2)".
        const std::string second = c.build(*command)->Name;
        EXPECT_EQ(second, measure->Name + "(2)");
    }
}

// With the measurement kinds' definitions loaded, a new measurement holds the definition's entries
// first; setting one of them replaces its value in place.
TEST_F(PointFormulasTest, AValueMeasurementFollowsTheEntriesOfItsDefinition)
{
    // Has to be in the list before the measurement is made. Offset then stands first and takes 2.5
    // in place, Factor keeps 0, and the entries that the definition lacks follow: OrigValue,
    // ToScale_Div and FromScale_Div.
    lw::MeasureWidgetList.AddAtTail(MakeDefinition("MATH", {}, {}, {"Offset", "Factor"}, {}));
    const lw::pMeasureType measure = lw::MakeValueMeasure(*command, "Scale", 2.5);
    EXPECT_EQ(ItemText(*measure),
              "MATH Scale\nPoints:\nMeasures: To=(None) From=(None)\nStrings:\n"
              "Constants: Offset=2.5 Factor=0 OrigValue=0 ToScale_Div=1 FromScale_Div=1");
}

// The wanted name when free, else the first free of its numbered forms; a wanted name that is numbered
// already counts on from its number.
TEST_F(PointFormulasTest, NamesAreMadeUniqueOverEveryStyle)
{
    struct Case {
        const char* wanted;
        const char* made;
    };
    // "A" and "A(2)" are both taken, so wanting "A" gives "A(3)". Wanting "A(2)" counts on from 2
    // and gives "A(3)" too, not "A(2)(2)". "A(5)" is free and stays, although "A(3)" is free as
    // well.
    const Case cases[] = {
        {"A", "A(3)"}, {"A(2)", "A(3)"}, {"A(5)", "A(5)"}, {"Scale Center", "Scale Center"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        BuildTraceProject();
        // Added to the back piece while the new point goes into the front one: a search of the
        // front styles alone would hand out "A(2)" twice.
        AddTracePoint(backRoot(), "A(2)", 0, 0);
        EXPECT_EQ(lw::MakeCoordinatePoint(*command, root(), c.wanted, "Start", 0, 0)->Name, c.made);
    }
}

// A point inserted into a style ends its list; a clone of it, marked to follow its parent, ends the list
// of every style below, and no other style gets one.
TEST_F(PointFormulasTest, APointGoesIntoTheStyleAndEveryStyleBelowIt)
{
    struct Case {
        const char* style;
        std::vector<const char*> holders;
    };
    // The holders stand in the order in which the project visits its styles, and the lists are
    // compared in that order.
    const Case cases[] = {
        {"Front", {"Front", "Front Short", "Front Long", "Front Long Lined", "Front Cropped"}},
        {"Front Long", {"Front Long", "Front Long Lined"}},
        {"Front Cropped", {"Front Cropped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        BuildTraceProject();
        StyleTree& style = *front().FindStyle(c.style);
        const lw::pMacPointType point = lw::MakeCoordinatePoint(*command, style, "P", "A", 1, 2);
        std::vector<const char*> holders;
        project().EachStyle([&](StyleTree& each) {
            // Only the last point is looked at, so a clone put anywhere else in the list counts as
            // missing. This needs every style to hold at least one point.
            const lw::pMacPointType last = each.Data.Points.back();
            if (last->Name != "P") return;
            holders.push_back(each.Data.Caption.c_str());
            EXPECT_EQ(last->UseParent, &each != &style);
            // The style itself holds the returned point; each style below holds an object of its
            // own.
            EXPECT_EQ(last == point, &each == &style);
            std::string text = ItemText(*last);
            // The flag is the one difference allowed between a clone and the point. It is evened
            // out in the text, 11 characters for 11, so that all the rest can be compared whole.
            if (last->UseParent) text.replace(text.find("UseParent=1"), 11, "UseParent=0");
            EXPECT_EQ(text, ItemText(*point));
        });
        // Compared as strings, since comparing the character pointers would compare addresses.
        EXPECT_EQ(std::vector<std::string>(holders.begin(), holders.end()),
                  std::vector<std::string>(c.holders.begin(), c.holders.end()));
    }
}

TEST_F(PointFormulasTest, VerticesAreAppendedOwnedByTheObjectWithoutAHandler)
{
    lw::ObjectType object;
    lw::ObjectType& outline = *root().Data.Objects.PeekHead();
    // The source gets values that a new vertex does not have, such as the divisor 2 and the
    // position (4, -1.5), so that a field left out of the copy shows.
    lw::ConnectionType& curve = *outline.ConnectionAt(1);  // A: curve start with a notch and its direction
    curve.XOffset.Measure = "Ease";
    curve.XOffset.Divisor = 2;
    curve.YOffset.Offset = 0.25;
    curve.PointX = 4;
    curve.PointY = -1.5;

    lw::ConnectionType* copy = lw::AppendVertexCopy(*command, object, curve, "A(2)");
    lw::ConnectionType* line = lw::AppendNewVertex(*command, object, "K", lw::kOpenEndVertex);
    // The copy takes over "/1#1*" from the curve and changes only the point's name. The new vertex
    // shows "/3" from its given kind, and the object still reads as closed after an open end is
    // added.
    EXPECT_EQ(VerticesText(object), "closed A(2)/1#1* K/3");
    ASSERT_EQ(object.ConnectionAt(0), copy);
    ASSERT_EQ(object.ConnectionAt(1), line);
    for (const lw::ConnectionType* vertex : {copy, line}) {
        // The owner must be the object appended to; one carried over from the source vertex would
        // still name the outline.
        EXPECT_EQ(vertex->Owner, &object);
        EXPECT_EQ(vertex->Handler(), nullptr);
    }
    EXPECT_EQ(copy->XOffset.Text(), curve.XOffset.Text());
    EXPECT_EQ(copy->YOffset.Text(), curve.YOffset.Text());
    EXPECT_EQ(copy->PointX, 4);
    EXPECT_EQ(copy->PointY, -1.5);
    // A new vertex starts without a measurement, with divisor 1 and offset 0, whatever the vertex
    // before it holds.
    EXPECT_EQ(line->XOffset.Text(), "(None) / 1 + 0");
    EXPECT_EQ(line->YOffset.Text(), "(None) / 1 + 0");
    EXPECT_EQ(line->PointX, 0);
    EXPECT_EQ(VerticesText(outline), "closed Start/0 A/1#1* B/2 C/0");  // the source is unchanged
}

}  // namespace
}  // namespace lwtest
