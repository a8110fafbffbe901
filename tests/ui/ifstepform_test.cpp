// The logic step editor and the advanced condition editor driven without exec() where they can be,
// and the facade's operation that opens the step editor.
#include "logicstepfixture.h"
#include "modaldriver.h"

#include "model/measures.h"
#include "support/testsupport.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/editors/ifconditionform.h"
#include "ui/editors/ifstepform.h"
#include "ui/qttext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// Drives both editors through widget object names, so renaming a widget breaks these tests. The
// step, the point pocket and NewStep() come from the base fixture.
class IfStepFormTest : public lwtest::LogicStepFixture {
protected:
    template <typename T>
    static T* Child(QWidget& form, const char* name)
    {
        T* child = form.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static QStringList Entries(QWidget& form, const char* box)
    {
        QStringList entries;
        auto* combo = Child<QComboBox>(form, box);
        for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
        return entries;
    }
    static QString Chosen(QWidget& form, const char* box)
    {
        return Child<QComboBox>(form, box)->currentText();
    }
    // A helper without a return value may use ASSERT, but that only leaves the helper: the test
    // goes on with the old choice after the failure is reported.
    static void Choose(QWidget& form, const char* box, const QString& text)
    {
        auto* combo = Child<QComboBox>(form, box);
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
    }
    static QString Text(QWidget& form, const char* box) { return Child<QLineEdit>(form, box)->text(); }
    // setText raises textChanged but not textEdited, so what these tests see as typing reaches the
    // form through the former.
    static void Type(QWidget& form, const char* box, const QString& text)
    {
        Child<QLineEdit>(form, box)->setText(text);
    }
    static bool Enabled(QWidget& form, const char* name) { return Child<QWidget>(form, name)->isEnabled(); }
    // The enabled state of every condition control, the bars and the "+" labels: all the same, or fails.
    static bool ConditionEnabled(QWidget& form)
    {
        const char* names[] = {"HighMeas", "HighDiv", "HighEnd", "Op2Box", "MeasBox",  "Op1Box", "LowMeas",
                               "LowDiv",   "LowEnd",  "HighBar", "LowBar", "HighPlus", "LowPlus"};
        const bool first = Enabled(form, names[0]);
        // Every control is compared with the first, so one that is out of step is reported by name
        // whatever state the group should have.
        for (const char* name : names) EXPECT_EQ(Enabled(form, name), first) << name;
        return first;
    }
    // Keys and name of a step, to see that it did not change.
    static std::string State(const lw::MacPointType& point)
    {
        std::string state = point.Name + "|" + point.GetType() + "|" + lwtest::Pairs(point.Measures) + "|" +
                            lwtest::Pairs(point.Strings) + "|" + point.CodeData + "|";
        for (const lw::DoubleElement* element : point.Constants)
            state += element->Name + "=" + std::to_string(element->Value) + " ";
        return state + (point.UseParent ? "parent" : "");
    }
};

TEST_F(IfStepFormTest, OpensWithTheStepsConditionAndName)
{
    step->SetMeasureParam("HighMeas", "Bust");
    step->SetConstant("HighDiv", 4);
    step->SetStringParam("HighLogic", ">=");
    step->SetConstant("LowEnd", 0.5);
    // Set along with LowEnd, whose 0.5 must show below; HighEnd is given neither a value nor a
    // flag and its box stays empty.
    step->SetConstant("RightConstNotEmpty", 1);
    // Taken after the changes above and compared again at the end, to show that opening the form
    // writes nothing to the step.
    const std::string before = State(*step);
    lw::TIfPointForm form(nullptr, step);
    EXPECT_EQ(form.objectName(), "IfPointForm");
    EXPECT_EQ(form.windowTitle(), "Step");
    const QStringList measures{"(None)", "Waist", "Hip", "Bust"};
    const QStringList operators{"<", "<=", "==", "!=", ">=", ">"};
    for (const char* box : {"HighMeas", "MeasBox", "LowMeas"}) EXPECT_EQ(Entries(form, box), measures) << box;
    for (const char* box : {"Op2Box", "Op1Box"}) EXPECT_EQ(Entries(form, box), operators) << box;
    EXPECT_EQ(Chosen(form, "HighMeas"), "Bust");
    EXPECT_EQ(Text(form, "HighDiv"), "4");
    EXPECT_EQ(Text(form, "HighEnd"), "");
    EXPECT_EQ(Chosen(form, "Op2Box"), ">=");
    EXPECT_EQ(Chosen(form, "MeasBox"), "Waist");
    EXPECT_EQ(Chosen(form, "Op1Box"), "<");
    EXPECT_EQ(Chosen(form, "LowMeas"), "Hip");
    EXPECT_EQ(Text(form, "LowDiv"), "1");
    EXPECT_EQ(Text(form, "LowEnd"), "0.5");
    // The stored name is shown as it is, although the condition has since gained a first
    // measurement and numbers.
    EXPECT_EQ(Text(form, "NameEdit"), "if Waist < Hip");
    EXPECT_FALSE(Child<QCheckBox>(form, "TrueCheckBox")->isChecked());
    EXPECT_EQ(Child<QCheckBox>(form, "TrueCheckBox")->text(), "Always True");
    EXPECT_EQ(Child<QPushButton>(form, "AdvancedButton")->text(), "Advanced   Step");
    EXPECT_EQ(Child<QPushButton>(form, "OkButton")->text(), "Ok");
    EXPECT_EQ(Child<QPushButton>(form, "CancelButton")->text(), "Cancel");
    QStringList titles;
    for (const QLabel* label : form.findChildren<QLabel*>())
        if (label->font().bold()) titles << label->text();
    EXPECT_EQ(titles, QStringList{"Measure"});
    EXPECT_TRUE(ConditionEnabled(form));
    EXPECT_TRUE(Enabled(form, "OkButton"));
    EXPECT_EQ(State(*step), before);
    // The working copy holds the same condition as the step, so pressing Ok right away would not
    // alter it.
    EXPECT_EQ(form.WorkingCopy().ConditionText(), step->ConditionText());
}

TEST_F(IfStepFormTest, ANewStepIsNamedByItsConditionUntilANameIsTyped)
{
    lw::TIfPointForm form(nullptr, NewStep());
    EXPECT_EQ(Text(form, "NameEdit"), "");
    // Ok goes by the name: with an empty name box there is nothing to accept, and choosing a
    // measurement fills the name and enables it.
    EXPECT_FALSE(Enabled(form, "OkButton"));
    Choose(form, "MeasBox", "Waist");
    EXPECT_EQ(Text(form, "NameEdit"), "if Waist");
    EXPECT_TRUE(Enabled(form, "OkButton"));
    Choose(form, "HighMeas", "Hip");
    Type(form, "HighDiv", "2");
    Type(form, "HighEnd", "1.5");
    Choose(form, "Op2Box", "<=");
    // The High fields stand left of the middle measurement: Hip, divided by 2, plus 1.5, then the
    // operator from Op2Box, then Waist.
    EXPECT_EQ(Text(form, "NameEdit"), "if Hip/2+1.5 <= Waist");
    Type(form, "NameEdit", "Small");
    Choose(form, "Op2Box", "<");
    // Once a name is typed it no longer follows the condition, while the working copy goes on
    // taking every change.
    EXPECT_EQ(Text(form, "NameEdit"), "Small");
    EXPECT_EQ(form.WorkingCopy().ConditionText(), "if Hip/2+1.5 < Waist");
    Type(form, "NameEdit", "pocket");
    EXPECT_FALSE(Enabled(form, "OkButton"));  // another point's name in other case
    Type(form, "NameEdit", "");
    EXPECT_FALSE(Enabled(form, "OkButton"));
}

TEST_F(IfStepFormTest, AlwaysTrueDisablesTheConditionAndNamesTheStep)
{
    // Takes the name "true" beforehand, so the name made for the new step has to be told apart and
    // becomes "true(2)".
    AddPoint(baseStyle(), "true", lw::kIfKind);
    lw::TIfPointForm form(nullptr, NewStep());
    Child<QCheckBox>(form, "TrueCheckBox")->setChecked(true);
    EXPECT_FALSE(ConditionEnabled(form));
    // The check box stays enabled, or there would be no way back to the condition.
    EXPECT_TRUE(Enabled(form, "TrueCheckBox"));
    EXPECT_EQ(Text(form, "NameEdit"), "true(2)");
    EXPECT_TRUE(Enabled(form, "OkButton"));
    Child<QCheckBox>(form, "TrueCheckBox")->setChecked(false);
    EXPECT_TRUE(ConditionEnabled(form));
    // The new step has no condition, so unticking leaves it with no text to be named by and the
    // name is empty again.
    EXPECT_EQ(Text(form, "NameEdit"), "");
}

TEST_F(IfStepFormTest, OkStoresRenamesAndMakesALogicStepCancelLeavesTheStep)
{
    // Set so that the test can see Ok clear it: a step edited by hand no longer follows its
    // parent.
    step->UseParent = true;
    const std::string before = State(*step);
    {
        lw::TIfPointForm form(nullptr, step);
        Choose(form, "LowMeas", "Bust");
        Child<QCheckBox>(form, "TrueCheckBox")->setChecked(true);
        EXPECT_EQ(Text(form, "NameEdit"), "true");
        // Called without exec(), so the result is read from the form itself. The changes above
        // were made to the working copy and are dropped with it.
        form.reject();
        EXPECT_EQ(form.result(), lw::kModalCancel);
    }
    EXPECT_EQ(State(*step), before);
    lw::TIfPointForm form(nullptr, step);
    Choose(form, "LowMeas", "Bust");
    EXPECT_EQ(State(*step), before);  // the working copy takes the changes
    form.OkButtonClick();
    EXPECT_EQ(form.result(), lw::kModalOk);
    // The step's old name was the text of its condition, so it follows the new condition instead
    // of staying as a typed name would.
    EXPECT_EQ(step->Name, "if Waist < Bust");
    EXPECT_EQ(step->GetMeasureParam("LowMeas"), "Bust");
    EXPECT_FALSE(step->UseParent);
    EXPECT_EQ(step->GetType(), "If");
    // The point's formula refers to the step by name, so Ok has to carry the rename into it;
    // otherwise the formula would point at a name that no longer exists.
    EXPECT_EQ(pocket->CodeData, "@Point[Pocket].X = @Point[if Waist < Bust].X;");
}

// A measurement's name of 60,000 characters read from a file: the condition's lists show it by its
// quoted start (a list that laid the whole name out froze the dialog), the step's measurement is
// chosen by it, and Ok stores the name whole, both where it was and where the designer chose it.
TEST_F(IfStepFormTest, AHugeMeasurementNameIsListedByItsStartAndStoredWhole)
{
    const std::string huge = "Wide" + std::string(60000, 'w');
    AddMeasure(huge);
    step->SetMeasureParam("HighMeas", huge);
    lw::TIfPointForm form(nullptr, step);
    for (const char* box : {"HighMeas", "MeasBox", "LowMeas"}) {
        SCOPED_TRACE(box);
        // (None), Waist, Hip, Bust and the long name make five entries.
        ASSERT_EQ(Entries(form, box).size(), 5);
        for (const QString& entry : Entries(form, box)) EXPECT_LE(entry.size(), 81);
    }
    EXPECT_EQ(Chosen(form, "HighMeas"), lw::ToQtShown(huge));
    Choose(form, "LowMeas", lw::ToQtShown(huge));
    // A typed name keeps the step from being named by a condition that holds the long measurement
    // name twice.
    Type(form, "NameEdit", "Wide enough");
    form.OkButtonClick();
    EXPECT_EQ(form.result(), lw::kModalOk);
    // The box holds only the start of the name, so the whole of it cannot have been read back from
    // the shown text.
    EXPECT_TRUE(step->GetMeasureParam("HighMeas") == huge);
    EXPECT_TRUE(step->GetMeasureParam("LowMeas") == huge);
    EXPECT_EQ(step->Name, "Wide enough");
}

TEST_F(IfStepFormTest, NumbersShowAndReadWithAPointUnderAGermanLocale)
{
    const lwtest::CommaLocale comma;
    // A default-constructed QLocale copies the current default. The default belongs to the whole
    // process, so it is put back at the end or the later tests would run under the German one.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    step->SetConstant("LowDiv", 1.5);
    {
        lw::TIfPointForm form(nullptr, step);
        EXPECT_EQ(Text(form, "LowDiv"), "1.5");
        EXPECT_EQ(Text(form, "NameEdit"), "if Waist < Hip");
        Type(form, "HighEnd", "2.25");
        // Under the German locale a comma would be the decimal sign, but the field reads with a
        // point: reading stops at the comma and gives 1. A divisor of 1 is left out of the
        // condition, which therefore ends in plain Hip.
        Type(form, "LowDiv", "1,5");
        EXPECT_EQ(form.WorkingCopy().ConditionText(), "if 2.25 < Waist < Hip");
        EXPECT_EQ(form.WorkingCopy().GetConstant("LowDiv", 0), 1.0);
    }
    QLocale::setDefault(previous);
}

// --- The advanced condition editor ---

TEST_F(IfStepFormTest, AdvancedEditorOpensOnTheConditionWithThePickerUnchosen)
{
    lw::TIfAdvancedForm form(nullptr, "Waist > 3\r\n");
    EXPECT_EQ(form.objectName(), "IfAdvancedForm");
    EXPECT_EQ(form.windowTitle(), "Advanced");
    // The step keeps its lines with CR LF while the text box works with a bare line feed, so the
    // form converts on the way in and again in ConditionLines().
    EXPECT_EQ(Child<QPlainTextEdit>(form, "IfMemo")->toPlainText(), "Waist > 3\n");
    EXPECT_EQ(Child<QPlainTextEdit>(form, "IfMemo")->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Child<QPushButton>(form, "AddToCodeButton")->text(), "Paste");
    EXPECT_EQ(Child<QPushButton>(form, "Cancel")->text(), "Cancel");
    EXPECT_TRUE(Child<QPushButton>(form, "OkButton")->isDefault());
    EXPECT_EQ(Entries(form, "TypeCombo"), QStringList({"Point", "Measure", "Object"}));
    EXPECT_EQ(Chosen(form, "TypeCombo"), "Point");
    EXPECT_EQ(Entries(form, "ListCombo"),
              QStringList({"@Point[Start]", "@Point[if Waist < Hip]", "@Point[Pocket]"}));
    // The picker lists its entries but chooses none, so that Paste does nothing until the user has
    // picked something.
    EXPECT_EQ(Child<QComboBox>(form, "ListCombo")->currentIndex(), -1);
    EXPECT_TRUE(Entries(form, "AccelCombo").isEmpty());

    auto* memo = Child<QPlainTextEdit>(form, "IfMemo");
    // The paste goes in at the cursor. At the end, after the closing line break, a pasted entry
    // gets a line of its own.
    memo->moveCursor(QTextCursor::End);
    form.AddToCodeButtonClick();
    EXPECT_EQ(memo->toPlainText(), "Waist > 3\n");  // nothing chosen, nothing pasted

    Child<QComboBox>(form, "TypeCombo")->setCurrentIndex(1);
    // Setting the index from code does not raise Qt's activated signal, so the test calls the
    // handler itself, as it does for the second combo.
    form.TypeComboChange();
    EXPECT_EQ(Entries(form, "ListCombo"),
              QStringList({"@Measure[Waist]", "@Measure[Hip]", "@Measure[Bust]"}));
    EXPECT_EQ(Child<QComboBox>(form, "ListCombo")->currentIndex(), -1);
    Child<QComboBox>(form, "ListCombo")->setCurrentIndex(1);
    form.ListComboChange();
    // The third combo depends on the second: choosing Hip fills it with the reference alone and
    // the reference with its .Value.
    EXPECT_EQ(Entries(form, "AccelCombo"), QStringList({"@Measure[Hip]", "@Measure[Hip].Value"}));
    EXPECT_EQ(Child<QComboBox>(form, "AccelCombo")->currentIndex(), -1);
    Child<QComboBox>(form, "AccelCombo")->setCurrentIndex(1);
    form.AddToCodeButtonClick();
    EXPECT_EQ(memo->toPlainText(), "Waist > 3\n@Measure[Hip].Value");
    // Lines are joined with CR LF and none is added after the last.
    EXPECT_EQ(form.ConditionLines(), "Waist > 3\r\n@Measure[Hip].Value");

    Child<QComboBox>(form, "TypeCombo")->setCurrentIndex(2);
    form.TypeComboChange();
    EXPECT_TRUE(Entries(form, "ListCombo").isEmpty());  // no objects anywhere
    EXPECT_TRUE(Entries(form, "AccelCombo").isEmpty());
}

TEST_F(IfStepFormTest, AdvancedEditorEnablesOkForAnyConditionThatIsNotBlank)
{
    lw::TIfAdvancedForm form(nullptr, "");
    auto* memo = Child<QPlainTextEdit>(form, "IfMemo");
    // Only white space keeps Ok disabled. The text is not parsed: three open brackets are
    // accepted, and a leading empty line does no harm when something follows it.
    const std::pair<QString, bool> cases[] = {{"", false},   {"  \n\t\n ", false}, {"x", true},
                                              {"(((", true}, {"\n", false},        {"\n a > 1", true}};
    EXPECT_FALSE(Enabled(form, "OkButton"));
    for (const auto& [text, ok] : cases) {
        SCOPED_TRACE(text.toStdString());
        memo->setPlainText(text);
        EXPECT_EQ(Enabled(form, "OkButton"), ok);
    }
}

// The advanced editor as the step editor opens it: the action runs on it once it is up.
class AdvancedFromStepTest : public IfStepFormTest {
protected:
    void RunAdvanced(lw::TIfPointForm& form, const std::function<void(QWidget*)>& action)
    {
        // Has to be armed before the click, which returns only when the window has closed. The
        // action is captured by value because it runs later, inside the modal loop.
        lwtest::WhenModal([action](QWidget* dialog) {
            EXPECT_EQ(dialog->objectName(), "IfAdvancedForm");
            action(dialog);
        });
        form.AdvancedButtonClick();
    }
    static void TypeCondition(QWidget* dialog, const QString& text)
    {
        dialog->findChild<QPlainTextEdit*>("IfMemo")->setPlainText(text);
    }
};

TEST_F(AdvancedFromStepTest, OkTakesTheLinesAndDisablesTheSimpleCondition)
{
    lw::TIfPointForm form(nullptr, NewStep());
    RunAdvanced(form, [](QWidget* dialog) {
        TypeCondition(dialog, "@Measure[Waist].Value > 3 &&\n@Measure[Hip].Value < 40");
        lwtest::Click(dialog, "OkButton");
    });
    // The step gets CR LF after each line, the last included, although the editor showed bare line
    // feeds.
    EXPECT_EQ(form.WorkingCopy().CodeData, "@Measure[Waist].Value > 3 &&\r\n@Measure[Hip].Value < 40\r\n");
    EXPECT_FALSE(ConditionEnabled(form));
    EXPECT_FALSE(Enabled(form, "TrueCheckBox"));
    EXPECT_EQ(Text(form, "NameEdit"), "");  // the name box is left alone
    // The advanced condition gives the step no name, so Ok waits until one is typed.
    EXPECT_FALSE(Enabled(form, "OkButton"));
    Type(form, "NameEdit", "Big");
    EXPECT_TRUE(Enabled(form, "OkButton"));
    form.OkButtonClick();
    EXPECT_EQ(form.result(), lw::kModalOk);
}

TEST_F(AdvancedFromStepTest, CancelLeavesTheConditionAndTheEnabledControls)
{
    const char* typed[] = {"Waist > 3", ""};  // typed, and typed then emptied
    for (const char* last : typed) {
        SCOPED_TRACE(last);
        lw::TIfPointForm form(nullptr, step);
        RunAdvanced(form, [last](QWidget* dialog) {
            TypeCondition(dialog, "Waist > 3");
            // In the second case the text is emptied again before Cancel. Neither what was typed
            // nor the emptied text may reach the step or leave the simple controls disabled.
            TypeCondition(dialog, last);
            lwtest::Click(dialog, "Cancel");
        });
        EXPECT_EQ(form.WorkingCopy().CodeData, "");
        EXPECT_TRUE(ConditionEnabled(form));
        EXPECT_TRUE(Enabled(form, "TrueCheckBox"));
        // Accepting the step after the cancelled window shows that nothing was kept aside to be
        // stored later.
        form.OkButtonClick();
        EXPECT_EQ(step->CodeData, "");
        EXPECT_EQ(step->ConditionText(), "if Waist < Hip");
    }
}

TEST_F(AdvancedFromStepTest, TheEditorOpensOnTheStoredCondition)
{
    step->CodeData = "Waist > 3\r\n";
    lw::TIfPointForm form(nullptr, step);
    // A stored advanced condition disables the simple controls from the start, not only after the
    // advanced window has been used.
    EXPECT_FALSE(ConditionEnabled(form));
    RunAdvanced(form, [](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QPlainTextEdit*>("IfMemo")->toPlainText(), "Waist > 3\n");
        lwtest::Click(dialog, "OkButton");
    });
    // Opening and accepting without a change gives the same text back: the closing line break is
    // neither lost nor doubled.
    EXPECT_EQ(form.WorkingCopy().CodeData, "Waist > 3\r\n");
}

