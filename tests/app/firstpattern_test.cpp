// A designer's first pattern, from an empty project to Cutwright, through the real main window, its
// windows and dialogs and the default widget packages: each step drives the windows as a user does and
// checks the project and, where the step changes it, the file it saves.
#include "mainwindowfixture.h"
#include "startdialoganswer.h"

#include "app/recentfiles.h"
#include "app/translateform.h"
#include "app/viewform.h"
#include "app/viewoptionslogic.h"
#include "drawing/fontsize.h"
#include "firstpatternwalk.h"
#include "model/measures.h"
#include "model/measuretables.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "stylewindowhelpers.h"
#include "ui/dialogs/editobjectwarningform.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/stylewindow/styleform.h"
#include "ui/stylewindow/stylewindows.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using lwtest::ClickLabel;
using lwtest::Vertices;

namespace fs = std::filesystem;
using lwtest::Named;
using lwtest::TypeNamed;
using lwtest::WhenModal;
using Names = std::vector<std::string>;

// The code point's code as typed; the project keeps its lines ended by CR LF.
constexpr const char* kCode =
    "@Point[Pocket].X = @Point[WaistPoint].X / 2;\n@Point[Pocket].Y = @Point[Hem].Y / 2;";
// CodePoint enters kCode and compares the stored CodeData with this text byte for byte, so the two
// constants have to be changed together.
constexpr const char* kCodeKept =
    "@Point[Pocket].X = @Point[WaistPoint].X / 2;\r\n@Point[Pocket].Y = @Point[Hem].Y / 2;";

// Holds the walk as member functions that share one main window and one project. A step leaves its
// result in the project for the next: Distance measures to the point Side from CoordinatePoint,
// ComputedPoints divides that distance, and RenamePoint changes a name used by the outline and the
// code point. The steps therefore do not stand alone, and a new one has to fit the state left by
// those before it. Most steps act through the windows first, then check the objects in memory,
// then the text from Written.
class FirstPatternTest : public lwtest::MainWindowFixture {
protected:
    // Installs the display facade's font source and the warning form before the window is shown,
    // and puts the program from LW_STANDIN_PROGRAM where the Cutwright executable is expected. A
    // constructor returns nothing, so the result of the start dialog is checked with EXPECT;
    // googletest's ASSERT macros cannot be used here.
    FirstPatternTest()
    {
        lw::SetOutlineFontSource(&facade.Fonts());
        facade.SetEditObjectWarningForm(&warning);
        fs::create_directories(hostFolder);
        fs::copy_file(LW_STANDIN_PROGRAM, cutwright);
        // Replaces the copied mode with read, write and execute for the owner, because the copy
        // has to be started as a program in TestMacro.
        fs::permissions(cutwright, fs::perms::owner_all);
        form.resize(1100, 800);
        EXPECT_TRUE(lwtest::ShowThroughStartDialog(form));
    }
    // Undoes what the constructor and the steps put into objects that outlive this class's
    // members. The body runs while facade and warning still exist, so windows are taken down and
    // pointers cleared before those two are destroyed.
    ~FirstPatternTest() override
    {
        // subWindowList returns a list by value, so deleting the windows does not disturb the list
        // being walked.
        qDeleteAll(form.MdiArea()->subWindowList());
        // Objects given to deleteLater go away when their DeferredDelete event is delivered. No
        // event loop runs between here and the end of the fixture, so the events are delivered by
        // hand while the facade is still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // These globals keep their values from one test to the next in the same process, so the
        // node, the style name and the piece index are put back to an empty state.
        lw::SetDeferredStyleNode(nullptr);
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
        // Both setters were given addresses of members of this fixture or of what it owns;
        // clearing them here leaves no pointer to a destroyed object.
        facade.SetEditObjectWarningForm(nullptr);
        lw::SetOutlineFontSource(nullptr);
    }

    // --- Finding things ---
    QAction* Action(const char* name) const
    {
        // Looks the action up by object name among the window's descendants. A missing, hidden or
        // disabled action is recorded as a failure, but a value has to be returned, so the caller
        // gets the pointer regardless and must test it for null.
        auto* action = form.findChild<QAction*>(name);
        EXPECT_NE(action, nullptr) << name;
        if (action) {
            EXPECT_TRUE(action->isVisible() && action->isEnabled()) << name;
        }
        return action;
    }
    // The command's shortcut typed in the main window, as a designer saves or makes the macro.
    void Press(const char* name, const QKeySequence& keys)
    {
        // Checks the shortcut bound to the action before typing it, so a changed key binding is
        // reported as such and not as a command that did nothing.
        QAction* action = Action(name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut(), keys);
        // Qt matches a window's shortcuts while that window is active. Without the wait the keys
        // could be typed before activation and lost.
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::keySequence(&form, keys);
        QCoreApplication::processEvents();
    }
    // Fires the action directly, without a menu or key. When the command opens a modal dialog, its
    // answer has to be registered with WhenModal before this call, since control does not come
    // back until the dialog has closed.
    void Trigger(const char* name) const
    {
        if (QAction* action = Action(name)) action->trigger();
        QCoreApplication::processEvents();
    }
    // Returns the item without triggering it, so the caller can register a dialog answer first. A
    // missing item comes back as null and the caller skips the trigger; its later assertions on
    // the project then fail.
    QAction* AddItem(const char* menu, const char* title) const
    {
        QAction* item = lwtest::MenuItem(form.findChild<QMenu*>(menu), title);
        if (item) {
            EXPECT_TRUE(item->isEnabled()) << title;
        }
        return item;
    }
    // The Style Manager is reached through a global that the application sets. The check does not
    // stop the caller, so NewProject and SamePositions assert on the result before they use it.
    static lw::TViewForm* Manager()
    {
        EXPECT_NE(lw::ViewForm, nullptr);
        return lw::ViewForm;
    }
    // Looked up afresh on each call. The fixture keeps no tree pointer between steps, because New
    // and reopening replace the project's pieces and styles.
    static lw::StyleTree* Style(const char* caption) { return lwtest::StyleCaptioned(caption); }
    static lw::LoomwiseDataClass& Project() { return *lw::GetProject(); }
    // Keeps the order of Points, which LogicPoint and CheckProject compare. The style must exist,
    // as the lookup is dereferenced without a test.
    static Names PointNames(const char* style)
    {
        Names names;
        for (const lw::pMacPointType& point : Style(style)->Data.Points) names.push_back(point->Name);
        return names;
    }
    static Names PieceNames()
    {
        Names names;
        for (const lw::PieceType* piece : Project().Pieces) names.push_back(piece->GetName());
        return names;
    }
    // Uses a scratch file name in the work folder and not projectPath, so the written form can be
    // checked in the steps before Save gives the project its own file.
    std::string Written() const { return lwtest::WrittenProject(work.path() / "step.lw4"); }
    // Finds a window that is already open and does not open one; ShowFront does that. A null or
    // differently typed result of FindStyleWindow comes back as null with a failure recorded.
    lw::TStyleForm* FrontWindow() const
    {
        auto* window = qobject_cast<lw::TStyleForm*>(form.FindStyleWindow(Style("Front")));
        EXPECT_NE(window, nullptr) << "no window of Front";
        return window;
    }

