// Building outlines in the style window of the main window, on a project of two pieces (Front with the
// child styles Long and Short; Back uses Front's points): label clicks, the vertex dialog, the prompt and
// OK, commit and abandon with the change-children question, the preview, closing while building, and
// the facade's and the main window's New Object.
#include "app/mainwindow.h"
#include "boxcounter.h"
#include "drawing/drawingdata.h"
#include "drawing/drawobject.h"
#include "foundation/textfiles.h"
#include "model/iterators.h"
#include "model/lwsystem.h"
#include "model/objects.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "programservices.h"
#include "startdialoganswer.h"
#include "stylewindowhelpers.h"
#include "support/testsupport.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/modaldriver.h"
#include "ui/qttext.h"
#include "ui/stylewindow/itemcommands.h"
#include "ui/stylewindow/labellayout.h"
#include "ui/stylewindow/styleform.h"
#include "ui/stylewindow/styleview.h"
#include "ui/stylewindow/stylewindows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using lwtest::ClickLabel;
using lwtest::LabelNamed;
using lwtest::Vertices;
using lwtest::WhenModal;

class ObjectBuildWindowTest : public ::testing::Test {
protected:
    ObjectBuildWindowTest()
    {
        lwtest::OpenTwoPieces(form);
        display.ClearCalls();
        defaultObjects = ObjectCount(lw::DefaultDrawing());
    }
    ~ObjectBuildWindowTest() override
    {
        lw::DefaultDrawing().Layer(0).color = lw::ColorType{true, 0, 0, 0};
        lwtest::CloseStyleWindows(form);
    }

    static int ObjectCount(const lw::DrawingData& drawing)
    {
        int count = 0;
        for (const lw::ObjectClass* object = drawing.Head(); object; object = object->Next()) ++count;
        return count;
    }
    lw::StyleTree* Style(const char* caption) { return lwtest::StyleCaptioned(caption); }
    lw::TStyleForm* Open(const char* caption) { return lwtest::OpenStyleCaptioned(caption); }
    template <typename T>
    static T* Child(lw::TStyleForm* window, const char* name)
    {
        return lwtest::ChildNamed<T>(window, name);
    }
    static void ClickLabels(lw::TStyleForm* window, std::initializer_list<const char*> names)
    {
        for (const char* name : names) ClickLabel(window, name);
    }
    static void RightClickLabel(lw::TStyleForm* window, const char* name)
    {
        QLabel* label = LabelNamed(window, name);
        if (!label) return;
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), label->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(label, &event);
        QCoreApplication::processEvents();
    }
    static std::vector<std::string> Rows(lw::TStyleForm* window)
    {
        std::vector<std::string> rows;
        auto* list = Child<QListWidget>(window, "DisplayPolyPoints");
        for (int i = 0; i < list->count(); ++i) rows.push_back(lw::FromQt(list->item(i)->text()));
        return rows;
    }
    static std::string Prompt(lw::TStyleForm* window)
    {
        return lw::FromQt(Child<QLabel>(window, "ObjectMessage")->text());
    }
    static bool OkEnabled(lw::TStyleForm* window)
    {
        return Child<QPushButton>(window, "OkButton")->isEnabled();
    }
    static void SetName(lw::TStyleForm* window, const char* name)
    {
        Child<QLineEdit>(window, "PolyName")->setText(name);
    }
    // The vertex dialog answered by its button once it is up, after the action on it.
    static void AnswerVertexDialog(const char* button, std::function<void(QWidget*)> before = {})
    {
        WhenModal([button = QString(button), before](QWidget* dialog) {
            EXPECT_EQ(dialog->objectName(), "PointForm");
            if (before) before(dialog);
            lwtest::Click(dialog, button);
        });
    }
    int MessageCount(const std::string& text) const
    {
        int count = 0;
        for (const auto& call : display.calls())
            if (call.name == "ShowMessage" && !call.args.empty() && call.args[0] == text) ++count;
        return count;
    }
    // No preview is left anywhere: not in the window, not in the default drawing.
    void ExpectNoPreview(lw::TStyleForm* window) const
    {
        EXPECT_EQ(window->PreviewObject(), nullptr);
        EXPECT_EQ(ObjectCount(lw::DefaultDrawing()), defaultObjects);
    }

    lwtest::ProgramServices services;
    lwtest::ScriptedDisplay& display = services.display;
    lwtest::ScopedEnv programDir{"LOOMWISE_PROGRAM_DIR", std::string(LW_SOURCE_DIR) + "/data"};
    lw::TForm1 form{""};
    int defaultObjects = 0;
};

