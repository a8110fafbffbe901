// Renaming measurements, points, styles and objects on the project of two pieces (Front with Long and
// Short, Back using Front's points), with a measurement table, a code point naming "FrontOutline" and
// exclusion rules: the name checks, where each rename reaches, the refreshes, refusals and Cancel,
// and the renamed project saved and read back.
#include "ui/display/renames.h"
#include "app/mainwindow.h"
#include "app/viewform.h"
#include "foundation/textfiles.h"
#include "macrowriter/macrowriter.h"
#include "model/lwsystem.h"
#include "model/measuretables.h"
#include "model/objects.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "programservices.h"
#include "runtime/styleevaluation.h"
#include "startdialoganswer.h"
#include "stylewindowhelpers.h"
#include "support/testsupport.h"
#include "ui/dialogs/renameform.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/mainwindowservices.h"
#include "ui/modaldriver.h"
#include "ui/recordingmainwindow.h"
#include "ui/stylewindow/stylewindows.h"
#include "ui/stylewindowbase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Answers the rename dialog as a designer does: types the answer and presses OK when the dialog
// enables it; no answer, or a name the dialog refuses, ends with Cancel. Keeps the names asked about.
struct ScriptedRename {
    // An empty answer stands for Cancel.
    std::string answer;
    std::vector<std::string> asked;
    // Set when a typed name fails the check, and left false on Cancel. Both return an empty string
    // to the rename, so this flag is what tells them apart.
    bool refused = false;

    // The returned asker holds a pointer to this object and writes to it, so the ScriptedRename
    // must outlive the rename and stay where it is. It notes the current name first, so asked also
    // shows the dialogs that ended in Cancel or a refusal.
    lw::RenameAsker Asker()
    {
        return [this](const std::string& current, const lw::NameCheck& check) {
            asked.push_back(current);
            if (answer.empty()) return std::string();
            if (!lw::RenameAcceptable(check, current, answer)) {
                refused = true;
                return std::string();
            }
            return answer;
        };
    }
};

// Every place of the project that holds a name, one entry of fields each ("vertex|Back|BackOutline|Neck").
std::vector<std::string> Survey()
{
    std::vector<std::string> entries;
    // Joins the fields with bars. The first field is a fixed tag and so not empty, which means
    // that a later empty field still gets its bar: a style of piece Back without caption and
    // display name would read "style|Back||".
    auto add = [&](std::initializer_list<std::string> fields) {
        std::string entry;
        for (const std::string& field : fields) entry += (entry.empty() ? "" : "|") + field;
        entries.push_back(entry);
    };
    const lw::LoomwiseDataClass* project = lw::GetProject();
    for (lw::PieceType* piece : project->Pieces) {
        // StyleAt gives null past the last style, which ends the loop. Inherited points and
        // objects are therefore listed once for each style that holds them, as in
        // "point|Long|NeckPoint" beside "point|Front|NeckPoint".
        for (int n = 0; lw::StyleTree* style = piece->StyleAt(n, false); ++n) {
            const std::string& caption = style->Data.Caption;
            add({"style", piece->GetName(), caption, style->Data.DisplayName});
            for (const std::string& measure : style->Data.DependantMeasures)
                add({"depends", caption, measure});
            for (const lw::ExclusionItem* rule : style->Data.PopupSkip)
                for (const lw::PieceStyleType* pair : *rule)
                    add({"rule", caption, pair->PieceName, pair->StyleName});
            for (const lw::pMacPointType& point : style->Data.Points) {
                add({"point", caption, point->Name});
                for (const lw::StringElement* value : point->Points)
                    add({"point uses", caption, point->Name, value->key, value->value});
                for (const lw::StringElement* value : point->Measures)
                    add({"point measure", caption, point->Name, value->key, value->value});
                // Points without code add no entry here, so a "code|" entry always carries text
                // that Holds can search for references.
                if (!point->CodeData.empty()) add({"code", caption, point->Name, point->CodeData});
            }
            for (const lw::ObjectType* object : style->Data.Objects) {
                add({"object", caption, object->Name});
                for (const lw::ConnectionType* vertex : object->Connections)
                    add({"vertex", caption, object->Name, vertex->PointName});
            }
        }
    }
    // The first measurement of the list is left out: std::exchange returns true on the first pass
    // and false from then on.
    bool first = true;
    for (const lw::pMeasureType& measure : project->Measurements) {
        if (std::exchange(first, false)) continue;
        add({"measure", measure->Name});
        for (const lw::StringElement* value : measure->Points)
            add({"measure point", measure->Name, value->key, value->value});
    }
    for (const lw::MeasurementTableType* table : project->Tables)
        for (const lw::MeasTableItem* item : table->Items) add({"table", table->Name, item->Name});
    return entries;
}

// Whether an entry holds the name as one of its fields, or as a reference in code.
bool Holds(const std::string& entry, const std::string& name)
{
    // Compares whole fields, so "Neck" is not found in "point|Back|BackNeck". The last field has
    // no bar after it, so its end is cut to the entry's length, and the next start then lies past
    // the end and stops the loop. The "<=" lets an empty last field be compared too. The tag
    // counts as a field, so a name spelt like a tag would match.
    size_t start = 0;
    while (start <= entry.size()) {
        const size_t end = std::min(entry.find('|', start), entry.size());
        if (entry.compare(start, end - start, name) == 0) return true;
        start = end + 1;
    }
    // Code is one long field that a whole-field comparison would not match, so the name is looked
    // for in brackets: "[FrontOutline]" is found in "x = @Object[FrontOutline].Object;".
    return entry.rfind("code|", 0) == 0 && entry.find("[" + name + "]") != std::string::npos;
}

// The scripted display that retitles the main window's style windows, as the program's display does.
class RetitlingDisplay : public lwtest::ScriptedDisplay {
public:
    // The call is recorded first and then passed on, so a test can check both the record and the
    // real window title.
    void SetStyleWindowCaption(lw::StyleTree* style, const std::string& caption) override
    {
        ScriptedDisplay::SetStyleWindowCaption(style, caption);
        if (lw::MainWindowServices* main = lw::MainWindow()) main->SetStyleWindowCaption(style, caption);
    }
};

// The scripted display that asks the main window whether project data changed, as the program's does.
class DataChangedDisplay : public lwtest::ScriptedDisplay {
public:
    // The scripted answer is dropped and the call merely recorded; the result comes from the main
    // window, or is false when there is none. Asking also takes the flag, so a second question in
    // a row gets false.
    bool TakeDataChanged() override
    {
        ScriptedDisplay::TakeDataChanged();
        lw::MainWindowServices* main = lw::MainWindow();
        return main && main->TakeDataChanged();
    }
};

