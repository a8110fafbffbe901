// The style window's item lists in the main window, on a project of two pieces with the shipped
// default widget packages: what the lists show, the kind lists' pictures and presses, hiding from the
// lists and menus (marking the project modified exactly when a flag changed), the Dim box, and the
// questions of the Delete buttons.
#include "mainwindowfixture.h"
#include "startdialoganswer.h"

#include "foundation/textfiles.h"
#include "model/definitions.h"
#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/defbuttons.h"
#include "ui/definitionicons.h"
#include "ui/display/listcommands.h"
#include "ui/modaldriver.h"
#include "ui/qttext.h"
#include "ui/stylewindow/itempages.h"
#include "ui/stylewindow/styleform.h"
#include "ui/stylewindow/stylewindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Drives the style window's item lists through a live main window and compares what the rows show,
// what the model holds and which calls reach the recording display. Most tests open the two-piece
// project, work a list, button or menu, then read rows and visibility flags back as short strings.
// Opening a window ends by clearing the modified flag and the recorded calls, so later checks
// count from there. The current style name and piece index are global and are reset on teardown. A
// change made straight in the model shows in a list after a refresh call or a layout pass.
class ItemPagesTest : public lwtest::MainWindowFixture {
protected:
    // The size is fixed before the form is shown, because the mouse tests depend on real row
    // positions and one of them needs free space below the last row.
    ItemPagesTest()
    {
        form.resize(1000, 700);
        EXPECT_TRUE(lwtest::ShowThroughStartDialog(form));
    }
    // Both globals outlive the fixture. Without the reset the next test would start with this
    // test's style name as the current one.
    ~ItemPagesTest() override
    {
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
    }
    // The fixture project with the front piece's root as the current style and its window open.
    lw::TStyleForm* OpenFront()
    {
        // EXPECT is used here and in the other helpers that return a value, since gtest's ASSERT
        // macros work only in functions returning void.
        EXPECT_TRUE(form.OpenProject(lwtest::DataPath("app/viewform/twopieces.lw4").string()));
        return OpenCurrent(Style("Front"));
    }
    // Sets the globals before the command states are updated and the window opens. The piece index
    // is fixed at 0, so the style must belong to the first piece. The clearing comes after Settle,
    // so that whatever the opening and first layout recorded is dropped too.
    lw::TStyleForm* OpenCurrent(lw::StyleTree* style)
    {
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = style->Data.Caption;
        form.UpdateCommandStates();
        lw::TStyleForm* window = lw::OpenStyleWindow(style);
        Settle(window);
        form.ClearModified();
        display.ClearCalls();
        return window;
    }
    // Looks the piece up in the present project on each call, so the result follows a newly opened
    // project. An unknown piece gives null.
    static lw::StyleTree* Style(const char* piece)
    {
        lw::PieceType* found = lw::GetProject()->FindPiece(piece);
        return found ? found->Root : nullptr;
    }
    // Brings the page forward, so that its lists have their size.
    static void ShowPage(lw::TStyleForm* window, const char* tab, const char* control, const char* page)
    {
        auto* mainTab = window->findChild<QTabWidget*>("MainTab");
        mainTab->setCurrentWidget(window->findChild<QWidget*>(tab));
        auto* sub = window->findChild<QTabWidget*>(control);
        sub->setCurrentWidget(window->findChild<QWidget*>(page));
        QCoreApplication::processEvents();
    }
    // Waits until no layout pass is pending, then runs the event loop once more for events which
    // that pass posted.
    static void Settle(lw::TStyleForm* window)
    {
        EXPECT_TRUE(lwtest::WaitUntil([window] { return !window->LayoutPending(); }));
        QCoreApplication::processEvents();
    }
    // A missing child is reported by its object name, and null is still returned. The default type
    // is the list widget, the one looked up most often.
    template <typename T = QListWidget>
    static T* Child(lw::TStyleForm* window, const char* name)
    {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Joins the row texts with a bar; an empty list gives an empty string. With ticks asked for, a
    // checked row gets "(x)", so "Start|Neck(x)" means that Neck is ticked, which in these lists
    // stands for hidden.
    static std::string Rows(QListWidget* list, bool withTicks = false)
    {
        std::string rows;
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            rows += (rows.empty() ? "" : "|") + lw::FromQt(item->text());
            if (withTicks && item->checkState() == Qt::Checked) rows += "(x)";
        }
        return rows;
    }
    // One digit for each point in the style's order, 1 for visible. With Start, Neck, Shoulder and
    // Hem, "1011" means that just Neck is hidden.
    static std::string Visible(const lw::StyleTree& style)
    {
        std::string flags;
        for (const lw::pMacPointType& point : style.Data.Points) flags += point->Vis ? "1" : "0";
        return flags;
    }
    // The events go to the viewport, the widget that receives an item view's mouse input, so the
    // position is in viewport coordinates.
    static void Press(QListWidget* list, QPoint at)
    {
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
    // visualItemRect already answers in viewport coordinates, so its centre needs no mapping.
    static void PressRow(QListWidget* list, int row)
    {
        Press(list, list->visualItemRect(list->item(row)).center());
    }
    // The row of the kind list that shows the definition of that kind.
    static int KindRow(const lw::DefinitionList& list, const std::string& kind)
    {
        int row = -1;
        for (lw::DefinitionClass* definition : list) {
            if (definition->Type == kind) return row;
            ++row;
        }
        return -2;
    }
    static lw::DefinitionClass* Definition(const lw::DefinitionList& list, const std::string& kind)
    {
        for (lw::DefinitionClass* definition : list)
            if (definition->Type == kind) return definition;
        return nullptr;
    }
};

TEST_F(ItemPagesTest, ThePagesListTheKindsTheMeasurementsAndTheStylesPointsAndObjects)
{
    lw::TStyleForm* window = OpenFront();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Child<QWidget>(window, "RightPanel")->isVisible());
    QListWidget* pointKinds = Child(window, "PointListBox");
    QListWidget* measureKinds = Child(window, "MeasureListBox");
    // One less than the definitions, since the head of each list is not shown. For the same reason
    // row 0 is compared with the entry after the head.
    EXPECT_EQ(pointKinds->count(), lw::ListCount(lw::PointWidgetList) - 1);
    EXPECT_EQ(measureKinds->count(), lw::ListCount(lw::MeasureWidgetList) - 1);
    EXPECT_EQ(lw::FromQt(pointKinds->item(0)->text()), lw::PointWidgetList.head()->next->item->Title);
    // The expected rows are built from DisplayText, because a measurement's row shows more than
    // its name. The order of the names here is the order the list must have.
    std::string measures;
    for (const char* name : {"Length", "Width", "HemDepth", "Spread"})
        measures += (measures.empty() ? "" : "|") + lw::GetProject()->FindMeasure(name)->DisplayText();
    EXPECT_EQ(Rows(Child(window, "EditMeasureListBox")), measures);
    // Asking for ticks and finding no "(x)" also proves that no point or object starts hidden.
    EXPECT_EQ(Rows(Child(window, "DisplayPointListBox"), true), "Start|Neck|Shoulder|Hem");
    EXPECT_EQ(Rows(Child(window, "ObjectListBox"), true), "FrontOutline");
    // Every row of a kind list is ItemHeight high, grown to the tallest picture + 4.
    auto& items = window->Items();
    EXPECT_GT(items.ItemHeight(), lw::ItemPages::kInitialItemHeight);
    EXPECT_EQ(pointKinds->visualItemRect(pointKinds->item(1)).height(), items.ItemHeight());
    // Nothing selected at first but the last row of each item list.
    EXPECT_EQ(Child(window, "DisplayPointListBox")->currentRow(), 3);
}

