// The Manage Widget dialog from the Customize menu: its lists and details, Import through the file
// dialog with the replace question, Delete, a file that cannot be read, and the "Add..." menus and the
// command states after the command.
#include "mainwindowfixture.h"

#include "model/definitions.h"
#include "ui/defbuttons.h"
#include "ui/modaldriver.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;
using lwtest::MainWindowFixture;

// Works the modal Manage Widget dialog from inside: RunCommand hands a test's steps to the dialog
// while the menu command is still running, and returns after "Ok" has closed it. Import takes its
// files from the scripted file dialogs in the order they were queued. The imported definitions go
// into the global lists PointWidgetList and MeasureWidgetList, and the "Add..." menu entries point
// into these lists, so the tests compare the dialog, the lists and the menus after each change.
// The constructor builds these menus first, since the base fixture does not.
class ManageWidgetTest : public MainWindowFixture {
protected:
    ManageWidgetTest() { form.BuildAddMenus(); }
    std::string Fixture(const char* file) const
    {
        return lwtest::DataPath(std::string("app/gadget/") + file).string();
    }
    // A missing list is recorded as a failure and then read as empty, with the null check in the
    // loop preventing a crash. An expected empty list can therefore not hide a wrong name.
    static std::vector<std::string> Lines(QWidget* dialog, const char* name)
    {
        std::vector<std::string> lines;
        auto* list = dialog->findChild<QListWidget*>(name);
        EXPECT_NE(list, nullptr) << name;
        for (int row = 0; list && row < list->count(); ++row)
            lines.push_back(list->item(row)->text().toStdString());
        return lines;
    }
    // The dialog shows its details in labels and in a text box; trying both kinds lets tests read
    // either by name. An unknown name fails the test and gives an empty text.
    static std::string Text(QWidget* dialog, const char* name)
    {
        if (auto* label = dialog->findChild<QLabel*>(name)) return label->text().toStdString();
        if (auto* memo = dialog->findChild<QPlainTextEdit*>(name)) return memo->toPlainText().toStdString();
        ADD_FAILURE() << name;
        return {};
    }
    // Runs the command; the action works in the dialog, then "Ok" closes it.
    void RunCommand(const std::function<void(QWidget*)>& action)
    {
        // Has to be set up before the trigger, which does not return while the dialog is open. For
        // the same reason the lambda may hold the caller's action by reference.
        lwtest::WhenModal([&](QWidget* dialog) {
            action(dialog);
            lwtest::Click(dialog, "BitBtn1");
        });
        form.findChild<QAction*>("ManageGadget")->trigger();
    }
    std::vector<std::string> MenuCaptions(const char* menu) const
    {
        std::vector<std::string> captions;
        for (const QAction* item : form.findChild<QMenu*>(menu)->actions())
            captions.push_back(item->text().toStdString());
        return captions;
    }
    bool InMenu(const char* menu, const char* caption) const
    {
        const std::vector<std::string> captions = MenuCaptions(menu);
        return std::count(captions.begin(), captions.end(), caption) > 0;
    }
    // Every "Add..." entry stands for a definition that one of the lists still holds.
    static bool EntriesPointIntoTheLists()
    {
        // Definitions are compared by address and not read, so an entry whose definition has been
        // deleted can be detected without touching it. With no entries at all the answer is true.
        for (const lw::DefComponentType& entry : lw::DefButtonList()) {
            bool held = false;
            for (const lw::DefinitionList* list : {&lw::PointWidgetList, &lw::MeasureWidgetList})
                for (const lw::DefinitionClass* definition : *list)
                    held = held || definition == entry.Definition;
            if (!held) return false;
        }
        return true;
    }
};

