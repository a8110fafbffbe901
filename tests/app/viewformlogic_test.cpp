// The Style Manager's rules without widgets: the button states for a name and the selections, the
// place of a style's picture in its 100 x 100 area, and the arrows' move of a piece.
#include "app/viewformlogic.h"

#include "model/project.h"
#include "model/styles.h"
#include "projectfiles/projectio.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ViewFormLogicTest, ButtonStatesFollowTheNameAndTheSelections)
{
    struct Case {
        const char* name;
        lw::ViewFormState state;
        lw::ViewFormButtons expected;
    };
    // state: name, rows, selected row, style selected, pieces, name is a piece, name is a style, name refused
    // buttons: add piece, name edit, add style, delete piece, up, down
    const Case cases[] = {
        {"empty name, middle row", {"", 3, 1, true, 3, false, false}, {false, true, false, true, true, true}},
        {"new name", {"Cuff", 3, 0, true, 3, false, false}, {true, true, true, false, false, true}},
        {"a piece's name", {"Back", 2, 1, true, 2, true, true}, {false, true, false, false, true, false}},
        {"a style's name is still a new piece",
         {"Long", 2, 0, true, 2, false, true},
         {true, true, false, false, false, true}},
        {"no style selected",
         {"Cuff", 2, 0, false, 2, false, false},
         {true, false, false, false, false, true}},
        {"no rows", {"Cuff", 0, -1, false, 1, false, false}, {true, false, false, false, false, false}},
        {"a single piece", {"", 1, 0, true, 1, false, false}, {false, true, false, false, false, false}},
        {"no selected row", {"", 2, -1, true, 2, false, false}, {false, true, false, true, false, false}},
        {"a pasted name with a refused character",
         {"A + B", 2, 0, true, 2, false, false, true},
         {false, true, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lw::ViewFormButtons got = lw::CheckChange(c.state);
        EXPECT_EQ(got.addPiece, c.expected.addPiece);
        EXPECT_EQ(got.nameEdit, c.expected.nameEdit);
        EXPECT_EQ(got.addStyle, c.expected.addStyle);
        EXPECT_EQ(got.deleteFlow, c.expected.deleteFlow);
        EXPECT_EQ(got.flowUp, c.expected.flowUp);
        EXPECT_EQ(got.flowDown, c.expected.flowDown);
    }
}

TEST(ViewFormLogicTest, PicturesAreScaledToTheLargerSideAndCentred)
{
    struct Case {
        int width, height;
        int left, top, shownWidth, shownHeight;
    };
    const Case cases[] = {
        {200, 100, 2, 27, 100, 50}, {50, 80, 21, 2, 62, 100}, {100, 100, 2, 2, 100, 100},
        {300, 100, 2, 35, 100, 33},  // 33.33 truncated; (100 - 33) / 2 = 33.5 truncated
        {1, 400, 52, 2, 0, 100},     // too thin to show a pixel
        {7, 3, 2, 31, 100, 42},      // 100 * 3 / 7 = 42.857
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const auto place = lw::PlacePicture(c.width, c.height, lw::kStylePictureArea);
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(place->left, c.left);
        EXPECT_EQ(place->top, c.top);
        EXPECT_EQ(place->width, c.shownWidth);
        EXPECT_EQ(place->height, c.shownHeight);
    }
    EXPECT_FALSE(lw::PlacePicture(0, 10, lw::kStylePictureArea).has_value());
    EXPECT_FALSE(lw::PlacePicture(10, -1, lw::kStylePictureArea).has_value());
}

std::string PiecesInOrder(const lw::LoomwiseDataClass& project)
{
    std::string order;
    for (const lw::PieceType* piece : project.Pieces)
        if (piece) order += (order.empty() ? "" : " ") + piece->GetName();
    return order;
}

// Back's style Lined is withheld when Front is Long: the rule tests Front's choice, which the macro asks
// only when Front comes first. The arrows' move does not put Back above Front while the rule is there
// (nothing moves); without it they change places. A piece Long added after Front shares the caption the
// rule names: above Front its root would be the style the rule names, so it stays below while the rule is
// there; a piece of another name, or one moved elsewhere, moves.
TEST(ViewFormLogicTest, APieceIsNotMovedAboveThePieceItsExclusionRuleNames)
{
    struct Case {
        const char* name;
        bool ruled;         // Lined keeps its rule
        const char* added;  // a piece added after Front, or none
        int lowerRow;       // the row that goes above the one before it
        bool moved;
        const char* order;
    };
    const Case cases[] = {
        {"Back over Front, ruled", true, nullptr, 1, false, "Front Back"},
        {"Back over Front, no rule", false, nullptr, 1, true, "Back Front"},
        {"a piece Long over Front, ruled", true, "Long", 1, false, "Front Long Back"},
        {"a piece Long over Front, no rule", false, "Long", 1, true, "Long Front Back"},
        {"a piece Collar over Front, ruled", true, "Collar", 1, true, "Collar Front Back"},
        {"Back over a piece Long, ruled", true, "Long", 2, true, "Front Back Long"},
        {"no row above", true, nullptr, 0, false, "Front Back"},
        {"no such row", true, nullptr, 2, false, "Front Back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(lw::ReadProjectFile(lwtest::DataPath("app/viewform/piecerule.lw4").string()).ok);
        lw::LoomwiseDataClass& project = *lw::GetProject();
        lw::StyleTree* lined = project.FindPiece("Back")->FindStyle("Lined");
        ASSERT_NE(lined, nullptr);
        ASSERT_NE(lined->Data.PopupSkip.PeekHead(), nullptr);
        if (!c.ruled) lined->Data.PopupSkip.Flush(true);
        if (c.added) project.Pieces.AddAfter(project.FindPiece("Front"), new lw::PieceType(c.added));
        EXPECT_EQ(lw::MovePieceAbove(project, c.lowerRow), c.moved);
        EXPECT_EQ(PiecesInOrder(project), c.order);
    }
}


// A style left with one child offers no choice, and the macro never asks that child's exclusion rules:
// deleting the other child is refused where the one left has rules, and goes where it has none. Below
// the root as well: Unlined is given the children Plain and Quilted, Quilted ruled "Front is Long".
TEST(ViewFormLogicTest, DeletingTheOtherChildIsRefusedWhereTheOneLeftHasExclusionRules)
{
    struct Case {
        const char* name;
        const char* piece;
        const char* style;
        bool ruled;           // Lined (and Quilted) keep the rule "Front is Long"
        const char* refusal;  // empty when the style may go
    };
    const Case cases[] = {
        {"Lined, with its rule, left alone", "Back", "Unlined", true,
         "Style 'Lined' would be the only style below 'Back', and its exclusion rules would no longer be asked"},
        {"Lined left alone without a rule", "Back", "Unlined", false, ""},
        {"Unlined, without rules, left alone", "Back", "Lined", true, ""},
        {"Long left alone: the rule naming it still holds", "Front", "Short", true, ""},
        {"Quilted, with its rule, left alone below Unlined", "Back", "Plain", true,
         "Style 'Quilted' would be the only style below 'Unlined', and its exclusion rules would no longer be "
         "asked"},
        {"Quilted left alone below Unlined without a rule", "Back", "Plain", false, ""},
        {"Plain, without rules, left alone below Unlined", "Back", "Quilted", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(lw::ReadProjectFile(lwtest::DataPath("app/viewform/piecerule.lw4").string()).ok);
        lw::LoomwiseDataClass& project = *lw::GetProject();
        lw::StyleTree* lined = project.FindPiece("Back")->FindStyle("Lined");
        lw::StyleTree* unlined = project.FindPiece("Back")->FindStyle("Unlined");
        for (const char* caption : {"Plain", "Quilted"}) {
            auto* child = new lw::StyleTree;
            child->Data.Caption = caption;
            unlined->AppendChild(child);
        }
        if (c.ruled) {
            auto* rule = new lw::ExclusionItem;
            rule->AddAtTail(new lw::PieceStyleType("Front", "Long"));
            unlined->FirstChild->NextSibling->Data.PopupSkip.AddAtTail(rule);
        } else {
            lined->Data.PopupSkip.Flush(true);
        }
        const std::optional<lw::Refusal> refusal =
            lw::CheckDeleteStyle(project, *project.FindPiece(c.piece)->FindStyle(c.style));
        EXPECT_EQ(refusal ? std::string(refusal->text.View()) : "", c.refusal);
        EXPECT_EQ(refusal ? refusal->caption : "", *c.refusal ? "Can not delete style" : "");
    }
}

}  // namespace
