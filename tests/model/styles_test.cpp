// Pieces and style trees: pre-order numbering and macro names, navigation and look-ups, renaming,
// pictures, dependent measurements, exclusion rules and the chosen style through tree edits.
#include "model/styles.h"

#include "model/popups.h"
#include "modelfixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lwtest {
namespace {

using lw::PieceType;
using lw::StyleTree;

class StylesTest : public ModelTest {
protected:
    // Piece "Shirt" (the second piece): R with children A and B, A with children A1 and A2.
    PieceType& MakeShirt()
    {
        PieceType& shirt = AddPiece("Shirt");
        StyleTree* a = Child(*shirt.Root, "A");
        Child(*shirt.Root, "B");
        Child(*a, "A1");
        Child(*a, "A2");
        return shirt;
    }

    static StyleTree* Child(StyleTree& parent, const std::string& caption)
    {
        auto* child = new StyleTree;
        child->Data.Caption = caption;
        parent.AppendChild(child);
        return child;
    }

    // The captions of the piece's styles in pre-order (or its leaves), joined by blanks.
    static std::string Order(const PieceType& piece, bool leavesOnly = false)
    {
        std::string order;
        for (int n = 0; StyleTree* style = piece.StyleAt(n, leavesOnly); ++n)
            order += (order.empty() ? "" : " ") + style->Data.Caption;
        return order;
    }

    static StyleTree& Find(const PieceType& piece, const std::string& caption)
    {
        StyleTree* style = piece.FindStyle(caption);
        EXPECT_NE(style, nullptr) << caption;
        return *style;
    }
};

TEST_F(StylesTest, ANewPieceHasOneRootStyleWithItsStartPoint)
{
    PieceType& piece = AddPiece("Front");
    EXPECT_EQ(piece.GetName(), "Front");
    EXPECT_EQ(piece.Root->Data.Caption, "Front");
    ASSERT_EQ(piece.Root->Data.Points.size(), 1u);
    EXPECT_EQ(piece.Root->Data.Points.front()->Name, "Start");
    EXPECT_EQ(piece.Root->Data.Objects.head(), nullptr);
    EXPECT_EQ(piece.StyleCount(false), 1);
    EXPECT_EQ(piece.StyleCount(true), 1);
    EXPECT_EQ(piece.TopStyleCount(), 0);
    EXPECT_EQ(piece.Index(), 1);
    EXPECT_EQ(piece.FlowName(), "Flow1");
    EXPECT_EQ(firstPiece().FlowName(), "Flow0");
    EXPECT_EQ(piece.PreviousPiece(), &firstPiece());
    EXPECT_EQ(firstPiece().PreviousPiece(), nullptr);
}

TEST_F(StylesTest, StylesAreNumberedInPreOrderAndNamedAfterTheirPieceAndNumber)
{
    PieceType& shirt = MakeShirt();
    EXPECT_EQ(Order(shirt), "Shirt A A1 A2 B");
    EXPECT_EQ(Order(shirt, true), "A1 A2 B");
    EXPECT_EQ(shirt.StyleAt(1, true)->Data.Caption, "A2");
    EXPECT_EQ(shirt.StyleAt(5, false), nullptr);
    EXPECT_EQ(shirt.StyleAt(-1, false), nullptr);
    EXPECT_EQ(shirt.StyleCount(false), 5);
    EXPECT_EQ(shirt.StyleCount(true), 3);
    EXPECT_EQ(shirt.TopStyleCount(), 2);

    struct Case {
        const char* caption;
        const char* macroName;
    } cases[] = {{"Shirt", "Flow1View0"},
                 {"A", "Flow1View1"},
                 {"A1", "Flow1View2"},
                 {"A2", "Flow1View3"},
                 {"B", "Flow1View4"}};
    shirt.RenumberStyles();
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(Find(shirt, c.caption).MacroName(), c.macroName);
        EXPECT_EQ(Find(shirt, c.caption).Data.StyleNumber, number++);
    }
    EXPECT_EQ(baseStyle().MacroName(), "Flow0View0");
    // From A the walk covers A's subtree and then its later sibling B.
    EXPECT_EQ(Find(shirt, "A").NthStyle(3, false)->Data.Caption, "B");
    EXPECT_EQ(Find(shirt, "A").NthStyle(2, true)->Data.Caption, "B");
    EXPECT_EQ(Find(shirt, "A").NthStyle(4, false), nullptr);
}

