// The style window's item lists without widgets: the "Hide in List" filter, the point list's row plan
// after points are added, removed and reordered, the deletion questions and the kinds' enabled flags.
#include "model/modelfixture.h"

#include "model/objects.h"
#include "model/points.h"
#include "model/styles.h"
#include "ui/defbuttons.h"
#include "ui/stylewindow/itemlists.h"

#include <gtest/gtest.h>

namespace {

// Tests the item-list helpers as plain calls that return values, so no window is opened. The
// fixture fills the base style with objects, and its static formatters turn the returned objects,
// row plans and tick flags into short strings; the table-driven tests then keep an expected result
// as one piece of text. The add menu's button list is not part of the fixture, so the test that
// fills it also has to empty it.
class ItemListsTest : public lwtest::ModelTest {
protected:
    lw::ObjectType& AddObject(const std::string& name, int32_t kind)
    {
        auto* object = new lw::ObjectType;
        object->Name = name;
        object->Kind = kind;
        // Appending at the tail makes the order of creation the order in which the tests expect
        // the objects to be listed.
        baseStyle().Data.Objects.AddAtTail(object);
        return *object;
    }
    static std::string Names(const std::vector<lw::ObjectType*>& objects)
    {
        std::string names;
        for (const lw::ObjectType* object : objects) names += (names.empty() ? "" : " ") + object->Name;
        return names;
    }
    static std::string Steps(const lw::PointRowPlan& plan)
    {
        // A removal prints as "-row", an insertion as "+row" with the new text right behind it,
        // and an exchange as "row<>other". So "+2B" inserts B at row 2.
        std::string steps;
        for (const lw::PointRowStep& step : plan.steps) {
            std::string text;
            switch (step.kind) {
                case lw::PointRowStep::Kind::Remove:
                    text = "-" + std::to_string(step.row);
                    break;
                case lw::PointRowStep::Kind::Insert:
                    text = "+" + std::to_string(step.row) + step.text;
                    break;
                case lw::PointRowStep::Kind::Exchange:
                    text = std::to_string(step.row) + "<>" + std::to_string(step.other);
                    break;
            }
            steps += (steps.empty() ? "" : " ") + text;
        }
        return steps;
    }
    static std::string Joined(const std::vector<std::string>& texts)
    {
        std::string joined;
        for (const std::string& text : texts) joined += (joined.empty() ? "" : " ") + text;
        return joined;
    }
    static std::string Ticks(const std::vector<bool>& ticks)
    {
        std::string text;
        for (bool tick : ticks) text += tick ? "x" : ".";
        return text;
    }
};

TEST_F(ItemListsTest, TheHideInListBoxesKeepTheirKindOutOfTheObjectList)
{
    AddObject("Outline", lw::kDrawObject);
    AddObject("Dim1", lw::kDimObject);
    AddObject("Label", lw::kTextObject);
    AddObject("Symbol", lw::kInsertionObject);
    AddObject("Dim2", lw::kDimObject);
    struct Case {
        lw::ObjectListFilter filter;
        const char* listed;
    };
    // The flags hide, in order, drawing objects, texts and dimensions. Symbol is missing even from
    // the first case, where no flag is set: insertion objects are not listed at all.
    const Case cases[] = {
        {{false, false, false}, "Outline Dim1 Label Dim2"},
        {{false, false, true}, "Outline Label"},
        {{true, false, false}, "Dim1 Label Dim2"},
        {{false, true, false}, "Outline Dim1 Dim2"},
        {{true, true, true}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        EXPECT_EQ(Names(lw::ListedObjects(baseStyle(), c.filter)), c.listed);
    }
    // Row n is the n-th listed object; past the end and before the start, none.
    const lw::ObjectListFilter noDims{false, false, true};
    // With dimensions hidden the rows are Outline and Label, so row 1 is Label although it is the
    // third object of the style.
    EXPECT_EQ(lw::ListedObject(baseStyle(), noDims, 1)->Name, "Label");
    EXPECT_EQ(lw::ListedObject(baseStyle(), noDims, 2), nullptr);
    EXPECT_EQ(lw::ListedObject(baseStyle(), noDims, -1), nullptr);
    // Unticking brings the dimensions back in the style's order.
    EXPECT_EQ(lw::ListedObject(baseStyle(), {}, 3)->Name, "Dim2");
}

TEST_F(ItemListsTest, ThePointRowsFollowThePointsAddedRemovedAndReordered)
{
    AddPoint(baseStyle(), "A");
    // B is the only hidden point, which gives the one tick at row 2 of Start, A, B, C.
    AddPoint(baseStyle(), "B")->Vis = false;
    AddPoint(baseStyle(), "C");
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        const char* steps;
        const char* ticks;
    };
    // Steps apply one after another, so each row number refers to the list as the earlier steps
    // left it. From A B C Start, "3<>0" gives Start B C A, "3<>1" gives Start A C B and "3<>2"
    // gives Start A B C. Likewise "-0" takes out Gone, after which Old has moved up to row 1.
    const Case cases[] = {
        {"empty list", {}, "+0Start +1A +2B +3C", "..x."},
        {"in step", {"Start", "A", "B", "C"}, "", "..x."},
        {"a point added", {"Start", "A", "C"}, "+2B", "..x."},
        {"points removed, rescanned from the top", {"Gone", "Start", "Old", "A", "B", "C"}, "-0 -1", "..x."},
        {"reordered", {"Start", "C", "B", "A"}, "3<>1", "..x."},
        {"moved to the front", {"A", "B", "C", "Start"}, "3<>0 3<>1 3<>2", "..x."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lw::PointRowPlan plan = lw::PlanPointRows(c.rows, baseStyle());
        EXPECT_EQ(Steps(plan), c.steps);
        EXPECT_EQ(Joined(plan.rows), "Start A B C");
        EXPECT_EQ(Ticks(plan.ticks), c.ticks);
    }
}

TEST_F(ItemListsTest, DeletionQuestionsNameTheItem)
{
    struct Case {
        lw::DeleteQuestion question;
        const char* text;
        const char* caption;
    };
    // Captions are compared exactly, including the space at the end of the object one.
    const Case cases[] = {
        {lw::DeleteMeasureQuestion("Waist"), "Delete Measure Waist", "Delete Measure"},
        {lw::DeletePointQuestion("A"), "Delete Point A", "Delete Point"},
        {lw::DeleteObjectQuestion("Front"), "Delete Object Front", "Delete Object "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.question.text, c.text);
        EXPECT_EQ(c.question.caption, c.caption);
    }
}

TEST_F(ItemListsTest, AKindIsEnabledOnlyByItsEnabledAddMenuEntry)
{
    lw::DefinitionClass on;
    on.Type = "Cord";
    lw::DefinitionClass off;
    off.Type = "Tri";
    // The entries hold the addresses of the two local definitions, so the list must be cleared
    // before this test returns.
    lw::DefButtonList().push_back({&on, nullptr, true});
    lw::DefButtonList().push_back({&off, nullptr, false});
    EXPECT_TRUE(lw::IsKindEnabled("Cord"));
    EXPECT_FALSE(lw::IsKindEnabled("Tri"));
    EXPECT_FALSE(lw::IsKindEnabled("Missing"));
    lw::DefButtonList().clear();
    EXPECT_FALSE(lw::IsKindEnabled("Cord"));
}

}  // namespace
