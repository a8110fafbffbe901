// The "Add..." menus: one item per widget definition with an icon, their enabled states, and what a
// chosen item adds to the project.
#include "mainwindowfixture.h"
#include "startdialoganswer.h"

#include "model/measures.h"
#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/defbuttons.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/modaldriver.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using lwtest::MainWindowFixture;

// Works on the main window's form and the fixture's display, which records the calls made to it
// and gives prepared answers. A test usually builds the menus, selects a style, prepares the
// editor's answer and then triggers an item.
class AddMenusTest : public MainWindowFixture {
protected:
    // The current style is held in globals that outlive the test, so they are reset here for the
    // next one. This body runs before the base fixture is torn down, while display still exists.
    ~AddMenusTest() override
    {
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
        display.editAction = nullptr;
    }
    QMenu* Menu(const char* name) const { return form.findChild<QMenu*>(name); }
    // The titles of the definitions with an icon, in list order.
    static std::vector<std::string> TitlesWithIcons(const lw::DefinitionList& list)
    {
        std::vector<std::string> titles;
        for (const lw::DefinitionClass* definition : list)
            if (definition && !definition->Icon.empty()) titles.push_back(definition->Title);
        return titles;
    }
    static std::vector<std::string> Captions(const QMenu* menu)
    {
        std::vector<std::string> captions;
        for (const QAction* item : menu->actions()) captions.push_back(item->text().toStdString());
        return captions;
    }
    // Finds an item by its visible title, such as "Distance", not by the definition's type, which
    // is "DIST" for the same item. A missing title is recorded as a test failure.
    QAction* Item(const char* menu, const char* title) const
    {
        for (QAction* item : Menu(menu)->actions())
            if (item->text() == title) return item;
        ADD_FAILURE() << title;
        return nullptr;
    }
    lw::StyleTree* Base() const { return lw::GetProject()->FirstPiece()->Root; }
    // The caption is looked for in the first piece, whose index is 0. Setting the two globals does
    // not touch the menus by itself, so UpdateCommandStates follows to bring the items' enabled
    // states in line with the new style.
    void SelectStyle(const std::string& caption)
    {
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = caption;
        form.UpdateCommandStates();
    }
    // The user's OK in the editor: the item gets this name.
    void NameEditedItem(const std::string& name)
    {
        // The name is captured by value because the action runs later, when a triggered item opens
        // the editor, and the caller's string may be gone by then.
        display.editAction = [name](lw::LoomwiseRoot& item) { item.SetNameRaw(name); };
    }
    size_t MeasureCount() const { return lw::GetProject()->Measurements.size(); }
};

TEST_F(AddMenusTest, OneItemPerDefinitionWithAnIconInListOrder)
{
    form.BuildAddMenus();
    struct Case {
        const char* menu;
        const lw::DefinitionList* list;
    };
    for (const Case& c :
         {Case{"AddMeasureMenu", &lw::MeasureWidgetList}, Case{"AddPointMenu", &lw::PointWidgetList}}) {
        SCOPED_TRACE(c.menu);
        ASSERT_NE(Menu(c.menu), nullptr);
        const std::vector<std::string> expected = TitlesWithIcons(*c.list);
        // Two empty lists would compare equal below, so the test first makes sure that there are
        // titles to compare.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Captions(Menu(c.menu)), expected);
        for (QAction* item : Menu(c.menu)->actions()) {
            SCOPED_TRACE(item->text().toStdString());
            EXPECT_FALSE(item->icon().isNull());
        }
    }
    // One shared list holds the entries of both menus, so its size must be the sum of the two.
    const size_t total =
        TitlesWithIcons(lw::MeasureWidgetList).size() + TitlesWithIcons(lw::PointWidgetList).size();
    EXPECT_EQ(lw::DefButtonList().size(), total);
    // The hint of the definition is the item's status tip; each entry is found by its definition's name.
    for (const lw::DefinitionClass* definition : lw::PointWidgetList) {
        // Definitions without an icon have no entry to look up.
        if (definition->Icon.empty()) continue;
        const lw::DefComponentType* entry = lw::FindByDefinitionName(definition->Type);
        ASSERT_NE(entry, nullptr) << definition->Type;
        EXPECT_EQ(entry->Definition, definition);
        ASSERT_NE(entry->MenuItem, nullptr);
        EXPECT_EQ(entry->MenuItem->statusTip().toStdString(), definition->IconHint);
    }
    EXPECT_EQ(lw::FindByDefinitionName("no such kind"), nullptr);
}

