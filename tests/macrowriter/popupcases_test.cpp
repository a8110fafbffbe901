// The cases of Forward() and Backward(): which style a choice stands for, which popup follows it, and
// which earlier choice leads back to a popup.
#include "macrolang/parse.h"
#include "macrowriter/macrofixtures.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/sections.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

// Checks the macro text that moves a user through the popups, forward to the next choice and back
// to the previous one. In that text, index is the current popup and Flow[p] holds the choice for
// piece p, first as a position in the popup and then as the chosen style's number. Popups are
// either put in by hand with AddPopup or derived from style trees and exclusion rules by
// RebuildPopups. The forward cases must be written before the backward ones, because they store
// the next-popup numbers from which the way back is worked out. The last, table-driven test also
// looks for the same blocks in a whole generated macro and parses it.
class PopupCasesTest : public MacroTest {
protected:
    // A derived destructor runs before its base's, so the popup list is emptied while the fixture
    // still has its project.
    ~PopupCasesTest() override { project().Popups.Flush(true); }

    // Popups added by hand get no numbering from RebuildPopups, so the style number that ends up
    // in Flow has to be set here.
    static lw::StyleTree& Numbered(lw::StyleTree& parent, const std::string& caption, int number)
    {
        lw::StyleTree& style = AddStyle(parent, caption);
        style.Data.StyleNumber = number;
        return style;
    }

    // Forward's cases of every popup, which also store the next-popup numbers that Backward reads.
    std::vector<std::string> ForwardCases(lw::BufferedDrawing& drawing)
    {
        std::vector<std::string> cases;
        for (int n = 0; n < lw::ListCount(project().Popups); ++n)
            cases.push_back(lw::ForwardPopupCase(drawing, n));
        return cases;
    }

    // Builds the expected text for one choice: position i in the popup is replaced by the style
    // number, then next says where to go. When the two are equal the assignment is left out, as it
    // would change nothing.
    static std::string Choice(int piece, int i, int number, const std::string& next)
    {
        const std::string flow = "Flow[" + std::to_string(piece) + "]";
        return "    if (" + flow + " == " + std::to_string(i) + ")\n      {\n" +
               (number == i ? "" : "      " + flow + "=" + std::to_string(number) + ";\n") + next +
               "      }\n";
    }
};

