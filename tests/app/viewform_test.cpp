// The Style Manager in the main window on a project of two pieces (Front with the styles Long and Short,
// Back using Front's points): filling, the refused close, the button states, the refusals, moves, the
// selected style kept on its node, Show, deleting under open style windows, pictures and the
// dependent measurements.
#include "app/viewform.h"
#include "app/mainwindow.h"
#include "foundation/settings.h"
#include "foundation/textfiles.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/projectinterpreter.h"
#include "model/lwsystem.h"
#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "programservices.h"
#include "runtime/builtintable.h"
#include "runtime/runtime.h"
#include "startdialoganswer.h"
#include "support/scripteddisplay.h"
#include "support/testsupport.h"
#include "ui/modaldriver.h"
#include "ui/seams.h"
#include "ui/stylewindow/styleform.h"
#include "ui/stylewindow/stylewindows.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the event loop, deferred deletions included, until the condition holds or the time is up.
bool Eventually(const std::function<bool()>& condition, int milliseconds = 2000)
{
    return lwtest::WaitUntil(
        [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return condition();
        },
        milliseconds);
}

// Answers the file dialogs with a prepared path and keeps the requests.
class ScriptedDialogs : public lw::FileDialogs {
public:
    std::optional<std::string> Choose(const lw::FileDialogRequest& request) override
    {
        requests.push_back(request);
        return answer;
    }
    std::optional<std::string> answer;
    std::vector<lw::FileDialogRequest> requests;
};

class ViewFormTest : public ::testing::Test {
protected:
    ViewFormTest()
    {
        lw::RunLoadingSteps(form.System(), {});
        form.SetFileDialogs(dialogs);
        form.resize(1000, 700);
        EXPECT_TRUE(lwtest::ShowThroughStartDialog(form));
        OpenFixture();
    }
    ~ViewFormTest() override
    {
        lw::CloseStyleManager();
        qDeleteAll(form.MdiArea()->subWindowList());
        lw::SetDeferredStyleNode(nullptr);
    }
    void OpenFixture(const std::string& fixture = "app/viewform/twopieces.lw4")
    {
        OpenProjectFile(lwtest::DataPath(fixture));
    }
    void OpenProjectFile(const fs::path& path)
    {
        ASSERT_TRUE(form.OpenProject(path.string()));
        lw::CurrentPieceIndex = 0;
        lw::CreateStyleManager(form);
        ASSERT_NE(lw::ViewForm, nullptr);
        vf = lw::ViewForm;
        form.ClearModified();
        display.ClearCalls();
    }
    template <typename T>
    T* Child(const char* name) const
    {
        T* found = vf->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QListWidget* Pieces() const { return Child<QListWidget>("PieceList"); }
    QTreeWidget* Tree() const { return Child<QTreeWidget>("StyleDisplayTree"); }
    QComboBox* Active() const { return Child<QComboBox>("ActiveStyleList"); }
    QLineEdit* Name() const { return Child<QLineEdit>("NameEdit"); }
    QListWidget* Measures() const { return Child<QListWidget>("MeasList"); }
    bool Enabled(const char* name) const { return Child<QWidget>(name)->isEnabled(); }
    void Click(const char* name) const { QTest::mouseClick(Child<QAbstractButton>(name), Qt::LeftButton); }

    // Clicks the row as the user does.
    void ClickPiece(int row) const
    {
        QListWidget* list = Pieces();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    QTreeWidgetItem* Node(const char* text) const
    {
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it)
            if ((*it)->text(0) == text) return *it;
        return nullptr;
    }
    void ClickNode(const char* text) const
    {
        QTreeWidgetItem* node = Node(text);
        ASSERT_NE(node, nullptr) << text;
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, Tree()->visualItemRect(node).center());
    }
    void TypeName(const char* text) const
    {
        Name()->clear();
        QTest::keyClicks(Name(), text);
    }
    static std::vector<std::string> PieceNames()
    {
        std::vector<std::string> names;
        for (lw::PieceType* piece : lw::GetProject()->Pieces) names.push_back(piece->GetName());
        return names;
    }
    static std::vector<std::string> StyleNames(const char* piece)
    {
        std::vector<std::string> names;
        lw::PieceType* found = lw::GetProject()->FindPiece(piece);
        for (int n = 0; found && found->StyleAt(n, false); ++n)
            names.push_back(found->StyleAt(n, false)->Data.Caption);
        return names;
    }
    static lw::StyleTree* Style(const char* piece, const char* caption)
    {
        lw::PieceType* found = lw::GetProject()->FindPiece(piece);
        return found ? found->FindStyle(caption) : nullptr;
    }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < Pieces()->count(); ++i) rows.push_back(Pieces()->item(i)->text().toStdString());
        return rows;
    }
    std::vector<std::string> ActiveEntries() const
    {
        std::vector<std::string> entries;
        for (int i = 0; i < Active()->count(); ++i) entries.push_back(Active()->itemText(i).toStdString());
        return entries;
    }
    std::vector<lw::TStyleForm*> Windows() const
    {
        std::vector<lw::TStyleForm*> windows;
        for (lw::StyleWindowBase* window : form.StyleWindows())
            if (auto* each = qobject_cast<lw::TStyleForm*>(window)) windows.push_back(each);
        return windows;
    }
    // Runs the event loop until no style window is closing any more.
    bool Settle() const
    {
        return Eventually([this] {
            for (lw::TStyleForm* window : Windows())
                if (window->Closing()) return false;
            return lw::PendingStyleWindowCloses() == 0;
        });
    }
    // Runs the event loop for a while: what was queued (a deferred open) has happened after it.
    static void Drain()
    {
        Eventually(
            [] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return false;
            },
            150);
    }
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (lw::TStyleForm* window : Windows()) shown.push_back(window->windowTitle().toStdString());
        return shown;
    }
    std::vector<std::string> Marked() const
    {
        std::vector<std::string> marked;
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it)
            if (lw::TViewForm::Mark(**it) == 1) marked.push_back((*it)->text(0).toStdString());
        return marked;
    }

    lwtest::TempDir documents;
    lwtest::ScopedEnv personal{"LOOMWISE_DOCUMENTS", documents.str()};
    lwtest::ScopedEnv programDir{"LOOMWISE_PROGRAM_DIR", std::string(LW_SOURCE_DIR) + "/data"};
    lwtest::ProgramServices services;
    lwtest::ScriptedDisplay& display = services.display;
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    lw::TForm1 form{""};
    lw::TViewForm* vf = nullptr;
};