TEST_F(StylesTest, RebuildingPopupsNumbersTheStylesAgain)
{
    PieceType& shirt = MakeShirt();
    shirt.RebuildPopups();
    EXPECT_EQ(Find(shirt, "B").Data.StyleNumber, 4);
    EXPECT_EQ(Find(shirt, "Shirt").Data.StyleNumber, 0);
    EXPECT_EQ(ListCount(project().Popups), 2);  // the root's and A's children are offered
    project().Popups.Flush(true);
}

TEST_F(StylesTest, MovingAStyleUpSwapsItWithItsPreviousSibling)
{
    PieceType& shirt = MakeShirt();
    shirt.MoveStyleUp(&Find(shirt, "B"));
    EXPECT_EQ(Order(shirt), "Shirt B A A1 A2");
    shirt.MoveStyleUp(&Find(shirt, "B"));  // already the first child
    shirt.MoveStyleUp(shirt.Root);
    shirt.MoveStyleUp(nullptr);
    EXPECT_EQ(Order(shirt), "Shirt B A A1 A2");
    shirt.MoveStyleUp(&Find(shirt, "A2"));
    EXPECT_EQ(Order(shirt), "Shirt B A A2 A1");
}

TEST_F(StylesTest, ParentsPiecesAndCaptions)
{
    PieceType& shirt = MakeShirt();
    EXPECT_EQ(StyleTree::FindParent(&Find(shirt, "A2")), &Find(shirt, "A"));
    EXPECT_EQ(StyleTree::FindParent(shirt.Root), nullptr);
    EXPECT_EQ(Find(shirt, "A1").FindPiece(), &shirt);
    EXPECT_EQ(Find(shirt, "A1").PreviousPiece(), &firstPiece());
    EXPECT_TRUE(shirt.HasStyle(&Find(shirt, "B")));
    EXPECT_FALSE(shirt.HasStyle(&baseStyle()));
    EXPECT_EQ(shirt.FindStyle("Missing"), nullptr);

    StyleTree* child = Find(shirt, "B").AddSubStyle("B1");
    shirt.Root->DeleteChild(&Find(shirt, "A2"));  // not a child of the root: nothing
    EXPECT_EQ(Order(shirt), "Shirt A A1 A2 B B1");
    Find(shirt, "B").DeleteChild(child);
    EXPECT_EQ(Order(shirt), "Shirt A A1 A2 B");
}

// While styles are steady the piece of a style comes from an index of the captions: it gives the walk's
// answer for every style, a caption two pieces share and a style outside every tree included.
TEST_F(StylesTest, SteadyStylesFindTheSamePieces)
{
    PieceType& shirt = MakeShirt();
    PieceType& skirt = AddPiece("Skirt");
    Child(*skirt.Root, "A1");  // Shirt has one too: the first piece holds the caption
    Child(*skirt.Root, "Pleat");
    StyleTree loose;
    loose.Data.Caption = "Pleat";
    StyleTree nowhere;
    nowhere.Data.Caption = "Nowhere";
    struct Case {
        const char* name;
        const StyleTree* style;
        const PieceType* piece;
    };
    const Case cases[] = {
        {"a root", shirt.Root, &shirt},
        {"a leaf", &Find(shirt, "A2"), &shirt},
        {"a shared caption", skirt.Root->FirstChild, &shirt},
        {"a style of the last piece", &Find(skirt, "Pleat"), &skirt},
        {"a loose style of a caption in a tree", &loose, &skirt},
        {"a caption no tree holds", &nowhere, nullptr},
    };
    std::vector<std::string> faults;
    const lw::LoomwiseDataClass::SteadyStyles steady(
        project(), [&faults](const std::string& fault) { faults.push_back(fault); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.style->FindPiece(), c.piece);
        {
            const lw::LoomwiseDataClass::SteadyStyles inner(project());  // the checker stays
            EXPECT_EQ(c.style->FindPiece(), c.piece);
        }
    }
    EXPECT_EQ(faults, std::vector<std::string>{});
}

