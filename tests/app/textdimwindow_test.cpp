// Building texts and dimensions in the style window of the main window, on a project of two pieces
// (Front with the child styles Long and Short): the dimension's picks and position question, the
// text's checks, number boxes, point list and preview, editing and cancelling, the Rename box, the
// drawing's double click, the default height, and New Text and New Dimension of the main window.
#include "app/mainwindow.h"
#include "boxcounter.h"
#include "drawing/drawingdata.h"
#include "drawing/drawobject.h"
#include "foundation/settings.h"
#include "foundation/textfiles.h"
#include "model/iterators.h"
#include "model/lwsystem.h"
#include "model/objects.h"
#include "model/points.h"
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
#include "ui/stylewindow/styleform.h"
#include "ui/stylewindow/stylewindows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

using lwtest::ClickLabel;

// Drives the style window through its child widgets, found by object name, and checks both what
// the widgets show and the object being built or stored in the styles. A build starts with
// StartNewDimension, StartNewText or EditObjectByName, goes on by typing and by clicks on point
// labels, and ends with OkButton or CancelButton. The window's questions go to a scripted display,
// and the answer has to be queued with AnswerInt before the click that asks. The last three tests
// install the program's own LwDisplayImp instead, so dialogs there are real and are handled by
// callbacks queued beforehand.
class TextDimWindowTest : public ::testing::Test {
protected:
    // The members below are complete when this body runs, so the project opens with the display
    // and the program folder already in place. The calls made while opening are dropped, and the
    // tests count from zero.
    TextDimWindowTest()
    {
        lwtest::OpenTwoPieces(form);
        display.ClearCalls();
    }
    // The style windows are closed while the main window still lives, since this body runs before
    // the members are destroyed.
    ~TextDimWindowTest() override { lwtest::CloseStyleWindows(form); }

    lw::StyleTree* Style(const char* caption) { return lwtest::StyleCaptioned(caption); }
    lw::TStyleForm* Open(const char* caption) { return lwtest::OpenStyleCaptioned(caption); }
    template <typename T>
    static T* Child(lw::TStyleForm* window, const char* name)
    {
        return lwtest::ChildNamed<T>(window, name);
    }
    // Reads a line edit of that name first and a label second, so one helper serves boxes and
    // messages. If neither exists the test fails with the name and goes on with an empty string.
    static std::string Text(lw::TStyleForm* window, const char* name)
    {
        if (auto* edit = window->findChild<QLineEdit*>(name)) return lw::FromQt(edit->text());
        if (auto* label = window->findChild<QLabel*>(name)) return lw::FromQt(label->text());
        ADD_FAILURE() << "no text " << name;
        return {};
    }
    // setText puts in the whole text at once and signals a change only if it differs from the old
    // text. It also works on a disabled box, which a user could not type into.
    static void Type(lw::TStyleForm* window, const char* name, const char* text)
    {
        Child<QLineEdit>(window, name)->setText(text);
    }
    static bool OkEnabled(lw::TStyleForm* window)
    {
        return Child<QPushButton>(window, "OkButton")->isEnabled();
    }
    static std::vector<std::string> Rows(lw::TStyleForm* window, const char* list)
    {
        std::vector<std::string> rows;
        auto* widget = Child<QListWidget>(window, list);
        for (int i = 0; i < widget->count(); ++i) rows.push_back(lw::FromQt(widget->item(i)->text()));
        return rows;
    }
    static std::vector<std::string> Entries(lw::TStyleForm* window, const char* combo)
    {
        std::vector<std::string> entries;
        auto* widget = Child<QComboBox>(window, combo);
        for (int i = 0; i < widget->count(); ++i) entries.push_back(lw::FromQt(widget->itemText(i)));
        return entries;
    }
    // Joins the point names with spaces in the order of Connections, so a comparison checks the
    // order as well as the points. A null object reads as "(none)", which keeps a failed lookup
    // from crashing the test.
    static std::string Vertices(const lw::ObjectType* object)
    {
        if (!object) return "(none)";
        std::string text;
        for (const lw::ConnectionType* vertex : object->Connections)
            text += (text.empty() ? "" : " ") + vertex->PointName;
        return text;
    }
    // The positions of the preview's nodes.
    std::vector<std::pair<double, double>> PreviewNodes(lw::TStyleForm* window) const
    {
        // The list is empty both without a preview and with a preview that has no nodes. Tests
        // that need to tell the two apart look at PreviewObject() itself.
        std::vector<std::pair<double, double>> nodes;
        const lw::ObjectClass* preview = window->PreviewObject();
        if (!preview) return nodes;
        for (const lw::PointClass* node = preview->Head(); node; node = node->Next())
            nodes.emplace_back(node->X(), node->Y());
        return nodes;
    }
    // Looks the point up in the style Front, whichever window is under test. A missing point fails
    // the test and gives (0, 0), so the null pointer is not read.
    std::pair<double, double> At(const char* point)
    {
        const lw::pMacPointType found = Style("Front")->FindUsablePoint(point);
        EXPECT_NE(found, nullptr) << point;
        return found ? std::make_pair(found->X, found->Y) : std::make_pair(0.0, 0.0);
    }
    int Count(const std::string& op) const { return display.CallCount(op); }

