// The facade's services that need no dialog: the calculator and the main window's settings without a
// main window.
#include "support/testsupport.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/modaldriver.h"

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

}  // namespace
