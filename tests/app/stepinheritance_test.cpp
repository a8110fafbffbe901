// Logic steps of a style with sub-styles, edited in the logic editor with the program's facade: the
// step editor's changes, a jump and a tick of a step's Use Parent box reach the sub-styles whose step
// follows, whichever way the editor was opened; the saved project and the macro hold them, and the
// sub-styles' loop runs.
#include "macrorunglobals.h"
#include "mainwindowfixture.h"

#include "foundation/numbers.h"
#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/editors/logicrules.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// How the designer opens the logic editor on a style that has a step already.
enum class Opening { LogicMenu, PointList };

class StepInheritanceTest : public lwtest::MainWindowFixture {
protected:
    ~StepInheritanceTest() override
    {
        lw::logicShowAllPoints = false;
        lw::CurrentStyleName.clear();
    }
    // A fresh copy of the fixture: piece Front with the root style Front and its sub-styles Long and
    // Short; Length is 20.
    void OpenFixture()
    {
        lw::logicShowAllPoints = false;
        path = CopyFixture("app/viewform/twopieces.lw4", "steps/twopieces.lw4");
        ASSERT_TRUE(form.OpenProject(path));
        lw::CurrentPieceIndex = 0;
    }
    static lw::StyleTree* Style(const std::string& caption)
    {
        return lw::GetProject()->FirstPiece()->FindStyle(caption);
    }
    static lw::pMacPointType StepOf(const std::string& caption)
    {
        for (const lw::pMacPointType& point : Style(caption)->Data.Points)
            if (point->IsIf()) return point;
        return nullptr;
    }
    // The style's step: its name, bound, jump and whether it follows its parent.
    static std::string Summary(const std::string& caption)
    {
        const lw::pMacPointType step = StepOf(caption);
        if (!step) return "no step";
        return step->Name + ": " + lw::FormatNumber(step->GetConstant("LowEnd", -1)) + " jump " +
               step->GetPointParam("_Code") + (step->UseParent ? " follows" : " own");
    }
    static QListWidget* Steps(QWidget* editor) { return editor->findChild<QListWidget*>("IfPointList"); }
    static QListWidgetItem* StepRow(QWidget* editor, const std::string& name)
    {
        const QList<QListWidgetItem*> rows =
            Steps(editor)->findItems(QString::fromStdString(name), Qt::MatchExactly);
        return rows.isEmpty() ? nullptr : rows.front();
    }
    static void ShowAllPoints(QWidget* editor)
    {
        auto* box = editor->findChild<QCheckBox*>("ShowPoints");
        if (!box->isChecked()) box->click();
    }
    // The step editor opened by the action: the tested measurement, ">" and the bound, then OK.
    static void InStepEditor(const char* bound, const std::function<void()>& open)
    {
        lwtest::WhenModal([bound](QWidget* editor) {
            EXPECT_EQ(editor->objectName(), "IfPointForm");
            auto* measure = editor->findChild<QComboBox*>("MeasBox");
            measure->setCurrentIndex(measure->findText("Length"));
            auto* op = editor->findChild<QComboBox*>("Op1Box");
            op->setCurrentIndex(op->findText(">"));
            editor->findChild<QLineEdit*>("LowEnd")->setText(bound);
            lwtest::Click(editor, "OkButton");
        });
        open();
    }
    // The logic editor of the style, opened the given way: the action, then OK.
    void InLogicEditor(Opening opening, const std::string& style, const std::function<void(QWidget*)>& action)
    {
        lw::CurrentStyleName = style;
        form.UpdateCommandStates();
        bool opened = false;
        lwtest::WhenModal([&](QWidget* editor) {
            opened = editor->objectName() == "IfForm";
            ShowAllPoints(editor);
            action(editor);
            lwtest::Click(editor, "OkButton");
        });
        if (opening == Opening::LogicMenu)
            form.findChild<QAction*>("NewIfPoint")->trigger();
        else
            facade.EditPoint(StepOf(style), 0, 0);
        EXPECT_TRUE(opened);
    }
    // The step's row selected with a click, then a double click on it.
    static void DoubleClickStep(QWidget* editor, const std::string& name)
    {
        QListWidgetItem* row = StepRow(editor, name);
        ASSERT_NE(row, nullptr) << name;
        const QRect rect = Steps(editor)->visualItemRect(row);
        const QPoint at(rect.right() - 4, rect.center().y());
        QTest::mouseClick(Steps(editor)->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(Steps(editor)->viewport(), Qt::LeftButton, {}, at);
    }

    std::string path;
    lw::LwDisplayImp facade;
};

TEST_F(StepInheritanceTest, StepEditsJumpsAndTicksReachTheSubStylesThatFollow)
{
    const std::pair<Opening, const char*> openings[] = {{Opening::LogicMenu, "Point > Logic..."},
                                                        {Opening::PointList, "the style's point list"}};
    for (const auto& [opening, how] : openings) {
        SCOPED_TRACE(how);
        OpenFixture();
        {
            const lw::ScopedDisplay real(&facade);
            // A new step after Neck in Front: Long and Short get copies that follow it.
            InLogicEditor(Opening::LogicMenu, "Front", [](QWidget* editor) {
                Steps(editor)->setCurrentItem(StepRow(editor, "Neck"));
                InStepEditor("10", [editor] { lwtest::Click(editor, "AddIfButton"); });
            });
            EXPECT_EQ(Summary("Long"), "if Length > 10: 10 jump Start follows");
            // Short's step stops following Front's.
            InLogicEditor(opening, "Short", [](QWidget* editor) {
                StepRow(editor, "if Length > 10")->setCheckState(Qt::Unchecked);
            });
            EXPECT_EQ(Summary("Short"), "if Length > 10: 10 jump Start own");

            InLogicEditor(opening, "Front", [](QWidget* editor) {
                InStepEditor("12", [editor] { DoubleClickStep(editor, "if Length > 10"); });
            });
            EXPECT_EQ(Summary("Front"), "if Length > 12: 12 jump Start own");
            EXPECT_EQ(Summary("Long"), "if Length > 12: 12 jump Start follows") << "the step editor's OK";
            EXPECT_EQ(Summary("Short"), "if Length > 12: 10 jump Start own") << "keeps its own";

            InLogicEditor(opening, "Front", [](QWidget* editor) {
                Steps(editor)->setCurrentItem(StepRow(editor, "if Length > 12"));
                auto* jumps = editor->findChild<QComboBox*>("DoCombo");
                Q_EMIT jumps->activated(jumps->findText("Neck"));
            });
            EXPECT_EQ(Summary("Front"), "if Length > 12: 12 jump Neck own");
            EXPECT_EQ(Summary("Long"), "if Length > 12: 12 jump Neck follows") << "the stored jump";
            EXPECT_EQ(Summary("Short"), "if Length > 12: 10 jump Start own") << "keeps its own";

            InLogicEditor(opening, "Short", [](QWidget* editor) {
                StepRow(editor, "if Length > 12")->setCheckState(Qt::Checked);
            });
            EXPECT_EQ(Summary("Short"), "if Length > 12: 12 jump Neck follows") << "the tick";

            if (opening == Opening::PointList) {
                // Cancel puts the step opened from the list back, and the sub-styles follow it back.
                lw::CurrentStyleName = "Front";
                lwtest::WhenModal([](QWidget* editor) {
                    Steps(editor)->setCurrentItem(StepRow(editor, "if Length > 12"));
                    auto* jumps = editor->findChild<QComboBox*>("DoCombo");
                    Q_EMIT jumps->activated(jumps->findText("None"));
                    EXPECT_EQ(Summary("Long"), "if Length > 12: 12 jump Start follows");
                    lwtest::Click(editor, "Cancel");
                });
                EXPECT_FALSE(facade.EditPoint(StepOf("Front"), 0, 0));
                for (const char* style : {"Long", "Short"}) {
                    SCOPED_TRACE(style);
                    EXPECT_EQ(Summary(style), "if Length > 12: 12 jump Neck follows") << "after Cancel";
                }
            }
        }

        ASSERT_TRUE(form.SaveProject(path));
        ASSERT_TRUE(form.OpenProject(path));
        lw::CurrentPieceIndex = 0;
        EXPECT_EQ(Summary("Front"), "if Length > 12: 12 jump Neck own");
        for (const char* style : {"Long", "Short"}) {
            SCOPED_TRACE(style);
            EXPECT_EQ(Summary(style), "if Length > 12: 12 jump Neck follows") << "in the saved project";
        }

        display.ClearCalls();
        ASSERT_TRUE(form.CreateMacro(1));
        // The one message: Front and Short lack Long's point that HemDepth starts at.
        ASSERT_EQ(display.CallCount("ShowMessage"), 1) << display.Trace();
        EXPECT_EQ(display.LastCall("ShowMessage").args,
                  (std::vector<std::string>{
                      "Measurement HemDepth uses point LongHem, which style Front does not have: "
                      "the macro does not compute HemDepth in Front\n"
                      "Measurement HemDepth uses point LongHem, which style Short does not have: "
                      "the macro does not compute HemDepth in Short",
                      "Get Code Error"}));
        const fs::path macro = fs::path(path).replace_extension(".mac");
        const std::string text = lwtest::ReadBytes(macro);
        // The piece's styles in file order: Front, Long, Short.
        for (const char* function : {"Flow0View0Points()", "Flow0View1Points()", "Flow0View2Points()"}) {
            SCOPED_TRACE(function);
            const size_t begin = text.find("\n" + std::string(function) + "\n{");
            ASSERT_NE(begin, std::string::npos);
            const std::string body = text.substr(begin, text.find("\nFlow", begin + 1) - begin);
            EXPECT_NE(body.find("do {"), std::string::npos) << body;
            EXPECT_NE(body.find("} while ( do_logic && do_counter <= do_max);"), std::string::npos);
            EXPECT_NE(body.find("> 12"), std::string::npos);
            EXPECT_EQ(body.find("> 10"), std::string::npos);
        }
        // The run takes the first style a wearer can choose, Long. Only the end of a loop sets
        // do_logic, to its step's condition, which Length 20 keeps true; the next piece's style
        // starts its own counters afresh, and do_logic stays.
        const std::map<std::string, double> globals = lwtest::RunMacroGlobals(macro);
        ASSERT_EQ(globals.count("Flow[0]"), 1u);
        EXPECT_EQ(globals.at("Flow[0]"), 1) << "Long";
        ASSERT_EQ(globals.count("do_logic"), 1u);
        EXPECT_EQ(globals.at("do_logic"), 1) << "Long's loop ran";
    }
}

}  // namespace