    // The order of these members matters: the display services and the environment variable have
    // to exist before the main window is built, and they outlive it, as members are destroyed in
    // reverse order.
    lwtest::ProgramServices services;
    lwtest::ScriptedDisplay& display = services.display;
    lwtest::ScopedEnv programDir{"LOOMWISE_PROGRAM_DIR", std::string(LW_SOURCE_DIR) + "/data"};
    lw::TForm1 form{""};
};

TEST_F(TextDimWindowTest, ADimensionIsPickedInTurnThenEachClickAsksWhichPointItReplaces)
{
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    window->StartNewDimension();
    EXPECT_EQ(Child<QTabWidget>(window, "AddObjectPage")->currentWidget()->objectName(), "AddDimTab");
    EXPECT_FALSE(Child<QWidget>(window, "NewDimButton")->isEnabled());
    EXPECT_TRUE(Child<QWidget>(window, "DimName")->isEnabled());
    Type(window, "DimName", "Span");
    struct Step {
        const char* point;
        const char* prompt;
    };
    // The first step has no click and checks the prompt straight after the start. Each later click
    // adds one point and moves the prompt on, so the prompt stands for the number of points picked
    // so far: none, one, two, three.
    const Step steps[] = {{nullptr, "Click on 1st point"},
                          {"Neck", "Click on 2nd point"},
                          {"Hem", "Click on point for dim. dist."},
                          {"Shoulder", "Click Ok"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.point ? step.point : "(start)");
        if (step.point) ClickLabel(window, step.point);
        EXPECT_EQ(Text(window, "DimMessage"), step.prompt);
        // The name was typed before the first step, so only the number of points decides here: OK
        // stays disabled until the third one is in.
        EXPECT_EQ(OkEnabled(window), std::string(step.prompt) == "Click Ok");
    }
    EXPECT_EQ(Rows(window, "DimPointList"), (std::vector<std::string>{"Neck", "Hem", "Shoulder"}));
    ASSERT_NE(window->PreviewObject(), nullptr);
    EXPECT_EQ(window->PreviewObject()->Kind(), lw::ObjectKind::Dimension);
    EXPECT_EQ(PreviewNodes(window), (std::vector{At("Neck"), At("Hem"), At("Shoulder")}));
    // A fourth point replaces the chosen one; Cancel (0) and a neutral answer (-1) change nothing.
    struct Answer {
        int position;
        const char* vertices;
    };
    // Traced from Neck Hem Shoulder: Start with answer 2 takes the place of Hem, which leaves Hem
    // free to be clicked again. Hem with 0 and with -1 changes nothing, and Hem with 3 takes the
    // place of Shoulder, giving Neck Start Hem.
    const Answer answers[] = {{2, "Neck Start Shoulder"},
                              {0, "Neck Start Shoulder"},
                              {-1, "Neck Start Shoulder"},
                              {3, "Neck Start Hem"}};
    // Each of these points is unused at the moment of its click. A point already in the dimension
    // would not ask for a position but open its offsets, as the click on Start after the loop
    // shows.
    const char* clicks[] = {"Start", "Hem", "Hem", "Hem"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(answers[i].position);
        // The answer is queued before the click, because the question is put and answered within
        // it.
        display.AnswerInt("ChooseDimPosition", answers[i].position);
        ClickLabel(window, clicks[i]);
        EXPECT_EQ(Vertices(window->Build().BuiltObject), answers[i].vertices);
        EXPECT_EQ(window->Build().PickMode, lw::kPickDimReplace);
    }
    EXPECT_EQ(Count("ChooseDimPosition"), 4);
    EXPECT_EQ(Rows(window, "DimPointList"), (std::vector<std::string>{"Neck", "Start", "Hem"}));
    EXPECT_EQ(PreviewNodes(window), (std::vector{At("Neck"), At("Start"), At("Hem")}));
    // A used point edits its offsets and keeps the mode.
    ClickLabel(window, "Start");
    EXPECT_EQ(Count("EditPointOffset"), 1);
    EXPECT_EQ(Count("ChooseDimPosition"), 4);
    Child<QPushButton>(window, "OkButton")->click();
    EXPECT_FALSE(window->IsBuildingObject());
    // OK ends the build and puts the pick mode back to its start, so the next dimension begins
    // with its first point again. The list and the preview are emptied with it.
    EXPECT_EQ(window->Build().PickMode, lw::kPickDimStart);
    EXPECT_TRUE(Rows(window, "DimPointList").empty());
    EXPECT_EQ(window->PreviewObject(), nullptr);
    // Long and Short are child styles of Front: an object added to the parent has to turn up in
    // them too, with the same points in the same order.
    for (const char* caption : {"Front", "Long", "Short"}) {
        SCOPED_TRACE(caption);
        const lw::ObjectType* span = Style(caption)->FindObject("Span");
        ASSERT_NE(span, nullptr);
        EXPECT_EQ(span->Kind, lw::kDimObject);
        EXPECT_EQ(Vertices(span), "Neck Start Hem");
    }
    // Edited, a dimension starts replacing; Cancel leaves the start and the dimension as it was.
    ASSERT_TRUE(window->EditObjectByName("span"));
    EXPECT_EQ(window->Build().PickMode, lw::kPickDimReplace);
    // The edit was asked for as "span" in lower case, so the lookup ignores case, while the box
    // shows the name as it is stored.
    EXPECT_EQ(Text(window, "DimName"), "Span");
    EXPECT_EQ(Text(window, "DimMessage"), "Click Ok");
    display.AnswerInt("ChooseDimPosition", 1);
    ClickLabel(window, "Shoulder");
    // The change is visible in the object being built only. The stored dimension is compared after
    // Cancel and still has Neck as its first point.
    EXPECT_EQ(Vertices(window->Build().BuiltObject), "Shoulder Start Hem");
    Child<QPushButton>(window, "CancelButton")->click();
    EXPECT_EQ(window->Build().PickMode, lw::kPickDimStart);
    EXPECT_EQ(Vertices(Style("Front")->FindObject("Span")), "Neck Start Hem");
}

