// Dependency analysis: point and measurement records, logic loops, inheritance, messages.
#include "macrowriter/buffereddrawing.h"

#include "foundation/text8.h"
#include "model/iterators.h"
#include "writerfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace lwtest {
namespace {

using Names = std::vector<std::string>;

class DependenciesTest : public WriterTest {
protected:
    lw::pMacPointType CodePoint(lw::StyleTree& style, const std::string& name, const std::string& code)
    {
        lw::pMacPointType point = AddPoint(style, name, "Code");
        point->CodeData = code;
        return point;
    }

    // Chains as repeated moves leave them, n = 1 to count: M(n) from "Start"; K(n) from M(n) to K(n-1);
    // B(n) to B(n-1) from M(n) (the first K and B to "Start"); after the points of n = codeAt, the code
    // point "C" naming K(2) and B(3).
    void AddMovedChains(int count, int codeAt)
    {
        std::string previousK = "Start";
        std::string previousB = "Start";
        for (int n = 1; n <= count; ++n) {
            const std::string suffix = "(" + std::to_string(n) + ")";
            AddPoint(baseStyle(), "M" + suffix)->StorePointParam("From", "Start");
            lw::pMacPointType k = AddPoint(baseStyle(), "K" + suffix);
            k->StorePointParam("From", "M" + suffix);
            k->StorePointParam("To", previousK);
            lw::pMacPointType b = AddPoint(baseStyle(), "B" + suffix);
            b->StorePointParam("To", previousB);
            b->StorePointParam("From", "M" + suffix);
            previousK = "K" + suffix;
            previousB = "B" + suffix;
            if (n == codeAt) CodePoint(baseStyle(), "C", "x[0] = @Point[K(2)].X + @Point[B(3)].Y;");
        }
    }

    Names PointsOf(const std::string& name) const
    {
        const lw::BufferedPoint* record = drawing.PointList->Find(name);
        return record ? record->points().Names() : Names{"(no record)"};
    }
    Names MeasuresOf(const std::string& name) const
    {
        const lw::BufferedPoint* record = drawing.PointList->Find(name);
        return record ? record->measures.Names() : Names{"(no record)"};
    }
    Names Jump(size_t n) const
    {
        return n < drawing.JumpList.size() ? drawing.JumpList.at(n).names : Names{};
    }