TEST_F(PopupCasesTest, ChildWithChildrenLeadsToTheirPopupUnlessItsDisplayNameDiffers)
{
    lw::StyleTree& root = baseStyle();
    AddStyle(root, "A");
    lw::StyleTree& b = AddStyle(root, "B");
    AddStyle(b, "B1");
    AddStyle(b, "B2");
    AddStyle(root, "C");
    // Numbers run depth first through the tree, as the expected texts show: A is 1, B is 2, B1 is
    // 3, B2 is 4 and C is 5. Popup 0 offers A, B and C, and popup 1 offers the children of B.
    lw::RebuildPopups(firstPiece());
    lw::BufferedDrawing& drawing = Drawing(2);
    std::vector<std::string> cases = ForwardCases(drawing);
    ASSERT_EQ(cases.size(), 2u);
    // Positions are tested from the last down because Flow is overwritten in place. Position 0
    // becomes number 1; if position 1 were tested after that, the same choice would match again
    // and turn into number 2.
    EXPECT_EQ(cases[0], Choice(0, 2, 5, "      done = 1;\n") + Choice(0, 1, 2, "      index = 1;\n") +
                            Choice(0, 0, 1, "      done = 1;\n"));
    EXPECT_EQ(cases[1], Choice(0, 1, 4, "      done = 1;\n") + Choice(0, 0, 3, "      done = 1;\n"));
    EXPECT_EQ(lw::BackwardPopupCase(drawing, 1), "    if (Flow[0] == 2) { index = 0; } \n");
    EXPECT_EQ(lw::BackwardPopupCase(drawing, 0), "");

    // The list is emptied before rebuilding, so the count of 2 below covers the second build
    // alone. Popup 1 still exists after that, but B's choice now ends with done = 1 instead of
    // leading to it.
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
    // Popups are numbered in the order they are added: 0 for Base, 1 and 2 for the root of Collar,
    // 3 and 4 for the children of Q. Numbers 2 and 4 carry the conditions c2 and c4 and stand in
    // for 1 and 3 when those hold.
    AddPopup(0, "Base", {&a, &b});
    AddPopup(1, "R1", {&x, &y});
    AddPopup(1, "R1", {&x}, "c2");
    AddPopup(1, "Q", {&q1, &q2});
    AddPopup(1, "Q", {&q1}, "c4");
    lw::BufferedDrawing& drawing = Drawing(2);
    const std::vector<std::string> cases = ForwardCases(drawing);
    ASSERT_EQ(cases.size(), 5u);
    // Only the popups that stand in for the next piece's first popup follow it; popup 4 belongs to Q.
    const std::string next = "      index = 1;\n      if ( c2)\n        { index = 2; }\n";
    EXPECT_EQ(cases[0], Choice(0, 1, 2, next) + Choice(0, 0, 1, next));
    // The popup of Q's children is followed by the popup that stands in for it under exclusion rules.
    const std::string toQ = "      index = 3;\n      if ( c4)\n        { index = 4; }\n";
    EXPECT_EQ(cases[1], Choice(1, 1, 2, "      done = 1;\n") + Choice(1, 0, 1, toQ));
    EXPECT_EQ(cases[2], Choice(1, 0, 1, toQ));
    EXPECT_EQ(cases[3], Choice(1, 1, 4, "      done = 1;\n") + Choice(1, 0, 3, "      done = 1;\n"));
    EXPECT_EQ(cases[4], Choice(1, 0, 3, "      done = 1;\n"));

    // Going back from popup 3: a single-choice popup is passed over with a second Backward(), and
    // its case runs on into the next one without a line end.
    const std::string toCollar =
        "    if (Flow[1] == 1) { index = 1; } \n"
        "    if ((Flow[1] == 1) && (c2) )\n      {    index = 2;\n    Backward();      }";
    EXPECT_EQ(lw::BackwardPopupCase(drawing, 3), toCollar);
    const std::string toFirst =
        "    if (Flow[0] == 1) { index = 0; } \n    if (Flow[0] == 2) { index = 0; } \n";
    EXPECT_EQ(lw::BackwardPopupCase(drawing, 1), toFirst);
    // Popup 2 goes back exactly as popup 1 does, since it is shown in its place. Asking the same
    // of popup 1, which stands in for nothing, gives an empty text.
    EXPECT_EQ(lw::BackwardConditionalCase(drawing, 2), toFirst);
    EXPECT_EQ(lw::BackwardConditionalCase(drawing, 4), toCollar) << "the popup it stands in for";
    EXPECT_EQ(lw::BackwardConditionalCase(drawing, 1), "");
    // Every case in one pass, one past the last popup too: there the choices that end the navigation.
    const std::vector<std::string> backward = lw::BackwardPopupCases(drawing);
    // Five popups give entries 0 to 4 and one more for the end. Entries 2 and 4 are empty because
    // popups standing in for others get their text from BackwardConditionalCase instead.
    ASSERT_EQ(backward.size(), 6u);
    EXPECT_EQ(backward[0], "");
    EXPECT_EQ(backward[1], toFirst);
    EXPECT_EQ(backward[2], "");
    EXPECT_EQ(backward[3], toCollar);
    EXPECT_EQ(backward[4], "");
    EXPECT_EQ(backward[5],
              "    if (Flow[1] == 2) { index = 1; } \n"
              "    if (Flow[1] == 3) { index = 3; } \n    if (Flow[1] == 4) { index = 3; } \n"
              "    if ((Flow[1] == 3) && (c4) )\n      {    index = 4;\n    Backward();      }");
    // For a popup that stands in for no other the answer is -1, as it is for the next piece after
    // the last one with popups.
    EXPECT_EQ(lw::BackwardStandIn(drawing, 4), 3);
    EXPECT_EQ(lw::BackwardStandIn(drawing, 3), -1);
    EXPECT_EQ(lw::NextPopupPiece(drawing, 0), 1);
    EXPECT_EQ(lw::NextPopupPiece(drawing, 1), -1);
}

