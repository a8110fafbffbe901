// The fixed texts of the macro's head, of main(), of the measurement input, of the flows and of the
// library, each compared with text written out line by line from the documented layout.
#include "foundation/folders.h"
#include "macrowriter/macrofixtures.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/sections.h"
#include "macrowriter/translation.h"
#include "model/objects.h"
#include "model/popups.h"
#include "model/symbols.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lwtest {
namespace {

// The library routines before the widget definitions' functions: markers, offsets, curve globals.
const std::string kLibraryHead =
    "\n"
    "mark(double pass_index)\n"
    " {\n"
    "  if (Obj[pass_index]==0)\n"
    "    {\n"
    "    return;\n"
    "    }\n"
    "  Obj[pass_index]=marker_piece(Obj[pass_index],1);\n"
    "  Mrk[marker_count] = Obj[pass_index];\n"
    "  marker_count = marker_count + 1;\n"
    " }\n"
    "\n"
    "offset_mark(double pass_index, double value)\n"
    " {\n"
    "  point pnt, test;\n"
    "  double save_x, save_y;\n"
    "\n"
    "  if (Obj[pass_index]==0)\n"
    "    {\n"
    "    current_selection=newselection(\"OBJECT\");\n"
    "    return;\n"
    "    }\n"
    "\n"
    "  if (value != 0)\n"
    "    {\n"
    "    current_selection=newselection(\"OBJECT\");\n"
    "    select(current_selection,Obj[pass_index]);\n"
    "    sel_push(current_selection);\n"
    "    var_push(value);\n"
    "    run_command(\"OFFSET\");\n"
    "    deselect(current_selection);\n"
    "    Mrk[marker_count] = marker_piece(last_obj(),1);\n"
    "    current_selection=newselection(\"OBJECT\");\n"
    "    select(current_selection, Mrk[marker_count]);\n"
    "    select(current_selection, Obj[pass_index]);\n"
    "    marker_count = marker_count + 1;\n"
    "    }\n"
    "  else\n"
    "    {\n"
    "    Obj[pass_index]=marker_piece(Obj[pass_index],1);\n"
    "    Mrk[marker_count] = Obj[pass_index];\n"
    "    current_selection=newselection(\"OBJECT\");\n"
    "    select(current_selection, Mrk[marker_count]);\n"
    "    marker_count = marker_count + 1;\n"
    "    }\n"
    " }\n"
    "offset(double pass_index, double value)\n"
    " {\n"
    "  point pnt, test;\n"
    "  double save_x, save_y;\n"
    "  if (Obj[pass_index]==0)\n"
    "    {\n"
    "    current_selection=newselection(\"OBJECT\");\n"
    "    return;\n"
    "    }\n"
    "\n"
    "  if (value != 0)\n"
    "    {\n"
    "    current_selection=newselection(\"OBJECT\");\n"
    "    select(current_selection,Obj[pass_index]);\n"
    "    sel_push(current_selection);\n"
    "    var_push(value);\n"
    "    run_command(\"OFFSET\");\n"
    "    deselect(current_selection);\n"
    "    current_selection=newselection(\"OBJECT\");\n"
    "    select(current_selection, last_obj());\n"
    "    select(current_selection, Obj[pass_index]);\n"
    "    }\n"
    "  else\n"
    "    {\n"
    "    current_selection=newselection(\"OBJECT\");\n"
    "    select(current_selection, Obj[pass_index]);\n"
    "    }\n"
    " }\n\n"
    "double t0[2], t1[2];\n"
    "double ftc[2];\n"
    "double xar[13], yar[13];\n"
    "double rx, ry;\n"
    "\n";

// The library routines after the widget definitions' functions: the curve sampler and its table.
const std::string kLibraryTail =
    "// These global variables are used by fts for repeated calls.\n"
    "\tdouble A1, A2, B1, B2;  //transformation vectors\n"
    "\tdouble sx, sy, cx, cy, ex, ey;\n"
    "\n"
    "fts(double start, double corner, double end, double pos)\n"
    "{\n"
    "  if (pos<1)\n"
    "  {\n"
    "  rx=x[start];\n"
    "  ry=y[start];\n"
    "  }\n"
    "  else { if (pos<2)\n"
    "  {\n"
    "  sx = x[start];\n"
    "  sy = y[start];\n"
    "  cx = x[corner];\n"
    "  cy = y[corner];\n"
    "  ex = x[end];\n"
    "  ey = y[end];\n"
    "\n"
    "  A1=cx - sx;\n"
    "  A2=cy - sy;\n"
    "  B1=cx - ex;\n"
    "  B2=cy - ey;\n"
    "\n"
    "  A1=-A1;\n"
    "  B1=-B1;\n"
    "  A2=-A2;\n"
    "  B2=-B2;\n"
    "\n"
    "  t0[0]=A1;\n"
    "  t0[1]=B1;\n"
    "  t1[0]=A2;\n"
    "  t1[1]=B2;\n"
    "\n"
    "  ftc[0]= cx + (t0[0] + t0[1]);\n"
    "  ftc[1]= cy + (t1[0] + t1[1]);\n"
    "\n"
    "  rx = t0[0]*(xar[pos])+t0[1]*(yar[pos])+ ftc[0];\n"
    "  ry = t1[0]*(xar[pos])+t1[1]*(yar[pos])+ ftc[1];\n"
    "  }\n"
    "\n"
    "  else {if (pos>10)\n"
    "  {\n"
    "  rx=x[end];\n"
    "  ry=y[end];\n"
    "  }\n"
    "  else\n"
    "  {\n"
    "  rx = t0[0]*(xar[pos])+t0[1]*(yar[pos])+ ftc[0];\n"
    "  ry = t1[0]*(xar[pos])+t1[1]*(yar[pos])+ ftc[1];\n"
    "  }}}\n"
    "}\n"
    "\n"
    "init_xarc_array()\n"
    "{\n"
    "  // Must be called before calling fts().  This routine\n"
    "  // sets the values in an array of sines and cosines.\n"
    "\n"
    "  // You only need to call this routine once.\n"
    "\n"
    "  double ang_start, ang_end, step, theta, ct;\n"
    "  double XARC_PIECES;\n"
    "  XARC_PIECES = 12;\n"
    "\n"
    "  ang_start = -3.14159/2;\n"
    "  ang_end= -3.14159;\n"
    "\n"
    "  ct=0;\n"
    "\n"
    "  step= (ang_end - ang_start)/(XARC_PIECES-1);\n"
    "  for (theta=ang_start; ct < XARC_PIECES; theta = theta + step)\n"
    "  {\n"
    "  xar[ct] = cos(theta);\n"
    "  yar[ct] = sin(theta);\n"
    "  ct=ct+1;\n"
    "  }\n"
    "  //end init_xarc_array\n"
    "}\n"
    "\n";

// The value stays when it is one of 0 to 6 and becomes 0 otherwise: 3 fails the fourth comparison
// and is kept, while 9 passes all seven and is reset. The sections per language test for just
// these seven numbers, so without the reset such a macro would find no section to run. The
// condition is one line of macro text; the two adjacent literals are joined by the compiler.
const std::string kLanguageGuard =
    "  if ( (lang != 0) && ( (lang != 1) && ( (lang != 2) && ( (lang != 3) && ( (lang != 4) && ( (lang != 5) "
    "&& ( (lang != 6))))))))\n"
    "    {\n"
    "    lang=0;\n"
    "    }\n";

// Holds what the section tests share beyond the general macro fixture. The fixtures for
// measurement input and for popups derive from it, so a change to its helper reaches those tests
// as well.
class FixedSectionsTest : public MacroTest {
protected:
    // Appends a new object to the style and returns it, so that a test can go on to set its
    // marker, group or offset. The style's list receives the raw pointer and nothing here deletes
    // it. The order of the calls matters to the callers: the first outline of a project is
    // expected as Obj[0], the next new name as Obj[1], and so on.
    static lw::ObjectType& AddOutline(lw::StyleTree& style, const std::string& name,
                                      int kind = lw::kDrawObject)
    {
        auto* object = new lw::ObjectType;
        object->Name = name;
        object->Kind = kind;
        // The object gets one connection, naming the point "Start" that the base style has from
        // the beginning. No point is passed, only its name.
        object->Connections.AddAtTail(new lw::ConnectionType(object, nullptr, "Start"));
        style.Data.Objects.AddAtTail(object);
        return *object;
    }
};

// The sizes can be counted from the set-up: "Base" and "Collar" give Flow[2], "Start" with A, B
// and C gives x[4], two outlines give Obj[2], and Chest and Waist together with "(None)" give
// Var[3]. The table has three items and gives Table[3], although "Hip" is no measurement of this
// project.
TEST_F(FixedSectionsTest, DeclarationsCarryTheArraySizesAndTheDefinitionsVariables)
{
    // "STATIC" and "Dart" bring a declaration each and "MATH" brings none. The expected text shows
    // that the lines of the measurement definitions come before those of the point definitions,
    // that each is copied without indentation and closed with a line end, and that "MATH" leaves
    // no blank line.
    lw::DefinitionClass* fixed = MakeDefinition("STATIC", {}, {}, {}, {});
    fixed->CodeVars = "double m_var;";
    lw::MeasureWidgetList.AddAtTail(fixed);
    lw::MeasureWidgetList.AddAtTail(MakeDefinition("MATH", {}, {}, {}, {}));
    lw::DefinitionClass* dart = MakeDefinition("Dart", {}, {}, {}, {});
    dart->CodeVars = "double p_var;";
    dart->CodeInit = "  p_var = 1;";
    lw::PointWidgetList.AddAtTail(dart);
    AddPiece("Collar");
    for (const char* name : {"A", "B", "C"}) AddPoint(baseStyle(), name, lw::kCodeKind);
    // The name table is rebuilt after the last point is added and before anything is written, so
    // that it knows A, B and C when the declarations are made. Keep this order when adding points
    // to the set-up.
    project().RebuildPointNameTable();
    AddOutline(baseStyle(), "Front");
    AddOutline(baseStyle(), "Back");
    AddMeasure("Chest", "90");
    AddMeasure("Waist", "70");
    auto* table = new lw::MeasurementTableType;
    table->Name = "Sizes";
    for (const char* item : {"Chest", "Waist", "Hip"}) table->AddItem(item);
    project().Tables.AddAtTail(table);

    lw::BufferedDrawing& drawing = Drawing(2, false);
    EXPECT_EQ(lw::WriteDeclarations(drawing),
              "  double lang, index, done, offset_value, marker_count;\n"
              "  double Flow[2];\n"
              "  double x[4],y[4];\n"
              "  double metric;\n"
              "  object Obj[2];\n"
              "  double HideObj[2];\n"
              "  selection current_selection;\n"
              "  point current_point;\n"
              "  object current_object;\n"
              "  object Mrk[2];\n"
              "  double temp;\n"
              "  double do_counter, do_max, do_logic;\n"
              "  double Var[3];\n"
              "  double Table[3];\n"
              "double m_var;\n"
              "double p_var;\n");
    // Writing the declarations also leaves the number of objects in the drawing. The arrangement
    // loop later takes it as its bound, so the declarations have to be written before the
    // arrangement.
    EXPECT_EQ(drawing.ObjectCount, 2);
    // The init code is stored without a line end and written with one.
    EXPECT_EQ(lw::WriteWidgetInitCode(), "  p_var = 1;\n");
    EXPECT_EQ(lw::WriteLanguageGuard(), kLanguageGuard);
}

// The declaration block as the sizes make it.
std::string Declarations(int pieces, int points, int objects, int measures, int table)
{
    // Five numbers fill the whole block, because several arrays share a size: x and y are sized by
    // the points, while Obj, HideObj and Mrk are all sized by the objects. The text ends after
    // Table, so it fits a project whose definitions bring no variables of their own.
    const auto n = [](int value) { return std::to_string(value); };
    std::string text = "  double lang, index, done, offset_value, marker_count;\n";
    text += "  double Flow[" + n(pieces) + "];\n";
    text += "  double x[" + n(points) + "],y[" + n(points) + "];\n";
    text += "  double metric;\n";
    text += "  object Obj[" + n(objects) + "];\n";
    text += "  double HideObj[" + n(objects) + "];\n";
    text += "  selection current_selection;\n  point current_point;\n  object current_object;\n";
    text += "  object Mrk[" + n(objects) + "];\n";
    text += "  double temp;\n  double do_counter, do_max, do_logic;\n";
    text += "  double Var[" + n(measures) + "];\n";
    return text + "  double Table[" + n(table) + "];\n";
}

// Each row builds a project from nothing and gives the five sizes expected of it. The sizes count
// distinct names and not entries, since "Alt" repeats the points of the base style and its outline
// "Front" without making an array larger.
TEST_F(FixedSectionsTest, DeclarationSizesFollowTheProject)
{
    struct Case {
        const char* name;
        int pieces;                        // besides "Base"
        std::vector<const char*> points;   // of the base style, besides "Start"; "Alt" gets the same
        std::vector<const char*> objects;  // of the base style; "Alt" gets "Front" as well
        int measures;                      // besides "(None)"
        std::vector<int> tables;           // the number of items of each
        // The expected sizes, in the order in which Declarations() takes them: pieces, points,
        // objects, measurements, table. In the first row nothing is added, yet "Base", "Start" and
        // "(None)" still count as one each, and the object arrays keep a size of 1 with no object
        // at all. Table alone may go down to 0.
        int p, x, n, m, t;
    } const cases[] = {
        {"fresh", 0, {}, {}, 0, {}, 1, 1, 1, 1, 0},
        {"no objects, no tables", 1, {"A", "B"}, {}, 2, {}, 2, 3, 1, 3, 0},
        {"objects named alike count once", 0, {"A"}, {"Front", "Back"}, 1, {2}, 1, 2, 2, 2, 2},
        {"the largest table", 2, {"A", "B", "C"}, {"Front"}, 3, {1, 3, 2}, 3, 4, 1, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with a new project, so no piece, style, measurement or table of the
        // row before is counted. The lines below can therefore rely on finding just "Base" with
        // its base style.
        lw::NewProject();
        for (int i = 0; i < c.pieces; ++i) AddPiece("Piece" + std::to_string(i));
        lw::StyleTree& alt = AddStyle(baseStyle(), "Alt");
        for (const char* point : c.points) {
            AddPoint(baseStyle(), point, lw::kCodeKind);
            AddPoint(alt, point, lw::kCodeKind);
        }
        for (const char* object : c.objects) AddOutline(baseStyle(), object);
        // "Front" is given to a second style where the base style has it too. In the third row
        // this makes three outlines with two names, and the expected size is 2.
        if (!c.objects.empty()) AddOutline(alt, "Front");
        for (int i = 0; i < c.measures; ++i) AddMeasure("M" + std::to_string(i));
        for (const int items : c.tables) {
            auto* table = new lw::MeasurementTableType;
            // The items are named M0, M1 and so on whether or not such a measurement exists. The
            // third row has one measurement and a table of two items and still expects Table[2].
            // The fourth has tables of 1, 3 and 2 items, and the largest decides: Table[3].
            table->Name = "T" + std::to_string(items);
            for (int i = 0; i < items; ++i) table->AddItem("M" + std::to_string(i));
            project().Tables.AddAtTail(table);
        }
        project().RebuildPointNameTable();
        lw::BufferedDrawing& drawing = Drawing(1, true);
        // Set to 0 so that the check below can pass only if WriteDeclarations() stores the count
        // itself. In the rows without objects it must store 1, the same number that sizes the
        // arrays.
        drawing.ObjectCount = 0;
        EXPECT_EQ(lw::WriteDeclarations(drawing), Declarations(c.p, c.x, c.n, c.m, c.t));
        EXPECT_EQ(drawing.ObjectCount, c.n);
    }
}

// Definitions without declarations or init code add no line; one added between two generations
// brings its init code into the next macro.
TEST_F(FixedSectionsTest, InitCodeFollowsTheDefinitionsOfEachGeneration)
{
    // This definition has neither variables nor init code. It stands before one with variables, so
    // an extra line written for it would show between Table and math_seen in the first macro.
    lw::MeasureWidgetList.AddAtTail(MakeDefinition("STATIC", {}, {}, {}, {}));
    lw::DefinitionClass* vars = MakeDefinition("MATH", {}, {}, {}, {});
    vars->CodeVars = "double math_seen;";
    lw::MeasureWidgetList.AddAtTail(vars);
    // One writer makes both macros. The second must show the definitions added in between, so the
    // writer may not keep the init code it collected for the first.
    lw::MacroWriter writer;
    const std::string before = writer.GenerateMacro(2, false, false);
    EXPECT_NE(before.find("  double Table[0];\ndouble math_seen;\n\n\ninitDefs()\n"), std::string::npos);
    // With no init code the body of initCode() still holds a single ";". The same ";" stays in
    // front when there is code, as the second macro shows.
    EXPECT_NE(before.find("initCode()\n  {\n  ;\n  }\n\nmain()\n"), std::string::npos);

    lw::DefinitionClass* dart = MakeDefinition("Dart", {}, {}, {}, {});
    dart->CodeInit = "  dart_seen = 2;";
    lw::PointWidgetList.AddAtTail(dart);
    // Added after "Dart" but expected before it in the macro: the measurement definitions are gone
    // through first and the point definitions second, whatever the order in which they were
    // registered.
    lw::DefinitionClass* first = MakeDefinition("Pleat", {}, {}, {}, {});
    first->CodeInit = "  pleat_seen = 1;";
    lw::MeasureWidgetList.AddAtTail(first);
    const std::string after = writer.GenerateMacro(2, false, false);
    EXPECT_NE(after.find("initCode()\n  {\n  ;\n  pleat_seen = 1;\n  dart_seen = 2;\n  }\n\nmain()\n"),
              std::string::npos);
}

// Symbols that an older project brought along get no calls: no section defines functions for them.
TEST_F(FixedSectionsTest, SymbolsGetNoLoadCallsInMain)
{
    // The symbols live in a global list that outlasts this project. The destructor empties it on
    // every way out of the test, also when the ASSERT below returns early, so that later tests do
    // not see the two symbols.
    struct ClearedAfter {
        ~ClearedAfter() { lw::ClearSymbols(); }
    } const cleared;
    for (const char* name : {"Button", "Arrow"}) {
        auto* symbol = new lw::LWSymbolType;
        symbol->Name = name;
        lw::GlobalSymbols().AddAtTail(symbol);
    }
    // Makes sure that the symbols really are in the list. Otherwise the empty text expected next
    // would prove nothing.
    ASSERT_EQ(lw::ListCount(lw::GlobalSymbols()), 2);
    EXPECT_EQ(lw::WriteLoadSymbolCalls(), "");
    lw::MacroWriter writer;
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        const std::string macro = writer.GenerateMacro(mode, false, mode == 1);
        EXPECT_EQ(macro.find("LoadSymbol"), std::string::npos);
        // The guard must be followed at once by the first flow line, which leaves no place for a
        // call between the two. Flow[0] is 0 here because the one piece has no style besides its
        // root.
        EXPECT_NE(macro.find(kLanguageGuard + "  Flow[0] = 0;\n"), std::string::npos);
    }
}

// The two copies of the variable code differ in their line ends. The first joins the blocks as
// they are, so "double v;" and "double w;\n" become one line. The second adds a line end to each
// block, which puts them on separate lines and leaves a blank line after the block that already
// had one.
TEST_F(FixedSectionsTest, HeadWritesTheVarCodeTwiceAndOpensMain)
{
    project().VarCode.push_back(CodeBlock("double v;"));
    project().VarCode.push_back(CodeBlock("double w;\n"));
    project().InitCode.push_back(CodeBlock("  v = 1;"));
    // Function code goes between the flow functions and the library. The position checks further
    // down hold it there.
    project().FuncCode.push_back(CodeBlock("helper()\n{\n}\n"));
    lw::MacroWriter writer;
    const std::string plain = writer.GenerateMacro(2, false, false);
    AddMeasure("Chest", "90");
    // The second macro differs from the first by one measurement. That adds another reading of
    // unit_mode() after the language guard, written with one blank before the equals sign where
    // the line in the head has two.
    const std::string measured = writer.GenerateMacro(2, false, false);

    // The text begins at Table and not at Var, because the size of Var differs between the two
    // macros while everything from Table on is the same. That lets one expected text serve both.
    // The project's init code lands in initDefs(); initCode() is for the code of the definitions
    // and stays empty.
    const std::string head =
        "  double Table[0];\n"
        "double v;double w;\n"
        "double v;\n"
        "double w;\n\n"
        "\n"
        "\n"
        "initDefs()\n"
        "  {\n"
        "  ;\n"
        "  v = 1;\n"
        "  }\n"
        "\n"
        "initCode()\n"
        "  {\n"
        "  ;\n"
        "  }\n"
        "\n"
        "main()\n"
        "  {\n"
        "  double read;\n"
        "  initDefs();\n"
        "  initCode();\n"
        "  init_xarc_array();\n"
        "  lang = get_language();\n"
        "  metric  = unit_mode();\n" +
        kLanguageGuard;
    EXPECT_NE(plain.find(head + "  Flow[0] = 0;\n"), std::string::npos) << plain;
    EXPECT_NE(measured.find(head + "  metric = unit_mode();\n  Flow[0] = 0;\n"), std::string::npos)
        << measured;
    EXPECT_EQ(plain.find("LoadSymbol"), std::string::npos);
    const size_t helper = plain.find("helper()");
    ASSERT_NE(helper, std::string::npos);
    // The pattern includes the opening brace and so finds the definition of the flow function. Its
    // call in main() comes earlier and ends in a semicolon, so it does not match.
    EXPECT_LT(plain.find("Flow0View0Objects()\n{\n"), helper);
    EXPECT_LT(helper, plain.find("\nmark(double pass_index)\n"));
    // Forward() and Backward() are written with empty bodies even though this project has no
    // popups.
    EXPECT_NE(
        plain.find("  run_command(\"ZOOMALL\");\n  }\n\nForward()\n  {\n  }\n\nBackward()\n  {\n  }\n\n"),
        std::string::npos);

    // Without arrangement the end of main follows the dispatch's two trailing blanks.
    project().AutoArrange = false;
    const std::string unarranged = writer.GenerateMacro(1, false, true);
    EXPECT_EQ(unarranged.find("check_overlap("), std::string::npos);
    // The closing command is indented by four blanks here and by two in the macro with
    // arrangement: two of its own, and two left over from the text of the flow calls.
    EXPECT_NE(unarranged.find("    Flow0View0Objects();\n    }\n    run_command(\"ZOOMALL\");\n  }\n\n"),
              std::string::npos);
    EXPECT_NE(plain.find("check_overlap(current_selection);"), std::string::npos);
}

// The library is a fixed head and a fixed tail with the functions of the definitions between them.
// The first half checks that the two parts meet without anything in between when there are no
// definitions; the second checks what is put there.
TEST_F(FixedSectionsTest, LibraryRoutinesWithTheDefinitionsFunctions)
{
    lw::BufferedDrawing& bare = Drawing(2, false);
    lw::WriteHelperRoutines(bare);
    EXPECT_EQ(bare.Output, kLibraryHead + kLibraryTail);

    lw::DefinitionClass* point = MakeDefinition("Dart", {}, {}, {}, {});
    point->Function = "p_fn()\n{\n}";
    lw::PointWidgetList.AddAtTail(point);
    // A definition without a function adds nothing, not even a line end. The function of "MATH" is
    // expected before that of "Dart", which was registered earlier, because the measurement
    // definitions are written first. Each function is stored without a final line end and gets
    // one.
    lw::MeasureWidgetList.AddAtTail(MakeDefinition("STATIC", {}, {}, {}, {}));
    lw::DefinitionClass* measure = MakeDefinition("MATH", {}, {}, {}, {});
    measure->Function = "m_fn()\n{\n}";
    lw::MeasureWidgetList.AddAtTail(measure);
    lw::BufferedDrawing& drawing = Drawing(2, false);
    lw::WriteHelperRoutines(drawing);
    EXPECT_EQ(drawing.Output, kLibraryHead + "m_fn()\n{\n}\n" + "p_fn()\n{\n}\n" + kLibraryTail);
}

// The routines convert between the unit of the project and the unit in which the macro runs,
// despite their names. In a metric project CheckToMetric() turns 25.4 into 10 when the macro runs
// with metric at 0, and CheckFromMetric() turns 10 back into 25.4. In a project in inches the test
// and the factor are reversed. When both units agree the value passes unchanged.
TEST_F(FixedSectionsTest, UnitConversionsFollowTheProjectsUnit)
{
    lw::BufferedDrawing& metric = Drawing(1, true);
    lw::WriteMetricRoutines(metric);
    EXPECT_EQ(metric.Output,
              "CheckToMetric(double pass)\n"
              "  {\n"
              "  if (metric==0)\n"
              "    {\n"
              "    pass=pass/2.54;\n"
              "    }\n"
              "  return pass;\n"
              "  }\n"
              "\n"
              "CheckFromMetric(double pass)\n"
              "  {\n"
              "  if (metric==0)\n"
              "    {\n"
              "    pass=pass*2.54;\n"
              "    }\n"
              "  return pass;\n"
              "  }\n");
    lw::BufferedDrawing& inches = Drawing(1, false);
    lw::WriteMetricRoutines(inches);
    EXPECT_EQ(inches.Output,
              "CheckToMetric(double pass)\n"
              "  {\n"
              "  if (metric==1)\n"
              "    {\n"
              "    pass=pass*2.54;\n"
              "    }\n"
              "  return pass;\n"
              "  }\n"
              "\n"
              "CheckFromMetric(double pass)\n"
              "  {\n"
              "  if (metric==1)\n"
              "    {\n"
              "    pass=pass/2.54;\n"
              "    }\n"
              "  return pass;\n"
              "  }\n");
}

// The references in a definition's function become accesses to the macro's arrays: "@Point[i].X"
// turns into x[i] and "@Measure[m].Value" into Var[m]. The index names i and m are variables of
// the macro and are carried over as they stand.
TEST_F(FixedSectionsTest, LibraryTranslatesTheReferencesInTheDefinitionsFunctions)
{
    lw::DefinitionClass* measure = MakeDefinition("MATH", {}, {}, {}, {});
    measure->Function = "half(double i)\n{\n  return @Point[i].X/2 + @Measure[m].Value;\n}";
    lw::MeasureWidgetList.AddAtTail(measure);
    const std::string translated = "half(double i)\n{\n  return x[i]/2 + Var[m];\n}\n";
    lw::BufferedDrawing& drawing = Drawing(2, false);
    // The drawing is given its translator by hand, because WriteHelperRoutines() is called here
    // without the writer that provides one for a whole macro.
    drawing.Translator = lw::NewLWParseMacro(nullptr);
    lw::WriteHelperRoutines(drawing);
    EXPECT_EQ(drawing.Output, kLibraryHead + translated + kLibraryTail);
    // A whole macro translates them with the translator of its generation.
    lw::MacroWriter writer;
    EXPECT_NE(writer.GenerateMacro(1, true, true).find(kLibraryHead + translated + kLibraryTail),
              std::string::npos);
}

TEST_F(FixedSectionsTest, OfTheLibraryOnlyTheConversionRoutinesFollowTheUnit)
{
    // Two pieces give the macro real content, so that the comparison runs on more than an empty
    // project.
    BuildTwoPieces();
    lw::MacroWriter writer;
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        const std::string metric = writer.GenerateMacro(mode, true, mode == 1);
        const std::string inches = writer.GenerateMacro(mode, false, mode == 1);
        // Cuts the macro in two from mark() on: the library up to the definition of
        // CheckToMetric(), and everything from there to the end. The pattern with "double pass"
        // matches the definition and not the many calls. Both patterns must be present and in this
        // order, since substr() throws on a position that was not found.
        const auto library = [](const std::string& text) {
            const size_t from = text.find("\nmark(double pass_index)\n");
            const size_t to = text.find("CheckToMetric(double pass)\n");
            EXPECT_LT(from, to);
            return std::make_pair(text.substr(from, to - from), text.substr(to));
        };
        // The first part must be equal down to the byte for both units, and the second must differ
        // because the conversion routines test for the other unit.
        EXPECT_EQ(library(metric).first, library(inches).first);
        EXPECT_NE(library(metric).second, library(inches).second);
    }
}

