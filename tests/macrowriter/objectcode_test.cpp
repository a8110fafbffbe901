// The statement block of one object in each mode and unit, compared with its exact text.
#include "macrowriter/macrofixtures.h"
#include "macrowriter/sections.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

class ObjectCodeTest : public MacroTest {
protected:
    ObjectCodeTest()
    {
        RegisterPointNames({"P1", "P2", "P3"});
        AddMeasure("Chest");
    }

    lw::BufferedDrawing& Drawing(int mode, bool metric, bool languages = false)
    {
        m_drawing = std::make_unique<lw::BufferedDrawing>(mode);
        m_drawing->Project = &project();
        m_drawing->Metric = metric;
        m_drawing->MultiLanguage = languages;
        return *m_drawing;
    }

    std::string Write(lw::ObjectType& object, int mode, bool metric, bool languages = false)
    {
        return lw::WriteObject(Drawing(mode, metric, languages), &baseStyle(), object);
    }

    // The comment and the hide test that open the block of the object.
    std::string Head(const std::string& name)
    {
        return "\n  //Object " + name + "\n  if (HideObj[" + Index(name) + "] == 0)\n    {\n";
    }
    std::string Index(const std::string& name) { return std::to_string(project().ObjectIndex(name)); }

private:
    std::unique_ptr<lw::BufferedDrawing> m_drawing;
};

TEST_F(ObjectCodeTest, OutlineEndsOpenUnlessClosed)
{
    lw::ObjectType& outline = AddObject(baseStyle(), "O", lw::kDrawObject, {"P1", "P2", "P3"});
    const std::string k = Index("O");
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
    closed.replace(closed.find("\"OPEN\""), 6, "\"LINE\"");
    EXPECT_EQ(Write(outline, 0, true), closed);
}

TEST_F(ObjectCodeTest, VertexKindsAndNotches)
{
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
    lw::ObjectType& outline = AddObject(baseStyle(), "O", lw::kDrawObject, {});
    outline.Closed = false;
    lw::ObjectType& dimension = AddObject(baseStyle(), "D", lw::kDimObject, {});
    dimension.Closed = false;
    std::string outlineLines;
    std::string dimensionLines;
    for (const Vertex& v : vertices) {
        for (lw::ObjectType* object : {&outline, &dimension}) {
            auto* vertex = new lw::ConnectionType(object, nullptr, "P2");
            vertex->Kind = v.kind;
            vertex->Notch = v.notch;
            vertex->NotchDir = v.direction;
            object->Connections.AddAtTail(vertex);
        }
        const std::string lines = v.lines;
        outlineLines += "  current_point=addpoint(x[2],y[2]," + lines;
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
    outline.ConnectionAt(0)->YOffset.Offset = 0.25;
    outline.ConnectionAt(1)->XOffset.Measure = "Chest";
    outline.ConnectionAt(1)->XOffset.Divisor = 4;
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
    const std::string create =
        "    Obj[" + k + "] = newobject(\"Text\",\"Front\",1.5707963267949,1.5,1.5,\"Cutwright\");\n";
    const std::string vertex = "  current_point=addpoint(x[1],y[1],\"LINE\");\n";
    std::string sections;
    std::string names;
    for (int n = 0; n < 7; ++n) {
        const std::string lang = "if (lang == " + std::to_string(n) + ")";
        sections += "  " + lang + "\n    {\n" + create + "    }\n";
        names += "    " + lang + " { name_object(Obj[" + k + "],\"Label\"); }\n";
    }
    EXPECT_EQ(Write(text, 1, false, true), Head("Label") + sections + "\n" + vertex + names + "    }\n");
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
    lw::ObjectType& insertion = AddObject(baseStyle(), "I", lw::kInsertionObject, {});
    insertion.Symbol = "Star";
    insertion.Variable(lw::kHeightVariable).Offset = 2;
    insertion.Variable(lw::kHeightVariable).Measure = "Chest";
    insertion.Variable(lw::kHeightVariable).Divisor = 4;
    insertion.Variable(lw::kWidthVariable).Offset = 3;
    const std::string angle = " (90 + Var[0]/1) * 0.0174532925199433";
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
    lw::ObjectType& other = AddObject(*back.Root, "X", 7, {"P2"});
    other.Closed = false;
    const std::string k = Index("X");
    EXPECT_EQ(Write(other, 2, false), Head("X") + "  current_point=addpoint(x[2],y[2],\"OPEN\");\n" +
                                          "    name_object(Obj[" + k + "],\"X\");  layer(Obj[" + k +
                                          "], 1);\n    }\n");
}

}  // namespace
}  // namespace lwtest