// A point's name and a measurement's of 64 KB read from a file: their rows show the quoted
// start of the name (a list that laid the whole name out on every paint froze the window), and a row
// still stands for its item: its tick hides the point, Edit edits the point and the measurement.
TEST_F(ItemPagesTest, AHugeNameIsShownByItsStartAndItsRowStillFindsItsItem)
{
    const std::string point = "Neck" + std::string(64 * 1024, 'n');
    const std::string measure = "Width" + std::string(64 * 1024, 'w');
    std::string project = lwtest::ReadBytes(lwtest::DataPath("app/viewform/twopieces.lw4"));
    // The angle brackets limit the replacement to elements whose whole text is the name, so each
    // such mention gets the same long name and longer words containing it are left alone.
    project = lw::ReplaceAll(project, ">Neck<", ">" + point + "<");
    project = lw::ReplaceAll(project, ">Width<", ">" + measure + "<");
    const std::filesystem::path path = work.path() / "hugenames.lw4";
    lwtest::WriteBytes(path, project);
    ASSERT_TRUE(form.OpenProject(path.string()));
    lw::TStyleForm* window = OpenCurrent(Style("Front"));
    ASSERT_NE(window, nullptr);
    // Checks that loading kept the full names; otherwise the short rows below could come from a
    // cut in the model and not in the list.
    ASSERT_NE(Style("Front")->FindPoint(point), nullptr);
    ASSERT_NE(lw::GetProject()->FindMeasure(measure), nullptr);

    QListWidget* points = Child(window, "DisplayPointListBox");
    QListWidget* measures = Child(window, "EditMeasureListBox");
    ASSERT_EQ(points->count(), 4);
    // The limit is 80 characters and a one-byte ellipsis: "Neck" is 4, the 76 letters make 80, and
    // \x85 is the 81st. The measurement rows below are held to the same 81.
    EXPECT_EQ(Rows(points), "Start|Neck" + std::string(76, 'n') + "\x85|Shoulder|Hem");
    ASSERT_EQ(measures->count(), 4);
    for (int row = 0; row < measures->count(); ++row)
        EXPECT_LE(measures->item(row)->text().size(), 81) << row;
    EXPECT_TRUE(measures->item(1)->text().startsWith("Width"));

    points->item(1)->setCheckState(Qt::Checked);  // a user's tick on the long name
    EXPECT_EQ(Visible(*Style("Front")), "1011");
    // The button sits on this page, which must be in front before a mouse click can reach it.
    ShowPage(window, "PointTab", "PointControl", "EditPointTab");
    points->setCurrentRow(1);
    QTest::mouseClick(Child<QPushButton>(window, "EditPointButton"), Qt::LeftButton);
    EXPECT_EQ(display.CallCount("EditPoint"), 1);
    ShowPage(window, "MeasureTab", "MeasureControl", "EditMeasureSheet");
    measures->setCurrentRow(1);
    QTest::mouseClick(Child<QPushButton>(window, "EditMeasureButton"), Qt::LeftButton);
    // A measurement is edited through a different display call than a point, so each click has its
    // own count to check.
    EXPECT_EQ(display.CallCount("EditItemAndRefresh"), 1);
    EXPECT_NE(Style("Front")->FindPoint(point), nullptr);  // the name is kept whole
}

