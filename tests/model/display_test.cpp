// The display facade's global and its guard, and the scripted facade's records and answers.
#include "model/display.h"

#include "model/points.h"
#include "support/scripteddisplay.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

// Each guard must put back the display it found when it was made, so the end of the nested scope
// brings back outer and the end of the outer scope brings back whatever was installed before the
// test.
TEST(DisplayTest, ScopedDisplayInstallsAndRestores)
{
    lw::LWDisplay* before = lw::theDisplay;
    ScriptedDisplay outer;
    {
        lw::ScopedDisplay guard(&outer);
        EXPECT_EQ(lw::theDisplay, &outer);
        // Declared before its guard, so it is destroyed after it and the global never points at a
        // dead display.
        ScriptedDisplay inner;
        {
            lw::ScopedDisplay nested(&inner);
            EXPECT_EQ(lw::theDisplay, &inner);
        }
        EXPECT_EQ(lw::theDisplay, &outer);
    }
    EXPECT_EQ(lw::theDisplay, before);
}

// With no answer queued, a question gets a fixed neutral one: false, -1, empty text, cancel, 0 or
// null. IndexOfText compares exactly, so "ABC" is found at 1, past "abc".
TEST(ScriptedDisplayTest, NeutralAnswers)
{
    ScriptedDisplay display;
    EXPECT_FALSE(display.AskYesNo("Sure?", "Question"));
    EXPECT_EQ(display.AskYesNoCancel("Save?", "Question"), -1);
    EXPECT_EQ(display.ListSelectedIndex(), -1);
    EXPECT_EQ(display.ListSelectedText(), "");
    EXPECT_EQ(display.EditWithWidgetForm(true, nullptr, nullptr, 0), lw::kModalCancel);
    EXPECT_EQ(display.ChooseDimPosition(), 0);
    EXPECT_EQ(display.ModifyMeasureFromList(), nullptr);
    EXPECT_EQ(display.IndexOfText({"abc", "ABC"}, "ABC"), 1);
    EXPECT_EQ(display.IndexOfText({"ABC"}, "abc"), -1);
    // Calls are listed in order and repeats are kept, hence IndexOfText twice.
    EXPECT_EQ(display.Trace(),
              "AskYesNo AskYesNoCancel ListSelectedIndex ListSelectedText EditWithWidgetForm "
              "ChooseDimPosition ModifyMeasureFromList IndexOfText IndexOfText");
}

TEST(ScriptedDisplayTest, AnswersComeFromQueuesInOrder)
{
    ScriptedDisplay display;
    display.AnswerBool("AskYesNo", true);
    display.AnswerBool("AskYesNo", false);
    display.AnswerInt("AskYesNoCancel", 0);
    // One method can draw on two queues: the text replaces the kind passed in, the bool is the
    // result.
    display.AnswerText("ChoosePointMethod", "Cord");
    display.AnswerBool("ChoosePointMethod", true);
    EXPECT_TRUE(display.AskYesNo("a", "b"));
    EXPECT_FALSE(display.AskYesNo("a", "b"));
    // Both queued answers are used up, so this false is the neutral one; the call still counts
    // towards the three.
    EXPECT_FALSE(display.AskYesNo("a", "b"));
    EXPECT_EQ(display.AskYesNoCancel("a", "b"), 0);
    std::string kind = "Dart";
    EXPECT_TRUE(display.ChoosePointMethod(kind, nullptr));
    EXPECT_EQ(kind, "Cord");
    EXPECT_EQ(display.CallCount("AskYesNo"), 3);
}

TEST(ScriptedDisplayTest, RecordsArguments)
{
    ScriptedDisplay display;
    display.ShowMessage("Text", "Caption");
    display.RefreshIfChanged(true);
    lw::CodeList codes;
    display.EditStraightCode(nullptr, &codes, "Functions");
    // ASSERT ends the test here on a wrong count, before single records are looked up.
    ASSERT_EQ(display.calls().size(), 3u);
    EXPECT_EQ(display.LastCall("ShowMessage").args, (std::vector<std::string>{"Text", "Caption"}));
    EXPECT_EQ(display.LastCall("RefreshIfChanged").args, (std::vector<std::string>{"true"}));
    // Pointers are recorded only as "null" or "ptr", so their targets cannot be checked this way.
    EXPECT_EQ(display.LastCall("EditStraightCode").args,
              (std::vector<std::string>{"null", "ptr", "Functions"}));
    display.ClearCalls();
    EXPECT_TRUE(display.calls().empty());
}

}  // namespace
}  // namespace lwtest