TEST_F(ObjectBuildWindowTest, ANewOutlineIsBuiltByClicksAndLandsInTheStyleAndItsChildrenOnly)
{
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Prompt(window), "Click New");
    EXPECT_FALSE(OkEnabled(window));
    window->StartNewOutline();
    EXPECT_TRUE(window->IsBuildingObject());
    EXPECT_EQ(Child<QTabWidget>(window, "MainTab")->currentWidget()->objectName(), "ObjectTab");
    EXPECT_EQ(Child<QTabWidget>(window, "AddObjectPage")->currentWidget()->objectName(), "AddObjectTab");
    EXPECT_FALSE(Child<QWidget>(window, "PointTab")->isEnabled());
    EXPECT_FALSE(Child<QWidget>(window, "MeasureTab")->isEnabled());
    EXPECT_FALSE(Child<QWidget>(window, "NewObjectButton")->isEnabled());
    EXPECT_TRUE(Child<QWidget>(window, "PolyName")->isEnabled());
    EXPECT_TRUE(Child<QWidget>(window, "CancelButton")->isEnabled());
    EXPECT_EQ(Prompt(window), "Enter a valid name");
    EXPECT_TRUE(Child<QLabel>(window, "ObjectMessage")->isVisibleTo(window));
    ASSERT_NE(window->PreviewObject(), nullptr);
    const lw::ObjectClass* preview = window->PreviewObject();
    // Another sub-page while building: the warning, and the object stays under construction.
    Child<QTabWidget>(window, "AddObjectPage")->setCurrentIndex(2);
    EXPECT_EQ(display.LastCall("ShowMessage").args,
              (std::vector<std::string>{"Press Ok or Cancel to finish the Object", "Warning"}));
    EXPECT_TRUE(window->IsBuildingObject());
    Child<QTabWidget>(window, "AddObjectPage")->setCurrentIndex(0);

    ClickLabels(window, {"Start", "Neck", "Shoulder"});
    EXPECT_EQ(Rows(window), (std::vector<std::string>{"Start [Line] ", "Neck [Line] ", "Shoulder [Open]"}));
    EXPECT_EQ(window->PreviewObject(), preview);  // made once, its nodes rebuilt
    EXPECT_EQ(preview->NodeCount(), 3);
    EXPECT_FALSE(OkEnabled(window));
    SetName(window, "Yoke");
    EXPECT_EQ(Prompt(window), "Click on a point or Ok");
    EXPECT_TRUE(OkEnabled(window));

    Child<QPushButton>(window, "OkButton")->click();
    EXPECT_FALSE(window->IsBuildingObject());
    EXPECT_EQ(Prompt(window), "Click New");
    EXPECT_FALSE(OkEnabled(window));
    EXPECT_TRUE(Child<QWidget>(window, "PointTab")->isEnabled());
    EXPECT_TRUE(Child<QWidget>(window, "NewObjectButton")->isEnabled());
    EXPECT_FALSE(Child<QWidget>(window, "PolyName")->isEnabled());
    EXPECT_TRUE(form.IsModified());
    ExpectNoPreview(window);
    for (const char* caption : {"Front", "Long", "Short"}) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(Vertices(Style(caption), "Yoke"), "Start Neck Shoulder");
    }
    EXPECT_TRUE(Style("Long")->FindObject("Yoke")->UseParent);
    EXPECT_EQ(Style("Back")->FindObject("Yoke"), nullptr);
    EXPECT_EQ(display.CallCount("AskChangeChildren"), 0);
}

