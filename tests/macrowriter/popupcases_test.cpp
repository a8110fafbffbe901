// The cases of Forward() and Backward(): which style a choice stands for, which popup follows it, and
// which earlier choice leads back to a popup.
#include "macrowriter/macrofixtures.h"
#include "macrowriter/sections.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

class PopupCasesTest : public MacroTest {
protected:
    ~PopupCasesTest() override { project().Popups.Flush(true); }

    lw::BufferedDrawing& Drawing()
    {
        m_drawing = std::make_unique<lw::BufferedDrawing>(2);
        m_drawing->Project = &project();
        return *m_drawing;
    }

    static lw::StyleTree& Numbered(lw::StyleTree& parent, const std::string& caption, int number)
    {
        lw::StyleTree& style = AddStyle(parent, caption);
        style.Data.StyleNumber = number;
        return style;
    }

    void AddPopup(int piece, const std::string& caption, std::initializer_list<lw::StyleTree*> styles,
                  const std::string& condition = "")
    {
        auto* popup = new lw::PopupData;
        popup->PieceIndex = piece;
        popup->Caption = caption;
        for (lw::StyleTree* style : styles) popup->Styles.AddAtTail(style);
        popup->Condition = condition;
        project().Popups.AddAtTail(popup);
    }

    // Forward's cases of every popup, which also store the next-popup numbers that Backward reads.
    std::vector<std::string> ForwardCases(lw::BufferedDrawing& drawing)
    {
        std::vector<std::string> cases;
        for (int n = 0; n < lw::ListCount(project().Popups); ++n)
            cases.push_back(lw::ForwardPopupCase(drawing, n));
        return cases;
    }

    static std::string Choice(int piece, int i, int number, const std::string& next)
    {
        const std::string flow = "Flow[" + std::to_string(piece) + "]";
        return "    if (" + flow + " == " + std::to_string(i) + ")\n      {\n" +
               (number == i ? "" : "      " + flow + "=" + std::to_string(number) + ";\n") + next +
               "      }\n";
    }

private:
    std::unique_ptr<lw::BufferedDrawing> m_drawing;
};

TEST_F(PopupCasesTest, ChildWithChildrenLeadsToTheirPopupUnlessItsDisplayNameDiffers)
{
    lw::StyleTree& root = baseStyle();
    AddStyle(root, "A");
    lw::StyleTree& b = AddStyle(root, "B");
    AddStyle(b, "B1");
    AddStyle(b, "B2");
    AddStyle(root, "C");
    lw::RebuildPopups(firstPiece());
    lw::BufferedDrawing& drawing = Drawing();
    std::vector<std::string> cases = ForwardCases(drawing);
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[0], Choice(0, 2, 5, "      done = 1;\n") + Choice(0, 1, 2, "      index = 1;\n") +
                            Choice(0, 0, 1, "      done = 1;\n"));
    EXPECT_EQ(cases[1], Choice(0, 1, 4, "      done = 1;\n") + Choice(0, 0, 3, "      done = 1;\n"));
    EXPECT_EQ(lw::BackwardPopupCase(drawing, 1), "    if (Flow[0] == 2) { index = 0; } \n");
    EXPECT_EQ(lw::BackwardPopupCase(drawing, 0), "");

    project().Popups.Flush(true);
    b.Data.DisplayName = "Bee";
    lw::RebuildPopups(firstPiece());
    cases = ForwardCases(drawing);
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[0], Choice(0, 2, 5, "      done = 1;\n") + Choice(0, 1, 2, "      done = 1;\n") +
                            Choice(0, 0, 1, "      done = 1;\n"));
}

TEST_F(PopupCasesTest, NextPieceAndItsConditionalPopups)
{
    lw::StyleTree& a = Numbered(baseStyle(), "A", 1);
    lw::StyleTree& b = Numbered(baseStyle(), "B", 2);
    lw::StyleTree& collar = *AddPiece("Collar").Root;
    collar.Data.Caption = "R1";
    lw::StyleTree& x = Numbered(collar, "Q", 1);
    lw::StyleTree& y = Numbered(collar, "Y", 2);
    lw::StyleTree& q1 = Numbered(x, "Q1", 3);
    lw::StyleTree& q2 = Numbered(x, "Q2", 4);
    AddPopup(0, "Base", {&a, &b});
    AddPopup(1, "R1", {&x, &y});
    AddPopup(1, "R1", {&x}, "c2");
    AddPopup(1, "Q", {&q1, &q2});
    AddPopup(1, "Q", {&q1}, "c4");
    lw::BufferedDrawing& drawing = Drawing();
    const std::vector<std::string> cases = ForwardCases(drawing);
    ASSERT_EQ(cases.size(), 5u);
    // Only the popups that stand in for the next piece's first popup follow it; popup 4 belongs to Q.
    const std::string next = "      index = 1;\n      if ( c2)\n        { index = 2; }\n";
    EXPECT_EQ(cases[0], Choice(0, 1, 2, next) + Choice(0, 0, 1, next));
    EXPECT_EQ(cases[1], Choice(1, 1, 2, "      done = 1;\n") + Choice(1, 0, 1, "      index = 3;\n"));
    EXPECT_EQ(cases[2], Choice(1, 0, 1, "      index = 3;\n"));
    EXPECT_EQ(cases[3], Choice(1, 1, 4, "      done = 1;\n") + Choice(1, 0, 3, "      done = 1;\n"));
    EXPECT_EQ(cases[4], Choice(1, 0, 3, "      done = 1;\n"));

    // Going back from popup 3: a single-choice popup is passed over with a second Backward(), and
    // its case runs on into the next one without a line end.
    EXPECT_EQ(lw::BackwardPopupCase(drawing, 3),
              "    if (Flow[1] == 1) { index = 1; } \n"
              "    if ((Flow[1] == 1) && (c2) )\n      {    index = 2;\n    Backward();      }");
    const std::string toFirst =
        "    if (Flow[0] == 1) { index = 0; } \n    if (Flow[0] == 2) { index = 0; } \n";
    EXPECT_EQ(lw::BackwardPopupCase(drawing, 1), toFirst);
    EXPECT_EQ(lw::BackwardConditionalCase(drawing, 2), toFirst);
    EXPECT_EQ(lw::BackwardConditionalCase(drawing, 4), toFirst) << "the first popup of its piece";
    EXPECT_EQ(lw::BackwardConditionalCase(drawing, 1), "");
    EXPECT_EQ(lw::NextPopupPiece(drawing, 0), 1);
    EXPECT_EQ(lw::NextPopupPiece(drawing, 1), -1);
}

TEST_F(PopupCasesTest, PopupWithoutChoices)
{
    AddPopup(0, "Base", {});
    EXPECT_EQ(lw::ForwardPopupCase(Drawing(), 0), "    done=1;\n");
}

}  // namespace
}  // namespace lwtest