// The display that also answers a rename asked from a window with the given name, as the rename dialog.
class RenamingDisplay : public DataChangedDisplay {
public:
    explicit RenamingDisplay(const char* answer) : rename{answer, {}} {}
    void RenameMeasure(lw::pMeasureType measurement) override
    {
        DataChangedDisplay::RenameMeasure(measurement);
        // The qualifier is needed: inside the class the member of the same name hides the free
        // function. The call is recorded before the rename runs, and the asker writes into the
        // member below, where the test reads it.
        lw::RenameMeasure(measurement, rename.Asker());
    }
    ScriptedRename rename;
};

class RenamesTest : public ::testing::Test {
protected:
    // The steps build on each other: the loading steps, the window shown through the start dialog,
    // the project, then the parts the file lacks. Modified flag and recorded calls are cleared
    // last, so that a test sees its own effects alone. EXPECT is used because the ASSERT macros
    // return from the function, which a constructor does not allow.
    RenamesTest()
    {
        lw::RunLoadingSteps(form.System(), {});
        form.resize(1000, 700);
        EXPECT_TRUE(lwtest::ShowThroughStartDialog(form));
        EXPECT_TRUE(form.OpenProject(lwtest::DataPath("app/viewform/twopieces.lw4").string()));
        AddFixtureParts();
        form.ClearModified();
        display.ClearCalls();
    }
    // The Style Manager and the style windows go while the form, the project and the services are
    // still there; the members are destroyed after this body has run.
    ~RenamesTest() override
    {
        lw::CloseStyleManager();
        qDeleteAll(form.MdiArea()->subWindowList());
    }
    // What the rows of the tables need beside the file: a table of measurements, a code point naming
    // the outline of Front, and rules naming Long and the piece Back.
    static void AddFixtureParts()
    {
        lw::LoomwiseDataClass* project = lw::GetProject();
        auto* table = new lw::MeasurementTableType;
        table->Name = "Sizes";
        table->AddItem("Width");
        table->AddItem("Length");
        project->Tables.AddAtTail(table);
        auto code = std::make_shared<lw::MacPointType>(lw::kCodeKind);
        code->Name = "Trace";
        code->CodeData = "x = @Object[FrontOutline].Object;";
        // The code point stands in Back but names an object of Front, so an object rename has to
        // look beyond its own piece to reach it.
        Style("Back")->AppendPoint(code);
        AddRule(*Style("Back"), "Front", "Long");
        // This rule names the piece Back and its root style, which share one caption. A rename of
        // that style must therefore change both fields: "rule|Short|Back|Back" becomes
        // "rule|Short|Rear|Rear".
        AddRule(*Style("Short"), "Back", "Back");
    }
    // Builds a rule of a single pair. The rule and the pair are handed to their lists and are not
    // deleted here.
    static void AddRule(lw::StyleTree& style, const char* piece, const char* caption)
    {
        auto* rule = new lw::ExclusionItem;
        rule->AddAtTail(new lw::PieceStyleType(piece, caption));
        style.Data.PopupSkip.AddAtTail(rule);
    }
    // Searches the styles of the whole project and returns the first with this caption, or null.
    // EachStyle is not stopped early, so the test on found keeps a later style of the same caption
    // from replacing the first.
    static lw::StyleTree* Style(const std::string& caption)
    {
        lw::StyleTree* found = nullptr;
        lw::GetProject()->EachStyle([&](lw::StyleTree& style) {
            if (!found && style.Data.Caption == caption) found = &style;
        });
        return found;
    }
    // Null when either the style or the object is not there, so a test can use it to show that a
    // name is gone.
    static lw::ObjectType* Object(const std::string& caption, const std::string& name)
    {
        lw::StyleTree* style = Style(caption);
        return style ? style->FindObject(name) : nullptr;
    }

    // The order matters. The folder exists before the variable that names it, and both variables
    // are set before the services and the form are built. Destruction runs the other way, so the
    // form goes first and the folder last.
    lwtest::TempDir documents;
    lwtest::ScopedEnv personal{"LOOMWISE_DOCUMENTS", documents.str()};
    lwtest::ScopedEnv programDir{"LOOMWISE_PROGRAM_DIR", std::string(LW_SOURCE_DIR) + "/data"};
    lwtest::ProgramServices services;
    // A short name for the services' display. As a reference into services it must be declared
    // after it.
    lwtest::ScriptedDisplay& display = services.display;
    lw::TForm1 form{""};
};