    lw::BufferedDrawing drawing{0};
};

TEST_F(DependenciesTest, KindPointTakesOverWhatItsInputsDependOn)
{
    lw::pMacPointType a = AddPoint(baseStyle(), "A");
    a->StorePointParam("P1", "Start");
    lw::pMacPointType b = AddPoint(baseStyle(), "B");
    b->StorePointParam("P1", "A");
    b->StorePointParam("Name", "B");  // its own name is no dependency
    b->StoreMeasureParam("M1", "Waist");
    b->StoreMeasureParam("M2", "(None)");
    drawing.AnalyseDependencies();
    EXPECT_EQ(PointsOf("B"), (Names{"Start", "A"}));
    EXPECT_EQ(PointsOf("A"), (Names{"Start"}));
    EXPECT_EQ(MeasuresOf("B"), (Names{"Waist"}));
    EXPECT_EQ(drawing.PointList->Find("B")->point, b);
}

TEST_F(DependenciesTest, CodePointAndTheNamedPointsDependOnEachOther)
{
    AddPoint(baseStyle(), "A");
    CodePoint(baseStyle(), "C", "x[0] = @Point[A].X + @Measure[Waist].Value + @Measure[(None)].Value;");
    drawing.AnalyseDependencies();
    EXPECT_EQ(PointsOf("C"), (Names{"A"}));
    // A takes over C's list, which names A: a cycle leaves a point's own name in its list.
    EXPECT_EQ(PointsOf("A"), (Names{"A", "C"}));
    EXPECT_EQ(MeasuresOf("C"), (Names{"Waist"}));
    EXPECT_EQ(display.CallCount("ShowMessage"), 0);
}

TEST_F(DependenciesTest, UnknownPointIsReportedAndStillRecorded)
{
    CodePoint(baseStyle(), "C", "x[0] = @Point[Ghost].X;");
    drawing.AnalyseDependencies();
    ASSERT_EQ(display.CallCount("ShowMessage"), 1);
    EXPECT_EQ(display.LastCall("ShowMessage").args,
              (Names{"Point Ghost not found (Dependent point is C)", "Point Dependent on point error"}));
    EXPECT_EQ(PointsOf("C"), (Names{"Ghost"}));
}

// However long the code, the references after it are read: here a line whose "@Point[" no "]" closes,
// of about the length (ten million characters) at which a search by pattern gave up and took the whole
// code for one without references, before the reference to a missing point.
TEST_F(DependenciesTest, AnUnknownPointIsReportedAfterAnyLengthOfCode)
{
    const lw::pMacPointType code = CodePoint(baseStyle(), "C", "");
    for (const size_t length : {9'990'000u, 10'010'000u}) {
        SCOPED_TRACE(length);
        code->CodeData = "s = \"@Point[" + std::string(length, 'x') + "\";\nx[0] = @Point[Ghost].X;";
        display.ClearCalls();
        lw::BufferedDrawing analysed{0};
        analysed.AnalyseDependencies();
        EXPECT_EQ(display.CallCount("ShowMessage"), 1);
        EXPECT_EQ(display.LastCall("ShowMessage").args,
                  (Names{"Point Ghost not found (Dependent point is C)", "Point Dependent on point error"}));
        const lw::BufferedPoint* record = analysed.PointList->Find("C");
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->points().Names(), (Names{"Ghost"}));
    }
}

TEST_F(DependenciesTest, OneLoop)
{
    AddPoint(baseStyle(), "A");
    AddPoint(baseStyle(), "T");
    AddPoint(baseStyle(), "B")->StorePointParam("P1", "A");
    AddPoint(baseStyle(), "L")->StorePointParam("_Code", "T");
    drawing.AnalyseDependencies();
    ASSERT_EQ(drawing.JumpList.size(), 1u);
    EXPECT_EQ(Jump(0), (Names{"T", "B", "L"}));
    EXPECT_TRUE(drawing.JumpList.IsLoopStart("T"));
    EXPECT_TRUE(drawing.JumpList.IsLoopEnd("L"));
    EXPECT_FALSE(drawing.JumpList.IsLoopEnd("B"));
    EXPECT_FALSE(drawing.JumpList.IsLoopStart("t")) << "case-sensitive";
    EXPECT_TRUE(drawing.JumpList.Contains("b")) << "ignoring case";
    const Names b = PointsOf("B");
    EXPECT_NE(std::find(b.begin(), b.end(), "T"), b.end());
    EXPECT_NE(std::find(b.begin(), b.end(), "L"), b.end());
}

TEST_F(DependenciesTest, TwoAndNestedLoops)
{
    for (const char* name : {"T1", "B1", "L1", "T2", "B2", "L2"}) AddPoint(baseStyle(), name);
    baseStyle().FindPoint("L1")->StorePointParam("_Code", "T1");
    baseStyle().FindPoint("L2")->StorePointParam("_Code", "T2");
    drawing.AnalyseDependencies();
    ASSERT_EQ(drawing.JumpList.size(), 2u);
    EXPECT_EQ(Jump(0), (Names{"T1", "B1", "L1"}));
    EXPECT_EQ(Jump(1), (Names{"T2", "B2", "L2"}));

    lw::StyleTree& nested = AddStyle(baseStyle(), "Nested");
    for (const char* name : {"N1", "N2", "NB", "NL2", "NC", "NL1"}) AddPoint(nested, name);
    nested.FindPoint("NL2")->StorePointParam("_Code", "N2");
    nested.FindPoint("NL1")->StorePointParam("_Code", "N1");
    drawing.ClearStyleDependencies(nested);
    drawing.AnalyseStyle(nested);
    ASSERT_EQ(drawing.JumpList.size(), 2u);
    EXPECT_EQ(Jump(0), (Names{"N2", "NB", "NL2"}));
    EXPECT_EQ(Jump(1), (Names{"N1", "N2", "NB", "NL2", "NC", "NL1"}));
}