TEST_F(TextDimWindowTest, ATextNeedsAPointWordsAndANameAndIsPreviewedOnceBothAreThere)
{
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    window->StartNewText(1.0);
    EXPECT_EQ(Child<QTabWidget>(window, "AddObjectPage")->currentWidget()->objectName(), "AddTextTab");
    EXPECT_FALSE(Child<QWidget>(window, "TextNewButton")->isEnabled());
    EXPECT_FALSE(Child<QWidget>(window, "AdvanceTextButton")->isVisible());
    // The height passed to StartNewText appears in the offset box, without a trailing ".0".
    EXPECT_EQ(Text(window, "TextHeightOff"), "1");
    EXPECT_EQ(Text(window, "TextAngleOff"), "0");
    EXPECT_FALSE(Child<QWidget>(window, "TextHeightScale")->isEnabled());  // "(None)" is chosen
    Type(window, "TextName", "Label");
    // When several things are lacking, one message is shown at a time, and the words are asked for
    // before the point.
    EXPECT_EQ(Text(window, "TextMessage"), "Enter Text");  // neither point nor words
    Type(window, "TextWords", "Size 10");
    EXPECT_EQ(Text(window, "TextMessage"), "Click on point to place text");
    EXPECT_EQ(window->PreviewObject(), nullptr);
    // The words are taken out again so that the next click tests the other half: a point without
    // words still asks for the text.
    Type(window, "TextWords", "");
    ClickLabel(window, "Shoulder");
    EXPECT_EQ(Count("EditPointOffset"), 1);  // the offset dialog opens at once
    EXPECT_EQ(Text(window, "TextMessage"), "Enter Text");
    EXPECT_EQ(Rows(window, "TextPointList"), std::vector<std::string>{"Shoulder"});
    EXPECT_FALSE(Child<QWidget>(window, "TextPointList")->toolTip().isEmpty());
    Type(window, "TextWords", "Size 10");
    EXPECT_EQ(Text(window, "TextMessage"), "Click Ok");
    EXPECT_TRUE(OkEnabled(window));
    const lw::ObjectClass* preview = window->PreviewObject();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Kind(), lw::ObjectKind::Text);
    EXPECT_EQ(preview->Text(), "Size 10");
    // A text has a single node, which lies exactly on its point; the positions are compared
    // without a tolerance.
    EXPECT_EQ(PreviewNodes(window), std::vector{At("Shoulder")});
    // The height and the angle follow the boxes: 0.5 + Length (20) / 10, and degrees.
    Child<QComboBox>(window, "TextHeightMeas")->setCurrentText("Length");
    EXPECT_TRUE(Child<QWidget>(window, "TextHeightScale")->isEnabled());
    Type(window, "TextHeightOff", "0.5");
    Type(window, "TextHeightScale", "10");
    Type(window, "TextAngleOff", "90");
    EXPECT_DOUBLE_EQ(window->PreviewObject()->Height(), 2.5);
    // The preview's width follows the same value as its height, 2.5 here, although the page has no
    // box for it in this test.
    EXPECT_DOUBLE_EQ(window->PreviewObject()->Width(), 2.5);
    EXPECT_DOUBLE_EQ(window->PreviewObject()->Angle(), std::numbers::pi / 2);
    // The tooltip spells out the formula that the three inputs make: the measurement divided by
    // the scale, plus the offset. The scale divides, so 20 with a scale of 10 adds 2 and not 200.
    EXPECT_EQ(lw::FromQt(Child<QWidget>(window, "TextHeightOff")->toolTip()), "Length / 10 + 0.5");
    Type(window, "TextName", "FrontOutline");
    EXPECT_EQ(Text(window, "TextMessage"), "Enter a valid name");
    // Point, words and numbers are all good at this stage, so the refused name alone is enough to
    // disable OK.
    EXPECT_FALSE(OkEnabled(window));
    // A second click on the text's point edits its offsets again.
    ClickLabel(window, "Shoulder");
    EXPECT_EQ(Count("EditPointOffset"), 2);
    // Backspace and Delete in the point list drop the point.
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        SCOPED_TRACE(key);
        // In the first pass this replaces the refused name; otherwise the message below would
        // still be about the name and not about the lost point.
        Type(window, "TextName", "Label");
        // In the first pass Neck takes over from Shoulder, as a text has one point. In the second
        // the text has no point, because the key press before removed it.
        ClickLabel(window, "Neck");
        ASSERT_NE(window->Build().TextPoint, nullptr);
        QTest::keyClick(Child<QListWidget>(window, "TextPointList"), key);
        EXPECT_EQ(window->Build().TextPoint, nullptr);
        // Removing the point has to clear all that depends on it: the list, the nodes of the
        // preview, the message and the OK button.
        EXPECT_TRUE(Rows(window, "TextPointList").empty());
        EXPECT_TRUE(PreviewNodes(window).empty());
        EXPECT_EQ(Text(window, "TextMessage"), "Click on point to place text");
        EXPECT_FALSE(OkEnabled(window));
    }
    Child<QPushButton>(window, "CancelButton")->click();
    EXPECT_EQ(window->PreviewObject(), nullptr);
    EXPECT_EQ(Style("Front")->FindObject("Label"), nullptr);
}