// A style tree changed while styles are steady breaks the scope's promise: a checker sees it, and the
// walk's answer is given.
TEST_F(StylesTest, SteadyStylesCheckerSeesATreeChangedMeanwhile)
{
    PieceType& shirt = MakeShirt();
    PieceType& skirt = AddPiece("Skirt");
    std::vector<std::string> faults;
    const lw::LoomwiseDataClass::SteadyStyles steady(
        project(), [&faults](const std::string& fault) { faults.push_back(fault); });
    EXPECT_EQ(Find(shirt, "B").FindPiece(), &shirt);  // the index is made
    StyleTree* pleat = Child(*skirt.Root, "Pleat");
    EXPECT_EQ(pleat->FindPiece(), &skirt);
    EXPECT_EQ(faults, std::vector<std::string>{"the piece of style Pleat differs from its index"});
}

// A caption search looks at a node, then searches from its next sibling, then from its first child: a
// caption that two styles of one piece share is found in the later sibling's subtree first.
TEST_F(StylesTest, CaptionSearchVisitsLaterSiblingsBeforeChildren)
{
    PieceType& shirt = MakeShirt();  // R: A (A1, A2), B
    StyleTree* underA = Child(Find(shirt, "A1"), "X");
    StyleTree* underB = Child(Find(shirt, "B"), "X");
    StyleTree* alsoB1 = Child(Find(shirt, "B"), "A2");
    struct Case {
        const char* name;
        StyleTree* from;
        const char* caption;
        StyleTree* expected;
    };
    const Case cases[] = {
        {"from the root: B's subtree before A's", shirt.Root, "X", underB},
        {"a later sibling's own caption before a child", &Find(shirt, "A"), "B", &Find(shirt, "B")},
        {"siblings' subtrees from the last one back", &Find(shirt, "A"), "A2", alsoB1},
        {"only the chain from the node on", &Find(shirt, "B"), "A1", nullptr},
        {"inside A alone", &Find(shirt, "A1"), "X", underA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.from->FindByCaption(c.caption), c.expected);
    }

    PieceType& wide = AddPiece("Wide");  // a long chain of siblings that all have children
    StyleTree* lastY = nullptr;
    for (int n = 0; n < 40; ++n) lastY = Child(*Child(*wide.Root, "S" + std::to_string(n)), "Y");
    EXPECT_EQ(wide.FindStyle("Y"), lastY);
}
TEST_F(StylesTest, PointAndObjectPositions)
{
    StyleTree& style = baseStyle();
    lw::pMacPointType a = AddPoint(style, "A");
    lw::pMacPointType b = AddPoint(style, "B");
    lw::pMacPointType stray = lw::MakePoint("Dart");
    EXPECT_EQ(style.PointIndex("Start"), 0);
    EXPECT_EQ(style.PointIndex("Missing"), 0);
    EXPECT_EQ(style.PointIndex("B"), 2);
    EXPECT_EQ(style.FindPointByText("B"), b);
    EXPECT_EQ(style.FindPointByText("Z"), nullptr);

    EXPECT_EQ(style.LaterPoint(a, b), b);
    EXPECT_EQ(style.LaterPoint(b, a), b);
    EXPECT_EQ(style.LaterPoint(a, stray), stray);  // only a in the list: the other one
    EXPECT_EQ(style.LaterPoint(stray, stray), nullptr);

    for (const char* name : {"Front", "Back"}) {
        auto* object = new lw::ObjectType;
        object->Name = name;
        style.Data.Objects.AddAtTail(object);
    }
    EXPECT_EQ(style.ObjectIndex("Back"), 1);
    EXPECT_EQ(style.ObjectIndex("back"), 0);  // exact comparison
    EXPECT_EQ(style.FindObject("BACK")->Name, "Back");
    firstPiece().ObjectBase = 10;
    EXPECT_EQ(style.ObjectNumber("Back"), 11);
}

TEST_F(StylesTest, UsablePointsComeFromTheStyleThenTheEarlierPiecesSelectedStyles)
{
    AddPoint(baseStyle(), "Neck")->X = 1;
    PieceType& sleeve = AddPiece("Sleeve");
    AddPoint(*sleeve.Root, "Cap")->X = 2;
    EXPECT_EQ(sleeve.Root->FindUsablePoint("Cap")->X, 2);
    EXPECT_EQ(sleeve.Root->FindUsablePoint("Neck")->X, 1);
    EXPECT_EQ(sleeve.Root->FindUsablePoint("Missing"), nullptr);
    EXPECT_EQ(baseStyle().FindUsablePoint("Cap"), nullptr);
}