TEST_F(ViewFormTest, ShownWithThePiecesTheTreeOfTheCurrentPieceAndItsStyles)
{
    EXPECT_EQ(vf->objectName(), "ViewForm");
    EXPECT_EQ(vf->windowTitle(), "Style Manager");
    EXPECT_EQ(vf->mdiArea(), form.MdiArea());
    EXPECT_GE(vf->minimumWidth(), 535);
    EXPECT_GE(vf->minimumHeight(), 250);
    EXPECT_FALSE(vf->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
    EXPECT_FALSE(Child<QWidget>("RightPanel")->isVisible());
    EXPECT_FALSE(Child<QWidget>("AdvancedButton")->isVisible());
    EXPECT_FALSE(Child<QWidget>("AdvancedButton")->isHidden());  // shown with the right panel
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_EQ(Pieces()->currentRow(), 0);
    ASSERT_EQ(Tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Front");
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), "Long");
    EXPECT_EQ(root->child(1)->text(0), "Short");
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(ActiveEntries(), (std::vector<std::string>{"Front", "Long", "Short"}));
    EXPECT_EQ(lw::CurrentStyleName, "Front");
    EXPECT_FALSE(Enabled("DeleteViewButton"));  // a root style goes with its piece
    EXPECT_FALSE(Enabled("FlowUpButton"));
    EXPECT_TRUE(Enabled("FlowDownButton"));
    ClickPiece(1);
    EXPECT_EQ(lw::CurrentPieceIndex, 1);
    EXPECT_EQ(Tree()->topLevelItem(0)->text(0), "Back");
    EXPECT_EQ(Tree()->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(ActiveEntries(), std::vector<std::string>{"Back"});
    EXPECT_EQ(display.CallCount("ShowError"), 0) << display.Trace();
}

TEST_F(ViewFormTest, OnlyTheMainWindowClosesIt)
{
    form.MdiArea()->setActiveSubWindow(vf);
    form.MdiArea()->closeActiveSubWindow();  // Ctrl+F4 and the window menu's Close
    vf->close();
    form.MdiArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
    ASSERT_EQ(lw::ViewForm, vf);
    EXPECT_TRUE(vf->isVisible());
    QPointer<lw::TViewForm> guard(vf);
    lw::CloseStyleManager();
    EXPECT_EQ(lw::ViewForm, nullptr);
    EXPECT_TRUE(Eventually([&] { return guard.isNull(); }));
    lw::CreateStyleManager(form);  // and it can be made again
    ASSERT_NE(lw::ViewForm, nullptr);
    EXPECT_EQ(lw::ViewForm->findChild<QListWidget*>("PieceList")->count(), 2);
}

// Brought forward over a maximised style window, the Style Manager keeps its own size (it once was
// maximised with it, and closed so came back the next time at the frame's size). Closed with its right
// panel hidden, it came back narrower by the panel, each time.
TEST_F(ViewFormTest, MadeAgainItHasTheSizeItHadWhenItClosed)
{
    vf->resize(620, 420);
    const QSize own = vf->size();
    ClickNode("Long");
    Click("ShowButton");
    ASSERT_TRUE(Eventually([this] { return !Windows().empty(); }));
    form.MdiArea()->setActiveSubWindow(vf);
    Drain();
    EXPECT_FALSE(vf->isMaximized());
    EXPECT_EQ(vf->size(), own);
    for (int time = 0; time < 2; ++time) {
        QPointer<lw::TViewForm> guard(lw::ViewForm);
        lw::CloseStyleManager();
        ASSERT_TRUE(Eventually([&] { return guard.isNull(); }));
        lw::CreateStyleManager(form);
        ASSERT_NE(lw::ViewForm, nullptr);
        EXPECT_EQ(lw::ViewForm->size(), own) << time;
        EXPECT_FALSE(lw::ViewForm->findChild<QWidget*>("RightPanel")->isVisible());
    }
}

// The Style Manager's first selection of a style is a change of the tree's selection: the main window's
// commands that need a current style follow it at once.
TEST_F(ViewFormTest, MakingItGivesTheMainWindowsCommandsTheirCurrentStyle)
{
    QPointer<lw::TViewForm> old(vf);
    lw::CloseStyleManager();
    ASSERT_TRUE(Eventually([&] { return old.isNull(); }));
    lw::CurrentStyleName = "Gone";
    form.UpdateCommandStates();
    const QAction* purge = form.findChild<QAction*>("PurgePoint");
    ASSERT_NE(purge, nullptr);
    ASSERT_FALSE(purge->isEnabled());
    lw::CreateStyleManager(form);
    EXPECT_EQ(lw::CurrentStyleName, "Front");
    EXPECT_TRUE(purge->isEnabled());
}

TEST_F(ViewFormTest, TheMainWindowsResetGivesAFreshOneOverTheNewProject)
{
    form.SetStyleManagerMaker([](lw::TForm1& main) { lw::CreateStyleManager(main); });
    QPointer<lw::TViewForm> old(vf);
    ASSERT_TRUE(form.OpenProject(lwtest::DataPath("app/viewform/twopieces.lw4").string()));
    ASSERT_NE(lw::ViewForm, nullptr);
    EXPECT_NE(lw::ViewForm, old.data());
    EXPECT_TRUE(Eventually([&] { return old.isNull(); }));
    ASSERT_NE(lw::ViewForm, nullptr);  // the old one's going leaves the new one in place
    std::vector<QMdiSubWindow*> frames;
    for (QMdiSubWindow* sub : form.MdiArea()->subWindowList())
        if (qobject_cast<lw::TViewForm*>(sub)) frames.push_back(sub);
    EXPECT_EQ(frames, std::vector<QMdiSubWindow*>{lw::ViewForm});
    EXPECT_EQ(lw::ViewForm->findChild<QListWidget*>("PieceList")->count(), 2);
}

TEST_F(ViewFormTest, AddButtonsFollowTheNameTyped)
{
    struct Case {
        const char* name;
        bool addPiece;
        bool addStyle;
        bool deletePiece;
    };
    const Case cases[] = {
        {"", false, false, true},
        {"Back", false, false, false},  // a piece's name
        {"Long", true, false, false},   // a style's caption: a new piece may still have it
        {"Cuff", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeName(c.name);
        EXPECT_EQ(Enabled("AddPieceButton"), c.addPiece);
        EXPECT_EQ(Enabled("AddStyleButton"), c.addStyle);
        EXPECT_EQ(Enabled("DeleteFlowButton"), c.deletePiece);
    }
}

TEST_F(ViewFormTest, SelectionsLeaveTheProjectUnmodifiedAndAChosenActiveStyleMarksIt)
{
    ClickNode("Long");
    EXPECT_EQ(lw::CurrentStyleName, "Long");
    EXPECT_EQ(Child<QLineEdit>("DisplayNameEdit")->text(), "Long Front");
    EXPECT_TRUE(Enabled("DeleteViewButton"));
    EXPECT_FALSE(Enabled("StyleButtonUp"));
    EXPECT_TRUE(Enabled("StyleButtonDown"));
    ClickNode("Short");
    EXPECT_EQ(Child<QLineEdit>("DisplayNameEdit")->text(), "Short");
    EXPECT_EQ(Style("Front", "Short")->Data.DisplayName, "Short");  // stored, without marking
    EXPECT_TRUE(Enabled("StyleButtonUp"));
    EXPECT_FALSE(Enabled("StyleButtonDown"));
    ClickPiece(1);
    ClickPiece(0);
    EXPECT_FALSE(form.IsModified());

    Active()->setCurrentIndex(1);  // code: no change event
    EXPECT_FALSE(form.IsModified());
    QTest::keyClick(Active(), Qt::Key_Down);  // the user: Long to Short
    EXPECT_EQ(lw::GetProject()->FindPiece("Front")->SelectedStyleNumber, 2);
    EXPECT_TRUE(form.IsModified());
    EXPECT_TRUE(form.TakeDataChanged());
}

// A click on the piece already selected is a piece click too: the tree starts again at the piece's root.
TEST_F(ViewFormTest, ClickingTheSelectedPieceAgainSelectsItsRoot)
{
    ClickNode("Long");
    ASSERT_EQ(lw::CurrentStyleName, "Long");
    ClickPiece(0);
    EXPECT_EQ(lw::CurrentStyleName, "Front");
    ASSERT_NE(Node("Front"), nullptr);
    EXPECT_TRUE(Node("Front")->isSelected());
    EXPECT_FALSE(Enabled("DeleteViewButton"));
    EXPECT_FALSE(form.IsModified());
}

TEST_F(ViewFormTest, EmptyingTheDisplayNameKeepsTheLastOneTyped)
{
    ClickNode("Long");
    QLineEdit* edit = Child<QLineEdit>("DisplayNameEdit");
    edit->selectAll();
    QTest::keyClicks(edit, "Lang");
    EXPECT_EQ(Style("Front", "Long")->Data.DisplayName, "Lang");
    EXPECT_TRUE(form.IsModified());
    edit->clear();
    EXPECT_EQ(Style("Front", "Long")->Data.DisplayName, "Lang");
    EXPECT_EQ(Style("Front", "Long")->Data.Caption, "Long");
}

TEST_F(ViewFormTest, EveryRefusalShowsItsTextAndChangesNothing)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> command;
        const char* text;
        const char* caption;
    };
    auto removeBackOutline = [] {
        lw::StyleTree* back = Style("Back", "Back");
        lw::ObjectType* outline = back->FindObject("BackOutline");
        back->Data.Objects.Detach(outline, true);
    };
    const Case cases[] = {
        {"a piece whose point an object of another piece uses", [this] { ClickPiece(0); },
         [this] { Click("DeleteFlowButton"); }, "Point 'Neck' is referenced by Object 'BackOutline'",
         "Can not delete point"},
        {"a piece whose point a point of another piece uses (Backspace)",
         [this, removeBackOutline] {
             removeBackOutline();
             ClickPiece(0);
         },
         [this] { QTest::keyClick(Pieces(), Qt::Key_Backspace); },
         "Point 'Shoulder' is referenced by Point 'BackNeck'", "Can not delete point"},
        {"a piece whose point a measurement uses", [this] { ClickPiece(1); },
         [this] { Click("DeleteFlowButton"); }, "Point 'BackHem' is referenced by Measure 'Spread'",
         "Can not delete point"},
        {"a style defining a point a measurement uses",
         [this] {
             ClickPiece(0);
             ClickNode("Long");
         },
         [this] { Click("DeleteViewButton"); }, "Point 'LongHem' is referenced by Measure 'HemDepth'",
         "Can not delete style"},
        {"a root style (Backspace)", [this] { ClickNode("Front"); },
         [this] { QTest::keyClick(Tree(), Qt::Key_Backspace); },
         "You have to delete the Piece\nCan not delete style", "Error"},
        {"a root style selected with its piece, the tree reached by the keyboard (Backspace)",
         [this] {
             ClickPiece(1);
             Tree()->setFocus(Qt::TabFocusReason);
         },
         [this] { QTest::keyClick(Tree(), Qt::Key_Backspace); },
         "You have to delete the Piece\nCan not delete style", "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const std::vector<std::string> pieces = PieceNames();
        const std::vector<std::string> styles = StyleNames("Front");
        display.ClearCalls();
        display.AnswerBool("AskYesNo", true);
        c.command();
        ASSERT_EQ(display.CallCount("ShowAlert"), 1) << display.Trace();
        EXPECT_EQ(display.LastCall("ShowAlert").args, (std::vector<std::string>{c.text, c.caption}));
        EXPECT_EQ(PieceNames(), pieces);
        EXPECT_EQ(StyleNames("Front"), styles);
        EXPECT_EQ(Pieces()->count(), static_cast<int>(pieces.size()));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the wait cursor is gone
    }
}

TEST_F(ViewFormTest, DeletingAsksFirstAndNoKeepsEverything)
{
    ClickNode("Short");
    Click("DeleteViewButton");  // No: the scripted display answers false
    EXPECT_EQ(display.LastCall("AskYesNo").args,
              (std::vector<std::string>{"Do you want to delete the style Short?", "Delete Style"}));
    ClickPiece(1);
    Click("DeleteFlowButton");
    EXPECT_EQ(display.LastCall("AskYesNo").args,
              (std::vector<std::string>{"Do you want to delete the piece Back?", "Delete Piece"}));
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_EQ(StyleNames("Front"), (std::vector<std::string>{"Front", "Long", "Short"}));
    EXPECT_FALSE(form.IsModified());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ViewFormTest, AStyleWhosePointsItsParentHoldsIsDeletedThoughAMeasurementUsesThem)
{
    ClickNode("Short");  // holds Hem, which HemDepth uses, as Front does
    display.AnswerBool("AskYesNo", true);
    Click("DeleteViewButton");
    EXPECT_EQ(display.CallCount("ShowAlert"), 0) << display.Trace();
    EXPECT_EQ(StyleNames("Front"), (std::vector<std::string>{"Front", "Long"}));
    EXPECT_EQ(Node("Short"), nullptr);
    EXPECT_EQ(ActiveEntries(), (std::vector<std::string>{"Front", "Long"}));
    EXPECT_TRUE(form.IsModified());
}

TEST_F(ViewFormTest, APieceUsingThePieceAboveIsNotMovedAndNothingIsShown)
{
    ClickPiece(1);
    Click("FlowUpButton");
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"Front", "Back"}));
    ClickPiece(0);
    Click("FlowDownButton");
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_TRUE(display.calls().empty()) << display.Trace();
    EXPECT_FALSE(form.IsModified());

    // A new piece goes after the selected one, becomes current, and can move.
    TypeName("Collar");
    Click("AddPieceButton");
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"Front", "Collar", "Back"}));
    EXPECT_EQ(Rows(), PieceNames());
    EXPECT_EQ(Pieces()->currentRow(), 1);
    EXPECT_EQ(lw::CurrentPieceIndex, 1);
    EXPECT_EQ(Tree()->topLevelItem(0)->text(0), "Collar");
    EXPECT_TRUE(Name()->text().isEmpty());
    form.ClearModified();
    Click("FlowUpButton");
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"Collar", "Front", "Back"}));
    EXPECT_EQ(Rows(), PieceNames());
    EXPECT_EQ(Pieces()->currentRow(), 0);
    EXPECT_TRUE(form.IsModified());  // the order is the macro's
    Click("FlowDownButton");
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"Front", "Collar", "Back"}));
    EXPECT_EQ(Pieces()->currentRow(), 1);
}

