// Popups: their order and conditions for the combinations of excluded children, the rule texts, and
// rules that can never hold left out of the macro.
#include "model/popups.h"
#include "modelfixture.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

class PopupsTest : public ModelTest {
protected:
    ~PopupsTest() override { project().Popups.Flush(true); }

    static lw::StyleTree& AddChild(lw::StyleTree& parent, const std::string& caption)
    {
        auto* child = new lw::StyleTree;
        child->Data.Caption = caption;
        parent.AppendChild(child);
        return *child;
    }

    // A rule of pairs given as "piece/style".
    static void AddRule(lw::StyleTree& style,
                        std::initializer_list<std::pair<const char*, const char*>> pairs)
    {
        auto* rule = new lw::ExclusionItem;
        for (const auto& [piece, name] : pairs) rule->AddAtTail(new lw::PieceStyleType(piece, name));
        style.Data.PopupSkip.AddAtTail(rule);
    }

    // Each popup as "caption: styles [condition]".
    std::vector<std::string> Popups()
    {
        std::vector<std::string> popups;
        for (const lw::PopupData* popup : project().Popups) {
            std::string text = popup->Caption + "@" + std::to_string(popup->PieceIndex) + ":";
            for (const lw::StyleTree* style : popup->Styles) text += " " + style->Data.Caption;
            popups.push_back(text + " [" + popup->Condition + "]");
        }
        return popups;
    }
};

TEST_F(PopupsTest, OnePopupPerCombinationOfExcludedChildrenInCountingOrder)
{
    AddChild(baseStyle(), "A");
    AddRule(AddChild(baseStyle(), "B"), {{"Base", "A"}});
    AddRule(AddChild(baseStyle(), "C"), {{"Sleeve", "Short"}});
    lw::PieceType& sleeve = AddPiece("Sleeve");
    AddChild(*sleeve.Root, "Short");
    lw::RebuildPopups(firstPiece());
    lw::RebuildPopups(sleeve);  // one child only: no popup
    EXPECT_EQ(Popups(), (std::vector<std::string>{
                            "Base@0: A B C []",
                            "Base@0: A B [Flow[1] == 1]",
                            "Base@0: A C [Flow[0] == 1]",
                            "Base@0: A [(Flow[0] == 1) && (Flow[1] == 1)]",
                        }));
    EXPECT_EQ(baseStyle().Data.StyleNumber, 0);  // numbered again after the build
}

TEST_F(PopupsTest, EveryChildExcludableLeavesALastPopupOfferingNothing)
{
    baseStyle().Data.DisplayName = "Body";
    AddRule(AddChild(baseStyle(), "A"), {{"Base", "C"}});
    AddRule(AddChild(baseStyle(), "B"), {{"Base", "A"}});
    AddRule(AddChild(baseStyle(), "C"), {{"Base", "B"}});
    lw::BuildPopups(baseStyle(), 0);
    const std::vector<std::string> popups = Popups();
    ASSERT_EQ(popups.size(), 8u);  // 2^3
    EXPECT_EQ(popups.back(), "Body@0: [((Flow[0] == 3) && (Flow[0] == 1)) && (Flow[0] == 2)]");
    EXPECT_EQ(baseStyle().Data.StyleNumber, -1);
    for (const lw::PopupData* popup : project().Popups) {
        for (const lw::ExclusionData* exclusion : popup->Exclusions) EXPECT_TRUE(exclusion->Offered);
    }
}

TEST_F(PopupsTest, StylesWithFewChildrenOrNoRules)
{
    lw::StyleTree& only = AddChild(baseStyle(), "Only");
    AddChild(only, "X");
    AddChild(only, "Y");
    lw::BuildPopups(baseStyle(), 2);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"Only@2: X Y []"}));  // its subtree is still visited
}

TEST_F(PopupsTest, RuleTexts)
{
    lw::StyleTree& a = AddChild(baseStyle(), "A");
    AddChild(a, "A1");
    lw::PieceType& sleeve = AddPiece("Sleeve");
    lw::StyleTree& shortSleeve = AddChild(*sleeve.Root, "Short");
    lw::StyleTree& pocket = AddChild(baseStyle(), "Pocket");
    AddRule(pocket, {{"Base", "A1"}, {"Sleeve", "Short"}});
    AddRule(pocket, {{"Sleeve", "Sleeve"}});
    EXPECT_EQ(lw::ExclusionRuleText(baseStyle(), "Pocket"),
              "((Flow[0] == 2) && (Flow[1] == 1)) || (Flow[1] == 0)");
    lw::StyleTree& samePocket = AddChild(shortSleeve, "Pocket");  // the same caption in another piece
    AddRule(samePocket, {{"Base", "Base"}});
    // Short now has the one child Pocket, which a wearer who chooses Short gets: Flow[1] holds 2.
    EXPECT_EQ(lw::ExclusionRuleText(baseStyle(), "Pocket"),
              "(((Flow[0] == 2) && (Flow[1] == 2)) || (Flow[1] == 0)) || (Flow[0] == 0)");
    EXPECT_EQ(lw::ExclusionRuleText(baseStyle(), "A"), "");
}