TEST_F(PopupCasesTest, PopupWithoutChoices)
{
    AddPopup(0, "Base", {});
    lw::BufferedDrawing& drawing = Drawing(2);
    // With nothing to choose there is no test of Flow at all; the case just ends the navigation.
    EXPECT_EQ(lw::ForwardPopupCase(drawing, 0), "    done=1;\n");
    EXPECT_EQ(lw::ForwardChoiceCase(drawing, 0, *project().Popups.PeekHead()), "")
        << "no child at that position";
}

// --- The navigation cases of projects built through the model ---

lw::StyleTree& Child(lw::StyleTree& parent, const std::string& caption)
{
    // These helpers are free functions because the table below stores its builders as plain
    // function pointers, which cannot capture a fixture. They reach the project through
    // lw::GetProject() instead.
    auto* style = new lw::StyleTree;
    style->Data.Caption = caption;
    parent.AppendChild(style);
    return *style;
}

lw::StyleTree& NewPiece(const std::string& name)
{
    // The piece goes to the end of the list, so call order decides the p in Flow[p]: the base
    // piece is 0 and the first one added here is 1.
    auto* piece = new lw::PieceType(name);
    lw::GetProject()->Pieces.AddAtTail(piece);
    return *piece->Root;
}

// The style is not offered when the other style was chosen for its piece.
void ExcludeWhen(lw::StyleTree& style, const std::string& piece, const std::string& other)
{
    // One rule holding a single piece and style is added per call. In the macro it turns into a
    // test on the chosen number, so excluding by S of Base reads Flow[0] == 1.
    auto* rule = new lw::ExclusionItem;
    rule->AddAtTail(new lw::PieceStyleType(piece, other));
    style.Data.PopupSkip.AddAtTail(rule);
}

// Base offers S and T; further pieces follow as each case builds them.
lw::StyleTree& BaseOffersTwo()
{
    lw::StyleTree& base = *lw::GetProject()->FirstPiece()->Root;
    Child(base, "S");
    Child(base, "T");
    return base;
}

// A piece Cuff offering U and V.
void CuffOffersTwo()
{
    lw::StyleTree& cuff = NewPiece("Cuff");
    Child(cuff, "U");
    Child(cuff, "V");
}

// Collar offers Q, whose children Q1 (left out when S is chosen) and Q2 are offered next, and Y;
// Cuff offers U and V.
void NestedExclusion()
{
    // Depth first, Collar's styles are numbered Q 1, Q1 2, Q2 3 and Y 4. The popups come out as 0
    // for Base, 1 for Q and Y, 2 for Q1 and Q2, 3 for Q2 alone when Flow[0] == 1, and 4 for Cuff;
    // the two cases using this project rely on those numbers.
    BaseOffersTwo();
    lw::StyleTree& collar = NewPiece("Collar");
    lw::StyleTree& q = Child(collar, "Q");
    ExcludeWhen(Child(q, "Q1"), "Base", "S");
    Child(q, "Q2");
    Child(collar, "Y");
    CuffOffersTwo();
}

// The block of Forward() or Backward() that runs when index is n.
std::string Block(int n, const std::string& body)
{
    return "  if (index == " + std::to_string(n) + ")\n    {\n" + body + "    }\n";
}

