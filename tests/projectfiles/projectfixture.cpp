// The project-file tests' fixture: the fresh-project check, the rich project and golden files.
#include "projectfixture.h"

#include "model/measuretables.h"
#include "model/objects.h"

#include <csignal>
#include <cstdlib>

namespace lwtest {

// Supplies the checks and sample data that the project-file tests share. IsFreshProject tells
// whether a refused read left nothing behind, and BuildRichProject fills the open project with the
// help of small builders for points, vertices, objects and the root style. FileSizeLimit lowers
// the process's own limit to make writes fail. ExpectMatchesGolden compares after any rewriting,
// so a regenerating run still reads the file back.
void ExpectMatchesGolden(const std::string& text, const std::string& relative)
{
    const char* regenerate = std::getenv("LW_REGENERATE_GOLDEN");
    if (regenerate && std::string(regenerate) == "1") WriteBytes(DataPath(relative), text);
    const std::string expected = ReadBytes(DataPath(relative));
    // An empty file counts as missing too. ASSERT returns from this helper only, so the calling
    // test goes on.
    ASSERT_FALSE(expected.empty()) << relative << " is missing";
    EXPECT_EQ(text, expected) << relative;
}

bool ProjectFilesTest::IsFreshProject()
{
    lw::LoomwiseDataClass& p = project();
    const lw::PieceType* piece = p.FirstPiece();
    // The null test on piece comes first because the later terms dereference it.
    return piece && !p.NextPiece(piece) && piece->GetName() == "Base" && !piece->Root->FirstChild &&
           piece->Root->Data.Points.size() == 1 && piece->Root->Data.Objects.head() == nullptr &&
           p.Measurements.size() == 1 && p.Tables.head() == nullptr && p.VarCode.empty() &&
           p.FuncCode.empty() && p.InitCode.empty() && lw::GlobalSymbols().head() == nullptr &&
           p.MacroName.empty();
}

namespace {

lw::pMacPointType NewPoint(const std::string& name, const std::string& kind)
{
    lw::pMacPointType point = lw::MakePoint(kind);
    point->SetNameRaw(name);
    return point;
}

lw::ConnectionType* AddVertex(lw::ObjectType& object, const std::string& point, int kind)
{
    auto* vertex = new lw::ConnectionType(&object, nullptr, point);
    vertex->Kind = kind;
    object.LinkConnection(vertex);
    return vertex;
}

lw::ObjectType* Outline(const std::string& name)
{
    auto* object = new lw::ObjectType;
    object->Name = name;
    object->Marker = true;
    // The reader trims blanks around a group (its test turns " G " into "G"), so this one reads
    // back without them.
    object->Group = "  Sleeves ";
    lw::MeasVarType& offset = object->Variable(lw::kOffsetVariable);
    offset.Measure = "Bust";
    offset.Divisor = 4;
    offset.Offset = 0.5;
    lw::ConnectionType* first = AddVertex(*object, "Start", lw::kLineVertex);
    first->Notch = 1;
    first->NotchDir = true;
    first->PointX = 1.5;
    first->PointY = -2;
    lw::ConnectionType* arc = AddVertex(*object, "P1", lw::kArcStartVertex);
    arc->XOffset.Measure = "Bust";
    arc->XOffset.Divisor = 2;
    arc->XOffset.Offset = 0.1;
    // Only Offset is set, so the Y side covers an offset without a measurement beside the X side
    // with one.
    arc->YOffset.Offset = -0.25;
    AddVertex(*object, "P2", lw::kArcCornerVertex);
    AddVertex(*object, "P3", lw::kOpenEndVertex);
    object->RebuildHandlers();
    return object;
}

// Appends to what the root holds: in a fresh project the Start point stays first, and Outline's
// first vertex refers to it by name.
void FillRootStyle(lw::StyleTree& root)
{
    lw::StyleData& data = root.Data;
    data.DisplayName = "Front piece";
    data.PictureFile = "front.jpg";
    data.DependantMeasures = {"Waist", "Bust"};
    auto* rule = new lw::ExclusionItem;
    rule->AddAtTail(new lw::PieceStyleType("", "Short"));  // read back alone only before any piece name
    rule->AddAtTail(new lw::PieceStyleType("Back", "Long back"));
    data.PopupSkip.AddAtTail(rule);
    // A rule without pairs is still a record; the reader keeps an empty item as an empty rule.
    data.PopupSkip.AddAtTail(new lw::ExclusionItem);

    lw::pMacPointType p1 = NewPoint("P1", "Cord");
    p1->Memo = "first line\r\nsecond line";
    p1->SetPointParam("From", "Start");
    p1->SetMeasureParam("X_Meas", "Bust");
    p1->SetConstant("X_Div", 2);
    p1->SetConstant("X_Off", 1.25);
    // Three values that strain number output: a large one, one near zero, and one with more digits
    // than a double can hold.
    p1->SetConstant("Big", 12000);
    p1->SetConstant("Tiny", 3e-14);
    p1->SetConstant("Precise", 1.23456789012345678);
    // The < and & must be escaped in the file, or they would read as markup.
    p1->SetStringParam("Note", "a < b & c");
    root.AppendPoint(p1);

    lw::pMacPointType logic = NewPoint("Cond", lw::kIfKind);
    logic->CodeData = "@Measure[Bust].Value > 30";
    // The True list mixes a measurement, a code point and a nested If. This measurement belongs to
    // the step alone and is not added to the project's Measurements.
    logic->True.push_back(lw::MakeMeasure("Extra", "2", "STATIC"));
    lw::pMacPointType code = NewPoint("C1", lw::kCodeKind);
    code->CodeData = "x = 1;\r\ny = 2;";
    logic->True.push_back(code);
    lw::pMacPointType inner = NewPoint("Inner", lw::kIfKind);
    inner->True.push_back(NewPoint("P2", "Dart"));
    inner->False.push_back(NewPoint("P3", "Dart"));
    logic->True.push_back(inner);
    logic->False.push_back(NewPoint("P4", "Move"));
    logic->Vis = false;
    root.AppendPoint(logic);

    data.Objects.AddAtTail(Outline("Outline"));
    auto* label = new lw::ObjectType;
    label->Name = "Label";
    label->Kind = lw::kTextObject;
    label->Text = "Front";
    label->Marker = true;
    label->Variable(lw::kHeightVariable).Offset = 0.75;
    label->Vis = 3;
    AddVertex(*label, "P1", lw::kLineVertex);
    label->RebuildHandlers();
    data.Objects.AddAtTail(label);
}

}  // namespace

void ProjectFilesTest::BuildRichProject()
{
    lw::LoomwiseDataClass& p = project();
    p.MacroName = "Shirt <basic> & more";
    p.AutoArrange = false;
    p.WaterfallIf = true;

    lw::PieceType& front = firstPiece();
    front.Root->Data.Caption = "Front";
    FillRootStyle(*front.Root);
    // Long and Longer make the tree three levels deep. Short, and Long back in the piece Back, are
    // the styles that the PopupSkip pairs of FillRootStyle name.
    lw::StyleTree* longStyle = front.Root->AddSubStyle("Long");
    longStyle->AddSubStyle("Longer");
    front.Root->AddSubStyle("Short");
    AddPiece("Back").Root->AddSubStyle("Long back");

    lw::pMeasureType bust = AddMeasure("Bust", "36", "STATIC");
    bust->Memo = "around the fullest part";
    bust->SetStringParam("Picture", "bust");
    lw::pMeasureType waist = AddMeasure("Waist", "30", "MATH");
    waist->SetMeasureParam("From", "Bust");

    auto* sizes = new lw::MeasurementTableType;
    sizes->Name = "Sizes";
    sizes->Title = "Size chart";
    sizes->AddItem("Bust");
    sizes->AddItem("Waist");
    sizes->Saved = true;
    p.Tables.AddAtTail(sizes);
    auto* other = new lw::MeasurementTableType;
    other->Name = "Other";
    p.Tables.AddAtTail(other);

    auto* symbol = new lw::LWSymbolType;
    symbol->Name = "Arrow";
    auto* stroke = new lw::ObjectType;
    stroke->Name = "Stroke";
    AddVertex(*stroke, "Start", lw::kLineVertex);
    AddVertex(*stroke, "P1", lw::kOpenEndVertex);
    stroke->RebuildHandlers();
    symbol->Objects.AddAtTail(stroke);
    // Symbols go to a global list, not into the project; the fixture's destructor empties it.
    lw::GlobalSymbols().AddAtTail(symbol);

    p.Languages.SetWord("Original", "Front", "Front");
    p.Languages.SetWord("Original", "Back", "Back");
    p.Languages.SetWord("German", "Front", "Vorne");
    p.Languages.SetWord("French", "Back", "Dos");

    lw::pMacPointType declarations = NewPoint("Decls", lw::kCodeKind);
    declarations->CodeData = "var a;";
    p.VarCode.push_back(declarations);
    lw::pMacPointType function = NewPoint("Helper", "Dart");
    function->CodeData = "helper()\r\n{\r\n}";
    p.FuncCode.push_back(function);
    lw::pMacPointType init = NewPoint("Setup", lw::kCodeKind);
    init->CodeData = "a = 1;";
    p.InitCode.push_back(init);
}

// If the limit cannot be read, nothing is changed and set() stays false, which tells a test that
// no limit is in force.
FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    if (getrlimit(RLIMIT_FSIZE, &m_saved) != 0) return;
    // Ignored before the limit drops, so that no write in between can end the process; write then
    // fails with EFBIG.
    m_previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = m_saved;
    // The hard limit stays as it was, so the destructor may raise the soft one again without
    // privileges.
    small.rlim_cur = bytes;
    m_set = setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_set) setrlimit(RLIMIT_FSIZE, &m_saved);
    if (m_previous) std::signal(SIGXFSZ, m_previous);
}

}  // namespace lwtest
