// The exclusion rules without widgets: the rows of the earlier pieces, the tick propagation, Add, the
// groups stored on OK (pairs kept as they were, stale pieces looked up again) and the coverage warning.
#include "app/viewoptionslogic.h"

#include "model/modelfixture.h"
#include "model/styles.h"

#include <gtest/gtest.h>

namespace {

using lw::ExclusionGroup;
using lw::ExclusionPair;
using lw::ExclusionRow;

// Front (Long, Short), Back (Long, " A+B "), Third (Plain): Back's "Long" has the caption of a leaf of
// Front, and " A+B " holds a plus and outer blanks.
class ViewOptionsLogicTest : public lwtest::ModelTest {
protected:
    ViewOptionsLogicTest()
    {
        project().Pieces.Detach(&firstPiece(), true);
        front = &AddPiece("Front");
        long1 = front->Root->AddSubStyle("Long");
        front->Root->AddSubStyle("Short");
        back = &AddPiece("Back");
        back->Root->AddSubStyle("Long");
        back->Root->AddSubStyle(" A+B ");
        third = &AddPiece("Third");
    }
    static void AddRule(lw::StyleTree& style, const ExclusionGroup& group)
    {
        auto* item = new lw::ExclusionItem;
        for (const ExclusionPair& pair : group)
            item->AddAtTail(new lw::PieceStyleType(pair.piece, pair.style));
        style.Data.PopupSkip.AddAtTail(item);
    }
    static std::vector<std::string> Texts(const std::vector<ExclusionRow>& rows)
    {
        std::vector<std::string> texts;
        for (const ExclusionRow& row : rows) texts.push_back(row.text);
        return texts;
    }

