// The fixed texts of the macro's head, of main(), of the measurement input, of the flows and of the
// library, each compared with text written out line by line from the documented layout.
#include "macrowriter/macrofixtures.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/sections.h"
#include "model/objects.h"
#include "model/popups.h"

#include <gtest/gtest.h>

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

const std::string kLanguageGuard =
    "  if ( (lang != 0) && ( (lang != 1) && ( (lang != 2) && ( (lang != 3) && ( (lang != 4) && ( (lang != 5) "
    "&& ( (lang != 6))))))))\n"
    "    {\n"
    "    lang=0;\n"
    "    }\n";

class FixedSectionsTest : public MacroTest {
protected:
    lw::BufferedDrawing& Drawing(int mode, bool metric)
    {
        m_drawing = std::make_unique<lw::BufferedDrawing>(mode);
        m_drawing->Metric = metric;
        m_drawing->Project = &project();
        return *m_drawing;
    }

    static lw::ObjectType& AddOutline(lw::StyleTree& style, const std::string& name, int kind = lw::kDrawObject)
    {
        auto* object = new lw::ObjectType;
        object->Name = name;
        object->Kind = kind;
        object->Connections.AddAtTail(new lw::ConnectionType(object, nullptr, "Start"));
        style.Data.Objects.AddAtTail(object);
        return *object;
    }

    static lw::pMacPointType CodeBlock(const std::string& code)
    {
        lw::pMacPointType block = lw::MakePoint(lw::kCodeKind);
        block->CodeData = code;
        return block;
    }

private:
    std::unique_ptr<lw::BufferedDrawing> m_drawing;
};

TEST_F(FixedSectionsTest, DeclarationsCarryTheArraySizesAndTheDefinitionsVariables)
{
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
    EXPECT_EQ(drawing.ObjectCount, 2);
    EXPECT_EQ(lw::WriteWidgetInitCode(), "  p_var = 1;\n");
    EXPECT_EQ(lw::WriteLanguageGuard(), kLanguageGuard);
}

TEST_F(FixedSectionsTest, HeadWritesTheVarCodeTwiceAndOpensMain)
{
    project().VarCode.push_back(CodeBlock("double v;"));
    project().VarCode.push_back(CodeBlock("double w;\n"));
    project().InitCode.push_back(CodeBlock("  v = 1;"));
    project().FuncCode.push_back(CodeBlock("helper()\n{\n}\n"));
    lw::MacroWriter writer;
    const std::string plain = writer.GenerateMacro(2, false, false);
    AddMeasure("Chest", "90");
    const std::string measured = writer.GenerateMacro(2, false, false);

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
    EXPECT_NE(measured.find(head + "  metric = unit_mode();\n  Flow[0] = 0;\n"), std::string::npos) << measured;
    EXPECT_EQ(plain.find("LoadSymbol"), std::string::npos);
    const size_t helper = plain.find("helper()");
    ASSERT_NE(helper, std::string::npos);
    EXPECT_LT(plain.find("Flow0View0Objects()\n{\n"), helper);
    EXPECT_LT(helper, plain.find("\nmark(double pass_index)\n"));
    EXPECT_NE(plain.find("  run_command(\"ZOOMALL\");\n  }\n\nForward()\n  {\n  }\n\nBackward()\n  {\n  }\n\n"),
              std::string::npos);

    // Without arrangement the end of main follows the dispatch's two trailing blanks.
    project().AutoArrange = false;
    const std::string unarranged = writer.GenerateMacro(1, false, true);
    EXPECT_EQ(unarranged.find("check_overlap("), std::string::npos);
    EXPECT_NE(unarranged.find("    Flow0View0Objects();\n    }\n    run_command(\"ZOOMALL\");\n  }\n\n"),
              std::string::npos);
    EXPECT_NE(plain.find("check_overlap(current_selection);"), std::string::npos);
}

TEST_F(FixedSectionsTest, LibraryRoutinesWithTheDefinitionsFunctions)
{
    lw::BufferedDrawing& bare = Drawing(2, false);
    lw::WriteHelperRoutines(bare);
    EXPECT_EQ(bare.Output, kLibraryHead + kLibraryTail);

    lw::DefinitionClass* point = MakeDefinition("Dart", {}, {}, {}, {});
    point->Function = "p_fn()\n{\n}";
    lw::PointWidgetList.AddAtTail(point);
    lw::MeasureWidgetList.AddAtTail(MakeDefinition("STATIC", {}, {}, {}, {}));
    lw::DefinitionClass* measure = MakeDefinition("MATH", {}, {}, {}, {});
    measure->Function = "m_fn()\n{\n}";
    lw::MeasureWidgetList.AddAtTail(measure);
    lw::BufferedDrawing& drawing = Drawing(2, false);
    lw::WriteHelperRoutines(drawing);
    EXPECT_EQ(drawing.Output, kLibraryHead + "m_fn()\n{\n}\n" + "p_fn()\n{\n}\n" + kLibraryTail);
}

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