TEST_F(RenamesTest, NameChecks)
{
    // Eighty characters is the longest name the checks accept. The cases try 80 and 81 for objects
    // and points, and 81 for measurements.
    const std::string eighty(80, 'O');
    struct Case {
        const char* title;
        std::function<bool(const std::string&)> check;
        std::string name;
        bool free;
    };
    // Names must be free in the whole project, not just in one piece: BackNeck, Back and
    // BackOutline are refused although they belong to the second piece. Point names are also
    // compared without regard to letter case, so "neck" collides with Neck.
    const Case cases[] = {
        {"measure free", lw::IsMeasureNameFree, "Height", true},
        {"measure taken", lw::IsMeasureNameFree, "Width", false},
        {"measure (None)", lw::IsMeasureNameFree, "(None)", false},
        {"point free", lw::IsPointNameFree, "Collar", true},
        {"point taken", lw::IsPointNameFree, "Neck", false},
        {"point of another piece", lw::IsPointNameFree, "BackNeck", false},
        {"point Start", lw::IsPointNameFree, "Start", false},
        {"style free", lw::IsStyleNameFree, "Maxi", true},
        {"style of its piece", lw::IsStyleNameFree, "Short", false},
        {"style of another piece", lw::IsStyleNameFree, "Back", false},
        {"inner style", lw::IsStyleNameFree, "Front", false},
        {"object free", lw::IsObjectNameFree, "Body", true},
        {"object taken", lw::IsObjectNameFree, "FrontOutline", false},
        {"object of another piece", lw::IsObjectNameFree, "BackOutline", false},
        {"object of 80 characters", lw::IsObjectNameFree, eighty, true},
        {"object of 81 characters", lw::IsObjectNameFree, eighty + "O", false},
        {"empty object name", lw::IsObjectNameFree, "", false},
        {"point taken in another letter case", lw::IsPointNameFree, "neck", false},
        {"point taken in capitals", lw::IsPointNameFree, "BACKNECK", false},
        {"point of 80 characters", lw::IsPointNameFree, eighty, true},
        {"point of 81 characters", lw::IsPointNameFree, eighty + "O", false},
        {"measurement of 81 characters", lw::IsMeasureNameFree, eighty + "O", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(c.check(c.name), c.free);
    }
    // The dialog lets the unchanged name through, however the check answers.
    EXPECT_TRUE(lw::RenameAcceptable(lw::IsMeasureNameFree, "Width", "Width"));
    // Length belongs to another measurement. The leave to pass a taken name covers the item's own
    // name and no other.
    EXPECT_FALSE(lw::RenameAcceptable(lw::IsMeasureNameFree, "Width", "Length"));
}

// Names that are empty after trimming, or that the item's editor refuses, keep the dialog's OK
// disabled, as a taken name does; the dialog lets the unchanged name through.
TEST_F(RenamesTest, TheDialogRefusesBlankNamesAndWhatTheEditorsRefuse)
{
    const std::string eightyOne(81, 'P');
    struct Case {
        const char* title;
        std::function<bool(const std::string&)> check;
        const char* current;
        std::string typed;
    };
    const Case cases[] = {
        {"empty measurement", lw::IsMeasureNameFree, "Width", ""},
        {"blank measurement", lw::IsMeasureNameFree, "Width", "   "},
        {"measurement of 81 characters", lw::IsMeasureNameFree, "Width", eightyOne},
        {"blank point", lw::IsPointNameFree, "BackNeck", "  "},
        {"point of another letter case", lw::IsPointNameFree, "BackNeck", "neck"},
        {"point of 81 characters", lw::IsPointNameFree, "BackNeck", eightyOne},
        {"blank style", lw::IsStyleNameFree, "Long", " "},
        {"empty style", lw::IsStyleNameFree, "Long", ""},
        {"blank object", lw::IsObjectNameFree, "BackOutline", "    "},
        {"taken object", lw::IsObjectNameFree, "BackOutline", "FrontOutline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The check itself must refuse the name; the dialog is then expected to turn the same
        // answer into a disabled OK button.
        EXPECT_FALSE(c.check(c.typed));
        lw::TRenameForm dialog(nullptr, c.check, c.current);
        auto* edit = dialog.findChild<QLineEdit*>("Edit");
        auto* ok = dialog.findChild<QPushButton*>("OkButton");
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(ok, nullptr);
        // In Qt, setText emits textChanged but not textEdited, so the button has to follow any
        // change of the text and not just typing.
        edit->setText(QString::fromLatin1(c.typed.c_str()));
        EXPECT_FALSE(ok->isEnabled());
        // The check still calls the current name taken, since the item itself holds it. OK comes
        // back on because the dialog compares with the current name as well, so a designer can
        // restore the name and confirm it.
        edit->setText(QString::fromLatin1(c.current));
        EXPECT_TRUE(ok->isEnabled());
    }
}

TEST_F(RenamesTest, EachRenameReachesEveryReferenceAndRefreshes)
{
    enum class Kind { Measure, Point, Style, Object };
    struct Case {
        const char* title;
        Kind kind;
        const char* style;  // the style holding the point or the object
        const char* item;
        const char* answer;
        std::vector<std::string> reached;  // entries of the survey after the rename
        const char* refreshes;             // the main window's refreshes
    };
    // The cases differ in how far a name spreads. Neck is inherited by two styles and used by
    // another piece. Renaming the root style Back renames the piece and its display name too, so
    // three fields become Rear. Long keeps its display name "Long Front", which is a different
    // text and not a reference to the caption.
    const Case cases[] = {
        {"point of Back",
         Kind::Point,
         "Back",
         "BackNeck",
         "Collar",
         {"point|Back|Collar", "vertex|Back|BackOutline|Collar", "measure point|Spread|From|Collar"},
         "RefreshAfterPointChange(Collar)"},
        {"point of Front inherited by Long and Short and used by Back",
         Kind::Point,
         "Front",
         "Neck",
         "NeckPoint",
         {"point|Front|NeckPoint", "point|Long|NeckPoint", "point|Short|NeckPoint",
          "vertex|Front|FrontOutline|NeckPoint", "vertex|Long|FrontOutline|NeckPoint",
          "vertex|Short|FrontOutline|NeckPoint", "vertex|Back|BackOutline|NeckPoint"},
         "RefreshAfterPointChange(NeckPoint)"},
        {"measurement",
         Kind::Measure,
         "",
         "Width",
         "Breadth",
         {"measure|Breadth", "point measure|Front|Shoulder|X_Meas|Breadth",
          "point measure|Long|Hem|X_Meas|Breadth", "point measure|Short|Hem|X_Meas|Breadth",
          "table|Sizes|Breadth", "depends|Short|Breadth"},
         "RefreshAfterMeasureChange(Breadth) FillDependentMeasures"},
        {"style",
         Kind::Style,
         "",
         "Long",
         "Maxi",
         {"style|Front|Maxi|Long Front", "rule|Back|Front|Maxi"},
         "RefreshStyleManager RefreshAll"},
        {"root style of a piece",
         Kind::Style,
         "",
         "Back",
         "Rear",
         {"style|Rear|Rear|Rear", "rule|Short|Rear|Rear"},
         "RefreshStyleManager RefreshAll"},
        {"object",
         Kind::Object,
         "Front",
         "FrontOutline",
         "Body",
         {"object|Front|Body", "object|Long|Body", "object|Short|Body",
          "code|Back|Trace|x = @Object[Body].Object;"},
         "RefreshActive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Opening the file again gives each case the old names back, and the added parts went with
        // the earlier project, so they have to be made again.
        EXPECT_TRUE(form.OpenProject(lwtest::DataPath("app/viewform/twopieces.lw4").string()));
        AddFixtureParts();
        // Made after the project is opened, so that its trace holds the refreshes of the rename
        // and none from the opening.
        lwtest::RecordingMainWindow main;
        ScriptedRename rename{c.answer, {}};
        // Remembers the check that belongs to the kind of item, so that the end of the case can
        // ask whether the new name now counts as taken.
        std::function<bool(const std::string&)> check;
        switch (c.kind) {
            case Kind::Measure:
                lw::RenameMeasure(lw::GetProject()->FindMeasure(c.item), rename.Asker());
                check = lw::IsMeasureNameFree;
                break;
            case Kind::Point:
                lw::RenamePoint(Style(c.style)->FindPoint(c.item), rename.Asker());
                check = lw::IsPointNameFree;
                break;
            case Kind::Style:
                lw::RenameStyle(Style(c.item), rename.Asker());
                check = lw::IsStyleNameFree;
                break;
            case Kind::Object:
                lw::RenameObject(Object(c.style, c.item), rename.Asker());
                check = lw::IsObjectNameFree;
                break;
        }
        EXPECT_EQ(rename.asked, std::vector<std::string>{c.item});
        EXPECT_FALSE(rename.refused);
        // The survey is read both ways. The listed entries must be there, which shows that the
        // references followed, and no entry may still hold the old name, which also catches places
        // that the list does not mention.
        const std::vector<std::string> survey = Survey();
        for (const std::string& entry : c.reached)
            EXPECT_NE(std::find(survey.begin(), survey.end(), entry), survey.end()) << entry;
        for (const std::string& entry : survey) EXPECT_FALSE(Holds(entry, c.item)) << entry;
        // Compared as one string, so an extra, a lost or a reordered refresh fails the case, as
        // does one that passes on the old name.
        EXPECT_EQ(main.Trace(), c.refreshes);
        EXPECT_FALSE(check(c.answer)) << "another item may take the new name";
    }
}

TEST_F(RenamesTest, APointKeepsTheNewNameInTheNameTableAndMeasurementsAskTheirRenamedName)
{
    lwtest::RecordingMainWindow main;
    ScriptedRename rename{"Collar", {}};
    lw::RenamePoint(Style("Back")->FindPoint("BackNeck"), rename.Asker());
    bool listed = false;
    // The list holds pointers, so the strings behind them are compared.
    for (const std::string* name : lw::GetProject()->PointNames) listed = listed || *name == "Collar";
    EXPECT_TRUE(listed);
    EXPECT_GT(lw::GetProject()->PointNameIndex("Collar"), 0);

    ScriptedRename measure{"Breadth", {}};
    lw::RenameMeasure(lw::GetProject()->FindMeasure("Width"), measure.Asker());
    // The display text of a dependent measurement carries its tick; Short still depends on it.
    EXPECT_TRUE(Style("Short")->DependsOnMeasure(*lw::GetProject()->FindMeasure("Breadth")));
    // The point renamed without its own refresh, the measurement with it.
    std::vector<std::string> refreshes;
    // Keeps the RefreshIfChanged calls with their first argument. The point rename comes first and
    // gives "false", the measurement rename second and gives "true"; exchanging the two renames
    // above would turn the expected list round.
    for (const lwtest::ScriptedDisplay::Call& call : display.calls())
        if (call.name == "RefreshIfChanged") refreshes.push_back(call.args.at(0));
    EXPECT_EQ(refreshes, (std::vector<std::string>{"false", "true"}));
    EXPECT_EQ(main.Trace(),
              "RefreshAfterPointChange(Collar) RefreshAfterMeasureChange(Breadth) FillDependentMeasures");
}

TEST_F(RenamesTest, RefusedNamesCancelTheStartPointAndNullItemsChangeNothing)
{
    struct Case {
        const char* title;
        std::function<void(const lw::RenameAsker&)> rename;
        const char* answer;
        // Left empty when the rename must stop before it asks for a name.
        std::vector<std::string> asked;
        bool refused;
    };
    // The cases fall into three groups. A refused name is asked for and sets refused; Cancel is
    // asked for and does not; the Start point and the null items must end before the question, so
    // they carry a usable answer that nobody may read. The lambdas look up their item when they
    // run.
    const Case cases[] = {
        {"a style of the same piece",
         [](const lw::RenameAsker& ask) { lw::RenameStyle(Style("Long"), ask); },
         "Short",
         {"Long"},
         true},
        {"a style of another piece",
         [](const lw::RenameAsker& ask) { lw::RenameStyle(Style("Long"), ask); },
         "Back",
         {"Long"},
         true},
        {"an inner style of another piece",
         [](const lw::RenameAsker& ask) { lw::RenameStyle(Style("Back"), ask); },
         "Front",
         {"Back"},
         true},
        {"a taken point name",
         [](const lw::RenameAsker& ask) { lw::RenamePoint(Style("Back")->FindPoint("BackNeck"), ask); },
         "Hem",
         {"BackNeck"},
         true},
        {"a taken measurement name",
         [](const lw::RenameAsker& ask) { lw::RenameMeasure(lw::GetProject()->FindMeasure("Width"), ask); },
         "Length",
         {"Width"},
         true},
        {"an object name of 81 characters",
         [](const lw::RenameAsker& ask) { lw::RenameObject(Object("Front", "FrontOutline"), ask); },
         "OOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOO",
         {"FrontOutline"},
         true},
        {"Cancel on a point",
         [](const lw::RenameAsker& ask) { lw::RenamePoint(Style("Back")->FindPoint("BackNeck"), ask); },
         "",
         {"BackNeck"},
         false},
        {"Cancel on an object",
         [](const lw::RenameAsker& ask) { lw::RenameObject(Object("Front", "FrontOutline"), ask); },
         "",
         {"FrontOutline"},
         false},
        {"the Start point",
         [](const lw::RenameAsker& ask) { lw::RenamePoint(Style("Front")->FindPoint("Start"), ask); },
         "Origin",
         {},
         false},
        {"no measurement",
         [](const lw::RenameAsker& ask) { lw::RenameMeasure(nullptr, ask); },
         "X",
         {},
         false},
        {"no point", [](const lw::RenameAsker& ask) { lw::RenamePoint(nullptr, ask); }, "X", {}, false},
        {"no style", [](const lw::RenameAsker& ask) { lw::RenameStyle(nullptr, ask); }, "X", {}, false},
        {"no object", [](const lw::RenameAsker& ask) { lw::RenameObject(nullptr, ask); }, "X", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The whole survey is compared, so a rename that changed one reference before giving up
        // would show. The empty trace adds that nothing was refreshed either.
        const std::vector<std::string> before = Survey();
        lwtest::RecordingMainWindow main;
        ScriptedRename rename{c.answer, {}};
        c.rename(rename.Asker());
        EXPECT_EQ(rename.asked, c.asked);
        EXPECT_EQ(rename.refused, c.refused);
        EXPECT_EQ(Survey(), before);
        EXPECT_EQ(main.Trace(), "");
        EXPECT_EQ(display.CallCount("SetStyleWindowCaption"), 0);
    }
}

// Confirming the same name is not Cancel. Width passes although it is taken, because it is the
// item's own name, and the rename then runs to its end: it rewrites the references with the same
// text and still asks for the refreshes.
TEST_F(RenamesTest, TheUnchangedNameRunsThroughWithTheProjectUnchangedButRefreshed)
{
    const std::vector<std::string> before = Survey();
    lwtest::RecordingMainWindow main;
    ScriptedRename rename{"Width", {}};
    lw::RenameMeasure(lw::GetProject()->FindMeasure("Width"), rename.Asker());
    EXPECT_FALSE(rename.refused);
    EXPECT_EQ(Survey(), before);
    EXPECT_EQ(main.Trace(), "RefreshAfterMeasureChange(Width) FillDependentMeasures");
}

// Long renamed under the Style Manager with Long shown in a style window: the tree, the active
// styles, the window's caption and the rules follow, and the current style is still found.
TEST_F(RenamesTest, AStyleRenameReachesTheStyleManagerTheWindowAndTheCurrentStyle)
{
    // The plain scripted display would merely record the caption change. This one passes it on to
    // the form, so the title of the real window can be checked.
    RetitlingDisplay retitling;
    const lw::ScopedDisplay installed(&retitling);
    lw::CurrentPieceIndex = 0;
    lw::CreateStyleManager(form);
    ASSERT_NE(lw::ViewForm, nullptr);
    auto* tree = lw::ViewForm->findChild<QTreeWidget*>("StyleDisplayTree");
    ASSERT_NE(tree, nullptr);
    // The first top-level item is the root style of the first piece, and its first child is Long.
    // Selecting the item must also make Long the project's current style, which is checked before
    // the rename.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    lw::StyleTree* longStyle = Style("Long");
    ASSERT_EQ(lw::GetProject()->CurrentStyle(), longStyle);
    lw::OpenStyleWindow(longStyle);
    ASSERT_NE(form.FindStyleWindow(longStyle), nullptr);
    // Opening the window or choosing a style may have marked the project. Clearing the flag here
    // makes the last check speak for the rename alone.
    form.ClearModified();
    ScriptedRename rename{"Maxi", {}};
    lw::RenameStyle(longStyle, rename.Asker());
    EXPECT_EQ(longStyle->Data.Caption, "Maxi");
    EXPECT_EQ(form.FindStyleWindow(longStyle)->windowTitle(), "Maxi");
    // The current style is held by its caption in CurrentStyleName. If the rename left the old
    // caption there, the lookup would no longer lead to this style.
    EXPECT_EQ(lw::GetProject()->CurrentStyle(), longStyle);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "Maxi");
    EXPECT_TRUE(tree->topLevelItem(0)->child(0)->isSelected());
    auto* active = lw::ViewForm->findChild<QComboBox*>("ActiveStyleList");
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->itemText(1), "Maxi");
    EXPECT_TRUE(form.IsModified());
}

// After renames of every kind the written project holds none of the old names, and reads back with
// the new ones.
TEST_F(RenamesTest, RenamesAreSavedAndReadBack)
{
    // The order counts, because the items are looked up by name when their turn comes. The point
    // of Back has to be renamed before Back becomes Rear; Front keeps its name, so it can be used
    // at any place in the list.
    const std::vector<std::pair<std::function<void(const lw::RenameAsker&)>, const char*>> renames = {
        {[](const lw::RenameAsker& ask) { lw::RenamePoint(Style("Back")->FindPoint("BackNeck"), ask); },
         "Collar"},
        {[](const lw::RenameAsker& ask) { lw::RenamePoint(Style("Front")->FindPoint("Neck"), ask); },
         "NeckPoint"},
        {[](const lw::RenameAsker& ask) { lw::RenameMeasure(lw::GetProject()->FindMeasure("Width"), ask); },
         "Breadth"},
        {[](const lw::RenameAsker& ask) { lw::RenameStyle(Style("Long"), ask); }, "Maxi"},
        {[](const lw::RenameAsker& ask) { lw::RenameStyle(Style("Back"), ask); }, "Rear"},
        {[](const lw::RenameAsker& ask) { lw::RenameObject(Object("Front", "FrontOutline"), ask); }, "Body"},
    };
    const std::set<std::string> oldNames = {"BackNeck", "Neck", "Width", "Long", "Back", "FrontOutline"};
    lw::CurrentStyleName = "Back";  // the Style Manager stores a caption as a display name: it follows
    // With the caption also stored as the display name, an old "Back" left in that field would
    // reach the saved file and be caught by the search below.
    Style("Back")->Data.DisplayName = "Back";
    for (const auto& [rename, answer] : renames) {
        ScriptedRename scripted{answer, {}};
        rename(scripted.Asker());
    }
    const std::string path = (documents.path() / "renamed.lw4").string();
    ASSERT_TRUE(form.SaveProject(path));
    const std::string text = lw::ReadTextFile(path);
    // Matches elements that hold text and no child elements: the value may not contain "<", and
    // the back reference makes the closing tag repeat the opening one. Group 2 is the value.
    const std::regex element("<([A-Za-z_]+)>([^<]*)</\\1>");
    int values = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), element); it != std::sregex_iterator();
         ++it) {
        ++values;
        const std::string value = (*it)[2];
        // Two searches are needed. The whole value is compared with the old names, so "Long Front"
        // does not count as Long, and the bracketed form is looked for inside the value, because
        // code holds a reference within a longer text.
        EXPECT_EQ(oldNames.count(value), 0u) << (*it)[0];
        for (const std::string& old : oldNames)
            EXPECT_EQ(value.find("[" + old + "]"), std::string::npos) << (*it)[0];
    }
    // Guards the loop: if the expression matched next to nothing in the file, the checks inside it
    // would pass without having looked at anything.
    EXPECT_GT(values, 100);

    ASSERT_TRUE(form.OpenProject(path));
    const std::vector<std::string> survey = Survey();
    for (const char* entry : {"vertex|Rear|BackOutline|Collar", "measure point|Spread|From|Collar",
                              "vertex|Rear|BackOutline|NeckPoint", "depends|Short|Breadth",
                              "style|Front|Maxi|Long Front", "style|Rear|Rear|Rear", "rule|Rear|Front|Maxi",
                              "rule|Short|Rear|Rear", "code|Rear|Trace|x = @Object[Body].Object;"})
        EXPECT_NE(std::find(survey.begin(), survey.end(), entry), survey.end()) << entry;
}