TEST_F(DependenciesTest, LoopToALaterOrUnknownPointOpensNoJump)
{
    AddPoint(baseStyle(), "L")->StorePointParam("_Code", "T");
    AddPoint(baseStyle(), "T");
    AddPoint(baseStyle(), "M")->StorePointParam("_Code", "Nowhere");
    drawing.AnalyseDependencies();
    EXPECT_EQ(drawing.JumpList.size(), 0u);
}

TEST_F(DependenciesTest, AllStylesCollectTheirJumpsUntilCleared)
{
    AddPoint(baseStyle(), "T");
    AddPoint(baseStyle(), "L")->StorePointParam("_Code", "T");
    lw::PieceType& back = AddPiece("Back");
    AddPoint(*back.Root, "U");
    AddPoint(*back.Root, "K")->StorePointParam("_Code", "U");
    drawing.AnalyseDependencies();
    EXPECT_EQ(drawing.JumpList.size(), 2u);
    drawing.ClearStyleDependencies(*back.Root);
    EXPECT_EQ(drawing.JumpList.size(), 0u);
    EXPECT_TRUE(drawing.PointList->Find("K")->points().empty());
    EXPECT_FALSE(drawing.PointList->Find("L")->points().empty()) << "other styles keep their lists";
}

// The logic loops as a plain list keeps them: each jump with a set of its names upper-cased, a name
// given to every open jump whose set lacks it, the first holder found by walking the jumps.
struct PlainJumps {
    struct Jump {
        Names names;
        std::set<std::string> upper;
        bool open = true;
    };
    std::vector<Jump> jumps;

    void AddToOpen(const std::string& name)
    {
        for (Jump& jump : jumps)
            if (jump.open && jump.upper.insert(lw::ToUpper8(name)).second) jump.names.push_back(name);
    }
    int FirstHolder(const std::string& name) const
    {
        for (size_t n = 0; n < jumps.size(); ++n)
            if (jumps[n].upper.count(lw::ToUpper8(name))) return static_cast<int>(n);
        return -1;
    }
};

TEST(JumpListTest, AgreesWithPlainJumpsUnderSeededRandomOperations)
{
    const Names names = {"A", "a", "B", "b", "Start", "P1", "p1", "Q", "\xe9t\xe9", "\xc9T\xc9"};
    std::mt19937 random(20261215);
    for (int round = 0; round < 300; ++round) {
        lw::BufferedJumpList list;
        PlainJumps plain;
        for (int step = 0; step < 40; ++step) {
            const std::string& name = names[random() % names.size()];
            const unsigned operation = random() % 20;
            if (operation < 5) {
                list.AddJump(name);
                plain.jumps.emplace_back();
                plain.AddToOpen(name);
            } else if (operation < 8) {
                list.CloseOpenJumps();
                for (PlainJumps::Jump& jump : plain.jumps) jump.open = false;
            } else if (operation < 9) {
                list.Clear();
                plain = PlainJumps();
            } else {
                list.AddToOpenJumps(name);
                plain.AddToOpen(name);
            }
            SCOPED_TRACE("round " + std::to_string(round) + ", step " + std::to_string(step));
            ASSERT_EQ(list.size(), plain.jumps.size());
            for (size_t n = 0; n < list.size(); ++n) {
                EXPECT_EQ(list.at(n).names, plain.jumps[n].names);
                EXPECT_EQ(list.at(n).open, plain.jumps[n].open);
            }
            for (const std::string& probe : names) {
                const std::shared_ptr<const lw::BufferedJump> found = list.FindJumpWith(probe);
                const int expected = plain.FirstHolder(probe);
                EXPECT_EQ(list.Contains(probe), expected >= 0) << probe;
                ASSERT_EQ(found != nullptr, expected >= 0) << probe;
                if (found) {
                    EXPECT_EQ(found.get(), &list.at(static_cast<size_t>(expected))) << probe;
                }
                for (size_t n = 0; n < list.size(); ++n)
                    EXPECT_EQ(list.at(n).Holds(probe), plain.jumps[n].upper.count(lw::ToUpper8(probe)) > 0);
            }
        }
    }
}

