// The default widget packages shipped beside the program: loaded through the store, their kinds in
// order with their keys, titles and components, the rows the editor lays out, their icons, and their
// text as the definition writer writes it.
#include "foundation/folders.h"
#include "foundation/settings.h"
#include "foundation/textfiles.h"
#include "lwdsupport.h"
#include "model/lwdfiles.h"
#include "model/lwsystem.h"
#include "model/modelfixture.h"
#include "model/project.h"
#include "model/writerservices.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace lwtest {
namespace {

using lw::Component;
using lw::DefinitionClass;
using lw::DefinitionList;

class NoWriter : public lw::MacroWriterServices {
public:
    std::string GenerateMacro(int, bool, bool) override { return ""; }
    std::unique_ptr<lw::LWParseMacro> NewLWParseMacro(lw::StyleTree*) override { return nullptr; }
    void BuildReferenceTables() override {}
    void FreeReferenceTables() override {}
};

// The store of a first run: the default packages beside this test program (the build puts them
// there), no user files yet.
class DefaultWidgetsTest : public ::testing::Test {
protected:
    DefaultWidgetsTest() { lw::ReleaseSettings(); }
    ~DefaultWidgetsTest() override
    {
        lw::MeasureWidgetList.Flush(true);
        lw::PointWidgetList.Flush(true);
        lw::DeleteProject();
        lw::ReleaseSettings();
    }

    lw::LoadReport Load() { return lw::RunLoadingSteps(m_store, nullptr); }