// Adds a small set of measurements in which each one is handled differently: one asked on its own,
// one asked with its table, and one that is computed and so is not asked at all.
class MeasureInputTest : public FixedSectionsTest {
protected:
    // Chest of no table with a picture; Waist of the table "Sizes"; Hip in the table, computed.
    void BuildMeasures()
    {
        // The order of the calls fixes the numbers that the expected texts use: Chest is Var[0],
        // Waist Var[1] and Hip Var[2]. In the table the order is turned round, Hip being item 0
        // and Waist item 1, so that a mix-up of the two numberings shows.
        lw::MeasureWidgetList.AddAtTail(MakeDefinition("STATIC", {}, {}, {}, {}));
        lw::MeasureWidgetList.AddAtTail(MakeDefinition("MATH", {}, {"M1"}, {}, {}));
        project().MacroName = "Shirt";
        // Two details of the value and the picture reappear in the output: 90.1236 is written as
        // 90.124, rounded to three decimals, and "pics/chest" is written as "chest" without its
        // folder.
        AddMeasure("Chest", "90.1236")->StoreStringParam("Picture", "pics/chest");
        AddMeasure("Waist", "70");
        AddMeasure("Hip", "0", "MATH")->StoreMeasureParam("M1", "Waist");
        auto* table = new lw::MeasurementTableType;
        table->Name = "Sizes";
        table->AddItem("Hip");
        table->AddItem("Waist");
        project().Tables.AddAtTail(table);
    }