TEST_F(ItemPagesTest, APointListRefreshFollowsPointsAddedAndRemovedInTheModel)
{
    lw::TStyleForm* window = OpenFront();
    lw::StyleTree* front = Style("Front");
    const lw::pMacPointType waist = lw::MakePoint("Cord");
    waist->SetNameRaw("Waist");
    front->InsertPointAfter(waist, front->FindPoint("Neck"));
    // Set directly in the model, so the list learns of it only through the refresh that follows.
    // The tick in the expected rows proves that a refresh reads visibility as well as names.
    front->FindPoint("Hem")->Vis = false;
    window->RefreshPointList();
    EXPECT_EQ(Rows(Child(window, "DisplayPointListBox"), true), "Start|Neck|Waist|Shoulder|Hem(x)");
    front->RemovePoint(front->FindPoint("Neck"));
    window->Invalidate();  // the layout pass refreshes the lists
    Settle(window);
    EXPECT_EQ(Rows(Child(window, "DisplayPointListBox"), true), "Start|Waist|Shoulder|Hem(x)");
}

TEST_F(ItemPagesTest, KindListsShowDisabledKindsGreyedAndAddOnlyOnTheRowPressed)
{
    lw::TStyleForm* window = OpenFront();
    ShowPage(window, "PointTab", "PointControl", "AddPointTab");
    QListWidget* kinds = Child(window, "PointListBox");
    const int cordRow = KindRow(lw::PointWidgetList, "Cord");
    ASSERT_GE(cordRow, 0);
    lw::DefinitionClass* cord = Definition(lw::PointWidgetList, "Cord");
    lw::DefComponentType* entry = lw::FindByDefinitionName("Cord");
    ASSERT_NE(entry, nullptr);
    // The test needs the enabled state as its starting point, or the first picture comparison
    // would say nothing.
    ASSERT_TRUE(entry->Enabled);
    // Reads the row's icon anew on each call, so it stays valid after the lists are refilled. The
    // pixmap is turned into an image because images can be compared pixel by pixel.
    const auto picture = [&] {
        return kinds->item(cordRow)->data(Qt::DecorationRole).value<QPixmap>().toImage();
    };
    EXPECT_EQ(picture(), lw::DefinitionGlyph(*cord, 0).toImage());

    // Disabled: the second glyph, and a press adds nothing.
    entry->Enabled = false;
    // Changing the flag does not repaint the row in this test; refilling the lists is what picks
    // up the new state.
    window->FillTypeLists();
    EXPECT_EQ(picture(), lw::DefinitionGlyph(*cord, 1).toImage());
    // Guards the check above: if both glyphs were alike, it would pass without any greying.
    EXPECT_NE(picture(), lw::DefinitionGlyph(*cord, 0).toImage());
    PressRow(kinds, cordRow);
    EXPECT_EQ(display.CallCount("EditItemWithDefinition"), 0);

    // Enabled again: the press on the row opens the kind's editor; below the last row nothing.
    entry->Enabled = true;
    window->FillTypeLists();
    PressRow(kinds, cordRow);
    EXPECT_EQ(display.CallCount("EditItemWithDefinition"), 1);
    display.ClearCalls();
    const QRect last = kinds->visualItemRect(kinds->item(kinds->count() - 1));
    // The press below goes 5 pixels under the last row and must still land inside the viewport, or
    // it would not test the empty part of the list.
    ASSERT_LT(last.bottom() + 5, kinds->viewport()->height()) << "the list needs room below its rows";
    kinds->setCurrentRow(cordRow);  // an older selection is no reason to add
    // Keeps the column of the rows and leaves only their height range. A last row with its bottom
    // at 119 is pressed at 124, where there is no item, although a row is still current.
    Press(kinds, QPoint(last.center().x(), last.bottom() + 5));
    EXPECT_EQ(display.CallCount("EditItemWithDefinition"), 0);
    EXPECT_EQ(Rows(Child(window, "DisplayPointListBox")), "Start|Neck|Shoulder|Hem");
}