// A point's name of 60,000 characters read from a file: the outline's vertex row shows the name's quoted
// start before what the vertex is (a list that laid the whole name out froze the window), and the
// outline is built on the whole name.
TEST_F(ObjectBuildWindowTest, AHugePointNameIsListedByItsStartAndBuiltOnWhole)
{
    const std::string point = "Neck" + std::string(60000, 'n');
    const lwtest::TempDir work;
    const std::filesystem::path path = work.path() / "hugenames.lw4";
    lwtest::WriteBytes(path, lw::ReplaceAll(lwtest::ReadBytes(lwtest::DataPath("app/viewform/twopieces.lw4")),
                                            ">Neck<", ">" + point + "<"));
    lwtest::CloseStyleWindows(form);
    ASSERT_TRUE(form.OpenProject(path.string()));
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    window->StartNewOutline();
    const std::string label = lw::ToQtShown(point).toStdString();  // the point's label, as it reads
    ClickLabels(window, {"Start", label.c_str(), "Shoulder"});
    const std::string shown = lw::FromQt(lw::ToQtShown(point));
    EXPECT_EQ(Rows(window),
              (std::vector<std::string>{"Start [Line] ", shown + " [Line] ", "Shoulder [Open]"}));
    SetName(window, "Yoke");
    Child<QPushButton>(window, "OkButton")->click();
    EXPECT_TRUE(Vertices(Style("Front"), "Yoke") == "Start " + point + " Shoulder");
}

TEST_F(ObjectBuildWindowTest, LabelClicksAddOpenTheVertexDialogAndInsertAfterTheAnchor)
{
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    ClickLabel(window, "Start");  // nothing built: the point editor
    ASSERT_EQ(display.CallCount("EditPoint"), 1);
    EXPECT_FALSE(
        window->TextRightClick(LabelNamed(window, "Start")));  // the label's own menu is left to open

    window->StartNewOutline();
    ClickLabels(window, {"Start", "Neck"});
    AnswerVertexDialog("CancelButton");
    ClickLabel(window, "Start");  // already in the outline: its vertex dialog, nothing added
    EXPECT_EQ(Rows(window).size(), 2u);

    AnswerVertexDialog("InsertButton");
    ClickLabel(window, "Start");
    EXPECT_EQ(window->Build().PickMode, lw::kPickInsert);
    ClickLabel(window, "Neck");  // already there: refused, still inserting
    EXPECT_EQ(MessageCount("Point already in the object"), 1);
    EXPECT_EQ(display.LastCall("ShowMessage").args,
              (std::vector<std::string>{"Point already in the object", "Error"}));
    EXPECT_EQ(window->Build().PickMode, lw::kPickInsert);
    ClickLabel(window, "Hem");
    EXPECT_EQ(window->Build().PickMode, lw::kPickAdd);
    EXPECT_EQ(Rows(window), (std::vector<std::string>{"Start [Line] ", "Hem [Line] ", "Neck [Open]"}));
    EXPECT_EQ(display.CallCount("EditPoint"), 1);
}

// Insert, then "If" with a condition: the new point is labelled without a place while its kind is
// chosen (the window lays out meanwhile). As a logic step it has no label any more, and a click where
// Start's label is picks Start.
TEST_F(ObjectBuildWindowTest, AnInsertedLogicStepHasNoLabelAndAClickOnStartPicksStart)
{
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    display.AnswerBool("ChangePointMethod", true);
    bool labelledMeanwhile = false;
    display.methodAction = [&](lw::MacPointType& point) {
        window->Invalidate();
        EXPECT_TRUE(lwtest::WaitUntil([window] { return !window->LayoutPending(); }));
        QCoreApplication::processEvents();
        for (const lw::PointLabel& label : window->Labels().Labels())
            labelledMeanwhile = labelledMeanwhile || label.point.get() == &point;
        point.SetPointType(lw::kIfKind);
        point.SetConstant("AlwaysTrue", 1);
    };
    ASSERT_TRUE(lw::InsertPointAfterRow(display, *Style("Front"), "Start"));
    display.methodAction = nullptr;
    EXPECT_TRUE(labelledMeanwhile);
    ASSERT_NE(Style("Front")->FindPoint("New"), nullptr);
    EXPECT_TRUE(lwtest::WaitUntil([window] { return !window->LayoutPending(); }));
    QCoreApplication::processEvents();
    for (const QLabel* label : window->findChildren<QLabel*>("PointLabel")) {
        EXPECT_NE(label->text(), "New");
    }
    for (const lw::PointLabel& label : window->Labels().Labels()) {
        EXPECT_FALSE(label.point->IsIf()) << label.point->Name;
    }

    window->StartNewOutline();
    QLabel* start = LabelNamed(window, "Start");
    ASSERT_NE(start, nullptr);
    QWidget* panel = start->parentWidget();
    const QPoint middle = start->geometry().center();
    QWidget* hit = panel->childAt(middle);
    ASSERT_NE(hit, nullptr);
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(panel, middle));
    QCoreApplication::processEvents();
    EXPECT_EQ(Rows(window), std::vector<std::string>{"Start [Open]"});
}