    // --- The Style Manager as a user works it ---
    static QTreeWidgetItem* Node(const char* text)
    {
        // The iterator also visits items in collapsed branches, so a node is found before its
        // branch is opened. The first item whose column 0 equals the text is returned.
        auto* tree = Named<QTreeWidget>(Manager(), "StyleDisplayTree");
        for (QTreeWidgetItemIterator it(tree); tree && *it; ++it)
            if ((*it)->text(0) == text) return *it;
        ADD_FAILURE() << "no style node " << text;
        return nullptr;
    }
    static void ClickNode(const char* text)
    {
        QTreeWidgetItem* node = Node(text);
        if (!node) return;
        auto* tree = node->treeWidget();
        // An item in a collapsed branch has no rectangle on screen, so a click at its centre would
        // miss it. The direct parent is the one expanded, which is enough for Long below Front; a
        // deeper node needs its higher ancestors open already.
        if (node->parent() && !node->parent()->isExpanded()) {  // the user opens the branch first
            tree->expandItem(node->parent());
            QCoreApplication::processEvents();
        }
        // visualItemRect gives viewport coordinates, so the click has to go to the viewport and
        // not to the tree widget itself.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        QCoreApplication::processEvents();
    }
    static void ClickManager(const char* button)
    {
        if (auto* found = Named<QAbstractButton>(Manager(), button)) QTest::mouseClick(found, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Front's window through the Style Manager's Show, once its first layout has run.
    lw::TStyleForm* ShowFront()
    {
        // Selects Front first, because Show is expected to act on the selected style. The button
        // is pressed just when no window of Front is open, so calling this again reuses the
        // window.
        ClickNode("Front");
        if (!form.FindStyleWindow(Style("Front"))) ClickManager("ShowButton");
        // Each round delivers pending deletions and looks the window up again instead of holding a
        // pointer, so a window replaced in the meantime is not touched. The wait ends once a
        // window exists and no layout is pending, since label positions and point coordinates are
        // read right afterwards.
        EXPECT_TRUE(lwtest::WaitUntil([this] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            auto* window = qobject_cast<lw::TStyleForm*>(form.FindStyleWindow(Style("Front")));
            return window && !window->LayoutPending();
        }));
        QCoreApplication::processEvents();
        return FrontWindow();
    }
    // Brings Front's window forward, as a click on its title bar does.
    lw::TStyleForm* ActivateFront() const
    {
        lw::TStyleForm* window = FrontWindow();
        if (!window) return nullptr;
        // The style form is the widget inside an MDI subwindow, so its parent is what the MDI area
        // accepts. If the parent were of another type the cast would give null, which deactivates
        // the current window, and the check below would fail.
        form.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
        QCoreApplication::processEvents();
        EXPECT_EQ(form.ActiveStyleWindow(), window);
        return window;
    }

    // A point of the coordinate kind through Point > Add... > Coordinate: from Start, each offset a
    // measurement divided by a number plus a number.
    struct Offset {
        // The fields are the texts typed into the dialog. With "(None)" the number stands alone:
        // {"(None)", "1", "20"} gives 20. With a measurement, {"Waist", "2", "0"} gives 20 / 2 + 0
        // = 10 for a Waist of 20.
        const char* measure;
        const char* divisor;
        const char* plus;
    };
    // Registers the answer, then triggers the menu item that opens the dialog. The lambda copies
    // its captures, so it does not depend on this function's arguments staying alive.
    void AddCoordinate(const char* name, Offset across, Offset up)
    {
        WhenModal([=](QWidget* dialog) {
            EXPECT_EQ(dialog->objectName(), "CustomMeasureForm");
            TypeNamed(dialog, "NameEdit", name);
            lwtest::TypeChoice(dialog, "From", "Start");
            const std::pair<const char*, Offset> boxes[] = {{"X", across}, {"Y", up}};
            for (const auto& [box, offset] : boxes) {
                // The widget names are built from the axis, giving X_Meas, X_Div and X_Off and the
                // same for Y. The steps later read the point's parameters under these same keys.
                const std::string prefix(box);
                lwtest::TypeChoice(dialog, (prefix + "_Meas").c_str(), offset.measure);
                TypeNamed(dialog, (prefix + "_Div").c_str(), offset.divisor);
                TypeNamed(dialog, (prefix + "_Off").c_str(), offset.plus);
            }
            auto* ok = Named<QPushButton>(dialog, "OkButton");
            // An ASSERT inside the lambda leaves the lambda alone, not the step. It keeps the
            // click from reaching a missing or disabled button, while the step goes on to its own
            // checks.
            ASSERT_TRUE(ok && ok->isEnabled()) << name;
            ok->click();
        });
        if (QAction* item = AddItem("AddPointMenu", "Coordinate")) item->trigger();
    }

    // Long, the only style below Front, got an exclusion rule that no popup asks: writing the macro
    // says so.
    static void AnswerRulesNeverAsked()
    {
        // Registers the answer to a single notice, so CreateMacro and TestMacro each call this
        // before the command that writes the macro. The exact text is compared, which ties the
        // helper to Long staying the one style below Front.
        WhenModal([](QWidget* notice) {
            auto* box = qobject_cast<QMessageBox*>(notice);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Get Code Error");
            EXPECT_EQ(box->text(), "Style 'Long' is the only style below 'Front': its exclusion rules are never asked");
            lwtest::ClickBox(notice, QMessageBox::Ok);
        });
    }

public:
    // --- The steps of the walk ---
    void NewProject();
    void StyleManager();
    void CoordinatePoint();
    void Distance();
    void PromptedMeasurement();
    void ComputedPoints();
    void CodePoint();
    void LogicPoint();
    void CustomCode();
    void Outline();
    void TextAndDimension();
    void ExclusionRule();
    void Translation();
    void RenamePoint();
    void Evaluate();
    void Save();
    void CloseProject();
    void ReopenFromRecentFiles();
    void SamePositions();
    void CreateMacro();
    void TestMacro();
    // What the project holds after the walk, before saving and after opening it again.
    void CheckProject();

protected:
    // Declaration order matters here: real takes the address of facade, cutwright is built from
    // hostFolder, standinLog from logPath and projectPath from patterns. Members are initialised
    // in this order and destroyed in the reverse one.
    lw::LwDisplayImp facade;
    lw::ScopedDisplay real{&facade};
    lw::TEditObjectWarningForm warning;
    lwtest::UnansweredDialogWatch watch;
    const fs::path hostFolder = programRoot.path() / "Cutwright 7_5";
    const fs::path cutwright = hostFolder / "CutwrightVer7_5.exe";
    // The log is named to the started program through STANDIN_LOG, and TestMacro reads it back to
    // see what arguments that program received.
    const fs::path logPath = work.path() / "standin.log";
    lwtest::ScopedEnv standinLog{"STANDIN_LOG", logPath.string()};
    lwtest::ScopedEnv standinCommands{"STANDIN_COMMANDS", (work.path() / "commands.txt").string()};
    lwtest::ScopedEnv standinMode{"STANDIN_MODE", ""};
    // The folder is not created until Save. Both it and the file name contain a space, so saving,
    // the recent files entry, the macro file and the program's argument are all exercised with
    // such a path.
    const fs::path patterns = work.path() / "My Patterns";
    const fs::path projectPath = patterns / "Test Skirt.lw4";
    // Filled by Evaluate and used as the reference by SamePositions and CreateMacro, which
    // therefore have to come after it.
    lwtest::Positions evaluated;
};

// Shows that New leaves one piece, no file name, no title and no unsaved change, and that the
// Style Manager lists that same piece.
void FirstPatternTest::NewProject()
{
    Project().MacroName = "Old";  // something New must not keep
    Trigger("NewDrawingMenu");
    EXPECT_EQ(Project().FileName, "");
    EXPECT_EQ(Project().MacroName, "");
    ASSERT_EQ(PieceNames().size(), 1u);
    EXPECT_FALSE(form.IsModified());
    ASSERT_NE(Manager(), nullptr);
    auto* pieces = Named<QListWidget>(Manager(), "PieceList");
    ASSERT_NE(pieces, nullptr);
    ASSERT_EQ(pieces->count(), 1);
    // The default piece's name is read from the project and not spelled out here, so the walk does
    // not depend on what it is called.
    EXPECT_EQ(pieces->item(0)->text().toStdString(), Project().FirstPiece()->GetName());
}

// Builds the structure the rest of the walk needs: a second piece, Front, with the style Long
// below it.
void FirstPatternTest::StyleManager()
{
    const std::string base = Project().FirstPiece()->GetName();
    auto* title = Named<QLineEdit>(Manager(), "MacroName");
    ASSERT_NE(title, nullptr);
    lwtest::TypeInto(title, "Test Skirt");
    EXPECT_EQ(Project().MacroName, "Test Skirt");
    EXPECT_TRUE(form.IsModified());
    TypeNamed(Manager(), "NameEdit", "Front");
    ClickManager("AddPieceButton");
    ASSERT_EQ(PieceNames(), (Names{base, "Front"}));
    // The index counts from zero: the default piece is 0 and the added Front is 1, so adding a
    // piece also makes it the current one.
    EXPECT_EQ(lw::CurrentPieceIndex, 1);
    // Front has to be the selected node when Add Style is pressed, since Long is expected as its
    // first child.
    ClickNode("Front");
    TypeNamed(Manager(), "NameEdit", "Long");
    ClickManager("AddStyleButton");
    lw::StyleTree* front = Style("Front");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(front->FirstChild, nullptr);
    EXPECT_EQ(front->FirstChild->Data.Caption, "Long");
    // Leaves Front as the current style. The menu steps that follow name no style, and their
    // results are looked for in Front.
    ClickNode("Front");
    EXPECT_EQ(lw::CurrentStyleName, "Front");
    const std::string file = Written();
    EXPECT_NE(file.find("<MacroName>Test Skirt</MacroName>"), std::string::npos);
    EXPECT_TRUE(lwtest::HoldsAfter(file, "<Caption>" + base + "</Caption>", "<Caption>Front</Caption>"));
    EXPECT_TRUE(lwtest::HoldsAfter(file, "<Caption>Front</Caption>", "<Caption>Long</Caption>"));
}

// Adds Side at 20 across and 0 up from Start. It comes before Distance, which picks Side by name.
void FirstPatternTest::CoordinatePoint()
{
    AddCoordinate("Side", {"(None)", "1", "20"}, {"(None)", "1", "0"});
    const lw::pMacPointType side = Style("Front")->FindPoint("Side");
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->GetType(), "Cord");
    EXPECT_EQ(side->GetPointParam("From"), "Start");
    EXPECT_EQ(side->GetConstant("X_Off", -1), 20);
    ASSERT_NE(Style("Long")->FindPoint("Side"), nullptr);
    // A point added to Front must also be found in Long, marked as taken from the parent. Later
    // steps rely on this when they look for points and objects in both styles.
    EXPECT_TRUE(Style("Long")->FindPoint("Side")->UseParent);
    EXPECT_NE(Written().find("<PointName>Side</PointName>"), std::string::npos);
}