TEST_F(ItemPagesTest, TheTransparentRedOfAKindPictureShowsTheRowsBackground)
{
    lw::TStyleForm* window = OpenFront();
    ShowPage(window, "PointTab", "PointControl", "AddPointTab");
    QListWidget* kinds = Child(window, "PointListBox");
    // A selected row is painted with the highlight colour, which would spoil the comparison with
    // the plain base colour.
    kinds->setCurrentRow(-1);
    kinds->clearSelection();
    window->Items().UpdatePointTypeIcons();
    // A row whose picture has a transparent pixel and an opaque one.
    for (int row = 0; row < kinds->count(); ++row) {
        const QImage glyph = kinds->item(row)->data(Qt::DecorationRole).value<QPixmap>().toImage();
        // A negative x means not found yet. Only fully transparent and fully opaque pixels count,
        // since a half-transparent one blends with the background and has no exact expected
        // colour.
        QPoint clear(-1, -1);
        QPoint solid(-1, -1);
        // The outer loop stops once both pixels are known, but the inner one always finishes its
        // line, so the tests for a negative x are what keep the first match.
        for (int y = 0; y < glyph.height() && (clear.x() < 0 || solid.x() < 0); ++y)
            for (int x = 0; x < glyph.width(); ++x) {
                if (qAlpha(glyph.pixel(x, y)) == 0 && clear.x() < 0) clear = {x, y};
                if (qAlpha(glyph.pixel(x, y)) == 255 && solid.x() < 0) solid = {x, y};
            }
        if (clear.x() < 0 || solid.x() < 0) continue;
        // A row outside the visible part would be missing from the grab, so it is scrolled into
        // view before its rectangle is read.
        kinds->scrollToItem(kinds->item(row));
        QCoreApplication::processEvents();
        const QRect rect = kinds->visualItemRect(kinds->item(row));
        const QImage shot = kinds->viewport()->grab().toImage();
        // The picture begins 2 pixels in from the row's left edge and at its top. For a row at (0,
        // 40), glyph pixel (3, 5) is expected at (5, 45).
        const QPoint origin = rect.topLeft() + QPoint(2, 0);
        // The mask drops the alpha byte, so only red, green and blue are compared.
        EXPECT_EQ(shot.pixel(origin + clear) & 0xFFFFFF,
                  kinds->palette().color(QPalette::Base).rgb() & 0xFFFFFF);
        EXPECT_EQ(shot.pixel(origin + solid) & 0xFFFFFF, glyph.pixel(solid) & 0xFFFFFF);
        // One suitable row is enough. Running out of rows ends in the failure below, so the test
        // cannot pass without having compared anything.
        return;
    }
    FAIL() << "no kind picture with both kinds of pixel";
}

