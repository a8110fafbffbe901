// The form base: window, panel and paint-box geometry restored from and saved to the settings store.
#include "ui/dialogs/geometrykeeper.h"
#include "foundation/settings.h"
#include "support/testsupport.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Checks how a GeometryKeeper moves the geometry of a window and its named panels to and from a
// settings store. Each key joins the window's object name, the object's own name and the property,
// so the object names must be set before the keeper works. The number given with a panel is saved
// as its Align. A restore reads the store and allows one further save, and destruction saves as
// well, so window and store must outlive the keeper.
class GeometryKeeperTest : public ::testing::Test {
protected:
    GeometryKeeperTest()
    {
        window.setObjectName("ViewForm");
        window.setGeometry(10, 20, 300, 200);
        for (const char* name : {"RightPanel", "PicturePanel"}) {
            auto* panel = new QWidget(&window);
            panel->setObjectName(name);
            panel->setGeometry(5, 6, 70, 80);
        }
    }
    QWidget* Panel(const char* name) { return window.findChild<QWidget*>(name); }

    // The order matters: the store's file lies in this directory, and members are destroyed in
    // reverse, so the store goes before its folder.
    lwtest::TempDir dir;
    lw::Sql store{lw::Sql::FilePath{dir.str() + "/LW.cfg"}, "LOOMWISE"};
    QWidget window;
};

TEST_F(GeometryKeeperTest, StoredNumbersAreTruncatedAndMinusOneKeepsTheDesign)
{
    struct Case {
        const char* key;
        double stored;
        int expected;
    };
    // Fractions are cut off, not rounded: 120.7 gives 120. The stored -1 counts as no value, so
    // the top stays at 20.
    const Case cases[] = {
        {"ViewFormViewFormLeft", 120.7, 120},
        {"ViewFormViewFormTop", -1, 20},
        {"ViewFormViewFormWidth", 410.2, 410},
        {"ViewFormRightPanelHeight", 99.9, 99},
    };
    for (const Case& c : cases) store.WriteFloat(c.key, c.stored);
    lw::GeometryKeeper keeper(&window, {{"RightPanel", 4}, {"PicturePanel", 3}}, &store);
    keeper.RestorePositions();
    EXPECT_EQ(window.pos().x(), 120);
    EXPECT_EQ(window.pos().y(), 20);
    EXPECT_EQ(window.size().width(), 410);
    EXPECT_EQ(window.size().height(), 200);  // no key: the design stays
    EXPECT_EQ(Panel("RightPanel")->height(), 99);
    EXPECT_EQ(Panel("RightPanel")->width(), 70);
}

// A window stored while it was never laid out (112 x 68) would come back too small to use.
TEST_F(GeometryKeeperTest, SizesBelowTheMinimumAreIgnored)
{
    window.setMinimumSize(250, 150);
    Panel("RightPanel")->setMinimumWidth(60);
    struct Case {
        const char* key;
        double stored;
    };
    // Each size is judged alone: width 59 is below the panel's minimum of 60 and is dropped, while
    // its height of 30 is still taken.
    const Case cases[] = {
        {"ViewFormViewFormWidth", 112},
        {"ViewFormViewFormHeight", 68},
        {"ViewFormRightPanelWidth", 59},
        {"ViewFormRightPanelHeight", 30},  // no minimum height: restored
    };
    for (const Case& c : cases) store.WriteFloat(c.key, c.stored);
    lw::GeometryKeeper keeper(&window, {{"RightPanel", 4}}, &store);
    keeper.RestorePositions();
    EXPECT_EQ(window.size(), QSize(300, 200));
    EXPECT_EQ(Panel("RightPanel")->size(), QSize(70, 30));
    store.WriteFloat("ViewFormViewFormWidth", 250);  // the minimum itself is a size
    keeper.RestorePositions();
    EXPECT_EQ(window.width(), 250);
}

TEST_F(GeometryKeeperTest, PicturePanelAndAlignAreWrittenButNeverRead)
{
    store.WriteFloat("ViewFormPicturePanelWidth", 500);
    store.WriteFloat("ViewFormRightPanelAlign", 1);
    lw::GeometryKeeper keeper(&window, {{"RightPanel", 4}, {"PicturePanel", 3}}, &store);
    keeper.RestorePositions();
    EXPECT_EQ(Panel("PicturePanel")->width(), 70);
    keeper.SavePositions();
    // The stored 500 was not applied, so saving replaces it with the panel's actual width of 70.
    EXPECT_EQ(store.ReadFloat("ViewFormPicturePanelWidth", -1), 70);
    EXPECT_EQ(store.ReadFloat("ViewFormPicturePanelAlign", -1), 3);
    EXPECT_EQ(store.ReadFloat("ViewFormRightPanelAlign", -1), 4);
    EXPECT_EQ(store.ReadFloat("ViewFormViewFormAlign", -1), 0);
    EXPECT_EQ(store.ReadFloat("ViewFormViewFormWidth", -1), 300);
    EXPECT_EQ(store.ReadFloat("ViewFormViewFormLeft", -1), 10);
}

TEST_F(GeometryKeeperTest, SavedOnceBetweenRestoresAndWhenDestroyed)
{
    {
        lw::GeometryKeeper keeper(&window, {}, &store);
        keeper.SavePositions();
        EXPECT_TRUE(keeper.Saved());
        window.resize(640, 480);
        keeper.SavePositions();  // the second request writes nothing
        EXPECT_EQ(store.ReadFloat("ViewFormViewFormWidth", -1), 300);
        // Restoring brings back the stored 300 over the resized 640 and clears the saved mark, so
        // the destructor can write the later 500.
        keeper.RestorePositions();
        EXPECT_FALSE(keeper.Saved());
        EXPECT_EQ(window.size().width(), 300);
        window.resize(500, 400);
    }  // destruction saves
    EXPECT_EQ(store.ReadFloat("ViewFormViewFormWidth", -1), 500);
}

TEST_F(GeometryKeeperTest, SizesDoNotGrowFromRunToRun)
{
    for (int run = 0; run < 3; ++run) {
        QWidget each;
        each.setObjectName("ViewForm");
        each.resize(333, 222);
        // Declared after the window, the keeper is destroyed first and saves while the window
        // still exists. The next round restores that size, so any difference between what is saved
        // and what is set would show.
        lw::GeometryKeeper keeper(&each, {}, &store);
        keeper.RestorePositions();
        EXPECT_EQ(each.size(), QSize(333, 222)) << run;
    }
}

}  // namespace
