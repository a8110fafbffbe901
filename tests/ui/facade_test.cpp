// The facade's services that need no dialog: the calculator and the main window's settings without a
// main window; and its message boxes, wide enough for their captions.
#include "support/testsupport.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/modaldriver.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(FacadeTest, StartCalculatorStartsTheFirstCalculatorFound)
{
    const lwtest::TempDir bin;
    const fs::path started = bin.path() / "started";
    {
        std::ofstream script(bin.path() / "xcalc");
        script << "#!/bin/sh\n/usr/bin/touch '" << started.string() << "'\n";
    }
    fs::permissions(bin.path() / "xcalc", fs::perms::owner_all);
    lw::LwDisplayImp display;
    {
        const lwtest::ScopedEnv path("PATH", bin.str());
        EXPECT_TRUE(display.StartCalculator());
    }
    EXPECT_TRUE(lwtest::WaitUntil([&] { return fs::exists(started); }, 5000));
    const lwtest::TempDir empty;
    const lwtest::ScopedEnv path("PATH", empty.str());
    EXPECT_FALSE(display.StartCalculator());
}

TEST(FacadeTest, WithoutAMainWindowTheWindowsServicesAnswerNeutrally)
{
    lw::LwDisplayImp display;
    EXPECT_FALSE(display.IsMetric());
    EXPECT_FALSE(display.TakeDataChanged());
    display.RefreshView();
    display.RefreshIfChanged(true);
    display.CloseOrphanStyleWindows();
    display.SetStyleWindowCaption(nullptr, "x");
    display.SetAutoArrangeChecked(true);
    EXPECT_EQ(display.IndexOfText({"ABC", "abc"}, "abc"), 1);
    EXPECT_EQ(display.IndexOfText({"ABC"}, "abc"), -1);
}

// A box with a short text is as wide as its caption needs in the title bar, beside the window icon and
// the title bar's buttons; the caption is kept exactly.
TEST(FacadeTest, AMessageBoxIsWideEnoughForItsCaption)
{
    lw::LwDisplayImp display;
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    for (const char* caption : {"Get Code Error", "Initializing Customization Error", "Error"}) {
        SCOPED_TRACE(caption);
        int width = 0;
        QString title;
        lwtest::WhenModal([&](QWidget* dialog) {
            width = dialog->width();
            title = dialog->windowTitle();
            dialog->close();
        });
        display.ShowMessage("x", lw::Quote(caption));
        EXPECT_EQ(title, QString(caption));
        // Three title bar buttons and the icon take at least four times the title's height.
        EXPECT_GE(width, metrics.horizontalAdvance(QString(caption)) + 4 * metrics.height());
        EXPECT_GE(width, lw::MessageBoxCaptionWidth(QString(caption)));
    }
}

}  // namespace
