// Logic steps from the real main window with the real facade: the step editor opened through the
// facade, and "Logic..." with its new step; the steps keep their condition and name through saving
// and opening.
#include "mainwindowfixture.h"

#include "foundation/numbers.h"
#include "model/measures.h"
#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/editors/logicrules.h"
#include "ui/modaldriver.h"
#include "ui/stylewindow/itemcommands.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// Drives the step editor and the logic point editor through their real dialogs, and checks the
// order of the points, their names and their stored keys, also after saving and opening again. The
// answers to a dialog are set up with WhenModal before the call that opens it, because the test
// goes on only once the dialog is closed. The current piece and style are globals shared with the
// program, so the fixture sets them at the start, again after each reopening, and resets them at
// the end.
class LogicStepsTest : public lwtest::MainWindowFixture {
protected:
    // The measures are the entries the tests pick in the step editor's boxes. The command states
    // are refreshed last, once the project has its points and the current piece and style are set.
    LogicStepsTest()
    {
        for (const char* name : {"Waist", "Hip", "Bust"})
            Project().AddMeasure(lw::MakeMeasure(name, "30", "STATIC"));
        lw::pMacPointType front = lw::MakePoint("Cord");
        front->SetNameRaw("Front");
        Base()->AppendPoint(front);
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = Base()->Data.Caption;
        form.UpdateCommandStates();
    }
    // These globals outlive the fixture; left alone, the next test would begin with the style name
    // of this one.
    ~LogicStepsTest() override
    {
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
    }
    static lw::LoomwiseDataClass& Project() { return *lw::GetProject(); }
    // Looked up at each call and not kept, so after a reopening it gives the tree of the project
    // just read.
    static lw::StyleTree* Base() { return Project().FirstPiece()->Root; }
    // The names come in stored order, so comparing them checks a step's place as well as its
    // presence.
    static std::vector<std::string> PointNames()
    {
        std::vector<std::string> names;
        for (const lw::pMacPointType& point : Base()->Data.Points) names.push_back(point->Name);
        return names;
    }
    // The step editor's choices: a box by its objectName, then the entry's text.
    static void Choose(QWidget* dialog, const char* box, const char* entry)
    {
        auto* combo = dialog->findChild<QComboBox*>(box);
        ASSERT_NE(combo, nullptr) << box;
        // An entry that is missing gives index -1, which leaves no current text, so the check
        // below fails with the box's real content. A failed ASSERT leaves only this helper: the
        // caller goes on and still closes the dialog.
        combo->setCurrentIndex(combo->findText(entry));
        ASSERT_EQ(combo->currentText(), entry);
    }
    static void Type(QWidget* dialog, const char* box, const char* text)
    {
        auto* edit = dialog->findChild<QLineEdit*>(box);
        ASSERT_NE(edit, nullptr) << box;
        edit->setText(text);
    }
    // Saves the project under a new name and opens that file again.
    void SaveAndOpenAgain()
    {
        // The file name is queued before the save that asks for it.
        const std::string path = (work.path() / "steps.lw4").string();
        dialogs->answers.push_back(path);
        ASSERT_TRUE(form.SaveProjectAs(false));
        ASSERT_TRUE(form.OpenProject(path));
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = Base()->Data.Caption;
    }
    // Flattens a step into one text: its measures, then its strings, both in list order, then
    // seven constants in a fixed order. Two steps give equal texts only if these values and their
    // order agree.
    static std::string Keys(const lw::MacPointType& step)
    {
        std::string keys;
        for (const lw::StringHashList* list : {&step.Measures, &step.Strings})
            for (const lw::StringElement* element : *list) keys += element->key + "=" + element->value + " ";
        for (const char* name : {"HighDiv", "HighEnd", "LeftConstNotEmpty", "LowDiv", "LowEnd",
                                 "RightConstNotEmpty", "AlwaysTrue"})
            keys += std::string(name) + "=" + lw::FormatNumber(step.GetConstant(name, -1)) + " ";
        return keys;
    }

    // The facade is declared before the object that installs it, so it is destroyed after it and
    // the installed pointer never outlasts its target.
    lw::LwDisplayImp facade;
    lw::ScopedDisplay installed{&facade};
};