// Forward() asks its blocks from the last popup down, Backward() from popup 1 up; a popup standing in
// for another goes back as that one does.
TEST_F(PopupCasesTest, FramesOfForwardAndBackward)
{
    BaseOffersTwo();
    // Belt has no styles and so no popup, yet it still counts as a piece. Collar is therefore
    // tested through Flow[2] while its popups are numbers 1 and 2.
    NewPiece("Belt");
    lw::StyleTree& collar = NewPiece("Collar");
    Child(collar, "R");
    ExcludeWhen(Child(collar, "P"), "Base", "S");
    for (lw::PieceType* piece : project().Pieces) lw::RebuildPopups(*piece);
    lw::BufferedDrawing& drawing = Drawing(2);
    // Both functions append to the same Output, and the order is required: the forward pass stores
    // the next-popup numbers that the backward pass reads.
    lw::WriteForward(drawing);
    lw::WriteBackward(drawing);
    const std::string toCollar = "      index = 1;\n      if ( Flow[0] == 1)\n        { index = 2; }\n";
    const std::string back = "    if (Flow[0] == 1) { index = 0; } \n    if (Flow[0] == 2) { index = 0; } \n";
    const std::string done = "      done = 1;\n";
    // The order of the blocks keeps one call to one step. Going forward raises index, so the
    // blocks run downwards and the one for the new index has already been passed; going back
    // lowers it, so those blocks run upwards.
    EXPECT_EQ(drawing.Output, "Forward()\n  {\n" + Block(2, Choice(2, 0, 1, done)) +
                                  Block(1, Choice(2, 1, 2, done) + Choice(2, 0, 1, done)) +
                                  Block(0, Choice(0, 1, 2, toCollar) + Choice(0, 0, 1, toCollar)) +
                                  "  }\n\nBackward()\n  {\n" + Block(1, back) + Block(2, back) + "  }\n\n");
}

struct NavigationCase {
    const char* name;
    void (*build)();
    int forwardPopup;      // the popup whose Forward block is checked
    const char* forward;   // that block's body
    int backwardPopup;     // the popup whose Backward block is checked; 0 for none
    const char* backward;  // that block's body
};