// --- The facade ---

class StepFacadeTest : public IfStepFormTest {
protected:
    lw::LwDisplayImp facade;
};

TEST_F(StepFacadeTest, EditLogicStepAnswersTrueOnOkOnly)
{
    // No dialog action is armed yet, so a window opened for the measurement would leave the test
    // waiting.
    EXPECT_FALSE(facade.EditLogicStep(project().Measurements.front()));  // not a point: no window
    lwtest::WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "IfPointForm");
        // The cursor starts in the middle measurement of a simple condition. With an advanced
        // condition that box is disabled, and the focus goes to the name, as the second dialog
        // shows.
        EXPECT_EQ(dialog->focusWidget(), dialog->findChild<QWidget*>("MeasBox"));
        static_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_FALSE(facade.EditLogicStep(step));
    step->CodeData = "Waist > 3";
    lwtest::WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->focusWidget(), dialog->findChild<QWidget*>("NameEdit"));
        // The inner action is armed while the step editor is already up and before its button is
        // clicked. The advanced window closes inside that click, and only then does the step
        // editor get its reject().
        lwtest::WhenModal([](QWidget* advanced) {
            EXPECT_EQ(advanced->focusWidget(), advanced->findChild<QWidget*>("IfMemo"));
            lwtest::Click(advanced, "Cancel");
        });
        lwtest::Click(dialog, "AdvancedButton");
        static_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_FALSE(facade.EditLogicStep(step));
    lw::pMacPointType fresh = NewStep();
    lwtest::WhenModal([](QWidget* dialog) {
        auto* meas = dialog->findChild<QComboBox*>("MeasBox");
        meas->setCurrentIndex(meas->findText("Bust"));
        lwtest::Click(dialog, "OkButton");
    });
    // The answer is true only on this third run, the one ended with Ok. Choosing Bust was enough
    // to name the new step and so enable the button.
    EXPECT_TRUE(facade.EditLogicStep(fresh));
    EXPECT_EQ(fresh->Name, "if Bust");
}

}  // namespace