    static std::string TableReads(bool metric)
    {
        // The values are read in the order of the measurements, so Var[1] takes Table[1] and
        // Var[2] takes Table[0]. Table values count in the unit in which the macro runs, and they
        // are converted when that is not the unit of the project: multiplied by 2.54 in a metric
        // project run in inches, divided by it the other way round. Hip is read too, although it
        // is computed when the table is not used.
        return std::string(metric ? "    if (metric==0)\n" : "    if (metric==1)\n") +
               "      {\n"
               "       Var[1] = Table[1]" +
               (metric ? "*" : "/") +
               "2.54;\n"
               "       Var[2] = Table[0]" +
               (metric ? "*" : "/") +
               "2.54;\n"
               "      }\n"
               "     else\n"
               "      {\n"
               "      Var[1] = Table[1];\n"
               "      Var[2] = Table[0];\n"
               "      }\n";
    }
};

// In mode 0 Waist and Chest are both asked. The tables come first, with Waist inside the branch of
// its own table, and Chest follows although it was added earlier. Hip is computed and is not
// asked. Around each dialog the value is converted to the running unit first and back to the
// project's unit afterwards, so the user sees one unit and the macro calculates in the other.
TEST_F(MeasureInputTest, ProjectBufferAsksEveryEnteredMeasurement)
{
    BuildMeasures();
    for (const bool metric : {true, false}) {
        SCOPED_TRACE(metric);
        lw::BufferedDrawing& drawing = Drawing(0, metric);
        lw::WriteMeasureTables(drawing);
        EXPECT_EQ(drawing.Output, std::string(kSizesTableOpening) +
                                      "    Var[1] = CheckToMetric(70);\n"
                                      "      start_picture_input(\"Shirt\");\n"
                                      "      add_picture_input(\"Waist\", Var[1], \"\");\n"
                                      "      run_picture_input();\n"
                                      "    Var[1]= CheckFromMetric(Var[1]);\n"
                                      "    }\n"
                                      "  else\n"
                                      "    {\n"
                                      "    ;\n" +
                                      TableReads(metric) +
                                      "    }\n"
                                      "\n"
                                      "    Var[0] = CheckToMetric(90.124);\n"
                                      "      start_picture_input(\"Shirt\");\n"
                                      "      add_picture_input(\"Chest\", Var[0], \"chest\");\n"
                                      "      run_picture_input();\n"
                                      "    Var[0]= CheckFromMetric(Var[0]);\n");
    }
}

