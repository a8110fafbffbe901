// The statement block of one object in each mode and unit, compared with its exact text; the quoting
// of texts written into string literals, read back through the parser and the evaluator.
#include "macrolang/hostservicesheadless.h"
#include "macrolang/interp.h"
#include "macrolang/parse.h"
#include "macrowriter/macrofixtures.h"
#include "macrowriter/sections.h"

#include <gtest/gtest.h>

#include <functional>

namespace lwtest {
namespace {

// Builds small drawing objects in memory, has the writer turn them into macro statements and
// checks those statements as text. A test adds an object to the base style, sets its vertices,
// offsets, texts or variables, calls Write() and compares the result with a string put together
// from Head() and Index(). The constructor's point names and its one measurement fix the numbers
// x[1] to x[3] and Var[0] that the expected strings rely on. Later tests go further than text:
// they wrap the output in a main() and parse it, and ReadBack() also runs a program to see what
// value a quoted literal yields.
class ObjectCodeTest : public MacroTest {
protected:
    // Runs before each test body, so the expected strings can name fixed numbers: P1, P2 and P3
    // become points 1, 2 and 3, number 0 being what "Start" gives, and Chest becomes measurement
    // 0. Registering another name or measurement ahead of these would shift every x[...], y[...]
    // and Var[...] in the file.
    ObjectCodeTest()
    {
        RegisterPointNames({"P1", "P2", "P3"});
        AddMeasure("Chest");
    }

    // The object is taken by reference and written as it stands at the call, so a test can change
    // one field between two calls and compare the two blocks. The style handed over is the base
    // style even for an object that belongs to another piece.
    std::string Write(lw::ObjectType& object, int mode, bool metric, bool languages = false)
    {
        return lw::WriteObject(Drawing(mode, metric, languages), &baseStyle(), object);
    }