    TempDir m_dir;
    ScopedEnv m_documents{"LOOMWISE_DOCUMENTS", m_dir.str()};
    NoWriter m_writer;
    lw::ScopedMacroWriter m_writerGuard{&m_writer};
    lw::LwSystemClass m_store{lw::StandardDefinitionPaths()};
};

std::vector<const DefinitionClass*> Definitions(const DefinitionList& list)
{
    std::vector<const DefinitionClass*> out;
    for (const DefinitionClass* definition : list) out.push_back(definition);
    return out;
}

// One kind: its title, its key lists as the store holds them, the point keys whose choice may name
// a point another choice names, and whether it has an icon.
struct Kind {
    const char* type;
    const char* title;
    const char* points;
    const char* measures;
    const char* constants;
    const char* strings;
    const char* duplicates;
    bool icon;
};

// ORDER DEFAULT-POINTS: the placeholder "Start" first, as the style window skips the first kind.
const Kind kPointKinds[] = {
    {"Start", "Start", "Name", "", "", "", "", false},
    {"Cord", "Coordinate", "Name From", "X_Meas Y_Meas", "X_Off X_Div Y_Off Y_Div", "", "", true},
    {"RotateDist", "Rotate by Distance", "Name From FromEnd FromCorner", "X_Meas", "X_Off X_Div", "",
     "FromCorner", true},
    {"Dart", "Dart Leg", "Name From To", "X_Meas", "X_Off X_Div", "", "", true},
    {"Resize", "Resize", "Name From To", "X_Meas", "X_Off X_Div", "", "To", true},
    {"Scale", "Scale X/Y", "Name From To", "X_Meas Y_Meas", "X_Off X_Div Y_Off Y_Div", "", "To", true},
    {"Cent", "Midpoint", "Name From To", "", "", "", "", true},
    {"Move", "Move", "Name From FromEnd To", "", "", "", "FromEnd To", true},
    {"Right", "Square Out", "Name From To", "X_Meas", "X_Off X_Div", "", "", true},
    {"Rect", "Rectangle Corner", "Name From To", "", "", "", "To", true},
    {"Cont", "Extend Line", "Name From To", "X_Meas", "X_Off X_Div", "", "", true},
    {"LinePnt", "Point on Line", "Name From To", "X_Meas", "X_Off X_Div", "", "", true},
    {"LineCirc", "Line and Circle", "Name From To ToEnd", "X_Meas", "X_Off X_Div", "", "To", true},
    {"Mirror", "Mirror", "Name From FromEnd To", "", "", "", "FromEnd To", true},
    {"Rotate", "Rotate", "Name From To", "X_Meas", "X_Off X_Div", "", "To", true},
    {"Corner", "Curve Corner", "Name From FromEnd FromCorner To ToEnd", "", "", "", "To ToEnd", true},
    {"LineLineInter", "Line Line Intersection", "Name From FromEnd To ToEnd", "", "", "", "To ToEnd", true},
    {"Arc Line Inter", "Curve Line Intersection", "Name From FromCorner FromEnd To ToEnd", "", "", "",
     "To ToEnd", true},
    {"Arc Arc Inter", "Curve Curve Intersection", "Name From FromCorner FromEnd To ToCorner ToEnd", "", "",
     "", "To ToCorner ToEnd", true},
    {"Inter", "Intersection", "Name From FromCorner FromEnd To ToCorner ToEnd", "", "X_Div Y_Div", "",
     "To ToCorner ToEnd", false},
};

// ORDER DEFAULT-MEASURES: the placeholder "(None)" first.
const Kind kMeasureKinds[] = {
    {"(None)", "", "", "", "", "", "", false},
    {"STATIC", "Prompted Measurement", "", "", "OrigValue", "", "", true},
    {"DIST", "Distance", "From To", "", "", "", "", true},
    {"ANGLE", "Angle", "To From FromEnd", "", "", "", "FromEnd", true},
    {"ARC_DIST", "Curve Length", "From To FromEnd", "", "", "", "", true},
    {"MATH", "Formula", "", "To From", "ToScale FromScale Offset", "", "", true},
    {"MATH4", "Formula (+ - * /)", "", "To From", "ToScale FromScale Offset", "Operator=+", "", true},
    {"CONDITIONAL", "Prompted by Style", "", "", "OrigValue", "", "", true},
};

std::string DuplicatePoints(const DefinitionClass& definition)
{
    std::string keys;
    for (const Component* c : definition.Components)
        if (c->AllowDuplicatePoint) keys += (keys.empty() ? "" : " ") + c->Name;
    return keys;
}

// The key lists that the components edit, by kind of component, so they can be compared with the
// definition's own lists: each key edited once, and no key without its component.
struct EditedKeys {
    std::multiset<std::string> points, measures, constants, strings;
};

EditedKeys KeysOfComponents(const DefinitionClass& definition)
{
    EditedKeys keys;
    for (const Component* c : definition.Components) {
        if (c->Type == lw::kPointListComponent) keys.points.insert(c->Name);
        if (c->Type == lw::kMeasureListComponent) keys.measures.insert(c->Name);
        if (c->Type == lw::kConstantComponent || c->Type == lw::kCheckBoxComponent)
            keys.constants.insert(c->Name);
        if (c->Type == lw::kStringComponent) keys.strings.insert(c->Name);
        if (c->Type == lw::kVarBoxComponent) {
            keys.measures.insert(c->Name + "_Meas");
            keys.constants.insert(c->Name + "_Off");
            keys.constants.insert(c->Name + "_Div");
        }
    }
    return keys;
}

std::multiset<std::string> KeySet(const lw::StringHashList& list, const std::string& without = "")
{
    std::multiset<std::string> keys;
    for (const lw::StringElement* element : list)
        if (element->key != without) keys.insert(element->key);
    return keys;
}

void CheckKinds(const DefinitionList& list, const Kind* kinds, size_t count, int isPoint)
{
    const std::vector<const DefinitionClass*> definitions = Definitions(list);
    ASSERT_EQ(definitions.size(), count);
    for (size_t i = 0; i < count; ++i) {
        const Kind& kind = kinds[i];
        const DefinitionClass& d = *definitions[i];
        SCOPED_TRACE(kind.type);
        EXPECT_EQ(d.Type, kind.type) << "position " << i;
        EXPECT_EQ(d.Title, kind.title);
        EXPECT_EQ(d.IsPointType, isPoint);
        EXPECT_EQ(d.WidgetVersion, "1.0");
        EXPECT_FALSE(d.WidgetDescription.empty());
        EXPECT_FALSE(d.UserDefinition);
        EXPECT_EQ(Keys(d.Points), kind.points);
        EXPECT_EQ(Keys(d.Measure), kind.measures);
        EXPECT_EQ(Keys(d.Constants), kind.constants);
        EXPECT_EQ(DumpPairs(d.Strings), kind.strings);
        EXPECT_EQ(DuplicatePoints(d), kind.duplicates);
        EXPECT_EQ(!d.Icon.empty(), kind.icon);
        EXPECT_TRUE(d.Function.empty() && d.CodeVars.empty() && d.CodeInit.empty());
        EXPECT_EQ(d.Code.find('<'), std::string::npos);
        const bool noCode = d.Type == "(None)" || d.Type == lw::kStaticKind;
        EXPECT_EQ(d.Code.empty(), noCode);

        const EditedKeys edited = KeysOfComponents(d);
        EXPECT_EQ(edited.points, KeySet(d.Points, "Name"));
        EXPECT_EQ(edited.measures, KeySet(d.Measure));
        EXPECT_EQ(edited.constants, KeySet(d.Constants));
        EXPECT_EQ(edited.strings, KeySet(d.Strings));
    }
}

TEST_F(DefaultWidgetsTest, StoreLoadsBothPackagesFromBesideTheProgram)
{
    EXPECT_EQ(m_store.Paths().defaultMeasures, lw::ProgramFilePath("DefaultMeasure.lwd"));
    EXPECT_EQ(m_store.Paths().defaultPoints, lw::ProgramFilePath("DefaultPoint.lwd"));
    ASSERT_TRUE(lw::FileExists(m_store.Paths().defaultMeasures)) << "the build puts the packages there";
    ASSERT_TRUE(lw::FileExists(m_store.Paths().defaultPoints));
    const lw::LoadReport report = Load();
    EXPECT_TRUE(report.defaultsLoaded);
    EXPECT_TRUE(report.failures.empty());
    EXPECT_TRUE(m_store.DefaultMeasuresLoaded && m_store.DefaultPointsLoaded);
    EXPECT_TRUE(m_store.UserMeasuresLoaded && m_store.UserPointsLoaded);
    EXPECT_EQ(lw::MeasureWidgetList.Version, "1.0.0.0");
    EXPECT_EQ(lw::MeasureWidgetList.FileDescription, "Loomwise default measurement widgets");
    EXPECT_EQ(lw::PointWidgetList.Version, "1.0.0.0");
    EXPECT_EQ(lw::PointWidgetList.FileDescription, "Loomwise default point widgets");
}

TEST_F(DefaultWidgetsTest, KindsInOrderWithTheirKeysTitlesAndComponents)
{
    Load();
    {
        SCOPED_TRACE("points");
        CheckKinds(lw::PointWidgetList, kPointKinds, std::size(kPointKinds), 1);
    }
    {
        SCOPED_TRACE("measures");
        CheckKinds(lw::MeasureWidgetList, kMeasureKinds, std::size(kMeasureKinds), 0);
    }
    const DefinitionClass* math4 = lw::FindByName(lw::MeasureWidgetList, "MATH4");
    ASSERT_NE(math4, nullptr);
    ASSERT_NE(math4->StringListHash.PeekHead(), nullptr);
    EXPECT_EQ(math4->StringListHash.PeekHead()->Name, "Operator");
    EXPECT_EQ(DumpTexts(math4->StringListHash.PeekHead()->Choices), "+|-|*|/");
}

// The row a component stands in: its top, and how far the next row starts below it.
int Pitch(const Component& c)
{
    return c.Type == lw::kVarBoxComponent ? 90 : 60;
}

// The editor's form: a "Form" component first, then rows from the top 50 down, two columns of 190
// at 10 and 220 (a "VarBox" alone, 400 wide), in reading order, 60 apart (90 below a "VarBox"); the
// form is 420 wide and ends 10 below the last row. Laid out with the platform's heights, no control
// reaches into the next row or out of the form.
void CheckRows(const DefinitionClass& d)
{
    SCOPED_TRACE(d.Type);
    std::vector<Component*> components;
    for (Component* c : d.Components) components.push_back(c);
    ASSERT_FALSE(components.empty());
    const Component& form = *components.front();
    EXPECT_EQ(form.Type, lw::kFormComponent);
    EXPECT_EQ(form.X, 0);
    EXPECT_EQ(form.Y, 0);
    EXPECT_EQ(form.Width, 420);
    EXPECT_EQ(form.ReportPos, -1);
    double rowTop = 50;
    double rowBottom = 50;  // where the next row starts
    for (size_t i = 1; i < components.size(); ++i) {
        Component& c = *components[i];
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.ReportPos, static_cast<int>(i) - 1) << "reading order without gap";
        EXPECT_NE(c.Type, lw::kFormComponent);
        const bool wide = c.Type == lw::kVarBoxComponent;
        EXPECT_EQ(c.Width, wide ? 400 : 190);
        EXPECT_TRUE(c.X == 10 || (!wide && c.X == 220)) << c.X;
        EXPECT_EQ(c.Height, c.Type == lw::kCheckBoxComponent ? 17 : 0);
        if (c.Y != rowTop) {
            EXPECT_EQ(c.Y, rowBottom) << "a new row starts below the last";
            EXPECT_EQ(c.X, 10) << "a row starts in the left column";
            rowTop = c.Y;
        } else if (i > 1) {
            EXPECT_EQ(c.X, 220) << "the second of a row stands in the right column";
            EXPECT_NE(components[i - 1]->Type, lw::kVarBoxComponent);
        }
        rowBottom = c.Y + Pitch(c);
        c.PlanControls();
        for (const lw::PlacedControl& control : c.Controls) {
            EXPECT_LE(control.top + control.height, rowBottom) << "control reaches into the next row";
            EXPECT_LE(control.left + control.width, 420) << "control reaches out of the form";
            EXPECT_GE(control.left, 0);
        }
        const bool scale = c.Name == "ToScale" || c.Name == "FromScale";
        EXPECT_EQ(c.NeverZero, scale);
        EXPECT_EQ(c.InitValue, scale ? 1 : 0);
    }
    EXPECT_EQ(form.Height, rowBottom + 10);
}