    lw::PieceType* front = nullptr;
    lw::PieceType* back = nullptr;
    lw::PieceType* third = nullptr;
    lw::StyleTree* long1 = nullptr;
};

TEST_F(ViewOptionsLogicTest, RowsListTheEarlierPiecesWithTheirLeavesInPreOrder)
{
    EXPECT_TRUE(lw::ExclusionRows(project(), *long1).empty());  // the first piece: nothing can exclude it
    EXPECT_EQ(Texts(lw::ExclusionRows(project(), *back->Root)),
              (std::vector<std::string>{"Front", "    Long", "    Short"}));
    const std::vector<ExclusionRow> rows = lw::ExclusionRows(project(), *third->Root);
    EXPECT_EQ(Texts(rows),
              (std::vector<std::string>{"Front", "    Long", "    Short", "Back", "    Long", "     A+B "}));
    EXPECT_TRUE(rows[3].isPiece);
    EXPECT_FALSE(rows[4].isPiece);
    EXPECT_EQ(rows[4].piece, "Back");
    EXPECT_EQ(rows[5].style, " A+B ");
}

TEST_F(ViewOptionsLogicTest, TicksPropagateFromPieceRowsAndBackToThem)
{
    const std::vector<ExclusionRow> rows = lw::ExclusionRows(project(), *third->Root);
    struct Case {
        const char* name;
        std::vector<bool> ticks;  // after the user's toggle of row
        int row;
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"a ticked piece row ticks its styles only",
         {true, false, false, false, false, false},
         0,
         {true, true, true, false, false, false}},
        {"the second piece row ticks its own styles",
         {false, false, false, true, false, true},
         3,
         {false, false, false, true, true, true}},
        {"a cleared piece row clears its styles",
         {false, true, true, false, true, true},
         0,
         {false, false, false, false, true, true}},
        {"a cleared style clears the first row",
         {true, false, true, false, false, false},
         1,
         {false, false, true, false, false, false}},
        {"a cleared style clears its own piece row",
         {true, true, true, true, true, false},
         5,
         {true, true, true, false, true, false}},
        {"a ticked style leaves the rest",
         {false, true, false, false, false, false},
         1,
         {false, true, false, false, false, false}},
        {"a row out of range changes nothing",
         {true, false, false, false, false, false},
         9,
         {true, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> ticks = c.ticks;
        lw::PropagateTick(rows, ticks, c.row);
        EXPECT_EQ(ticks, c.expected);
    }
}

TEST_F(ViewOptionsLogicTest, AddMakesOneGroupOfTheTickedStylesWithoutDuplicatesOrEmptyLines)
{
    const std::vector<ExclusionRow> rows = lw::ExclusionRows(project(), *third->Root);
    std::vector<ExclusionGroup> groups;
    std::vector<bool> ticks = {true, true, true, false, true, false};  // the piece row adds nothing itself
    EXPECT_TRUE(lw::AddTickedGroup(rows, ticks, groups));
    EXPECT_EQ(ticks, std::vector<bool>(6, false));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(lw::GroupText(groups[0]), "Long + Short + Long");
    EXPECT_EQ(groups[0], (ExclusionGroup{{"Front", "Long"}, {"Front", "Short"}, {"Back", "Long"}}));

    ticks = {false, true, true, false, true, false};
    EXPECT_FALSE(lw::AddTickedGroup(rows, ticks, groups));  // the same combination again
    ticks = std::vector<bool>(6, false);
    EXPECT_FALSE(lw::AddTickedGroup(rows, ticks, groups));  // nothing ticked
    ticks = {false, false, false, false, false, true};
    EXPECT_TRUE(lw::AddTickedGroup(rows, ticks, groups));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(lw::GroupText(groups[1]), " A+B ");
}

// Add says that nothing is ticked when no style row is: a piece row counts only through its styles.
TEST_F(ViewOptionsLogicTest, OnlyATickedStyleRowCountsAsTicked)
{
    const std::vector<ExclusionRow> rows = lw::ExclusionRows(project(), *third->Root);
    struct Case {
        const char* name;
        std::vector<bool> ticks;
        bool ticked;
    };
    const Case cases[] = {
        {"nothing", {false, false, false, false, false, false}, false},
        {"piece rows only", {true, false, false, true, false, false}, false},
        {"one style", {false, false, false, false, true, false}, true},
        {"the last style", {false, false, false, false, false, true}, true},
        {"fewer ticks than rows", {false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::AnyStyleTicked(rows, c.ticks), c.ticked);
    }
}

TEST_F(ViewOptionsLogicTest, StoringUnchangedGroupsKeepsEveryPairAsItWas)
{
    // Read as the rules of a file: a pair naming Back's "Long" (Front holds a leaf of that caption
    // first) and a caption that holds a plus and outer blanks.
    AddRule(*third->Root, {{"Back", "Long"}});
    AddRule(*third->Root, {{"Front", "Short"}, {"Back", " A+B "}});
    AddRule(*third->Root, {});
    const std::vector<ExclusionGroup> before = lw::StoredGroups(*third->Root);
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(lw::GroupText(before[1]), "Short +  A+B ");
    lw::StoreGroups(project(), *third->Root, before);
    EXPECT_EQ(lw::StoredGroups(*third->Root), before);
}

TEST_F(ViewOptionsLogicTest, APairWhosePieceLostTheStyleTakesTheFirstPieceHoldingIt)
{
    struct Case {
        const char* name;
        ExclusionPair stored;
        ExclusionPair expected;
    };
    const Case cases[] = {
        {"a piece that is gone", {"Sleeve", "Short"}, {"Front", "Short"}},
        {"a piece without the style", {"Back", "Short"}, {"Front", "Short"}},
        {"a style no piece holds", {"Front", "Cropped"}, {"", "Cropped"}},
        {"a style that is no leaf", {"Front", "Front"}, {"", "Front"}},
        {"a held pair stays", {"Back", "Long"}, {"Back", "Long"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::StoreGroups(project(), *third->Root, {{c.stored}});
        EXPECT_EQ(lw::StoredGroups(*third->Root), (std::vector<ExclusionGroup>{{c.expected}}));
    }
    lw::StoreGroups(project(), *third->Root, {});
    EXPECT_EQ(third->Root->Data.PopupSkip.PeekHead(), nullptr);
}

TEST_F(ViewOptionsLogicTest, TheWarningComesWhenEveryOtherLeafHasTheSameRules)
{
    lw::StyleTree* shortStyle = front->FindStyle("Short");
    lw::StyleTree* backLong = back->FindStyle("Long");
    lw::StyleTree* plus = back->FindStyle(" A+B ");
    EXPECT_FALSE(lw::MayExcludeEveryStyle(*third, *third->Root));  // no rule
    AddRule(*third->Root, {{"Front", "Long"}});
    EXPECT_TRUE(lw::MayExcludeEveryStyle(*third, *third->Root));  // the only leaf of its piece
    AddRule(*backLong, {{"Front", "Long"}, {"Front", "Short"}});
    EXPECT_FALSE(lw::MayExcludeEveryStyle(*back, *backLong));  // the other leaf has none
    AddRule(*plus, {{"Front", "Short"}});
    AddRule(*plus, {{"Front", "Long"}});
    EXPECT_TRUE(lw::MayExcludeEveryStyle(*back, *backLong));  // the same pairs, grouped differently
    EXPECT_FALSE(lw::MayExcludeEveryStyle(*front, *shortStyle));
}

}  // namespace