// The program's display asks each rename in the rename dialog, which starts with the current name.
TEST_F(RenamesTest, TheProgramsDisplayAsksEveryRenameInTheDialog)
{
    // The program's own display replaces the scripted one here, so the calls through theDisplay
    // open real dialogs instead of being recorded.
    lw::LwDisplayImp facade;
    const lw::ScopedDisplay real(&facade);
    struct Case {
        const char* title;
        std::function<void()> rename;
        const char* current;
        const char* answer;
        std::function<bool()> renamed;
    };
    const Case cases[] = {
        {"measurement", [] { lw::theDisplay->RenameMeasure(lw::GetProject()->FindMeasure("Length")); },
         "Length", "Height", [] { return lw::GetProject()->FindMeasure("Height") != nullptr; }},
        {"point", [] { lw::theDisplay->RenamePoint(Style("Back")->FindPoint("BackHem")); }, "BackHem", "Seam",
         [] { return Style("Back")->FindPoint("Seam") != nullptr; }},
        {"style", [] { lw::theDisplay->RenameStyle(Style("Short")); }, "Short", "Mini",
         [] { return Style("Mini") != nullptr; }},
        {"object", [] { lw::theDisplay->RenameObject(Object("Back", "BackOutline")); }, "BackOutline", "Yoke",
         [] { return Object("Back", "Yoke") != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::string shown;
        // The handler must be set up before the rename starts. The dialog runs its own event loop,
        // so the rename call does not return until the handler has typed the answer and pressed
        // OK. The text is read before it is overwritten, to show which name the dialog began with.
        lwtest::WhenModal([&](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>("Edit");
            ASSERT_NE(edit, nullptr);
            shown = edit->text().toStdString();
            edit->setText(QString::fromStdString(c.answer));
            lwtest::Click(dialog, "OkButton");
        });
        c.rename();
        EXPECT_EQ(shown, c.current);
        EXPECT_TRUE(c.renamed());
    }
    EXPECT_TRUE(form.IsModified());
}

// Renames while Long's window edits or builds an object that names the item: the window gives its
// build up first, as it does for a deletion, so that neither its OK nor its Cancel brings the old
// name back, splits the object or stores a vertex, a text point or a height on a name that is gone.
TEST_F(RenamesTest, ARenameAbandonsAnotherWindowsBuildThatNamesTheItem)
{
    // Each kind runs twice, once with OK and once with Cancel, because the two buttons take
    // different ways out of a build and either could bring the old name back.
    enum class Kind { Object, Point, Measure };
    struct Case {
        const char* title;
        Kind kind;
        bool ok;  // Long's button after the rename
    };
    const Case cases[] = {
        {"object edited, OK", Kind::Object, true},
        {"object edited, Cancel", Kind::Object, false},
        {"point in a new outline, OK", Kind::Point, true},
        {"point in a new outline, Cancel", Kind::Point, false},
        {"height of a new text, OK", Kind::Measure, true},
        {"height of a new text, Cancel", Kind::Measure, false},
    };
    const auto type = [](lw::TStyleForm* window, const char* name, const char* text) {
        lwtest::ChildNamed<QLineEdit>(window, name)->setText(text);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Windows left from the case before show styles of the project that is about to be
        // replaced, so they are closed first.
        lwtest::CloseStyleWindows(form);
        EXPECT_TRUE(form.OpenProject(lwtest::DataPath("app/viewform/twopieces.lw4").string()));
        AddFixtureParts();
        lw::TStyleForm* window = lwtest::OpenStyleCaptioned("Long");
        ASSERT_NE(window, nullptr);
        const char* old = "";
        const char* answer = "";
        switch (c.kind) {
            case Kind::Object:
                // Long edits the outline it inherits from Front. The rename below is asked for
                // Front's object, so it has to find a build in the window of another style.
                ASSERT_TRUE(window->EditObjectByName("FrontOutline"));
                old = "FrontOutline";
                answer = "Body";
                break;
            case Kind::Point:
                // Neck is one of three points clicked into an outline that is not stored yet. The
                // name therefore stands in the window's build and in no object of the project.
                window->StartNewOutline();
                for (const char* point : {"Start", "Neck", "Shoulder"}) lwtest::ClickLabel(window, point);
                type(window, "PolyName", "Yoke");
                old = "Neck";
                answer = "Collar";
                break;
            case Kind::Measure:
                window->StartNewText(1.0);
                type(window, "TextName", "Label");
                type(window, "TextWords", "Size");
                lwtest::ClickLabel(window, "Shoulder");
                // The text takes its height from Length, so here the pending reference is a
                // measurement, chosen in the window and not yet stored.
                lwtest::ChildNamed<QComboBox>(window, "TextHeightMeas")->setCurrentText("Length");
                type(window, "TextHeightScale", "10");
                old = "Length";
                answer = "Height";
                break;
        }
        // Without a running build the rest of the case would prove nothing, so this is checked
        // before the rename.
        ASSERT_TRUE(window->IsBuildingObject());
        ScriptedRename rename{answer, {}};
        switch (c.kind) {
            case Kind::Object:
                lw::RenameObject(Object("Front", "FrontOutline"), rename.Asker());
                break;
            case Kind::Point:
                lw::RenamePoint(Style("Front")->FindPoint("Neck"), rename.Asker());
                break;
            case Kind::Measure:
                lw::RenameMeasure(lw::GetProject()->FindMeasure("Length"), rename.Asker());
                break;
        }
        EXPECT_FALSE(rename.refused);
        // The build must be gone as soon as the rename returns, before a button is pressed.
        EXPECT_FALSE(window->IsBuildingObject());
        if (c.ok)
            window->OkButtonClick();
        else
            window->CancelButtonClick();
        const std::vector<std::string> survey = Survey();
        for (const std::string& entry : survey) EXPECT_FALSE(Holds(entry, old)) << entry;
        // The survey does not list the variables of objects, where a text may keep its height
        // measurement, so they are searched separately.
        lw::EachObject objects;
        while (const lw::ObjectType* object = objects.Next())
            for (const lw::MeasVarType* variable : object->Variables) EXPECT_NE(variable->Measure, old);
        // The renamed outline must exist in Front and in both styles that inherit it. If Long's
        // build had been stored after the rename, Long could have ended up with an object of its
        // own under the old name.
        if (c.kind == Kind::Object) {
            for (const char* caption : {"Front", "Long", "Short"})
                EXPECT_NE(Object(caption, "Body"), nullptr);
        }
        // The unfinished outline and text must not have been stored, by OK either: giving up the
        // build discards them.
        EXPECT_EQ(Object("Long", "Yoke"), nullptr);
        EXPECT_EQ(Object("Long", "Label"), nullptr);
    }
    lwtest::CloseStyleWindows(form);
}

// A renamed measurement keeps its German translation, which the macro then asks with, and a logic step
// named by its condition on the measurement follows; a step named otherwise keeps its name.
TEST_F(RenamesTest, AMeasurementRenameKeepsItsTranslationAndTheStepsNamedByItsCondition)
{
    lw::LoomwiseDataClass* project = lw::GetProject();
    // The name is in the model's 8-bit text, where \xe4 is one byte, and the macro is searched for
    // those same bytes at the end.
    const std::string german = "L\xe4nge";
    project->Languages.SetWord("Original", "Length", "Length");
    project->Languages.SetWord("German", "Length", german);
    // Makes a logic step on "Length < 30" under the given name. It goes into Front first and then
    // into the styles below, so the rename also has to reach Long's copy of the step.
    const auto step = [&](const char* name) {
        lw::pMacPointType point = std::make_shared<lw::MacPointType>(lw::kIfKind);
        point->SetMeasureParam("Meas", "Length");
        point->SetStringParam("LowLogic", "<");
        point->SetConstant("LowEnd", 30);
        point->SetConstant("RightConstNotEmpty", 1);
        point->SetNameRaw(name);
        Style("Front")->AppendPoint(point);
        Style("Front")->AddPointToSubtree(*point, nullptr, false);
        return point;
    };
    const lw::pMacPointType named = step("if Length < 30");
    const lw::pMacPointType own = step("Long enough");
    // The first step's name equals the text made from its condition, and that equality is what
    // marks it as named by the condition. "Long enough" differs from the text, so the rename
    // leaves it alone.
    ASSERT_EQ(named->ConditionText(), "if Length < 30");

    ScriptedRename rename{"Height", {}};
    lw::RenameMeasure(project->FindMeasure("Length"), rename.Asker());
    EXPECT_EQ(project->Translate("German", "Height"), german);
    const std::vector<std::string>& words = project->Languages.Original();
    // The word list must have exchanged the entry: the new name is there and the old one is gone.
    // A new word added beside the old one would fail the second check.
    EXPECT_NE(std::find(words.begin(), words.end(), "Height"), words.end());
    EXPECT_EQ(std::find(words.begin(), words.end(), "Length"), words.end());
    EXPECT_EQ(named->Name, "if Height < 30");
    EXPECT_EQ(Style("Long")->FindPoint("if Length < 30"), nullptr);
    EXPECT_NE(Style("Long")->FindPoint("if Height < 30"), nullptr);
    EXPECT_EQ(own->Name, "Long enough");
    const std::string macro = lw::MacroWriter().GenerateMacro(1, false, true);
    // The German word is searched with its quotes, as a complete string of the macro.
    EXPECT_NE(macro.find("\"" + german + "\""), std::string::npos);
}

// A measurement renamed in a style's window draws that style as a fresh evaluation of it does. In the
// skirt, Front's logic step makes Length 24 + 2 and Back's BackHem stands Length below Start: the
// window of the later piece's style ran the renamed measurement again, but not the earlier piece's step;
// so it did when the Style Manager showed another style than the active window's (a rename or an edit
// from the table window), whose marks then served the window's style.
TEST_F(RenamesTest, AMeasurementRenamedInAStylesWindowDrawsAsAFreshEvaluation)
{
    // In the first three cases the window's style is also the current one. In the last two Back's
    // window is open while a style of the first piece is current, so the refresh must go by the
    // window and not by the Style Manager's choice.
    struct Case {
        const char* style;
        int piece;
        const char* point;
        const char* current;  // the Style Manager's style, which a rename from another window leaves
        int currentPiece;
    } const cases[] = {{"Back", 1, "BackHem", "Back", 1},
                       {"Long", 0, "Hem", "Long", 0},
                       {"Front", 0, "Hem", "Front", 0},
                       {"Back", 1, "BackHem", "Front", 0},
                       {"Back", 1, "BackHem", "Long", 0}};
    // The refresh asks the display whether project data changed. This display passes the question
    // to the form, so the mark set by the rename takes effect as it does in the program.
    DataChangedDisplay forwarding;
    const lw::ScopedDisplay installed(&forwarding);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " with " + c.current + " in the Style Manager");
        lwtest::CloseStyleWindows(form);
        ASSERT_TRUE(form.OpenProject(lwtest::DataPath("app/viewform/skirt.lw4").string()));
        lw::TStyleForm* window = lwtest::OpenStyleCaptioned(c.style);
        ASSERT_NE(window, nullptr);
        lw::StyleTree* style = lwtest::StyleCaptioned(c.style);
        // The piece index and the name are set together, since the current style is looked up from
        // both. The ASSERT below confirms that the pair leads to the intended style.
        lw::CurrentPieceIndex = c.currentPiece;  // as a Show from the Style Manager leaves it
        lw::CurrentStyleName = c.current;
        ASSERT_EQ(lw::GetProject()->CurrentStyle(), lwtest::StyleCaptioned(c.current));
        const lw::pMacPointType point = style->FindPoint(c.point);
        ASSERT_NE(point, nullptr);
        // The logic step makes Length 24 + 2 = 26, and the point lies that far below Start, hence
        // -26. A value of 24 after the rename would mean that the measurement ran again without
        // the step.
        EXPECT_EQ(point->Y, -26);
        ScriptedRename rename{"SkirtLength", {}};
        lw::RenameMeasure(lw::GetProject()->FindMeasure("Length"), rename.Asker());
        // The window lays out its drawing later, from the event loop, so the values are read once
        // nothing is pending.
        EXPECT_TRUE(lwtest::WaitUntil([window] { return !window->LayoutPending(); }));
        const lw::pMeasureType renamed = lw::GetProject()->FindMeasure("SkirtLength");
        ASSERT_NE(renamed, nullptr);
        EXPECT_EQ(renamed->Value, 26);
        EXPECT_EQ(point->Y, -26);
        // A full refresh and a redraw of the windows must give the same numbers again. This would
        // show a step that is left out, or applied twice, on a later pass.
        form.RefreshMenuClick();
        form.RedrawStyleWindows(window);
        EXPECT_EQ(renamed->Value, 26) << "redrawn";
        EXPECT_EQ(point->Y, -26) << "redrawn";
        // The same style evaluated afresh.
        ASSERT_TRUE(lw::RebuildStyleDrawing(style, window->Graphics(), true));
        EXPECT_EQ(renamed->Value, 26) << "afresh";
        EXPECT_EQ(point->Y, -26) << "afresh";
    }
    lwtest::CloseStyleWindows(form);
}