TEST_F(DefaultWidgetsTest, ComponentsStandInRowsOfTheForm)
{
    Load();
    for (const DefinitionList* list : {&lw::PointWidgetList, &lw::MeasureWidgetList})
        for (DefinitionClass* definition : *list) CheckRows(*definition);
}

// Two glyphs of 16 x 16; pure red is the transparent background, and the second glyph is the first
// with every other pixel grey.
TEST_F(DefaultWidgetsTest, IconsHaveAPictureAndItsGreyedCopy)
{
    Load();
    constexpr uint32_t kTransparent = 255;  // red 255, green 0, blue 0
    constexpr uint32_t kGrey = 0xA0A0A0;
    int icons = 0;
    for (DefinitionList* list : {&lw::PointWidgetList, &lw::MeasureWidgetList}) {
        for (DefinitionClass* d : *list) {
            SCOPED_TRACE(d->Type);
            if (d->Icon.empty()) {
                EXPECT_TRUE(d->IconHint.empty());
                continue;
            }
            ++icons;
            EXPECT_FALSE(d->IconHint.empty());
            EXPECT_EQ(d->NumberOfIconGlpyhs, 2);
            EXPECT_EQ(d->IconHeight, 16);
            EXPECT_EQ(d->IconWidth, 32);
            ASSERT_EQ(d->Icon.size(), 16u * 32u * 6u);
            const auto strip = d->IconBitmap();
            const auto greyed = d->DisabledIconBitmap();
            ASSERT_TRUE(strip && greyed);
            ASSERT_EQ(greyed->width, 16);
            int drawn = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const uint32_t pixel = strip->At(x, y);
                    EXPECT_EQ(strip->At(x + 16, y), greyed->At(x, y));
                    EXPECT_EQ(greyed->At(x, y), pixel == kTransparent ? kTransparent : kGrey)
                        << x << "," << y;
                    drawn += pixel != kTransparent;
                }
            }
            EXPECT_GT(drawn, 0) << "an icon that shows nothing";
        }
    }
    EXPECT_EQ(icons, static_cast<int>(std::size(kPointKinds) - 2 + std::size(kMeasureKinds) - 1));
}

