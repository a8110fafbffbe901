// Small projects built in code for the generated-macro tests: definitions of measurement and point
// kinds, one piece with every kind of point and object, and two pieces with popups and exclusions.
#pragma once

#include "macrowriter/buffereddrawing.h"
#include "macrowriter/writerfixture.h"
#include "model/objects.h"
#include "model/popups.h"
#include "support/testsupport.h"

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

namespace lwtest {

// Set LW_REGENERATE_GOLDEN=1 to rewrite the golden macros from what the writer produces now; review
// the difference before committing it.
inline void ExpectGolden(const std::string& text, const std::string& name)
{
    const std::string relative = "macrowriter/" + name;
    const char* regenerate = std::getenv("LW_REGENERATE_GOLDEN");
    if (regenerate && std::string(regenerate) == "1") WriteBytes(DataPath(relative), text);
    const std::string expected = ReadBytes(DataPath(relative));
    ASSERT_FALSE(expected.empty()) << relative << " is missing";
    EXPECT_EQ(text, expected) << relative;
}

// How main() opens the block of the table "Sizes": the table is read, and the dialog branch begins.
constexpr const char* kSizesTableOpening =
    "  if (measure_table(\"Sizes\")==1)\n"
    "    {\n"
    "    read = 1;\n"
    "    }\n"
    "  else\n"
    "    {\n"
    "    read = 0;\n"
    "    }\n\n"
    "  if (read==0)\n"
    "    {\n"
    "    ;\n";

class MacroTest : public WriterTest {
protected:
    // STATIC and MATH measurement kinds, a measurement kind that waits for a point, and the point kind
    // "Dart"; one definition carries a function, declarations and init code.
    void AddDefinitions()
    {
        lw::DefinitionClass* fixed = MakeDefinition("STATIC", {}, {}, {}, {});
        fixed->CodeVars = "double static_seen;";
        fixed->CodeInit = "  static_seen = 1;";
        lw::MeasureWidgetList.AddAtTail(fixed);
        lw::DefinitionClass* math = MakeDefinition("MATH", {}, {"M1"}, {"Div"}, {});
        math->Code = "@Measure[M1].Value/@Constant[Div];\n";
        lw::MeasureWidgetList.AddAtTail(math);
        lw::DefinitionClass* atPoint = MakeDefinition("PMATH", {"P1"}, {"M1"}, {}, {});
        atPoint->Code = "y[@Point[P1]] + @Measure[M1].Value;";
        lw::MeasureWidgetList.AddAtTail(atPoint);
        lw::DefinitionClass* dart = MakeDefinition("Dart", {"Name", "P1"}, {"M1"}, {}, {});
        dart->Code =
            "x[@Point[Name]] = @Point[P1].X + @Measure[M1].Value;\n  y[@Point[Name]] = @Point[P1].Y;\n";
        dart->Function = "dart_width(double w)\n{\n  return w/2;\n}";
        lw::PointWidgetList.AddAtTail(dart);
    }

    lw::pMacPointType AddDart(lw::StyleTree& style, const std::string& name, const std::string& from,
                              const std::string& measure)
    {
        lw::pMacPointType point = AddPoint(style, name, "Dart");
        point->StorePointParam("P1", from);
        point->StoreMeasureParam("M1", measure);
        return point;
    }

    // A code block (or an If item) holding the code, named when a name is given.
    static lw::pMacPointType CodeBlock(const std::string& code, const std::string& name = "")
    {
        lw::pMacPointType block = lw::MakePoint(lw::kCodeKind);
        if (!name.empty()) block->SetNameRaw(name);
        block->CodeData = code;
        return block;
    }

    // A logic point whose condition is the range Chest/2 < Waist < Half.
    lw::pMacPointType AddRangeIf(lw::StyleTree& style, const std::string& name)
    {
        lw::pMacPointType range = AddPoint(style, name, lw::kIfKind);
        range->StoreMeasureParam("Meas", "Waist");
        range->StoreMeasureParam("HighMeas", "Chest");
        range->StoreConstant("HighDiv", 2);
        range->StoreStringParam("HighLogic", "<");
        range->StoreMeasureParam("LowMeas", "Half");
        range->StoreConstant("LowDiv", 1);
        range->StoreStringParam("LowLogic", "<");
        return range;
    }

    lw::pMacPointType AddCodePoint(lw::StyleTree& style, const std::string& name, const std::string& code)
    {
        lw::pMacPointType point = AddPoint(style, name, lw::kCodeKind);
        point->CodeData = code;
        return point;
    }

    static lw::ObjectType& AddObject(lw::StyleTree& style, const std::string& name, int kind,
                                     std::initializer_list<const char*> points)
    {
        auto* object = new lw::ObjectType;
        object->Name = name;
        object->Kind = kind;
        for (const char* point : points)
            object->Connections.AddAtTail(new lw::ConnectionType(object, nullptr, point));
        style.Data.Objects.AddAtTail(object);
        return *object;
    }

