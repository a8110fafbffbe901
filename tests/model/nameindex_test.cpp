// The index of the names taken: counts, the first free "base(n)" through gaps and removals, and the
// project's point-name index kept in step through adds, renames and deletes, choosing the names that
// trying every candidate against every style chooses.
#include "model/nameindex.h"

#include "foundation/numbers.h"
#include "model/objects.h"
#include "modelfixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The index counts how often each name is held, so a name added twice stays taken until it is
// removed twice. A search starts at the number given and walks up past the numbers in use, whether
// or not the bare base itself is held.
TEST(NameIndexTest, CountsAndFirstFreeNumbers)
{
    lw::NameIndex index;
    for (const char* name : {"K", "K(2)", "K(3)", "K(5)", "K(2)", "L(2)", "K(03)"}) index.Add(name);
    EXPECT_EQ(index.Count("K(2)"), 2u);
    // Seven adds but six distinct names, since "K(2)" came twice.
    EXPECT_EQ(index.size(), 6u);
    EXPECT_EQ(index.FirstFreeNumber("K", 2), 4);  // through the gap at 4, "K(03)" is no "K(3)"
    EXPECT_EQ(index.FirstFreeNumber("K", 5), 6);
    // "L" alone was never added; "L(2)" is enough to push the answer to 3.
    EXPECT_EQ(index.FirstFreeNumber("L", 2), 3);
    EXPECT_EQ(index.FirstFreeNumber("M", 2), 2);
    index.Add("K(4)");
    // With the gap closed, 2 to 5 are all taken.
    EXPECT_EQ(index.FirstFreeNumber("K", 2), 6);
    index.Remove("K(2)");  // still held once
    EXPECT_EQ(index.FirstFreeNumber("K", 2), 6);
    index.Remove("K(3)");
    EXPECT_EQ(index.FirstFreeNumber("K", 2), 3);
    index.Remove("K(2)");
    EXPECT_FALSE(index.Contains("K(2)"));
    EXPECT_EQ(index.FirstFreeNumber("K", 2), 2);
    // 4 and 5 are still held, so the free 2 and 3 below the start are not considered.
    EXPECT_EQ(index.FirstFreeNumber("K", 4), 6);
    index.Remove("absent");
    index.Clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.FirstFreeNumber("K", 2), 2);
}

// Sets up a project with a style below the base style and a second piece, so that names can be
// taken in different trees of the same project.
class StyleNameIndexTest : public lwtest::ModelTest {
protected:
    StyleNameIndexTest()
    {
        child = &AddChildStyle(baseStyle(), "Long");
        back = &AddPiece("Back");
    }

    lw::StyleTree& AddChildStyle(lw::StyleTree& parent, const std::string& caption)
    {
        auto* style = new lw::StyleTree;
        style->Data.Caption = caption;
        parent.AppendChild(style);
        return *style;
    }

    // The point belongs to no style yet; each step decides by which route it enters the project.
    static lw::pMacPointType Named(const std::string& name)
    {
        lw::pMacPointType point = lw::MakePoint("Dart");
        point->SetNameRaw(name);
        return point;
    }

    // The rule as it was: each candidate tried against every point of every style.
    bool Taken(const std::string& name) { return project().FindPoint(name) != nullptr; }
    // Reference answer, found by searching the project afresh for each candidate. Text between the
    // parentheses must be a number, or std::stoll throws.
    std::string OldRule(const std::string& wanted)
    {
        if (wanted.empty()) {
            // An empty wish gets a plain number: with "1" taken, the answer is "2".
            for (int n = 1;; ++n)
                if (!Taken(lw::IntToText(n))) return lw::IntToText(n);
        }
        std::string base = wanted;
        long long number = 0;
        if (const size_t open = wanted.find('('); open != std::string::npos && wanted.back() == ')') {
            // For "K(12)" the base is "K"; the length 5 - 1 - 2 = 2 leaves "12" without its
            // parentheses.
            base = wanted.substr(0, open);
            number = std::stoll(wanted.substr(open + 1, wanted.size() - open - 2));
        }
        for (;;) {
            std::string candidate = base;
            // Zero stands for the bare base, tried once before counting goes on at 2. "K" thus
            // tries K, K(2), K(3), while "K(3)" starts at K(3) and never falls back to K.
            if (number == 0)
                number = 2;
            else
                candidate = lw::NumberedName(base, number++);
            if (!Taken(candidate)) return candidate;
        }
    }