TEST_F(DependenciesTest, InheritedPointRefersToTheAncestorThatDefinesIt)
{
    lw::pMacPointType own = AddPoint(baseStyle(), "A");
    lw::StyleTree& child = AddStyle(baseStyle(), "Child");
    lw::StyleTree& grandchild = AddStyle(child, "Grandchild");
    lw::pMacPointType middle = AddPoint(child, "A");
    middle->UseParent = true;
    lw::pMacPointType copy = AddPoint(grandchild, "A");
    copy->UseParent = true;
    drawing.AnalyseStyle(grandchild);
    EXPECT_EQ(drawing.PointList->Find("A")->point, own);
    middle->UseParent = false;
    drawing.AnalyseStyle(grandchild);
    EXPECT_EQ(drawing.PointList->Find("A")->point, middle);
}

TEST_F(DependenciesTest, LogicPointAndItsItems)
{
    lw::pMeasureType waist = AddMeasure("Waist");
    lw::pMeasureType hip = AddMeasure("Hip");
    AddPoint(baseStyle(), "A");
    lw::pMacPointType logic = AddPoint(baseStyle(), "If1", "If");
    logic->SetMeasureParam("Meas", "Waist");
    logic->SetMeasureParam("LowMeas", "Hip");
    logic->SetStringParam("LowLogic", ">");
    logic->SetMeasureParam("HighMeas", "Hip");
    logic->SetStringParam("HighLogic", "<");
    logic->SetConstant("HighDiv", 1);
    logic->SetConstant("LowDiv", 1);
    lw::pMacPointType inner = lw::MakePoint("Code");
    inner->SetNameRaw("Inner");
    inner->CodeData = "@Point[A].X = 1;";
    logic->True.push_back(inner);
    lw::pMacPointType moved = lw::MakePoint("Dart");
    moved->SetNameRaw("A");
    logic->False.push_back(moved);
    logic->False.push_back(waist);
    drawing.AnalyseDependencies();
    ASSERT_NE(drawing.PointList->Find("Inner"), nullptr) << "code items get records";
    EXPECT_EQ(PointsOf("Inner"), (Names{"A"}));
    const Names logicPoints = PointsOf("If1");
    EXPECT_NE(std::find(logicPoints.begin(), logicPoints.end(), "A"), logicPoints.end());
    EXPECT_EQ(MeasuresOf("If1"), (Names{"Hip", "Waist"}));
    EXPECT_EQ(drawing.FindMeasure("Waist")->points.Names(), (Names{"If1"}));
    EXPECT_EQ(display.CallCount("ShowMessage"), 0);
}

TEST_F(DependenciesTest, TypedLogicConditionNamesPointsAndMeasurements)
{
    AddPoint(baseStyle(), "A");
    lw::pMacPointType logic = AddPoint(baseStyle(), "If1", "If");
    logic->CodeData = "@Point[A].X > @Measure[Waist].Value AND @Point[If1].Y > 0";
    drawing.AnalyseDependencies();
    EXPECT_EQ(PointsOf("If1"), (Names{"A"})) << "its own name is no dependency";
    EXPECT_EQ(MeasuresOf("If1"), (Names{"Waist"}));
    EXPECT_EQ(PointsOf("A"), (Names{"A", "If1"}));
}

