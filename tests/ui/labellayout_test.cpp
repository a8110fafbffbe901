// The point labels' layout on a project built in code: which points get labels (own, earlier pieces', no
// logic points), stale labels, hidden and far-out points, label places and the bounded refit.
#include "ui/stylewindow/labellayout.h"
#include "model/modelfixture.h"
#include "model/points.h"
#include "model/styles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Six pixels a character and two more, ten high; "W" is 8 x 10.
lw::LabelSize Measure(const std::string& text)
{
    return {static_cast<int>(text.size()) * 6 + 2, 10};
}

class LabelLayoutTest : public lwtest::ModelTest {
protected:
    LabelLayoutTest()
    {
        view.ClientWidth = 400;
        view.ClientHeight = 300;
    }
    lw::pMacPointType Add(lw::StyleTree& style, const std::string& name, double x, double y,
                          const std::string& kind = "Dart")
    {
        lw::pMacPointType point = AddPoint(style, name, kind);
        point->X = x;
        point->Y = y;
        return point;
    }
    // Both steps of a layout: the layout, then labels for the own points, then the layout again.
    void LayOut(lw::StyleTree& style)
    {
        layout.Layout(style);
        layout.UpdateOwnPointLabels(style);
        layout.Layout(style);
    }
    const lw::PointLabel* LabelOf(const std::string& name) const
    {
        for (const lw::PointLabel& label : layout.Labels())
            if (label.point->Name == name) return &label;
        return nullptr;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const lw::PointLabel& label : layout.Labels())
            names.push_back(label.point->Name + (label.inherited ? "*" : ""));
        std::sort(names.begin(), names.end());
        return names;
    }

    lw::StyleView view;
    lw::LabelLayout layout{view, Measure};
};

TEST_F(LabelLayoutTest, OwnPointsGetTheirLabelsOnceAndLogicPointsNone)
{
    lw::StyleTree& style = baseStyle();
    Add(style, "Neck", 1, 2);
    Add(style, "Check", 0, 0, lw::kIfKind);
    layout.Layout(style);
    EXPECT_TRUE(layout.Labels().empty());  // the layout labels only earlier pieces' points
    EXPECT_TRUE(layout.UpdateOwnPointLabels(style));
    EXPECT_FALSE(layout.UpdateOwnPointLabels(style));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Neck", "Start"}));
}

// Insert, then "If": the new point is a point of another kind, labelled without a place, until it
// becomes a logic step. A step has no place, so its label goes at the next layout or label update,
// and nothing draws, fits or picks it any more.
TEST_F(LabelLayoutTest, APointThatBecomesALogicStepLosesItsLabel)
{
    struct Case {
        const char* name;
        bool byLayout;  // dropped by a layout, else by the label update that follows an evaluation
    };
    const Case cases[] = {{"at the layout", true}, {"at the label update", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout.Clear();
        lw::StyleTree& style = baseStyle();
        lw::pMacPointType step = Add(style, "New", std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::quiet_NaN(), "Cord");
        LayOut(style);
        ASSERT_NE(LabelOf("New"), nullptr);
        step->SetPointType(lw::kIfKind);
        step->X = step->Y = 0;  // where the read-back of an evaluation may leave it
        if (c.byLayout)
            layout.Layout(style);
        else
            EXPECT_TRUE(layout.UpdateOwnPointLabels(style));
        EXPECT_EQ(LabelOf("New"), nullptr);
        EXPECT_EQ(Names(), (std::vector<std::string>{"Start"}));
        EXPECT_EQ(layout.Boxes().size(), 1u);
        style.RemovePoint(step);
    }
}

// A label's hint gives the position it is placed at: a layout after the points moved renews the hints
// of own and earlier pieces' labels alike, with no label update between.
TEST_F(LabelLayoutTest, HintsGiveThePositionTheLabelIsPlacedAt)
{
    lw::StyleTree& front = baseStyle();
    lw::pMacPointType neck = Add(front, "Neck", 1, 2);
    lw::StyleTree& back = *AddPiece("Back").Root;
    lw::pMacPointType hem = Add(back, "Hem", 0, -26);
    LayOut(back);
    EXPECT_EQ(LabelOf("Hem")->hint, "0 , -26| Name: Hem  0 , -26");
    hem->Y = -31;
    neck->X = 3.5;
    layout.Layout(back);
    EXPECT_EQ(LabelOf("Hem")->hint, "0 , -31| Name: Hem  0 , -31");
    EXPECT_EQ(LabelOf("Neck")->hint, "3.5 , 2| Name: Neck  3.5 , 2");
    EXPECT_EQ(LabelOf("Hem")->top, hem->DeviceY - 5);
}

TEST_F(LabelLayoutTest, EarlierPiecesPointsAreLabelledAsInheritedUnlessShadowed)
{
    lw::StyleTree& front = baseStyle();
    Add(front, "Neck", 1, 2);
    Add(front, "Waist", 3, 4);
    Add(front, "Check", 0, 0, lw::kIfKind);
    lw::StyleTree& back = *AddPiece("Back").Root;
    Add(back, "Waist", 2, 4);  // the style's own point of the name
    Add(back, "Hem", 2, -4);
    LayOut(back);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Hem", "Neck*", "Start", "Waist"}));
    EXPECT_EQ(LabelOf("Neck")->hint, "1 , 2| Name: Neck  1 , 2");
    EXPECT_EQ(view.MinY, -4);
    EXPECT_EQ(view.MinX, 0);
}

TEST_F(LabelLayoutTest, ADeletedPointsLabelGoesAtTheNextLayout)
{
    lw::StyleTree& style = baseStyle();
    Add(style, "A", 1, 1);
    lw::pMacPointType b = Add(style, "B", 4, 3);
    LayOut(style);
    ASSERT_NE(LabelOf("B"), nullptr);
    style.RemovePoint(b);
    layout.Layout(style);
    EXPECT_EQ(LabelOf("B"), nullptr);
    EXPECT_EQ(view.MaxX, 1);  // the extents no longer reach B
}

TEST_F(LabelLayoutTest, AHiddenPointKeepsItsPlaceInTheExtents)
{
    lw::StyleTree& style = baseStyle();
    Add(style, "A", 1, 1);
    Add(style, "Far", 10, 8)->Vis = false;
    LayOut(style);
    EXPECT_EQ(view.MaxX, 10);
    EXPECT_EQ(view.MaxY, 8);
    EXPECT_FALSE(LabelOf("Far")->shown);
    EXPECT_TRUE(LabelOf("A")->shown);
}

// A code point takes its place from its code: one without code yet (as while its editor is open on a new
// one) shows no label over the start point; once it has code its label is shown.
TEST_F(LabelLayoutTest, ACodePointWithoutCodeShowsNoLabel)
{
    struct Case {
        const char* code;
        bool shown;
    };
    const Case cases[] = {{"", false}, {" \r\n\t", false}, {"@Point[New].X = 1;", true}};
    lw::pMacPointType point = Add(baseStyle(), "New", 0, 0, lw::kCodeKind);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        point->CodeData = c.code;
        LayOut(baseStyle());
        ASSERT_NE(LabelOf("New"), nullptr);
        EXPECT_EQ(LabelOf("New")->shown, c.shown);
        EXPECT_TRUE(LabelOf("Start")->shown);
    }
}