const NavigationCase kNavigationCases[] = {
    {"three children of the root: each position becomes its child's number, then the end",
     [] {
         lw::StyleTree& base = *lw::GetProject()->FirstPiece()->Root;
         for (const char* caption : {"A", "B", "C"}) Child(base, caption);
     },
     0,
     "    if (Flow[0] == 2)\n      {\n      Flow[0]=3;\n      done = 1;\n      }\n"
     "    if (Flow[0] == 1)\n      {\n      Flow[0]=2;\n      done = 1;\n      }\n"
     "    if (Flow[0] == 0)\n      {\n      Flow[0]=1;\n      done = 1;\n      }\n",
     0, ""},
    {"a child with two children leads to the popup of its children",
     [] {
         lw::StyleTree& base = *lw::GetProject()->FirstPiece()->Root;
         Child(base, "A");
         lw::StyleTree& b = Child(base, "B");
         Child(b, "B1");
         Child(b, "B2");
         Child(base, "C");
     },
     0,
     "    if (Flow[0] == 2)\n      {\n      Flow[0]=5;\n      done = 1;\n      }\n"
     "    if (Flow[0] == 1)\n      {\n      Flow[0]=2;\n      index = 1;\n      }\n"
     "    if (Flow[0] == 0)\n      {\n      Flow[0]=1;\n      done = 1;\n      }\n",
     1, "    if (Flow[0] == 2) { index = 0; } \n"},
    {"a child whose display name differs from its caption misses the popup of its children",
     [] {
         lw::StyleTree& base = *lw::GetProject()->FirstPiece()->Root;
         Child(base, "A");
         lw::StyleTree& b = Child(base, "B");
         b.Data.DisplayName = "Bee";
         Child(b, "B1");
         Child(b, "B2");
     },
     0,
     "    if (Flow[0] == 1)\n      {\n      Flow[0]=2;\n      done = 1;\n      }\n"
     "    if (Flow[0] == 0)\n      {\n      Flow[0]=1;\n      done = 1;\n      }\n",
     1, ""},
    {"a leaf leads to the nearest later piece with popups and the popups standing in for its first",
     [] {
         // Popup 1 offers R and P, and popup 2 offers R alone when S was chosen. Both choices of
         // Base skip Belt and set index to 1, then to 2 if Flow[0] == 1.
         BaseOffersTwo();
         NewPiece("Belt");
         lw::StyleTree& collar = NewPiece("Collar");
         Child(collar, "R");
         ExcludeWhen(Child(collar, "P"), "Base", "S");
     },
     0,
     "    if (Flow[0] == 1)\n      {\n      Flow[0]=2;\n      index = 1;\n"
     "      if ( Flow[0] == 1)\n        { index = 2; }\n      }\n"
     "    if (Flow[0] == 0)\n      {\n      Flow[0]=1;\n      index = 1;\n"
     "      if ( Flow[0] == 1)\n        { index = 2; }\n      }\n",
     2, "    if (Flow[0] == 1) { index = 0; } \n    if (Flow[0] == 2) { index = 0; } \n"},
    {"a popup that offers no child ends the choices; going back from it goes back from its first popup",
     [] {
         // Two different rules give Collar a popup for each combination, numbers 1 to 4. The last
         // leaves out both R and P and so has nothing to offer, which is the popup checked here.
         BaseOffersTwo();
         lw::StyleTree& collar = NewPiece("Collar");
         ExcludeWhen(Child(collar, "R"), "Base", "S");
         ExcludeWhen(Child(collar, "P"), "Base", "T");
     },
     4, "    done=1;\n", 4, "    if (Flow[0] == 1) { index = 0; } \n    if (Flow[0] == 2) { index = 0; } \n"},
    {"a popup reached from a single-choice popup: going back passes over it with a second Backward()",
     [] {
         // Popup 2 holds R alone and Cuff's popup is number 3. Going back from 3 with Flow[1] == 1
         // first sets index to 1; if Flow[0] == 1 as well, the user came through popup 2, and a
         // second Backward() passes over it.
         BaseOffersTwo();
         lw::StyleTree& collar = NewPiece("Collar");
         Child(collar, "R");
         ExcludeWhen(Child(collar, "P"), "Base", "S");
         CuffOffersTwo();
     },
     2, "    if (Flow[1] == 0)\n      {\n      Flow[1]=1;\n      index = 3;\n      }\n", 3,
     "    if (Flow[1] == 1) { index = 1; } \n    if (Flow[1] == 2) { index = 1; } \n"
     "    if ((Flow[1] == 1) && (Flow[0] == 1) )\n      {    index = 2;\n    Backward();      }"},
    {"a child whose children have exclusion rules leads to their popup or the one standing in for it",
     NestedExclusion, 1,
     "    if (Flow[1] == 1)\n      {\n      Flow[1]=4;\n      index = 4;\n      }\n"
     "    if (Flow[1] == 0)\n      {\n      Flow[1]=1;\n      index = 2;\n"
     "      if ( Flow[0] == 1)\n        { index = 3; }\n      }\n",
     3, "    if (Flow[1] == 1) { index = 1; } \n"},
    {"going back to a nested popup standing in for another passes over it to the choice of its parent",
     NestedExclusion, 3, "    if (Flow[1] == 0)\n      {\n      Flow[1]=3;\n      index = 4;\n      }\n", 4,
     "    if (Flow[1] == 4) { index = 1; } \n    if (Flow[1] == 2) { index = 2; } \n"
     "    if (Flow[1] == 3) { index = 2; } \n"
     "    if ((Flow[1] == 3) && (Flow[0] == 1) )\n      {    index = 3;\n    Backward();      }"},
    {"a popup whose every child is left out gives the root and goes on to the next piece; going back from "
     "there goes back through it",
     [] {
         // Both rules name S, so in popup 4 every child is left out. Flow[1] then stays 0, which
         // stands for the root, and the way back from Cuff's popup 5 tests for that 0 together
         // with both rules.
         BaseOffersTwo();
         lw::StyleTree& collar = NewPiece("Collar");
         ExcludeWhen(Child(collar, "Q"), "Base", "S");
         ExcludeWhen(Child(collar, "Y"), "Base", "S");
         CuffOffersTwo();
     },
     4, "      index = 5;\n", 5,
     "    if (Flow[1] == 1) { index = 1; } \n    if (Flow[1] == 2) { index = 1; } \n"
     "    if ((Flow[1] == 1) && (Flow[0] == 1) )\n      {    index = 2;\n    Backward();      }"
     "    if ((Flow[1] == 2) && (Flow[0] == 1) )\n      {    index = 3;\n    Backward();      }"
     "    if ((Flow[1] == 0) && ((Flow[0] == 1) && (Flow[0] == 1)) )\n      {    index = 4;\n    Backward(); "
     "     }"},
};

