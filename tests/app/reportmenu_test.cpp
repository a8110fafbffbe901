// File > "Report": shown and enabled with or without a current style, it opens the report dialog
// through the display facade.
#include "mainwindowfixture.h"

#include "model/selection.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

class ReportMenuTest : public lwtest::MainWindowFixture {};

TEST_F(ReportMenuTest, FileReportOpensTheReportDialogThroughTheFacade)
{
    auto* report = form.findChild<QAction*>("Report");
    ASSERT_NE(report, nullptr);
    lw::CurrentStyleName.clear();  // no current style, as right after an Open
    form.UpdateCommandStates();
    EXPECT_TRUE(report->isVisible());
    EXPECT_TRUE(report->isEnabled());
    report->trigger();
    EXPECT_EQ(display.CallCount("ShowReportPreview"), 1);
    EXPECT_FALSE(form.IsModified());
}

}  // namespace