// Back's BackVent reads Vent, which only a result of the step VentStep of Front's root places: Back may
// not move above Front, as it may not when it reads a point of Front's root.
TEST_F(ViewFormTest, APieceReadingANameThePieceAbovesRootStepPlacesIsNotMoved)
{
    OpenFixture("app/placed/rootvent.lw4");
    ClickPiece(1);
    Click("FlowUpButton");
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"Front", "Back"}));
    ClickPiece(0);
    Click("FlowDownButton");
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_TRUE(display.calls().empty()) << display.Trace();
    EXPECT_FALSE(form.IsModified());
    // Without the reader the pieces change places.
    lw::StyleTree* back = lw::GetProject()->FindPiece("Back")->Root;
    back->FindPoint("BackVent")->StorePointParam("From", "Start");
    ClickPiece(1);
    Click("FlowUpButton");
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"Back", "Front"}));
}

// Back's Lined is withheld when Front is Long: neither arrow puts Back above Front, as neither does when
// Back reads a point of Front's root; nothing is shown and the project is not changed.
TEST_F(ViewFormTest, APieceWhoseExclusionRuleNamesThePieceAboveIsNotMoved)
{
    OpenFixture("app/viewform/piecerule.lw4");
    ClickPiece(1);
    Click("FlowUpButton");
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_EQ(Pieces()->currentRow(), 1);
    ClickPiece(0);
    Click("FlowDownButton");
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_EQ(Rows(), PieceNames());
    EXPECT_TRUE(display.calls().empty()) << display.Trace();
    EXPECT_FALSE(form.IsModified());
    // Without the rule the pieces change places.
    lw::GetProject()->FindPiece("Back")->FindStyle("Lined")->Data.PopupSkip.Flush(true);
    Click("FlowDownButton");
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"Back", "Front"}));
    EXPECT_TRUE(form.IsModified());
}