TEST_F(DependenciesTest, MeasurementRecords)
{
    lw::pMeasureType sum = AddMeasure("Sum", "0", "MATH");
    sum->StorePointParam("P1", "A");
    sum->StoreMeasureParam("M1", "Waist");
    sum->StoreMeasureParam("M2", "(None)");
    AddMeasure("Waist");
    drawing.AnalyseDependencies();
    const lw::BufferedMeasure* record = drawing.FindMeasure("Sum");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->measurement, sum);
    EXPECT_EQ(record->points.Names(), (Names{"A"}));
    EXPECT_EQ(record->measures.Names(), (Names{"Waist"}));
    EXPECT_NE(drawing.FindMeasure("(None)"), nullptr);
    EXPECT_EQ(drawing.FindMeasure("Nobody"), nullptr);
    sum->SetNameRaw("Total");  // found under its current name before the next analysis
    EXPECT_EQ(drawing.FindMeasure("Total"), record);
    EXPECT_EQ(drawing.FindMeasure("Sum"), nullptr);
}

TEST_F(DependenciesTest, NameListsKeepOrderAndMembershipAtEveryLength)
{
    lw::NameTable table;
    for (const lw::NameList::Growth growth : {lw::NameList::kAtHead, lw::NameList::kAtTail}) {
        lw::NameList list(table, growth);
        for (const int length : {3, 24, 25, 200}) {
            SCOPED_TRACE(std::to_string(growth) + ": " + std::to_string(length));
            list.Clear();
            Names added;
            for (int n = 0; n < length; ++n) {
                added.push_back("N" + std::to_string(n * 7 % length));
                EXPECT_TRUE(list.Add(added.back()));
                EXPECT_FALSE(list.Add(added.back()));
            }
            if (growth == lw::NameList::kAtHead) std::reverse(added.begin(), added.end());
            EXPECT_EQ(list.Names(), added);
            for (const std::string& name : added) EXPECT_TRUE(list.Contains(name)) << name;
            EXPECT_FALSE(list.Contains("N" + std::to_string(length)));
            EXPECT_FALSE(list.Contains("Unknown"));
        }
    }
}

TEST_F(DependenciesTest, MeasurementsWaitingForAPointFollowTheirRecords)
{
    lw::pMeasureType sum = AddMeasure("Sum", "0", "MATH");
    sum->StorePointParam("P1", "A");
    lw::pMeasureType half = AddMeasure("Half", "0", "MATH");
    half->StorePointParam("P1", "A");
    half->StorePointParam("P2", "B");
    AddPoint(baseStyle(), "A");
    AddPoint(baseStyle(), "B");
    const auto waiting = [this](const std::string& point) {
        Names names;
        for (const lw::BufferedMeasure* record : drawing.MeasuresWaitingFor(point))
            names.push_back(record->measurement->Name);
        return names;
    };
    drawing.AnalyseDependencies();
    EXPECT_EQ(waiting("A"), (Names{"Half", "Sum"})) << "in the records' key order";
    EXPECT_EQ(waiting("B"), (Names{"Half"}));
    EXPECT_EQ(waiting("Nowhere"), Names{});
    sum->StorePointParam("P1", "B");  // seen once the records are made again
    drawing.ClearStyleDependencies(baseStyle());
    drawing.AnalyseStyle(baseStyle());
    EXPECT_EQ(waiting("A"), (Names{"Half"}));
    EXPECT_EQ(waiting("B"), (Names{"Half", "Sum"}));
    drawing.FindMeasure("Half")->points.Clear();  // and after any change of a list
    EXPECT_EQ(waiting("B"), (Names{"Sum"}));
}