// A project file stores an untranslated text as the text itself. Once the project is saved and opened
// again, a rename leaves every language the designer never translated untranslated: it follows the new
// name, and the macro asks the old one nowhere.
TEST_F(RenamesTest, AMeasurementRenameAfterOpeningLeavesTheUntranslatedLanguagesUntranslated)
{
    const std::string german = "L\xe4nge";
    lw::GetProject()->Languages.SetWord("Original", "Length", "Length");
    lw::GetProject()->Languages.SetWord("German", "Length", german);
    const lwtest::TempDir folder;
    const std::string path = (folder.path() / "skirt.lw4").string();
    ASSERT_TRUE(form.SaveProject(path));
    ASSERT_TRUE(form.OpenProject(path));
    lw::LoomwiseDataClass* project = lw::GetProject();
    // After saving and opening, English holds the text "Length" itself although nobody translated
    // it. The rename has to see that a word equal to the old name is no translation.
    ASSERT_EQ(project->Translate("English", "Length"), "Length");

    ScriptedRename rename{"SkirtLen", {}};
    lw::RenameMeasure(project->FindMeasure("Length"), rename.Asker());
    // German keeps its word. For the other languages the new name is expected, so a stored
    // "Length" that passed for a translation would fail here under the name of its language.
    for (int i = 0; i < lw::kLanguageCount; ++i) {
        const std::string& language = lw::LanguageVector::LanguageName(i);
        SCOPED_TRACE(language);
        EXPECT_EQ(project->Translate(language, "SkirtLen"), language == "German" ? german : "SkirtLen");
    }
    const std::string macro = lw::MacroWriter().GenerateMacro(1, false, true);
    // The quotes are part of the search, so a longer text that merely contains the word does not
    // count.
    EXPECT_EQ(macro.find("\"Length\""), std::string::npos);
    EXPECT_NE(macro.find("\"SkirtLen\""), std::string::npos);
    EXPECT_NE(macro.find("\"" + german + "\""), std::string::npos);
}

