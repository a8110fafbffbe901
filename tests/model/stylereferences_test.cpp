// References to styles and pieces by name (exclusion rules, @Style[..] and @Piece[..] in points' code):
// a deletion that would leave one naming what is gone is refused naming its reader, and a rename of a
// style or a piece takes every one along.
#include "model/stylereferences.h"
#include "modelfixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lwtest {
namespace {

// Front: Long, Short; Back: Lined, Plain. Each case gives Back one reader of a name of Front.
class StyleReferencesTest : public ModelTest {
protected:
    StyleReferencesTest() { Build(); }

    void Build()
    {
        baseStyle().Data.Caption = "Front";
        longStyle = &AddChild(baseStyle(), "Long");
        AddChild(baseStyle(), "Short");
        back = &AddPiece("Back");
        lined = &AddChild(*back->Root, "Lined");
        AddChild(*back->Root, "Plain");
    }

    static lw::StyleTree& AddChild(lw::StyleTree& parent, const std::string& caption)
    {
        auto* child = new lw::StyleTree;
        child->Data.Caption = caption;
        parent.AppendChild(child);
        return *child;
    }
    static void AddRule(lw::StyleTree& style, const char* piece, const char* name)
    {
        auto* rule = new lw::ExclusionItem;
        rule->AddAtTail(new lw::PieceStyleType(piece, name));
        style.Data.PopupSkip.AddAtTail(rule);
    }
    static std::string RuleText(const lw::StyleTree& style)
    {
        std::string text;
        for (const lw::ExclusionItem* rule : style.Data.PopupSkip)
            for (const lw::PieceStyleType* pair : *rule) text += pair->PieceName + "/" + pair->StyleName;
        return text;
    }
    static lw::pMacPointType AddCode(lw::StyleTree& style, const std::string& name, const std::string& code)
    {
        lw::pMacPointType point = AddPoint(style, name, lw::kCodeKind);
        point->CodeData = code;
        return point;
    }
    // The node and every node below it, as a deletion takes them.
    static std::vector<const lw::StyleTree*> Subtree(const lw::StyleTree& node)
    {
        std::vector<lw::StyleTree*> below;
        if (node.FirstChild) node.FirstChild->CollectSubtree(below);
        std::vector<const lw::StyleTree*> styles{&node};
        styles.insert(styles.end(), below.begin(), below.end());
        return styles;
    }
    std::string Left(const lw::StyleTree& going)
    {
        return lw::StyleReferenceLeft(project(), Subtree(going)).value_or(lw::Message()).Text();
    }

public:
    lw::StyleTree* longStyle = nullptr;
    lw::PieceType* back = nullptr;
    lw::StyleTree* lined = nullptr;
};

TEST_F(StyleReferencesTest, EveryKindOfReferenceKeepsWhatItNamesAndFollowsItsRename)
{
    struct Case {
        const char* name;
        std::function<std::function<std::string()>(StyleReferencesTest&)> add;  // answers the reader's text
        const char* deleteLong;   // the refusal of deleting Long; empty: it may go
        const char* deleteFront;  // the refusal of deleting the piece Front
        const char* renamed;      // the reader's text after Long became Longer and Front became Bodice
    };
    const Case cases[] = {
        {"rule naming the style",
         [](StyleReferencesTest& t) {
             AddRule(*t.lined, "Front", "Long");
             return [&t] { return RuleText(*t.lined); };
         },
         "Style 'Long' is referenced by an exclusion rule of Style 'Lined'",
         "Style 'Long' is referenced by an exclusion rule of Style 'Lined'", "Bodice/Longer"},
        {"rule naming the piece",
         [](StyleReferencesTest& t) {
             AddRule(*t.lined, "Front", "Plain");
             return [&t] { return RuleText(*t.lined); };
         },
         "", "Piece 'Front' is referenced by an exclusion rule of Style 'Lined'", "Bodice/Plain"},
        {"code point naming the style",
         [](StyleReferencesTest& t) {
             auto point = AddCode(*t.back->Root, "Hem", "@Point[Hem].X = @Style[Long];");
             return [point] { return point->CodeData; };
         },
         "Style 'Long' is referenced by Point 'Hem'", "Style 'Long' is referenced by Point 'Hem'",
         "@Point[Hem].X = @Style[Longer];"},
        {"code point naming the piece",
         [](StyleReferencesTest& t) {
             auto point = AddCode(*t.lined, "Hem", "@Point[Hem].X = @Piece[Front].Value;");
             return [point] { return point->CodeData; };
         },
         "", "Piece 'Front' is referenced by Point 'Hem'", "@Point[Hem].X = @Piece[Bodice].Value;"},
        {"step's condition",
         [](StyleReferencesTest& t) {
             auto step = AddPoint(*t.lined, "Step", lw::kIfKind);
             step->CodeData = "@Piece[Front].Value == @Style[Long]";
             return [step] { return step->CodeData; };
         },
         "Style 'Long' is referenced by Point 'Step'", "Style 'Long' is referenced by Point 'Step'",
         "@Piece[Bodice].Value == @Style[Longer]"},
        {"step's result",
         [](StyleReferencesTest& t) {
             auto step = AddPoint(*t.lined, "Step", lw::kIfKind);
             lw::pMacPointType result = lw::MakePoint(lw::kCodeKind);
             result->SetNameRaw("Vent");
             result->CodeData = "if (Flow[0] == @Style[Long]) @Point[Vent].X = 1;";
             step->False.push_back(result);
             return [result] { return result->CodeData; };
         },
         "Style 'Long' is referenced by Point 'Vent'", "Style 'Long' is referenced by Point 'Vent'",
         "if (Flow[0] == @Style[Longer]) @Point[Vent].X = 1;"},
        {"reader that goes with the style",
         [](StyleReferencesTest& t) {
             auto point = AddCode(*t.longStyle, "Hem", "@Point[Hem].X = @Style[Long] + @Piece[Front].Value;");
             return [point] { return point->CodeData; };
         },
         "", "", "@Point[Hem].X = @Style[Longer] + @Piece[Bodice].Value;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::DeleteProject();
        lw::NewProject();
        Build();
        const std::function<std::string()> reader = c.add(*this);
        EXPECT_EQ(Left(*longStyle), c.deleteLong);
        EXPECT_EQ(Left(baseStyle()), c.deleteFront);
        EXPECT_EQ(Left(*lined), "");
        longStyle->Rename("Longer");
        baseStyle().Rename("Bodice");
        EXPECT_EQ(reader(), c.renamed);
    }
}

// Files may hold two styles of one caption: a reference designates the first of them, and only that
// one's deletion or rename concerns it.
TEST_F(StyleReferencesTest, AReferenceConcernsOnlyTheFirstStyleOfItsName)
{
    longStyle->Data.Caption = "Lined";
    const lw::pMacPointType point = AddCode(*back->Root, "Hem", "@Point[Hem].X = @Style[Lined];");
    AddRule(*back->Root->FirstChild->NextSibling, "Front", "Lined");
    EXPECT_EQ(Left(*lined), "");
    EXPECT_EQ(Left(*longStyle), "Style 'Lined' is referenced by Point 'Hem'");
    lined->Rename("Lining");
    EXPECT_EQ(point->CodeData, "@Point[Hem].X = @Style[Lined];");
    EXPECT_EQ(RuleText(*back->Root->FirstChild->NextSibling), "Front/Lined");
    longStyle->Rename("Long");
    EXPECT_EQ(point->CodeData, "@Point[Hem].X = @Style[Long];");
    EXPECT_EQ(RuleText(*back->Root->FirstChild->NextSibling), "Front/Long");
}

// A piece Long joins Front and Back: its root shares the caption of Front's style Long, which every
// reference of that caption designates while Front comes first. Were the two to change places, the
// reference would designate the piece Long instead; Back shares no caption with the piece Long unless it
// is given one (Lined).
TEST_F(StyleReferencesTest, ASwapOfTwoPiecesHoldingANamedCaptionWouldRebindItsReferences)
{
    struct Case {
        const char* name;
        std::function<void(StyleReferencesTest&)> add;
        bool frontAndLong;  // StyleReferenceRebound(Front, Long)
        bool backAndLong;   // StyleReferenceRebound(Back, Long)
    };
    const Case cases[] = {
        {"no reference", [](StyleReferencesTest&) {}, false, false},
        {"rule naming Long", [](StyleReferencesTest& t) { AddRule(*t.lined, "Front", "Long"); }, true, false},
        {"code point naming Long",
         [](StyleReferencesTest& t) { AddCode(*t.back->Root, "Hem", "@Point[Hem].X = @Style[Long];"); }, true,
         false},
        {"step's result naming Long",
         [](StyleReferencesTest& t) {
             auto step = AddPoint(*t.lined, "Step", lw::kIfKind);
             lw::pMacPointType result = lw::MakePoint(lw::kCodeKind);
             result->SetNameRaw("Vent");
             result->CodeData = "if (Flow[0] == @Style[Long]) @Point[Vent].X = 1;";
             step->True.push_back(result);
         },
         true, false},
        {"the piece Long by its name",
         [](StyleReferencesTest& t) { AddCode(*t.back->Root, "Hem", "@Point[Hem].X = @Piece[Long].Value;"); },
         false, false},
        {"rule naming Short, which Front alone holds",
         [](StyleReferencesTest& t) { AddRule(*t.lined, "Front", "Short"); }, false, false},
        {"rule naming Lined, which Back and the piece Long hold",
         [](StyleReferencesTest& t) {
             AddChild(*lw::GetProject()->FindPiece("Long")->Root, "Lined");
             AddRule(*t.longStyle, "Back", "Lined");
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::DeleteProject();
        lw::NewProject();
        Build();
        const lw::PieceType& piece = AddPiece("Long");
        ASSERT_EQ(piece.Root->Data.Caption, "Long");
        c.add(*this);
        const lw::PieceType& front = firstPiece();
        EXPECT_EQ(lw::StyleReferenceRebound(project(), front, piece), c.frontAndLong);
        EXPECT_EQ(lw::StyleReferenceRebound(project(), piece, front), c.frontAndLong);
        EXPECT_EQ(lw::StyleReferenceRebound(project(), *back, piece), c.backAndLong);
    }
}

}  // namespace
}  // namespace lwtest