TEST_F(ViewFormTest, TheSelectedStyleStaysOnItsNodeThroughAddMoveAndDelete)
{
    lw::PieceType* front = lw::GetProject()->FindPiece("Front");
    lw::StyleTree* shortStyle = Style("Front", "Short");
    ClickNode("Front");
    Active()->setFocus();
    QTest::keyClick(Active(), Qt::Key_End);  // the user picks Short
    ASSERT_EQ(front->SelectedStyle(), shortStyle);

    ClickNode("Long");
    TypeName("Cuff");
    Click("AddStyleButton");
    EXPECT_EQ(StyleNames("Front"), (std::vector<std::string>{"Front", "Long", "Cuff", "Short"}));
    EXPECT_EQ(front->SelectedStyle(), shortStyle);
    EXPECT_EQ(Active()->currentText(), "Short");
    ASSERT_NE(Node("Cuff"), nullptr);
    EXPECT_EQ(Node("Cuff")->parent(), Node("Long"));
    // The new style: its own start, then the parent's points inherited, and copies of its objects.
    lw::StyleTree* cuff = Style("Front", "Cuff");
    std::vector<std::string> points;
    for (const lw::pMacPointType& point : cuff->Data.Points) {
        points.push_back(point->Name);
        EXPECT_EQ(point->UseParent, point->Name != "Start") << point->Name;
    }
    EXPECT_EQ(points, (std::vector<std::string>{"Start", "Neck", "Shoulder", "Hem", "LongHem"}));
    EXPECT_NE(cuff->FindObject("FrontOutline"), nullptr);

    ClickNode("Short");
    Click("StyleButtonUp");
    EXPECT_EQ(StyleNames("Front"), (std::vector<std::string>{"Front", "Short", "Long", "Cuff"}));
    EXPECT_EQ(front->SelectedStyle(), shortStyle);
    EXPECT_EQ(Active()->currentText(), "Short");
    EXPECT_EQ(Tree()->topLevelItem(0)->child(0)->text(0), "Short");
    EXPECT_EQ(lw::CurrentStyleName, "Short");  // the moved style stays selected

    Click("StyleButtonDown");
    EXPECT_EQ(StyleNames("Front"), (std::vector<std::string>{"Front", "Long", "Cuff", "Short"}));
    EXPECT_EQ(front->SelectedStyle(), shortStyle);

    ClickNode("Cuff");
    display.AnswerBool("AskYesNo", true);
    Click("DeleteViewButton");
    EXPECT_EQ(StyleNames("Front"), (std::vector<std::string>{"Front", "Long", "Short"}));
    EXPECT_EQ(front->SelectedStyle(), shortStyle);
    EXPECT_EQ(Active()->currentText(), "Short");
}