// A label's tool tip gives the position the label is drawn at, after an edit's redraw of only what
// the edit reaches and after a redraw of every point alike.
TEST_F(ObjectBuildWindowTest, TheLabelsToolTipsFollowTheDrawing)
{
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* name;
        double offset;
        bool whole;
    };
    const Case cases[] = {{"an edit", 5, false}, {"every point", -3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lw::pMacPointType neck = Style("Front")->FindPoint("Neck");
        const double before = neck->X;
        neck->SetMeasVarOffset("X", c.offset);
        if (c.whole) {
            Style("Front")->MarkPending();
            window->Recalculate();
        } else
            form.RefreshAfterPointChange(neck);
        EXPECT_TRUE(lwtest::WaitUntil([window] { return !window->LayoutPending(); }));
        QCoreApplication::processEvents();
        for (const lw::PointLabel& record : window->Labels().Labels()) {
            SCOPED_TRACE(record.point->Name);
            const std::string hint = lw::LabelHint(record.point->Name, record.point->X, record.point->Y);
            QLabel* label = nullptr;
            for (QLabel* each : window->findChildren<QLabel*>("PointLabel"))
                if (each->text() == lw::ToQt(record.point->Name)) label = each;
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(lw::FromQt(label->toolTip() + "|" + label->statusTip()), hint);
        }
        EXPECT_NE(neck->X, before);  // the drawing did change
    }
}

TEST_F(ObjectBuildWindowTest, InTheBackAFrontPointsLabelIsPickedLikeItsOwn)
{
    lw::TStyleForm* window = Open("Back");
    ASSERT_NE(window, nullptr);
    QLabel* neck = LabelNamed(window, "Neck");
    ASSERT_NE(neck, nullptr);
    EXPECT_NE(neck->cursor().shape(), Qt::PointingHandCursor);  // inactive until building starts
    ClickLabel(window, "Neck");
    EXPECT_EQ(display.CallCount("EditPoint"), 0);
    window->StartNewOutline();
    EXPECT_EQ(neck->cursor().shape(), Qt::PointingHandCursor);
    ClickLabels(window, {"BackNeck", "Neck"});
    EXPECT_EQ(Rows(window), (std::vector<std::string>{"BackNeck [Line] ", "Neck [Open]"}));
    SetName(window, "Collar");
    Child<QPushButton>(window, "OkButton")->click();
    EXPECT_EQ(Vertices(Style("Back"), "Collar"), "BackNeck Neck");
    EXPECT_EQ(Style("Front")->FindObject("Collar"), nullptr);
}