TEST_F(TextDimWindowTest, ANumberBoxWithoutANumberDisablesOkWithoutAMessageAndStoresNoNumber)
{
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    display.ClearCalls();  // the first drawing's box of its measurement HemDepth
    window->StartNewText(1.0);
    Type(window, "TextName", "Label");
    Type(window, "TextWords", "Size");
    ClickLabel(window, "Hem");
    // An angle of 30 differs from the starting value 0, so the check in the loop can tell a kept
    // number from one that was reset by bad input.
    Type(window, "TextAngleOff", "30");
    const lw::ObjectType* object = window->Build().BuiltObject;
    // Four boxes with three inputs each. TextHeightScale is among them although it is disabled
    // while "(None)" is chosen: bad input there blocks OK as well.
    for (const char* box : {"TextHeightOff", "TextHeightScale", "TextAngleOff", "TextAngleScale"}) {
        for (const char* typed : {"abc", "", "-"}) {
            SCOPED_TRACE(std::string(box) + " '" + typed + "'");
            const std::string before = Text(window, box);
            Type(window, box, typed);
            EXPECT_FALSE(OkEnabled(window));
            EXPECT_EQ(Text(window, "TextMessage"), "Enter a number");
            // Whichever box holds the bad input, the object keeps the last good numbers, 30 for
            // the angle and 1 for the height. A half-typed "-" must not be stored as 0.
            auto& variables = const_cast<lw::ObjectType*>(object)->Variable(lw::kAngleVariable);
            EXPECT_EQ(variables.Offset, 30.0);
            EXPECT_EQ(const_cast<lw::ObjectType*>(object)->Variable(lw::kHeightVariable).Offset, 1.0);
            // The old text goes back before the next input, so each pass starts from a valid page.
            // It also proves that OK recovers without any other action.
            Type(window, box, before.c_str());
            EXPECT_TRUE(OkEnabled(window));
        }
    }
    EXPECT_EQ(Count("ShowMessage") + Count("ShowError"), 0);
}