TEST_F(ItemPagesTest, TicksAndHideButtonsHidePointsAndMarkTheProjectModifiedWhenAFlagChanged)
{
    lw::TStyleForm* window = OpenFront();
    lw::StyleTree* front = Style("Front");
    QListWidget* points = Child(window, "DisplayPointListBox");
    points->item(1)->setCheckState(Qt::Checked);  // a user's tick on Neck, not selected
    EXPECT_EQ(Visible(*front), "1011");
    EXPECT_TRUE(form.IsModified());

    form.ClearModified();
    // Neck is hidden already, so it is the other three flags that change here and mark the project
    // modified.
    QTest::mouseClick(Child<QPushButton>(window, "HideAllPointsButton"), Qt::LeftButton);
    EXPECT_EQ(Rows(points, true), "Start(x)|Neck(x)|Shoulder(x)|Hem(x)");
    EXPECT_EQ(Visible(*front), "0000");
    EXPECT_TRUE(form.IsModified());
    Settle(window);
    // All point labels share one object name, so those whose text names no point of this style are
    // skipped.
    for (QLabel* label : window->findChildren<QLabel*>("PointLabel")) {
        if (front->FindPoint(lw::FromQt(label->text()))) {
            EXPECT_FALSE(label->isVisible()) << label->text().toStdString();
        }
    }

    form.ClearModified();
    QTest::mouseClick(Child<QPushButton>(window, "HideAllPointsButton"), Qt::LeftButton);
    EXPECT_FALSE(form.IsModified());  // nothing changed

    QTest::mouseClick(Child<QPushButton>(window, "HideNoPointsButton"), Qt::LeftButton);
    EXPECT_EQ(Rows(points, true), "Start|Neck|Shoulder|Hem");
    EXPECT_EQ(Visible(*front), "1111");
    EXPECT_TRUE(form.IsModified());
}

TEST_F(ItemPagesTest, TheObjectMenuAndTheLabelMenuHidePointsAndMarkTheProjectModified)
{
    lw::TStyleForm* window = OpenFront();
    lw::StyleTree* front = Style("Front");
    QListWidget* objects = Child(window, "ObjectListBox");
    // The menu's commands act on the current object, so the outline is selected before they are
    // triggered.
    objects->setCurrentRow(0);
    QMenu* menu = Child<QMenu>(window, "ObjectDisplayPointMenu");
    QStringList captions;
    for (QAction* action : menu->actions()) captions << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(captions.join("|").toStdString(),
              "Rename Object|-|Show Points|Hide Points|Show All Points|Hide All Points");
    // The action is triggered without opening the menu. Hiding the outline's points leaves none of
    // the style's four visible.
    Child<QAction>(window, "HidePoints1")->trigger();
    EXPECT_EQ(Visible(*front), "0000");
    EXPECT_TRUE(form.IsModified());
    form.ClearModified();
    Child<QAction>(window, "ShowAllPoints1")->trigger();
    EXPECT_EQ(Visible(*front), "1111");
    EXPECT_TRUE(form.IsModified());

    // The label's "Hide Point" hides the point whose label was right-clicked.
    form.ClearModified();
    QLabel* neck = nullptr;
    for (QLabel* label : window->findChildren<QLabel*>("PointLabel"))
        if (label->text() == "Neck") neck = label;
    ASSERT_NE(neck, nullptr);
    // Emitting the signal stands in for the right-click. Control comes back with the menu still
    // open, as the next check shows; a menu that blocked until closed would stall the test here.
    Q_EMIT neck->customContextMenuRequested(QPoint(1, 1));
    QMenu* labelMenu = Child<QMenu>(window, "DisplayPointMenu");
    EXPECT_TRUE(labelMenu->isVisible());
    Child<QAction>(window, "HidePoint1")->trigger();
    // Triggering an action from code does not close its menu, so it is closed by hand.
    labelMenu->close();
    EXPECT_EQ(Visible(*front), "1011");
    EXPECT_TRUE(form.IsModified());
    Settle(window);
    EXPECT_EQ(Rows(Child(window, "DisplayPointListBox"), true), "Start|Neck(x)|Shoulder|Hem");
}