// The text the definition writer writes for what the reader read from path, with line feeds alone for
// its line ends.
std::string Rewritten(const std::string& path, const std::string& written)
{
    DefinitionList list;
    lw::LoadDefinition reader(path, list);
    reader.Parse();
    EXPECT_TRUE(reader.loaded());
    {
        lw::SaveDefinition saver(written);
        saver.SavePackage(list);
    }
    std::string text = ReadBytes(written);
    std::erase(text, '\r');  // the line ends, and those that the first reading left inside the texts
    return text;
}

// The packages are in the writer's format: read and written twice (the reader reverses the key
// lists, so once gives them in reverse) they come back unchanged, the key list of "OrigValue" alone
// that the template of "CONDITIONAL" needs included.
TEST(DefaultWidgetFiles, AreInTheWritersFormat)
{
    TempDir dir;
    for (const char* name : {"DefaultMeasure.lwd", "DefaultPoint.lwd"}) {
        SCOPED_TRACE(name);
        const std::string path = lw::ProgramFilePath(name);
        const std::string file = ReadBytes(path);
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(file.find('\r'), std::string::npos) << "line feeds only";
        const std::string once = (dir.path() / "once.lwd").string();
        const std::string twice = (dir.path() / "twice.lwd").string();
        Rewritten(path, once);
        EXPECT_EQ(Rewritten(once, twice), file);
    }
}

}  // namespace
}  // namespace lwtest