TEST_F(ManageWidgetTest, ImportedPackagesAreListedWithTheirWidgetsAndTheDefaultsAreNot)
{
    // The two Import clicks take these in turn: the first gets tailor.lwd, the second blank.lwd.
    dialogs->answers = {Fixture("tailor.lwd"), Fixture("blank.lwd")};
    RunCommand([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Manage Widget");
        EXPECT_TRUE(Lines(dialog, "PackageList").empty());  // the default packages are not listed
        EXPECT_FALSE(dialog->findChild<QWidget*>("DeleteButton")->isEnabled());
        lwtest::Click(dialog, "Import");
        lwtest::Click(dialog, "Import");
        EXPECT_EQ(Lines(dialog, "PackageList"), (std::vector<std::string>{"Tailor Pack", "Blank"}));
        // The first package is still the selected one after the second import. Its points come
        // first, in rows 0 and 1, then its measures, in rows 2 and 3, which is why "Notch Mark"
        // appears twice.
        EXPECT_EQ(Lines(dialog, "GadgetList"),
                  (std::vector<std::string>{"Dart Tip", "Notch Mark", "Ease", "Notch Mark"}));
        EXPECT_EQ(Text(dialog, "VersionLabel"), "2.1.0.0");
        EXPECT_EQ(Text(dialog, "WidgetVersionLabel"), "1.0");
        EXPECT_EQ(Text(dialog, "GadgetDescription"), "The tip of a dart");
        // Row 0, "Dart Tip", is a point, and the second button of the group stands for points. Row
        // 2, "Ease", is a measure and must check the first button instead.
        EXPECT_TRUE(
            dialog->findChild<QGroupBox*>("TypeRadio")->findChildren<QRadioButton*>()[1]->isChecked());
        dialog->findChild<QListWidget*>("GadgetList")->setCurrentRow(2);
        EXPECT_EQ(Text(dialog, "GadgetDescription"), "An ease added to a measurement");
        EXPECT_TRUE(
            dialog->findChild<QGroupBox*>("TypeRadio")->findChildren<QRadioButton*>()[0]->isChecked());
        dialog->findChild<QListWidget*>("PackageList")->setCurrentRow(1);
        EXPECT_EQ(Lines(dialog, "GadgetList"), (std::vector<std::string>{"Loose Point"}));
        EXPECT_EQ(Text(dialog, "VersionLabel"), "0.5.0.0");
    });
    ASSERT_EQ(dialogs->requests.size(), 2u);
    const lw::FileDialogRequest& request = dialogs->requests[0];
    EXPECT_EQ(request.dialogName, "LoadDef");
    EXPECT_EQ(request.filters.toStdString(), "Point/Measurement Definition (*.lwd);;All Files (*)");
    // Compared as paths and not as text, so that the way the separators are written does not
    // matter.
    EXPECT_EQ(fs::path(request.folder), Personal("Definitions"));
    EXPECT_TRUE(fs::is_directory(Personal("Definitions")));
    // The "Add..." menus follow.
    for (const char* point : {"Dart Tip", "Notch Mark", "Loose Point"})
        EXPECT_TRUE(InMenu("AddPointMenu", point)) << point;
    for (const char* measure : {"Ease", "Notch Mark"})
        EXPECT_TRUE(InMenu("AddMeasureMenu", measure)) << measure;
}