    // The comment and the hide test that open the block of the object.
    std::string Head(const std::string& name)
    {
        // The brace opened here is closed by the "    }\n" that each expected text ends with. The
        // name goes in unescaped, so this helper suits plain names and not ones holding line feeds
        // or NULs.
        return "\n  //Object " + name + "\n  if (HideObj[" + Index(name) + "] == 0)\n    {\n";
    }
    // Asks the project at the time of the call, so the object must have been added before its
    // number is used in an expected text.
    std::string Index(const std::string& name) { return std::to_string(project().ObjectIndex(name)); }
};

TEST_F(ObjectCodeTest, OutlineEndsOpenUnlessClosed)
{
    lw::ObjectType& outline = AddObject(baseStyle(), "O", lw::kDrawObject, {"P1", "P2", "P3"});
    const std::string k = Index("O");
    // The closing brace stands on the same line as name_object because, without languages and
    // outside mode 2, the naming statement is written without a line end.
    const std::string open = Head("O") + "\n  Obj[" + k + "] = newobject(\"poly\");\n" +
                             "  current_point=addpoint(x[1],y[1],\"LINE\");\n"
                             "  current_point=addpoint(x[2],y[2],\"LINE\");\n"
                             "  current_point=addpoint(x[3],y[3],\"OPEN\");\n"
                             "    name_object(Obj[" +
                             k + "],\"O\");    }\n";
    outline.Closed = false;
    EXPECT_EQ(Write(outline, 0, true), open);
    outline.Closed = true;
    std::string closed = open;
    // Both quoted words are six characters long, so swapping "OPEN" for "LINE" leaves the rest of
    // the text untouched. This shows that closing an outline changes the kind of its last vertex
    // and nothing else in the block.
    closed.replace(closed.find("\"OPEN\""), 6, "\"LINE\"");
    EXPECT_EQ(Write(outline, 0, true), closed);
}

TEST_F(ObjectCodeTest, VertexKindsAndNotches)
{
    // Each row holds the end of the addpoint statement and, after its first line feed, the notch
    // statement if there is one. Notch 0 writes no notch statement, nor does an arc corner with
    // notch 3, although a line vertex with notch 3 gets a "TAB". The number 9 falls outside the
    // named notches and gives "NONE". The last argument is 0 when the direction is true and 1 when
    // it is false. The final row is a line vertex that reads "OPEN" because it ends an object that
    // is not closed.
    struct Vertex {
        int kind, notch;
        bool direction;
        const char* lines;
    } const vertices[] = {
        {lw::kLineVertex, 1, false, "\"LINE\");\n  notch_type(current_point,\"NOTCH\",1);\n"},
        {lw::kArcStartVertex, 2, true, "\"XARC_START\");\n  notch_type(current_point,\"DBL_NOTCH\",0);\n"},
        {lw::kArcCornerVertex, 3, false, "\"XARC_CORNER\");\n"},
        {lw::kOpenEndVertex, 4, false, "\"OPEN\");\n  notch_type(current_point,\"DBL_TAB\",1);\n"},
        {lw::kLineVertex, 3, false, "\"LINE\");\n  notch_type(current_point,\"TAB\",1);\n"},
        {lw::kLineVertex, 5, false, "\"LINE\");\n  notch_type(current_point,\"BTN\",1);\n"},
        {lw::kLineVertex, 0, true, "\"LINE\");\n"},
        {lw::kLineVertex, 9, false, "\"OPEN\");\n  notch_type(current_point,\"NONE\",1);\n"},
    };
    // Both objects start without vertices, since the loop below appends them one by one with kinds
    // and notches that the fixture helper is not given.
    lw::ObjectType& outline = AddObject(baseStyle(), "O", lw::kDrawObject, {});
    outline.Closed = false;
    lw::ObjectType& dimension = AddObject(baseStyle(), "D", lw::kDimObject, {});
    dimension.Closed = false;
    std::string outlineLines;
    std::string dimensionLines;
    for (const Vertex& v : vertices) {
        for (lw::ObjectType* object : {&outline, &dimension}) {
            // A vertex is made for each object separately, because its constructor takes the
            // object it belongs to; the two connection lists must not share one.
            auto* vertex = new lw::ConnectionType(object, nullptr, "P2");
            vertex->Kind = v.kind;
            vertex->Notch = v.notch;
            vertex->NotchDir = v.direction;
            object->Connections.AddAtTail(vertex);
        }
        const std::string lines = v.lines;
        outlineLines += "  current_point=addpoint(x[2],y[2]," + lines;
        // Cutting after the first line feed keeps the addpoint statement and drops the notch
        // statement. For the row `"LINE");\n` with notch 0 the cut keeps the whole string, so the
        // dimension's text equals the outline's there.
        dimensionLines += "  current_point=addpoint(x[2],y[2]," + lines.substr(0, lines.find('\n') + 1);
    }
    EXPECT_EQ(Write(outline, 0, true), Head("O") + "\n  Obj[" + Index("O") + "] = newobject(\"poly\");\n" +
                                           outlineLines + "    name_object(Obj[" + Index("O") +
                                           "],\"O\");    }\n");
    EXPECT_EQ(Write(dimension, 0, true),
              Head("D") + "\n  Obj[" + Index("D") +
                  "] = newobject(\"DIM\",\"USELAYERCOLOR\",\"NONE\",\"SOLID_LINE\",0);\n" + dimensionLines +
                  "    name_object(Obj[" + Index("D") + "],\"D\");    }\n")
        << "only outlines get notches";
}

TEST_F(ObjectCodeTest, VertexOffsetsFollowTheUnit)
{
    lw::ObjectType& outline = AddObject(baseStyle(), "O", lw::kDrawObject, {"P3", "P1"});
    outline.Closed = true;
    // Vertex 0 lies on P3 and gets a plain offset in y; vertex 1 lies on P1 and gets a measured
    // offset in x. Its own offset stays 0 but is still written, as "0 + Var[0]/4", because a
    // measurement is named.
    outline.ConnectionAt(0)->YOffset.Offset = 0.25;
    outline.ConnectionAt(1)->XOffset.Measure = "Chest";
    outline.ConnectionAt(1)->XOffset.Divisor = 4;
    // Vertex coordinates are divided by 2.54 when the drawing is metric and the mode is 1 or 2;
    // mode 0 leaves them alone even when metric. The sum keeps its parentheses, so that in
    // (y[3]+0.25)/2.54 the division covers the point and the offset together.
    struct Case {
        int mode;
        bool metric;
        const char* first;
        const char* second;
    } const cases[] = {
        {0, true, "x[3],(y[3]+0.25)", "(x[1]+0 + Var[0]/4),y[1]"},
        {1, true, "x[3]/2.54,(y[3]+0.25)/2.54", "(x[1]+0 + Var[0]/4)/2.54,y[1]/2.54"},
        {2, true, "x[3]/2.54,(y[3]+0.25)/2.54", "(x[1]+0 + Var[0]/4)/2.54,y[1]/2.54"},
        {1, false, "x[3],(y[3]+0.25)", "(x[1]+0 + Var[0]/4),y[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.metric ? " metric" : " inches"));
        const std::string text = Write(outline, c.mode, c.metric);
        // The search text holds both statements back to back, so it also proves their order and
        // that nothing is written between them.
        EXPECT_NE(text.find("  current_point=addpoint(" + std::string(c.first) +
                            ",\"LINE\");\n"
                            "  current_point=addpoint(" +
                            c.second + ",\"LINE\");\n"),
                  std::string::npos)
            << text;
    }
}

TEST_F(ObjectCodeTest, TextObjectPerLanguage)
{
    lw::ObjectType& text = AddObject(baseStyle(), "Label", lw::kTextObject, {"P1"});
    text.Text = "Front";
    text.Variable(lw::kAngleVariable).Offset = 90;
    text.Variable(lw::kHeightVariable).Offset = 1.5;
    text.ConnectionAt(0)->Notch = 1;  // no notch on a text
    const std::string k = Index("Label");
    // The angle of 90 is multiplied by 0.0174532925199433, which gives 1.5707963267949 at 15
    // significant digits with the trailing zero dropped. The height of 1.5 appears twice, as two
    // equal arguments.
    const std::string create =
        "    Obj[" + k + "] = newobject(\"Text\",\"Front\",1.5707963267949,1.5,1.5,\"Cutwright\");\n";
    const std::string vertex = "  current_point=addpoint(x[1],y[1],\"LINE\");\n";
    std::string sections;
    std::string names;
    // With languages on, the create and the name statements are repeated under seven tests, lang 0
    // to 6, while the vertex statement is written once between the two groups. The vertices can be
    // shared because each run of the macro creates the text under one value of lang.
    for (int n = 0; n < 7; ++n) {
        const std::string lang = "if (lang == " + std::to_string(n) + ")";
        sections += "  " + lang + "\n    {\n" + create + "    }\n";
        names += "    " + lang + " { name_object(Obj[" + k + "],\"Label\"); }\n";
    }
    EXPECT_EQ(Write(text, 1, false, true), Head("Label") + sections + "\n" + vertex + names + "    }\n");
    // Mode 2 adds a layer statement. It follows name_object on the same line, since the naming
    // statement has no line end without languages, and brings its own line end before the closing
    // brace.
    EXPECT_EQ(Write(text, 2, false), Head("Label") + create + "\n" + vertex + "    name_object(Obj[" + k +
                                         "],\"Label\");  layer(Obj[" + k + "], 0);\n    }\n");
}

TEST_F(ObjectCodeTest, MeasureVariablesAndTheirScaling)
{
    lw::ObjectType& text = AddObject(baseStyle(), "T", lw::kTextObject, {});
    text.Text = "Say \"x\"";
    text.Variable(lw::kAngleVariable).Offset = 90;
    text.Variable(lw::kAngleVariable).Measure = "Chest";
    text.Variable(lw::kHeightVariable).Offset = 1.5;
    text.Variable(lw::kHeightVariable).Measure = "Chest";
    text.Variable(lw::kHeightVariable).Divisor = 4;
    // The insertion takes its height from one variable with a measurement and its width from one
    // without, so a single row shows both forms: "0.78740157480315 + Var[0]/4" and the bare number
    // 1.18110236220472.
    lw::ObjectType& insertion = AddObject(baseStyle(), "I", lw::kInsertionObject, {});
    insertion.Symbol = "Star";
    insertion.Variable(lw::kHeightVariable).Offset = 2;
    insertion.Variable(lw::kHeightVariable).Measure = "Chest";
    insertion.Variable(lw::kHeightVariable).Divisor = 4;
    insertion.Variable(lw::kWidthVariable).Offset = 3;
    // A factor other than 1 puts the whole sum in parentheses, with a space in front, so that it
    // multiplies the offset and the measurement alike. The divisor was not set and is written as
    // 1.
    const std::string angle = " (90 + Var[0]/1) * 0.0174532925199433";
    // The two kinds scale differently. In mode 1 with centimetres the text height becomes 1.5/2.54
    // = 0.590551181102362 and its divisor 4 * 2.54 = 10.16, while in mode 0 it stays as entered.
    // The insertion's offsets are divided by 2.54 in both metric rows, 2 to 0.78740157480315 and 3
    // to 1.18110236220472, but its divisor stays 4. In inches neither changes.
    struct Case {
        int mode;
        bool metric;
        const char* height;
        const char* insertion;
    } const cases[] = {
        {0, true, "1.5 + Var[0]/4", "0.78740157480315 + Var[0]/4,1.18110236220472"},
        {1, true, "0.590551181102362 + Var[0]/10.16", "0.78740157480315 + Var[0]/4,1.18110236220472"},
        {2, false, "1.5 + Var[0]/4", "2 + Var[0]/4,3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.metric ? " metric" : " inches"));
        EXPECT_NE(Write(text, c.mode, c.metric)
                      .find("newobject(\"Text\",\"Say \\\"x\\\"\"," + angle + "," + c.height + "," +
                            c.height + ",\"Cutwright\");\n"),
                  std::string::npos);
        EXPECT_NE(Write(insertion, c.mode, c.metric)
                      .find("\n  Obj[" + Index("I") + "] = newobject(\"SYMBOL\",\"Star\",0," + c.insertion +
                            ",0,\"NONE\",\"SOLID_LINE\",0);\n"),
                  std::string::npos);
    }
    // The stored measure-variables keep their values.
    EXPECT_EQ(text.Variable(lw::kHeightVariable).Offset, 1.5);
    EXPECT_EQ(insertion.Variable(lw::kWidthVariable).Offset, 3);
}

TEST_F(ObjectCodeTest, OtherKindAndLayerOfItsPiece)
{
    lw::PieceType& back = AddPiece("Back");
    // Kind 7 has no create statement, so the first vertex follows the head directly, without the
    // blank line other kinds have; the vertices and the name are still written. The object hangs
    // from the root of Back while Write() passes the base style, so the expected layer 1 shows
    // that the number comes from the object's own piece.
    lw::ObjectType& other = AddObject(*back.Root, "X", 7, {"P2"});
    other.Closed = false;
    const std::string k = Index("X");
    EXPECT_EQ(Write(other, 2, false), Head("X") + "  current_point=addpoint(x[2],y[2],\"OPEN\");\n" +
                                          "    name_object(Obj[" + k + "],\"X\");  layer(Obj[" + k +
                                          "], 1);\n    }\n");
}

// The block of every object kind in the modes and units that change it, written out in full.
TEST_F(ObjectCodeTest, EveryKindInFull)
{
    lw::ObjectType& outline = AddObject(baseStyle(), "O", lw::kDrawObject, {"P1", "P2", "P3"});
    outline.Closed = false;  // the last vertex is a curve corner: no "OPEN" for it
    // A plain offset on the first vertex gives (x[1]+0.5) in mode 0 and (x[1]+0.5)/2.54 in metric
    // mode 2, while y carries no offset and stays a bare y[1].
    outline.ConnectionAt(0)->XOffset.Offset = 0.5;
    outline.ConnectionAt(0)->Notch = 2;
    outline.ConnectionAt(0)->NotchDir = true;
    outline.ConnectionAt(1)->Kind = lw::kArcStartVertex;
    outline.ConnectionAt(2)->Kind = lw::kArcCornerVertex;
    outline.ConnectionAt(2)->Notch = 1;
    lw::ObjectType& text = AddObject(baseStyle(), "T", lw::kTextObject, {"P2"});
    text.Text = "Hi";
    text.Variable(lw::kAngleVariable).Offset = 90;
    text.Variable(lw::kHeightVariable).Offset = 2;
    text.Variable(lw::kHeightVariable).Measure = "Chest";
    text.Variable(lw::kHeightVariable).Divisor = 4;
    lw::ObjectType& dimension = AddObject(baseStyle(), "D", lw::kDimObject, {"P1", "P3"});
    lw::ObjectType& insertion = AddObject(baseStyle(), "I", lw::kInsertionObject, {"P3"});
    insertion.Symbol = "Star";
    insertion.Variable(lw::kAngleVariable).Offset = 90;
    insertion.Variable(lw::kHeightVariable).Offset = 2;
    insertion.Variable(lw::kWidthVariable).Offset = 3;
    insertion.Variable(lw::kWidthVariable).Measure = "Chest";
    insertion.Variable(lw::kWidthVariable).Divisor = 2;
    // Closing these three keeps their last vertex at "LINE"; left open, that line vertex would
    // read "OPEN".
    for (lw::ObjectType* object : {&text, &dimension, &insertion}) object->Closed = true;
    // The numbers are taken once all four objects exist, so that every expected text below uses
    // the final object table.
    const std::string o = Index("O"), t = Index("T"), d = Index("D"), i = Index("I");
    std::string dimensionNames;
    for (int n = 0; n < 7; ++n)
        dimensionNames +=
            "    if (lang == " + std::to_string(n) + ") { name_object(Obj[" + d + "],\"D\"); }\n";
    struct Case {
        const char* name;
        lw::ObjectType* object;
        int mode;
        bool metric, languages;
        // The expected text is a full std::string, not a pointer, because it is assembled at run
        // time from Head() and the object numbers.
        std::string expected;
    } const cases[] = {
        {"outline, own buffer", &outline, 0, true, false,
         Head("O") + "\n  Obj[" + o + "] = newobject(\"poly\");\n" +
             "  current_point=addpoint((x[1]+0.5),y[1],\"LINE\");\n"
             "  notch_type(current_point,\"DBL_NOTCH\",0);\n"
             "  current_point=addpoint(x[2],y[2],\"XARC_START\");\n"
             "  current_point=addpoint(x[3],y[3],\"XARC_CORNER\");\n"
             "    name_object(Obj[" +
             o + "],\"O\");    }\n"},
        {"outline, Edit Macro in centimetres", &outline, 2, true, false,
         Head("O") + "\n  Obj[" + o + "] = newobject(\"poly\");\n" +
             "  current_point=addpoint((x[1]+0.5)/2.54,y[1]/2.54,\"LINE\");\n"
             "  notch_type(current_point,\"DBL_NOTCH\",0);\n"
             "  current_point=addpoint(x[2]/2.54,y[2]/2.54,\"XARC_START\");\n"
             "  current_point=addpoint(x[3]/2.54,y[3]/2.54,\"XARC_CORNER\");\n"
             "    name_object(Obj[" +
             o + "],\"O\");  layer(Obj[" + o + "], 0);\n    }\n"},
        {"text, own buffer: the height is not scaled", &text, 0, true, false,
         Head("T") + "    Obj[" + t +
             "] = newobject(\"Text\",\"Hi\",1.5707963267949,2 + Var[0]/4,2 + Var[0]/4,\"Cutwright\");\n\n" +
             "  current_point=addpoint(x[2],y[2],\"LINE\");\n"
             "    name_object(Obj[" +
             t + "],\"T\");    }\n"},
        {"text, Edit Macro in centimetres", &text, 2, true, false,
         Head("T") + "    Obj[" + t +
             "] = newobject(\"Text\",\"Hi\",1.5707963267949,0.78740157480315 + Var[0]/10.16,"
             "0.78740157480315 + Var[0]/10.16,\"Cutwright\");\n\n" +
             "  current_point=addpoint(x[2]/2.54,y[2]/2.54,\"LINE\");\n"
             "    name_object(Obj[" +
             t + "],\"T\");  layer(Obj[" + t + "], 0);\n    }\n"},
        {"dimension, Create Macro in inches", &dimension, 1, false, true,
         Head("D") + "\n  Obj[" + d +
             "] = newobject(\"DIM\",\"USELAYERCOLOR\",\"NONE\",\"SOLID_LINE\",0);\n" +
             "  current_point=addpoint(x[1],y[1],\"LINE\");\n"
             "  current_point=addpoint(x[3],y[3],\"LINE\");\n" +
             dimensionNames + "    }\n"},
        {"insertion, own buffer: sizes scaled in every mode", &insertion, 0, true, false,
         Head("I") + "\n  Obj[" + i +
             "] = newobject(\"SYMBOL\",\"Star\",1.5707963267949,0.78740157480315,1.18110236220472 + "
             "Var[0]/2,0,\"NONE\",\"SOLID_LINE\",0);\n" +
             "  current_point=addpoint(x[3],y[3],\"LINE\");\n"
             "    name_object(Obj[" +
             i + "],\"I\");    }\n"},
        {"insertion, Edit Macro in inches", &insertion, 2, false, false,
         Head("I") + "\n  Obj[" + i +
             "] = newobject(\"SYMBOL\",\"Star\",1.5707963267949,2,3 + "
             "Var[0]/2,0,\"NONE\",\"SOLID_LINE\",0);\n" +
             "  current_point=addpoint(x[3],y[3],\"LINE\");\n"
             "    name_object(Obj[" +
             i + "],\"I\");  layer(Obj[" + i + "], 0);\n    }\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Write(*c.object, c.mode, c.metric, c.languages), c.expected);
    }
}

// The worked examples of the measure-variable expression, the vertex statement and the angle.
TEST_F(ObjectCodeTest, WorkedExamples)
{
    AddMeasure("Hip");
    // Chest from the constructor is measurement 0 and Hip is 1, so Neck is written as Var[2]. Hip
    // is there to show that the number follows the table and is not simply the first or the next
    // entry.
    AddMeasure("Neck");  // measurement number 2
    lw::MeasVarType variable("V");
    variable.Measure = "Neck";
    variable.Offset = 0.5;
    variable.Divisor = 4;
    lw::MeasVarType angle("Angle");
    angle.Offset = 90;
    lw::ObjectType& outline = AddObject(baseStyle(), "O", lw::kDrawObject, {"P3"});
    outline.Closed = true;
    outline.ConnectionAt(0)->YOffset.Offset = 0.25;
    const std::string head = Head("O") + "\n  Obj[" + Index("O") + "] = newobject(\"poly\");\n";
    const std::string foot = "    name_object(Obj[" + Index("O") + "],\"O\");    }\n";
    struct Case {
        const char* name;
        // The calls are stored and run later in the loop, inside the trace of their case. They
        // capture the locals by reference, which holds because the table is used up before the
        // test body ends. The factor 1 + 1e-15 is a double different from 1, yet it is expected to
        // give the plain form without parentheses.
        std::function<std::string()> write;
        std::string expected;
    } const cases[] = {
        {"offset, measurement 2, divisor and factor 1",
         [&] { return lw::MeasVarExpression(Drawing(0, true), variable, 1); }, "0.5 + Var[2]/4"},
        {"the same with factor 2", [&] { return lw::MeasVarExpression(Drawing(0, true), variable, 2); },
         " (0.5 + Var[2]/4) * 2"},
        {"a factor within the tolerance of 1",
         [&] { return lw::MeasVarExpression(Drawing(0, true), variable, 1 + 1e-15); }, "0.5 + Var[2]/4"},
        {"an angle of 90 without measurement",
         [&] { return lw::MeasVarExpression(Drawing(0, true), angle, 0.0174532925199433); },
         "1.5707963267949"},
        {"a line vertex on point 3 in the own buffer", [&] { return Write(outline, 0, true); },
         head + "  current_point=addpoint(x[3],(y[3]+0.25),\"LINE\");\n" + foot},
        {"the same vertex in a metric Create Macro file", [&] { return Write(outline, 1, true); },
         head + "  current_point=addpoint(x[3]/2.54,(y[3]+0.25)/2.54,\"LINE\");\n" + foot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.write(), c.expected);
    }
}

TEST_F(ObjectCodeTest, MeasureVariableWithoutMeasurement)
{
    // "(None)", an empty name and a name missing from the measurement table are all written alike:
    // the offset times the factor, folded into one number with no Var and no divisor. For "Ghost"
    // with 1.5 and factor 2 that is "3", not " (1.5) * 2".
    struct Case {
        const char* measure;
        double offset, factor;
        const char* expected;
    } const cases[] = {
        {"(None)", 0.25, 1, "0.25"},
        {"", 0.25, 1, "0.25"},
        {"(None)", 1.5, 2, "3"},  // the offset times the factor, one number
        {"", -2, 0.5, "-1"},
        {"Ghost", 1, 1, "1"},  // no such measurement: the offset alone, as for none
        {"Ghost", 1.5, 2, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.measure) + " " + c.expected);
        lw::MeasVarType variable("V");
        variable.Measure = c.measure;
        variable.Offset = c.offset;
        EXPECT_EQ(lw::MeasVarExpression(Drawing(0, true), variable, c.factor), c.expected);
    }
}

// A vertex offset is left out only when it names no measurement by "(None)" and is exactly 0.
TEST_F(ObjectCodeTest, BlankOffsetsOnly)
{
    lw::ObjectType& outline = AddObject(baseStyle(), "O", lw::kDrawObject, {"P2"});
    outline.Closed = true;
    // An empty measurement name with offset 0 still gives (x[2]+0), because the short form asks
    // for "(None)" exactly. A negative offset keeps the plus sign in front, as in (x[2]+-1).
    struct Case {
        const char* measure;
        double offset;
        const char* x;
    } const cases[] = {
        {"(None)", 0, "x[2]"},
        {"(None)", -1, "(x[2]+-1)"},
        {"", 0, "(x[2]+0)"},
        {"Chest", 0, "(x[2]+0 + Var[0]/1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Each row sets both the name and the offset of the same vertex, so no row depends on what
        // an earlier one left behind.
        outline.ConnectionAt(0)->XOffset.Measure = c.measure;
        outline.ConnectionAt(0)->XOffset.Offset = c.offset;
        EXPECT_NE(Write(outline, 0, true)
                      .find("  current_point=addpoint(" + std::string(c.x) + ",y[2],\"LINE\");\n"),
                  std::string::npos);
    }
}

// A vertex's point is its number in the point-name table; a name the table lacks gives 0, as "Start".
TEST_F(ObjectCodeTest, VertexPointNumbers)
{
    struct Case {
        const char* point;
        const char* coordinates;
    } const cases[] = {
        {"P1", "x[1],y[1]"}, {"P3", "x[3],y[3]"}, {"Start", "x[0],y[0]"}, {"Nowhere", "x[0],y[0]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        // Every pass adds a new object named after its point, so the object number in the text
        // changes from case to case; the search therefore covers only the addpoint statement.
        // Closing the object keeps its single vertex, which is also its last, at "LINE".
        lw::ObjectType& dimension = AddObject(baseStyle(), c.point, lw::kDimObject, {c.point});
        dimension.Closed = true;
        EXPECT_NE(Write(dimension, 0, true)
                      .find("  current_point=addpoint(" + std::string(c.coordinates) + ",\"LINE\");\n"),
                  std::string::npos);
    }
}

TEST_F(ObjectCodeTest, StatementPerLanguage)
{
    // The indent goes in front of both forms. Without languages the number n does not appear in
    // the text at all, and the missing line end is what lets the closing brace or the layer
    // statement follow on the same line in the blocks tested above.
    struct Case {
        bool languages;
        int n;
        const char* indent;
        const char* expected;
    } const cases[] = {
        {true, 0, "    ", "    if (lang == 0) { f(); }\n"},
        {true, 6, "", "if (lang == 6) { f(); }\n"},
        {false, 0, "    ", "    f();"},  // no line end: the next statement follows on the line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(lw::LanguageStatement(Drawing(1, false, c.languages), c.n, c.indent, "f();"), c.expected);
    }
}

// A vertex kind outside the four is drawn as a line by the model; the macro writes it as one, so
// that the statement parses.
TEST_F(ObjectCodeTest, UnknownVertexKindIsWrittenAsALine)
{
    lw::ObjectType& outline = AddObject(baseStyle(), "O", lw::kDrawObject, {"P1", "P2"});
    outline.Closed = false;
    // Both vertices get kind 7 because position matters: the first must come out as "LINE" and the
    // last, in an open outline, as "OPEN". They also keep their notch, unlike an arc corner.
    for (int v = 0; v < 2; ++v) {
        outline.ConnectionAt(v)->Kind = 7;
        outline.ConnectionAt(v)->Notch = 3;
    }
    const std::string text = Write(outline, 0, true);
    EXPECT_EQ(text, Head("O") + "\n  Obj[" + Index("O") + "] = newobject(\"poly\");\n" +
                        "  current_point=addpoint(x[1],y[1],\"LINE\");\n"
                        "  notch_type(current_point,\"TAB\",1);\n"
                        "  current_point=addpoint(x[2],y[2],\"OPEN\");\n"
                        "  notch_type(current_point,\"TAB\",1);\n"
                        "    name_object(Obj[" +
                        Index("O") + "],\"O\");    }\n");
    // Starts as true, so the check fails if the parser leaves the flag alone. The block is a run
    // of statements and has to stand inside a main() to be parsed.
    bool syntaxError = true;
    lw::ParseMacroText("main(){\n" + text + "\n}", syntaxError);
    EXPECT_FALSE(syntaxError);
}

// What a string literal holding the quoted text gives back when the macro runs it.
std::string ReadBack(const std::string& quoted, bool& parsed)
{
    // The variable is declared outside main() so that its value can be fetched by name after the
    // run. The quoted text goes between the quotes unchanged; text that ends the literal early
    // shows up as a syntax error or a different value.
    const std::string program = "string s;\nmain()\n{\n  s = \"" + quoted + "\";\n}\n";
    bool syntaxError = true;
    lw::ParseMacroText(program, syntaxError);
    parsed = !syntaxError;
    // A program that does not parse is never run. The caller must look at parsed first, since the
    // empty string returned here could also be a real value.
    if (!parsed) return std::string();
    lw::ParseMacro macro(lw::kSteppedOption, program, std::make_shared<lw::HeadlessGraphics>(),
                         std::make_shared<lw::HeadlessSystem>(), std::make_shared<lw::HeadlessRunCommand>());
    macro.Run();
    // The work happens in the condition: Step() is called until it returns false, so the
    // assignment has been carried out before the value is read. The headless services let the
    // macro run without a drawing window.
    while (macro.Step()) {
    }
    const lw::ValueRef value = macro.GetArrayElement("s", 0, nullptr);
    return value ? value->AsText() : "<none>";
}

// Quotes and backslashes in a text never end the literal early nor run into the closing quote; the
// evaluator reads the text back, with one more backslash only where an odd run had to be paired.
TEST_F(ObjectCodeTest, QuotedTextsParseAndReadBack)
{
    // A run of backslashes is touched only where it meets a quote or the end of the text, or a
    // line feed, and there it is made even. For a\"b the single backslash becomes two and the
    // quote gets its own, giving a\\\"b; reading back removes the quote's backslash but keeps the
    // pair, giving a\\"b. An even run, as in a\\"b, gains nothing but the quote's backslash, so
    // both inputs end in the same literal. Backslashes before ordinary characters, as in a path,
    // stay single.
    struct Case {
        const char* text;
        const char* quoted;
        const char* readBack;
    } const cases[] = {
        {"plain", "plain", "plain"},
        {"say \"hi\"", R"(say \"hi\")", "say \"hi\""},
        {R"(C:\pics\a.bmp)", R"(C:\pics\a.bmp)", R"(C:\pics\a.bmp)"},
        {R"(two\\ back)", R"(two\\ back)", R"(two\\ back)"},
        {"end\\", R"(end\\)", R"(end\\)"},
        {R"(end\\)", R"(end\\)", R"(end\\)"},
        {R"(end\\\)", R"(end\\\\)", R"(end\\\\)"},
        {R"(a\"b)", R"(a\\\"b)", R"(a\\"b)"},
        {R"(a\\"b)", R"(a\\\"b)", R"(a\\"b)"},
        {R"(a\\\"b)", R"(a\\\\\"b)", R"(a\\\\"b)"},
        {"\"", R"(\")", "\""},
        {"\"); x[0] = 1; //", R"(\"); x[0] = 1; //)", "\"); x[0] = 1; //"},
        // A backslash cannot pair with a line feed. The evaluator keeps the outer quotes of a literal
        // that holds a line feed, so only the parse is checked there.
        {"line\\\nnext", "line\\\\\nnext", nullptr},
        {"line\\\\\nnext", "line\\\\\nnext", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lw::QuotedText(c.text), c.quoted);
        bool parsed = false;
        const std::string value = ReadBack(lw::QuotedText(c.text), parsed);
        EXPECT_TRUE(parsed);
        if (c.readBack) {
            EXPECT_EQ(value, c.readBack);
        }
    }
}

// The scanner reads a macro only up to its first NUL: texts and comment names leave NULs out.
TEST_F(ObjectCodeTest, NulCharactersAreLeftOut)
{
    // The lengths 5 and 4 are needed because a std::string built from a plain literal stops at its
    // first NUL and would hold just "a". In the second line the line feed turns into a space,
    // since a // comment would otherwise end there and leave the rest of the name as code.
    EXPECT_EQ(lw::QuotedText(std::string("a\0\"b\0", 5)), "a\\\"b");
    EXPECT_EQ(lw::CommentText(std::string("a\0\nb", 4)), "a b");
}

// Names, texts, symbol names and translations holding quotes and backslashes keep the block parsing.
TEST_F(ObjectCodeTest, BlocksWithQuotesAndBackslashesParse)
{
    const std::string hostile[] = {
        "Say \"A\"", R"(A\\)", R"(A\\"B")", R"(\\\")", "\"); x[0] = 1; //", std::string("N\0UL\"", 5)};
    for (const std::string& name : hostile) {
        SCOPED_TRACE(name);
        lw::ObjectType& text = AddObject(baseStyle(), name, lw::kTextObject, {"P1"});
        text.Text = name;
        lw::ObjectType& insertion = AddObject(baseStyle(), std::string(name) + "I", lw::kInsertionObject, {});
        insertion.Symbol = name;
        // The translation ends in one backslash more than the name. Written without pairing, an
        // odd run there would swallow the closing quote of the literal and break the parse.
        project().Languages.SetWord("German", name, std::string(name) + "\\");
        for (lw::ObjectType* object : {&text, &insertion}) {
            for (const bool languages : {false, true}) {
                // With languages the block is written in mode 1, without them in mode 2, so the
                // hostile name also passes through the head comment, the create statement and both
                // forms of the naming statement.
                const std::string block = Write(*object, languages ? 1 : 2, false, languages);
                bool syntaxError = true;
                lw::ParseMacroText("main(){\n" + block + "\n}", syntaxError);
                EXPECT_FALSE(syntaxError) << block;
            }
        }
    }
}

}  // namespace
}  // namespace lwtest