class MeasureInputTest : public FixedSectionsTest {
protected:
    // Chest of no table with a picture; Waist of the table "Sizes"; Hip in the table, computed.
    void BuildMeasures()
    {
        lw::MeasureWidgetList.AddAtTail(MakeDefinition("STATIC", {}, {}, {}, {}));
        lw::MeasureWidgetList.AddAtTail(MakeDefinition("MATH", {}, {"M1"}, {}, {}));
        project().MacroName = "Shirt";
        AddMeasure("Chest", "90.1236")->StoreStringParam("Picture", "pics/chest");
        AddMeasure("Waist", "70");
        AddMeasure("Hip", "0", "MATH")->StoreMeasureParam("M1", "Waist");
        auto* table = new lw::MeasurementTableType;
        table->Name = "Sizes";
        table->AddItem("Hip");
        table->AddItem("Waist");
        project().Tables.AddAtTail(table);
    }

    static std::string TableOpening()
    {
        return "  if (measure_table(\"Sizes\")==1)\n"
               "    {\n"
               "    read = 1;\n"
               "    }\n"
               "  else\n"
               "    {\n"
               "    read = 0;\n"
               "    }\n"
               "\n"
               "  if (read==0)\n"
               "    {\n"
               "    ;\n";
    }

    static std::string TableReads(bool metric)
    {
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

TEST_F(MeasureInputTest, ProjectBufferAsksEveryEnteredMeasurement)
{
    BuildMeasures();
    for (const bool metric : {true, false}) {
        SCOPED_TRACE(metric);
        lw::BufferedDrawing& drawing = Drawing(0, metric);
        lw::WriteMeasureTables(drawing);
        EXPECT_EQ(drawing.Output, TableOpening() +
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
    lw::BufferedDrawing& drawing = Drawing(2, true);
    lw::WriteMeasureTables(drawing);
    EXPECT_EQ(drawing.Output, TableOpening() +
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

    baseStyle().Data.Caption = "Base";
    baseStyle().Data.SetDependantMeasure("Chest", true);
    lw::BufferedDrawing& project = Drawing(0, true);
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
    project.MultiLanguage = true;
    const std::string seven = lw::WriteStyleMeasureInputs(project, baseStyle());
    EXPECT_EQ(seven.find("  Var[0] = CheckToMetric(90.124);\n  if (lang == 0)\n    {\n    start_picture_input("), 0u);
    EXPECT_NE(seven.find("  if (lang == 6)\n    {\n    start_picture_input(\"Base\");\n"), std::string::npos);
    EXPECT_TRUE(seven.ends_with("    run_picture_input();\n    }\n  Var[0]= CheckFromMetric(Var[0]);\n"));
}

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
    EXPECT_EQ(lw::WriteFlowCalls(drawing, firstPiece(), "Objects"),
              "  if (Flow[0] == 0)\n    {\n    Flow0View0Objects();\n    }\n"
              "    if (Flow[0] == 1)\n    {\n    Flow0View1Objects();\n    }\n"
              "    if (Flow[0] == 2)\n    {\n    Flow0View2Objects();\n    }\n"
              "    if (Flow[0] == 3)\n    {\n    Flow0View3Objects();\n    }\n  ");
}

TEST_F(FixedSectionsTest, FlowSetUpWithPopups)
{
    AddStyle(baseStyle(), "Short");
    lw::StyleTree& longer = AddStyle(baseStyle(), "Long");
    AddStyle(longer, "Cuff");
    AddStyle(longer, "Plain");
    lw::PieceType& collar = AddPiece("Collar");
    AddStyle(*collar.Root, "Round");
    for (lw::PieceType* piece : project().Pieces) lw::RebuildPopups(*piece);
    const int popups = lw::ListCount(project().Popups);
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

TEST_F(FixedSectionsTest, ArrangementSelectsEveryMarker)
{
    lw::BufferedDrawing& drawing = Drawing(1, true);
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
    AddOutline(baseStyle(), "Body").Group = "Body";
    AddOutline(baseStyle(), "Sleeve").Group = "Arms";
    AddOutline(baseStyle(), "Hem").Group = " Arms ";
    AddOutline(baseStyle(), "Cuff").Group = "arms";
    AddOutline(baseStyle(), "Loose").Group = "  ";
    AddOutline(baseStyle(), "Free").Group = "(None)";
    AddOutline(AddStyle(baseStyle(), "Alt"), "Sleeve").Group = "Arms";
    const auto section = [](const std::string& numbers, const std::string& name) {
        std::string text = "\n  current_object=0;\n\n  current_selection=newselection(\"OBJECT\");\n";
        for (const char k : numbers)
            text += std::string("  if (Obj[") + k + "] != 0)  { current_object = Obj[" + k +
                    "]; select(current_selection, current_object); } \n";
        return text + "  group(current_selection);\n  deselect(current_selection);\n  if (current_object != 0)\n" +
               "    {\n    name_group(current_object,\"" + name + "\");    }\n";
    };
    EXPECT_EQ(lw::WriteGroups(Drawing(2, false)), section("21", "Arms") + section("0", "Body"));
}

}  // namespace
}  // namespace lwtest