// The whole project's pass leaves every record as analysing each style in turn leaves it: each style's
// analysis starts from empty measurement records, so of the logic points that hold a measurement only
// the last style's stay in its record, and the measurements' own dependencies are there once.
TEST_F(DependenciesTest, WholeAnalysisLeavesTheRecordsOfEveryStyleAnalysedInTurn)
{
    struct Case {
        const char* name;
        std::vector<int> logicStyles;  // the styles (in the pass's order) with a logic point on Waist
        bool duplicateName;            // a second measurement named Hip
    };
    const Case cases[] = {
        {"no logic point", {}, false},
        {"logic in the first style", {0}, false},
        {"logic in a middle style", {2}, false},
        {"logic in the last style", {4}, false},
        {"logic in every style", {0, 1, 2, 3, 4}, false},
        {"logic in two styles, a repeated name", {1, 3}, true},
    };
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.name);
        lw::NewProject();
        lw::pMeasureType waist = AddMeasure("Waist");
        lw::pMeasureType hip = AddMeasure("Hip");
        lw::pMeasureType sum = AddMeasure("Sum", "0", "MATH");
        sum->StorePointParam("P1", "A0");
        sum->StoreMeasureParam("M1", "Waist");
        lw::pMeasureType half = AddMeasure("Half", "0", "MATH");
        half->StorePointParam("P1", "A3");
        half->StoreMeasureParam("M1", "Sum");
        if (shape.duplicateName) AddMeasure("Hip", "2");
        // Five styles: the base piece's root with two children, a second piece's root and its child.
        std::vector<lw::StyleTree*> styles{&baseStyle()};
        styles.push_back(&AddStyle(baseStyle(), "Child1"));
        styles.push_back(&AddStyle(baseStyle(), "Child2"));
        lw::PieceType& second = AddPiece("Second");
        styles.push_back(second.Root);
        styles.push_back(&AddStyle(*second.Root, "Child3"));
        for (size_t s = 0; s < styles.size(); ++s) {
            const std::string n = std::to_string(s);
            AddPoint(*styles[s], "A" + n)->StorePointParam("P1", s ? "A" + std::to_string(s - 1) : "Start");
            AddPoint(*styles[s], "B" + n)->StoreMeasureParam("M1", "Hip");
            if (std::find(shape.logicStyles.begin(), shape.logicStyles.end(), s) == shape.logicStyles.end())
                continue;
            lw::pMacPointType logic = AddPoint(*styles[s], "If" + n, "If");
            logic->SetMeasureParam("Meas", "Hip");
            logic->False.push_back(waist);
            logic->True.push_back(hip);
        }

        lw::BufferedDrawing reference{0};
        for (lw::PieceType* piece : project().Pieces) {
            const auto pieceStyles = lw::StylesOfPiece(piece);
            for (lw::StyleTree* style : *pieceStyles) reference.AnalyseStyle(*style);
        }
        lw::BufferedDrawing whole{0};
        whole.AnalyseDependencies();

        for (const lw::pMeasureType& measure : project().Measurements) {
            SCOPED_TRACE(measure->Name);
            const lw::BufferedMeasure* made = whole.FindMeasure(measure->Name);
            const lw::BufferedMeasure* expected = reference.FindMeasure(measure->Name);
            ASSERT_NE(made, nullptr);
            ASSERT_NE(expected, nullptr);
            EXPECT_EQ(made->measurement, expected->measurement);
            EXPECT_EQ(made->points.Names(), expected->points.Names());
            EXPECT_EQ(made->measures.Names(), expected->measures.Names());
        }
        ASSERT_EQ(whole.PointList->size(), reference.PointList->size());
        for (size_t n = 0; n < reference.PointList->size(); ++n) {
            const lw::BufferedPoint& expected = reference.PointList->at(n);
            SCOPED_TRACE(expected.name);
            const lw::BufferedPoint* made = whole.PointList->Find(expected.name);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->points().Names(), expected.points().Names());
            EXPECT_EQ(made->measures.Names(), expected.measures.Names());
            const auto waiting = [](lw::BufferedDrawing& buffer, const std::string& point) {
                Names names;
                for (const lw::BufferedMeasure* record : buffer.MeasuresWaitingFor(point))
                    names.push_back(record->measurement->Name);
                return names;
            };
            EXPECT_EQ(waiting(whole, expected.name), waiting(reference, expected.name));
        }
        EXPECT_EQ(whole.JumpList.size(), reference.JumpList.size());
        const Names lastLogic =
            shape.logicStyles.empty() || shape.logicStyles.back() != 4 ? Names{} : Names{"If4"};
        EXPECT_EQ(whole.FindMeasure("Waist")->points.Names(), lastLogic);
    }
}