// A wearer who chooses Long gets Interlined, the end of its chain of only children, whose number Flow
// then holds: a rule naming any style of that chain tests that number. A rule naming a root, which the
// wearer does not choose, tests the root's own number.
TEST_F(PopupsTest, ARuleNamingAStyleWithOneChildTestsItsChainsEnd)
{
    lw::StyleTree& lined = AddChild(AddChild(baseStyle(), "Long"), "Lined");
    AddChild(lined, "Interlined");
    AddChild(baseStyle(), "Short");
    lw::PieceType& belt = AddPiece("Belt");
    AddChild(*belt.Root, "Plain");
    lw::StyleTree& tie = AddChild(*belt.Root, "Tie");
    struct Case {
        const char* named;
        const char* text;
    };
    const Case cases[] = {{"Long", "Flow[0] == 3"},       {"Lined", "Flow[0] == 3"},
                          {"Interlined", "Flow[0] == 3"}, {"Short", "Flow[0] == 4"},
                          {"Base", "Flow[0] == 0"},       {"Belt", "Flow[1] == 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        tie.Data.PopupSkip.Flush(true);
        AddRule(tie, {{"Base", c.named}});
        EXPECT_EQ(lw::ExclusionRuleText(baseStyle(), "Tie"), c.text);
    }
    tie.Data.PopupSkip.Flush(true);
    AddRule(tie, {{"Base", "Lined"}, {"Belt", "Plain"}});
    lw::RebuildPopups(belt);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"Belt@1: Plain Tie []",
                                                  "Belt@1: Plain [(Flow[0] == 3) && (Flow[1] == 1)]"}));
}