TEST_F(ObjectBuildWindowTest, TheVertexDialogChangesNotchAndKindInsertsAndDeletes)
{
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    window->StartNewOutline();
    ClickLabels(window, {"Start", "Neck", "Shoulder"});
    // A right-click opens the dialog of the label's vertex, filled from its handler.
    AnswerVertexDialog("OkButton", [](QWidget* dialog) {
        EXPECT_TRUE(dialog->findChild<QWidget*>("DeleteButton")->isEnabled());
        dialog->findChild<QComboBox*>("NotchCombo")->setCurrentIndex(2);
    });
    RightClickLabel(window, "Neck");
    ASSERT_TRUE(lwtest::WaitUntil([&] { return Rows(window).at(1) != "Neck [Line] "; }));
    EXPECT_EQ(Rows(window).at(1), "Neck [Line] Double Notch");
    // The kind: Start becomes a curve start.
    AnswerVertexDialog("OkButton", [](QWidget* dialog) {
        const QList<QAbstractButton*> kinds =
            dialog->findChild<QWidget*>("PointTypeGroup")->findChildren<QAbstractButton*>();
        ASSERT_GE(kinds.size(), 2);
        kinds[1]->click();
    });
    RightClickLabel(window, "Start");
    ASSERT_TRUE(lwtest::WaitUntil(
        [&] { return window->Build().BuiltObject->ConnectionAt(0)->Kind == lw::kArcStartVertex; }));
    // A double-click on a row opens that vertex's dialog; Delete removes it.
    auto* list = Child<QListWidget>(window, "DisplayPolyPoints");
    list->setCurrentRow(2);
    AnswerVertexDialog("DeleteButton");
    window->DisplayPolyPointsDblClick();
    EXPECT_EQ(window->Build().BuiltObject->ConnectionCount(), 2);
    EXPECT_EQ(window->Build().BuiltObject->FindConnection("Shoulder"), nullptr);
    // Deleting the insert anchor ends insert mode: the next click adds at the end.
    AnswerVertexDialog("InsertButton");
    ClickLabel(window, "Neck");
    EXPECT_EQ(window->Build().PickMode, lw::kPickInsert);
    list->setCurrentRow(1);
    AnswerVertexDialog("DeleteButton");
    window->DisplayPolyPointsDblClick();
    EXPECT_EQ(window->Build().PickMode, lw::kPickAdd);
    ClickLabel(window, "Hem");
    EXPECT_EQ(Rows(window).back(), "Hem [Open]");
    EXPECT_EQ(window->Build().BuiltObject->ConnectionCount(), 2);
}

TEST_F(ObjectBuildWindowTest, CheckOkFollowsTheOutlineTheNameAndTheGroup)
{
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    window->StartNewOutline();
    ClickLabel(window, "Start");
    SetName(window, "Yoke");
    EXPECT_FALSE(OkEnabled(window));  // one vertex
    EXPECT_EQ(Prompt(window), "Click on a point or Ok");
    ClickLabel(window, "Neck");
    EXPECT_TRUE(OkEnabled(window));
    Child<QCheckBox>(window, "Closed")->click();  // two vertices, the last no open end
    EXPECT_EQ(Prompt(window), "Lines must be open");
    EXPECT_FALSE(OkEnabled(window));
    SetName(window, "BackOutline");  // another object's name: the later failure's prompt stays
    EXPECT_EQ(Prompt(window), "Enter a valid name");
    Child<QCheckBox>(window, "Closed")->click();
    EXPECT_EQ(Prompt(window), "Enter a valid name");
    SetName(window, "Yoke");
    EXPECT_TRUE(OkEnabled(window));
    // A vertex deleted through the vertex list's dialog leaves an outline that cannot be committed.
    Child<QListWidget>(window, "DisplayPolyPoints")->setCurrentRow(1);
    AnswerVertexDialog("DeleteButton");
    window->DisplayPolyPointsDblClick();
    EXPECT_FALSE(OkEnabled(window));
    ClickLabel(window, "Neck");
    EXPECT_TRUE(OkEnabled(window));
    // A second arranging outline in a group.
    lw::ObjectType* front = Style("Front")->FindObject("FrontOutline");
    front->Group = "Body";
    front->Marker = true;
    window->Build().BuiltObject->Marker = true;
    Child<QComboBox>(window, "PolyGroup")->setCurrentText("Body");
    EXPECT_EQ(Prompt(window), "Only 1 Arrange per Group, see FrontOutline");
    EXPECT_FALSE(OkEnabled(window));
    SetName(window, "Yokes");
    EXPECT_EQ(MessageCount("Grouping to offset objects"), 1);  // once while this object is built
}

