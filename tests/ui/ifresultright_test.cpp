// The cascade options of a logic result and the advanced-result choice window, offscreen.
#include "logicfixture.h"
#include "modaldriver.h"

#include "model/project.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/editors/ifadvancedchoiceform.h"
#include "ui/editors/ifform.h"
#include "ui/editors/ifresultright.h"
#include "ui/qttext.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

class CascadeTest : public lwtest::LogicFixture {
protected:
    // Hands back null after reporting a missing box, as a function with a return value cannot use
    // ASSERT.
    static QCheckBox* Box(QWidget& form, const char* name)
    {
        auto* box = form.findChild<QCheckBox*>(name);
        EXPECT_NE(box, nullptr) << name;
        return box;
    }
};

TEST_F(CascadeTest, StatesMapBothWays)
{
    struct Case {
        const char* name;
        std::optional<double> waterfall;
        Qt::CheckState state;
        double stored;
    };
    // Only 1 and 2 are decisions; any other value here reads as grey. The value is cut to a whole
    // number first, so 1.9 becomes 1 and shows ticked. Ok writes back what the box shows, which
    // turns 1.9 into 1 and 5 into 0.
    const Case cases[] = {
        {"0: the project's default", 0.0, Qt::PartiallyChecked, 0},
        {"1: cascade", 1.0, Qt::Checked, 1},
        {"2: do not", 2.0, Qt::Unchecked, 2},
        {"1.9 truncates", 1.9, Qt::Checked, 1},
        {"absent", std::nullopt, Qt::PartiallyChecked, 0},
        {"5 from a hand-edited file reads grey", 5.0, Qt::PartiallyChecked, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lw::pMeasureType result = lw::MakeMeasure("R", "0", "MATH");
        // Tests whether the optional holds a value, not whether that value is zero: the 0.0 case
        // does set the constant, and only the absent case leaves it out.
        if (c.waterfall) result->SetConstant("WaterFall", *c.waterfall);
        lw::TIfResultRight form(nullptr, result);
        EXPECT_EQ(Box(form, "CheckBox1")->checkState(), c.state);
        form.OkButtonClick();
        EXPECT_EQ(form.result(), lw::kModalOk);
        // The fallback -1 is none of the stored values, so it would give away a constant that Ok
        // failed to write. The absent case must come out as 0.
        EXPECT_EQ(result->GetConstant("WaterFall", -1), c.stored);
    }
}

TEST_F(CascadeTest, OpensWithTheTextsAndTheProjectDefault)
{
    project().WaterfallIf = true;
    lw::TIfResultRight form(nullptr, half);
    EXPECT_EQ(form.objectName(), "IfResultRight");
    // Captions are compared to the letter, spacing included, so even a small change to the wording
    // fails here.
    EXPECT_EQ(form.windowTitle(), "Recalcuate Cascade Measures");
    EXPECT_EQ(Box(form, "Global")->text(), "Cascade (Recalculate All Dependent Measures for all results )");
    EXPECT_EQ(Box(form, "CheckBox1")->text(), "Cascade this (Override decision above)");
    // The box shows the opposite of the project's flag: WaterfallIf is true, so Global is not
    // ticked.
    EXPECT_FALSE(Box(form, "Global")->isChecked());
    EXPECT_TRUE(Box(form, "CheckBox1")->isTristate());
    auto* memo = form.findChild<QPlainTextEdit*>("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    const QStringList lines = memo->toPlainText().split('\n');
    EXPECT_EQ(lines.first(), "CAUTION!");
    EXPECT_TRUE(lines.contains("This form contains advanced features that should  NOT be changed without"));
    EXPECT_TRUE(lines.contains("checked:                   Recalculate this individual result"));
    EXPECT_TRUE(lines.contains("unchecked:               Do Not Recalculate this individual result"));
    // The memo ends with a line holding a single space, which puts the last line with words second
    // from the end.
    EXPECT_EQ(lines.at(lines.size() - 2), "occur.");
    EXPECT_EQ(lines.last(), " ");
    EXPECT_NE(form.findChild<QLabel*>("Label1"), nullptr);
}

TEST_F(CascadeTest, OkStoresTheOverrideAndTheDefaultCancelNothing)
{
    lw::TIfResultRight cancelled(nullptr, low);
    Box(cancelled, "CheckBox1")->setCheckState(Qt::Checked);
    Box(cancelled, "Global")->setChecked(false);
    lwtest::Click(&cancelled, "CancelButton");
    // HasConstant rather than a value: after Cancel the constant must not exist at all, not even
    // with its default.
    EXPECT_FALSE(low->HasConstant("WaterFall"));
    EXPECT_FALSE(project().WaterfallIf);

    lw::TIfResultRight form(nullptr, low);
    Box(form, "CheckBox1")->setCheckState(Qt::Unchecked);
    Box(form, "Global")->setChecked(false);
    lwtest::Click(&form, "OkButton");
    // Unticked is stored as 2. It differs from 0, the grey state, which leaves the decision to the
    // project.
    EXPECT_EQ(low->GetConstant("WaterFall", 0), 2);
    // The flag is the box turned round, so unticking Global sets it to true.
    EXPECT_TRUE(project().WaterfallIf);
}

TEST_F(CascadeTest, UntickingGlobalMarksGreyResultsInTheEditor)
{
    lw::LwDisplayImp facade;
    lw::ScopedDisplay guard(&facade);
    low->SetConstant("WaterFall", 1);  // ticked: cascades whatever Global says
    lw::TIfForm editor(nullptr, facade, nullptr);
    lwtest::WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "IfResultRight");
        dialog->findChild<QCheckBox*>("Global")->setChecked(false);
        lwtest::Click(dialog, "OkButton");
    });
    // Goes through the editor's rules to the real facade, which opens the cascade window for row
    // 0, Half. The dialog's action has to be armed before this call, which waits for the window to
    // close.
    editor.Rules().CascadeResult(0);
    // The rules were called directly and not through a widget, so the list has to be told to
    // redraw before its rows are read.
    editor.Refresh();
    EXPECT_TRUE(editor.Changed());
    auto* results = editor.findChild<QListWidget*>("TrueListBox");
    // The star marks a result that is left grey while Global is unticked. Half was never given a
    // decision of its own, so it gets one.
    EXPECT_EQ(results->item(0)->text(), "* Half = Waist/2");
    editor.Rules().ChooseList(false);
    editor.Refresh();
    // The other list holds Low, which is ticked, so its own decision counts and it shows no star.
    EXPECT_EQ(results->item(0)->text(), "Low");

    // No dialog action is armed for these two calls, so a window that did open would leave the
    // test waiting.
    facade.EditCascade(code);  // a point result: nothing opens
    facade.EditCascade(nullptr);
}