TEST_F(MeasureInputTest, MacroFileAsksOnlyUsedMeasurementsAndStylesAskTheirOwn)
{
    BuildMeasures();
    // Waist is now used by nothing, Chest by Hip.
    project().FindMeasure("Hip")->StoreMeasureParam("M1", "Chest");
    // Mode 2 leaves out the question for Waist, since no measurement uses it any more, and its
    // branch closes without a dialog. The table branch does not depend on use and still reads both
    // values.
    lw::BufferedDrawing& drawing = Drawing(2, true);
    lw::WriteMeasureTables(drawing);
    EXPECT_EQ(drawing.Output, std::string(kSizesTableOpening) +
                                  "    }\n"
                                  "  else\n"
                                  "    {\n"
                                  "    ;\n" +
                                  TableReads(true) +
                                  "    }\n\n"
                                  "    Var[0] = CheckToMetric(90.124);\n"
                                  "      start_picture_input(\"Shirt\");\n"
                                  "      add_picture_input(\"Chest\", Var[0], \"chest\");\n"
                                  "      run_picture_input();\n"
                                  "    Var[0]= CheckFromMetric(Var[0]);\n");

    // The caption set here is what the style's dialog carries as its title, where the dialog in
    // main() carries the name of the macro.
    baseStyle().Data.Caption = "Base";
    // From here on the style asks for Chest itself. That takes the question out of main(), so the
    // same value is not asked twice.
    baseStyle().Data.SetDependantMeasure("Chest", true);
    // This local variable hides the fixture's function of the same name, which is why the lines
    // below reach the project through "this->".
    lw::BufferedDrawing& project = Drawing(0, true);
    // The last argument names the table whose questions are being written, or is empty for the
    // measurements of no table. Chest is refused because the style asks it. Waist is accepted
    // under "Sizes" and refused without a table, and Hip is refused because it is computed.
    // Nothing uses Waist, yet mode 0 still asks it.
    EXPECT_FALSE(lw::IsAskedInMain(project, *this->project().FindMeasure("Chest"), ""));
    EXPECT_TRUE(lw::IsAskedInMain(project, *this->project().FindMeasure("Waist"), "Sizes"));
    EXPECT_FALSE(lw::IsAskedInMain(project, *this->project().FindMeasure("Waist"), ""));
    EXPECT_FALSE(lw::IsAskedInMain(project, *this->project().FindMeasure("Hip"), "Sizes"));
    EXPECT_EQ(lw::WriteStyleMeasureInputs(project, baseStyle()),
              "  Var[0] = CheckToMetric(90.124);\n"
              "    start_picture_input(\"Base\");\n"
              "      add_picture_input(\"Chest\", Var[0], \"chest\");\n"
              "    run_picture_input();\n"
              "  Var[0]= CheckFromMetric(Var[0]);\n");
    // With several languages only the dialog is repeated, once for each value of lang. The two
    // conversions stand once, before the first dialog and after the last. Repeating them would not
    // change what runs, but the checks on the beginning and the end of the text fix them there.
    project.MultiLanguage = true;
    const std::string seven = lw::WriteStyleMeasureInputs(project, baseStyle());
    EXPECT_EQ(
        seven.find("  Var[0] = CheckToMetric(90.124);\n  if (lang == 0)\n    {\n    start_picture_input("),
        0u);
    EXPECT_NE(seven.find("  if (lang == 6)\n    {\n    start_picture_input(\"Base\");\n"), std::string::npos);
    EXPECT_TRUE(seven.ends_with("    run_picture_input();\n    }\n  Var[0]= CheckFromMetric(Var[0]);\n"));
}

