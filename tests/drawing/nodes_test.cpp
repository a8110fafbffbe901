// Names, selection words, nodes with notches and grading arrows with their break points.
#include "drawing/nodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using lw::ArrowPointClass;
using lw::PointClass;

TEST(DrawFlags, MarkSelectedBitsByMode)
{
    struct Case {
        int32_t mode;
        int32_t bits;
    };
    // The low digit of the mode picks one bit: 0 gives 0x02, 1 gives 0x08, 2 and 3 give 0x10. Mode
    // bit 0x10 adds 0x20. Mode bit 0x20 adds 0x40 and drops 0x01, which the rows without it set.
    // Mode 0x40 acts like mode 0. So 0x13 gives 0x01 | 0x10 | 0x20.
    const Case cases[] = {
        {0x00, 0x01 | 0x02},        {0x01, 0x01 | 0x08}, {0x02, 0x01 | 0x10},        {0x03, 0x01 | 0x10},
        {0x10, 0x01 | 0x02 | 0x20}, {0x20, 0x02 | 0x40}, {0x21, 0x08 | 0x40},        {0x22, 0x10 | 0x40},
        {0x30, 0x02 | 0x20 | 0x40}, {0x40, 0x01 | 0x02}, {0x13, 0x01 | 0x10 | 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PointClass fresh;
        fresh.MarkSelected(c.mode);
        EXPECT_EQ(fresh.SelectFlags(), c.bits);
        // Earlier selection bits go; bit 0x04 and the bits above 0x40 stay.
        PointClass used;
        used.SetSelectFlags(0x3ff);
        used.MarkSelected(c.mode);
        // 0x384 is 0x3ff without 0x7b, the six bits that marking may set. Mode 0x21 therefore ends
        // at 0x384 | 0x48 = 0x3cc.
        EXPECT_EQ(used.SelectFlags(), 0x384 | c.bits);
    }
}

TEST(DrawFlags, ClearSelectionKeepsOtherBits)
{
    PointClass node;
    // The word starts as 0x17f. Taking out 0x7b leaves 0x104, so clearing must spare bit 0x04 just
    // as marking does.
    node.SetSelectFlags(0x7f | 0x104);
    node.ClearSelection();
    EXPECT_EQ(node.SelectFlags(), 0x104);
}

TEST(DrawFlags, IdNumbersAreMinusOneUntilSet)
{
    PointClass node;
    EXPECT_EQ(node.IdNumber(), -1);
    EXPECT_EQ(node.SecondIdNumber(), -1);
    node.SetIdNumbers(4, 9);
    EXPECT_EQ(node.IdNumber(), 4);
    EXPECT_EQ(node.SecondIdNumber(), 9);
    node.MarkSelected(0);
    node.ClearSelection();
    EXPECT_EQ(node.IdNumber(), 4);  // the selection word is a field of its own
}

TEST(NameType, EmptyUntilSet)
{
    PointClass node;
    EXPECT_FALSE(node.HasName());
    EXPECT_EQ(node.GetName(), "");
    // The outer spaces show that a name is kept as given, without trimming.
    node.SetName(" Hem ");
    EXPECT_TRUE(node.HasName());
    EXPECT_EQ(node.GetName(), " Hem ");
}

TEST(PointClass, NewNode)
{
    PointClass node;
    EXPECT_EQ(node.Kind(), 0);
    EXPECT_EQ(node.NotchType(), 0);
    EXPECT_FALSE(node.NotchDir());
    EXPECT_EQ(node.Arrow(), nullptr);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(node.Position(), (lw::PlanePoint{0, 0}));
    EXPECT_EQ(node.SelectFlags(), 0);
    EXPECT_EQ(node.Next(), nullptr);
}

TEST(PointClass, ControlNodeShowsNoNotch)
{
    PointClass node;
    node.SetKind(lw::NodeKind::Line);
    node.SetNotchType(lw::Notch::Double);
    node.SetKind(lw::NodeKind::CurveControl);
    // Setting a notch on a control node is ignored rather than stored: once the node is a line
    // node again it reads Double, not Tab. The earlier notch is only hidden while the node is a
    // control.
    node.SetNotchType(lw::Notch::Tab);
    EXPECT_EQ(node.NotchType(), 0);
    node.SetKind(lw::NodeKind::Line);
    EXPECT_EQ(node.NotchType(), lw::Notch::Double);
}

// The arrow of the worked example: base offsets (0.5, -0.25).
std::unique_ptr<PointClass> NodeWithArrow()
{
    auto node = std::make_unique<PointClass>();
    node->SetArrow(0.5, -0.25, "grade");
    return node;
}

// Keys come back in stored order, so comparing them with a list checks sorting and the absence of
// duplicates as well as the contents.
std::vector<int32_t> Keys(const ArrowPointClass& arrow)
{
    std::vector<int32_t> keys;
    for (const lw::ArrowBreakPoint& b : arrow.Breaks()) keys.push_back(b.key);
    return keys;
}

TEST(ArrowPointClass, BaseOffsetsHoldForEveryKey)
{
    auto node = NodeWithArrow();
    const ArrowPointClass& arrow = *node->Arrow();
    EXPECT_EQ(arrow.GetName(), "grade");
    // The base offsets are themselves a break point, stored under key 0.
    EXPECT_EQ(Keys(arrow), (std::vector<int32_t>{0}));
    EXPECT_EQ(arrow.X(7), 0.5);
    EXPECT_EQ(arrow.Y(-1), -0.25);
    EXPECT_FALSE(arrow.HasBreak(7));
    EXPECT_TRUE(arrow.HasBreak(0));
}

TEST(ArrowPointClass, BreakPointsStaySortedAndLookUpTheKeyInForce)
{
    auto node = NodeWithArrow();
    ArrowPointClass& arrow = *node->Arrow();
    arrow.SetBreak(5, 1, 2);
    arrow.SetBreak(2, 3, 4);
    EXPECT_EQ(Keys(arrow), (std::vector<int32_t>{0, 2, 5}));
    struct Case {
        int32_t key;
        double x;
    };
    // The break point with the highest key not above the one asked for applies: key 4 reads the x
    // of key 2, which is 3, and key 9 reads that of key 5. Key -1 has no break point at or below
    // it and reads the base.
    const Case cases[] = {{-1, 0.5}, {0, 0.5}, {1, 0.5}, {2, 3}, {4, 3}, {5, 1}, {9, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(arrow.X(c.key), c.x);
    }
    // The value comes first and the key second. Key 3 has no break point yet, so one is inserted,
    // and its y is taken from key 2, in force there until now: 4.
    arrow.SetX(9, 3);
    EXPECT_EQ(Keys(arrow), (std::vector<int32_t>{0, 2, 3, 5}));
    EXPECT_EQ(arrow.X(3), 9);
    EXPECT_EQ(arrow.Y(3), 4);
    // Setting a key that exists overwrites its offsets and adds no second entry.
    arrow.SetBreak(2, 6, 7);
    EXPECT_EQ(Keys(arrow), (std::vector<int32_t>{0, 2, 3, 5}));
    EXPECT_EQ(arrow.X(2), 6);
    EXPECT_EQ(arrow.Y(2), 7);
}

// Keys compare as signed numbers, whatever order they are set in: a break point below 0 is in force
// only below the base, and the lowest keys give 0 offsets.
TEST(ArrowPointClass, KeysSetInAnyOrderIncludingNegativeOnesLookUpAlike)
{
    ArrowPointClass arrow;
    for (const int32_t key : {40, 7, -3, 0, 19, -20, 3}) arrow.SetBreak(key, key * 10.0, key * 100.0);
    EXPECT_EQ(Keys(arrow), (std::vector<int32_t>{-20, -3, 0, 3, 7, 19, 40}));
    struct Case {
        int32_t key;
        double x;  // the y is always ten times as much
    };
    // Key -4 reads the offsets of -20, and -2 those of -3. Key -1 is the exception: it reads the
    // base and not -3. The two INT32 limits check that comparing keys does not overflow.
    const Case cases[] = {{-21, 0},  {-20, -200}, {-4, -200},       {-3, -30},     {-2, -30},
                          {-1, 0},   {2, 0},      {3, 30},          {6, 30},       {7, 70},
                          {39, 190}, {40, 400},   {INT32_MAX, 400}, {INT32_MIN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(arrow.X(c.key), c.x);
        EXPECT_EQ(arrow.Y(c.key), c.x * 10);
    }
    // HasBreak wants the exact key: -4 has offsets in force, from -20, but no break point of its
    // own.
    EXPECT_TRUE(arrow.HasBreak(-3));
    EXPECT_FALSE(arrow.HasBreak(-4));
}

TEST(ArrowPointClass, WithoutBreakPoints)
{
    ArrowPointClass arrow;
    for (int32_t key : {-1, 0, 1, 23, 100}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(arrow.X(key), 0);
        EXPECT_EQ(arrow.Y(key), 0);
    }
    // The base counts as present even on an arrow that was never given any offsets.
    EXPECT_TRUE(arrow.HasBreak(0));
    EXPECT_FALSE(arrow.HasBreak(-1));
}

TEST(ArrowPointClass, CopyFromTakesKeysUpTo23)
{
    auto node = NodeWithArrow();
    ArrowPointClass& source = *node->Arrow();
    source.SetBreak(5, 1, 2);
    source.SetBreak(30, 8, 9);
    ArrowPointClass copy;
    copy.CopyFrom(source);
    EXPECT_EQ(Keys(copy), (std::vector<int32_t>{0, 5}));
    EXPECT_EQ(copy.GetName(), "grade");
    EXPECT_EQ(copy.X(0), 0.5);
    EXPECT_EQ(copy.Y(0), -0.25);
    // Key 30 was not copied, so the copy falls back to key 5 and gives 1, where the source would
    // give 8.
    EXPECT_EQ(copy.X(30), 1);
    EXPECT_EQ(copy.Y(6), 2);
}

TEST(PointClass, CopyFromAndCopyAttributes)
{
    auto source = NodeWithArrow();
    source->SetPosition(1, 2);
    source->SetKind(lw::NodeKind::CurveStart);
    source->SetNotchType(lw::Notch::Button);
    source->SetNotchDir(true);
    source->SetName("P1");
    // Marking the source makes the check for 0 flags below meaningful: a copy does not take over
    // the selection.
    source->MarkSelected(0);
    source->Arrow()->SetBreak(4, 3, 3);

    PointClass target;
    target.CopyFrom(*source);
    EXPECT_EQ(target.Position(), (lw::PlanePoint{1, 2}));
    EXPECT_EQ(target.Kind(), lw::NodeKind::CurveStart);
    EXPECT_EQ(target.NotchType(), lw::Notch::Button);
    EXPECT_TRUE(target.NotchDir());
    EXPECT_EQ(target.GetName(), "P1");
    EXPECT_EQ(target.SelectFlags(), 0);
    ASSERT_NE(target.Arrow(), nullptr);
    // The target gets an arrow of its own, so a later change to one node's arrow does not show in
    // the other.
    EXPECT_NE(target.Arrow(), source->Arrow());
    EXPECT_EQ(Keys(*target.Arrow()), (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(target.Arrow()->GetName(), "grade");
}

TEST(PointClass, CopyAttributesWithoutArrowKeepsTheTargetArrow)
{
    PointClass source;
    source.SetPosition(5, 5);
    auto target = NodeWithArrow();
    // The address is kept to show that the arrow object itself stays, not merely an equal one.
    const ArrowPointClass* arrow = target->Arrow();
    target->CopyAttributes(source);
    EXPECT_EQ(target->Arrow(), arrow);
    EXPECT_EQ(target->Position(), (lw::PlanePoint{0, 0}));  // attributes only
}

TEST(PointClass, CopyAttributesOntoAControlNode)
{
    PointClass source;
    source.SetKind(lw::NodeKind::CurveControl);
    PointClass target;
    target.SetKind(lw::NodeKind::Line);
    target.SetNotchType(lw::Notch::Single);
    // The source's notch type is 0. If it were written to the target, the last check would read 0
    // instead of Single.
    target.CopyAttributes(source);
    EXPECT_EQ(target.Kind(), lw::NodeKind::CurveControl);
    target.SetKind(lw::NodeKind::Line);
    EXPECT_EQ(target.NotchType(), lw::Notch::Single);  // a control node takes no notch
}

}  // namespace