TEST_F(AddMenusTest, ADefinitionWithoutIconGetsNoItem)
{
    lw::DefinitionClass* first = lw::PointWidgetList.PeekHead();
    ASSERT_NE(first, nullptr);
    const std::string title = first->Title;
    // The icon is cleared before the menus are built, because the build is what decides which
    // definitions get an item.
    first->Icon.clear();
    form.BuildAddMenus();
    for (const std::string& caption : Captions(Menu("AddPointMenu"))) EXPECT_NE(caption, title);
    EXPECT_EQ(lw::FindByDefinitionName(first->Type), nullptr);
}

TEST_F(AddMenusTest, RebuildingLeavesOnlyTheNewItemsAndEntries)
{
    form.BuildAddMenus();
    const size_t entries = lw::DefButtonList().size();
    const std::vector<std::string> captions = Captions(Menu("AddPointMenu"));
    // A QPointer turns null when its object is destroyed. It therefore shows that rebuilding
    // deletes the old item, where a check of the menu alone would show just that it was taken out.
    QPointer<QAction> old = Menu("AddPointMenu")->actions().front();
    // Rebuilding twice shows that nothing piles up: the entry count and the captions must equal
    // those of the first build, not a multiple of them.
    form.RebuildAddMenus();
    form.RebuildAddMenus();
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(lw::DefButtonList().size(), entries);
    EXPECT_EQ(Captions(Menu("AddPointMenu")), captions);
    // An entry that still pointed to an item of an earlier build would be found in neither menu.
    for (const lw::DefComponentType& entry : lw::DefButtonList()) {
        EXPECT_TRUE(Menu("AddPointMenu")->actions().contains(entry.MenuItem) ||
                    Menu("AddMeasureMenu")->actions().contains(entry.MenuItem));
    }
}

TEST_F(AddMenusTest, AnItemIsEnabledWhenTheStyleHasTheReferencePointsItsKindNeeds)
{
    form.BuildAddMenus();
    // No style has been selected yet, so the items start out disabled.
    for (const lw::DefComponentType& entry : lw::DefButtonList()) EXPECT_FALSE(entry.MenuItem->isEnabled());
    // The rounds build on each other: the first adds nothing, the second adds P1 and the third P2,
    // so the style has 1, 2 and then 3 points including Start.
    for (const int added : {0, 1, 2}) {
        SCOPED_TRACE(added);
        if (added > 0) {
            lw::pMacPointType point = lw::MakePoint("Cord");
            point->SetNameRaw("P" + std::to_string(added));
            Base()->AppendPoint(point);
        }
        // Selecting the style again has the enabled states worked out anew from the points it has
        // now.
        SelectStyle(Base()->Data.Caption);
        const int n = 1 + added;  // with Start
        for (const lw::DefComponentType& entry : lw::DefButtonList()) {
            SCOPED_TRACE(entry.Definition->Type);
            // An item needs one point fewer than its definition's Points list counts. With k = 3
            // it is disabled while the style has just Start (1 >= 2 fails) and enabled once P1 is
            // there (2 >= 2).
            const int k = lw::ListCount(entry.Definition->Points);
            EXPECT_EQ(entry.MenuItem->isEnabled(), n >= k - 1);
            EXPECT_EQ(entry.Enabled, n >= k - 1);
        }
    }
}

