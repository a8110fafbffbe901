// The style window's view: the mapping between inches and pixels, fitting and its floor, zoom and wheel
// bounds, the scroll steps of keys, wheel and clicks, and the status and hint texts.
#include "ui/stylewindow/styleview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using lw::LabelBox;
using lw::StyleView;

// The view of the mapping examples: MinX 1, MaxY 5, 10 pixels per inch, offsets 20 and -14.
StyleView ExampleView()
{
    StyleView view;
    view.MinX = 1.0;
    view.MaxY = 5.0;
    view.Scale = 10;
    view.XOffset = 20;
    view.YOffset = -14;
    return view;
}

// A pixel is trunc(distance from MinX or MaxY * Scale + 0.5), plus XOffset for x and minus YOffset
// for y. With YOffset at -14, world y 4.0 gives 10 + 14 = 24. World y grows upward and pixel y
// downward, so the distance is measured from MaxY.
TEST(StyleViewTest, WorldToPixelRoundsHalfUpTowardZeroAndSaturates)
{
    const StyleView view = ExampleView();
    struct Case {
        const char* name;
        double x, px;  // world x and its pixel
        double y, py;  // world y and its pixel
    };
    // Huge inputs must be held to the int range before the offset is added. The sum is then formed
    // in double, so top + 20 may exceed the largest int without wrapping, which is why the
    // expected pixels are doubles too.
    const double huge = 1e300;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double top = 2147483647.0;
    const double bottom = -2147483648.0;
    const Case cases[] = {
        {"example", 2.34, 33, 4.0, 24},  // trunc(13.9) + 20, trunc(10.5) + 14
        {"a half pixel rounds up", 1.25, 23, 4.75, 17},
        {"negatives round toward zero", 0.0, 11, 6.0, 5},  // -9.5 gives -9
        {"huge values saturate", huge, top + 20, -huge, top + 14},
        {"huge negative values saturate", -huge, bottom + 20, huge, bottom + 14},
        {"NaN gives the offset", nan, 20, nan, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(view.WorldToPixelX(c.x), c.px);
        EXPECT_EQ(view.WorldToPixelY(c.y), c.py);
    }
    // The way back starts from a whole pixel, so the fraction is lost: 2.34 went to pixel 33, and
    // 33 returns (33 - 20) / 10 + 1 = 2.3.
    EXPECT_DOUBLE_EQ(view.PixelToWorldX(33), 2.3);
    EXPECT_DOUBLE_EQ(view.PixelToWorldY(24), 4.0);
}

// Inputs on both sides of the half pixel: 1.04 gives trunc(10.9) = 10 and 1.06 gives trunc(11.1) =
// 11. For y the distance from 20 counts, so 19.96 gives trunc(0.9) = 0 and 19.94 gives trunc(1.1)
// = 1.
TEST(StyleViewTest, TheRenderersExampleMapsToWholePixels)
{
    StyleView view;
    view.MaxY = 20;
    view.Scale = 10;
    EXPECT_EQ(view.WorldToPixelX(1.04), 10);
    EXPECT_EQ(view.WorldToPixelY(19.96), 0);
    EXPECT_EQ(view.WorldToPixelX(1.06), 11);
    EXPECT_EQ(view.WorldToPixelY(19.94), 1);
}

// A view of a client area of 400 x 300 pixels.
StyleView ClientView(int width = 400, int height = 300)
{
    StyleView view;
    view.ClientWidth = width;
    view.ClientHeight = height;
    return view;
}

// Each bound and each margin is a maximum or minimum of its own, so they may come from different
// labels: here the width 30 is the first label's and the height 15 the second's. An empty list
// must reset the values to 0, or those of the previous labels would remain.
TEST(StyleViewTest, ExtentsAndMarginsComeFromTheLabels)
{
    StyleView view = ClientView();
    const std::vector<LabelBox> labels = {{2, -1, 30, 12}, {-3, 4, 18, 15}, {1, 2, 8, 9}};
    view.ComputeExtents(labels);
    EXPECT_EQ(view.MinX, -3);
    EXPECT_EQ(view.MaxX, 2);
    EXPECT_EQ(view.MinY, -1);
    EXPECT_EQ(view.MaxY, 4);
    EXPECT_EQ(view.MarginWidth, 30);
    EXPECT_EQ(view.MarginHeight, 15);
    view.ComputeExtents({});
    EXPECT_EQ(view.MinX, 0);
    EXPECT_EQ(view.MaxY, 0);
    EXPECT_EQ(view.MarginWidth, 0);
}

// Each side is the client size less 2.25 times the largest label size, divided by the extent in
// inches; the smaller quotient wins. For "height decides" that is (400 - 45) / 1 = 355 against
// 277.5 / 4 = 69.375.
TEST(StyleViewTest, FitScaleTakesTheTighterSideAndCountsAFlatExtentAsAnInch)
{
    struct Case {
        const char* name;
        std::vector<LabelBox> labels;
        int width, height;
        double fit;
    };
    // The floor catches quotients that are no usable scale. A width of 60 leaves 60 - 40 * 2.25 =
    // -30, and the extent from -1e308 to 1e308 overflows to infinity, which makes the quotient 0.
    // A flat extent counts as 1, so there is no division by zero.
    const Case cases[] = {
        // (400 - 20 * 2.25) / 5 = 71, (300 - 10 * 2.25) / 2 = 138.75
        {"width decides", {{0, 0, 20, 10}, {5, 2, 20, 10}}, 400, 300, 71},
        {"height decides", {{0, 0, 20, 10}, {1, 4, 20, 10}}, 400, 300, (300 - 22.5) / 4},
        {"one shared x fits as one inch", {{3, 0, 20, 10}, {3, 10, 20, 10}}, 400, 300, (300 - 22.5) / 10},
        {"one point fits as one inch each way", {{0, 0, 20, 10}}, 400, 300, 300 - 22.5},
        {"a tiny client area keeps the floor", {{0, 0, 40, 10}, {5, 5, 40, 10}}, 60, 300, lw::kMinimumScale},
        {"no client area keeps the floor", {{0, 0, 40, 10}, {5, 5, 40, 10}}, 0, 0, lw::kMinimumScale},
        {"an infinite extent keeps the floor",
         {{-1e308, 0, 4, 4}, {1e308, 1, 4, 4}},
         400,
         300,
         lw::kMinimumScale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StyleView view = ClientView(c.width, c.height);
        EXPECT_DOUBLE_EQ(view.FitScale(c.labels), c.fit);
    }
}

// The margins become the offsets, so the world point at MinX and MaxY lands one label width from
// the left and one label height from the top, whatever the scale.
TEST(StyleViewTest, TheStartPointAloneMapsToTheMarginsAndAZoomDoesNotLast)
{
    StyleView view = ClientView();
    const std::vector<LabelBox> start = {{0, 0, 36, 16}};
    view.ComputeExtents(start);
    view.SetOffsetsFromMargins();
    EXPECT_EQ(view.WorldToPixelX(0), 36);
    EXPECT_EQ(view.WorldToPixelY(0), 16);
    view.ZoomIn();
    EXPECT_TRUE(view.NeedsRefit(start));  // fewer than two points off the axes
    // For such a drawing the refit test compares the scale with the fit, so setting the fitted
    // scale ends the need for another one.
    view.Scale = view.FitScale(start);
    EXPECT_FALSE(view.NeedsRefit(start));
}

// The points (1, 2) and (3, 1) both lie off the axes, so a scale of twice the fit is kept as the
// user's zoom.
TEST(StyleViewTest, AZoomLastsWhenPointsLieOffBothAxesUnlessAFitWasAsked)
{
    StyleView view = ClientView();
    const std::vector<LabelBox> labels = {{0, 0, 20, 10}, {1, 2, 20, 10}, {3, 1, 20, 10}};
    view.Scale = view.FitScale(labels) * 2;
    EXPECT_FALSE(view.NeedsRefit(labels));
    view.FitRequested = true;
    // NeedsRefit takes the request as it answers: the first call returns true and clears the flag,
    // the next returns false although the scale is still twice the fit. A caller must act on the
    // first answer, because asking again loses it.
    EXPECT_TRUE(view.NeedsRefit(labels));
    EXPECT_FALSE(view.FitRequested);
    EXPECT_FALSE(view.NeedsRefit(labels));
}

// No request may be left over by the time of ZoomIn. If one were, the second NeedsRefit would
// return true and the user's first zoom would be replaced by the fit.
TEST(StyleViewTest, TheFirstZoomAfterAFitLasts)
{
    StyleView view = ClientView();
    const std::vector<LabelBox> labels = {{0, 0, 20, 10}, {1, 2, 20, 10}, {3, 1, 20, 10}};
    ASSERT_TRUE(view.ZoomToFit(labels, true));
    EXPECT_FALSE(view.NeedsRefit(labels));  // the layout after the fit finds it done
    view.ZoomIn();
    EXPECT_FALSE(view.NeedsRefit(labels));
}

// With nothing to fit, the scale stays at 37 and the request stays set, so a later layout that has
// labels can still carry it out. Once labels exist, the call fits at once: (400 - 45) / 5 = 71.
TEST(StyleViewTest, ZoomToFitWithoutLabelsChangesNothingButTheFlags)
{
    StyleView view = ClientView();
    view.Scale = 37;
    EXPECT_FALSE(view.ZoomToFit({}, true));
    EXPECT_EQ(view.Scale, 37);
    EXPECT_TRUE(view.FitRequested);
    EXPECT_TRUE(view.SkipListRefresh);
    const std::vector<LabelBox> labels = {{0, 0, 20, 10}, {5, 2, 20, 10}};
    EXPECT_TRUE(view.ZoomToFit(labels, false));
    EXPECT_EQ(view.Scale, 71);
}

// A step is a factor of 1.2, and the upper bound applies to zooming out as well: 1000 / 1.2 is
// about 833, still above the bound, so the result is 800.
TEST(StyleViewTest, ZoomCommandsStopAt800AndZoomOutAtTheFloor)
{
    StyleView view;
    view.Scale = 1000;  // a fit above 960
    view.ZoomOut();
    EXPECT_EQ(view.Scale, 800);
    view.ZoomIn();
    EXPECT_EQ(view.Scale, 800);
    view.Scale = 1.1;
    view.ZoomOut();
    EXPECT_LT(view.Scale, 1);
    // Fifty steps divide by more than 9000, enough to run into the floor from a scale below 1.
    for (int i = 0; i < 50; ++i) view.ZoomOut();
    EXPECT_EQ(view.Scale, lw::kMinimumScale);
}

// The world point under the mouse is taken before the turn, because the new scale changes what
// PixelToWorld returns for the same pixel. The point must stay where it was in the view: with 40
// and 30 as the positions passed in, that is 150 - 40 = 110 pixels from the left and 90 - 30 = 60
// from the top.
TEST(StyleViewTest, TheWheelKeepsTheScaleInItsBoundsAndThePointUnderTheMouse)
{
    const std::vector<LabelBox> labels = {{0, 0, 20, 10}, {10, 8, 20, 10}};
    StyleView view = ClientView();
    view.ComputeExtents(labels);
    view.SetOffsetsFromMargins();
    view.MouseX = 150;
    view.MouseY = 90;
    const double wx = view.PixelToWorldX(view.MouseX);
    const double wy = view.PixelToWorldY(view.MouseY);
    view.Wheel(120, 40, 30, labels);
    EXPECT_DOUBLE_EQ(view.Scale, 12);
    EXPECT_TRUE(view.ApplyScroll);
    // After scrolling to the remembered positions the world point is under the mouse again.
    const int mouseX = static_cast<int>(view.WorldToPixelX(wx) - view.ScrollX) + 40;
    EXPECT_EQ(mouseX, view.MouseX);
    // Pixels are whole numbers, so the world point comes back only to within one pixel, which is 1
    // / 12 inch at this scale.
    EXPECT_NEAR(view.PixelToWorldY(static_cast<int>(view.ScrollY) + (view.MouseY - 30)), wy,
                1.0 / view.Scale);
    view.Scale = 790;
    view.Wheel(120, 0, 0, labels);
    EXPECT_EQ(view.Scale, 800);
    // The wheel has a higher floor than the zoom commands: from 1.1 it stops at 1, where ZoomOut
    // goes below.
    view.Scale = 1.1;
    view.Wheel(-120, 0, 0, labels);
    EXPECT_EQ(view.Scale, 1);
}

TEST(StyleViewTest, TheWheelNeverScrollsToANegativePosition)
{
    const std::vector<LabelBox> labels = {{0, 0, 20, 10}, {10, 8, 20, 10}};
    StyleView view = ClientView();
    view.ComputeExtents(labels);
    view.SetOffsetsFromMargins();
    // The mouse is 18 pixels left of the offset 20. Scaling up widens that gap, so keeping the
    // point under the mouse would need a position below 0, and it is held at 0 instead.
    view.MouseX = 2;  // left of and above the drawing's start, which moves away from the corner
    view.MouseY = 2;
    view.Wheel(120, 0, 0, labels);
    EXPECT_EQ(view.ScrollX, 0);
    EXPECT_EQ(view.ScrollY, 0);
}

// Each step is added to the position the view remembers and the sum is stored for the next key, so
// the steps add up without the scroll bars being read. Fractions are cut in the result: 35.5 + 10
// gives 45.
TEST(StyleViewTest, ArrowKeysStepFromTheRememberedPositions)
{
    StyleView view;
    view.ScrollX = 35.5;
    view.ScrollY = 12;
    struct Case {
        lw::ViewKey key;
        int x, y;
    };
    // The last step goes to 12 - 20 = -8. KeyStep, unlike Wheel, does not hold the position at 0,
    // so a caller must expect negative values.
    const Case steps[] = {
        {lw::ViewKey::Right, 45, 12}, {lw::ViewKey::Right, 55, 12}, {lw::ViewKey::Left, 45, 12},
        {lw::ViewKey::Down, 45, 32},  {lw::ViewKey::Up, 45, 12},    {lw::ViewKey::Up, 45, -8},
    };
    for (const Case& step : steps) {
        const lw::ScrollPositions at = view.KeyStep(step.key, 10, 20);
        EXPECT_EQ(at.x, step.x);
        EXPECT_EQ(at.y, step.y);
    }
}

// The height 101 shows both integer divisions: half of it is 50, so the centre is at 100, one
// pixel above the spot at 101. Half of that one pixel is 0 and y stays at 50.
TEST(StyleViewTest, AClickMovesTheViewHalfWayTowardsCentringTheSpot)
{
    StyleView view;
    view.MouseX = 500;
    view.MouseY = 101;
    // View 200 wide from 100: centre 200, the spot 300 further right; half of it is 150.
    const lw::ScrollPositions at = view.ClickTarget(100, 50, 200, 101);
    EXPECT_EQ(at.x, 250);
    EXPECT_EQ(at.y, 50 - ((50 + 50) - 101) / 2);  // halves toward zero: -1 / 2 is 0
}

TEST(StyleViewTest, StatusAndHintTexts)
{
    StyleView view;
    view.Scale = 1000;  // pixel 0 and pixel 0 give the world point below
    view.MinX = -2.567;
    view.MaxY = 3.999;
    EXPECT_EQ(view.StatusText(0, 0), "-2.56 , 3.99");
    EXPECT_EQ(lw::LabelHint("A1", -0.126, 2.994), "-0.13 , 2.99| Name: A1  -0.13 , 2.99");
    EXPECT_EQ(lw::LabelHint("P3", 1.5, 2), "1.5 , 2| Name: P3  1.5 , 2");
}

}  // namespace