TEST_F(LogicStepsTest, AStepEditedThroughTheFacadeIsRenamedEverywhereAndKeepsItsKeysInTheFile)
{
    // The step starts without a name and outside the project; OK builds the name from the choices,
    // Waist, "<", Hip and the divisor 2 giving "if Waist < Hip/2".
    lw::pMacPointType step = lw::MakePoint(lw::kIfKind);
    step->Name.clear();
    lwtest::WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "IfPointForm");
        Choose(dialog, "MeasBox", "Waist");
        Choose(dialog, "Op1Box", "<");
        Choose(dialog, "LowMeas", "Hip");
        Type(dialog, "LowDiv", "2");
        lwtest::Click(dialog, "OkButton");
    });
    ASSERT_TRUE(lw::theDisplay->EditLogicStep(step));
    EXPECT_EQ(step->Name, "if Waist < Hip/2");
    // The step joins the tree between "Start" and "Front". The modified flag is cleared
    // afterwards, so that only the second edit can set it again.
    Base()->InsertPointAfter(step, Base()->Data.Points.front());
    form.ClearModified();

    // Only the other bound is filled in here. Bust with 1.5 added goes in front of Waist, and the
    // "< Hip/2" of the first edit has to survive.
    lwtest::WhenModal([](QWidget* dialog) {
        Choose(dialog, "HighMeas", "Bust");
        Type(dialog, "HighEnd", "1.5");
        Choose(dialog, "Op2Box", "<=");
        lwtest::Click(dialog, "OkButton");
    });
    ASSERT_TRUE(lw::theDisplay->EditLogicStep(step));
    EXPECT_EQ(step->Name, "if Bust+1.5 <= Waist < Hip/2");
    EXPECT_TRUE(form.IsModified());  // the rename refreshed the main window
    // Kept as text, so the comparison after the reopening does not need the step of the earlier
    // project.
    const std::string keys = Keys(*step);
    EXPECT_EQ(keys,
              "HighMeas=Bust Meas=Waist LowMeas=Hip HighLogic=<= LowLogic=< HighDiv=1 HighEnd=1.5 "
              "LeftConstNotEmpty=1 LowDiv=2 LowEnd=-1 RightConstNotEmpty=0 AlwaysTrue=0 ");

    SaveAndOpenAgain();
    EXPECT_EQ(PointNames(), (std::vector<std::string>{"Start", "if Bust+1.5 <= Waist < Hip/2", "Front"}));
    const lw::pMacPointType read = Base()->FindPoint("if Bust+1.5 <= Waist < Hip/2");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetType(), "If");
    EXPECT_EQ(Keys(*read), keys);
    EXPECT_EQ(read->ConditionText(), "if Bust+1.5 <= Waist < Hip/2");
}

// "Logic..." opens the logic point editor; its "<-- New Step" opens the step editor, whose OK puts the
// new step right after "Start". Runs once the facade opens the logic point editor.
TEST_F(LogicStepsTest, LogicThenNewStepPutsTheNamedStepRightAfterStart)
{
    QAction* logic = form.findChild<QAction*>("NewIfPoint");
    ASSERT_NE(logic, nullptr);
    ASSERT_TRUE(logic->isVisible());
    ASSERT_TRUE(logic->isEnabled());
    lwtest::WhenModal([](QWidget* logicEditor) {
        EXPECT_EQ(logicEditor->objectName(), "IfForm");
        // Set up inside the outer handler, before the click on AddIfButton that brings up the step
        // editor; the logic editor gets its own OK only after that.
        lwtest::WhenModal([](QWidget* stepEditor) {
            EXPECT_EQ(stepEditor->objectName(), "IfPointForm");
            Choose(stepEditor, "MeasBox", "Waist");
            Choose(stepEditor, "Op1Box", "<");
            Choose(stepEditor, "LowMeas", "Hip");
            Type(stepEditor, "LowDiv", "2");
            lwtest::Click(stepEditor, "OkButton");
        });
        lwtest::Click(logicEditor, "AddIfButton");
        lwtest::Click(logicEditor, "OkButton");
    });
    logic->trigger();
    EXPECT_EQ(PointNames(), (std::vector<std::string>{"Start", "if Waist < Hip/2", "Front"}));
    const lw::pMacPointType step = Base()->FindPoint("if Waist < Hip/2");
    ASSERT_NE(step, nullptr);
    const std::string keys = Keys(*step);

    SaveAndOpenAgain();
    EXPECT_EQ(PointNames(), (std::vector<std::string>{"Start", "if Waist < Hip/2", "Front"}));
    const lw::pMacPointType read = Base()->FindPoint("if Waist < Hip/2");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetType(), "If");
    EXPECT_EQ(Keys(*read), keys);
}