TEST_F(DependenciesTest, LongChain)
{
    // Each point depends on the one before it: the last one takes over the whole chain, and the
    // names it takes over come in the order of the earlier point's list (the last of it first).
    std::string previous = "Start";
    for (int n = 0; n < 300; ++n) {
        const std::string name = "P" + std::to_string(n);
        AddPoint(baseStyle(), name)->StorePointParam("P1", previous);
        previous = name;
    }
    drawing.AnalyseDependencies();
    EXPECT_EQ(drawing.PointList->Find("P299")->points().size(), 300u);
    EXPECT_EQ(PointsOf("P2"), (Names{"P0", "Start", "P1"}));
    EXPECT_EQ(PointsOf("P299").front(), "P297");
}

// Chains as repeated moves leave them: each moved point depends on the one it moved and on a start
// point of its own, all of them on "Start"; a code point in the middle names a moved point, so that the
// earlier records grow again. Every record's list comes in the order of the depth-first walk over the
// lists as they stood, however the walk gets there.
TEST_F(DependenciesTest, MovedChainsKeepTheWalkOrder)
{
    AddMovedChains(6, 4);
    drawing.AnalyseDependencies();
    const struct {
        const char* point;
        Names names;
    } cases[] = {
        {"Start", {}},
        {"M(1)", {"Start"}},
        {"K(1)", {"Start", "M(1)"}},
        {"B(1)", {"M(1)", "Start"}},
        {"M(2)", {"Start"}},
        {"K(2)", {"K(2)", "C", "M(1)", "K(1)", "Start", "M(2)"}},
        {"B(2)", {"M(2)", "Start", "M(1)", "B(1)"}},
        {"M(3)", {"Start"}},
        {"K(3)", {"M(2)", "K(1)", "M(1)", "K(2)", "Start", "M(3)"}},
        {"B(3)", {"K(2)", "K(1)", "B(3)", "C", "M(3)", "B(1)", "M(1)", "Start", "M(2)", "B(2)"}},
        {"M(4)", {"Start"}},
        {"K(4)", {"M(3)", "K(2)", "M(1)", "K(1)", "M(2)", "K(3)", "Start", "M(4)"}},
        {"B(4)", {"M(4)", "B(2)", "M(2)", "M(1)", "B(1)", "Start", "M(3)", "B(3)"}},
        {"C", {"B(2)", "B(1)", "M(3)", "B(3)", "M(2)", "K(1)", "Start", "M(1)", "K(2)"}},
        {"M(5)", {"Start"}},
        {"K(5)",
         {"M(4)", "K(3)", "K(1)", "B(3)", "B(1)", "M(1)", "M(2)", "B(2)", "C", "K(2)", "M(3)", "K(4)",
          "Start", "M(5)"}},
        {"B(5)",
         {"M(5)", "K(1)", "C", "K(2)", "B(3)", "M(3)", "B(1)", "M(1)", "M(2)", "B(2)", "Start", "M(4)",
          "B(4)"}},
        {"M(6)", {"Start"}},
        {"K(6)",
         {"M(5)", "K(4)", "B(3)", "M(3)", "B(1)", "B(2)", "C", "K(2)", "M(1)", "K(1)", "M(2)", "K(3)", "M(4)",
          "K(5)", "Start", "M(6)"}},
        {"B(6)",
         {"M(6)", "B(4)", "M(4)", "K(2)", "B(3)", "M(3)", "B(1)", "M(2)", "B(2)", "C", "M(1)", "K(1)",
          "Start", "M(5)", "B(5)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(PointsOf(c.point), c.names);
    }
}

// An analysis leaves its point lists to be made when they are asked for; a long chain's lists then
// cost nothing until one is asked for, and all lists of that analysis are made together.
TEST_F(DependenciesTest, ListsWaitUntilAsked)
{
    std::string previous = "Start";
    for (int n = 0; n < 20; ++n) {
        const std::string name = "P" + std::to_string(n);
        AddPoint(baseStyle(), name)->StorePointParam("P1", previous);
        previous = name;
    }
    drawing.AnalyseDependencies();
    const lw::BufferedPoint& last = *drawing.PointList->Find("P19");
    const lw::BufferedPoint& first = *drawing.PointList->Find("P0");
    EXPECT_TRUE(last.listAsItStands().empty());
    EXPECT_NE(last.pending, nullptr);
    EXPECT_EQ(last.points().size(), 20u);
    EXPECT_EQ(last.pending, nullptr);
    EXPECT_EQ(first.pending, nullptr) << "made with the list asked for";
    EXPECT_EQ(first.listAsItStands().Names(), (Names{"Start"}));
}

// Whatever the analyses in turn, and whenever lists are asked for, every record's list is the one that
// walking every list at once makes. Piece "Front" holds moved chains, a code point naming two moved
// points, a loop and a logic point with a code item and a point item; piece "Back" a chain of its own,
// a code point naming a point of Front and a point on a point of Front: its analysis reads lists that
// it did not make, so it walks them at once.
TEST_F(DependenciesTest, ListsMadeWhenAskedAreThoseWalkedAtOnce)
{
    AddMovedChains(5, 3);
    AddPoint(baseStyle(), "L")->StorePointParam("_Code", "M(2)");
    lw::pMacPointType logic = AddPoint(baseStyle(), "If1", "If");
    lw::pMacPointType inner = lw::MakePoint("Code");
    inner->SetNameRaw("Inner");
    inner->CodeData = "@Point[K(4)].X = 1;";
    logic->True.push_back(inner);
    lw::pMacPointType moved = lw::MakePoint("Dart");
    moved->SetNameRaw("B(2)");
    logic->False.push_back(moved);
    lw::PieceType& back = AddPiece("Back");
    AddPoint(*back.Root, "D")->StorePointParam("P1", "Start");
    AddPoint(*back.Root, "E")->StorePointParam("P1", "D");
    CodePoint(*back.Root, "F", "x[0] = @Point[E].X + @Point[K(3)].Y;");
    AddPoint(*back.Root, "G")->StorePointParam("P1", "B(4)");

    const auto analyses = [&](lw::BufferedDrawing& each, const std::function<void()>& between) {
        each.AnalyseDependencies();
        between();
        each.ClearStyleDependencies(baseStyle());
        each.AnalyseStyle(baseStyle());
        between();
        each.ClearStyleDependencies(*back.Root);
        each.AnalyseStyle(*back.Root);
        between();
        each.AnalyseStyle(baseStyle());  // without emptying its lists first
    };
    const auto lists = [](const lw::BufferedDrawing& each) {
        std::vector<Names> all;
        for (size_t n = 0; n < each.PointList->size(); ++n) {
            all.push_back({each.PointList->at(n).name + ":"});
            for (const std::string& name : each.PointList->at(n).points().Names()) all.back().push_back(name);
        }
        return all;
    };
    lw::BufferedDrawing walked(0);
    walked.DeferPointLists = false;
    analyses(walked, [] {});
    const std::vector<Names> expected = lists(walked);
    ASSERT_EQ(expected.size(), 24u);
    for (const bool askBetween : {false, true}) {
        SCOPED_TRACE(askBetween ? "lists asked for between the analyses" : "lists asked for at the end");
        lw::BufferedDrawing deferred(0);
        analyses(deferred, [&] {
            if (askBetween) lists(deferred);
        });
        EXPECT_EQ(deferred.PointList->Find("G")->pending, nullptr) << "Back's analysis walked at once";
        EXPECT_NE(deferred.PointList->Find("K(5)")->pending, nullptr) << "Front's waits";
        EXPECT_EQ(lists(deferred), expected);
    }
}

}  // namespace
}  // namespace lwtest
