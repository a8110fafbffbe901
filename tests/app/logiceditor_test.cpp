// The logic editor in the real main window with the program's facade: opened on a fixture project as
// a designer opens it, its changes reach the project's modified flag also when it is cancelled.
#include "mainwindowfixture.h"

#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/editors/logicrules.h"

#include "../ui/modaldriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

class LogicEditorTest : public lwtest::MainWindowFixture {
protected:
    LogicEditorTest()
    {
        EXPECT_TRUE(form.OpenProject(lwtest::DataPath("ui/logiceditor.lw4").string()));
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = "Front";
        form.ClearModified();
    }
    ~LogicEditorTest() override { lw::logicShowAllPoints = false; }

    static QStringList Rows(QWidget* dialog, const char* name)
    {
        QStringList rows;
        auto* list = dialog->findChild<QListWidget*>(name);
        for (int row = 0; list && row < list->count(); ++row) rows << list->item(row)->text();
        return rows;
    }
    lw::pMacPointType Step(const char* name) const
    {
        return lw::GetProject()->CurrentStyle()->FindPoint(name);
    }

    lw::LwDisplayImp facade;
    lw::ScopedDisplay real{&facade};
};

TEST_F(LogicEditorTest, ShowsTheFixturesStepsResultsAndJump)
{
    lwtest::WhenModal([](QWidget* dialog) {
        EXPECT_EQ(Rows(dialog, "IfPointList"), QStringList({"WaistCheck", "BustCheck"}));
        dialog->findChild<QListWidget*>("IfPointList")->setCurrentRow(0);
        EXPECT_EQ(Rows(dialog, "TrueListBox"),
                  QStringList({"HalfWaist = Waist/2", "Ease", "* WideHip = Hip + 2"}));
        dialog->findChild<QCheckBox*>("ShowPoints")->click();
        dialog->findChild<QListWidget*>("IfPointList")->setCurrentRow(5);
        EXPECT_EQ(dialog->findChild<QComboBox*>("DoCombo")->currentText(), "Neck");
        lwtest::Click(dialog, "Cancel");
    });
    // Opened on a step of the short list: the editor keeps the short list, with that step selected.
    EXPECT_FALSE(lw::theDisplay->EditPoint(Step("WaistCheck"), 0, 0));
    EXPECT_FALSE(form.IsModified()) << "nothing changed";
}

TEST_F(LogicEditorTest, CancelAfterAChangeLeavesTheProjectModified)
{
    lwtest::WhenModal([](QWidget* dialog) {
        dialog->findChild<QListWidget*>("IfPointList")->item(1)->setCheckState(Qt::Checked);
        lwtest::Click(dialog, "Cancel");
    });
    EXPECT_FALSE(facade.EditLogicPoint(0));
    EXPECT_TRUE(Step("BustCheck")->UseParent);
    EXPECT_TRUE(form.IsModified());
    EXPECT_FALSE(lw::logicEditorOpen);
}

TEST_F(LogicEditorTest, OkLeavesTheProjectModified)
{
    lwtest::WhenModal([](QWidget* dialog) { lwtest::Click(dialog, "OkButton"); });
    EXPECT_TRUE(facade.EditLogicPoint(0));
    EXPECT_TRUE(form.IsModified());
}

}  // namespace