// The measurement code at the head of a first-piece style: a macro file writes what is computed from
// an entered measurement; the project's own buffer writes the entered one too, unless a style asks it.
TEST_F(MeasureInputTest, FirstPieceStylesWriteTheComputedMeasurements)
{
    // The measurements form a chain: Chest is entered, Half is computed from it, and Other is
    // computed from Half. Writing one of them therefore has to bring the later ones along in this
    // order, or Other would be computed from an old value of Half.
    lw::MeasureWidgetList.AddAtTail(MakeDefinition("STATIC", {}, {}, {}, {}));
    lw::DefinitionClass* math = MakeDefinition("MATH", {}, {"M1"}, {"Div"}, {});
    math->Code = "@Measure[M1].Value/@Constant[Div];";
    lw::MeasureWidgetList.AddAtTail(math);
    lw::MeasureWidgetList.AddAtTail(MakeDefinition("OTHER", {}, {"M1"}, {}, {}));
    lw::MeasureType& chest = *AddMeasure("Chest", "90");
    lw::MeasureType& half = *AddMeasure("Half", "0", "MATH");
    half.StoreMeasureParam("M1", "Chest");
    half.StoreConstant("Div", 2);
    AddMeasure("Other", "0", "OTHER")->StoreMeasureParam("M1", "Half");
    // Each row gives the mode, whether the style asks Chest itself, and whether the code of Chest
    // is then expected. Only mode 0 without a question in the style writes it.
    struct Case {
        int mode;
        bool askedByStyle;
        bool chestWritten;
    } const cases[] = {{2, false, false}, {1, true, false}, {0, false, true}, {0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.askedByStyle ? " asked by the style" : ""));
        // Set in every round, to true or to false, because all rows share one project and the mark
        // of the row before would otherwise remain.
        baseStyle().Data.SetDependantMeasure("Chest", c.askedByStyle);
        lw::BufferedDrawing& drawing = Drawing(c.mode, false);
        const std::string other =
            lw::MeasureCode(drawing, &baseStyle(), *project().FindMeasure("Other"), nullptr, false);
        // Half and what depends on it are kept as one text, since they are expected together
        // wherever Half is written.
        const std::string halfCode = lw::MeasureCode(drawing, &baseStyle(), half, nullptr, false) + other;
        const std::string chestCode = lw::MeasureCode(drawing, &baseStyle(), chest, nullptr, false);
        // Checks the translated formula before it is used as an expected value: M1 stands for
        // Chest and becomes Var[0], and the constant Div becomes 2. Without this check two empty
        // texts would compare as equal.
        ASSERT_NE(halfCode.find("  //Measurements Half\n  Var[1]=Var[0]/2;\n"), std::string::npos);
        // The code of Half and Other appears twice in most rows, under Chest as its dependants and
        // again under Half. In mode 0, when the style asks Chest, the part under Chest is empty
        // and the code stands under Half alone. Other has nothing that depends on it and gets no
        // heading.
        EXPECT_EQ(lw::WriteStyleMeasureCode(drawing, baseStyle()),
                  "  //Chest\n" + (c.chestWritten ? chestCode : "") +
                      (c.mode != 0 || c.chestWritten ? halfCode : "") + "  //Half\n" + halfCode);
    }
}

// The picture and its note are copied from the measurement's own files in the personal files folder
// into the project's folder, replacing what is there, under the names its picture text gives in the
// file system's encoding (a picture an earlier version left under the raw 8-bit name is found too); a
// measurement without picture copies nothing and names the empty picture.
TEST_F(MeasureInputTest, PictureInputCopiesThePictureBesideTheProject)
{
    BuildMeasures();
    AddMeasure("Bust")->StoreStringParam("Picture",
                                         "Br\xfc"
                                         "st");  // Windows-1252, as the model holds it
    const TempDir documents;
    // The variable must be set before the folder path is asked for, so that the pictures are
    // looked up in the temporary folder and not in that of the user running the test. Both objects
    // live until the end of the test, as the copying below needs the same folder.
    const ScopedEnv documentsEnv("LOOMWISE_DOCUMENTS", documents.str());
    const std::filesystem::path pictures = lw::PersonalSubFolderPath(lw::kMeasurePicturesFolder);
    std::filesystem::create_directories(pictures / "pics");
    // The picture and the note share a name and differ in their extension. The picture text
    // "pics/chest" names neither extension.
    WriteBytes(pictures / "pics" / "chest.jpg", "jpg bytes");
    WriteBytes(pictures / "pics" / "chest.txt", "note");
    WriteBytes(pictures /
                   "Br\xfc"
                   "st.jpg",
               "raw name");
    const TempDir target;
    // An older file under the same name, to show that in the project's own folder the copy
    // replaces it.
    WriteBytes(target.path() / "chest.jpg", "old");
    project().FileName = (target.path() / "shirt.lw4").string();
    // The word is entered for "Original" first and then given its German form. Language number 3
    // is German, so the line asked for in that language must name "brust".
    project().Languages.SetWord("Original", "chest", "chest");
    project().Languages.SetWord("German", "chest", "brust");
    lw::BufferedDrawing& drawing = Drawing(1, true);
    const std::string german = lw::PictureInputLine(drawing, *project().FindMeasure("Chest"), 3);
    const std::string none = lw::PictureInputLine(drawing, *project().FindMeasure("Waist"), 0);
    // The returned line does not matter here; the call is made for the copying it does. The file
    // lies in the folder under the 8-bit name and must arrive under the name in UTF-8, as checked
    // below.
    lw::PictureInputLine(drawing, *project().FindMeasure("Bust"), 0);
    EXPECT_EQ(german, "      add_picture_input(\"Chest\", Var[0], \"brust\");\n");
    EXPECT_EQ(none, "      add_picture_input(\"Waist\", Var[1], \"\");\n");
    EXPECT_EQ(ReadBytes(target.path() / "chest.jpg"), "jpg bytes");
    EXPECT_EQ(ReadBytes(target.path() / "chest.txt"), "note");
    EXPECT_EQ(ReadBytes(target.path() / "Br\xc3\xbc"
                                        "st.jpg"),
              "raw name");
    // Three files are the picture and note of Chest and the picture of Bust, which has no note.
    // The count also shows that the German name in the line makes no file "brust" and that Waist
    // copies nothing.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(target.path())) ++files;
    EXPECT_EQ(files, 3);
}

