// The small dialogs driven as a user drives them: the dimension position, the vertex, the three offset
// dialogs and the rename dialog, and the facade's wrappers that open them.
#include "dialogfixture.h"
#include "modaldriver.h"
#include "ui/dialogs/dimpointform.h"
#include "ui/dialogs/pointform.h"
#include "ui/dialogs/pointoffsetform.h"
#include "ui/dialogs/polyoffsetform.h"
#include "ui/dialogs/renameform.h"
#include "ui/dialogs/textadvancedform.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/qttext.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace lwtest {
namespace {

using lwtest::Click;
using lwtest::WhenModal;

// The dialog's child of that objectName; fails the test when there is none.
template <typename T>
T* Child(const QWidget* dialog, const char* name)
{
    // findChild matches both the type and the object name, so a box of another class under the
    // same name counts as missing too. EXPECT is used because ASSERT needs a function that returns
    // void; the null is therefore still returned after the failure is recorded.
    T* child = dialog->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Replaces a box's text as typing does.
void Type(QLineEdit* box, const QString& text)
{
    // Emptying the box first keeps the keys from being added to the old text. The text then goes
    // in key by key, so the dialog's rules run on each partial text ("0", "0.", "0.5"). An empty
    // text sends no key at all and leaves the box empty.
    box->selectAll();
    box->del();
    QTest::keyClicks(box, text);
}

// Picks an entry by its text. findText gives -1 for an entry the list lacks, and
// setCurrentIndex(-1) means no entry chosen, so a misspelt entry does not fail here but in the
// expectations that follow.
void Choose(QComboBox* list, const char* entry)
{
    list->setCurrentIndex(list->findText(entry));
}

// The labels come in the order of the list given, so a comparison with a QStringList checks the
// order of the items as well as their wording.
QStringList Texts(const QList<QRadioButton*>& items)
{
    QStringList texts;
    for (const QRadioButton* item : items) texts << item->text();
    return texts;
}

// GoogleTest builds a new fixture object for each test, so changes made to the vertex, the
// outlines or the text in one test do not reach the next. Within one test they stay, and loops
// over cases have to allow for that.
class SmallDialogsTest : public DialogFixture {
protected:
    // The calls of the scripted facade that show a message: text and caption.
    std::vector<std::pair<std::string, std::string>> Messages() const
    {
        // The list is built anew from the call log at each use, so it grows with each message
        // until display.ClearCalls() empties the log. A test that counts messages counts all of
        // them since then.
        std::vector<std::pair<std::string, std::string>> messages;
        for (const ScriptedDisplay::Call& call : display.calls())
            if (call.name == "ShowMessage") messages.emplace_back(call.args[0], call.args[1]);
        return messages;
    }

    lw::LwDisplayImp facade;  // its dialogs show messages through the scripted facade installed
};

// --- Dimension position ---

TEST_F(SmallDialogsTest, DimPositionAnswersOnePlusTheChoiceOnOkOnly)
{
    struct Case {
        const char* name;
        const char* choice;  // null: none
        const char* button;  // null: the close box
        int answer;
    };
    const Case cases[] = {
        {"second, OK", "EndPoint", "OkButton", 2},
        {"third, OK", "TextPoint", "OkButton", 3},
        {"first, OK", "StartPoint", "OkButton", 1},
        {"OK without a choice", nullptr, "OkButton", 0},
        {"Cancel after a choice", "EndPoint", "CancelButton", 0},
        {"close box", "StartPoint", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The driver has to be set before the facade is called: that call returns only once the
        // dialog is closed, so nothing after it could press a button.
        WhenModal([&c](QWidget* dialog) {
            if (c.choice) Child<QRadioButton>(dialog, c.choice)->click();
            if (c.button) {
                Click(dialog, c.button);
            } else {
                dialog->close();
            }
        });
        // The answer is the item's index plus one: "EndPoint" is the second item, index 1, and
        // gives 2. With nothing chosen the index is -1, which gives 0, so OK without a choice
        // answers the same as Cancel and the close box.
        EXPECT_EQ(facade.ChooseDimPosition(), c.answer);
    }
}

TEST_F(SmallDialogsTest, DimPositionShowsThreeItemsNoneChosen)
{
    lw::TDimPointForm form;
    EXPECT_EQ(form.objectName(), "DimPointForm");
    EXPECT_EQ(form.windowTitle(), "Point Type");
    auto* radio = Child<QGroupBox>(&form, "Radio");
    EXPECT_EQ(radio->title(), "Dim Position");
    EXPECT_EQ(Texts(radio->findChildren<QRadioButton*>()),
              (QStringList{"Start Point", "End Point", "Text Point"}));
    // -1 stands for no choice. The facade's "one plus the choice" relies on it to arrive at 0.
    EXPECT_EQ(form.ItemIndex(), -1);
    Child<QRadioButton>(&form, "TextPoint")->click();
    Child<QRadioButton>(&form, "StartPoint")->click();  // one choice at a time
    EXPECT_EQ(form.ItemIndex(), 0);
    // Qt does not let the checked button of an exclusive set be unchecked by itself, so going back
    // to no choice is a case of its own and is tested after a real choice.
    form.SetItemIndex(-1);
    EXPECT_EQ(form.ItemIndex(), -1);
    // The default button is the one the Return key presses, so the dialog can be confirmed from
    // the keyboard.
    EXPECT_TRUE(Child<QPushButton>(&form, "OkButton")->isDefault());
}

// --- Vertex ---

TEST_F(SmallDialogsTest, VertexDialogAnswersByItsFourButtonsAndEscape)
{
    // The caller tells the four buttons apart by these numbers. Cancel gives 2 and not QDialog's
    // usual Rejected, which is 0, and Escape has to give the same 2 although a plain QDialog would
    // end with 0 there.
    const std::pair<const char*, int> cases[] = {
        {"OkButton", 1}, {"CancelButton", 2}, {"InsertButton", 3}, {"DeleteButton", 4}, {"Escape", 2}};
    for (const auto& [button, result] : cases) {
        SCOPED_TRACE(button);
        lw::TPointForm form;
        // The name is copied into a QString for two reasons: C++17 does not allow a structured
        // binding to be captured by its plain name, and comparing a QString with "Escape" compares
        // the characters, where two char pointers would compare addresses.
        WhenModal([button = QString(button)](QWidget* dialog) {
            if (button == "Escape") {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else {
                Click(dialog, button);
            }
        });
        EXPECT_EQ(form.exec(), result);
    }
}

TEST_F(SmallDialogsTest, VertexDialogCarriesWhatTheCallerFillsIn)
{
    lw::TPointForm form;
    EXPECT_EQ(form.objectName(), "PointForm");
    EXPECT_EQ(form.windowTitle(), "Connection");
    EXPECT_EQ(Child<QGroupBox>(&form, "PointTypeGroup")->title(), "Point Type");
    // The order of the entries is part of the contract, because Notch() and SetNotch() work with
    // the index in this list: 0 is "None", 3 is "Tab" and 5 is "Button hole". Moving an entry
    // would change the meaning of the number the caller gets.
    auto* notch = Child<QComboBox>(&form, "NotchCombo");
    QStringList notches;
    for (int i = 0; i < notch->count(); ++i) notches << notch->itemText(i);
    EXPECT_EQ(notches, (QStringList{"None", "Notch", "Dbl notch", "Tab", "Wide Tab", "Button hole"}));
    EXPECT_EQ(Child<QCheckBox>(&form, "NotchDir")->text(), "Notch Direction");
    EXPECT_EQ(Child<QPushButton>(&form, "InsertButton")->text(), "Insert");
    EXPECT_EQ(Child<QPushButton>(&form, "DeleteButton")->text(), "Delete");

    form.SetKinds({"Line", "Curve start", "Open end"});
    form.SetKinds({"Line", "Curve start"});  // filled anew: the former items go
    EXPECT_EQ(form.Kinds(), (std::vector<std::string>{"Line", "Curve start"}));
    // Filling the kinds leaves none chosen, so a caller has to call SetKindIndex after SetKinds
    // and not before it.
    EXPECT_EQ(form.KindIndex(), -1);
    form.SetKindIndex(1);
    EXPECT_EQ(form.KindIndex(), 1);
    // A click on the first button, "Line", has to move the index from 1 to 0, which shows that
    // KindIndex reads the buttons and not merely the number last set.
    Child<QGroupBox>(&form, "PointTypeGroup")->findChildren<QRadioButton*>().front()->click();
    EXPECT_EQ(form.KindIndex(), 0);
    form.SetKindsEnabled(false);
    EXPECT_FALSE(Child<QGroupBox>(&form, "PointTypeGroup")->isEnabled());

    // Each of the six entries, 0 to 5, has to come back as it was set.
    for (int kind = 0; kind <= 5; ++kind) {
        form.SetNotch(kind);
        EXPECT_EQ(form.Notch(), kind);
    }
    // 6 is one past the last entry. It ends as no choice, -1, and neither keeps the former 5 nor
    // falls back to "None".
    form.SetNotch(6);
    EXPECT_EQ(form.Notch(), -1);
    // The same index has to come back when the list is changed directly and not through SetNotch.
    notch->setCurrentIndex(3);
    EXPECT_EQ(form.Notch(), 3);
    form.SetNotchDir(true);
    EXPECT_TRUE(form.NotchDir());
    // One call governs both notch controls, the list and the direction box, so both are checked.
    form.SetNotchEnabled(false);
    EXPECT_FALSE(notch->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>(&form, "NotchDir")->isEnabled());
    form.SetInsertEnabled(false);
    form.SetDeleteEnabled(false);
    EXPECT_FALSE(Child<QPushButton>(&form, "InsertButton")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(&form, "DeleteButton")->isEnabled());
    form.SetPickMode(4);
    EXPECT_EQ(form.PickMode(), 4);
}

// --- Vertex offset ---

TEST_F(SmallDialogsTest, VertexOffsetShowsTheVertexAndItsDivisorsFollowTheLists)
{
    // The vertex holds Width / 4 + 0.25 for X and (None) / 2 + -1.5 for Y, so one form shows both
    // a divisor that is enabled and one that is not.
    lw::TPointOffsetForm form(nullptr, *vertex);
    EXPECT_EQ(form.windowTitle(), "Offset");
    auto* listX = Child<QComboBox>(&form, "TextOffsetMeasXEdit");
    auto* listY = Child<QComboBox>(&form, "TextOffsetMeasYEdit");
    auto* scaleX = Child<QLineEdit>(&form, "TextOffsetScaleXEdit");
    auto* scaleY = Child<QLineEdit>(&form, "TextOffsetScaleYEdit");
    // The three entries are "(None)", Length and Width.
    EXPECT_EQ(listX->count(), 3);
    EXPECT_EQ(listX->currentText(), "Width");
    EXPECT_EQ(listY->currentText(), "(None)");
    EXPECT_EQ(scaleX->text(), "4");
    EXPECT_EQ(Child<QLineEdit>(&form, "TextOffsetXEdit")->text(), "0.25");
    EXPECT_EQ(scaleY->text(), "2");
    EXPECT_EQ(Child<QLineEdit>(&form, "TextOffsetYEdit")->text(), "-1.5");
    EXPECT_TRUE(scaleX->isEnabled());
    EXPECT_FALSE(scaleY->isEnabled());  // "(None)" disables from the start
    // Each axis has its own rule: setting X to "(None)" disables the X divisor, and choosing a
    // measurement for Y below enables the Y divisor.
    Choose(listX, "(None)");
    EXPECT_FALSE(scaleX->isEnabled());
    Choose(listY, "Length");
    EXPECT_TRUE(scaleY->isEnabled());
    // With no entry chosen the current text is empty. That is not "(None)", so the divisor stays
    // enabled: the rule looks for that one entry and not for the presence of a measurement.
    listY->setCurrentIndex(-1);  // no entry
    EXPECT_TRUE(scaleY->isEnabled());
}

TEST_F(SmallDialogsTest, VertexOffsetWithoutItsMeasurementChoosesTheFirstEntry)
{
    // No measurement has this name, so the list cannot show it and falls back to entry 0,
    // "(None)". The divisor is disabled as a result, just as if "(None)" had been stored. The text
    // dialog differs: its editable box shows such a name as it stands.
    vertex->XOffset.Measure = "Gone";
    lw::TPointOffsetForm form(nullptr, *vertex);
    EXPECT_EQ(Child<QComboBox>(&form, "TextOffsetMeasXEdit")->currentIndex(), 0);
    EXPECT_FALSE(Child<QLineEdit>(&form, "TextOffsetScaleXEdit")->isEnabled());
}

TEST_F(SmallDialogsTest, VertexOffsetOkStoresLettersAsZeroOffsetsAndKeepsTheDivisor)
{
    WhenModal([](QWidget* dialog) {
        // Y starts at "(None)", which disables its divisor box, and a disabled box takes no keys.
        // The measurement therefore has to be chosen before the "8" is typed below.
        Choose(Child<QComboBox>(dialog, "TextOffsetMeasYEdit"), "Length");
        Type(Child<QLineEdit>(dialog, "TextOffsetXEdit"), "abc");
        Type(Child<QLineEdit>(dialog, "TextOffsetScaleXEdit"), "four");
        Type(Child<QLineEdit>(dialog, "TextOffsetScaleYEdit"), "8");
        Type(Child<QLineEdit>(dialog, "TextOffsetYEdit"), "0.5");
        Click(dialog, "OkButton");
    });
    EXPECT_TRUE(facade.EditPointOffset(vertex));
    EXPECT_EQ(Text(vertex->XOffset), "Width / 4 + 0");  // no division by 0 from a typo
    EXPECT_EQ(Text(vertex->YOffset), "Length / 8 + 0.5");
}

TEST_F(SmallDialogsTest, VertexOffsetCancelStoresNothing)
{
    // Both ways out run on the same vertex. The second pass starts from the values the first one
    // had to leave alone, so anything stored by the first would show in either check.
    for (const char* how : {"CancelButton", "Escape"}) {
        SCOPED_TRACE(how);
        // The QString copy makes the test below compare characters and not pointers.
        WhenModal([how = QString(how)](QWidget* dialog) {
            Choose(Child<QComboBox>(dialog, "TextOffsetMeasXEdit"), "Length");
            Type(Child<QLineEdit>(dialog, "TextOffsetXEdit"), "9");
            if (how == "Escape") {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else {
                Click(dialog, how);
            }
        });
        EXPECT_FALSE(facade.EditPointOffset(vertex));
        // Both edits made in the dialog, Length and 9, have to be gone. Text() puts " + " before
        // the offset whatever its sign, hence "+ -1.5" for Y.
        EXPECT_EQ(Text(vertex->XOffset), "Width / 4 + 0.25");
        EXPECT_EQ(Text(vertex->YOffset), "(None) / 2 + -1.5");
    }
    // Without a vertex the call answers false at once. No driver is set for it, so a dialog opened
    // here would wait with nobody to close it.
    EXPECT_FALSE(facade.EditPointOffset(nullptr));
}

// --- Outline offset ---

TEST_F(SmallDialogsTest, OutlineOffsetDivisorStartsEnabledThenFollowsTheList)
{
    lw::TPolyOffsetForm form(nullptr, *outline);  // its "Offset" is "(None)" / 1 + 0
    EXPECT_EQ(form.windowTitle(), "Advanced");
    auto* measure = Child<QComboBox>(&form, "Measure");
    auto* scale = Child<QLineEdit>(&form, "OffsetScale");
    EXPECT_EQ(measure->currentText(), "(None)");
    // Here the vertex dialog and this one differ: this one applies the rule when the list changes
    // and not on opening, so the divisor starts enabled although "(None)" is shown.
    EXPECT_TRUE(scale->isEnabled());
    // The detour through Length is needed, because choosing the entry that is already current
    // changes nothing in a QComboBox and sends no signal. Only a real change back to "(None)"
    // makes the rule run.
    Choose(measure, "Length");
    EXPECT_TRUE(scale->isEnabled());
    Choose(measure, "(None)");
    EXPECT_FALSE(scale->isEnabled());
    // As in the vertex dialog, an empty choice is not "(None)" and enables the divisor.
    measure->setCurrentIndex(-1);
    EXPECT_TRUE(scale->isEnabled());
}

TEST_F(SmallDialogsTest, OutlineOffsetArrangeRuleTicksAndNeverClears)
{
    struct Step {
        const char* measure;  // null: unchanged
        const char* offset;   // null: unchanged
        bool ticked;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The box gets ticked by an offset that reads as a number other than 0 or by a measurement
    // other than "(None)". Nothing in these steps unticks it: after "0.5" the box stays ticked at
    // "0". "0.000" leaves it alone, as each partial text on the way still reads as 0, and "abc" is
    // no number, so it needs the measurement to tick it.
    const Case cases[] = {
        {"0.5 ticks, 0 back stays ticked", {{nullptr, "0.5", true}, {nullptr, "0", true}}},
        {"0 leaves it", {{nullptr, "0", false}, {nullptr, "0.000", false}}},
        {"a measurement ticks", {{"Width", nullptr, true}, {"(None)", nullptr, true}}},
        {"letters: only the measurement counts", {{nullptr, "abc", false}, {"Length", nullptr, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case starts with the box unticked. A tick left over from the case
        // before would hide a rule that fails to run.
        lw::TPolyOffsetForm form(nullptr, *outline);
        form.show();
        auto* arrange = Child<QCheckBox>(&form, "MarkerRadio");
        EXPECT_EQ(arrange->text(), "Arrange");
        EXPECT_FALSE(arrange->isChecked());
        for (const Step& step : c.steps) {
            if (step.measure) Choose(Child<QComboBox>(&form, "Measure"), step.measure);
            if (step.offset) Type(Child<QLineEdit>(&form, "Offset"), step.offset);
            // Each step sets exactly one of the two values, so the one that is not null names the
            // step in a failure.
            EXPECT_EQ(arrange->isChecked(), step.ticked) << (step.measure ? step.measure : step.offset);
        }
    }
    EXPECT_TRUE(Messages().empty());  // the outline has no group
}

TEST_F(SmallDialogsTest, OutlineOffsetRefusesASecondArrangedOutlineOfTheGroup)
{
    // This is Belt, which is not arranged itself but shares a group with Front and Back, which
    // both are.
    lw::TPolyOffsetForm form(nullptr, *grouped[2]);
    form.show();
    auto* arrange = Child<QCheckBox>(&form, "MarkerRadio");
    // Typing "0.5" runs the rule at each key, yet "0" and "0." still read as 0. Just the last key
    // ticks the box, so there is one message and not three. It names Front, the first arranged
    // outline of the group, and the tick is taken back.
    Type(Child<QLineEdit>(&form, "Offset"), "0.5");
    using Message = std::pair<std::string, std::string>;
    EXPECT_EQ(
        Messages(),
        (std::vector<Message>{{"This object is grouped with Front so it can not be arranged", "Error"}}));
    EXPECT_FALSE(arrange->isChecked());
    // The refusal also covers a tick made by hand: the count goes from 1 to 2 and the box ends
    // unticked again.
    arrange->click();  // ticked by hand: refused again
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_FALSE(arrange->isChecked());

    // The project's option is looked at when the box is ticked and not when the form opens, so the
    // change works on the form already open. No third message comes.
    project().MultipleArrangeObjectsInGroups = true;
    arrange->click();
    EXPECT_TRUE(arrange->isChecked());
    EXPECT_EQ(Messages().size(), 2u);
}

TEST_F(SmallDialogsTest, OpeningAnOutlineOfTheGroupWarnsOnlyWhenItIsArrangedBesideAnother)
{
    // Belt is not arranged but has an offset: filling the boxes ticks nothing and shows nothing.
    grouped[2]->Variable(lw::kOffsetVariable).Offset = 0.5;
    // Either value would tick the box if it were typed in by hand, as the arrange rule shows, so
    // Belt would be refused if filling the boxes counted as typing.
    grouped[2]->Variable(lw::kOffsetVariable).Measure = "Length";
    struct Case {
        int object;
        const char* message;  // null: none
    };
    // Front and Back are both arranged, so each finds the other in its way and the message names
    // that other one. Belt has two arranged neighbours but is not arranged itself, so there is
    // nothing to refuse.
    const Case cases[] = {
        {0, "This object is grouped with Back so it can not be arranged"},
        {1, "This object is grouped with Front so it can not be arranged"},
        {2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(grouped[c.object]->Name);
        // Without this the messages of the former case would still be in the log and the count of
        // 1 would fail for Back.
        display.ClearCalls();
        lw::TPolyOffsetForm form(nullptr, *grouped[c.object]);
        // The form is never shown: the message comes while it is being constructed, so it is in
        // the log by now.
        const std::vector<std::pair<std::string, std::string>> messages = Messages();
        if (c.message) {
            // ASSERT stops the test here, because the next lines read messages[0], which an empty
            // list does not have.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].first, c.message);
            EXPECT_EQ(messages[0].second, "Error");
        } else {
            EXPECT_TRUE(messages.empty());
        }
        // The box ends unticked in all three cases, but for two reasons: for Front and Back the
        // tick was refused, for Belt there was none to begin with.
        EXPECT_FALSE(Child<QCheckBox>(&form, "MarkerRadio")->isChecked());
    }
    // Unticking the box in the form must not reach the outlines: Front and Back have to stay
    // arranged and Belt not arranged, because no OK was given.
    for (lw::ObjectType* object : grouped) EXPECT_EQ(object->Marker, object != grouped[2]);  // nothing stored
}

TEST_F(SmallDialogsTest, OutlineOffsetOkIsDisabledWhileANumberDoesNotRead)
{
    outline->Variable(lw::kOffsetVariable).Measure = "Length";
    WhenModal([](QWidget* dialog) {
        auto* ok = Child<QPushButton>(dialog, "OkButton");
        Type(Child<QLineEdit>(dialog, "Offset"), "0.75");
        Type(Child<QLineEdit>(dialog, "OffsetScale"), "two");
        // One box that does not read is enough to disable OK, although the other holds a good
        // 0.75.
        EXPECT_FALSE(ok->isEnabled());
        QTest::keyClick(dialog, Qt::Key_Return);  // the default button does nothing while disabled
        // click() on a disabled button does nothing in Qt. The dialog still being visible
        // afterwards shows that neither the Return key nor the click closed it.
        ok->click();
        EXPECT_TRUE(dialog->isVisible());
        Type(Child<QLineEdit>(dialog, "OffsetScale"), "2");
        // The divisor is good again by now, so it is the emptied offset alone that keeps OK
        // disabled: an empty box does not count as 0.
        Type(Child<QLineEdit>(dialog, "Offset"), "");
        EXPECT_FALSE(ok->isEnabled());
        Click(dialog, "CancelButton");
    });
    facade.EditPolyOffset(outline);
    // The stored text shows the offset as it was, with none of the typed values. Arrange had been
    // ticked in the dialog by the 0.75, and that tick is dropped by Cancel as well.
    EXPECT_EQ(Text(outline->Variable(lw::kOffsetVariable)), "Length / 1 + 0");
    EXPECT_FALSE(outline->Marker);
}

TEST_F(SmallDialogsTest, OutlineOffsetOkStoresTheFourValues)
{
    struct Case {
        const char* name;
        const char* measure;  // null: no entry chosen
        const char* stored;
        bool arranged;
    };
    // The cases share one outline and run in this order, so each dialog opens with what the one
    // before stored. The third starts arranged and has to clear it.
    const Case cases[] = {
        {"a measurement", "Width", "Width / 3 + 0.75", true},
        {"no entry chosen", nullptr, " / 3 + 0.75", true},
        {"none, arrange cleared", "(None)", "(None) / 3 + 0.75", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WhenModal([&c](QWidget* dialog) {
            // The divisor is typed before the measurement is chosen, because choosing "(None)"
            // disables this box. The third case shows that the 3 is stored even though the box is
            // disabled when OK is pressed.
            Type(Child<QLineEdit>(dialog, "OffsetScale"), "3");
            Type(Child<QLineEdit>(dialog, "Offset"), "0.75");
            auto* measure = Child<QComboBox>(dialog, "Measure");
            if (c.measure) {
                Choose(measure, c.measure);
            } else {
                // No entry chosen is stored as an empty name, which is why the expected text
                // starts with " / 3" and not with "(None)".
                measure->setCurrentIndex(-1);
            }
            auto* arrange = Child<QCheckBox>(dialog, "MarkerRadio");
            // The offset of 0.75 ticks the box by itself, so a click is made only where the state
            // differs from the one wanted. It comes last, since a later edit of the offset or the
            // measurement could tick the box again.
            if (arrange->isChecked() != c.arranged) arrange->click();
            Click(dialog, "OkButton");
        });
        facade.EditPolyOffset(outline);
        EXPECT_EQ(Text(outline->Variable(lw::kOffsetVariable)), c.stored);
        EXPECT_EQ(outline->Marker, c.arranged);
    }
}

// --- Text size and angle ---

TEST_F(SmallDialogsTest, TextDialogShowsBothValuesAndDivisorsFollowTheBoxesText)
{
    text->Variable(lw::kAngleVariable).Measure = "Gone";  // a name the list lacks is shown as it is
    lw::TTextAdvancedForm form(nullptr, *text);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Text Information");
    auto* height = Child<QComboBox>(&form, "TextHeightMeas");
    auto* heightScale = Child<QLineEdit>(&form, "TextHeightScale");
    EXPECT_TRUE(height->isEditable());
    EXPECT_EQ(height->currentText(), "Length");
    EXPECT_EQ(heightScale->text(), "40");
    EXPECT_EQ(Child<QLineEdit>(&form, "TextHeightOff")->text(), "0.5");
    EXPECT_EQ(Child<QComboBox>(&form, "TextAngleMeas")->currentText(), "Gone");
    EXPECT_EQ(Child<QLineEdit>(&form, "TextAngleOff")->text(), "90");
    // "Gone" is not "(None)", so the angle's divisor is enabled although no measurement has that
    // name.
    EXPECT_TRUE(Child<QLineEdit>(&form, "TextAngleScale")->isEnabled());
    struct Case {
        const char* text;
        bool enabled;
    };
    // The rule compares the box's text with "(None)" and does not ask whether a measurement of
    // that name exists: the partial "Wid" and even an emptied box enable the divisor. The last
    // case returns to "(None)" so that the choice made after the loop has something to change.
    const Case cases[] = {{"(None)", false}, {"Width", true}, {"Wid", true}, {"", true}, {"(None)", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        height->lineEdit()->selectAll();
        height->lineEdit()->del();
        QTest::keyClicks(height->lineEdit(), c.text);
        EXPECT_EQ(heightScale->isEnabled(), c.enabled);
    }
    // A choice from the list has to run the same rule as typing does. The divisor is disabled at
    // this point, so the check below sees a real change.
    Choose(height, "Length");
    EXPECT_TRUE(heightScale->isEnabled());
}

TEST_F(SmallDialogsTest, TextDialogStoresBothValuesWithATypedName)
{
    WhenModal([](QWidget* dialog) {
        // The angle starts at "(None)", with its divisor disabled, so the name has to be typed
        // before the divisor. "Sleeve Angle" is not in the list and is stored just as it was
        // typed.
        auto* angle = Child<QComboBox>(dialog, "TextAngleMeas");
        angle->lineEdit()->selectAll();
        QTest::keyClicks(angle->lineEdit(), "Sleeve Angle");
        Type(Child<QLineEdit>(dialog, "TextAngleScale"), "2");
        Type(Child<QLineEdit>(dialog, "TextAngleOff"), "45");
        Choose(Child<QComboBox>(dialog, "TextHeightMeas"), "Width");
        Type(Child<QLineEdit>(dialog, "TextHeightScale"), "16");
        Type(Child<QLineEdit>(dialog, "TextHeightOff"), "0.25");
        Click(dialog, "OkButton");
    });
    EXPECT_TRUE(facade.EditTextAdvanced(text));
    EXPECT_EQ(Text(text->Variable(lw::kAngleVariable)), "Sleeve Angle / 2 + 45");
    EXPECT_EQ(Text(text->Variable(lw::kHeightVariable)), "Width / 16 + 0.25");
}

TEST_F(SmallDialogsTest, TextDialogWithLettersStoresNothing)
{
    // Each of the four boxes is spoilt in turn, so a box left out of the OK rule would fail under
    // its own name.
    for (const char* box : {"TextAngleOff", "TextAngleScale", "TextHeightOff", "TextHeightScale"}) {
        SCOPED_TRACE(box);
        WhenModal([box](QWidget* dialog) {
            Choose(Child<QComboBox>(dialog, "TextAngleMeas"), "Width");  // its divisor box takes typing
            // A good value is entered as well, so that storing by mistake would show: the angle's
            // 90 would have become 30.
            Type(Child<QLineEdit>(dialog, "TextAngleOff"), "30");
            // "1.5x" begins like a number but does not read as a whole, which is enough to disable
            // OK.
            Type(Child<QLineEdit>(dialog, box), "1.5x");
            auto* ok = Child<QPushButton>(dialog, "OkButton");
            EXPECT_FALSE(ok->isEnabled());
            ok->click();
            // Mending the box enables OK again, so the button follows each edit and is not locked
            // by the first mistake.
            Type(Child<QLineEdit>(dialog, box), "1.5");
            EXPECT_TRUE(ok->isEnabled());
            Click(dialog, "CancelButton");
        });
        EXPECT_FALSE(facade.EditTextAdvanced(text));
        EXPECT_EQ(Text(text->Variable(lw::kHeightVariable)), "Length / 40 + 0.5");
        EXPECT_EQ(Text(text->Variable(lw::kAngleVariable)), "(None) / 1 + 90");
    }
    // As with the vertex, a null object is answered with false and no driver is waiting for a
    // dialog.
    EXPECT_FALSE(facade.EditTextAdvanced(nullptr));
}

// --- A measurement's name far past any legal one ---

// A measurement's name of 60,000 characters read from a file: each offset dialog's list shows it by its
// quoted start (a list that laid the whole name out froze the dialog), and choosing that entry stores
// the name whole in the offset.
TEST_F(SmallDialogsTest, AHugeMeasurementNameIsListedByItsStartAndStoredWhole)
{
    const std::string huge = "Wide" + std::string(60000, 'w');
    AddMeasure(huge, "8");
    // This is the shortened form the lists show, so it serves to find the entry. The full name of
    // 60,004 characters is what has to be stored.
    const QString shown = lw::ToQtShown(huge);
    struct Case {
        const char* dialog;
        const char* list;
        std::function<void()> open;
        // The lambdas assigned to this spell out their return type. Without it they would return a
        // copy, and the reference handed on would point to an object already gone.
        std::function<const lw::MeasVarType&()> stored;
    };
    const Case cases[] = {
        {"vertex offset", "TextOffsetMeasXEdit", [this] { facade.EditPointOffset(vertex); },
         [this]() -> const lw::MeasVarType& { return vertex->XOffset; }},
        {"outline offset", "Measure", [this] { facade.EditPolyOffset(outline); },
         [this]() -> const lw::MeasVarType& { return outline->Variable(lw::kOffsetVariable); }},
        {"text size", "TextHeightMeas", [this] { facade.EditTextAdvanced(text); },
         [this]() -> const lw::MeasVarType& { return text->Variable(lw::kHeightVariable); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // The driver fills these two by reference while the dialog is open, and they are checked
        // after it has closed. Had the driver not run, found would still be -1 and fail.
        int longest = 0;
        int found = -1;
        WhenModal([&](QWidget* dialog) {
            auto* list = Child<QComboBox>(dialog, c.list);
            for (int i = 0; i < list->count(); ++i)
                longest = std::max(longest, static_cast<int>(list->itemText(i).size()));
            found = list->findText(shown);
            list->setCurrentIndex(found);  // the user's choice of the long entry
            Click(dialog, "OkButton");
        });
        c.open();
        EXPECT_LE(longest, 81);
        EXPECT_EQ(found, 3);  // after "(None)", Length and Width
        // Comparing inside EXPECT_TRUE keeps a failure from printing the 60,004 characters, as
        // EXPECT_EQ would do.
        EXPECT_TRUE(c.stored().Measure == huge);
    }
}

// --- Rename ---

TEST_F(SmallDialogsTest, RenameOkFollowsTheCheckAndKeepsTheCurrentName)
{
    // No object is passed as the one being renamed, so the check treats "Front" like any other
    // name in use.
    const lw::NameCheck check = [this](const std::string& name) {
        return project().IsValidObjectName(name, std::nullopt);
    };
    lw::TRenameForm form(nullptr, check, "Front");  // "Front" is taken, so the check refuses it
    form.show();
    EXPECT_EQ(form.windowTitle(), "Name");
    auto* edit = Child<QLineEdit>(&form, "Edit");
    auto* ok = Child<QPushButton>(&form, "OkButton");
    EXPECT_EQ(edit->text(), "Front");
    // The current name is accepted without regard to the check, so the dialog can be confirmed
    // without a change.
    EXPECT_TRUE(ok->isEnabled());
    struct Case {
        const char* text;
        bool enabled;
    };
    // "Back" is taken and "" is no name, so both disable OK. "Backs" is free, although typing it
    // passes through the refused "Back". Typing "Front" again enables OK, as it is the name the
    // dialog opened with.
    const Case cases[] = {{"Back", false}, {"Backs", true}, {"", false}, {"Front", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Type(edit, c.text);
        EXPECT_EQ(ok->isEnabled(), c.enabled);
    }
    // With an empty function in place of the check there is no rule at all, and even an empty name
    // can be confirmed.
    lw::TRenameForm unchecked(nullptr, {}, "Front");
    Type(Child<QLineEdit>(&unchecked, "Edit"), "");
    EXPECT_TRUE(Child<QPushButton>(&unchecked, "OkButton")->isEnabled());
}

// A line edit holds no more than 32,767 characters: a name from a file longer than that reads back
// whole while the box still holds what it took of it, and as typed once typed over.
TEST_F(SmallDialogsTest, RenameReadsAHugeNameWholeUntilItIsTypedOver)
{
    const std::string huge = "Peak" + std::string(40000, 'p');
    lw::TRenameForm form(nullptr, {}, huge);
    auto* edit = Child<QLineEdit>(&form, "Edit");
    // The name has 40,004 characters, more than the box takes, so the box shows a shortened text.
    // Without this check the next one would prove nothing.
    EXPECT_LT(edit->text().size(), static_cast<qsizetype>(huge.size()));
    EXPECT_TRUE(form.Text() == huge);
    Type(edit, "Yoke");
    EXPECT_EQ(form.Text(), "Yoke");
}

TEST_F(SmallDialogsTest, RenameOpensWithTheWholeNameSelectedSoThatTypingReplacesIt)
{
    lw::TRenameForm form(nullptr, {}, "Shoulder");
    form.show();
    form.activateWindow();
    // Focus is given only in the active window, so the test waits for activation and stops here if
    // it does not come.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* edit = Child<QLineEdit>(&form, "Edit");
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), "Shoulder");
    // The keys go to whichever widget has the focus and not to the box directly, as a user's keys
    // would. The first one replaces the selected name.
    QTest::keyClicks(QApplication::focusWidget(), "Yoke");
    EXPECT_EQ(edit->text(), "Yoke");
}

TEST_F(SmallDialogsTest, RenameDropsEveryRefusedCharacterTypedOrPasted)
{
    const QString refused = QStringLiteral(";!,+\"<>'/*%^=()[]\t");
    lw::TRenameForm form(nullptr, {}, "Front(2)");  // a name made unique keeps its parentheses
    form.show();
    auto* edit = Child<QLineEdit>(&form, "Edit");
    // The name opens selected, so "x" would replace it. Moving the cursor to the end without
    // selecting makes it an addition, which also shows that editing leaves the parentheses already
    // there.
    edit->end(false);
    QTest::keyClicks(edit, "x");
    EXPECT_EQ(edit->text(), "Front(2)x");
    for (const QChar c : refused) {
        SCOPED_TRACE(QString(c).toStdString());
        Type(edit, QStringLiteral("Neck"));
        // The cursor stands between "Ne" and "ck". A refused character leaves text and cursor as
        // they are; pasting "a;b" then inserts just "ab", which gives "Neabck" with the cursor at
        // 2 + 2 = 4.
        edit->setCursorPosition(2);
        QTest::keyClicks(edit, QString(c));
        EXPECT_EQ(edit->text(), "Neck");
        QGuiApplication::clipboard()->setText(QStringLiteral("a") + c + QStringLiteral("b"));
        edit->paste();
        EXPECT_EQ(edit->text(), "Neabck");
        EXPECT_EQ(edit->cursorPosition(), 4);
    }
    edit->selectAll();
    // Text inserted by code passes the same filter: the brackets and the semicolon drop out, while
    // "@" is not among the refused characters and stays.
    edit->insert(QStringLiteral("@Point[Front];Back"));
    EXPECT_EQ(edit->text(), "@PointFrontBack");
    Click(&form, "OkButton");
    // The form was shown and not run with exec(), yet OK still sets the result, 1, and Text()
    // gives the filtered name.
    EXPECT_EQ(form.result(), 1);
    EXPECT_EQ(form.Text(), "@PointFrontBack");
}

}  // namespace
}  // namespace lwtest