// The rename from the Measure list of one style's window while the Style Manager has another style
// current: with Back and Long open, every open window then draws what a fresh evaluation of its style
// gives, and the Style Manager's choice stays.
TEST_F(RenamesTest, AMeasurementRenamedFromAWindowsListRefreshesTheWindowsStyleNotTheCurrentOne)
{
    // In each case the window that asks for the rename shows a style other than the current one,
    // so a refresh that followed the Style Manager's choice would serve the wrong style.
    struct Case {
        const char* window;   // where the rename is asked
        const char* current;  // the Style Manager's choice
        int currentPiece;
    } const cases[] = {{"Back", "Long", 0}, {"Long", "Back", 1}, {"Back", "Front", 0}};
    struct Shown {
        const char* style;
        const char* point;
    } const shown[] = {{"Back", "BackHem"}, {"Long", "Hem"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " with " + c.current + " current");
        // Made anew for each case, so that the list of names asked about starts empty.
        RenamingDisplay renaming("SkirtLength");
        const lw::ScopedDisplay installed(&renaming);
        lwtest::CloseStyleWindows(form);
        ASSERT_TRUE(form.OpenProject(lwtest::DataPath("app/viewform/skirt.lw4").string()));
        std::map<std::string, lw::TStyleForm*> windows;
        for (const Shown& s : shown) {
            windows[s.style] = lwtest::OpenStyleCaptioned(s.style);
            ASSERT_NE(windows[s.style], nullptr);
        }
        lw::TStyleForm* window = windows.at(c.window);
        // A style window sits inside an MDI subwindow, and the area activates that wrapper, so the
        // window's parent is passed on.
        form.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        form.RedrawStyleWindows(window);  // the window's style is the one evaluated last
        EXPECT_TRUE(lwtest::WaitUntil([window] { return !window->LayoutPending(); }));
        lw::CurrentPieceIndex = c.currentPiece;
        lw::CurrentStyleName = c.current;
        ASSERT_EQ(lw::GetProject()->CurrentStyle(), lwtest::StyleCaptioned(c.current));
        auto* list = lwtest::ChildNamed<QListWidget>(window, "EditMeasureListBox");
        // The rows are searched by how they begin, so a row may show more than the name. Exactly
        // one may match, or it would be unclear which measurement gets renamed.
        const QList<QListWidgetItem*> rows = list->findItems("Length", Qt::MatchStartsWith);
        ASSERT_EQ(rows.size(), 1);
        list->setCurrentItem(rows.front());
        // Stands in for a right click on the list. The row was made current beforehand, and the
        // rename runs within this call, so the answers can be checked straight after it.
        Q_EMIT list->customContextMenuRequested(QPoint(1, 1));
        ASSERT_EQ(renaming.rename.asked, std::vector<std::string>{"Length"});
        const lw::pMeasureType renamed = lw::GetProject()->FindMeasure("SkirtLength");
        ASSERT_NE(renamed, nullptr);
        // The rename may evaluate the window's style but must leave the Style Manager's choice,
        // both name and piece, as it was.
        EXPECT_EQ(lw::CurrentStyleName, c.current);
        EXPECT_EQ(lw::CurrentPieceIndex, c.currentPiece);
        for (const Shown& s : shown) {
            SCOPED_TRACE(s.style);
            lw::TStyleForm* each = windows.at(s.style);
            if (each != window) form.RedrawStyleWindows(each);  // as making it active draws it
            EXPECT_TRUE(lwtest::WaitUntil([each] { return !each->LayoutPending(); }));
            lw::StyleTree* style = lwtest::StyleCaptioned(s.style);
            // The value and the position are copied before the fresh evaluation, which writes its
            // results into the same measurement and point. Read afterwards, they would be compared
            // with themselves.
            const double value = renamed->Value;
            const double y = style->FindPoint(s.point)->Y;
            ASSERT_TRUE(lw::RebuildStyleDrawing(style, each->Graphics(), true));
            EXPECT_EQ(value, renamed->Value);
            EXPECT_EQ(y, style->FindPoint(s.point)->Y);
            // The comparison with a fresh evaluation would also pass if both were wrong in the
            // same way, so the expected -26 is checked as well.
            EXPECT_EQ(y, -26);
        }
    }
    lwtest::CloseStyleWindows(form);
}