TEST_F(ViewFormTest, ShowOpensAfterTheOtherWindowsAreGoneAndShowTwiceLeavesNone)
{
    // Two windows open; Show on a third style closes both and opens it after the second is gone.
    lw::OpenStyleWindow(Style("Back", "Back"));
    ClickNode("Long");
    Click("ShowButton");
    EXPECT_TRUE(Eventually([&] { return Shown() == std::vector<std::string>{"Long"}; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Long"});
    EXPECT_EQ(Marked(), std::vector<std::string>{"Long"});
    lw::OpenStyleWindow(Style("Front", "Front"));
    ClickNode("Short");
    Click("ShowButton");
    EXPECT_TRUE(Eventually([&] { return Shown() == std::vector<std::string>{"Short"}; }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Short"});
    EXPECT_EQ(Marked(), std::vector<std::string>{"Short"});

    // Show on the shown style closes every window and opens none.
    Click("ShowButton");
    ASSERT_TRUE(Settle());
    Drain();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Marked().empty());

    // Show and, before the closing window is gone, Show again: the style is not opened late.
    lw::OpenStyleWindow(Style("Back", "Back"));
    ClickNode("Long");
    Click("ShowButton");  // Back closing; Long waits for it
    Click("ShowButton");  // Long hidden again
    ASSERT_TRUE(Settle());
    Drain();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Marked().empty());
    EXPECT_EQ(display.CallCount("ShowError"), 0) << display.Trace();
}

// Showing a style and hiding it again leaves its branch open: the child styles stay in sight to be
// chosen next, whether the style was shown by the button or by a double click.
TEST_F(ViewFormTest, ShowingAndHidingAStyleKeepsItsChildStylesInSight)
{
    struct Case {
        const char* name;
        bool doubleClick;
    };
    for (const Case& c : {Case{"the Show button", false}, Case{"a double click", true}}) {
        SCOPED_TRACE(c.name);
        QTreeWidgetItem* root = Tree()->topLevelItem(0);
        ASSERT_TRUE(root->isExpanded());
        for (const char* expected : {"Front", ""}) {
            ClickNode("Front");
            if (c.doubleClick) {
                QTest::mouseDClick(Tree()->viewport(), Qt::LeftButton, {},
                                   Tree()->visualItemRect(Node("Front")).center());
            } else {
                Click("ShowButton");
            }
            ASSERT_TRUE(Settle());
            Drain();
            EXPECT_EQ(Marked(),
                      expected[0] ? std::vector<std::string>{expected} : std::vector<std::string>{});
            root = Tree()->topLevelItem(0);
            EXPECT_TRUE(root->isExpanded());
            EXPECT_FALSE(Tree()->visualItemRect(root->child(0)).isEmpty());
        }
    }
    EXPECT_EQ(display.CallCount("ShowError"), 0) << display.Trace();
}

// A style waiting for a closing window belongs to its project: New forgets it, and the pending close
// with it, so that no window opens on a freed style later.
TEST_F(ViewFormTest, ReplacingTheProjectForgetsAStyleWaitingToBeShown)
{
    lw::OpenStyleWindow(Style("Back", "Back"));
    ClickNode("Long");
    Click("ShowButton");  // Back closing; Long waits for it
    ASSERT_EQ(lw::DeferredStyleNode(), Style("Front", "Long"));
    ASSERT_EQ(lw::PendingStyleWindowCloses(), 1);
    form.ClearModified();
    form.NewDrawingClick();
    EXPECT_EQ(lw::DeferredStyleNode(), nullptr);
    EXPECT_EQ(lw::PendingStyleWindowCloses(), 0);
    Drain();
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(lw::PendingStyleWindowCloses(), 0);
    EXPECT_EQ(display.CallCount("ShowError"), 0) << display.Trace();
}

TEST_F(ViewFormTest, AWindowTheUserClosesClearsItsMark)
{
    ClickNode("Short");
    Click("ShowButton");
    ASSERT_EQ(Windows().size(), 1u);
    EXPECT_EQ(Marked(), std::vector<std::string>{"Short"});
    Windows().front()->CloseButtonClick();
    EXPECT_TRUE(Marked().empty());
}

TEST_F(ViewFormTest, DeletingAPieceOrAStyleClosesTheirWindowsBeforeAnyRefresh)
{
    // Collar with the style Cuff, both shown, and Front shown beside them.
    TypeName("Collar");
    Click("AddPieceButton");
    ClickNode("Collar");
    TypeName("Cuff");
    Click("AddStyleButton");
    lw::PieceType* collar = lw::GetProject()->FindPiece("Collar");
    const lw::StyleTree* cuff = collar->FindStyle("Cuff");
    std::set<const lw::StyleTree*> gone{collar->Root, cuff};
    lw::OpenStyleWindow(collar->FindStyle("Cuff"));
    lw::OpenStyleWindow(collar->Root);
    lw::OpenStyleWindow(Style("Front", "Front"));
    QCoreApplication::processEvents();
    ASSERT_EQ(Windows().size(), 3u);

    std::vector<const lw::StyleTree*> evaluated;
    const lw::StyleEvaluator program = lw::ProgramStyleEvaluator();
    form.SetStyleEvaluator([&](lw::StyleTree& style, const auto& graphics) {
        evaluated.push_back(&style);
        return program(style, graphics);
    });
    // The style first: its window goes, the piece's root window stays.
    ClickNode("Cuff");
    display.AnswerBool("AskYesNo", true);
    evaluated.clear();
    Click("DeleteViewButton");

    EXPECT_EQ(std::count(evaluated.begin(), evaluated.end(), cuff), 0);
    ASSERT_TRUE(Eventually([&] { return Windows().size() == 2; }));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Collar", "Front"}));

    evaluated.clear();
    ClickPiece(1);
    display.AnswerBool("AskYesNo", true);
    Click("DeleteFlowButton");
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_FALSE(evaluated.empty());  // the remaining window was refreshed
    for (const lw::StyleTree* style : evaluated) EXPECT_EQ(gone.count(style), 0u);
    ASSERT_TRUE(Eventually([&] { return Windows().size() == 1; }));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Front"});
    EXPECT_EQ(Rows(), PieceNames());
    EXPECT_EQ(Pieces()->currentRow(), 1);
    EXPECT_EQ(Tree()->topLevelItem(0)->text(0), "Back");
    EXPECT_EQ(display.CallCount("ShowError"), 0) << display.Trace();
}

// Deleting a piece selects the next row without clicking it: the next piece's styles go into the
// tree's nodes, and the node selected before stays selected, now naming the next piece's style.
TEST_F(ViewFormTest, DeletingAPieceKeepsTheSelectedNodeForTheNextPiece)
{
    ClickPiece(1);
    ClickNode("Back");
    TypeName("Yoke");
    Click("AddStyleButton");
    ClickPiece(0);
    TypeName("Collar");
    Click("AddPieceButton");  // Front, Collar, Back
    ClickNode("Collar");
    TypeName("Cuff");
    Click("AddStyleButton");
    ClickNode("Cuff");
    ASSERT_EQ(lw::CurrentStyleName, "Cuff");
    display.AnswerBool("AskYesNo", true);
    Click("DeleteFlowButton");
    EXPECT_EQ(PieceNames(), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_EQ(lw::CurrentPieceIndex, 1);
    EXPECT_EQ(Pieces()->currentRow(), 1);
    ASSERT_EQ(Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(Tree()->topLevelItem(0)->text(0), "Back");
    ASSERT_NE(Node("Yoke"), nullptr);
    EXPECT_TRUE(Node("Yoke")->isSelected());
    EXPECT_EQ(lw::CurrentStyleName, "Yoke");
    EXPECT_EQ(Child<QLineEdit>("DisplayNameEdit")->text().toStdString(), "Yoke");
    EXPECT_EQ(ActiveEntries(), (std::vector<std::string>{"Back", "Yoke"}));
    EXPECT_EQ(display.CallCount("ShowError"), 0) << display.Trace();
}

TEST_F(ViewFormTest, APictureIsChosenCopiedAndPlaced)
{
    struct Case {
        int width, height;
        QRect shown;
    };
    const Case cases[] = {{200, 100, QRect(2, 27, 100, 50)}, {50, 80, QRect(21, 2, 62, 100)}};
    lwtest::TempDir pictures;
    ClickNode("Long");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::string file = (pictures.path() / ("p" + std::to_string(c.width) + ".jpg")).string();
        QImage image(c.width, c.height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(QString::fromStdString(file), "JPG"));
        dialogs->answer = file;
        QTest::mouseClick(Child<QWidget>("PicturePanel"), Qt::LeftButton);
        ASSERT_FALSE(dialogs->requests.empty());
        const lw::FileDialogRequest& request = dialogs->requests.back();
        EXPECT_EQ(request.dialogName, "OpenPicture");
        EXPECT_EQ(request.filters, "JPEG (*.jpg)");
        EXPECT_EQ(fs::path(request.folder), documents.path() / "Cutwright" / "Personal Files" / "Designers");
        EXPECT_EQ(Style("Front", "Long")->GetPictureFile(), fs::path(file).filename().string());
        EXPECT_TRUE(fs::exists(fs::path(request.folder) / fs::path(file).filename()));
        QLabel* image_ = Child<QLabel>("StyleImage");
        EXPECT_TRUE(image_->isVisibleTo(vf));
        EXPECT_EQ(image_->geometry(), c.shown);
    }
    // The second click offered the file chosen first, from the pictures' folder.
    EXPECT_EQ(fs::path(dialogs->requests.back().file).filename(), "p200.jpg");
    // Another style without a picture shows none; a damaged file shows none either.
    ClickNode("Short");
    EXPECT_FALSE(Child<QLabel>("StyleImage")->isVisibleTo(vf));
    ClickNode("Long");
    EXPECT_TRUE(Child<QLabel>("StyleImage")->isVisibleTo(vf));
    lwtest::WriteBytes(fs::path(dialogs->requests.back().folder) / "p50.jpg", "not a picture");
    ClickNode("Short");
    ClickNode("Long");
    EXPECT_FALSE(Child<QLabel>("StyleImage")->isVisibleTo(vf));
    EXPECT_EQ(display.CallCount("ShowError"), 0) << display.Trace();
}

// Two pictures whose names hold letters the project cannot keep ("\u0141\u0105ka.jpg", "\u017B\u0105ka.jpg")
// would both come back as "??ka.jpg", the second copy over the first: each is refused when chosen, with
// the letters named, and no picture file is written.
TEST_F(ViewFormTest, APictureWhoseNameTheProjectCannotKeepIsRefusedByItsLetters)
{
    lwtest::TempDir pictures;
    struct Case {
        const char* style;
        std::string file;  // UTF-8, as the dialog gives it
        QColor colour;
        std::string message;
    };
    const Case cases[] = {
        {"Long", "\xC5\x81\xC4\x85ka.jpg", Qt::red,
         "The file name ??ka.jpg holds characters that a project cannot keep (shown as ?): U+0141, "
         "U+0105.\n\nRename the file and choose it again."},
        {"Short", "\xC5\xBB\xC4\x85ka.jpg", Qt::blue,
         "The file name ??ka.jpg holds characters that a project cannot keep (shown as ?): U+017B, "
         "U+0105.\n\nRename the file and choose it again."},
    };
    const fs::path designers = documents.path() / "Cutwright" / "Personal Files" / "Designers";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        ClickNode(c.style);
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(c.colour);
        const fs::path file = pictures.path() / c.file;
        ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "JPG"));
        display.ClearCalls();
        form.ClearModified();
        dialogs->answer = file.string();
        QTest::mouseClick(Child<QWidget>("PicturePanel"), Qt::LeftButton);
        EXPECT_EQ(display.LastCall("ShowError").args, std::vector<std::string>{c.message});
        EXPECT_EQ(Style("Front", c.style)->GetPictureFile(), "");
        EXPECT_FALSE(form.IsModified());
        EXPECT_FALSE(Child<QLabel>("StyleImage")->isVisibleTo(vf));
    }
    EXPECT_FALSE(fs::exists(designers / "??ka.jpg"));
}

TEST_F(ViewFormTest, DependentMeasuresListOnlyStaticOnesTickedForTheCurrentStyle)
{
    // Each entry as its measurement alone gives it: the display text with its dependent mark, the name
    // kept with it, a check box.
    const auto expectEntriesOfTheirMeasurements = [this] {
        for (int row = 0; row < Measures()->count(); ++row) {
            const QListWidgetItem* item = Measures()->item(row);
            SCOPED_TRACE(item->text().toStdString());
            const lw::pMeasureType measure =
                lw::GetProject()->FindMeasure(item->data(Qt::UserRole).toString().toStdString());
            ASSERT_NE(measure, nullptr);
            EXPECT_EQ(item->text().toStdString(), measure->DisplayText());
            EXPECT_TRUE(item->flags().testFlags(Qt::ItemIsUserCheckable | Qt::ItemIsSelectable));
        }
    };
    ClickNode("Short");
    ASSERT_EQ(Measures()->count(), 2);  // Length and Width; HemDepth and Spread are not static
    EXPECT_TRUE(Measures()->item(0)->text().startsWith("Length"));
    EXPECT_EQ(Measures()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Measures()->item(1)->checkState(), Qt::Checked);
    expectEntriesOfTheirMeasurements();
    Measures()->item(0)->setCheckState(Qt::Checked);  // as the check box's click does
    QCoreApplication::processEvents();
    EXPECT_TRUE(Style("Front", "Short")->Data.HasDependantMeasure("Length"));
    EXPECT_TRUE(Measures()->item(0)->text().endsWith(" D"));
    expectEntriesOfTheirMeasurements();
    EXPECT_TRUE(form.IsModified());
    ASSERT_NE(Measures()->currentItem(), nullptr);  // still highlighted, though its text changed
    EXPECT_TRUE(Measures()->currentItem()->text().startsWith("Length"));
    ClickNode("Long");
    EXPECT_EQ(Measures()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Measures()->item(1)->checkState(), Qt::Unchecked);
}

TEST_F(ViewFormTest, ADoubleClickOnAMeasurementEditsTheHighlightedOne)
{
    ClickNode("Short");
    ASSERT_GE(Measures()->count(), 1);
    QListWidget* list = Measures();  // on the hidden right panel: the signal stands for the double click
    list->setCurrentItem(nullptr);
    Q_EMIT list->itemDoubleClicked(list->item(0));  // nothing highlighted
    EXPECT_EQ(display.CallCount("EditItemAndRefresh"), 0);
    list->setCurrentItem(list->item(0));
    Q_EMIT list->itemDoubleClicked(list->item(0));
    ASSERT_EQ(display.CallCount("EditItemAndRefresh"), 1);
    EXPECT_EQ(display.LastCall("EditItemAndRefresh").args[0], "ptr");
}

TEST_F(ViewFormTest, WithoutACurrentStyleThePictureMeasureAndNameHandlersDoNothing)
{
    ClickNode("Short");
    lw::CurrentStyleName = "Gone";
    vf->FillDependentMeasures();
    for (int i = 0; i < Measures()->count(); ++i) EXPECT_EQ(Measures()->item(i)->checkState(), Qt::Unchecked);
    form.ClearModified();
    Measures()->item(0)->setCheckState(Qt::Checked);
    QCoreApplication::processEvents();
    EXPECT_EQ(Measures()->item(0)->checkState(), Qt::Unchecked);
    for (lw::StyleTree* style : {Style("Front", "Front"), Style("Front", "Long"), Style("Front", "Short")})
        EXPECT_FALSE(style->Data.HasDependantMeasure("Length"));
    vf->StyleImageClick();
    EXPECT_TRUE(dialogs->requests.empty());
    EXPECT_FALSE(form.IsModified());
}

TEST_F(ViewFormTest, NamesRefuseTheFilteredCharactersAndTheTitleMarksTheProject)
{
    QLineEdit* title = Child<QLineEdit>("MacroName");
    title->clear();
    form.ClearModified();
    QTest::keyClicks(title, "Coat;(1)");
    EXPECT_EQ(title->text(), "Coat1");
    EXPECT_EQ(lw::GetProject()->MacroName, "Coat1");
    EXPECT_TRUE(form.IsModified());
    TypeName("a/b c");
    EXPECT_EQ(Name()->text(), "ab c");
}

// Whatever the designer changes here is saved with the project: each change marks it modified, however
// the text came (typed or pasted).
TEST_F(ViewFormTest, EveryChangeOfSavedDataMarksTheProject)
{
    lwtest::TempDir pictures;
    const std::string picture = (pictures.path() / "front.jpg").string();
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "JPG"));
    QLineEdit* title = Child<QLineEdit>("MacroName");
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"a pasted macro title", [] { QApplication::clipboard()->setText("Coat"); },
         [title] {
             title->selectAll();
             title->paste();
         }},
        {"a typed macro title", [] {}, [title] { QTest::keyClicks(title, "2"); }},
        {"a typed display name", [this] { ClickNode("Long"); },
         [this] { QTest::keyClicks(Child<QLineEdit>("DisplayNameEdit"), "x"); }},
        {"a chosen picture", [this, picture] { dialogs->answer = picture; },
         [this] { QTest::mouseClick(Child<QWidget>("PicturePanel"), Qt::LeftButton); }},
        {"a ticked dependent measure", [this] { ClickNode("Short"); },
         [this] {
             Measures()->item(0)->setCheckState(Qt::Checked);
             QCoreApplication::processEvents();
         }},
        {"a moved style", [this] { ClickNode("Long"); }, [this] { Click("StyleButtonDown"); }},
        {"an added style", [this] { TypeName("Cuff"); }, [this] { Click("AddStyleButton"); }},
        {"an added piece", [this] { TypeName("Collar"); }, [this] { Click("AddPieceButton"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        form.ClearModified();
        c.command();
        EXPECT_TRUE(form.IsModified());
    }
    EXPECT_EQ(lw::GetProject()->MacroName, "Coat2");
    EXPECT_EQ(Style("Front", "Long")->GetPictureFile(), "front.jpg");
}

// Neither the window filling itself nor a paste of the title it already holds changes the project.
TEST_F(ViewFormTest, TheTitleMarksOnlyWhenItsTextDiffersFromTheProjects)
{
    QLineEdit* title = Child<QLineEdit>("MacroName");
    lw::GetProject()->MacroName = "Jacket";
    vf->FormShow();
    EXPECT_EQ(title->text(), "Jacket");
    EXPECT_FALSE(form.IsModified());
    QApplication::clipboard()->setText("Jacket");
    title->selectAll();
    title->paste();
    EXPECT_FALSE(form.IsModified());
}

// A name pasted into the name box is held to the rule of typed names: "+" would later split the lines
// of the exclusion rules.
TEST_F(ViewFormTest, APastedNameWithARefusedCharacterAddsNothing)
{
    ClickNode("Long");
    Name()->clear();
    QApplication::clipboard()->setText("A + B");
    Name()->paste();
    ASSERT_EQ(Name()->text(), "A + B");
    EXPECT_FALSE(Enabled("AddPieceButton"));
    EXPECT_FALSE(Enabled("AddStyleButton"));
    const std::vector<std::string> pieces = PieceNames();
    const std::vector<std::string> styles = StyleNames("Front");
    vf->AddPieceButtonClick();  // as a click would, were the buttons enabled
    vf->AddStyleButtonClick();
    EXPECT_EQ(PieceNames(), pieces);
    EXPECT_EQ(StyleNames("Front"), styles);
    EXPECT_FALSE(form.IsModified());
}

// The designer starts in the piece list, and the menus' Ctrl keys reach the menus while a box has the
// focus: Ctrl+E is Edit Macro, not the line edit's "end of line"; keys no menu uses stay the box's.
TEST_F(ViewFormTest, MenuShortcutsWinOverTheBoxesKeysAndTheFocusStartsInThePieceList)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Pieces());
    struct Case {
        const char* action;
        Qt::Key key;
    };
    const Case keys[] = {{"CutwrightMenu", Qt::Key_E}, {"ZoomAllMenu", Qt::Key_A}};
    ClickNode("Long");
    for (const char* box : {"MacroName", "NameEdit", "DisplayNameEdit"}) {
        QLineEdit* edit = Child<QLineEdit>(box);
        edit->setFocus();
        for (const Case& c : keys) {
            SCOPED_TRACE(std::string(box) + " " + c.action);
            QAction* action = form.findChild<QAction*>(c.action);
            ASSERT_NE(action, nullptr);
            action->setEnabled(true);  // Zoom All is enabled only with a style window
            QObject::disconnect(action, &QAction::triggered, &form, nullptr);  // the command is not run here
            QSignalSpy triggered(action, &QAction::triggered);
            edit->setText("Coat");
            edit->setCursorPosition(1);
            QTest::keyClick(edit, c.key, Qt::ControlModifier);
            EXPECT_EQ(triggered.count(), 1);
            EXPECT_EQ(edit->cursorPosition(), 1);
            EXPECT_FALSE(edit->hasSelectedText());
        }
        QTest::keyClick(edit, Qt::Key_End);
        EXPECT_EQ(edit->cursorPosition(), 4) << box;
    }
}

