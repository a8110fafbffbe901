// A code point renamed in the code point editor on a fixture project whose point moves itself: however
// the new name is confirmed, the point's own code follows it as every other reference does, in the
// saved project and in the macro that runs.
#include "macrorunglobals.h"
#include "mainwindowfixture.h"

#include "model/points.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/display/lwdisplayimp.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace fs = std::filesystem;

class CodeRenameTest : public lwtest::MainWindowFixture {
protected:
    // Opens a fresh copy of the fixture: "Step" holds "@Point[Step].X = @Point[Step].X + 1;" and the
    // step "Repeat" runs it again from "Neck" while 3 > @Point[Step].X.
    void OpenFixture()
    {
        path = CopyFixture("ui/logiceditor.lw4", "rename/logic.lw4");
        ASSERT_TRUE(form.OpenProject(path));
        lw::CurrentPieceIndex = 0;
        lw::CurrentStyleName = "Front";
    }
    static lw::pMacPointType Point(const char* name)
    {
        return lw::GetProject()->CurrentStyle()->FindPoint(name);
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    static QString CodeBox(QWidget* dialog)
    {
        return dialog->findChild<QPlainTextEdit*>("CodeMemo")->toPlainText();
    }

    std::string path;
    lw::LwDisplayImp facade;
};

// The editor opens with the focus in Name, its text "Step".
TEST_F(CodeRenameTest, EveryWayOfConfirmingTheNameRenamesThePointsOwnCode)
{
    const auto end = [] { QTest::keyClick(Focus(), Qt::Key_End); };
    const auto typeMove = [] { QTest::keyClicks(Focus(), "Move"); };
    const auto leave = [] { QTest::keyClick(Focus(), Qt::Key_Tab); };
    const auto enter = [] { QTest::keyClick(Focus(), Qt::Key_Return); };
    struct Case {
        const char* how;
        std::function<void(QWidget*)> edit;
        bool renamedBeforeClosing;  // the name was confirmed by leaving the box
        std::function<void(QWidget*)> close;
    } const cases[] = {
        {"Enter in Name", [&](QWidget*) { end(), typeMove(); }, false, [&](QWidget*) { enter(); }},
        {"OK", [&](QWidget*) { end(), typeMove(); }, false,
         [](QWidget* dialog) { lwtest::Click(dialog, "OkButton"); }},
        {"leaving the box, then OK", [&](QWidget*) { end(), typeMove(), leave(); }, true,
         [](QWidget* dialog) { lwtest::Click(dialog, "OkButton"); }},
        {"after a refused name, leaving the box",
         [&](QWidget*) {
             QTest::keyClick(Focus(), Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(Focus(), "neck");  // another point's name: refused
             leave();
             QTest::keyClick(Focus(), Qt::Key_Backtab);
             QTest::keyClick(Focus(), Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(Focus(), "StepMove");
             leave();
         },
         true, [](QWidget* dialog) { lwtest::Click(dialog, "OkButton"); }},
        {"after a refused name, Enter",
         [&](QWidget*) {
             QTest::keyClick(Focus(), Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(Focus(), "Repeat");
             leave();
             QTest::keyClick(Focus(), Qt::Key_Backtab);
             QTest::keyClick(Focus(), Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(Focus(), "StepMove");
         },
         false, [&](QWidget*) { enter(); }},
    };
    const std::string renamed = "@Point[StepMove].X = @Point[StepMove].X + 1;";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        OpenFixture();
        const lw::pMacPointType step = Point("Step");
        ASSERT_NE(step, nullptr);
        std::string focusAtOpen;
        QString codeBeforeClosing;
        std::string nameBeforeClosing;
        lwtest::WhenModal([&](QWidget* dialog) {
            // Waited for only: the focus is checked below.
            (void)QTest::qWaitForWindowActive(dialog);
            (void)QTest::qWaitFor([] { return Focus() != nullptr; }, 2000);
            focusAtOpen = Focus() ? Focus()->objectName().toStdString() : "";
            if (focusAtOpen != "NameEdit") return lwtest::Click(dialog, "CancelButton");
            c.edit(dialog);
            codeBeforeClosing = CodeBox(dialog);
            nameBeforeClosing = step->Name;
            c.close(dialog);
        });
        EXPECT_TRUE(facade.EditPoint(step, 0, 0));
        ASSERT_EQ(focusAtOpen, "NameEdit");
        if (c.renamedBeforeClosing) {
            EXPECT_EQ(nameBeforeClosing, "StepMove");
            EXPECT_EQ(codeBeforeClosing.toStdString(), renamed) << "the code box follows on leaving";
        }
        EXPECT_EQ(step->Name, "StepMove");
        EXPECT_EQ(step->CodeData, renamed);
        EXPECT_EQ(Point("Repeat")->CodeData, "3 > @Point[StepMove].X");

        ASSERT_TRUE(form.SaveProject(path));
        const std::string saved = lwtest::ReadBytes(path);
        EXPECT_NE(saved.find("<CodeData>" + renamed + "</CodeData>"), std::string::npos);
        EXPECT_EQ(saved.find("[Step]"), std::string::npos);

        display.ClearCalls();
        ASSERT_TRUE(form.CreateMacro(1));
        EXPECT_EQ(display.CallCount("ShowMessage"), 0) << display.Trace();
        const fs::path macro = fs::path(path).replace_extension(".mac");
        const std::string text = lwtest::ReadBytes(macro);
        const std::string x = "x[" + std::to_string(lw::GetProject()->PointNameIndex("StepMove")) + "]";
        EXPECT_NE(text.find(x + " = " + x + " + 1;"), std::string::npos) << "the point moves itself";
        EXPECT_EQ(text.find("x[0] = x[0] + 1;"), std::string::npos) << "not Start";
        // Repeat runs the point again until it stands at 3.
        const std::map<std::string, double> globals = lwtest::RunMacroGlobals(macro);
        ASSERT_EQ(globals.count(x), 1u);
        EXPECT_EQ(globals.at(x), 3);
        EXPECT_EQ(globals.count("x[0]") ? globals.at("x[0]") : 0, 0);
    }
}

}  // namespace