TEST_F(TextDimWindowTest, EditingATextListsEachMeasurementOnceAndOkPutsTheNewPointFirst)
{
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    window->StartNewText(1.0);
    Type(window, "TextName", "Label");
    Type(window, "TextWords", "Old");
    ClickLabel(window, "Hem");
    Child<QPushButton>(window, "OkButton")->click();
    // This pointer is used to the end of the test. The later checks through it hold only because
    // OK after an edit changes the stored object in place and does not put a new one in the style.
    lw::ObjectType* stored = Style("Front")->FindObject("Label");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Kind, lw::kTextObject);
    // The measurement is set in the model and not through the page, so the combo box can show
    // "Width" only if the edit reads it from the object.
    stored->Variable(lw::kHeightVariable).Measure = "Width";
    const std::vector<std::string> measurements{"(None)", "Length", "Width", "HemDepth", "Spread"};
    // The second round opens the same text again. If filling the lists did not clear them first,
    // each measurement would then stand there twice.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(window->EditObjectByName("Label"));
        EXPECT_EQ(Child<QTabWidget>(window, "AddObjectPage")->currentWidget()->objectName(), "AddTextTab");
        EXPECT_EQ(Entries(window, "TextHeightMeas"), measurements);
        EXPECT_EQ(Entries(window, "TextAngleMeas"), measurements);
        EXPECT_EQ(lw::FromQt(Child<QComboBox>(window, "TextHeightMeas")->currentText()), "Width");
        EXPECT_EQ(Text(window, "TextWords"), "Old");
        EXPECT_EQ(Rows(window, "TextPointList"), std::vector<std::string>{"Hem"});
        EXPECT_EQ(Text(window, "TextMessage"), "Click Ok");
        // Both the point and the words are changed before Cancel, so the checks after it show that
        // neither reaches the stored text.
        ClickLabel(window, "Neck");
        Type(window, "TextWords", "New");
        Child<QPushButton>(window, "CancelButton")->click();
        EXPECT_EQ(stored->Text, "Old");
        EXPECT_EQ(Vertices(stored), "Hem");
    }
    ASSERT_TRUE(window->EditObjectByName("Label"));
    ClickLabel(window, "Neck");
    Type(window, "TextWords", "New");
    // The child styles hold this text too, and OK asks about them. The answer 1 lets the change
    // through to them, which is checked on Long below.
    display.AnswerInt("AskChangeChildren", 1);
    Child<QPushButton>(window, "OkButton")->click();
    EXPECT_EQ(stored->Text, "New");
    // Neck is the only point left: the new one replaces Hem and is not added beside it.
    EXPECT_EQ(Vertices(stored), "Neck");
    EXPECT_EQ(Vertices(Style("Long")->FindObject("Label")), "Neck");
}