// Insert, "If" after the point Front: the logic editor opens on the new step, listed and selected
// although it follows another kind of point; the step stays once it was given a condition, and is
// dropped when the window closes with the step still without one.
TEST_F(LogicStepsTest, AnInsertedStepOpensTheLogicEditorOnItAndStaysOnlyWithACondition)
{
    struct Case {
        const char* name;
        bool condition;  // the step editor, opened by a double click on the step, gives it one
        const char* close;
        // The point names expected once the logic editor has closed; the kept step is still called
        // "New".
        std::vector<std::string> points;
    };
    const Case cases[] = {
        {"OK without a condition", false, "OkButton", {"Start", "Front"}},
        {"Cancel without a condition", false, "Cancel", {"Start", "Front"}},
        {"a condition, then OK", true, "OkButton", {"Start", "Front", "New"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This global would carry over from one case to the next, so each case starts with the
        // short list.
        lw::logicShowAllPoints = false;
        QStringList rows;
        QString selected;
        // Three dialogs nest here: the list of methods, the logic editor and, in the last case,
        // the step editor. Each handler is set up just before the action that opens its dialog.
        lwtest::WhenModal([&](QWidget* methods) {
            ASSERT_EQ(methods->objectName(), "ListDialogForm");
            auto* list = methods->findChild<QListWidget*>("ListBox");
            ASSERT_NE(list, nullptr);
            const QList<QListWidgetItem*> found = list->findItems("If", Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found.front());
            lwtest::WhenModal([&](QWidget* logicEditor) {
                ASSERT_EQ(logicEditor->objectName(), "IfForm");
                auto* steps = logicEditor->findChild<QListWidget*>("IfPointList");
                for (int row = 0; row < steps->count(); ++row) rows << steps->item(row)->text();
                // With no row selected the text stays empty, and the comparison with "New" below
                // reports it.
                if (steps->currentItem()) selected = steps->currentItem()->text();
                if (c.condition && steps->currentItem()) {
                    lwtest::WhenModal([](QWidget* stepEditor) {
                        EXPECT_EQ(stepEditor->objectName(), "IfPointForm");
                        Choose(stepEditor, "MeasBox", "Waist");
                        Choose(stepEditor, "Op1Box", "<");
                        // No measure is chosen for this bound, so the number 30 alone gives the
                        // step its condition.
                        Type(stepEditor, "LowEnd", "30");
                        lwtest::Click(stepEditor, "OkButton");
                    });
                    // The list's signal is emitted directly, which stands for the double click
                    // without any mouse events.
                    Q_EMIT steps->itemDoubleClicked(steps->currentItem());
                }
                lwtest::Click(logicEditor, c.close);
            });
            lwtest::Click(methods, "OkButton");
        });
        // The result tells whether the step stayed, not which button was pressed: OK without a
        // condition gives false too.
        EXPECT_EQ(lw::InsertPointAfterRow(*lw::theDisplay, *Base(), "Front"), c.condition);
        EXPECT_EQ(rows, QStringList({"Start", "Front", "New"}));
        EXPECT_EQ(selected, "New");
        EXPECT_EQ(PointNames(), c.points);
        const lw::pMacPointType step = Base()->FindPoint("New");
        EXPECT_EQ(step != nullptr, c.condition);
        if (step) {
            EXPECT_TRUE(step->HasCondition());
            // Takes the kept step out again, so that a case placed after this one would also start
            // from "Start" and "Front".
            lw::GetProject()->DeletePointEverywhere("New");
        }
    }
}

}  // namespace