TEST_F(LabelLayoutTest, LabelsSitWithTheMiddleOfAWOnTheirPoint)
{
    lw::StyleTree& style = baseStyle();
    lw::pMacPointType a = Add(style, "A", 2, 1);
    Add(style, "B", 1, 3);
    LayOut(style);
    // Margins: "Start" is 32 wide, all are 10 high; the points start one margin in.
    EXPECT_EQ(view.MarginWidth, 32);
    EXPECT_EQ(view.XOffset, 32);
    EXPECT_EQ(view.YOffset, -10);
    EXPECT_EQ(a->DeviceX, static_cast<int>(view.WorldToPixelX(2)));
    EXPECT_EQ(a->DeviceY, static_cast<int>(view.WorldToPixelY(1)));
    const lw::PointLabel* label = LabelOf("A");
    EXPECT_EQ(label->left, a->DeviceX - 4);
    EXPECT_EQ(label->top, a->DeviceY - 5);
    EXPECT_EQ(label->size.width, 8);
    EXPECT_TRUE(label->placed);
    a->SetNameRaw("Apex");
    layout.Layout(style);
    EXPECT_EQ(label->caption, "Apex");
    EXPECT_EQ(label->size.width, 26);
}

TEST_F(LabelLayoutTest, TheFirstLayoutOfTheStartPointFitsAndAZoomIsUndone)
{
    lw::StyleTree& style = baseStyle();
    LayOut(style);
    const double fit = view.FitScale(layout.Boxes());
    view.FitRequested = true;
    layout.Layout(style);
    EXPECT_DOUBLE_EQ(view.Scale, fit);
    lw::pMacPointType start = style.Data.Points.front();
    EXPECT_EQ(start->DeviceX, view.MarginWidth);
    EXPECT_EQ(start->DeviceY, view.MarginHeight);
    view.ZoomIn();
    layout.Layout(style);
    EXPECT_DOUBLE_EQ(view.Scale, fit);
}

TEST_F(LabelLayoutTest, PointsWithoutAFinitePositionAreLeftOutAndTheLayoutEnds)
{
    lw::StyleTree& style = baseStyle();
    Add(style, "A", 2, 1);
    Add(style, "Lost", std::numeric_limits<double>::quiet_NaN(), 3);
    Add(style, "Gone", 1, std::numeric_limits<double>::infinity());
    LayOut(style);
    view.FitRequested = true;
    layout.Layout(style);
    EXPECT_TRUE(std::isfinite(view.Scale));
    EXPECT_GE(view.Scale, lw::kMinimumScale);
    EXPECT_EQ(view.MaxX, 2);
    EXPECT_EQ(view.MaxY, 1);
    EXPECT_FALSE(LabelOf("Lost")->shown);
    EXPECT_FALSE(LabelOf("Gone")->shown);
    EXPECT_EQ(layout.Boxes().size(), 2u);
    EXPECT_FALSE(view.NeedsRefit(layout.Boxes()));
}

}  // namespace