// Makes Waist the distance from Start (0, 0) to Side (20, 0), hence 20. It is a computed
// measurement, so its value follows the points and is not typed.
void FirstPatternTest::Distance()
{
    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "CustomMeasureForm");
        TypeNamed(dialog, "NameEdit", "Waist");
        lwtest::TypeChoice(dialog, "From", "Start");
        lwtest::TypeChoice(dialog, "To", "Side");
        lwtest::Click(dialog, "OkButton");
    });
    if (QAction* item = AddItem("AddMeasureMenu", "Distance")) item->trigger();
    const lw::pMeasureType waist = Project().FindMeasure("Waist");
    ASSERT_NE(waist, nullptr);
    EXPECT_EQ(waist->GetType(), "DIST");
    EXPECT_EQ(waist->GetPointParam("From"), "Start");
    EXPECT_EQ(waist->GetPointParam("To"), "Side");
    EXPECT_TRUE(lwtest::HoldsAfter(Written(), "<Name>Waist</Name>", "Side"));
}

void FirstPatternTest::PromptedMeasurement()
{
    // One visit to the form does two jobs: it saves the measurement Length, then builds a table
    // that contains it. The measurement is saved first so that it appears in the list and can be
    // ticked for the table.
    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "MeasureTableForm");
        TypeNamed(dialog, "NameEdit", "Length");
        TypeNamed(dialog, "Value", "60");
        Named<QPushButton>(dialog, "SaveButton")->click();
        Named<QPushButton>(dialog, "NewTableButton1")->click();
        auto* combo = Named<QComboBox>(dialog, "TableCombo");
        // Selects the text already in the editable combo box, so the typed name replaces it and is
        // not added to it.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, "Skirt");
        TypeNamed(dialog, "TableTitle", "Sample");
        auto* list = Named<QListWidget>(dialog, "MeasurementList");
        const int row = lwtest::RowOf(list, "Length");
        ASSERT_GE(row, 0);
        list->item(row)->setCheckState(Qt::Checked);
        // Saving the table brings up a notice from within the button's click. Its answer is
        // registered just before that click, because the click does not return while the notice is
        // open.
        WhenModal([](QWidget* notice) {
            EXPECT_EQ(notice->objectName(), "DisplayTextForm");
            EXPECT_EQ(notice->windowTitle(), "Skirt Saved");
            lwtest::Click(notice, "OkButton");
        });
        Named<QPushButton>(dialog, "SaveTableButton")->click();
        EXPECT_TRUE(Named<QCheckBox>(dialog, "LockTable")->isChecked());
        Named<QPushButton>(dialog, "CloseButton")->click();
    });
    if (QAction* item = AddItem("AddMeasureMenu", "Prompted Measurement")) item->trigger();
    const lw::pMeasureType length = Project().FindMeasure("Length");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length->GetType(), "STATIC");
    EXPECT_EQ(length->GetConstant("OrigValue", -1), 60);
    // The save must leave no extra measurement called New beside Length.
    EXPECT_EQ(Project().FindMeasure("New"), nullptr);
    const lw::MeasurementTableType* table = Project().FindTable("Skirt");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->Saved);
    EXPECT_EQ(table->Title, "Sample");
    Names items;
    for (const lw::MeasTableItem* item : table->Items) items.push_back(item->Name);
    EXPECT_EQ(items, Names{"Length"});
    const std::string mmt = lwtest::ReadBytes(Personal("MeasureTables/Skirt.mmt"));
    // rfind with position 0 can match at the start alone, so this requires the file to begin with
    // the table's name and title, separated by tabs.
    EXPECT_EQ(mmt.rfind("Skirt\tSample\t", 0), 0u) << mmt;
    // The table holds inches; the metric project's 60 cm.
    EXPECT_TRUE(form.IsMetric());
    const size_t value = mmt.find("Length\t");
    ASSERT_NE(value, std::string::npos) << mmt;
    double inches = 0;
    // The offset 7 skips "Length" and the tab after it. from_chars reads a number with a decimal
    // point in any locale and stops at the first character that does not belong to it. If nothing
    // can be read, inches stays 0 and the comparison fails.
    std::from_chars(mmt.data() + value + 7, mmt.data() + mmt.size(), inches);
    // The file should hold 60 / 2.54, about 23.622, and multiplying it back gives 60. The small
    // tolerance allows for rounding in the conversion and in the printed digits.
    EXPECT_NEAR(inches * 2.54, 60, 1e-9) << mmt;
    const std::string file = Written();
    EXPECT_TRUE(lwtest::HoldsAfter(file, "<Name>Length</Name>", "STATIC"));
    EXPECT_NE(
        file.find(lwtest::FileLines({"<MeasureTable>", "  <Name>Skirt</Name>", "  <Title>Sample</Title>",
                                     "  <Item>Length</Item>", "  <Saved>1</Saved>", "</MeasureTable>"})),
        std::string::npos);
}