// A macro written away from the project (as lwdump writes one) takes the picture and note beside
// itself, and replaces no file there: one that differs is kept and noted once, one that holds the same
// bytes is left without a word; the project's folder gets nothing.
TEST_F(MeasureInputTest, PicturesBesideAMacroElsewhereReplaceNothing)
{
    BuildMeasures();
    const TempDir documents;
    const ScopedEnv documentsEnv("LOOMWISE_DOCUMENTS", documents.str());
    const std::filesystem::path pictures = lw::PersonalSubFolderPath(lw::kMeasurePicturesFolder);
    std::filesystem::create_directories(pictures / "pics");
    WriteBytes(pictures / "pics" / "chest.jpg", "jpg bytes");
    WriteBytes(pictures / "pics" / "chest.txt", "note");
    const TempDir projectFolder;
    const TempDir beside;
    // The two files already there cover both outcomes: the picture differs from the source and
    // must be kept and noted, while the note holds the same bytes and must not be mentioned.
    WriteBytes(beside.path() / "chest.jpg", "the user's picture");
    WriteBytes(beside.path() / "chest.txt", "note");
    project().FileName = (projectFolder.path() / "shirt.lw4").string();
    lw::BufferedDrawing& drawing = Drawing(1, true);
    // The folder set here takes the place of the project's own as the target, and the flag forbids
    // overwriting. Both are set before the first line is written, because the copying happens
    // while a line is being made.
    drawing.Companions.folder = beside.str();
    drawing.Companions.replaces = false;
    // Two languages mean two calls for the same picture, as in a macro with several languages. The
    // list of kept files must still hold the path once.
    for (const int language : {0, 3})
        lw::PictureInputLine(drawing, *project().FindMeasure("Chest"), language);
    EXPECT_EQ(ReadBytes(beside.path() / "chest.jpg"), "the user's picture");
    EXPECT_EQ(ReadBytes(beside.path() / "chest.txt"), "note");
    EXPECT_EQ(drawing.Companions.kept, std::vector<std::string>{(beside.path() / "chest.jpg").string()});
    EXPECT_TRUE(std::filesystem::is_empty(projectFolder.path()));

    // Nothing there yet: both are copied, and nothing is noted.
    std::filesystem::remove(beside.path() / "chest.jpg");
    std::filesystem::remove(beside.path() / "chest.txt");
    // Emptied by hand, since the list goes on collecting for as long as the drawing exists. The
    // check at the end then speaks for the last call alone.
    drawing.Companions.kept.clear();
    lw::PictureInputLine(drawing, *project().FindMeasure("Chest"), 0);
    EXPECT_EQ(ReadBytes(beside.path() / "chest.jpg"), "jpg bytes");
    EXPECT_EQ(ReadBytes(beside.path() / "chest.txt"), "note");
    EXPECT_TRUE(drawing.Companions.kept.empty());
}

// The first piece has four styles, numbered 0 to 3, and "Collar" has its root alone. Before the
// loop Flow[0] gets the number of the last style, 3. With no popups to show, the loop then sets
// the flows itself and ends after one pass through "done = 1", so the 2 assigned there is the
// value that stands for the calls that follow.
TEST_F(FixedSectionsTest, FlowSetUpWithoutPopups)
{
    lw::StyleTree& one = AddStyle(baseStyle(), "One");
    AddStyle(one, "Left");
    AddStyle(one, "Right");
    AddPiece("Collar");
    lw::BufferedDrawing& drawing = Drawing(2, false);
    EXPECT_EQ(lw::WriteFlowDispatch(drawing),
              "  Flow[0] = 3;\n"
              "  Flow[1] = 0;\n"
              "  while (!done)\n"
              "    {\n"
              "    Flow[0] = 2;\n"
              "    Flow[1] = 0;\n"
              "    done = 1;\n"
              "    }\n");
    // Every style gets a call under its own number, and the suffix passed in is added to the
    // function's name. The text ends in two blanks without a line end, which shift whatever is
    // written next; this is why all calls but the first are indented by four.
    EXPECT_EQ(lw::WriteFlowCalls(drawing, firstPiece(), "Objects"),
              "  if (Flow[0] == 0)\n    {\n    Flow0View0Objects();\n    }\n"
              "    if (Flow[0] == 1)\n    {\n    Flow0View1Objects();\n    }\n"
              "    if (Flow[0] == 2)\n    {\n    Flow0View2Objects();\n    }\n"
              "    if (Flow[0] == 3)\n    {\n    Flow0View3Objects();\n    }\n  ");
}

// "Base" has two children below its root and gets no start value, because a popup will choose.
// "Collar" has just one, so Flow[1] is set to 1 before the loop.
TEST_F(FixedSectionsTest, FlowSetUpWithPopups)
{
    AddStyle(baseStyle(), "Short");
    lw::StyleTree& longer = AddStyle(baseStyle(), "Long");
    AddStyle(longer, "Cuff");
    AddStyle(longer, "Plain");
    lw::PieceType& collar = AddPiece("Collar");
    AddStyle(*collar.Root, "Round");
    // Popups are derived from the styles, so they are rebuilt only after the last style has been
    // added.
    for (lw::PieceType* piece : project().Pieces) lw::RebuildPopups(*piece);
    const int popups = lw::ListCount(project().Popups);
    // The number of popups is taken from the project and not written into the test, but it must
    // not be zero: without popups the dispatch has a different form, with the flows set inside the
    // loop.
    ASSERT_GT(popups, 0);
    std::string loop;
    for (int i = 0; i < popups; ++i) {
        const std::string n = std::to_string(i);
        loop += "    if (index == " + n + ")\n      {\n      Popup" + n + "();\n      }\n";
    }
    EXPECT_EQ(lw::WriteFlowDispatch(Drawing(2, false)),
              "  Flow[1] = 1;\n  while (!done)\n    {\n" + loop + "    }\n");
    project().Popups.Flush(true);
}

// The first piece offers no choice, so its flow is fixed before the loop; the second piece's popup
// that leaves out the style its rule excludes is where the loop starts when the rule holds. A rule on
// a piece that still offers a choice is left to Forward().
TEST_F(FixedSectionsTest, LoopStartsWithThePopupWhoseRuleHoldsBeforeIt)
{
    struct Case {
        bool frontChoice;
        const char* expected;
    };
    const Case cases[] = {
        {false,
         "  Flow[0] = 1;\n"
         "  if ( Flow[0] == 1)\n"
         "    { index = 1; }\n"
         "  while (!done)\n    {\n"
         "    if (index == 0)\n      {\n      Popup0();\n      }\n"
         "    if (index == 1)\n      {\n      Popup1();\n      }\n"
         "    }\n"},
        {true,
         "  while (!done)\n    {\n"
         "    if (index == 0)\n      {\n      Popup0();\n      }\n"
         "    if (index == 1)\n      {\n      Popup1();\n      }\n"
         "    if (index == 2)\n      {\n      Popup2();\n      }\n"
         "    }\n"},
    };
    // With "Long" as the only child of the first piece, Flow[0] is fixed at 1. The rule below
    // leaves "Lined" out when "Base" is "Long", which is the condition "Flow[0] == 1". Popup 0
    // offers both back styles and popup 1 the reduced choice, so the loop has to start at index 1.
    AddStyle(baseStyle(), "Long");
    lw::PieceType& back = AddPiece("Back");
    lw::StyleTree& lined = AddStyle(*back.Root, "Lined");
    AddStyle(*back.Root, "Unlined");
    auto* rule = new lw::ExclusionItem;
    rule->AddAtTail(new lw::PieceStyleType("Base", "Long"));
    lined.Data.PopupSkip.AddAtTail(rule);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frontChoice ? "two front styles" : "one front style");
        // The cases build on each other: the second adds a style to the project of the first, so
        // their order cannot be changed. The front then needs a popup of its own, which takes
        // number 0 and moves those of the back to 1 and 2. Flow[0] is not known before the loop
        // any more, and neither a start value nor a start index is written.
        if (c.frontChoice) AddStyle(baseStyle(), "Short");
        // The popups of the case before are dropped first, so that the numbers start again at 0
        // for the styles as they are now.
        project().Popups.Flush(true);
        for (lw::PieceType* piece : project().Pieces) lw::RebuildPopups(*piece);
        EXPECT_EQ(lw::WriteFlowDispatch(Drawing(2, false)), c.expected);
    }
    project().Popups.Flush(true);
}