TEST_F(ManageWidgetTest, ReplaceYesPutsTheNewWidgetLastAndNoKeepsTheOldOne)
{
    struct Case {
        const char* name;
        bool answer;
        const char* shownVersion;
    };
    const Case cases[] = {{"Yes", true, "2.0"}, {"No", false, "1.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->answers = {Fixture("tailor.lwd"), Fixture("tailor_update.lwd")};
        // Set before ClearCalls, so the test relies on that call emptying the record while the
        // scripted answer stays in place.
        display.AnswerBool("AskYesNo", c.answer);
        display.ClearCalls();
        RunCommand([&](QWidget* dialog) {
            lwtest::Click(dialog, "Import");
            lwtest::Click(dialog, "Import");
            dialog->findChild<QListWidget*>("GadgetList")->setCurrentRow(3);
            // Yes removes the old "Ease" from row 2 and adds the new one at the end, giving Dart
            // Tip, Notch Mark, Notch Mark, Ease. No leaves the order as imported, with the measure
            // "Notch Mark" in row 3.
            EXPECT_EQ(Lines(dialog, "GadgetList")[3], c.answer ? "Ease" : "Notch Mark");
        });
        ASSERT_EQ(display.CallCount("AskYesNo"), 1);
        EXPECT_EQ(display.LastCall("AskYesNo").args, (std::vector<std::string>{"Replace", "Replace Ease"}));
        int eases = 0;
        // Looks past the dialog into the list itself: exactly one "Ease" may be left, and its
        // version tells which of the two it is.
        for (const lw::DefinitionClass* definition : lw::MeasureWidgetList) {
            if (definition->Title != "Ease") continue;
            ++eases;
            EXPECT_EQ(definition->WidgetVersion, c.shownVersion);
        }
        EXPECT_EQ(eases, 1);
        EXPECT_TRUE(EntriesPointIntoTheLists());
        // The next case starts without the package.
        RunCommand([&](QWidget* dialog) {
            while (!Lines(dialog, "PackageList").empty()) lwtest::Click(dialog, "DeleteButton");
        });
    }
}

TEST_F(ManageWidgetTest, DeleteTakesTheTitleFromBothListsAndItsMenuItemsAtOnce)
{
    dialogs->answers = {Fixture("tailor.lwd"), Fixture("tailor_update.lwd")};
    display.AnswerBool("AskYesNo", true);
    // The first package is imported in a dialog of its own, so that closing it brings the menus up
    // to date. The second dialog then starts with entries that can disappear.
    RunCommand([&](QWidget* dialog) { lwtest::Click(dialog, "Import"); });
    ASSERT_TRUE(InMenu("AddPointMenu", "Notch Mark"));
    RunCommand([&](QWidget* dialog) {
        lwtest::Click(dialog, "Import");                 // replaces "Ease"
        EXPECT_FALSE(InMenu("AddMeasureMenu", "Ease"));  // the replaced one left its menu item at once
        // Row 1 is the point "Notch Mark". Deleting it also takes the measure with the same title,
        // so the list goes from four rows to two.
        dialog->findChild<QListWidget*>("GadgetList")->setCurrentRow(1);
        lwtest::Click(dialog, "DeleteButton");
        EXPECT_EQ(Lines(dialog, "GadgetList"), (std::vector<std::string>{"Dart Tip", "Ease"}));
        EXPECT_FALSE(InMenu("AddPointMenu", "Notch Mark"));
        EXPECT_FALSE(InMenu("AddMeasureMenu", "Notch Mark"));
        EXPECT_TRUE(EntriesPointIntoTheLists());
        form.UpdateCommandStates();  // reads every entry's definition
    });
    // The item was gone while the dialog was open and is back after it closed, now standing for
    // the definition that replaced the old one.
    EXPECT_TRUE(InMenu("AddMeasureMenu", "Ease"));
    EXPECT_FALSE(InMenu("AddPointMenu", "Notch Mark"));
    EXPECT_FALSE(InMenu("AddMeasureMenu", "Notch Mark"));
    EXPECT_TRUE(EntriesPointIntoTheLists());
}

TEST_F(ManageWidgetTest, AFileThatCannotBeReadIsReportedAndImportsNothing)
{
    dialogs->answers = {Fixture("broken.lwd")};
    const std::vector<std::string> before = MenuCaptions("AddPointMenu");
    RunCommand([&](QWidget* dialog) {
        lwtest::Click(dialog, "Import");
        EXPECT_TRUE(Lines(dialog, "PackageList").empty());
    });
    EXPECT_EQ(display.CallCount("ShowError"), 1);
    // Looks for the quoted path inside the message, leaving the rest of its wording open.
    EXPECT_NE(display.LastCall("ShowError").args.at(0).find(lw::Quote(Fixture("broken.lwd")).Text()),
              std::string::npos);
    EXPECT_EQ(MenuCaptions("AddPointMenu"), before);
}

TEST_F(ManageWidgetTest, TheItemStandsFirstInTheCustomizeMenu)
{
    QAction* item = form.findChild<QAction*>("ManageGadget");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->text().toStdString(), "Manage Widget");
    auto* menu = form.findChild<QMenu*>("Customize1");
    // value(0) gives null for an empty menu where direct indexing would not be allowed, so an
    // empty menu fails the comparison without a crash.
    EXPECT_EQ(menu->actions().value(0), item);
    EXPECT_TRUE(menu->menuAction()->isVisible());
}

}  // namespace