TEST_F(StylesTest, MarkPendingMarksMeasurementsPointsAndObjects)
{
    lw::pMeasureType waist = AddMeasure("Waist");
    waist->ChangeMark = 0;
    lw::pMacPointType a = AddPoint(baseStyle(), "A");
    a->ChangeMark = 0;
    auto* object = new lw::ObjectType;
    object->ChangeMark = false;
    baseStyle().Data.Objects.Add(object);
    baseStyle().MarkPending();
    EXPECT_EQ(waist->ChangeMark, 1u);
    EXPECT_EQ(a->ChangeMark, 1u);
    EXPECT_TRUE(object->ChangeMark);
}

TEST_F(StylesTest, RenamingAStyle)
{
    PieceType& shirt = MakeShirt();
    StyleTree& a1 = Find(shirt, "A1");
    auto* rule = new lw::ExclusionItem;
    rule->AddAtTail(new lw::PieceStyleType("Shirt", "A1"));
    Find(shirt, "B").Data.PopupSkip.AddAtTail(rule);

    a1.Rename("A2");  // taken in the piece
    EXPECT_EQ(a1.Data.Caption, "A1");
    EXPECT_EQ(display.CallCount("SetStyleWindowCaption"), 0);

    a1.Rename("Long");
    EXPECT_EQ(a1.Data.Caption, "Long");
    EXPECT_EQ(a1.Data.DisplayName, "Long");
    EXPECT_EQ(display.LastCall("SetStyleWindowCaption").args.back(), "Long");
    EXPECT_EQ(rule->PeekHead()->StyleName, "Long");
    EXPECT_EQ(rule->PeekHead()->PieceName, "Shirt");

    StyleTree& b = Find(shirt, "B");
    b.Data.DisplayName = "Shown";
    b.Rename("Short");
    EXPECT_EQ(b.Data.Caption, "Short");
    EXPECT_EQ(b.Data.DisplayName, "Shown");
    EXPECT_EQ(lw::StyleDisplayName(b), "Shown");
    b.Data.DisplayName.clear();
    EXPECT_EQ(lw::StyleDisplayName(b), "Short");
}

TEST_F(StylesTest, PictureFiles)
{
    TempDir documents;
    TempDir source;
    ScopedEnv env("LOOMWISE_DOCUMENTS", documents.str());
    const auto designers = documents.path() / "Cutwright" / "Personal Files" / "Designers";
    StyleTree& style = baseStyle();

    style.SetPictureFile("front.jpg");
    EXPECT_EQ(style.GetPictureFile(), "front.jpg");
    EXPECT_FALSE(style.PictureFileExists());
    EXPECT_FALSE(std::filesystem::exists(designers));

    WriteBytes(source.path() / "back.jpg", "JPEG");
    style.SetPictureFile((source.path() / "back.jpg").string());
    EXPECT_EQ(style.GetPictureFile(), "back.jpg");
    EXPECT_EQ(style.PictureFilePath(), (designers / "back.jpg").string());
    EXPECT_TRUE(style.PictureFileExists());
    EXPECT_EQ(ReadBytes(designers / "back.jpg"), "JPEG");

    style.SetPictureFile((source.path() / "missing.jpg").string());  // the name is kept all the same
    EXPECT_EQ(style.GetPictureFile(), "missing.jpg");
    EXPECT_FALSE(style.PictureFileExists());
}

TEST_F(StylesTest, DependentMeasurements)
{
    lw::StyleData& data = baseStyle().Data;
    lw::pMeasureType waist = AddMeasure("Waist");
    data.SetDependantMeasure("Waist", true);
    data.SetDependantMeasure("(None)", true);
    EXPECT_TRUE(data.DependsOnMeasure(*waist));
    EXPECT_TRUE(data.DependsOnMeasureByValue(waist));
    EXPECT_FALSE(data.DependsOnMeasureByValue(nullptr));
    EXPECT_TRUE(data.HasDependantMeasure("(None)"));
    EXPECT_FALSE(data.DependsOnMeasure(*project().Measurements.front()));  // the sentinel never counts
    data.SetDependantMeasure("Waist", false);
    EXPECT_FALSE(baseStyle().DependsOnMeasure(*waist));
}