TEST_F(FixedSectionsTest, ArrangementSelectsEveryMarker)
{
    lw::BufferedDrawing& drawing = Drawing(1, true);
    // Set by hand because no declarations are written here. It becomes the bound of the loop,
    // which runs over Mrk from 0 to 6 and skips the entries that are 0, meaning that no marker was
    // stored there.
    drawing.ObjectCount = 7;
    EXPECT_EQ(lw::WriteArrangement(drawing),
              "\n"
              "  current_selection=newselection(\"OBJECT\");\n"
              "  for (temp=0; temp < 7; temp=temp+1)\n"
              "    {\n"
              "    if (Mrk[temp] != 0)\n"
              "      {\n"
              "       select(current_selection, Mrk[temp]);\n"
              "      }\n"
              "    }\n"
              "  check_overlap(current_selection);\n"
              "  deselect(current_selection);\n"
              "\n");
}

// The outlines cover the combinations of marker and offset. With both, one call of offset_mark()
// does the work and its value goes through CheckToMetric(); an offset alone is passed as the plain
// number. A marker alone calls mark() and is not followed by grouping. "Plain" has neither and
// "Label" is a text, so both add no line, although "Label" is marked.
TEST_F(FixedSectionsTest, OffsetAndMarkerStatementsOfOutlines)
{
    lw::ObjectType& front = AddOutline(baseStyle(), "Front");
    front.Marker = true;
    front.Variable(lw::kOffsetVariable).Offset = 0.5;
    AddOutline(baseStyle(), "Back").Variable(lw::kOffsetVariable).Offset = 1.25;
    AddOutline(baseStyle(), "Side").Marker = true;
    AddOutline(baseStyle(), "Plain");
    AddOutline(baseStyle(), "Label", lw::kTextObject).Marker = true;
    EXPECT_EQ(lw::StyleOffsetCode(Drawing(1, true), baseStyle()),
              "  offset_mark(0, CheckToMetric(0.5));\n"
              "  group(current_selection);\n"
              "  deselect(current_selection);\n"
              "\n"
              "  offset(1,1.25);\n"
              "  group(current_selection);\n"
              "  deselect(current_selection);\n"
              "\n"
              "    Obj[2]=mark(2);\n");
}

TEST_F(FixedSectionsTest, GroupsNamedOncePerNameWithoutRegardToCase)
{
    // The outlines are Obj[0] to Obj[5] in this order. Blanks around a name do not count, so "Hem"
    // joins "Arms". A name of blanks and "(None)" make no group. The second "Sleeve" shares its
    // number with the first and is selected once.
    AddOutline(baseStyle(), "Body").Group = "Body";
    AddOutline(baseStyle(), "Sleeve").Group = "Arms";
    AddOutline(baseStyle(), "Hem").Group = " Arms ";
    AddOutline(baseStyle(), "Cuff").Group = "arms";
    AddOutline(baseStyle(), "Loose").Group = "  ";
    AddOutline(baseStyle(), "Free").Group = "(None)";
    AddOutline(AddStyle(baseStyle(), "Alt"), "Sleeve").Group = "Arms";
    // Builds the expected section from a string of digits, one digit for each object in the order
    // of selection. It therefore serves object numbers up to 9.
    const auto section = [](const std::string& numbers, const std::string& name) {
        std::string text = "\n  current_object=0;\n\n  current_selection=newselection(\"OBJECT\");\n";
        for (const char k : numbers)
            text += std::string("  if (Obj[") + k + "] != 0)  { current_object = Obj[" + k +
                    "]; select(current_selection, current_object); } \n";
        return text +
               "  group(current_selection);\n  deselect(current_selection);\n  if (current_object != 0)\n" +
               "    {\n    name_group(current_object,\"" + name + "\");    }\n";
    };
    // The groups come sorted by name, so "Arms" precedes "Body", which was entered first. Within a
    // group the object added last is selected first: 2 before 1. "Cuff", number 3, spells the
    // group as "arms" and gets neither a section of its own nor a place in this one.
    EXPECT_EQ(lw::WriteGroups(Drawing(2, false)), section("21", "Arms") + section("0", "Body"));
}

TEST_F(FixedSectionsTest, FlowSetUpAndDispatchOfSeveralPieces)
{
    // The three pieces stand for the three situations: "Base" has two children and waits for a
    // popup, "Belt" has its root alone and starts with 0, and "Cuff" has one child with two below
    // it and starts with its last style, 3. The two popups belong to "Base" and to the choice
    // below "One".
    AddStyle(baseStyle(), "A");
    AddStyle(baseStyle(), "B");
    AddPiece("Belt");
    lw::StyleTree& one = AddStyle(*AddPiece("Cuff").Root, "One");
    AddStyle(one, "Left");
    AddStyle(one, "Right");
    for (lw::PieceType* piece : project().Pieces) lw::RebuildPopups(*piece);
    lw::BufferedDrawing& drawing = Drawing(2, false);
    // Only pieces whose root has at most one child start with their last style.
    EXPECT_EQ(lw::WriteFlowDispatch(drawing),
              "  Flow[1] = 0;\n"
              "  Flow[2] = 3;\n"
              "  while (!done)\n"
              "    {\n"
              "    if (index == 0)\n"
              "      {\n"
              "      Popup0();\n"
              "      }\n"
              "    if (index == 1)\n"
              "      {\n"
              "      Popup1();\n"
              "      }\n"
              "    }\n");
    // The blanks after each piece's last call indent the next piece's first one.
    std::string calls;
    // The texts are joined with nothing between them, as in a macro. An empty suffix gives the
    // bare function names.
    for (lw::PieceType* piece : project().Pieces) calls += lw::WriteFlowCalls(drawing, *piece, "");
    EXPECT_EQ(calls,
              "  if (Flow[0] == 0)\n    {\n    Flow0View0();\n    }\n"
              "    if (Flow[0] == 1)\n    {\n    Flow0View1();\n    }\n"
              "    if (Flow[0] == 2)\n    {\n    Flow0View2();\n    }\n"
              "    if (Flow[1] == 0)\n    {\n    Flow1View0();\n    }\n"
              "    if (Flow[2] == 0)\n    {\n    Flow2View0();\n    }\n"
              "    if (Flow[2] == 1)\n    {\n    Flow2View1();\n    }\n"
              "    if (Flow[2] == 2)\n    {\n    Flow2View2();\n    }\n"
              "    if (Flow[2] == 3)\n    {\n    Flow2View3();\n    }\n  ");
    project().Popups.Flush(true);
}

// Builds the popups by hand instead of deriving them from the styles, so that the number of
// choices and the conditions can be set freely for each.
class PopupFunctionsTest : public FixedSectionsTest {
protected:
    // The popups refer to styles of the project, so they are removed first. The destructor of a
    // derived class runs before that of its base, which means the project is still there at this
    // point.
    ~PopupFunctionsTest() override { project().Popups.Flush(true); }