// Ties two points to measurements: WaistPoint lies at Waist / 2 = 10 across, and Hem lies at
// Length up, which is 60 until the logic step raises it. The checks read parameters and not
// positions, since Evaluate compares the positions.
void FirstPatternTest::ComputedPoints()
{
    AddCoordinate("WaistPoint", {"Waist", "2", "0"}, {"(None)", "1", "0"});
    AddCoordinate("Hem", {"(None)", "1", "0"}, {"Length", "1", "0"});
    const lw::StyleTree* front = Style("Front");
    const lw::pMacPointType waist = front->FindPoint("WaistPoint");
    const lw::pMacPointType hem = front->FindPoint("Hem");
    ASSERT_TRUE(waist && hem);
    EXPECT_EQ(waist->GetMeasureParam("X_Meas"), "Waist");
    EXPECT_EQ(waist->GetConstant("X_Div", -1), 2);
    EXPECT_EQ(hem->GetMeasureParam("Y_Meas"), "Length");
    const std::string file = Written();
    EXPECT_TRUE(lwtest::HoldsAfter(file, "<PointName>WaistPoint</PointName>", "<X_Meas>Waist</X_Meas>"));
    EXPECT_TRUE(lwtest::HoldsAfter(file, "<PointName>Hem</PointName>", "<Y_Meas>Length</Y_Meas>"));
}

void FirstPatternTest::CodePoint()
{
    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "CodePointForm");
        TypeNamed(dialog, "NameEdit", "Pocket");
        // The code is set as a whole and not typed key by key. It has "\n" between its lines here,
        // while the stored CodeData is expected with "\r\n".
        Named<QPlainTextEdit>(dialog, "CodeMemo")->setPlainText(kCode);
        auto* ok = Named<QPushButton>(dialog, "OkButton");
        ASSERT_TRUE(ok && ok->isEnabled());
        ok->click();
    });
    Trigger("NewCodePoint");
    const lw::pMacPointType pocket = Style("Front")->FindPoint("Pocket");
    ASSERT_NE(pocket, nullptr);
    EXPECT_EQ(pocket->GetType(), lw::kCodeKind);
    // The code names WaistPoint and Hem, both made by ComputedPoints. RenamePoint later expects
    // the first of these names to change inside this text.
    EXPECT_EQ(pocket->CodeData, kCodeKept);
    EXPECT_NE(Style("Long")->FindPoint("Pocket"), nullptr);
    EXPECT_TRUE(lwtest::HoldsAfter(Written(), "<PointName>Pocket</PointName>", "@Point[WaistPoint].X / 2;"));
}

