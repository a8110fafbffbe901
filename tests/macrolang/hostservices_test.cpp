// The host-service interfaces as a built-in sees them, answered by the headless host.
#include "macrolang/hostservicesheadless.h"

#include <gtest/gtest.h>

#include <memory>

namespace lw {
namespace {

TEST(HostServicesTest, HeadlessGraphicsAcceptsEveryDialogAndCollectsShownTexts)
{
    // Two pointers to one object: calls go through the interface as a built-in makes them, while
    // the collected texts are read from the concrete class.
    auto headless = std::make_shared<HeadlessGraphics>();
    std::shared_ptr<MacroGraphicsInterface> graphics = headless;
    graphics->ShowText("prompt");
    graphics->ShowErrorOnce("error", 3);
    graphics->ShowMessage("message");
    std::vector<std::string> values{"1", "two"};
    EXPECT_TRUE(graphics->RunDialog("title", {"a", "b"}, values));
    EXPECT_EQ(values, (std::vector<std::string>{"1", "two"}));
    // The answers are fixed, so a macro runs on without a user: 1 is the index of "first" in the
    // list given, and a picture dialog gives 1 only when it has a default.
    EXPECT_EQ(graphics->PopUp("title", {"title", "first"}), 1);
    EXPECT_EQ(graphics->RunPictureDialog("pictures"), 0);
    EXPECT_EQ(graphics->RunPictureDialogWithDefault("pictures", "default"), 1);
    EXPECT_EQ(graphics->PictureResult(), 0);
    EXPECT_TRUE(graphics->RunPictureInput());
    EXPECT_EQ(headless->shown, (std::vector<std::string>{"prompt", "error", "message"}));
}

TEST(HostServicesTest, HeadlessSystemAndRunCommandKeepWhatTheyAreGiven)
{
    HeadlessSystem system;
    MacroSystemInterface& sys = system;
    EXPECT_FALSE(sys.UnitMode());
    system.metric = true;
    EXPECT_TRUE(sys.UnitMode());
    sys.SetMarkerArea(true);
    EXPECT_TRUE(sys.MarkerArea());
    // Starting away from zero shows that PromptPoint overwrites both coordinates with 0 and does
    // not leave them untouched.
    double x = 5, y = 6;
    sys.PromptPoint("where", x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    sys.Write("a");
    sys.Write("b");
    EXPECT_EQ(system.written, "ab");
    EXPECT_EQ(sys.Language(), 0);

    HeadlessRunCommand run;
    MacroRunCommandInterface& cmd = run;
    cmd.PushValue(1.5);
    // A point is stored flat, x then y, in the same list as single values, so the list alone does
    // not tell them apart.
    cmd.PushPoint(2, 3);
    EXPECT_EQ(run.pushed, (std::vector<double>{1.5, 2, 3}));
}

}  // namespace
}  // namespace lw
