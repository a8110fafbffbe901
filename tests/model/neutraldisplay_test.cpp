// The neutral display facade: what tools and the application inherit for operations they do not show.
#include "model/neutraldisplay.h"

#include <gtest/gtest.h>

namespace {

TEST(NeutralDisplay, AnswersQuestionsNeutrally)
{
    lw::NeutralDisplay display;
    EXPECT_FALSE(display.AskYesNo("Save?", "Loomwise"));
    EXPECT_EQ(display.AskYesNoCancel("Save?", "Loomwise"), -1);
    EXPECT_EQ(display.AskChangeChildren(), -1);
    EXPECT_EQ(display.ListSelectedIndex(), -1);
    EXPECT_EQ(display.ListSelectedText(), "");
    EXPECT_FALSE(display.ListShow());
    EXPECT_FALSE(display.IsMetric());
    EXPECT_EQ(display.ChooseDimPosition(), 0);  // a cancelled choice, never a position
    EXPECT_EQ(display.ModifyMeasureFromList(), nullptr);
}

TEST(NeutralDisplay, IndexOfTextFindsTheFirstExactEntry)
{
    lw::NeutralDisplay display;
    const std::vector<std::string> texts{"Front", "back", "Back", "Back"};
    EXPECT_EQ(display.IndexOfText(texts, "Back"), 2);
    EXPECT_EQ(display.IndexOfText(texts, "front"), -1);
    EXPECT_EQ(display.IndexOfText({}, ""), -1);
}

}  // namespace