// A point's name and a measurement's of 60,000 characters read from a file: the dimension's point list
// and the text's point and measurement lists show them by their quoted start (a list that laid the
// whole name out froze the window), and what is done through them reaches the whole name: a double
// click on the dimension's row edits that vertex's offsets, and a text stores the chosen measurement
// and its point whole.
TEST_F(TextDimWindowTest, HugeNamesAreListedByTheirStartAndStoredWhole)
{
    const std::string point = "Neck" + std::string(60000, 'n');
    const std::string measure = "Width" + std::string(60000, 'w');
    std::string project = lwtest::ReadBytes(lwtest::DataPath("app/viewform/twopieces.lw4"));
    // The angle brackets limit the replacement to elements whose whole content is the name, so
    // longer names that merely contain "Neck" or "Width" stay as they are.
    project = lw::ReplaceAll(project, ">Neck<", ">" + point + "<");
    project = lw::ReplaceAll(project, ">Width<", ">" + measure + "<");
    const lwtest::TempDir work;
    const std::filesystem::path path = work.path() / "hugenames.lw4";
    lwtest::WriteBytes(path, project);
    // The style windows are closed before their project is replaced by the one read from the file.
    lwtest::CloseStyleWindows(form);
    ASSERT_TRUE(form.OpenProject(path.string()));
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    const std::string label = lw::ToQtShown(point).toStdString();  // the point's label, as it reads

    window->StartNewDimension();
    Type(window, "DimName", "Span");
    for (const char* name : {label.c_str(), "Hem", "Shoulder"}) ClickLabel(window, name);
    // The names are compared inside EXPECT_TRUE and not with EXPECT_EQ, so a failure does not
    // print 60,000 characters. The other whole-name checks below do the same.
    EXPECT_TRUE(Vertices(window->Build().BuiltObject) == point + " Hem Shoulder");
    auto* dimPoints = Child<QListWidget>(window, "DimPointList");
    ASSERT_EQ(dimPoints->count(), 3);
    EXPECT_EQ(dimPoints->item(0)->text(), lw::ToQtShown(point));
    dimPoints->setCurrentRow(0);
    Q_EMIT dimPoints->itemDoubleClicked(dimPoints->item(0));  // the user's double click on the row
    EXPECT_EQ(Count("EditPointOffset"), 1);                   // the row found its vertex
    Child<QPushButton>(window, "CancelButton")->click();

    window->StartNewText(1.0);
    Type(window, "TextName", "Label");
    Type(window, "TextWords", "Words");
    ClickLabel(window, label.c_str());
    ASSERT_EQ(Rows(window, "TextPointList").size(), 1u);
    EXPECT_EQ(Child<QListWidget>(window, "TextPointList")->item(0)->text(), lw::ToQtShown(point));
    auto* height = Child<QComboBox>(window, "TextHeightMeas");
    for (const std::string& entry : Entries(window, "TextHeightMeas")) EXPECT_LE(entry.size(), 81u);
    // The entry is looked up by its shown, shortened form, as a user would see it. findText gives
    // -1 if it is not there, and the check of the index then fails.
    height->setCurrentIndex(height->findText(lw::ToQtShown(measure)));  // the user's choice
    // "(None)" is entry 0 and Length entry 1, so the long name that took the place of Width is
    // entry 2.
    EXPECT_EQ(height->currentIndex(), 2);
    Child<QPushButton>(window, "OkButton")->click();
    lw::ObjectType* text = Style("Front")->FindObject("Label");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->Variable(lw::kHeightVariable).Measure == measure);
    EXPECT_TRUE(Vertices(text) == point);
}

TEST_F(TextDimWindowTest, TheTextsRenameBoxMovesTheWholeGroupOnlyWhenTicked)
{
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    // T1 and T2 start in G1 and T3 in G2. This gives each pass one text that should move and one
    // that should stay.
    for (const auto& [name, group] : {std::pair{"T1", "G1"}, {"T2", "G1"}, {"T3", "G2"}}) {
        window->StartNewText(1.0);
        Type(window, "TextName", name);
        Type(window, "TextWords", name);
        Child<QComboBox>(window, "TextGroup")->setCurrentText(group);
        ClickLabel(window, "Hem");
        Child<QPushButton>(window, "OkButton")->click();
    }
    // The order of the passes matters, as the second one builds on the first: T1 has to be in G2
    // beside T3 before the ticked pass can move both to G3.
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "ticked" : "clear");
        ASSERT_TRUE(window->EditObjectByName("T1"));
        Child<QComboBox>(window, "TextGroup")->setCurrentText(ticked ? "G3" : "G2");
        Child<QCheckBox>(window, "TextGroupCheckbox")->setChecked(ticked);
        display.AnswerInt("AskChangeChildren", 1);
        Child<QPushButton>(window, "OkButton")->click();
        // The box is cleared by OK. A tick left over would make the next edit move a whole group
        // without the user asking for it.
        EXPECT_FALSE(Child<QCheckBox>(window, "TextGroupCheckbox")->isChecked());
        // Clear: T1 alone leaves G1 for G2. Ticked: all of G2 (T1 and T3) becomes G3.
        EXPECT_EQ(Style("Front")->FindObject("T1")->Group, ticked ? "G3" : "G2");
        EXPECT_EQ(Style("Front")->FindObject("T2")->Group, "G1");
        EXPECT_EQ(Style("Front")->FindObject("T3")->Group, ticked ? "G3" : "G2");
    }
}