// In the logic editor's project, BustCheck's True list holds the MATH result BustEase = Bust / 4 and no
// measurement is named BustEase: the result writes the name, so Bust may not take it (from then on the
// step would write Bust itself); nor may a new measurement. Another name goes through.
TEST_F(RenamesTest, AMeasurementMayNotTakeTheNameAStepsMeasurementResultWrites)
{
    ASSERT_TRUE(form.OpenProject(lwtest::DataPath("ui/logiceditor.lw4").string()));
    lw::LoomwiseDataClass* project = lw::GetProject();
    // The test rests on this: the name is written by a step's result alone, so a check that looked
    // through the measurements and nothing else would call it free.
    ASSERT_EQ(project->FindMeasure("BustEase"), nullptr);
    const lw::pMeasureType bust = project->FindMeasure("Bust");
    ASSERT_NE(bust, nullptr);
    // A measurement that is not in the project yet, to check that the name of a new one is judged
    // by the same rule as a rename.
    const lw::pMeasureType fresh = lw::MakeMeasure("", "0", "MATH");
    struct Case {
        const char* answer;
        bool refused;
        const char* after;
    };
    // The refused name comes first, while the measurement is still called Bust. The second case
    // then shows that the refusal left it able to take another name.
    const Case cases[] = {{"BustEase", true, "Bust"}, {"Chest", false, "Chest"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(lw::IsMeasureNameFree(c.answer), !c.refused);
        EXPECT_EQ(fresh->IsNameAcceptable(c.answer), !c.refused) << "a new measurement's name";
        ScriptedRename rename{c.answer, {}};
        lw::RenameMeasure(bust, rename.Asker());
        EXPECT_EQ(rename.refused, c.refused);
        EXPECT_EQ(bust->Name, c.after);
    }
    // Neither the refusal nor the later rename to Chest may leave a measurement under the name
    // that the step writes.
    EXPECT_EQ(project->FindMeasure("BustEase"), nullptr);
}

}  // namespace