// Works through four dialogs: the logic editor opens the step dialog, then a list, and the list
// opens the measurement form. Each answer is registered inside its parent's handler, right before
// the click that opens the dialog, so the answers meet the dialogs in the order they appear.
void FirstPatternTest::LogicPoint()
{
    WhenModal([](QWidget* editor) {
        EXPECT_EQ(editor->objectName(), "IfForm");
        WhenModal([](QWidget* step) {
            EXPECT_EQ(step->objectName(), "IfPointForm");
            lwtest::ChooseNamed(step, "MeasBox", "Waist");
            lwtest::ChooseNamed(step, "Op1Box", "<");
            lwtest::ChooseNamed(step, "LowMeas", "Length");
            lwtest::Click(step, "OkButton");
        });
        lwtest::Click(editor, "AddIfButton");
        auto* steps = Named<QListWidget>(editor, "IfPointList");
        // The step takes its name from the three choices: Waist, <, Length. That name serves as
        // the point's name in the project and in the file.
        ASSERT_EQ(lwtest::RowOf(steps, "if Waist < Length"), 0);
        // Selects the step before a result is added, so that the result goes to this step.
        steps->setCurrentRow(0);
        // The result: Length derived as Length + 5 while the step holds.
        WhenModal([](QWidget* pick) {
            EXPECT_EQ(pick->objectName(), "ListDialogForm");
            auto* list = Named<QListWidget>(pick, "ListBox");
            ASSERT_GE(lwtest::RowOf(list, "Length"), 0);
            list->setCurrentRow(lwtest::RowOf(list, "Length"));
            WhenModal([](QWidget* derived) {
                EXPECT_EQ(derived->objectName(), "CustomMeasureForm");
                TypeNamed(derived, "Offset", "5");
                auto* ok = Named<QPushButton>(derived, "OkButton");
                ASSERT_TRUE(ok && ok->isEnabled());
                ok->click();
            });
            lwtest::Click(pick, "OkButton");
        });
        lwtest::Click(editor, "AddResultButton");
        EXPECT_EQ(Named<QListWidget>(editor, "TrueListBox")->count(), 1);
        lwtest::Click(editor, "OkButton");
    });
    Trigger("NewIfPoint");
    const lw::pMacPointType step = Style("Front")->FindPoint("if Waist < Length");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetType(), "If");
    // Start has index 0, so the step is expected at 1, ahead of points that were added earlier.
    // Hem depends on Length, which the step changes, so the step has to be worked out first.
    EXPECT_EQ(PointNames("Front").at(1), step->Name);  // the logic comes right after Start
    ASSERT_EQ(step->True.size(), 1u);
    const lw::pLoomwiseRoot result = step->True.front();
    // The result has the same name as the measurement it derives from. While the step holds,
    // Length itself becomes 60 + 5 = 65 for the points that come after.
    EXPECT_EQ(result->Name, "Length");
    EXPECT_EQ(result->GetType(), "MATH");
    EXPECT_EQ(result->GetConstant("Offset", -1), 5);
    ASSERT_NE(Style("Long")->FindPoint("if Waist < Length"), nullptr);
    const std::string file = Written();
    // The expected point name carries its < sign as it is, not escaped as strict XML would need.
    EXPECT_TRUE(lwtest::HoldsAfter(file, "<PointName>if Waist < Length</PointName>", "<Type>MATH</Type>"));
    EXPECT_TRUE(lwtest::HoldsAfter(file, "<PointName>if Waist < Length</PointName>", "<Offset>5</Offset>"));
}

void FirstPatternTest::CustomCode()
{
    struct Block {
        const char* command;
        const char* name;
        const char* code;
    };
    // The declaration goes to VarCode and the assignment to InitCode. Together they make the
    // global Ease, which CreateMacro looks for with the value 2 after running the macro.
    const Block blocks[] = {{"NewVarCode", "Decls", "double Ease;"}, {"NewInitCode", "Setup", "Ease = 2;"}};
    for (const Block& block : blocks) {
        SCOPED_TRACE(block.command);
        // Capturing block by reference works because the dialog is opened and closed within the
        // Trigger call of the same loop pass.
        WhenModal([&block](QWidget* dialog) {
            EXPECT_EQ(dialog->objectName(), "StraightCodeForm");
            TypeNamed(dialog, "NameEdit", block.name);
            Named<QPlainTextEdit>(dialog, "CodeMemo")->setPlainText(block.code);
            lwtest::Click(dialog, "OkButton");
        });
        Trigger(block.command);
    }
    ASSERT_EQ(Project().VarCode.size(), 1u);
    EXPECT_EQ(Project().VarCode.front()->Name, "Decls");
    EXPECT_EQ(Project().VarCode.front()->CodeData, "double Ease;");
    ASSERT_EQ(Project().InitCode.size(), 1u);
    EXPECT_EQ(Project().InitCode.front()->CodeData, "Ease = 2;");
    const std::string file = Written();
    EXPECT_TRUE(lwtest::HoldsAfter(file, "<VarCode>", "<CodeData>double Ease;</CodeData>"));
    EXPECT_TRUE(lwtest::HoldsAfter(file, "<InitCode>", "<CodeData>Ease = 2;</CodeData>"));
}

// Opens Front's window and draws on it. TextAndDimension and RenamePoint use this same window
// without opening it, so they have to come later.
void FirstPatternTest::Outline()
{
    lw::TStyleForm* window = ShowFront();
    ASSERT_NE(window, nullptr);
    ActivateFront();
    Trigger("NewObject");
    ASSERT_TRUE(window->IsBuildingObject());
    // The order of the clicks becomes the order of the vertices, which is compared as one string
    // below for Front and for Long.
    for (const char* point : {"Start", "WaistPoint", "Side", "Hem"}) ClickLabel(window, point);
    lwtest::TypeInto(Named<QLineEdit>(window, "PolyName"), "Panel");
    auto* ok = Named<QPushButton>(window, "OkButton");
    ASSERT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_FALSE(window->IsBuildingObject());
    for (const char* caption : {"Front", "Long"}) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(Vertices(Style(caption), "Panel"), "Start WaistPoint Side Hem");
    }
    EXPECT_TRUE(lwtest::HoldsAfter(Written(), "<Name>Panel</Name>", "<Point>WaistPoint</Point>"));
}