TEST_F(ObjectBuildWindowTest, EditingAskesAboutTheChildStylesAndFollowsTheAnswer)
{
    struct Case {
        const char* name;
        int answer;
        const char* front;  // the vertices of Front's object, then of Long's, by their final names
        const char* frontName;
        const char* longObject;
    };
    const Case cases[] = {
        {"change children", 1, "Start Neck Shoulder", "Panel", "Start Neck Shoulder"},
        {"keep children", 0, "Start Neck Shoulder", "Panel", "Start Neck Shoulder Hem"},
        {"cancel", -1, "Start Neck Shoulder Hem", "FrontOutline", "Start Neck Shoulder Hem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(form.OpenProject(lwtest::DataPath("app/viewform/twopieces.lw4").string()));
        display.ClearCalls();
        lw::TStyleForm* window = Open("Front");
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->EditObjectByName("frontoutline"));
        EXPECT_EQ(Child<QLineEdit>(window, "PolyName")->text(), "FrontOutline");
        EXPECT_EQ(Rows(window).size(), 4u);
        EXPECT_TRUE(OkEnabled(window));  // its own name is valid
        AnswerVertexDialog("DeleteButton");
        ClickLabel(window, "Hem");
        SetName(window, "Panel");
        display.AnswerInt("AskChangeChildren", c.answer);
        Child<QPushButton>(window, "OkButton")->click();
        EXPECT_EQ(display.CallCount("AskChangeChildren"), 1);
        EXPECT_FALSE(window->IsBuildingObject());
        EXPECT_EQ(Child<QTabWidget>(window, "AddObjectPage")->currentWidget()->objectName(), "ObjDisplayTab");
        EXPECT_EQ(Vertices(Style("Front"), c.frontName), c.front);
        EXPECT_EQ(Vertices(Style("Long"), c.frontName), c.longObject);
        EXPECT_EQ(Style("Front")->FindObject(c.answer == -1 ? "Panel" : "FrontOutline"), nullptr);
        EXPECT_EQ(Prompt(window), "Click New");
        ExpectNoPreview(window);
    }
    // A style without children is not asked.
    lw::TStyleForm* window = Open("Short");
    ASSERT_NE(window, nullptr);
    display.ClearCalls();
    ASSERT_TRUE(window->EditObjectByName("FrontOutline"));
    Child<QCheckBox>(window, "Closed")->click();
    Child<QPushButton>(window, "OkButton")->click();
    EXPECT_EQ(display.CallCount("AskChangeChildren"), 0);
    EXPECT_FALSE(window->IsBuildingObject());
}

TEST_F(ObjectBuildWindowTest, WhileEditingThePreviewStandsForTheEditedObject)
{
    lw::DefaultDrawing().Layer(0).color = lw::ColorFromName("RED");  // the layer colour when painted
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    auto* canvas = Child<QWidget>(window, "Drawing");
    const lw::StyleTree* front = Style("Front");
    const lw::pMacPointType shoulder = front->FindPoint("Shoulder");
    const lw::pMacPointType hem = front->FindPoint("Hem");
    const lw::pMacPointType neck = front->FindPoint("Neck");
    ASSERT_TRUE(shoulder && hem && neck);
    auto pixel = [&](const lw::MacPointType& a, const lw::MacPointType& b) {
        const QImage image = canvas->grab().toImage();
        const QPoint at(static_cast<int>(window->WorldToPixelX((a.X + b.X) / 2)),
                        static_cast<int>(window->WorldToPixelY((a.Y + b.Y) / 2)));
        return image.pixel(at) & 0xFFFFFF;
    };
    const QRgb background = window->palette().color(QPalette::Window).rgb() & 0xFFFFFF;
    ASSERT_NE(pixel(*shoulder, *hem), background);
    ASSERT_TRUE(window->EditObjectByName("FrontOutline"));
    AnswerVertexDialog("DeleteButton");
    ClickLabel(window, "Hem");
    EXPECT_EQ(pixel(*shoulder, *hem), background);  // the evaluated object is not drawn
    EXPECT_EQ(pixel(*neck, *shoulder),
              lw::RgbToColorRef(lw::ColorFromName("RED")).rgb() & 0xFFFFFF);  // the preview
    Child<QPushButton>(window, "CancelButton")->click();
    EXPECT_EQ(Vertices(Style("Front"), "FrontOutline"), "Start Neck Shoulder Hem");
    EXPECT_NE(pixel(*shoulder, *hem), background);
    // A prompt line shows exactly while it is enabled.
    EXPECT_FALSE(Child<QLabel>(window, "ObjectMessage")->isHidden());
    lw::TStyleForm::EnableChildren(Child<QWidget>(window, "AddObjectTab"), false);
    window->ShowPrompt("Click New");
    EXPECT_TRUE(Child<QLabel>(window, "ObjectMessage")->isHidden());
    ExpectNoPreview(window);
}