    lw::StyleTree* child = nullptr;
    lw::PieceType* back = nullptr;
};

TEST_F(StyleNameIndexTest, FollowsEveryChangeAndChoosesTheOldNames)
{
    std::vector<lw::pMacPointType> kept;  // points a later step works on
    // The position in kept is what later steps go by: 0 is "K", 1 and 2 are "K(2)" and "K(4)" of
    // the base style, 3 is "K(2)" of the child.
    auto append = [&](lw::StyleTree& style, const std::string& name) {
        kept.push_back(Named(name));
        style.AppendPoint(kept.back());
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other and must run in this order. Some change the project through
    // its methods, others push into the point lists directly, and the chosen names must match
    // after both.
    const Step steps[] = {
        {"nothing yet", [] {}},
        {"appended", [&] { append(baseStyle(), "K"); }},
        {"appended with a gap",
         [&] {
             // Leaves 3 open, so the wish "K" has to give "K(3)".
             append(baseStyle(), "K(2)");
             append(baseStyle(), "K(4)");
         }},
        {"the same name in a child", [&] { append(*child, "K(2)"); }},
        {"inserted", [&] { baseStyle().InsertPointAfter(Named("K(3)"), kept[0]); }},
        {"numbered without its base", [&] { append(*back->Root, "M(2)"); }},
        {"numbered names only", [&] { append(*back->Root, "1"); }},
        {"removed from one style of two", [&] { baseStyle().RemovePoint(kept[1]); }},
        {"removed from the other", [&] { child->RemovePoint(kept[3]); }},
        {"renamed through SetNameRaw", [&] { kept[2]->SetNameRaw("K(2)"); }},
        {"renamed everywhere", [&] { kept[0]->Rename("Q"); }},
        {"copied over", [&] { kept[2]->CopyFrom(*Named("K")); }},
        {"deleted everywhere", [&] { project().DeletePointEverywhere("M(2)"); }},
        {"pushed directly", [&] { child->Data.Points.push_back(Named("K(5)")); }},
        {"a style added",
         [&] {
             lw::StyleTree& lined = AddChildStyle(*child, "Lined");
             // Pushed after the style joined the tree, and two levels below the base style, so the
             // later drop of child concerns a whole subtree.
             lined.Data.Points.push_back(Named("K(6)"));
         }},
        {"a piece added", [&] { AddPiece("Sleeve").Root->AppendPoint(Named("K(7)")); }},
        {"a style dropped", [&] { baseStyle().DeleteChild(child); }},
        {"the project replaced",
         [&] {
             // Lets go of the old project's points first; child and back also belong to that
             // project and are not used from here on.
             kept.clear();
             lw::NewProject();
             append(baseStyle(), "K");
         }},
    };
    // Covers numbers below the usual start of 2, the empty wish, and "k", which stays free while
    // "K" is taken.
    const std::vector<std::string> wishes{"K", "K(2)", "K(3)", "K(1)", "K(-1)", "M", "M(2)", "Q", "", "k"};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        for (const std::string& wish : wishes) {
            SCOPED_TRACE(wish);
            EXPECT_EQ(project().UniquePointName(wish), OldRule(wish));
        }
        // Checks held and free names alike, so a stale entry shows up as well as a lacking one.
        for (const char* name :
             {"K", "K(2)", "K(3)", "K(4)", "K(5)", "K(6)", "K(7)", "M(2)", "Q", "1", "Start"})
            EXPECT_EQ(project().PointExists(name), Taken(name)) << name;
    }
}

// Object names ignore letter case, point names do not.
TEST_F(StyleNameIndexTest, ObjectNamesIgnoreCase)
{
    // The wish "pocket" finds the bare name and 2 taken in other letter cases and gets 3, spelled
    // as in the wish.
    for (const char* name : {"Pocket", "POCKET(2)", "pocket(4)"}) {
        auto* object = new lw::ObjectType;
        object->Name = name;
        baseStyle().Data.Objects.AddAtTail(object);
    }
    EXPECT_EQ(project().UniqueObjectName("pocket"), "pocket(3)");
    EXPECT_EQ(project().UniqueObjectName("Pocket(4)"), "Pocket(5)");
    EXPECT_EQ(project().UniqueObjectName("Facing"), "Facing");
    baseStyle().AppendPoint(Named("Pocket"));
    EXPECT_EQ(project().UniquePointName("pocket"), "pocket");
    EXPECT_EQ(project().UniquePointName("Pocket"), "Pocket(2)");
}

}  // namespace