void FirstPatternTest::TextAndDimension()
{
    lw::TStyleForm* window = FrontWindow();
    ASSERT_NE(window, nullptr);
    Trigger("NewTextObject");
    lwtest::TypeInto(Named<QLineEdit>(window, "TextName"), "Label");
    lwtest::TypeInto(Named<QLineEdit>(window, "TextWords"), "Front");
    // Clicking a label for a text object opens the offset dialog, so its answer has to be
    // registered before the click on Hem. It is accepted as it opens, and the text ends with Hem
    // as its one vertex.
    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "PointOffsetForm");
        lwtest::Click(dialog, "OkButton");
    });
    ClickLabel(window, "Hem");
    auto* ok = Named<QPushButton>(window, "OkButton");
    ASSERT_TRUE(ok->isEnabled());
    ok->click();
    ActivateFront();  // the offset dialog had taken the focus
    Trigger("NewDim");
    lwtest::TypeInto(Named<QLineEdit>(window, "DimName"), "Span");
    for (const char* point : {"Start", "Side", "Hem"}) ClickLabel(window, point);
    // The same OK button finishes both the text and the dimension, so the pointer found for the
    // text is used again here.
    ASSERT_TRUE(ok->isEnabled());
    ok->click();
    const lw::ObjectType* text = Style("Front")->FindObject("Label");
    const lw::ObjectType* span = Style("Front")->FindObject("Span");
    ASSERT_TRUE(text && span);
    EXPECT_EQ(text->Kind, lw::kTextObject);
    EXPECT_EQ(Vertices(Style("Front"), "Label"), "Hem");
    EXPECT_EQ(span->Kind, lw::kDimObject);
    EXPECT_EQ(Vertices(Style("Long"), "Span"), "Start Side Hem");
    const std::string file = Written();
    EXPECT_TRUE(lwtest::HoldsAfter(file, "<Name>Label</Name>", "<Method>Text</Method>"));
    EXPECT_TRUE(lwtest::HoldsAfter(file, "<Name>Label</Name>", "Front"));
    EXPECT_TRUE(lwtest::HoldsAfter(file, "<Name>Span</Name>", "<Method>Dim</Method>"));
}

// Gives Long one rule that excludes the first piece's style. The rule's effects reach further:
// writing the macro later brings up the notice that AnswerRulesNeverAsked expects.
void FirstPatternTest::ExclusionRule()
{
    const std::string base = Project().FirstPiece()->GetName();
    ClickNode("Long");
    ASSERT_EQ(lw::CurrentStyleName, "Long");
    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Exclusion Rules");
        auto* pieces = Named<QListWidget>(dialog, "PieceList");
        ASSERT_GE(pieces->count(), 2);
        pieces->item(1)->setCheckState(Qt::Checked);  // the first piece's style
        lwtest::Click(dialog, "AddButton");
        EXPECT_EQ(Named<QListWidget>(dialog, "SkipListBox")->count(), 1);
        // Long is the only style its piece offers: the warning follows OK.
        WhenModal([](QWidget* notice) {
            auto* box = qobject_cast<QMessageBox*>(notice);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), "You may have excluded every style in the piece");
            lwtest::ClickBox(notice, QMessageBox::Ok);
        });
        lwtest::Click(dialog, "OkButton");
    });
    Trigger("ViewOptions");
    // One group with one pair is expected: the first piece's name and the caption of its root
    // style. Front must stay without rules, which shows that the rule went to the selected style.
    EXPECT_EQ(lw::StoredGroups(*Style("Long")),
              (std::vector<lw::ExclusionGroup>{{{base, Project().FirstPiece()->Root->Data.Caption}}}));
    EXPECT_TRUE(lw::StoredGroups(*Style("Front")).empty());
    const std::string file = Written();
    // The leading spaces are part of the comparison, so the text also fixes how deep the item is
    // nested. The piece and the style are both written as base, since the root style carries the
    // piece's name.
    EXPECT_TRUE(lwtest::HoldsAfter(
        file, "<Caption>Long</Caption>",
        lwtest::FileLines({"<PopupSkipItem>", "          <PopupSkipPiece>" + base + "</PopupSkipPiece>",
                           "          <PopupSkipStyle>" + base + "</PopupSkipStyle>"})));
    // Makes Front current again, as StyleManager left it, so that Long does not stay selected for
    // the steps that follow.
    ClickNode("Front");
}

void FirstPatternTest::Translation()
{
    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "TranslateForm");
        auto* grid = Named<QTableWidget>(dialog, "LangGrid");
        ASSERT_NE(grid, nullptr);
        // Finds the row by its word in column 0, so the step does not depend on the order of the
        // words. A row of -1 means the title is not offered for translation.
        int row = -1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0) && grid->item(r, 0)->text() == "Test Skirt") row = r;
        ASSERT_GE(row, 0);
        // Confirms that column 4 is German before writing to it, so a changed column order fails
        // here and not as a wrong translation. The table takes ownership of the new item.
        ASSERT_EQ(grid->horizontalHeaderItem(4)->text(), "German");
        grid->setItem(row, 4, new QTableWidgetItem("Testrock"));
        lwtest::Click(dialog, "OkButton");
    });
    Trigger("Translation");
    EXPECT_EQ(Project().Translate("German", "Test Skirt"), "Testrock");
    // A word without a translation comes back unchanged.
    EXPECT_EQ(Project().Translate("German", "Front"), "Front");
    const std::string file = Written();
    EXPECT_NE(file.find(lwtest::FileLines({"<Lang>German</Lang>", "  <LangWord>Testrock</LangWord>"})),
              std::string::npos);
}

// Renames WaistPoint through the point list and checks that the new name has reached both styles,
// the outline, the code point's text and the file.
void FirstPatternTest::RenamePoint()
{
    lw::TStyleForm* window = FrontWindow();
    ASSERT_NE(window, nullptr);
    // The list sits on a tab inside a tab. Both pages are brought to the front and the events run,
    // so that the list is laid out before a row's rectangle is asked for.
    Named<QTabWidget>(window, "MainTab")->setCurrentWidget(Named<QWidget>(window, "PointTab"));
    Named<QTabWidget>(window, "PointControl")->setCurrentWidget(Named<QWidget>(window, "EditPointTab"));
    QCoreApplication::processEvents();
    auto* points = Named<QListWidget>(window, "DisplayPointListBox");
    ASSERT_NE(points, nullptr);
    int row = -1;
    // Matches the start of the row's text, so whatever follows the name in the row does not
    // matter. Should several rows match, the last one is taken.
    for (int r = 0; r < points->count(); ++r)
        if (points->item(r)->text().startsWith("WaistPoint")) row = r;
    ASSERT_GE(row, 0);
    const QPoint at = points->visualItemRect(points->item(row)).center();
    QTest::mousePress(points->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(points->viewport(), Qt::RightButton, {}, at);
    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "RenameForm");
        auto* edit = Named<QLineEdit>(dialog, "Edit");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "WaistPoint");
        lwtest::TypeInto(edit, "WaistSide");
        lwtest::Click(dialog, "OkButton");
    });
    // The context menu event is sent by hand after the right button's press and release. sendEvent
    // delivers it at once, so an event on the stack will do, but the rename answer must be
    // registered beforehand.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, points->viewport()->mapToGlobal(at));
    QApplication::sendEvent(points->viewport(), &menu);
    QCoreApplication::processEvents();
    for (const char* caption : {"Front", "Long"}) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(Style(caption)->FindPoint("WaistPoint"), nullptr);
        ASSERT_NE(Style(caption)->FindPoint("WaistSide"), nullptr);
        EXPECT_EQ(Vertices(Style(caption), "Panel"), "Start WaistSide Side Hem");
    }
    // The renamed point must have an entry in the project's name index, because CreateMacro uses
    // that index to find the point's coordinates among the macro's globals.
    EXPECT_GT(Project().PointNameIndex("WaistSide"), 0);
    const std::string code = Style("Front")->FindPoint("Pocket")->CodeData;
    EXPECT_NE(code.find("@Point[WaistSide].X"), std::string::npos) << code;
    EXPECT_EQ(code.find("WaistPoint"), std::string::npos) << code;
    const std::string file = Written();
    // Searches the whole written project and not just the point's own entry, so a leftover
    // reference in the outline, the code or a parameter would also be caught.
    EXPECT_EQ(file.find("WaistPoint"), std::string::npos);
    EXPECT_TRUE(lwtest::HoldsAfter(file, "<Name>Panel</Name>", "<Point>WaistSide</Point>"));
}