TEST_F(ObjectBuildWindowTest, ClosingTheWindowOrStartingAgainAbandonsTheBuild)
{
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->EditObjectByName("FrontOutline"));
    AnswerVertexDialog("DeleteButton");
    ClickLabel(window, "Hem");
    SetName(window, "Half");
    window->StartNewOutline();  // as the facade starts it: the edit is undone first
    EXPECT_EQ(Vertices(Style("Front"), "FrontOutline"), "Start Neck Shoulder Hem");
    EXPECT_FALSE(window->Build().EditingExisting);
    EXPECT_EQ(Child<QLineEdit>(window, "PolyName")->text(), "");
    ClickLabels(window, {"Start", "Neck"});
    SetName(window, "Loose");
    EXPECT_NE(window->PreviewObject(), nullptr);
    EXPECT_EQ(ObjectCount(lw::DefaultDrawing()), defaultObjects);

    ASSERT_TRUE(window->EditObjectByName("FrontOutline"));
    AnswerVertexDialog("DeleteButton");
    ClickLabel(window, "Neck");
    window->CloseButtonClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Vertices(Style("Front"), "FrontOutline"), "Start Neck Shoulder Hem");
    EXPECT_EQ(Style("Front")->FindObject("Loose"), nullptr);
    EXPECT_EQ(ObjectCount(lw::DefaultDrawing()), defaultObjects);
    EXPECT_FALSE(form.IsModified());
}

// A window whose style was deleted while it edits one of its objects closes without touching the gone
// object (under ASan a touch is reported).
TEST_F(ObjectBuildWindowTest, TheWindowOfADeletedStyleClosesWithoutTouchingItsObjects)
{
    lw::TStyleForm* window = Open("Long");
    ASSERT_NE(window, nullptr);
    const QPointer<lw::TStyleForm> guard(window);
    ASSERT_TRUE(window->EditObjectByName("FrontOutline"));
    AnswerVertexDialog("DeleteButton");
    ClickLabel(window, "Hem");
    Style("Front")->DeleteChild(Style("Long"));
    form.CloseOrphanStyleWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!guard || !guard->IsBuildingObject());
    EXPECT_EQ(Style("Long"), nullptr);
    EXPECT_EQ(Vertices(Style("Front"), "FrontOutline"), "Start Neck Shoulder Hem");
}

// The program's own facade: F10 in the main window starts an outline in the active style window, and
// the committed outline is saved with the project.
TEST_F(ObjectBuildWindowTest, F10StartsAnOutlineInTheActiveStyleWindowThatIsSavedWithTheProject)
{
    lw::LwDisplayImp facade;
    const lw::ScopedDisplay installed(&facade);
    lwtest::BoxCounter boxes;
    lw::theDisplay->NewObject();  // no style window: nothing
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    lw::CurrentPieceIndex = 0;  // as the Style Manager leaves it when it shows Front
    lw::CurrentStyleName = "Front";
    form.UpdateCommandStates();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QAction* action = form.findChild<QAction*>("NewObject");
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isVisible());
    EXPECT_TRUE(action->isEnabled());
    QTest::keyClick(&form, Qt::Key_F10);
    ASSERT_TRUE(window->IsBuildingObject());
    EXPECT_FALSE(action->isEnabled());  // commands wait for the object
    ClickLabels(window, {"Neck", "Shoulder"});
    SetName(window, "Yoke");
    Child<QPushButton>(window, "OkButton")->click();
    EXPECT_TRUE(action->isEnabled());
    // The New button starts the next outline the same way and waits for its name.
    Child<QPushButton>(window, "NewObjectButton")->click();
    EXPECT_TRUE(window->IsBuildingObject());
    EXPECT_FALSE(Child<QWidget>(window, "NewObjectButton")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(window, "PolyName"));
    Child<QPushButton>(window, "CancelButton")->click();
    ExpectNoPreview(window);
    lwtest::TempDir folder;
    const std::string path = (folder.path() / "saved.lw4").string();
    ASSERT_TRUE(form.SaveProject(path));
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("<Name>Yoke</Name>"), std::string::npos);
    EXPECT_EQ(boxes.shown, std::vector<std::string>{lwtest::LongHemBox("Front")})
        << "of the first drawing only";
}

}  // namespace