class NavigationTest : public MacroTest, public ::testing::WithParamInterface<NavigationCase> {
protected:
    // Empties the list once more at the end, because GenerateMacro runs after the test's own flush
    // and works with popups too.
    ~NavigationTest() override { project().Popups.Flush(true); }
};

// The text between the line that opens a function and the blank line that ends it.
std::string FunctionText(const std::string& macro, const std::string& name)
{
    // Looking for the name at the start of a line and followed by a line end skips calls such as "
    // Backward();" inside other code. If the function is not found the result is empty, so the
    // search for a block in it fails.
    const size_t start = macro.find("\n" + name + "()\n");
    if (start == std::string::npos) return "";
    return macro.substr(start, macro.find("  }\n\n", start) - start);
}

TEST_P(NavigationTest, BlocksOfForwardAndBackward)
{
    const NavigationCase& c = GetParam();
    SCOPED_TRACE(c.name);
    c.build();
    for (lw::PieceType* piece : project().Pieces) lw::RebuildPopups(*piece);
    // The builder has to run first and the popups must be rebuilt before any writing, since the
    // drawing takes its popups from the project.
    lw::BufferedDrawing drawing(2);
    drawing.Project = &project();
    lw::WriteForward(drawing);
    lw::WriteBackward(drawing);
    EXPECT_EQ(lw::ForwardPopupCase(drawing, c.forwardPopup), c.forward);
    // Of the two calls at most one gives text, depending on whether the popup stands in for
    // another, so joining them lets the table use one expected string for both sorts.
    EXPECT_EQ(lw::BackwardPopupCase(drawing, c.backwardPopup) +
                  lw::BackwardConditionalCase(drawing, c.backwardPopup),
              c.backward);
    // Clears the popups built above, so that the macro is generated from an empty list and not on
    // top of them.
    project().Popups.Flush(true);

    // The same blocks stand in the generated macro, which parses.
    lw::MacroWriter writer;
    const std::string macro = writer.GenerateMacro(2, false, false);
    EXPECT_NE(FunctionText(macro, "Forward").find(Block(c.forwardPopup, c.forward)), std::string::npos);
    // Popup 0 has nothing before it and gets no block in Backward(), so there is nothing to look
    // for.
    if (c.backwardPopup > 0) {
        EXPECT_NE(FunctionText(macro, "Backward").find(Block(c.backwardPopup, c.backward)),
                  std::string::npos);
    }
    bool syntaxError = true;
    lw::ParseMacroText(macro, syntaxError);
    EXPECT_FALSE(syntaxError);
}

INSTANTIATE_TEST_SUITE_P(Cases, NavigationTest, ::testing::ValuesIn(kNavigationCases),
                         [](const ::testing::TestParamInfo<NavigationCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the index is used and the readable case name goes into
                             // the trace instead.
                             return "case" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace lwtest