void FirstPatternTest::Evaluate()
{
    lw::TStyleForm* window = ActivateFront();
    ASSERT_NE(window, nullptr);
    Trigger("RefreshMenu");
    // The refresh may leave the layout pending. The positions are read after it has finished, as
    // they would otherwise be those from before the refresh.
    ASSERT_TRUE(lwtest::WaitUntil([window] { return !window->LayoutPending(); }));
    evaluated = lwtest::PositionsOf(*Style("Front"));
    // Waist is the distance from Start to Side (20); Length is 60, and 65 once the logic step holds
    // (Waist < Length); the code point halves the others.
    const lwtest::Positions expected = {{"Start", {0, 0}}, {"if Waist < Length", {0, 0}},
                                        {"Side", {20, 0}}, {"WaistSide", {10, 0}},
                                        {"Hem", {0, 65}},  {"Pocket", {5, 32.5}}};
    // Compared without a tolerance, which suits these values: whole numbers and 32.5 have exact
    // binary forms. The logic step is one of the style's points and so has an entry too, at (0,
    // 0).
    EXPECT_EQ(evaluated, expected);
}

void FirstPatternTest::Save()
{
    fs::create_directories(patterns);
    // Queues the path as the answer to the file dialog before the shortcut is typed. The project
    // has no file name yet, so Save has to ask for one.
    dialogs->answers.push_back(projectPath.string());
    Press("SaveMenu", QKeySequence("Ctrl+S"));
    EXPECT_EQ(Project().FileName, projectPath.string());
    EXPECT_FALSE(form.IsModified());
    ASSERT_TRUE(fs::exists(projectPath));
    const std::string file = lwtest::ReadBytes(projectPath);
    for (const char* piece : {"Test Skirt", "<Caption>Long</Caption>", "<PointName>Pocket</PointName>",
                              "<Name>Span</Name>", "<PopupSkip>", "Testrock", "<VarCode>", "<InitCode>"})
        EXPECT_NE(file.find(piece), std::string::npos) << piece;
}

void FirstPatternTest::CloseProject()
{
    // Save left the project unmodified, so no answer to a question about unsaved changes is
    // prepared here.
    Trigger("NewDrawingMenu");
    EXPECT_EQ(Project().FileName, "");
    EXPECT_EQ(Project().FindPiece("Front"), nullptr);
    ASSERT_NE(form.History(), nullptr);
    ASSERT_GE(form.History()->Count(), 1);
    // The saved file must be the first in the history, as the next step opens the menu entry
    // numbered 1.
    EXPECT_EQ(form.History()->Path(0), projectPath.string());
}