    // Sleeve offers Short and Long; Collar offers Round and Pointed, Round alone under a condition,
    // and nothing when every child is left out.
    void BuildPopups()
    {
        // Each style tests one detail of the dialog: the picture of "Short" loses its folder,
        // "Long" is shown under its display name, and the styles of the collar have no picture and
        // pass an empty one.
        lw::StyleTree& shorter = AddStyle(baseStyle(), "Short");
        shorter.Data.PictureFile = "pics\\short.bmp";
        lw::StyleTree& longer = AddStyle(baseStyle(), "Long");
        longer.Data.DisplayName = "Long sleeve";
        longer.Data.PictureFile = "long.bmp";
        lw::PieceType& collar = AddPiece("Collar");
        lw::StyleTree& round = AddStyle(*collar.Root, "Round");
        lw::StyleTree& pointed = AddStyle(*collar.Root, "Pointed");
        // The quotation marks in the caption have to come out escaped, or they would end the
        // string in the macro. The caption is not among the words entered below and so reads the
        // same in each language.
        AddPopup(0, "Sleeve \"A\"", {&shorter, &longer}, "");
        AddPopup(1, "Collar", {&round, &pointed}, "");
        AddPopup(1, "Collar", {&round}, "Flow[0] == 1");
        AddPopup(1, "Collar", {}, "(Flow[0] == 1) && (Flow[0] == 2)");
        for (const char* word : {"Long sleeve", "Next", "Back", "Collar", "long.bmp"})
            project().Languages.SetWord("Original", word, "");
        project().Languages.SetWord("German", "Long sleeve", "Langarm");
        project().Languages.SetWord("German", "Next", "Weiter");
        project().Languages.SetWord("German", "Back", "Zurueck");
        project().Languages.SetWord("German", "Collar", "Kragen");
        // The file name gets a German form too, but the dialogs are expected to keep "long.bmp" in
        // each language. Texts and buttons of a popup are translated, its picture names are not.
        project().Languages.SetWord("German", "long.bmp", "lang.bmp");
    }

    // The dialog of the first popup: the choice is taken with "Next" only.
    static std::string FirstDialog(const std::string& longer, const std::string& next)
    {
        // The first popup has nothing to go back to, so run_pict() gets one button and its result
        // is not tested.
        return "    start_pict_dialog(\"Sleeve \\\"A\\\"\");\n"
               "    add_pict_item(\"Short\",\"short.bmp\");\n"
               "    add_pict_item(\"" +
               longer +
               "\",\"long.bmp\");\n"
               "    run_pict(\"" +
               next +
               "\");\n"
               "    Flow[0] = get_pict_result();\n"
               "    Forward();\n";
    }

    // The dialog of a later popup: "Back" goes to the popup before.
    static std::string LaterDialog(const std::string& caption, const std::string& back,
                                   const std::string& next)
    {
        // With two buttons the result of run_pict() decides: if it is true the choice is stored
        // and Forward() is called, otherwise Backward() is called and Flow[1] stays as it was. The
        // mixture of tabs and blanks belongs to the expected text.
        return "    start_pict_dialog(\"" + caption +
               "\");\n"
               "    add_pict_item(\"Round\",\"\");\n"
               "    add_pict_item(\"Pointed\",\"\");\n"
               "\t  if (run_pict(\"" +
               back + "\", \"" + next +
               "\"))\n"
               "\t    {\n"
               "      Flow[1] = get_pict_result();\n"
               "      Forward();\n"
               "\t    }\n"
               "\t  else\n"
               "\t    {\n"
               "      Backward();\n"
               "\t    }\n";
    }
};

TEST_F(PopupFunctionsTest, OneLanguage)
{
    BuildPopups();
    lw::BufferedDrawing& drawing = Drawing(2, false);
    lw::WritePopups(drawing);
    // A popup with one choice or none shows no dialog. It sets its flow to 0 and goes on with
    // Forward() at once. The conditions given to the popups do not appear in these functions.
    EXPECT_EQ(drawing.Output, "Popup0()\n{\n" + FirstDialog("Long sleeve", "Next") + "}\n\n" +
                                  "Popup1()\n{\n" + LaterDialog("Collar", "Back", "Next") + "}\n\n" +
                                  "Popup2()\n{\n    Flow[1] = 0;\n  Forward();\n}\n\n" +
                                  "Popup3()\n{\n    Flow[1] = 0;\n  Forward();\n}\n\n");
}

TEST_F(PopupFunctionsTest, EveryLanguageInItsOwnSection)
{
    BuildPopups();
    lw::BufferedDrawing& drawing = Drawing(1, true);
    drawing.MultiLanguage = true;
    lw::WritePopups(drawing);
    std::string first;
    std::string later;
    // All seven languages get a section, also those for which no words were entered; they show the
    // original text. Only number 3 differs.
    for (int n = 0; n < 7; ++n) {
        const std::string open = "  if (lang == " + std::to_string(n) + ")\n    {\n";
        const bool german = n == 3;
        first +=
            open + FirstDialog(german ? "Langarm" : "Long sleeve", german ? "Weiter" : "Next") + "    }\n";
        later += open +
                 LaterDialog(german ? "Kragen" : "Collar", german ? "Zurueck" : "Back",
                             german ? "Weiter" : "Next") +
                 "    }\n";
    }
    // The popups without a dialog hold no text to translate, so they are written once and without
    // a test of lang.
    EXPECT_EQ(drawing.Output, "Popup0()\n{\n" + first + "}\n\n" + "Popup1()\n{\n" + later + "}\n\n" +
                                  "Popup2()\n{\n    Flow[1] = 0;\n  Forward();\n}\n\n" +
                                  "Popup3()\n{\n    Flow[1] = 0;\n  Forward();\n}\n\n");
}

TEST_F(FixedSectionsTest, GroupsInCollationOrderWithoutRegardToCaseNamedInEveryLanguage)
{
    // The objects are numbered through both pieces: beta 0, Charlie 1, Alpha 2, BETA 3 and the
    // second beta 4. One group can thus take objects from several pieces, and "beta" selects 4
    // before 0.
    AddOutline(baseStyle(), "O1").Group = "beta";
    AddOutline(baseStyle(), "O2").Group = "Charlie";
    lw::StyleTree& collar = *AddPiece("Collar").Root;
    AddOutline(collar, "O3").Group = "Alpha";
    AddOutline(collar, "O4").Group = "BETA";
    AddOutline(collar, "O5").Group = "beta";
    project().Languages.SetWord("Original", "beta", "");
    project().Languages.SetWord("German", "beta", "Beta-de");
    lw::BufferedDrawing& drawing = Drawing(1, true);
    drawing.MultiLanguage = true;
    const auto section = [](const std::string& numbers, const std::string& name, const std::string& german) {
        std::string text = "\n  current_object=0;\n\n  current_selection=newselection(\"OBJECT\");\n";
        for (const char k : numbers)
            text += std::string("  if (Obj[") + k + "] != 0)  { current_object = Obj[" + k +
                    "]; select(current_selection, current_object); } \n";
        text +=
            "  group(current_selection);\n  deselect(current_selection);\n  if (current_object != 0)\n    "
            "{\n";
        // Only the line that names the group is repeated for each language. The selection and
        // grouping above it stand once, since they do not depend on lang.
        for (int n = 0; n < 7; ++n)
            text += "    if (lang == " + std::to_string(n) + ") { name_group(current_object,\"" +
                    (n == 3 ? german : name) + "\"); }\n";
        return text + "    }\n";
    };
    // "beta" sorts between "Alpha" and "Charlie"; "BETA" is the same group but its object is not in it.
    EXPECT_EQ(lw::WriteGroups(drawing), section("2", "Alpha", "Alpha") + section("40", "beta", "Beta-de") +
                                            section("1", "Charlie", "Charlie"));
}

TEST_F(FixedSectionsTest, OffsetNamingAMeasurement)
{
    AddMeasure("Chest", "90");
    lw::ObjectType& front = AddOutline(baseStyle(), "Front");
    front.Variable(lw::kOffsetVariable).Measure = "Chest";
    front.Variable(lw::kOffsetVariable).Divisor = 4;
    lw::BufferedDrawing& drawing = Drawing(1, true);
    // The expected expression comes from the same function that translates such values elsewhere,
    // so this test fixes what is put around it and not how the division by 4 is written. The check
    // that follows makes sure that it does refer to a measurement.
    const std::string v = lw::MeasVarExpression(drawing, front.Variable(lw::kOffsetVariable), 1.0);
    ASSERT_NE(v.find("Var["), std::string::npos);
    EXPECT_EQ(lw::StyleOffsetCode(drawing, baseStyle()),
              "  offset(0," + v + ");\n  group(current_selection);\n  deselect(current_selection);\n\n");
    front.Marker = true;
    // The same rule as for a fixed offset: once the outline is a marker, the value is wrapped in
    // CheckToMetric(), and without the marker it is passed bare.
    EXPECT_EQ(lw::StyleOffsetCode(drawing, baseStyle()), "  offset_mark(0, CheckToMetric(" + v +
                                                             "));\n  group(current_selection);\n"
                                                             "  deselect(current_selection);\n\n");
}

}  // namespace
}  // namespace lwtest