TEST_F(AddMenusTest, ACancelledEditorOrAnAcceptedNamelessItemAddsNothing)
{
    form.BuildAddMenus();
    SelectStyle(Base()->Data.Caption);
    const size_t measures = MeasureCount();
    const size_t points = Base()->Data.Points.size();
    struct Case {
        const char* name;
        bool accepted;
    };
    // No edit action is set in this test, so the item keeps its empty name even when the editor is
    // accepted. Acceptance alone must not add it.
    for (const Case& c : {Case{"cancelled", false}, Case{"accepted without name", true}}) {
        SCOPED_TRACE(c.name);
        // Forgetting the calls of the previous case lets the count of 2 below stand for this
        // case's two triggers.
        display.ClearCalls();
        display.AnswerBool("EditItemWithDefinition", c.accepted);
        Item("AddMeasureMenu", "Distance")->trigger();
        display.AnswerBool("EditItemWithDefinition", c.accepted);
        Item("AddPointMenu", "Coordinate")->trigger();
        EXPECT_EQ(display.CallCount("EditItemWithDefinition"), 2);
        EXPECT_EQ(display.LastCall("EditItemWithDefinition").args,
                  (std::vector<std::string>{"false", "ptr", "ptr", "0", "0"}));
        EXPECT_EQ(MeasureCount(), measures);
        EXPECT_EQ(Base()->Data.Points.size(), points);
    }
    // The one index belongs to Start.
    EXPECT_EQ(lw::GetProject()->PointArraySize(), 1);  // no empty name took an index
}

TEST_F(AddMenusTest, WithoutACurrentStyleNothingIsAdded)
{
    form.BuildAddMenus();
    SelectStyle(Base()->Data.Caption);
    QAction* item = Item("AddMeasureMenu", "Distance");
    // The name changes without UpdateCommandStates, so the item keeps the enabled state it got
    // from the valid selection. The trigger thus tests that the handler itself looks for the
    // current style, and gives up before opening the editor.
    lw::CurrentStyleName = "Gone";
    display.AnswerBool("EditItemWithDefinition", true);
    NameEditedItem("Chest");
    item->trigger();
    EXPECT_EQ(display.CallCount("EditItemWithDefinition"), 0);
    EXPECT_EQ(lw::GetProject()->FindMeasure("Chest"), nullptr);
}

TEST_F(AddMenusTest, AnAcceptedMeasurementGoesToTheEndOfTheList)
{
    form.BuildAddMenus();
    SelectStyle(Base()->Data.Caption);
    display.AnswerBool("EditItemWithDefinition", true);
    NameEditedItem("Chest");
    Item("AddMeasureMenu", "Distance")->trigger();
    ASSERT_NE(lw::GetProject()->FindMeasure("Chest"), nullptr);
    // Looking at the back of the list checks the position as well as the presence: a new
    // measurement is appended, not sorted in by name.
    EXPECT_EQ(lw::GetProject()->Measurements.back()->Name, "Chest");
    EXPECT_EQ(lw::GetProject()->Measurements.back()->GetType(), "DIST");
    EXPECT_TRUE(form.IsModified());
}

TEST_F(AddMenusTest, StaticAddsAUniqueNewMeasurementAndOpensTheTables)
{
    form.BuildAddMenus();
    SelectStyle(Base()->Data.Caption);
    // This kind skips the item editor: the measurement is created at once and the measurement
    // tables open on it. No editor answer or name is therefore prepared.
    const lw::DefComponentType* entry = lw::FindByDefinitionName("STATIC");
    ASSERT_NE(entry, nullptr);
    entry->MenuItem->trigger();
    // The second trigger meets the name "New" already taken and has to make it unique, which gives
    // "New(2)".
    entry->MenuItem->trigger();
    EXPECT_EQ(display.CallCount("EditItemWithDefinition"), 0);
    ASSERT_EQ(display.CallCount("EditMeasureTables"), 2);
    EXPECT_EQ(display.LastCall("EditMeasureTables").args[0], "New(2)");
    ASSERT_NE(lw::GetProject()->FindMeasure("New"), nullptr);
    EXPECT_EQ(lw::GetProject()->FindMeasure("New")->GetType(), "STATIC");
    EXPECT_NE(lw::GetProject()->FindMeasure("New(2)"), nullptr);
}