TEST_F(TextDimWindowTest, ADoubleClickOnTheDrawingOpensTheTextDialogOnlyWhileATextIsBuilt)
{
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    // mouseDClick without a position hits the middle of the drawing, so no particular point or
    // line is aimed at.
    auto* drawing = Child<QWidget>(window, "Drawing");
    QTest::mouseDClick(drawing, Qt::LeftButton);
    window->StartNewOutline();
    QTest::mouseDClick(drawing, Qt::LeftButton);
    window->StartNewDimension();
    QTest::mouseDClick(drawing, Qt::LeftButton);
    // One check covers three double clicks: with nothing being built, with an outline and with a
    // dimension.
    EXPECT_EQ(Count("EditTextAdvanced"), 0);
    window->StartNewText(1.0);
    QTest::mouseDClick(drawing, Qt::LeftButton);
    EXPECT_EQ(Count("EditTextAdvanced"), 1);
    Child<QPushButton>(window, "CancelButton")->click();
}

// The program's own facade: of the text dialog's changes only the two offsets stay, the page's
// measurement choices are stored over the rest.
TEST_F(TextDimWindowTest, TheTextDialogOfTheDrawingsDoubleClickKeepsOnlyItsOffsets)
{
    lw::LwDisplayImp facade;
    // Puts the real facade in the place of the scripted display. It is declared after the facade
    // and so goes first, which means the facade is still alive while it is installed.
    const lw::ScopedDisplay installed(&facade);
    lwtest::BoxCounter boxes;  // the first drawing's box of its measurement HemDepth
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    window->StartNewText(1.0);
    Type(window, "TextName", "Label");
    Type(window, "TextWords", "Size");
    // The callback is queued before the double click, because the click does not return until the
    // modal dialog has been closed.
    lwtest::WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "TextAdvancedForm");
        dialog->findChild<QLineEdit*>("TextHeightOff")->setText("3");
        dialog->findChild<QLineEdit*>("TextAngleOff")->setText("45");
        // Width is chosen in the dialog only to show that it is lost: the page still has "(None)",
        // and that is what the object holds afterwards.
        dialog->findChild<QComboBox*>("TextHeightMeas")->setCurrentText("Width");
        lwtest::Click(dialog, "OkButton");
    });
    QTest::mouseDClick(Child<QWidget>(window, "Drawing"), Qt::LeftButton);
    EXPECT_EQ(Text(window, "TextHeightOff"), "3");
    EXPECT_EQ(Text(window, "TextAngleOff"), "45");
    lw::ObjectType* object = window->Build().BuiltObject;
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Variable(lw::kHeightVariable).Offset, 3.0);
    EXPECT_EQ(object->Variable(lw::kHeightVariable).Measure, "(None)");
    EXPECT_EQ(object->Variable(lw::kAngleVariable).Offset, 45.0);
    Child<QPushButton>(window, "CancelButton")->click();
}