TEST_F(ItemPagesTest, TheDimBoxHidesDimensionsFromTheListWhileTheyStayDrawnAndUntickingBringsThemBack)
{
    lw::TStyleForm* window = OpenFront();
    lw::StyleTree* front = Style("Front");
    // The dimension is built by hand with the name of a measurement, and its kind is what the Dim
    // box filters on.
    auto* dim = new lw::ObjectType;
    dim->Name = "Length";
    dim->Kind = lw::kDimObject;
    front->Data.Objects.Add(dim);  // before the outline
    window->RefreshObjectList();
    QListWidget* objects = Child(window, "ObjectListBox");
    EXPECT_EQ(Rows(objects), "Length|FrontOutline");
    Child<QCheckBox>(window, "DimCheckBox")->click();
    EXPECT_EQ(Rows(objects), "FrontOutline");
    EXPECT_EQ(dim->Vis, 1);  // still drawn
    // A tick on the remaining row hides the outline, not the unlisted dimension.
    objects->item(0)->setCheckState(Qt::Checked);
    // With the dimension unlisted, row 0 is the outline although the dimension still comes first
    // in the style. Matching rows to objects by plain position would hide the wrong one.
    EXPECT_EQ(front->FindObject("FrontOutline")->Vis, 0);
    EXPECT_EQ(dim->Vis, 1);
    EXPECT_TRUE(form.IsModified());
    Child<QCheckBox>(window, "DimCheckBox")->click();
    // The outline's tick survives the relisting, because it is read from the object and not from
    // the old row.
    EXPECT_EQ(Rows(objects, true), "Length|FrontOutline(x)");
}