// --- The advanced-result choice window ---

class ChoiceTest : public lwtest::LogicFixture {
protected:
    static QStringList Items(QWidget& form)
    {
        QStringList items;
        auto* list = form.findChild<QListWidget*>("ItemList");
        for (int row = 0; row < list->count(); ++row) items << list->item(row)->text();
        return items;
    }
};

TEST_F(ChoiceTest, EachChoiceListsItsItemsAndEnablesTheList)
{
    // A measurement made with kNoneName must not be offered: the first case below expects only
    // Waist and Hip.
    AddMeasure("Empty", "0", lw::kNoneName);
    lw::TIfAdvancedChoiceForm form(nullptr);
    EXPECT_EQ(form.objectName(), "IfAdvancedChoiceForm");
    EXPECT_EQ(form.windowTitle(), "Advanced Result");
    struct Case {
        int choice;
        QStringList items;
        bool enabled;
        int position;
    };
    // Choice 2 adds a new code point and needs no existing item, so its list is empty and disabled
    // and the position is -1. Of the style's points, choice 1 offers P alone.
    const Case cases[] = {
        {0, {"Waist", "Hip"}, true, 0},
        {1, {"P"}, true, 0},
        {2, {}, false, -1},
    };
    const QList<QRadioButton*> radios = form.findChild<QWidget*>("TypeGroup")->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 3);
    EXPECT_EQ(radios[0]->text(), "Modify Measure");
    EXPECT_TRUE(radios[0]->isChecked());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        radios[c.choice]->click();
        EXPECT_EQ(form.Choice(), c.choice);
        EXPECT_EQ(Items(form), c.items);
        EXPECT_EQ(form.findChild<QListWidget*>("ItemList")->isEnabled(), c.enabled);
        EXPECT_EQ(form.findChild<QLabel*>("ItemLabel")->isEnabled(), c.enabled);
        EXPECT_EQ(form.Position(), c.position);
    }
    EXPECT_EQ(form.findChild<QLabel*>("ItemLabel")->text(), "Point/Measure List");
}

// A measurement's name and a point's of 60,000 characters read from a file: the list shows each by its
// quoted start (a list that laid the whole name out froze the window), and the chosen row answers the
// name whole.
TEST_F(ChoiceTest, AHugeNameIsListedByItsStartAndAnsweredWhole)
{
    const std::string measure = "Wide" + std::string(60000, 'w');
    const std::string point = "Peak" + std::string(60000, 'p');
    AddMeasure(measure);
    AddPoint(baseStyle(), point);
    lw::TIfAdvancedChoiceForm form(nullptr);
    const QList<QRadioButton*> radios = form.findChild<QWidget*>("TypeGroup")->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 3);
    struct Case {
        int choice;
        const std::string& name;
        int row;
    };
    // The long names were added last, so the measurement follows Waist and Hip at row 2 and the
    // point follows P at row 1.
    const Case cases[] = {{0, measure, 2}, {1, point, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        radios[c.choice]->click();
        auto* list = form.findChild<QListWidget*>("ItemList");
        // Stops before item() is asked for a row that does not exist, which would give null.
        ASSERT_GT(list->count(), c.row);
        EXPECT_EQ(list->item(c.row)->text(), lw::ToQtShown(c.name));
        for (const QString& item : Items(form)) EXPECT_LE(item.size(), 81);
        list->setCurrentRow(c.row);
        EXPECT_EQ(form.Position(), c.row);
        // The answer has to come from the row and not from the shown text, which holds only the
        // start of the name. EXPECT_TRUE keeps a failure from printing the whole of it.
        EXPECT_TRUE(form.Text() == c.name);
    }
}

TEST_F(ChoiceTest, ADoubleClickIsOk)
{
    lw::TIfAdvancedChoiceForm form(nullptr);
    form.show();
    auto* list = form.findChild<QListWidget*>("ItemList");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    // The click before it has made row 1 current, so accepting by double click answers Hip under
    // the first choice, the one the window opens with.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(form.result(), lw::kModalOk);
    EXPECT_EQ(form.Position(), 1);
    EXPECT_EQ(form.Text(), "Hip");
}

}  // namespace
