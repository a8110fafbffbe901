// The program's windows and dialogs as their commands open them: each carries its component name and
// its caption, and those built on the form base keep their geometry in the settings store when they go.
#include "mainwindowfixture.h"
#include "startdialoganswer.h"

#include "app/viewform.h"
#include "foundation/settings.h"
#include "model/measures.h"
#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/dialogs/dimpointform.h"
#include "ui/dialogs/displaytextform.h"
#include "ui/dialogs/editobjectwarningform.h"
#include "ui/dialogs/pointform.h"
#include "ui/dialogs/renameform.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/display/messagelistform.h"
#include "ui/editors/ifadvancedchoiceform.h"
#include "ui/editors/ifconditionform.h"
#include "ui/editors/ifresultright.h"
#include "ui/editors/ifstepform.h"
#include "ui/modaldriver.h"
#include "ui/stylewindow/styleform.h"
#include "ui/stylewindow/stylewindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using lwtest::MainWindowFixture;

// Whether the window's own geometry is in the settings store: its left edge, stored under the window's
// name twice.
bool GeometryStored(const std::string& window)
{
    return lw::theSettings().ReadFloat(window + window + "Left", -1) != -1;
}

// What a modal window showed when it came up.
struct Seen {
    std::string name;
    std::string caption;
};

// Runs the command and answers the modal window it opens by closing it as Cancel would.
Seen OpenAndCancel(const std::function<void()>& command)
{
    Seen seen;
    lwtest::WhenModal([&seen](QWidget* window) {
        seen = {window->objectName().toStdString(), window->windowTitle().toStdString()};
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->close();
    });
    command();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return seen;
}

// Where a command lives: a main window action, an item of its "Add..." menus (named by its caption), a
// button of a style window or of the Style Manager, or the pop-up request of a list of either.
enum class From { Menu, AddMenu, StyleWindow, StyleManager, StylePopUp, ManagerPopUp };

class WindowNamesTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lwtest::ShowThroughStartDialog(form));
        ASSERT_NE(lw::ViewForm, nullptr);
        Project().AddMeasure(lw::MakeMeasure("Waist", "30", "STATIC"));
        lw::pMacPointType front = lw::MakePoint("Cord");
        front->SetNameRaw("Front");
        Root()->AppendPoint(front);
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = Root()->Data.Caption;
        style = lw::OpenStyleWindow(Root());
        ASSERT_NE(style, nullptr);
        form.UpdateCommandStates();
    }
    ~WindowNamesTest() override
    {
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
    }
    static lw::LoomwiseDataClass& Project() { return *lw::GetProject(); }
    static lw::StyleTree* Root() { return lw::GetProject()->FirstPiece()->Root; }

    // The command's control: an action, a button or a list.
    QObject* Control(From from, const char* command) const
    {
        switch (from) {
            case From::Menu:  // (the style window's label menu shares the name of the item "Display...")
                return form.findChild<QAction*>(command);
            case From::AddMenu:
                for (const char* menu : {"AddMeasureMenu", "AddPointMenu"})
                    for (QAction* item : form.findChild<QMenu*>(menu)->actions())
                        if (item->text() == command) return item;
                return nullptr;
            case From::StyleWindow:
                return style->findChild<QAbstractButton*>(command);
            case From::StyleManager:
                return lw::ViewForm->findChild<QAbstractButton*>(command);
            case From::StylePopUp:
                return style->findChild<QWidget*>(command);
            case From::ManagerPopUp:
                return lw::ViewForm->findChild<QWidget*>(command);
        }
        return nullptr;
    }

    lw::LwDisplayImp facade;
    lw::ScopedDisplay installed{&facade};
    lw::TStyleForm* style = nullptr;
};