// With the style windows maximised, the Style Manager brought forward (Ctrl+Tab moves to the next child
// window) keeps its own size and place, its ">>" panel opens within the work area even at the frame's
// right edge, and a style shown from it opens maximised over the whole work area.
TEST_F(ViewFormTest, TheStyleManagerIsNeverMaximisedAndStaysWithinTheWorkArea)
{
    QMdiArea* area = form.MdiArea();
    const QRect work = area->viewport()->rect();
    const auto frameOf = [](lw::StyleWindowBase* window) {
        return qobject_cast<QMdiSubWindow*>(window ? window->parentWidget() : nullptr);
    };
    const QRect own = vf->geometry();
    lw::OpenStyleWindow(Style("Front", "Front"));
    ASSERT_TRUE(Eventually([&] { return form.ActiveStyleWindow() != nullptr; }));
    QMdiSubWindow* front = frameOf(form.ActiveStyleWindow());
    ASSERT_NE(front, nullptr);
    EXPECT_TRUE(front->isMaximized());
    EXPECT_EQ(front->geometry(), work);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        area->setActiveSubWindow(front);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : front, Qt::Key_Tab,
                        Qt::ControlModifier);
        if (area->activeSubWindow() != vf) area->activateNextSubWindow();  // where no key reaches the frame
        Drain();
        ASSERT_EQ(area->activeSubWindow(), vf);
        EXPECT_FALSE(vf->isMaximized());
        EXPECT_EQ(vf->geometry(), own);
        EXPECT_TRUE(front->isMaximized());
    }
    // At the right edge the widened window is moved back in, whole.
    vf->move(work.width() - vf->width(), vf->y());
    Click("ConditionalButton");
    Drain();
    EXPECT_TRUE(Child<QWidget>("RightPanel")->isVisible());
    EXPECT_GT(vf->width(), own.width());
    EXPECT_TRUE(work.contains(vf->geometry())) << vf->geometry().x() << " " << vf->geometry().width();
    EXPECT_FALSE(vf->isMaximized());
    Click("ConditionalButton");
    ClickNode("Long");
    Click("ShowButton");
    ASSERT_TRUE(Eventually([&] { return Shown() == std::vector<std::string>{"Long"}; }));
    ASSERT_TRUE(Settle());
    QMdiSubWindow* longFrame = frameOf(form.FindStyleWindow(Style("Front", "Long")));
    ASSERT_NE(longFrame, nullptr);
    EXPECT_TRUE(longFrame->isMaximized());
    EXPECT_EQ(longFrame->geometry(), work);
    EXPECT_FALSE(vf->isMaximized());
}