// Long's only child Lined has the children Silk and Cotton (whose only child is Sateen): a wearer who
// chooses Long leaves Flow at Silk's number or Sateen's, which follow Lined's in pre-order. A rule naming
// Long or Lined tests that span; one naming a leaf, or a chain that ends in a leaf, tests its one number.
TEST_F(PopupsTest, ARuleNamingAStyleWhoseChainEndsInChildrenTestsEveryStyleBelowIt)
{
    lw::StyleTree& lined = AddChild(AddChild(baseStyle(), "Long"), "Lined");
    AddChild(lined, "Silk");
    AddChild(AddChild(lined, "Cotton"), "Sateen");
    AddChild(baseStyle(), "Short");
    lw::PieceType& belt = AddPiece("Belt");
    AddChild(*belt.Root, "Plain");
    lw::StyleTree& tie = AddChild(*belt.Root, "Tie");
    struct Case {
        const char* named;
        int first;  // the numbers Flow[0] may hold
        int last;
        const char* text;
    };
    const Case cases[] = {{"Long", 2, 5, "(Flow[0] >= 2) && (Flow[0] <= 5)"},
                          {"Lined", 2, 5, "(Flow[0] >= 2) && (Flow[0] <= 5)"},
                          {"Silk", 3, 3, "Flow[0] == 3"},
                          {"Cotton", 5, 5, "Flow[0] == 5"},
                          {"Sateen", 5, 5, "Flow[0] == 5"},
                          {"Short", 6, 6, "Flow[0] == 6"},
                          {"Base", 0, 0, "Flow[0] == 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        tie.Data.PopupSkip.Flush(true);
        AddRule(tie, {{"Base", c.named}});
        EXPECT_EQ(lw::ExclusionRuleText(baseStyle(), "Tie"), c.text);
        const lw::ChosenStyleSpan span = lw::FindChosenStyleSpan(project(), c.named);
        EXPECT_EQ(span.piece, 0);
        EXPECT_EQ(span.first, c.first);
        EXPECT_EQ(span.last, c.last);
    }
    tie.Data.PopupSkip.Flush(true);
    AddRule(tie, {{"Base", "Long"}, {"Belt", "Plain"}});
    lw::RebuildPopups(belt);
    EXPECT_EQ(Popups(), (std::vector<std::string>{
                            "Belt@1: Plain Tie []",
                            "Belt@1: Plain [((Flow[0] >= 2) && (Flow[0] <= 5)) && (Flow[1] == 1)]"}));
}

TEST_F(PopupsTest, RulesThatCanNeverHoldAreLeftOut)
{
    AddChild(baseStyle(), "A");
    lw::StyleTree& gone = AddChild(baseStyle(), "NamesAGoneStyle");
    AddRule(gone, {{"Base", "A"}, {"Base", "Vanished"}});
    lw::StyleTree& empty = AddChild(baseStyle(), "EmptyRule");
    AddRule(empty, {});
    lw::StyleTree& mixed = AddChild(baseStyle(), "Mixed");
    AddRule(mixed, {{"Base", "Vanished"}});
    AddRule(mixed, {{"Base", "A"}});
    EXPECT_EQ(lw::ExclusionRuleText(baseStyle(), "NamesAGoneStyle"), "");
    EXPECT_EQ(lw::ExclusionRuleText(baseStyle(), "EmptyRule"), "");
    EXPECT_EQ(lw::ExclusionRuleText(baseStyle(), "Mixed"), "Flow[0] == 1");
    lw::BuildPopups(baseStyle(), 0);
    EXPECT_EQ(Popups(), (std::vector<std::string>{
                            "Base@0: A NamesAGoneStyle EmptyRule Mixed []",
                            "Base@0: A NamesAGoneStyle EmptyRule [Flow[0] == 1]",
                        }));
    for (const std::string& popup : Popups()) {
        EXPECT_EQ(popup.find("-1"), std::string::npos) << popup;
        EXPECT_EQ(popup.find("()"), std::string::npos) << popup;
    }
}

TEST_F(PopupsTest, RenamingAStyleRenamesItInEveryRule)
{
    lw::PieceType& sleeve = AddPiece("Sleeve");
    lw::StyleTree& a = AddChild(baseStyle(), "A");
    AddRule(a, {{"Sleeve", "Long"}, {"Other", "Long"}});
    AddRule(*sleeve.Root, {{"Base", "Long"}});
    project().RenameStyleInExclusionRules("Long", "Longer");
    for (const lw::StyleTree* style : std::vector<const lw::StyleTree*>{&a, sleeve.Root})
        for (const lw::ExclusionItem* rule : style->Data.PopupSkip)
            for (const lw::PieceStyleType* pair : *rule) EXPECT_EQ(pair->StyleName, "Longer");
    EXPECT_EQ(a.Data.PopupSkip.PeekHead()->PeekHead()->PieceName, "Sleeve");
}

// A piece is named by its root style: renaming a root renames the piece in the pairs too.
TEST_F(PopupsTest, RenamingARootStyleRenamesItsPieceInEveryRule)
{
    lw::PieceType& sleeve = AddPiece("Sleeve");
    AddChild(*sleeve.Root, "Long");
    lw::StyleTree& a = AddChild(baseStyle(), "A");
    AddRule(a, {{"Sleeve", "Long"}, {"Sleeve", "Sleeve"}, {"Base", "A"}});
    sleeve.Root->Rename("Arm");
    std::vector<std::string> pairs;
    for (const lw::PieceStyleType* pair : *a.Data.PopupSkip.PeekHead())
        pairs.push_back(pair->PieceName + "/" + pair->StyleName);
    EXPECT_EQ(pairs, (std::vector<std::string>{"Arm/Long", "Arm/Arm", "Base/A"}));
}

// Rules the macro never asks, since no popup offers their style (a root, the only child of its
// parent, at any depth), are said; rules of a style among siblings, and rules that can never hold
// (they name a style that is gone), are not.
TEST_F(PopupsTest, RulesOfAStyleNoPopupOffersAreSaidToBeNeverAsked)
{
    lw::StyleTree& a = AddChild(baseStyle(), "A");
    lw::StyleTree& b = AddChild(baseStyle(), "B");
    lw::StyleTree& lone = AddChild(a, "Lone");
    lw::StyleTree& deep = AddChild(lone, "Deep");
    AddChild(deep, "Left");
    AddChild(deep, "Right");
    lw::StyleTree* styles[] = {&baseStyle(), &a, &b, &lone, &deep};
    for (lw::StyleTree* style : styles) AddRule(*style, {{"Base", "B"}});
    AddRule(*deep.FirstChild, {{"Base", "Gone"}});
    struct Case {
        const lw::StyleTree* style;
        const char* said;
    };
    const Case cases[] = {
        {&baseStyle(), "Style 'Base' is the root of its piece: its exclusion rules are never asked"},
        {&a, ""},
        {&b, ""},
        {&lone, "Style 'Lone' is the only style below 'A': its exclusion rules are never asked"},
        {&deep, "Style 'Deep' is the only style below 'Lone': its exclusion rules are never asked"},
        {deep.FirstChild, ""},  // among siblings, and its rule can never hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style->Data.Caption);
        EXPECT_EQ(lw::RulesNeverAsked(project(), *c.style).View(), c.said);
    }
    // A rule that can never hold is no rule left unasked.
    lw::StyleTree& gone = AddChild(*deep.FirstChild, "Only");
    AddRule(gone, {{"Base", "Gone"}});
    EXPECT_TRUE(lw::RulesNeverAsked(project(), gone).Empty());
}

}  // namespace
}  // namespace lwtest