TEST_F(AddMenusTest, ANewPointReachesEveryDescendantStyleAndNoSibling)
{
    // The tree is the base style with Left and Right below it, and LeftChild below Left. Adding to
    // Left must reach LeftChild, but neither Right beside it nor the base above it.
    lw::StyleTree* left = Base()->AddSubStyle("Left");
    lw::StyleTree* right = Base()->AddSubStyle("Right");
    lw::StyleTree* leftChild = left->AddSubStyle("LeftChild");
    form.BuildAddMenus();
    SelectStyle("Left");
    display.AnswerBool("EditItemWithDefinition", true);
    NameEditedItem("P");
    Item("AddPointMenu", "Coordinate")->trigger();
    EXPECT_NE(left->FindPoint("P"), nullptr);
    EXPECT_EQ(left->Data.Points.back()->Name, "P");
    ASSERT_NE(leftChild->FindPoint("P"), nullptr);
    EXPECT_NE(leftChild->FindPoint("P"), left->FindPoint("P"));  // an inherited copy
    EXPECT_EQ(right->FindPoint("P"), nullptr);
    EXPECT_EQ(Base()->FindPoint("P"), nullptr);
    // The two entries are Start and P. P exists in both Left and LeftChild but takes a single
    // index, since the copies share the name.
    EXPECT_EQ(lw::GetProject()->PointArraySize(), 2);
}

TEST_F(AddMenusTest, TheStartWidgetAddsNothing)
{
    // The default Start widget has no icon; given one it has an item, which does nothing.
    lw::DefinitionClass* start = lw::FindByName(lw::PointWidgetList, "Start");
    const lw::DefinitionClass* cord = lw::FindByName(lw::PointWidgetList, "Cord");
    ASSERT_NE(start, nullptr);
    ASSERT_NE(cord, nullptr);
    // The size and glyph count are taken over along with the image, so that they fit the borrowed
    // icon. This comes before the build, or Start would get no item.
    start->Icon = cord->Icon;
    start->IconWidth = cord->IconWidth;
    start->IconHeight = cord->IconHeight;
    start->NumberOfIconGlpyhs = cord->NumberOfIconGlpyhs;
    form.BuildAddMenus();
    SelectStyle(Base()->Data.Caption);
    const lw::DefComponentType* entry = lw::FindByDefinitionName("Start");
    ASSERT_NE(entry, nullptr);
    const size_t points = Base()->Data.Points.size();
    entry->MenuItem->trigger();
    // Neither the editor nor the point list may be touched, although the item exists and is
    // triggered.
    EXPECT_EQ(display.CallCount("EditItemWithDefinition"), 0);
    EXPECT_EQ(Base()->Data.Points.size(), points);
}

// The whole way with the real facade and editor: Point > Add... > Coordinate, a name typed, OK.
TEST_F(AddMenusTest, ACoordinatePointAddedThroughTheEditorStartsFromTheNewestPoint)
{
    ASSERT_TRUE(form.OpenProject(lwtest::DataPath("ui/stylewindow.lw4").string()));
    form.BuildAddMenus();
    SelectStyle("Front");
    lw::LwDisplayImp facade;
    // Puts the real facade in place of the fixture's recording display, so the trigger opens the
    // actual editor. It is declared after the facade and so is destroyed before it.
    const lw::ScopedDisplay installed(&facade);
    // Registered ahead of the trigger, since the editor runs modally inside it and the callback
    // has to type and press OK meanwhile.
    lwtest::WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "CustomMeasureForm");
        auto* name = dialog->findChild<QLineEdit*>("NameEdit");
        ASSERT_NE(name, nullptr);
        // The name box must have the focus on opening, so that the user can type the name straight
        // away.
        EXPECT_EQ(dialog->focusWidget(), name);
        QTest::keyClicks(name, "Waist");
        auto* from = dialog->findChild<QComboBox*>("From");
        ASSERT_NE(from, nullptr);
        // Hem is the newest point of the style at this moment, and the editor offers it without
        // being asked.
        EXPECT_EQ(from->currentText(), "Hem");
        lwtest::Click(dialog, "OkButton");
    });
    Item("AddPointMenu", "Coordinate")->trigger();
    lw::StyleTree* front = lw::GetProject()->FindPiece("Front")->Root;
    const lw::pMacPointType point = front->FindPoint("Waist");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetType(), "Cord");
    // The test never touched the From box, so this shows that the preset reference is stored with
    // the point when OK is pressed.
    EXPECT_EQ(point->GetPointParam("From"), "Hem");
    EXPECT_EQ(front->Data.Points.back(), point);
}

}  // namespace
