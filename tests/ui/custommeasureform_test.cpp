// The widget item editor offscreen, its controls driven as a user would, OK called without a modal run.
#include "model/modelfixture.h"
#include "recordingmainwindow.h"
#include "support/testsupport.h"

#include "model/measures.h"
#include "model/points.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/editors/custommeasureform.h"
#include "ui/qttext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "corddefinition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Drives the item editor through its child controls, found by object name, and checks what reaches
// the point or measurement behind it. The fixture fills the base style with the points A, ABC and
// B and makes that style current. A test describes its components through Define, builds the form
// on a raw pointer to the result, works the controls and reads the outcome from the OK button's
// state, from form.result() and from the item itself. The fixture owns the definition, so it
// outlives a form that is local to a test.
class CustomMeasureFormTest : public lwtest::ModelTest {
protected:
    // The order of the points fixes the combo box entries the tests choose by index: for B the
    // list runs Start, A, ABC, so index 1 is A and index 2 is ABC.
    CustomMeasureFormTest()
    {
        AddPoint(baseStyle(), "A", "Cord");
        AddPoint(baseStyle(), "ABC", "Cord");
        b = AddPoint(baseStyle(), "B", "Cord");
        AddMeasure("Bust", "90");
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = baseStyle().Data.Caption;
    }
    ~CustomMeasureFormTest() override
    {
        // The current style and piece are globals that outlive the fixture, so they are put back
        // for whatever test runs next.
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
    }
    // The returned pointer stays valid until the next call of Define or the end of the test. Every
    // component gets the same box, whose width of 150 and height of 200 return in the size checks
    // of the edit panel.
    lw::DefinitionClass* Define(std::initializer_list<lwtest::ComponentSpec> specs)
    {
        definition = lwtest::CordDefinition(specs, {10, 50, 150, 200});
        return definition.get();
    }
    // A missing child is reported under its name and null is still returned, because EXPECT_NE
    // does not end the test. A caller that wants to stop there needs its own ASSERT.
    template <typename T>
    static T* Find(const lw::TCustomMeasureForm& form, const char* name)
    {
        T* widget = form.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static bool OkEnabled(const lw::TCustomMeasureForm& form)
    {
        return form.findChild<QPushButton*>("OkButton")->isEnabled();
    }
    // Sends real key events instead of calling setText, so that key handling and the signals for
    // user edits run as they do for typing. The old text is selected and deleted first, since the
    // keys would otherwise add to it.
    static void Retype(QLineEdit* edit, const char* text)
    {
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    }

    std::unique_ptr<lw::DefinitionClass> definition;
    lw::pMacPointType b;
    // Records the calls made to the main window. Tests compare its trace to tell a plain store,
    // which leaves it empty, from one that refreshes.
    lwtest::RecordingMainWindow main;
    lwtest::TempDir documents;
    // Must stay below documents, whose path its initializer reads. Members go in reverse order, so
    // this one also ends while the directory object still exists.
    lwtest::ScopedEnv personal{"LOOMWISE_DOCUMENTS", documents.str()};
};

TEST_F(CustomMeasureFormTest, TheFixedFrameAndTheNamedValueControls)
{
    Define({{"Form", "Form"}, {"PointList", "From", 1}, {"VarBox", "Len", 2}, {"Constant", "k", 3}});
    lw::TCustomMeasureForm form(nullptr, 0, definition.get(), b);
    EXPECT_EQ(form.objectName(), "CustomMeasureForm");
    // By the time the form stands, the picture directory exists below the temporary documents
    // directory, though nothing has been stored yet.
    EXPECT_TRUE(
        std::filesystem::is_directory(documents.path() / "Cutwright" / "Personal Files" / "MeasurePictures"));
    EXPECT_EQ(form.windowTitle(), "Cord Point");
    for (const char* name : {"EditPanel", "NameLabel", "NameEdit", "ButtonPanel", "Label1", "Memo",
                             "UseParent", "OkButton", "CancelButton", "ChangeButton"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(Find<QLabel>(form, "NameLabel")->text(), "Name");
    EXPECT_EQ(Find<QLabel>(form, "Label1")->text(), "Notes");
    EXPECT_EQ(Find<QCheckBox>(form, "UseParent")->text(), "Use Parent");
    EXPECT_EQ(Find<QPushButton>(form, "ChangeButton")->text(), "Change");
    EXPECT_TRUE(Find<QPushButton>(form, "OkButton")->isDefault());
    EXPECT_EQ(Find<QWidget>(form, "ButtonPanel")->height(), lw::kButtonPanelHeight);
    // The panel takes the component's own height plus the button row. The component's y of 50 is
    // not added, nor its x of 10 to the width below.
    EXPECT_EQ(Find<QWidget>(form, "EditPanel")->height(), 200 + lw::kButtonPanelHeight);
    EXPECT_EQ(Find<QWidget>(form, "EditPanel")->width(), 150);
    auto* from = Find<QComboBox>(form, "From");
    ASSERT_NE(from, nullptr);
    EXPECT_TRUE(from->isEditable());
    EXPECT_EQ(from->insertPolicy(), QComboBox::NoInsert);
    // Qt gives an editable combo box a completer of its own. It has to be gone here, because the
    // form completes typed names itself and two completions would compete for the same keys.
    EXPECT_EQ(from->completer(), nullptr);
    // A VarBox becomes three controls, named after the component with _Meas, _Div and _Off added,
    // while a Constant is one line edit under its plain name.
    EXPECT_NE(form.findChild<QComboBox*>("Len_Meas"), nullptr);
    EXPECT_NE(form.findChild<QLineEdit*>("Len_Div"), nullptr);
    EXPECT_NE(form.findChild<QLineEdit*>("Len_Off"), nullptr);
    EXPECT_NE(form.findChild<QLineEdit*>("k"), nullptr);
    EXPECT_EQ(Find<QLineEdit>(form, "NameEdit")->text(), "B");
}

TEST_F(CustomMeasureFormTest, TabOrderRunsFromTheNameThroughTheValuesInReverseDefinitionOrder)
{
    Define({{"Constant", "first"}, {"Constant", "second"}, {"CheckBox", "third"}});
    lw::TCustomMeasureForm form(nullptr, 0, definition.get(), b);
    const std::vector<std::string> expected{"NameEdit",  "third",    "second",       "first",       "Memo",
                                            "UseParent", "OkButton", "CancelButton", "ChangeButton"};
    std::vector<std::string> order;
    QWidget* start = Find<QWidget>(form, "NameEdit");
    QWidget* widget = start;
    // The focus chain is a ring that can also hold widgets outside the expected list, so other
    // names are passed over. The test comes at the end of the loop because the walk begins on the
    // very widget that ends it.
    do {
        const std::string name = widget->objectName().toStdString();
        if (std::find(expected.begin(), expected.end(), name) != expected.end()) order.push_back(name);
        widget = widget->nextInFocusChain();
    } while (widget && widget != start);
    EXPECT_EQ(order, expected);
}

TEST_F(CustomMeasureFormTest, DuplicatePointsAndForbiddenNumbersKeepOkDisabled)
{
    Define(
        {{"PointList", "From", 1}, {"PointList", "To", 2}, {"Constant", "k", 3, true}, {"VarBox", "v", 4}});
    // The form takes its starting values from the point when it is built, so these come first. A
    // and ABC differ, which lets OK start enabled.
    b->SetPointParam("From", "A");
    b->SetPointParam("To", "ABC");
    lw::TCustomMeasureForm form(nullptr, 0, definition.get(), b);
    EXPECT_TRUE(OkEnabled(form));
    Find<QComboBox>(form, "To")->setCurrentIndex(1);  // "A" twice
    EXPECT_FALSE(OkEnabled(form));
    Find<QComboBox>(form, "To")->setCurrentIndex(2);
    EXPECT_TRUE(OkEnabled(form));
    auto* constant = Find<QLineEdit>(form, "k");
    struct Case {
        const char* typed;
        bool ok;
    };
    // The fourth value in the spec of k forbids zero. "0,5" is refused here as well, unlike in the
    // divisor box further down. The last case leaves a valid number behind, since OK depends on
    // all controls together and the divisor checks need k to be good.
    for (const Case& c : {Case{"0", false}, Case{"0,5", false}, Case{"2", true}}) {
        SCOPED_TRACE(c.typed);
        Retype(constant, c.typed);
        EXPECT_EQ(OkEnabled(form), c.ok);
    }
    // The divisor takes "," as ".", and letters keep OK disabled.
    auto* divisor = Find<QLineEdit>(form, "v_Div");
    Retype(divisor, "0,5");
    EXPECT_EQ(divisor->text(), "0.5");
    EXPECT_TRUE(OkEnabled(form));
    Retype(divisor, "ab");
    EXPECT_FALSE(OkEnabled(form));
}

TEST_F(CustomMeasureFormTest, TypingInAPointListCompletesFromItsEntries)
{
    Define({{"PointList", "From", 1}});
    lw::pMacPointType abc = baseStyle().FindPoint("ABC");
    ASSERT_NE(abc, nullptr);
    lw::TCustomMeasureForm form(nullptr, 0, definition.get(), abc);  // offered: Start, A
    auto* box = Find<QComboBox>(form, "From");
    // A point is not offered to itself, so ABC is missing from its own list. Entry 1 is renamed
    // from A to ABC to give completion more than one letter to add.
    box->setItemText(1, "ABC");  // the list holds "Start" and "ABC"
    box->setEditText("");
    EXPECT_FALSE(OkEnabled(form));
    struct Case {
        Qt::Key key;
        const char* text;
        const char* selected;
    };
    // The cases build on each other in one box. A completes to ABC with BC selected, B replaces
    // that selection and leaves only C selected, and X matches no entry, so text and selection
    // stay.
    const Case cases[] = {
        {Qt::Key_A, "ABC", "BC"}, {Qt::Key_B, "ABC", "C"}, {Qt::Key_X, "ABC", "C"}};  // x beeps
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QTest::keyClick(box->lineEdit(), c.key);
        EXPECT_EQ(box->currentText(), c.text);
        EXPECT_EQ(box->lineEdit()->selectedText(), c.selected);
    }
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_TRUE(OkEnabled(form));
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);  // "A" typed: "ABC" with "BC" selected
    // After the first Backspace only A counts as typed, so this one empties the box instead of
    // completing again.
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(box->currentText(), "");
    EXPECT_FALSE(OkEnabled(form));
}

TEST_F(CustomMeasureFormTest, OkWritesTheValuesBackAndKeepsUntouchedNumbers)
{
    Define({{"PointList", "From", 1}, {"Constant", "k", 2}});
    // The value is 1/16, which a double holds exactly, so the comparison after OK can demand the
    // very same number.
    b->SetConstant("k", 0.0625);
    b->SetPointParam("From", "A");
    lw::TCustomMeasureForm form(nullptr, 0, definition.get(), b);
    EXPECT_EQ(Find<QLineEdit>(form, "k")->text(), "0.0625");
    Find<QPlainTextEdit>(form, "Memo")->setPlainText("note");
    Find<QComboBox>(form, "From")->setCurrentIndex(0);
    form.OkButtonClick();
    EXPECT_EQ(form.result(), lw::kModalOk);
    EXPECT_EQ(b->GetConstant("k", 0), 0.0625);
    EXPECT_EQ(b->GetPointParam("From"), "Start");
    EXPECT_EQ(b->Memo, "note");
    EXPECT_EQ(main.Trace(), "");  // no rename, no refresh of everything
}

// A point's name of 60,000 characters read from a file: the point list shows it by its quoted start (a
// list that laid the whole name out froze the dialog), and Ok stores it whole, whether the item already
// had it (the box's text holds no more than 32,767 characters of it) or the designer chose its entry.
TEST_F(CustomMeasureFormTest, AHugePointNameIsListedByItsStartAndStoredWhole)
{
    // With its first four letters the name has 60,004 characters, well past what the box can hold,
    // so a store that took the box's text would cut it.
    const std::string huge = "Peak" + std::string(60000, 'p');
    AddPoint(baseStyle(), huge, "Cord");
    lw::pMacPointType user = AddPoint(baseStyle(), "U", "Cord");
    Define({{"PointList", "From", 1}});
    struct Case {
        const char* how;
        const char* stored;  // the item's point before; null: the huge one
        bool chosen;         // the designer chooses the huge entry
    };
    const Case cases[] = {{"kept", nullptr, false}, {"chosen", "A", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        user->SetPointParam("From", c.stored ? std::string(c.stored) : huge);
        lw::TCustomMeasureForm form(nullptr, 0, definition.get(), user);
        auto* box = Find<QComboBox>(form, "From");
        for (int i = 0; i < box->count(); ++i) EXPECT_LE(box->itemText(i).size(), 81) << i;
        // The entry is looked up by its shortened form, because the row does not carry the whole
        // name as its text.
        const int entry = box->findText(lw::ToQtShown(huge));
        ASSERT_GE(entry, 0);
        if (c.chosen) box->setCurrentIndex(entry);
        ASSERT_TRUE(OkEnabled(form));
        form.OkButtonClick();
        EXPECT_EQ(form.result(), lw::kModalOk);
        // Compared inside EXPECT_TRUE so that a failure does not print two names of 60,000
        // characters.
        EXPECT_TRUE(user->GetPointParam("From") == huge);
    }
}

TEST_F(CustomMeasureFormTest, ANewMeasurementChestLeavesAnEmptyOffsetMeasurementEmpty)
{
    Define({{"MeasureList", "Of", 1}});
    lw::pMacPointType user = AddPoint(baseStyle(), "U", "Cord");
    // The new measurement starts with an empty name. If naming it Chest also renamed references
    // that match the old name, this empty one would wrongly become Chest.
    user->SetMeasVarMeasure("Offset", "");
    lw::pMeasureType fresh = lw::MakeMeasure("", "0", "DIST");
    lw::TCustomMeasureForm form(nullptr, 0, definition.get(), fresh);
    // The form is never shown, so isVisible would be false for every child. isVisibleTo asks
    // whether the box would appear together with the form.
    EXPECT_FALSE(Find<QCheckBox>(form, "UseParent")->isVisibleTo(&form));
    EXPECT_FALSE(OkEnabled(form));
    QTest::keyClicks(Find<QLineEdit>(form, "NameEdit"), "Chest");
    ASSERT_TRUE(OkEnabled(form));
    form.OkButtonClick();
    EXPECT_EQ(fresh->Name, "Chest");
    // The list was left alone, and OK stores the none entry for it rather than an empty text.
    EXPECT_EQ(fresh->GetMeasureParam("Of"), "(None)");
    EXPECT_EQ(user->GetMeasureParam("Offset_Meas"), "");
    EXPECT_EQ(main.Trace(), "RefreshAll");
}

TEST_F(CustomMeasureFormTest, UseParentFollowsTheParentsPointAndNeverBringsBackADisabledChange)
{
    Define({{"VarBox", "v", 1}});
    lw::StyleTree* child = baseStyle().AddSubStyle("Child");
    // The current style is switched before the form is built, so that the inherited point is
    // edited as part of the child style.
    lw::CurrentStyleName = "Child";
    lw::pMacPointType inherited = child->FindPoint("B");
    ASSERT_NE(inherited, nullptr);
    inherited->UseParent = true;
    lw::TCustomMeasureForm form(nullptr, 2, definition.get(), inherited);
    auto* useParent = Find<QCheckBox>(form, "UseParent");
    EXPECT_TRUE(useParent->isEnabled());
    EXPECT_TRUE(useParent->isChecked());
    EXPECT_FALSE(Find<QComboBox>(form, "v_Meas")->isEnabled());
    EXPECT_FALSE(Find<QLineEdit>(form, "NameEdit")->isEnabled());
    useParent->click();  // unticked
    EXPECT_TRUE(Find<QComboBox>(form, "v_Meas")->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>(form, "NameEdit")->isEnabled());
    // Unticking gives back the value controls and the name but must not enable this button along
    // with them.
    EXPECT_FALSE(Find<QPushButton>(form, "ChangeButton")->isEnabled());
    // A point of the root style has no parent point to use.
    lw::CurrentStyleName = baseStyle().Data.Caption;
    lw::TCustomMeasureForm root(nullptr, 0, definition.get(), b);
    EXPECT_FALSE(Find<QCheckBox>(root, "UseParent")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(root, "ChangeButton")->isEnabled());
}

TEST_F(CustomMeasureFormTest, ChangeAndCancelAnswerWithoutTouchingTheItem)
{
    Define({{"Constant", "k", 1}});
    b->SetConstant("k", 3);
    struct Case {
        const char* button;
        int result;
    };
    for (const Case& c : {Case{"ChangeButton", lw::kModalChange}, Case{"CancelButton", lw::kModalCancel}}) {
        SCOPED_TRACE(c.button);
        lw::TCustomMeasureForm form(nullptr, 0, definition.get(), b);
        // An edit is pending when the button is clicked. k must still be 3 afterwards, since only
        // OK writes values back.
        Retype(Find<QLineEdit>(form, "k"), "9");
        Find<QPushButton>(form, c.button)->click();
        EXPECT_EQ(form.result(), c.result);
        EXPECT_EQ(b->GetConstant("k", 0), 3);
    }
}

TEST_F(CustomMeasureFormTest, WithoutADefinitionTheFrameTakesTheKindAsCaption)
{
    // Without a definition there is no title to show, so the caption is the point's type, and
    // there are no value controls that could hold OK back.
    lw::TCustomMeasureForm form(nullptr, 0, nullptr, b);
    EXPECT_EQ(form.windowTitle(), "Cord");
    EXPECT_TRUE(OkEnabled(form));
}

}  // namespace