TEST_F(WindowNamesTest, EachCommandOpensItsWindowWithItsNameAndCaption)
{
    struct Case {
        From from;
        const char* command;
        const char* name;
        const char* caption;
        bool keepsGeometry;
    };
    const Case cases[] = {
        {From::Menu, "About1", "AboutForm", "About", true},
        {From::Menu, "Translation", "TranslateForm", "Language Translation", true},
        {From::Menu, "ManageGadget", "GadgetForm", "Manage Widget", true},
        {From::Menu, "ViewOptions", "ViewOptionsForm", "Exclusion Rules", true},
        {From::Menu, "Report", "ReportPreviewForm", "Report", true},
        {From::Menu, "MeasurementTable1", "MeasureTableForm", "Prompted Measurements", true},
        {From::Menu, "NewIfPoint", "IfForm", "Logic", true},
        {From::Menu, "NewCodePoint", "CodePointForm", "Code", true},
        {From::Menu, "NewVarCode", "StraightCodeForm", "New Declaration", true},
        {From::Menu, "NewFuncCode", "StraightCodeForm", "Code", true},
        {From::Menu, "NewInitCode", "StraightCodeForm", "New Initialization", true},
        {From::Menu, "EditMeasure", "ListDialogForm", "Edit Measure", true},
        {From::Menu, "ChangeMeasure", "ListDialogForm", "Change Measure", true},
        {From::Menu, "DeleteMeasure", "ListDialogForm", "Delete Measure", true},
        {From::Menu, "EditPoint", "ListDialogForm", "Edit Point", true},
        {From::Menu, "InsertPointAction", "ListDialogForm", "Insert Point", true},
        {From::Menu, "DeletePoint", "ListDialogForm", "Delete Point", true},
        {From::Menu, "EditObject", "ListDialogForm", "Edit Object", true},
        {From::Menu, "DisplayPointMenu", "HighlightForm", "Display Point", true},
        {From::AddMenu, "Distance", "CustomMeasureForm", "Distance", true},
        {From::AddMenu, "Midpoint", "CustomMeasureForm", "Midpoint", true},
        {From::StyleWindow, "MeasureTableButton", "MeasureTableForm", "Prompted Measurements", true},
        {From::StyleWindow, "InsertPointButton", "ListDialogForm", "Change Point Method", true},
        {From::StylePopUp, "DisplayPointListBox", "RenameForm", "Name", true},
        {From::StyleManager, "AdvancedButton", "ViewOptionsForm", "Exclusion Rules", true},
        {From::ManagerPopUp, "StyleDisplayTree", "RenameForm", "Name", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        QObject* control = Control(c.from, c.command);
        ASSERT_NE(control, nullptr);
        // Each command finds the style window active, as the designer left it.
        form.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(style->parentWidget()));
        form.UpdateCommandStates();
        if (auto* action = qobject_cast<QAction*>(control)) {
            ASSERT_TRUE(action->isEnabled());
        }
        const Seen seen = OpenAndCancel([control] {
            if (auto* action = qobject_cast<QAction*>(control)) action->trigger();
            if (auto* button = qobject_cast<QAbstractButton*>(control))
                button->click();
            else if (auto* list = qobject_cast<QWidget*>(control))
                Q_EMIT list->customContextMenuRequested(QPoint(1, 1));
        });
        EXPECT_EQ(seen.name, c.name);
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(GeometryStored(c.name), c.keepsGeometry);
    }
}

// The dialogs of an object being built open from the style window: the outline's "Advanced" button and
// a double click on the drawing while a text is built.
TEST_F(WindowNamesTest, ObjectBuildingDialogsOpenFromTheStyleWindow)
{
    struct Case {
        const char* start;  // the button that starts building
        const char* name;
        const char* caption;
    };
    const Case cases[] = {
        {"NewObjectButton", "PolyOffsetForm", "Advanced"},
        {"TextNewButton", "TextAdvancedForm", "Text Information"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        form.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(style->parentWidget()));
        auto* start = style->findChild<QAbstractButton*>(c.start);
        ASSERT_NE(start, nullptr);
        start->click();
        ASSERT_TRUE(style->IsBuildingObject());
        const Seen seen = OpenAndCancel([this, &c] {
            if (std::string(c.start) == "NewObjectButton")
                style->findChild<QAbstractButton*>("PolyAdvanceButton")->click();
            else
                QTest::mouseDClick(style->findChild<QWidget*>("Drawing"), Qt::LeftButton);
        });
        EXPECT_EQ(seen.name, c.name);
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_TRUE(GeometryStored(c.name));
        style->findChild<QAbstractButton*>("CancelButton")->click();
        EXPECT_FALSE(style->IsBuildingObject());
    }
}