    // One piece: a table, static, computed and point-waiting measurements, a logic loop, a range
    // condition, a code point, and an outline, a text, a dimension and an insertion.
    void BuildOnePiece()
    {
        AddDefinitions();
        project().MacroName = "Shirt";
        AddMeasure("Chest", "90");
        AddMeasure("Waist", "70.25");
        lw::pMeasureType half = AddMeasure("Half", "0", "MATH");
        half->StoreMeasureParam("M1", "Chest");
        half->StoreConstant("Div", 2);
        lw::pMeasureType depth = AddMeasure("Depth", "0", "PMATH");
        depth->StorePointParam("P1", "B");
        depth->StoreMeasureParam("M1", "Half");
        depth->StoreStringParam("Picture", "depth");
        auto* table = new lw::MeasurementTableType;
        table->Name = "Sizes";
        table->AddItem("Waist");
        project().Tables.AddAtTail(table);

        lw::StyleTree& style = baseStyle();
        AddDart(style, "A", "Start", "Chest");
        AddCodePoint(style, "B", "@Point[B].X = @Point[A].X + 1;\n@Point[B].Y = @Point[A].Y;");
        lw::pMacPointType loop = AddPoint(style, "L", lw::kIfKind);
        loop->CodeData = "@Point[B].X < 10 AND @Point[A].Y EQUALS 0";
        loop->StorePointParam("_Code", "A");
        lw::pMacPointType range = AddRangeIf(style, "R");
        range->True.push_back(lw::MakeMeasure("Half", "0", "MATH"));
        range->True.back()->StoreMeasureParam("M1", "Waist");
        range->True.back()->StoreConstant("Div", 4);
        range->False.push_back(CodeBlock("x[0] = 0;"));

        lw::ObjectType& outline = AddObject(style, "Front", lw::kDrawObject, {"Start", "A", "B"});
        outline.Closed = false;
        outline.Group = "Body";
        outline.Marker = true;
        outline.ConnectionAt(1)->Notch = 1;
        outline.ConnectionAt(1)->YOffset.Offset = 0.25;
        outline.ConnectionAt(2)->XOffset.Measure = "Half";
        outline.ConnectionAt(2)->XOffset.Divisor = 4;
        outline.ConnectionAt(2)->XOffset.Offset = 0.5;
        lw::ObjectType& text = AddObject(style, "Label", lw::kTextObject, {"A"});
        text.Text = "Front";
        text.Variable(lw::kAngleVariable).Offset = 90;
        text.Variable(lw::kHeightVariable).Offset = 1.5;
        AddObject(style, "Size", lw::kDimObject, {"Start", "A"});
        lw::ObjectType& insertion = AddObject(style, "Logo", lw::kInsertionObject, {"B"});
        insertion.Symbol = "Star";
        insertion.Group = "body";
        insertion.Variable(lw::kHeightVariable).Offset = 2;
        insertion.Variable(lw::kWidthVariable).Offset = 3;
        project().RebuildPointNameTable();
    }

    // Two pieces: the first with two choices, the second of which has two of its own; the second
    // piece with two choices, one excluded when the first piece's first choice is taken, so that one
    // of its popups offers a single style.
    void BuildTwoPieces()
    {
        AddDefinitions();
        lw::PieceType& first = firstPiece();
        lw::StyleTree& a = AddStyle(*first.Root, "Short");
        lw::StyleTree& b = AddStyle(*first.Root, "Long");
        b.Data.DisplayName = "Long sleeve";
        b.Data.PictureFile = "long.bmp";
        AddStyle(b, "Cuff");
        AddStyle(b, "Plain");
        AddPoint(a, "P", lw::kCodeKind)->CodeData = "@Point[P].X = 2;";
        AddObject(a, "Sleeve", lw::kDrawObject, {"Start", "P"}).Marker = true;
        lw::PieceType& second = AddPiece("Collar");
        lw::StyleTree& round = AddStyle(*second.Root, "Round");
        lw::StyleTree& pointed = AddStyle(*second.Root, "Pointed");
        (void)round;
        auto* rule = new lw::ExclusionItem;
        rule->AddAtTail(new lw::PieceStyleType("Base", "Short"));
        pointed.Data.PopupSkip.AddAtTail(rule);
        project().AutoArrange = true;
        project().RebuildPointNameTable();
    }

    // A build buffer of the mode over the open project; it lives until the next call or the test's end.
    lw::BufferedDrawing& Drawing(int mode, bool metric = false, bool languages = false)
    {
        m_drawing = std::make_unique<lw::BufferedDrawing>(mode);
        m_drawing->Project = &project();
        m_drawing->Metric = metric;
        m_drawing->MultiLanguage = languages;
        return *m_drawing;
    }
    lw::BufferedDrawing& drawing() { return *m_drawing; }

    // A popup appended to the project's list, as the popup builder makes them.
    void AddPopup(int piece, const std::string& caption, std::initializer_list<lw::StyleTree*> styles,
                  const std::string& condition = "")
    {
        auto* popup = new lw::PopupData;
        popup->PieceIndex = piece;
        popup->Caption = caption;
        for (lw::StyleTree* style : styles) popup->Styles.AddAtTail(style);
        popup->Condition = condition;
        project().Popups.AddAtTail(popup);
    }

private:
    std::unique_ptr<lw::BufferedDrawing> m_drawing;
};

}  // namespace lwtest