TEST_F(StylesTest, ExclusionRulesCompareByTheirPairs)
{
    PieceType& shirt = MakeShirt();
    auto rule = [](StyleTree& style, std::vector<std::vector<const char*>> items) {
        for (const auto& pairs : items) {
            auto* item = new lw::ExclusionItem;
            for (const char* style : pairs) item->AddAtTail(new lw::PieceStyleType("Base", style));
            style.Data.PopupSkip.AddAtTail(item);
        }
    };
    StyleTree& a1 = Find(shirt, "A1");
    StyleTree& a2 = Find(shirt, "A2");
    StyleTree& b = Find(shirt, "B");
    rule(a1, {{"X", "Y"}});
    rule(a2, {{"X"}, {"Y"}});
    rule(b, {{"X"}});
    EXPECT_TRUE(lw::HasExclusionPair(a1, lw::PieceStyleType("Base", "Y")));
    EXPECT_FALSE(lw::HasExclusionPair(a1, lw::PieceStyleType("Shirt", "Y")));
    EXPECT_TRUE(lw::SameExclusionRules(a1, a2));
    EXPECT_TRUE(lw::ExclusionRulesContained(b, a1));
    EXPECT_FALSE(lw::SameExclusionRules(a1, b));
    EXPECT_TRUE(lw::SameExclusionRules(*shirt.Root, Find(shirt, "A")));  // both without rules
}

// The chosen style stays on its node through tree edits; when the node goes, the root is chosen.
TEST_F(StylesTest, TheChosenStyleSurvivesTreeEdits)
{
    PieceType& shirt = MakeShirt();
    shirt.SetSelectedStyle(4);  // B
    ASSERT_EQ(shirt.SelectedStyle()->Data.Caption, "B");

    Find(shirt, "A").AddSubStyle("A3");  // a style added before B
    EXPECT_EQ(shirt.SelectedStyleNumber, 5);
    EXPECT_EQ(shirt.SelectedStyle()->Data.Caption, "B");

    shirt.Root->DeleteChild(&Find(shirt, "A"));  // styles deleted before B
    EXPECT_EQ(shirt.SelectedStyleNumber, 1);
    EXPECT_EQ(shirt.SelectedStyle()->Data.Caption, "B");

    shirt.MoveStyleUp(Child(*shirt.Root, "C"));  // a style moved before B
    EXPECT_EQ(Order(shirt), "Shirt C B");
    EXPECT_EQ(shirt.SelectedStyleNumber, 2);
    EXPECT_EQ(shirt.SelectedStyle()->Data.Caption, "B");

    shirt.SelectedStyleNumber = 0;  // set directly, as the project reader does
    Child(*shirt.Root, "C");
    EXPECT_EQ(shirt.SelectedStyleNumber, 0);

    shirt.SetSelectedStyle(1);  // C
    shirt.Root->DeleteChild(&Find(shirt, "C"));
    EXPECT_EQ(shirt.SelectedStyleNumber, 0);
    EXPECT_EQ(shirt.SelectedStyle(), shirt.Root);
}

TEST_F(StylesTest, TheChosenStyleFollowsTheNumberWrittenDirectly)
{
    PieceType& shirt = MakeShirt();
    shirt.SelectedStyleNumber = 2;  // A1, written by a reader
    shirt.Root->AddSubStyle("Z");
    EXPECT_EQ(shirt.SelectedStyle()->Data.Caption, "A1");
    shirt.MoveStyleUp(&Find(shirt, "B"));  // R, A, B, Z -> R, B, A, ...
    EXPECT_EQ(shirt.SelectedStyle()->Data.Caption, "A1");
    EXPECT_EQ(shirt.SelectedStyleNumber, 3);
    shirt.SelectedStyleNumber = 99;  // past the end: stays so, and chooses nothing
    Child(*shirt.Root, "Y");
    EXPECT_EQ(shirt.SelectedStyleNumber, 99);
    EXPECT_EQ(shirt.SelectedStyle(), nullptr);
}

TEST_F(StylesTest, DestroyingAStyleClosesItsWindows)
{
    PieceType& shirt = MakeShirt();
    display.ClearCalls();
    shirt.Root->DeleteChild(&Find(shirt, "A"));
    EXPECT_EQ(display.CallCount("CloseOrphanStyleWindows"), 3);  // A, A1 and A2
}

}  // namespace
}  // namespace lwtest