// A caption of megabytes read from a file: the piece's tree, its list of styles to draw and the style
// window's title show the caption's quoted start (a tree that laid the whole caption out on every paint
// froze the window); the project keeps the caption as read, and the node still stands for its style.
// So does a measurement's name of megabytes in the list of dependent measurements.
TEST_F(ViewFormTest, AHugeCaptionIsShownByItsStartWhileTheProjectKeepsItWhole)
{
    const std::string caption = "Long" + std::string(16 * 1024 * 1024, 'x');
    const std::string shown = "Long" + std::string(76, 'x') + "\u2026";
    std::string project = lwtest::ReadBytes(lwtest::DataPath("app/viewform/twopieces.lw4"));
    const std::string tag = "<Caption>Long</Caption>";
    const size_t at = project.find(tag);
    ASSERT_NE(at, std::string::npos);
    project.replace(at, tag.size(), "<Caption>" + caption + "</Caption>");
    const std::string measure = "Width" + std::string(16 * 1024 * 1024, 'w');
    project = lw::ReplaceAll(project, ">Width<", ">" + measure + "<");
    const fs::path path = documents.path() / "hugecaption.lw4";
    lwtest::WriteBytes(path, project);
    OpenProjectFile(path);
    ASSERT_NE(Style("Front", caption.c_str()), nullptr);

    QTreeWidgetItem* node = Tree()->topLevelItem(0)->child(0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(0).toStdString(), shown);
    EXPECT_EQ(ActiveEntries(), (std::vector<std::string>{"Front", shown, "Short"}));
    ClickNode(shown.c_str());
    EXPECT_EQ(lw::CurrentStyleName, caption);  // the style itself is current, not its shown start
    EXPECT_EQ(Child<QLineEdit>("DisplayNameEdit")->text(), "Long Front");
    // The measurements' entries show a long name by its start and still stand for their measurement.
    ASSERT_EQ(Measures()->count(), 2);
    for (int row = 0; row < Measures()->count(); ++row) EXPECT_LE(Measures()->item(row)->text().size(), 81);
    EXPECT_TRUE(Measures()->item(1)->text().startsWith("Width"));
    Measures()->item(1)->setCheckState(Qt::Checked);  // as the check box's click does
    QCoreApplication::processEvents();
    EXPECT_TRUE(Style("Front", caption.c_str())->Data.HasDependantMeasure(measure));
    Measures()->setCurrentRow(1);
    Q_EMIT Measures()->itemDoubleClicked(Measures()->item(1));
    EXPECT_EQ(display.CallCount("EditItemAndRefresh"), 1);
    Click("ShowButton");
    ASSERT_TRUE(Eventually([&] { return Shown().size() == 1; }));
    EXPECT_EQ(Shown(), std::vector<std::string>{shown});
    EXPECT_EQ(Windows().front()->StyleNode(), Style("Front", caption.c_str()));
    EXPECT_EQ(Marked(), std::vector<std::string>{shown});
    EXPECT_EQ(Style("Front", caption.c_str())->Data.Caption.size(), caption.size());
    EXPECT_EQ(display.CallCount("ShowError"), 0) << display.Trace();
}

}  // namespace