// The program's own facade: the height of a new text comes from the settings' "DefaultTextSize".
TEST_F(TextDimWindowTest, ANewTextsHeightIsTheDefaultTextSizeOfTheSettings)
{
    lw::LwDisplayImp facade;
    const lw::ScopedDisplay installed(&facade);
    lwtest::BoxCounter boxes;  // the first drawing's box of its measurement HemDepth
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    // NewTextObject takes no argument, so the piece and the style it works on are named through
    // these two globals.
    lw::CurrentPieceIndex = 0;
    lw::CurrentStyleName = "Front";
    struct Case {
        const char* stored;  // null: no such key
        const char* height;
    };
    // A text that is no number and a missing key both give the height 1. The good value at the end
    // shows that the setting is read anew for each text, and that the fallback is not kept.
    const Case cases[] = {{"2.5", "2.5"}, {"abc", "1"}, {nullptr, "1"}, {"0.75", "0.75"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        lwtest::TempDir documents;
        const lwtest::ScopedEnv personal{"LOOMWISE_DOCUMENTS", documents.str()};
        // The settings are released after the documents folder has been switched. The next
        // theSettings() then opens the store in the new folder and does not return values from the
        // pass before.
        lw::ReleaseSettings();
        if (c.stored) lw::theSettings().WriteString("DefaultTextSize", c.stored);
        lw::theDisplay->NewTextObject();
        ASSERT_TRUE(window->IsBuildingObject());
        EXPECT_EQ(Text(window, "TextHeightOff"), c.height);
        // The build is ended before the next pass starts another text, so each height comes from a
        // fresh start.
        Child<QPushButton>(window, "CancelButton")->click();
        lw::ReleaseSettings();  // the store's file goes with the test's folder
    }
    lw::ReleaseSettings();
}

// New Text and New Dimension of the main window build objects that are saved with the project.
TEST_F(TextDimWindowTest, NewTextAndNewDimensionOfTheMainWindowAreSavedWithTheProject)
{
    lw::LwDisplayImp facade;
    const lw::ScopedDisplay installed(&facade);
    lwtest::BoxCounter boxes;         // the first drawing's box of its measurement HemDepth
    lw::theDisplay->NewTextObject();  // no style window: nothing
    lw::theDisplay->NewDimension();
    lw::TStyleForm* window = Open("Front");
    ASSERT_NE(window, nullptr);
    lw::CurrentPieceIndex = 0;
    lw::CurrentStyleName = "Front";
    // The current style was set directly and not by the user's click, so the states of the
    // commands have to be brought up to date before the actions are checked.
    form.UpdateCommandStates();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QAction* newText = form.findChild<QAction*>("NewTextObject");
    QAction* newDim = form.findChild<QAction*>("NewDim");
    ASSERT_TRUE(newText && newDim);
    // trigger() does nothing on a disabled action, so this is checked first; the cause is then
    // clear if no build starts.
    EXPECT_TRUE(newText->isVisible() && newText->isEnabled());
    EXPECT_TRUE(newDim->isVisible() && newDim->isEnabled());
    newText->trigger();
    ASSERT_EQ(window->Build().BuildKind, lw::kBuildText);
    Type(window, "TextName", "Label");
    Type(window, "TextWords", "Size 10");
    // With the real facade, placing a text's point opens its offset dialog. Rejecting that leaves
    // the point in place, and OK can still store the text. The dimension's three clicks below hit
    // unused points and need no such callback.
    lwtest::WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "PointOffsetForm");
        static_cast<QDialog*>(dialog)->reject();
    });
    ClickLabel(window, "Hem");
    Child<QPushButton>(window, "OkButton")->click();
    newDim->trigger();
    ASSERT_EQ(window->Build().BuildKind, lw::kBuildDimension);
    Type(window, "DimName", "Span");
    for (const char* point : {"Neck", "Hem", "Shoulder"}) ClickLabel(window, point);
    Child<QPushButton>(window, "OkButton")->click();
    // The New buttons start them the same way (the offset dialog took the focus: it is given back).
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Child<QPushButton>(window, "TextNewButton")->click();
    EXPECT_EQ(window->Build().BuildKind, lw::kBuildText);
    // focusWidget() is null while no window of the program is active, which is why the test waits
    // for the activation above.
    EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(window, "TextName"));
    EXPECT_FALSE(Child<QWidget>(window, "NewDimButton")->isEnabled());  // the text comes first
    // The text has to be ended first, since NewDimButton is disabled while it is being built.
    Child<QPushButton>(window, "CancelButton")->click();
    Child<QPushButton>(window, "NewDimButton")->click();
    EXPECT_EQ(window->Build().BuildKind, lw::kBuildDimension);
    EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(window, "DimName"));
    EXPECT_FALSE(Child<QWidget>(window, "TextNewButton")->isEnabled());
    Child<QPushButton>(window, "CancelButton")->click();
    for (const char* caption : {"Long", "Short"}) {
        SCOPED_TRACE(caption);
        EXPECT_NE(Style(caption)->FindObject("Label"), nullptr);
        EXPECT_NE(Style(caption)->FindObject("Span"), nullptr);
    }
    lwtest::TempDir folder;
    const std::string path = (folder.path() / "saved.lw4").string();
    ASSERT_TRUE(form.SaveProject(path));
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    // The kind word of the first object of the name.
    const auto method = [saved = text.str()](const std::string& name) {
        // Finds the name element and then the first Method element after it, so the name has to
        // come before the kind in the file. A name that is not found passes npos on and ends as
        // "(none)".
        const size_t at = saved.find("<Name>" + name + "</Name>");
        const size_t from = at == std::string::npos ? at : saved.find("<Method>", at);
        if (from == std::string::npos) return std::string("(none)");
        // 8 is the length of "<Method>". For "<Method>Dim</Method>" the text from there up to the
        // next "<" is "Dim".
        const size_t start = from + 8;
        return saved.substr(start, saved.find('<', start) - start);
    };
    EXPECT_EQ(method("Label"), "Text");
    EXPECT_EQ(method("Span"), "Dim");
}

}  // namespace