void FirstPatternTest::ReopenFromRecentFiles()
{
    // The menu numbers its entries from 1 while the history counts from 0, so path 0 appears as "1
    // " followed by the full path.
    QAction* entry = lwtest::MenuItem(form.findChild<QMenu*>("File1"), "1 " + projectPath.string());
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    // Waits until the project has taken the file's name, as the trigger may return before the file
    // has been opened.
    ASSERT_TRUE(lwtest::WaitUntil([this] { return Project().FileName == projectPath.string(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.IsModified());
    EXPECT_EQ(form.History()->List().CurrentFile(), projectPath.string());
}

void FirstPatternTest::SamePositions()
{
    ASSERT_NE(Manager(), nullptr);
    auto* pieces = Named<QListWidget>(Manager(), "PieceList");
    const int row = lwtest::RowOf(pieces, "Front");
    ASSERT_GE(row, 0);
    // Clicks Front's piece in the list first, so that ShowFront can then find the Front node in
    // the style tree.
    QTest::mouseClick(pieces->viewport(), Qt::LeftButton, {},
                      pieces->visualItemRect(pieces->item(row)).center());
    lw::TStyleForm* window = ShowFront();
    ASSERT_NE(window, nullptr);
    const lwtest::Positions positions = lwtest::PositionsOf(*Style("Front"));
    // Equal sizes, together with each remembered name being found below, mean that no point was
    // lost or added by saving and opening.
    ASSERT_EQ(positions.size(), evaluated.size());
    for (const auto& [name, at] : evaluated) {
        SCOPED_TRACE(name);
        ASSERT_EQ(positions.count(name), 1u);
        EXPECT_DOUBLE_EQ(positions.at(name).first, at.first);
        EXPECT_DOUBLE_EQ(positions.at(name).second, at.second);
    }
}

void FirstPatternTest::CreateMacro()
{
    // Works on a copy of the path, as replace_extension changes its object and projectPath is
    // const. The macro is thus expected beside the project as "Test Skirt.mac".
    const fs::path macro = fs::path(projectPath).replace_extension(".mac");
    AnswerRulesNeverAsked();
    Press("MacroMenu", QKeySequence("Ctrl+M"));
    ASSERT_TRUE(fs::exists(macro));
    EXPECT_EQ(form.StatusText(1), "Macro Created");
    const std::string text = lwtest::ReadBytes(macro);
    EXPECT_NE(text.find("Test Skirt"), std::string::npos);
    EXPECT_NE(text.find("Ease = 2;"), std::string::npos);
    struct Run {
        const char* what;
        QStringList arguments;
    };
    std::string output;
    // The macro is parsed first and run second. The order counts, because output is overwritten in
    // each pass and the globals below are read from what the run printed.
    const Run runs[] = {{"parse", {"--tree", QString::fromStdString(macro.string())}},
                        {"run", {QString::fromStdString(macro.string())}}};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        QProcess process;
        process.start(LW_MACRORUN_PROGRAM, run.arguments);
        // Allows 60 seconds. The call also returns false if the program could not be started, so
        // the exit checks below are reached after a real finish.
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        output = process.readAllStandardOutput().toStdString();
        EXPECT_FALSE(output.empty());
    }
    // The run ends with the macro's globals: the initialisation ran, and every point stands where the
    // style window drew it.
    const std::map<std::string, double> globals = lwtest::Globals(output);
    // Asserted before at() is used, because at() throws on a missing key. The start of the output
    // goes into the message to show what was printed instead.
    ASSERT_EQ(globals.count("Ease"), 1u) << output.substr(0, 2000);
    EXPECT_EQ(globals.at("Ease"), 2);
    for (const auto& [name, at] : evaluated) {
        SCOPED_TRACE(name);
        // The macro keeps coordinates in numbered globals, so a point with index 3 is read from
        // x[3] and y[3]. The tolerance of 1e-4 allows for rounding in the numbers written to the
        // macro and printed by the run.
        const std::string index = std::to_string(Project().PointNameIndex(name));
        ASSERT_EQ(globals.count("x[" + index + "]"), 1u);
        EXPECT_NEAR(globals.at("x[" + index + "]"), at.first, 1e-4);
        EXPECT_NEAR(globals.at("y[" + index + "]"), at.second, 1e-4);
    }
}

// Writes the macro again and starts the copied program with it, then judges the call by the log:
// the macro's path must be an argument, the file must have been present, and -Loomwise must not
// appear.
void FirstPatternTest::TestMacro()
{
    const fs::path macro = fs::path(projectPath).replace_extension(".mac");
    AnswerRulesNeverAsked();
    Press("TestMacroMenu", QKeySequence("Ctrl+T"));
    ASSERT_TRUE(fs::exists(logPath));
    const std::string log = lwtest::ReadBytes(logPath);
    EXPECT_NE(log.find("arg=" + macro.string() + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("macro=present"), std::string::npos) << log;
    EXPECT_EQ(log.find("-Loomwise"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(fs::path(projectPath).replace_extension(".mdt")));
    EXPECT_FALSE(form.IsModified());
}

// Reads the project without changing it, so the same checks can run before saving and after
// opening. It uses the name WaistSide and expects the rule and the translation, so it has to
// follow RenamePoint.
void FirstPatternTest::CheckProject()
{
    EXPECT_EQ(Project().MacroName, "Test Skirt");
    ASSERT_NE(Style("Front"), nullptr);
    ASSERT_NE(Style("Long"), nullptr);
    EXPECT_EQ(lw::StyleTree::FindParent(Style("Long")), Style("Front"));
    EXPECT_EQ(PointNames("Front"),
              (Names{"Start", "if Waist < Length", "Side", "WaistSide", "Hem", "Pocket"}));
    ASSERT_NE(Project().FindMeasure("Waist"), nullptr);
    ASSERT_NE(Project().FindMeasure("Length"), nullptr);
    EXPECT_EQ(Project().FindMeasure("Length")->GetConstant("OrigValue", -1), 60);
    ASSERT_NE(Project().FindTable("Skirt"), nullptr);
    EXPECT_NE(Style("Front")->FindPoint("Pocket")->CodeData.find("[WaistSide]"), std::string::npos);
    EXPECT_EQ(Style("Front")->FindPoint("if Waist < Length")->True.size(), 1u);
    EXPECT_EQ(Vertices(Style("Long"), "Panel"), "Start WaistSide Side Hem");
    EXPECT_NE(Style("Front")->FindObject("Label"), nullptr);
    EXPECT_NE(Style("Front")->FindObject("Span"), nullptr);
    EXPECT_EQ(lw::StoredGroups(*Style("Long")).size(), 1u);
    EXPECT_EQ(Project().Translate("German", "Test Skirt"), "Testrock");
    EXPECT_EQ(Project().VarCode.size(), 1u);
    EXPECT_EQ(Project().InitCode.size(), 1u);
}

// Every step in order; the first that fails ends the walk, named by its trace.
TEST_F(FirstPatternTest, FromAnEmptyProjectToCutwright)
{
    struct Step {
        const char* name;
        void (FirstPatternTest::*run)();
    };
    // The order is part of the test, as steps use what earlier ones made. CheckProject stands here
    // twice, before Save and after the reopening, so that both states meet the same expectations.
    const Step steps[] = {
        {"New", &FirstPatternTest::NewProject},
        {"Style Manager: title, piece Front, style Long", &FirstPatternTest::StyleManager},
        {"Point > Add... > Coordinate", &FirstPatternTest::CoordinatePoint},
        {"Measure > Add... > Distance", &FirstPatternTest::Distance},
        {"Measure > Add... > Prompted Measurement with a master table",
         &FirstPatternTest::PromptedMeasurement},
        {"points computed from Waist and Length", &FirstPatternTest::ComputedPoints},
        {"Point > Code...", &FirstPatternTest::CodePoint},
        {"Point > Logic... with a step and a result", &FirstPatternTest::LogicPoint},
        {"Customize: a declaration and an initialisation", &FirstPatternTest::CustomCode},
        {"an outline from label clicks", &FirstPatternTest::Outline},
        {"a text and a dimension", &FirstPatternTest::TextAndDimension},
        {"Exclusion Rules", &FirstPatternTest::ExclusionRule},
        {"Language Translation", &FirstPatternTest::Translation},
        {"a point renamed", &FirstPatternTest::RenamePoint},
        {"the style evaluated", &FirstPatternTest::Evaluate},
        {"the project as it stands", &FirstPatternTest::CheckProject},
        {"Save", &FirstPatternTest::Save},
        {"closed by New", &FirstPatternTest::CloseProject},
        {"reopened from the recent files", &FirstPatternTest::ReopenFromRecentFiles},
        {"the project as it was saved", &FirstPatternTest::CheckProject},
        {"the same positions", &FirstPatternTest::SamePositions},
        {"Create Macro, parsed and run", &FirstPatternTest::CreateMacro},
        {"Test Macro in the stand-in", &FirstPatternTest::TestMacro},
    };
    for (const Step& step : steps) {
        // The trace lasts for one pass of the loop and adds the step's name to failures reported
        // in it.
        SCOPED_TRACE(step.name);
        (this->*step.run)();
        // A failed ASSERT returns from the step's function alone, so the loop has to ask whether
        // one occurred. A failed EXPECT is not fatal: the test is marked as failed, but the walk
        // goes on.
        if (HasFatalFailure()) break;
    }
}

}  // namespace