TEST_F(ItemPagesTest, DeleteButtonsAskFirstAndNoLeavesEverythingWithANormalCursor)
{
    lw::TStyleForm* window = OpenFront();
    lw::StyleTree* front = Style("Front");
    const lw::pMacPointType extra = lw::MakePoint("Cord");
    extra->SetNameRaw("Extra");
    // The new point becomes the fifth, row 4, and no object uses it.
    front->AppendPoint(extra);
    window->RefreshPointList();
    QListWidget* points = Child(window, "DisplayPointListBox");
    points->setCurrentRow(4);
    Child(window, "ObjectListBox")->setCurrentRow(0);
    QListWidget* measures = Child(window, "EditMeasureListBox");
    measures->setCurrentRow(3);  // Spread, used by nothing
    for (const char* button : {"DeletePointButton", "DeleteObjButton", "DeleteMeasureButton"})
        QTest::mouseClick(Child<QPushButton>(window, button), Qt::LeftButton);
    // No answer has been scripted yet, and the display's reply counts as No. The exact trace also
    // shows that the three clicks caused no other display call.
    EXPECT_EQ(display.Trace(), "AskYesNo AskYesNo AskYesNo");
    EXPECT_EQ(display.calls()[0].args, (std::vector<std::string>{"Delete Point Extra", "Delete Point"}));
    // The caption's trailing space is part of the exact text compared.
    EXPECT_EQ(display.calls()[1].args,
              (std::vector<std::string>{"Delete Object FrontOutline", "Delete Object "}));
    EXPECT_EQ(display.calls()[2].args, (std::vector<std::string>{"Delete Measure Spread", "Delete Measure"}));
    // Null means that no override cursor is left on Qt's stack, so a refused delete must restore
    // whatever cursor it set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Rows(points), "Start|Neck|Shoulder|Hem|Extra");
    EXPECT_EQ(Rows(Child(window, "ObjectListBox")), "FrontOutline");
    EXPECT_EQ(measures->count(), 4);
    EXPECT_FALSE(form.IsModified());

    // Yes: the object leaves the style and its descendants.
    display.AnswerBool("AskYesNo", true);
    QTest::mouseClick(Child<QPushButton>(window, "DeleteObjButton"), Qt::LeftButton);
    EXPECT_EQ(front->FindObject("FrontOutline"), nullptr);
    // The first child style must lose its outline of the same name too, not just the style whose
    // window was used.
    EXPECT_EQ(lw::GetProject()->FirstPiece()->Root->FirstChild->FindObject("FrontOutline"), nullptr);
    EXPECT_EQ(Child(window, "ObjectListBox")->count(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ItemPagesTest, ARightPressSelectsTheRowWhoseItemTheContextMenuRenames)
{
    lw::TStyleForm* window = OpenFront();
    ShowPage(window, "PointTab", "PointControl", "EditPointTab");
    QListWidget* points = Child(window, "DisplayPointListBox");
    // Starts on another row, so that the move to row 1 can only come from the right press.
    points->setCurrentRow(3);
    const QPoint at = points->visualItemRect(points->item(1)).center();
    QTest::mousePress(points->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(points->viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(points->currentRow(), 1);
    // QTest's mouse calls do not create a context menu event, so it is sent separately, with the
    // same spot given in local and in global coordinates.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, points->viewport()->mapToGlobal(at));
    QApplication::sendEvent(points->viewport(), &menu);
    EXPECT_EQ(display.CallCount("RenamePoint"), 1);
    // The argument is recorded just as "ptr", so it is the current row checked above that ties the
    // call to Neck.
    EXPECT_EQ(display.LastCall("RenamePoint").args.at(0), "ptr");
}

TEST_F(ItemPagesTest, AProjectWithOnlyTheNoneMeasurementListsNoneAndATableMeasurementAddsOneRow)
{
    // No file is opened here: the window shows the project that the main form already has after
    // the start dialog.
    lw::TStyleForm* window = OpenCurrent(lw::GetProject()->FirstPiece()->Root);
    QListWidget* measures = Child(window, "EditMeasureListBox");
    EXPECT_EQ(measures->count(), 0);
    const int tableRow = KindRow(lw::MeasureWidgetList, "STATIC");
    ASSERT_GE(tableRow, 0);
    lw::DefComponentType* entry = lw::FindByDefinitionName("STATIC");
    ASSERT_NE(entry, nullptr);
    // A press on a disabled kind adds nothing, so the kind is enabled before its row is pressed.
    entry->Enabled = true;
    ShowPage(window, "MeasureTab", "MeasureControl", "AddMeasureTab");
    PressRow(Child(window, "MeasureListBox"), tableRow);
    // A table measurement goes to its own editor and not to the one shared by other kinds, hence
    // the zero count next to it.
    EXPECT_EQ(display.CallCount("EditMeasureTables"), 1);
    EXPECT_EQ(display.CallCount("EditItemWithDefinition"), 0);
    EXPECT_EQ(display.LastCall("EditMeasureTables").args.at(0), "New");
    Settle(window);
    // The list was empty before, so this single row is the new measurement with its zero value.
    EXPECT_EQ(Rows(measures), "New (0.000)");
}

TEST_F(ItemPagesTest, EditButtonAndFacadeEditTheSelectedOutlineAndBuildingGreysTheObjectPageAndKinds)
{
    lw::TStyleForm* window = OpenFront();
    ShowPage(window, "ObjectTab", "AddObjectPage", "ObjDisplayTab");
    Child(window, "ObjectListBox")->setCurrentRow(0);
    Child<QPushButton>(window, "EditObjectButton")->click();
    ASSERT_TRUE(window->IsBuildingObject());
    // Tells an edit of an existing object from the building of a new one; the next check shows
    // that it works on the style's own object.
    EXPECT_TRUE(window->Build().EditingExisting);
    EXPECT_EQ(window->Build().BuiltObject, Style("Front")->FindObject("FrontOutline"));
    // While building, the object page's controls and the kind lists are disabled, the kinds greyed.
    for (const char* name :
         {"EditObjectButton", "DeleteObjButton", "ObjectCheckBox", "DimCheckBox", "ObjectListBox"})
        EXPECT_FALSE(Child<QWidget>(window, name)->isEnabled()) << name;
    QListWidget* kinds = Child(window, "PointListBox");
    lw::DefinitionClass* cord = Definition(lw::PointWidgetList, "Cord");
    const int cordRow = KindRow(lw::PointWidgetList, "Cord");
    const auto picture = [&] {
        return kinds->item(cordRow)->data(Qt::DecorationRole).value<QPixmap>().toImage();
    };
    // Cord's own enabled flag is not touched in this test: the build in progress is what greys the
    // picture, and cancelling brings the normal glyph back.
    EXPECT_EQ(picture(), lw::DefinitionGlyph(*cord, 1).toImage());
    window->CancelButtonClick();
    Settle(window);
    EXPECT_FALSE(window->IsBuildingObject());
    for (const char* name :
         {"EditObjectButton", "DeleteObjButton", "ObjectCheckBox", "DimCheckBox", "ObjectListBox"})
        EXPECT_TRUE(Child<QWidget>(window, name)->isEnabled()) << name;
    EXPECT_EQ(picture(), lw::DefinitionGlyph(*cord, 0).toImage());

    // The facade's Edit Object picks the name in a list and edits it in the active window.
    lwtest::ScriptedDisplay lists;
    lists.AnswerBool("ListShow", true);
    lists.AnswerText("ListSelectedText", "FrontOutline");
    lw::EditObjectFromList(lists);
    EXPECT_TRUE(window->IsBuildingObject());
    EXPECT_TRUE(window->Build().EditingExisting);
    // Ends the edit, so the window is not torn down in the middle of a build.
    window->CancelButtonClick();
}

// Long's window edits the outline that Front's Delete removes from Front and every descendant style:
// Long's edit is abandoned first, so that its OK and Cancel touch nothing freed.
TEST_F(ItemPagesTest, DeletingAnObjectThatAnotherWindowEditsEndsThatEditFirst)
{
    lw::TStyleForm* front = OpenFront();
    lw::StyleTree* longStyle = Style("Front")->FirstChild;
    ASSERT_NE(longStyle, nullptr);
    ASSERT_EQ(longStyle->Data.Caption, "Long");
    // Opened directly and not through OpenCurrent, so the current style stays Front while Long's
    // window is open beside it.
    lw::TStyleForm* longWindow = lw::OpenStyleWindow(longStyle);
    Settle(longWindow);
    ASSERT_TRUE(longWindow->EditObjectByName("FrontOutline"));
    ASSERT_TRUE(longWindow->IsBuildingObject());
    // Front's list and button, as a user reaches them.
    ShowPage(front, "ObjectTab", "AddObjectPage", "ObjDisplayTab");
    Child(front, "ObjectListBox")->setCurrentRow(0);
    display.AnswerBool("AskYesNo", true);
    Child<QPushButton>(front, "DeleteObjButton")->click();
    EXPECT_EQ(Style("Front")->FindObject("FrontOutline"), nullptr);
    EXPECT_EQ(longStyle->FindObject("FrontOutline"), nullptr);
    EXPECT_FALSE(longWindow->IsBuildingObject());
    // The pointer must be dropped together with the build state, since the object it named has
    // been removed from the style.
    EXPECT_EQ(longWindow->Build().BuiltObject, nullptr);
    // With the edit ended, both buttons must find nothing to do. The last check makes sure that OK
    // does not put the outline back.
    longWindow->OkButtonClick();
    longWindow->CancelButtonClick();
    Settle(longWindow);
    EXPECT_EQ(longStyle->FindObject("FrontOutline"), nullptr);
}

}  // namespace