// The child windows of the frame: the Style Manager and a style window keep their geometry when they
// close; the main window is named as its layout names it and captioned with the project's name, which
// the maximised style window's caption follows.
TEST_F(WindowNamesTest, ChildWindowsAndTheFrameCarryTheirNamesAndCaptions)
{
    EXPECT_EQ(form.objectName(), "Form1");
    EXPECT_EQ(form.windowTitle().toStdString(), "NoName - [" + Root()->Data.Caption + "]");
    QPointer<lw::TViewForm> manager = lw::ViewForm;
    EXPECT_EQ(manager->objectName(), "ViewForm");
    EXPECT_EQ(manager->windowTitle().toStdString(), "Style Manager");
    QPointer<lw::TStyleForm> window = style;
    EXPECT_EQ(window->objectName(), "StyleForm");
    EXPECT_EQ(window->windowTitle().toStdString(), Root()->Data.Caption);
    for (const char* name : {"ViewForm", "StyleForm"}) EXPECT_FALSE(GeometryStored(name)) << name;
    manager->CloseByMainWindow();
    window->findChild<QAbstractButton*>("CloseButton")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(lwtest::WaitUntil([&] { return !manager && !window; }));
    for (const char* name : {"ViewForm", "StyleForm"}) EXPECT_TRUE(GeometryStored(name)) << name;
}

// Dialogs made by the facade and the windows for one use: their names and captions, and the two plain
// ones (the text window and the change-children warning) that keep no geometry.
TEST_F(WindowNamesTest, DialogsCarryTheirNamesCaptionsAndGeometry)
{
    struct Case {
        const char* name;
        const char* caption;
        bool keepsGeometry;
        std::function<std::unique_ptr<QWidget>()> make;
    };
    const Case cases[] = {
        {"DimPointForm", "Point Type", true, [] { return std::make_unique<lw::TDimPointForm>(); }},
        {"PointForm", "Connection", true, [] { return std::make_unique<lw::TPointForm>(); }},
        {"RenameForm", "Name", true, [] { return std::make_unique<lw::TRenameForm>(nullptr, nullptr, "A"); }},
        {"IfAdvancedForm", "Advanced", true,
         [] { return std::make_unique<lw::TIfAdvancedForm>(nullptr, ""); }},
        {"IfAdvancedChoiceForm", "Advanced Result", true,
         [] { return std::make_unique<lw::TIfAdvancedChoiceForm>(nullptr); }},
        {"MessageListForm", "Error on code: x", true,  // the caption is the message
         [] { return std::make_unique<lw::TMessageListForm>(nullptr, "Error on code: x", 0); }},
        {"IfPointForm", "Step", true,
         [] { return std::make_unique<lw::TIfPointForm>(nullptr, lw::MakePoint("If")); }},
        {"IfResultRight", "Recalcuate Cascade Measures", true,
         [] {
             return std::make_unique<lw::TIfResultRight>(nullptr, lw::MakeMeasure("Hip", "30", "STATIC"));
         }},
        {"EditObjectWarningForm", "Warning", false,
         [] { return std::make_unique<lw::TEditObjectWarningForm>(); }},
        {"DisplayTextForm", "Import Report", false,
         [] { return std::make_unique<lw::TDisplayTextForm>(nullptr, "text", "Import Report"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> window = c.make();
        EXPECT_EQ(window->objectName().toStdString(), c.name);
        EXPECT_EQ(window->windowTitle().toStdString(), c.caption);
        window.reset();
        EXPECT_EQ(GeometryStored(c.name), c.keepsGeometry);
    }
}

}  // namespace
