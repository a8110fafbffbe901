// Points: construction, references and renames, names, logic conditions, code blocks, kinds and the
// walk over the usable points of earlier pieces.
#include "model/points.h"
#include "model/objects.h"

#include "model/writerservices.h"
#include "modelfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace lwtest {
namespace {

using lw::MakePoint;

// Each test sets up points, measurements or pieces in the fixture's project, calls the model and
// compares the texts, indexes and flags it gives back. Points made by MakePoint alone stay outside
// the project's styles, while AddPoint puts them in a style's list, where renames, the name table
// and the walk find them. Table-driven tests run their cases in one TEST_F, so state carries over
// between cases unless the loop makes a new project or point, and SCOPED_TRACE tells which case
// failed. ExampleLogic supplies the logic step that the condition tests vary, and the calls
// recorded by display show whether a rename asked for a refresh.
class PointsTest : public ModelTest {};

// The point-name table made again after an edit equals one made from nothing: a table that already
// held the names in order is kept, any other is made anew, and the indexes follow either.
TEST_F(PointsTest, PointNameTableAfterEachEditEqualsAFreshOne)
{
    struct Case {
        const char* name;
        std::function<void(lw::StyleTree& base, lw::StyleTree& child)> edit;
    };
    // Counts from zero and does no range check, so n must be below the length of the style's list.
    const auto point = [](lw::StyleTree& style, long n) { return *std::next(style.Data.Points.begin(), n); };
    const Case cases[] = {
        {"no edit", [](lw::StyleTree&, lw::StyleTree&) {}},
        {"a point renamed", [&](lw::StyleTree& base, lw::StyleTree&) { point(base, 1)->SetNameRaw("B2"); }},
        {"a point added", [](lw::StyleTree&, lw::StyleTree& child) { AddPoint(child, "E"); }},
        {"a point removed",
         [](lw::StyleTree& base, lw::StyleTree&) {
             base.Data.Points.erase(std::next(base.Data.Points.begin(), 2));
         }},
        {"two points swapped (B and C: C is met again later)",
         [](lw::StyleTree& base, lw::StyleTree&) {
             // Positions 2 and 3 both exist only because the base list holds at least one point
             // ahead of the three that the loop below adds; with just A, B and C, position 3 would
             // be the end iterator. The child has a C too, so the swap changes where that name is
             // first met while a later one stays in place.
             std::iter_swap(std::next(base.Data.Points.begin(), 2), std::next(base.Data.Points.begin(), 3));
         }},
        {"a name that another style has",
         [&](lw::StyleTree&, lw::StyleTree& child) { point(child, 1)->SetNameRaw("A"); }},
        {"a point named Start",
         [&](lw::StyleTree& base, lw::StyleTree&) { point(base, 0)->SetNameRaw("Start"); }},
        {"a logic step whose result places a point of its own",
         [](lw::StyleTree&, lw::StyleTree& child) {
             // E stands only in the step's True list and not in the child's own points, so the
             // table has to look inside logic steps to number it.
             lw::pMacPointType result = MakePoint("Cord");
             result->SetNameRaw("E");
             AddPoint(child, "Step", lw::kIfKind)->True.push_back(result);
         }},
    };
    // Hints kept from one table to the next, and from one project to the next, as an item keeps its
    // own: a stale one must still give the index a look-up without it gives.
    std::map<std::string, int> hints;
    // Turns the table into comparable text: the entries in order, then the index of each name. A
    // name that a case does not use is still asked for, so its answer is compared as well.
    const auto table = [this, &hints] {
        std::vector<std::string> text;
        for (const std::string* entry : project().PointNames) text.push_back(entry ? *entry : "(null)");
        for (const char* name : {"A", "B", "B2", "C", "D", "E"}) {
            const int index = project().PointNameIndex(name);
            // The look-up without a hint runs first and gives the expected index. A hint starts at
            // 0, the value operator[] makes for a new key, and later calls pass what earlier
            // tables left there.
            EXPECT_EQ(project().PointNameIndex(name, hints[name]), index) << name;
            text.push_back(std::string(name) + "=" + std::to_string(index));
        }
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new project for each case keeps one edit from reaching the next. The base reference is
        // taken only after NewProject, because one taken before would refer into the deleted
        // project.
        lw::DeleteProject();
        lw::NewProject();
        lw::StyleTree& base = baseStyle();
        auto* child = new lw::StyleTree;
        base.AppendChild(child);
        for (const char* name : {"A", "B", "C"}) AddPoint(base, name);
        for (const char* name : {"C", "D"}) AddPoint(*child, name);
        project().RebuildPointNameTable();
        // Without these look-ups the edit would meet a table whose indexes had not been asked for
        // yet, and indexes left stale by the rebuild would go unnoticed.
        table();  // the indexes are made
        c.edit(base, *child);
        project().RebuildPointNameTable();
        const std::vector<std::string> kept = table();
        // With the table emptied, the rebuild has no old order to keep, so its result is the
        // standard for the table that was rebuilt over existing entries.
        project().PointNames.Flush(true);
        project().RebuildPointNameTable();
        EXPECT_EQ(kept, table());
    }
}

// A point that a logic step's result places has its own index, as the window gives it when the file or
// the editor names it: after the names of every style's points, the steps in the walk's order, a step
// within the results after its own name. A result named like a style point shares that point's index, and
// a name that only a result still places stays in the table when a style point of that name goes.
TEST_F(PointsTest, PointNameTableNumbersTheNamesLogicResultsPlaceAfterTheStylePoints)
{
    lw::StyleTree& base = baseStyle();
    auto* child = new lw::StyleTree;
    base.AppendChild(child);
    for (const char* name : {"A", "B"}) AddPoint(base, name);
    lw::pMacPointType step = AddPoint(*child, "Step", lw::kIfKind);
    AddPoint(*child, "C");
    const auto result = [](const std::string& name, const std::string& kind) {
        lw::pMacPointType point = MakePoint(kind);
        point->SetNameRaw(name);
        return point;
    };
    // Inner is a step that is itself a result, and Flap sits in its False list, so the numbering
    // has to go down two levels and through both lists.
    lw::pMacPointType inner = result("Inner", lw::kIfKind);
    inner->False.push_back(result("Flap", lw::kCodeKind));
    step->True.push_back(lw::MakeMeasure("Extra", "1", "STATIC"));
    step->True.push_back(result("Vent", "Cord"));
    step->True.push_back(inner);
    step->False.push_back(result("A", "Cord"));
    step->False.push_back(result("Hood", "Cord"));
    project().PointNames.Flush(true);
    project().RebuildPointNameTable();
    std::vector<std::string> indexes;
    for (const char* name : {"A", "B", "Step", "C", "Vent", "Inner", "Flap", "Hood", "Extra", "Start"})
        indexes.push_back(std::string(name) + "=" + std::to_string(project().PointNameIndex(name)));
    // The style points take 1 to 4, with C before all results although its style lists it after
    // Step. Then come Vent 5, Inner 6 and Flap 7. The result A shares index 1 and uses up no
    // number, so Hood gets 8. Extra is a measurement and Start is not registered, so both give 0.
    EXPECT_EQ(indexes, (std::vector<std::string>{"A=1", "B=2", "Step=3", "C=4", "Vent=5", "Inner=6", "Flap=7",
                                                 "Hood=8", "Extra=0", "Start=0"}));
    // Eight names are numbered from 1, and the size is one more, as index 0 is the answer for a
    // name that is not in the table.
    EXPECT_EQ(project().PointArraySize(), 9);
    project().RebuildPointNameTable();
    EXPECT_EQ(project().PointNameIndex("Hood"), 8) << "a table in order is kept";
    project().DeletePointEverywhere("B");
    step->False.erase(std::prev(step->False.end()));  // Hood, named by no style point either
    // The result has to be gone before this call: RemovePointName keeps a name that something
    // still places, as Vent shows below.
    project().RemovePointName("Hood");
    project().RemovePointName("A");  // still a point of the base style
    project().RemovePointName("Vent");
    EXPECT_EQ(project().PointNameIndex("B"), 0);
    EXPECT_EQ(project().PointNameIndex("Hood"), 0);
    EXPECT_NE(project().PointNameIndex("A"), 0);
    EXPECT_NE(project().PointNameIndex("Vent"), 0) << "still placed by a result";
}

// A new point carries the name Start without entering it in the project's name table. IsNotIf
// follows the kind given to MakePoint: true for Dart, false for If.
TEST_F(PointsTest, NewPoint)
{
    lw::pMacPointType point = MakePoint("Dart");
    EXPECT_EQ(point->Name, "Start");
    EXPECT_EQ(point->Type, "Dart");
    EXPECT_TRUE(point->Vis);
    EXPECT_FALSE(point->UseParent);
    EXPECT_EQ(point->X, 0.0);
    EXPECT_EQ(point->Y, 0.0);
    EXPECT_TRUE(point->Points.head() == nullptr);
    EXPECT_EQ(point->ClassName(), "MacPointType");
    EXPECT_FALSE(project().PointNames.Contains("Start", false));
    EXPECT_TRUE(point->IsNotIf());
    EXPECT_FALSE(point->IsIf());
    EXPECT_FALSE(MakePoint("If")->IsNotIf());
}

TEST_F(PointsTest, SetNameRawRegistersEveryNameButStart)
{
    lw::pMacPointType point = MakePoint("Dart");
    point->SetNameRaw("A");
    // Giving the same point a second name leaves A in the table, so SetNameRaw adds names but does
    // not take the old one out.
    point->SetNameRaw("Start");
    EXPECT_TRUE(project().PointNames.Contains("A", false));
    EXPECT_FALSE(project().PointNames.Contains("Start", false));
}

TEST_F(PointsTest, ReferenceScans)
{
    struct Case {
        const char* code;
        bool usesA;
    };
    // A reference counts only as the exact text "@Point[", the name and "]". The keyword's case
    // matters, a blank inside the brackets belongs to the name, and the closing bracket keeps A
    // from matching AA.
    const Case cases[] = {{"@Point[A].X", true}, {"@point[A]", false},  {"@Point[AA].X", false},
                          {"@Point[ A]", false}, {"x=@Point[A]", true}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        lw::pMacPointType point = MakePoint("Code");
        // The point needs a name other than A, since a point is not counted as using itself.
        point->Name = "P";
        point->CodeData = c.code;
        EXPECT_EQ(point->UsesPoint("A"), c.usesA);
    }
    lw::pMacPointType point = MakePoint("Code");
    point->CodeData = "@Object[Front].Hide = @Measure[Waist].Value";
    EXPECT_TRUE(point->UsesObject("Front"));
    // Fron and Wais are the names without their last letter; a search that ignored the closing
    // bracket would find them.
    EXPECT_FALSE(point->UsesObject("Fron"));
    EXPECT_TRUE(point->UsesMeasure("Waist"));
    EXPECT_FALSE(point->UsesMeasure("Wais"));
}

TEST_F(PointsTest, PointDoesNotUseItself)
{
    lw::pMacPointType point = MakePoint("Code");
    point->Name = "A";
    // Both ways of naming a point are set, a reference in code and a point parameter, so the
    // exclusion of the point's own name must cover each.
    point->CodeData = "@Point[A].X";
    point->SetPointParam("From", "A");
    EXPECT_FALSE(point->UsesPoint("A"));
}

TEST_F(PointsTest, UsesThroughResultItems)
{
    lw::pMacPointType logic = MakePoint("If");
    logic->Name = "L";
    lw::pMacPointType inner = MakePoint("Code");
    inner->Name = "Inner";
    inner->CodeData = "@Object[Back].Hide";
    lw::pMeasureType step = lw::MakeMeasure("Step", "1", "DIST");
    step->SetPointParam("From", "B");
    logic->True.push_back(inner);
    logic->False.push_back(step);
    // Nothing reads Inner here: a step counts as using the names of its own result items, and the
    // same holds for the measurement Step below.
    EXPECT_TRUE(logic->UsesPoint("Inner"));
    EXPECT_TRUE(logic->UsesPoint("B"));
    EXPECT_TRUE(logic->UsesObject("Back"));
    EXPECT_TRUE(logic->UsesMeasure("Step"));
    EXPECT_FALSE(logic->UsesMeasure("Other"));
}

TEST_F(PointsTest, AlwaysTrueLogicPointDoesNotUseItsMeasurement)
{
    lw::pMacPointType logic = MakePoint("If");
    logic->SetMeasureParam("Meas", "Waist");
    EXPECT_TRUE(logic->UsesMeasure("Waist"));
    logic->SetConstant("AlwaysTrue", 1);
    // Once the step always holds, its measurement takes no part in the condition, so the parameter
    // is still set but no longer counts as a use.
    EXPECT_FALSE(logic->UsesMeasure("Waist"));
    EXPECT_EQ(logic->ConditionCode(true), "1 == 1");
    EXPECT_EQ(logic->ConditionCode(false), "");
    EXPECT_EQ(logic->ConditionText(), "true");
    // Typed code is searched for references even while AlwaysTrue is set, so Waist counts as used
    // again.
    logic->CodeData = "@Measure[Waist].Value > 1";
    EXPECT_TRUE(logic->UsesMeasure("Waist"));
}

// The names an item lists as read are exactly those UsesMeasure finds, for every name without "]": in
// code (a reference inside another, one left open, a near miss), in results (a measurement among them,
// a step within a step), behind a step that always holds, and in an object's variables and offsets.
TEST_F(PointsTest, MeasureNamesReadAreThoseUsesMeasureFinds)
{
    const std::vector<std::string> candidates = {"Waist", "Wais",         "Hip", "Step", "Inner",
                                                 "Deep",  "@Measure[Hip", "A[B", "",     " Hip",
                                                 "Meas",  "(None)",       "Knee"};
    // Compares in both directions. The first loop finds candidates on which the two methods
    // disagree; the second finds listed names that UsesMeasure denies, including names outside the
    // candidates. The parameter is generic because points and objects both go through it.
    const auto check = [&](const auto& item, const std::string& label) {
        SCOPED_TRACE(label);
        std::unordered_set<std::string> names;
        item.AddMeasureNamesRead(names);
        for (const std::string& name : candidates)
            EXPECT_EQ(item.UsesMeasure(name), names.count(name) > 0) << name;
        for (const std::string& name : names) EXPECT_TRUE(item.UsesMeasure(name)) << name;
    };
    // A name runs from the opening bracket to the next "]". In "@Measure[@Measure[Hip]].Value" the
    // outer reference therefore reads the name "@Measure[Hip" and the inner one reads Hip, so both
    // are expected. "@Measure[]" reads the empty name, and "@Measure[Hip" without a closing
    // bracket reads nothing.
    for (const char* code :
         {"@Measure[Waist].Value", "@Measure[@Measure[Hip]].Value", "@Measure[Hip",
          "@Measure[A[B].Value + @Measure[ Hip]", "x = @Measure[].Value", "@measure[Hip]"}) {
        lw::pMacPointType point = MakePoint("Code");
        point->CodeData = code;
        check(*point, code);
    }
    // Each name comes in by another way: Knee by the step's own parameter, Deep by the inner
    // step's code, Inner and Hip by a measurement two levels down, Step by the False list.
    lw::pMacPointType logic = MakePoint("If");
    logic->SetMeasureParam("Meas", "Knee");
    lw::pMacPointType inner = MakePoint("If");
    inner->CodeData = "@Measure[Deep].Value > 1";
    lw::pMeasureType deeper = lw::MakeMeasure("Inner", "1", "DIST");
    deeper->SetMeasureParam("M1", "Hip");
    inner->True.push_back(deeper);
    logic->True.push_back(inner);
    logic->False.push_back(lw::MakeMeasure("Step", "1", "DIST"));
    check(*logic, "a logic step with results");
    // The flag takes Knee out of what the step uses, so the list has to leave it out as well.
    logic->SetConstant("AlwaysTrue", 1);
    check(*logic, "the same, always holding");
    // An object reads measurements outside any code text: Waist through a variable and Hip through
    // the offset of a vertex.
    lw::ObjectType object;
    object.Variables.AddAtTail(new lw::MeasVarType("Offset"));
    object.Variables.PeekHead()->Measure = "Waist";
    auto* vertex = new lw::ConnectionType(&object, nullptr, "A");
    vertex->YOffset.Measure = "Hip";
    object.Connections.AddAtTail(vertex);
    check(object, "an object");
}

TEST_F(PointsTest, RenameRewritesCodeParametersAndMeasurementsEverywhere)
{
    lw::pMacPointType a = AddPoint(baseStyle(), "A");
    lw::pMacPointType user = AddPoint(baseStyle(), "U", "Code");
    // AA stands beside A to show that only the whole bracketed name is replaced.
    user->CodeData = "y = @Point[A].Y + @Point[AA].Y;";
    user->SetPointParam("From", "A");
    lw::PieceType& back = AddPiece("Back");
    // The reference from another piece has to change too, so the rename cannot stop at the style
    // that holds the point.
    lw::pMacPointType later = AddPoint(*back.Root, "V", "Code");
    later->CodeData = "@Point[A].Y";
    lw::pMeasureType measure = AddMeasure("D", "1", "DIST");
    measure->SetPointParam("From", "A");

    // The second argument is passed on to RefreshIfChanged as its first one; the next test passes
    // false and sees "false" there.
    a->Rename("B", true);
    EXPECT_EQ(a->Name, "B");
    EXPECT_EQ(user->CodeData, "y = @Point[B].Y + @Point[AA].Y;");
    EXPECT_EQ(user->GetPointParam("From"), "B");
    EXPECT_EQ(later->CodeData, "@Point[B].Y");
    EXPECT_EQ(measure->GetPointParam("From"), "B");
    EXPECT_TRUE(project().PointNames.Contains("B", false));
    ASSERT_EQ(display.CallCount("RefreshIfChanged"), 1);
    EXPECT_EQ(display.LastCall("RefreshIfChanged").args[0], "true");
}

TEST_F(PointsTest, RenameIsOnePassLeftToRight)
{
    lw::pMacPointType a = AddPoint(baseStyle(), "A");
    lw::pMacPointType user = AddPoint(baseStyle(), "U", "Code");
    user->CodeData = "@Point[A]";
    // The new name contains "]", so the rewritten text "@Point[A]x]" again holds "@Point[A]". A
    // search that started over after each replacement would match it again without end; going on
    // behind the inserted text replaces it once.
    a->Rename("A]x", false);
    EXPECT_EQ(user->CodeData, "@Point[A]x]");
    EXPECT_EQ(display.LastCall("RefreshIfChanged").args[0], "false");
}

TEST_F(PointsTest, RenameOfAStartNamedPointOnlySetsTheName)
{
    lw::pMacPointType fresh = MakePoint("Dart");
    // Pushed into the list directly, so that the point keeps the name Start it was made with.
    baseStyle().Data.Points.push_back(fresh);
    lw::pMacPointType user = AddPoint(baseStyle(), "U", "Code");
    user->CodeData = "@Point[Start].X";
    user->SetPointParam("From", "Start");
    // Start is the name a new point carries before it gets its own, so references to Start are not
    // taken as references to this point. They stay as they are, and no refresh is asked for.
    fresh->Rename("New");
    EXPECT_EQ(fresh->Name, "New");
    EXPECT_EQ(user->CodeData, "@Point[Start].X");
    EXPECT_EQ(user->GetPointParam("From"), "Start");
    EXPECT_EQ(display.CallCount("RefreshIfChanged"), 0);
}

TEST_F(PointsTest, RenameOfANewNamelessPointOnlySetsTheName)
{
    lw::pMacPointType fresh = MakePoint("Dart");
    fresh->SetNameRaw("");
    lw::pMacPointType user = AddPoint(baseStyle(), "U", "Dart");
    // An empty parameter equals the point's empty old name. If the rename replaced references
    // here, each unset From in the project would turn into New.
    user->SetPointParam("From", "");
    lw::pMeasureType measure = AddMeasure("D", "1", "DIST");
    measure->SetPointParam("From", "");
    fresh->Rename("New");
    EXPECT_EQ(fresh->Name, "New");
    EXPECT_EQ(user->GetPointParam("From"), "");
    EXPECT_EQ(measure->GetPointParam("From"), "");
    EXPECT_EQ(display.CallCount("RefreshIfChanged"), 0);
}

TEST_F(PointsTest, RenameReferencePassesOverMeasurements)
{
    lw::pMacPointType logic = MakePoint("If");
    logic->CodeData = "@Object[Old].Hide";
    lw::pMacPointType inner = MakePoint("Code");
    inner->CodeData = "@Object[Old].Object";
    lw::pMeasureType step = lw::MakeMeasure("Old", "1", "STATIC");
    logic->True.push_back(inner);
    logic->True.push_back(step);
    // The rename goes down into the results and rewrites code there, but a measurement among them
    // keeps its name even when it equals the old one, since the keyword asks for objects.
    logic->RenameReference("@Object", "Old", "New");
    EXPECT_EQ(logic->CodeData, "@Object[New].Hide");
    EXPECT_EQ(inner->CodeData, "@Object[New].Object");
    EXPECT_EQ(step->Name, "Old");
}

TEST_F(PointsTest, NameLimits)
{
    // This point is in another piece and in capitals, so refusing "waist" below shows that names
    // must differ across pieces and regardless of case.
    AddPoint(*AddPiece("Back").Root, "WAIST");
    lw::pMacPointType point = AddPoint(baseStyle(), "P");
    struct Case {
        std::string name;
        bool acceptable;
    };
    // The longest name accepted has 80 characters. A blank in front counts: with 79 letters it
    // makes 80 and passes, with 80 letters it makes 81 and fails. A name of nothing but white
    // space is refused at any length.
    const Case cases[] = {{std::string(80, 'a'), true},
                          {std::string(81, 'a'), false},
                          {" " + std::string(79, 'a'), true},
                          {" " + std::string(80, 'a'), false},  // never trimmed before counting
                          {"", false},
                          {"   ", false},
                          {"\t\n", false},
                          {"waist", false},
                          {"p", false},  // its own name in another case
                          {"Q", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(point->IsNameAcceptable(c.name), c.acceptable);
    }
}

// The logic point of the examples: left bound HighEnd 10, "<"; Waist; "<=" Hip / 2.
lw::pMacPointType ExampleLogic(bool withLeft)
{
    lw::pMacPointType logic = MakePoint("If");
    // The High parameters form the left bound and the Low ones the right. With "(None)" as its
    // measurement the left bound can only be a constant, and it exists only when LeftConstNotEmpty
    // is set beside the value.
    logic->SetMeasureParam("HighMeas", "(None)");
    if (withLeft) {
        logic->SetConstant("HighEnd", 10);
        logic->SetConstant("LeftConstNotEmpty", 1);
    }
    logic->SetStringParam("HighLogic", "<");
    logic->SetMeasureParam("Meas", "Waist");
    logic->SetMeasureParam("LowMeas", "Hip");
    logic->SetConstant("LowDiv", 2);
    logic->SetStringParam("LowLogic", "<=");
    return logic;
}

// ConditionCode(true) gives the first comparison and ConditionCode(false) the second. When only
// one bound is set, that comparison moves to the first place whichever side it is on, and the
// second is empty. HighLogic stays set without a left bound and has no effect.
TEST_F(PointsTest, ConditionCases)
{
    lw::pMacPointType both = ExampleLogic(true);
    EXPECT_EQ(both->ConditionText(), "if 10 < Waist <= Hip/2");
    EXPECT_EQ(both->ConditionCode(true), "10 < @Measure[Waist].Value");
    EXPECT_EQ(both->ConditionCode(false), "@Measure[Waist].Value <= @Measure[Hip].Value/2");
    lw::pMacPointType right = ExampleLogic(false);
    EXPECT_EQ(right->ConditionCode(true), "@Measure[Waist].Value <= @Measure[Hip].Value/2");
    EXPECT_EQ(right->ConditionCode(false), "");
    EXPECT_EQ(right->ConditionText(), "if Waist <= Hip/2");
}

// A logic point tests something only when it has typed code, "always true" or a measurement; bounds
// alone, or blank code, are no condition.
TEST_F(PointsTest, HasConditionOnlyWithSomethingToTest)
{
    struct Case {
        const char* name;
        std::function<void(lw::MacPointType&)> set;
        bool condition;
    };
    const Case cases[] = {
        {"a new logic point", [](lw::MacPointType&) {}, false},
        {"the empty measurement", [](lw::MacPointType& p) { p.SetMeasureParam("Meas", "(None)"); }, false},
        {"bounds without a measurement",
         [](lw::MacPointType& p) {
             // Both parts of a left bound are given, a measurement and a constant, but Meas, the
             // value they would be compared with, is missing.
             p.SetMeasureParam("HighMeas", "Hip");
             p.SetConstant("LeftConstNotEmpty", 1);
             p.SetConstant("HighEnd", 10);
         },
         false},
        {"blank code", [](lw::MacPointType& p) { p.CodeData = " \r\n\t "; }, false},
        {"a measurement", [](lw::MacPointType& p) { p.SetMeasureParam("Meas", "Waist"); }, true},
        {"always true", [](lw::MacPointType& p) { p.SetConstant("AlwaysTrue", 1); }, true},
        {"typed code", [](lw::MacPointType& p) { p.CodeData = "a > 1"; }, true},
        {"the example", [](lw::MacPointType& p) { p.CopyFrom(*ExampleLogic(true)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::pMacPointType logic = MakePoint("If");
        c.set(*logic);
        EXPECT_EQ(logic->HasCondition(), c.condition);
    }
}

TEST_F(PointsTest, ConditionWithMeasuredLeftBound)
{
    lw::pMacPointType logic = ExampleLogic(true);
    logic->SetMeasureParam("HighMeas", "Chest");
    // A divisor of 1 is not written out, and the constant is now added to the measurement: Chest
    // with 10 gives "Chest+10".
    logic->SetConstant("HighDiv", 1);
    // Without its measurement the right bound drops out, although LowDiv and LowLogic are still
    // set.
    logic->SetMeasureParam("LowMeas", "(None)");
    EXPECT_EQ(logic->ConditionCode(true), "@Measure[Chest].Value+10 < @Measure[Waist].Value");
    EXPECT_EQ(logic->ConditionCode(false), "");
    EXPECT_EQ(logic->ConditionText(), "if Chest+10 < Waist");
    logic->SetMeasureParam("Meas", "(None)");
    EXPECT_EQ(logic->ConditionText(), "");
}

TEST_F(PointsTest, TypedConditionWins)
{
    lw::pMacPointType logic = ExampleLogic(true);
    // The code form keeps the typed blanks as they are, while the text form trims them and puts no
    // "if" in front.
    logic->CodeData = "  x > 1 ";
    EXPECT_EQ(logic->ConditionCode(true), "  x > 1 ");
    EXPECT_EQ(logic->ConditionCode(false), "");
    EXPECT_EQ(logic->ConditionText(), "x > 1");
}

// A translator that marks what it translated and writes the result back, as the writer's does.
class MarkingTranslator : public lw::LWParseMacro {
public:
    // Overwrites its argument as well as returning the result, so a caller that passed a point's
    // own code would find that code changed.
    std::string TranslateMembers(std::string& text) override
    {
        text = "<" + text + ">";
        return text;
    }
};

TEST_F(PointsTest, CodeBlockOfEmptyCode)
{
    lw::pMacPointType point = MakePoint("Code");
    point->Name = "F";
    MarkingTranslator translator;
    // Empty code is replaced by a lone semicolon on its own line, and the marks are missing, so
    // what the translator returns has no part in the block.
    EXPECT_EQ(point->CodeBlock(translator), "// Being F\n  ;\n\n// Ending F\n");
}

TEST_F(PointsTest, CodeBlockTranslatesACopyOfTheCode)
{
    lw::pMacPointType point = MakePoint("Code");
    point->Name = "F";
    point->CodeData = "x = @Point[A].X;";
    MarkingTranslator translator;
    EXPECT_EQ(point->CodeBlock(translator), "// Being F\n<x = @Point[A].X;>\n// Ending F\n");
    EXPECT_EQ(point->CodeData, "x = @Point[A].X;");
    // A second call must give the same block; had the first changed CodeData, the marks would now
    // be doubled as "<<" and ">>".
    EXPECT_EQ(point->CodeBlock(translator), "// Being F\n<x = @Point[A].X;>\n// Ending F\n");
}

TEST_F(PointsTest, PointKindFromCode)
{
    struct Case {
        int code;
        const char* kind;
    };
    // Codes 1 to 15 each have a kind. 0 and 16, just outside that range, and the negative code
    // fall back to Start.
    const Case cases[] = {{1, "Dart"},    {2, "Cord"},    {3, "Cent"},        {4, "Right"},    {5, "Rect"},
                          {6, "Cont"},    {7, "Inter"},   {8, "LinePnt"},     {9, "LineCirc"}, {10, "Rotate"},
                          {11, "Mirror"}, {12, "Corner"}, {13, "RotateDist"}, {14, "Resize"},  {15, "Move"},
                          {0, "Start"},   {16, "Start"},  {-1, "Start"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(lw::PointKindFromCode(c.code), c.kind);
    }
}

TEST_F(PointsTest, CopyFromAMeasurementCopiesOnlyTheBase)
{
    lw::pMacPointType point = MakePoint("Code");
    point->CodeData = "keep";
    point->Vis = false;
    lw::pMeasureType measure = lw::MakeMeasure("M", "3", "STATIC");
    point->CopyFrom(*measure);
    EXPECT_EQ(point->CodeData, "keep");
    EXPECT_FALSE(point->Vis);
    EXPECT_EQ(point->Name, "M");
    EXPECT_EQ(point->Type, "STATIC");
    // The text "3" given to MakeMeasure is kept as the constant OrigValue, and constants belong to
    // the part that points and measurements share, so it is copied along with the name and the
    // type.
    EXPECT_EQ(point->GetConstant("OrigValue", 0), 3);
}

TEST_F(PointsTest, CloneOfALogicPointHasItsOwnItems)
{
    lw::pMacPointType logic = MakePoint("If");
    logic->Name = "L";
    logic->X = 5;
    logic->UseParent = true;
    lw::pMacPointType inner = MakePoint("Code");
    inner->CodeData = "a";
    logic->True.push_back(inner);
    logic->False.push_back(lw::MakeMeasure("M", "1", "MATH"));
    std::unique_ptr<lw::LoomwiseRoot> clone = logic->Clone();
    auto* copy = dynamic_cast<lw::MacPointType*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // The clone starts at 0 and does not take over the 5 set above, whereas UseParent is carried
    // over.
    EXPECT_EQ(copy->X, 0.0);
    EXPECT_TRUE(copy->UseParent);
    ASSERT_EQ(copy->True.size(), 1u);
    ASSERT_EQ(copy->False.size(), 1u);
    // The lists hold pointers, so copying the lists alone would leave both steps sharing one item,
    // and the edit below would show in the original.
    EXPECT_NE(copy->True.front(), logic->True.front());
    auto* copiedInner = dynamic_cast<lw::MacPointType*>(copy->True.front().get());
    ASSERT_NE(copiedInner, nullptr);
    copiedInner->CodeData = "changed";
    EXPECT_EQ(inner->CodeData, "a");
    EXPECT_TRUE(copy->False.front()->IsMeasure());
    // Copying a step onto itself must not empty or double its lists, as would happen if they were
    // cleared or appended to before the source was read.
    logic->CopyFrom(*logic);
    EXPECT_EQ(logic->True.size(), 1u);
}

TEST_F(PointsTest, ResultItemsAreFoundByTheirListText)
{
    // With this setting on, a formula whose WaterFall constant is not set gets "* " in front of
    // its list text, and setting the constant takes the mark away.
    project().WaterfallIf = true;
    lw::pMacPointType logic = MakePoint("If");
    lw::pMeasureType formula = lw::MakeMeasure("Half", "1", "MATH");
    formula->SetMeasureParam("To", "Waist");
    formula->SetConstant("ToScale", 2);
    lw::pMacPointType inner = MakePoint("Code");
    inner->Name = "Inner";
    logic->True.push_back(formula);
    logic->False.push_back(inner);
    EXPECT_EQ(lw::LoomwiseRoot::ResultListText(*formula), "* Half = Waist/2");
    // The search compares the whole list text, mark and formula included. Each method looks only
    // in its own list, so Inner, a False item, is not found among the True ones.
    EXPECT_EQ(logic->FindTrueItem("* Half = Waist/2"), formula);
    EXPECT_EQ(logic->FindFalseItem("Inner"), inner);
    EXPECT_EQ(logic->FindTrueItem("Inner"), nullptr);
    formula->SetConstant("WaterFall", 1);
    EXPECT_EQ(lw::LoomwiseRoot::ResultListText(*formula), "Half = Waist/2");
}

std::string Walk(lw::StyleTree& style, bool useSelected)
{
    std::string names;
    // An iterator that is invalid from the start gives an empty text, which is how the tests see
    // that there is nothing to walk.
    for (lw::AllPointIter it(&style, useSelected); it.IsValid(); it.Next())
        names += (names.empty() ? "" : " ") + it.Get()->Name;
    return names;
}

TEST_F(PointsTest, AllPointIterWalksEarlierPiecesWithoutShadowedPoints)
{
    AddPoint(baseStyle(), "A");
    AddPoint(baseStyle(), "B");
    AddPoint(baseStyle(), "C");
    auto* child = new lw::StyleTree;
    child->Data.Caption = "Base Short";
    AddPoint(*child, "D");
    baseStyle().AppendChild(child);
    // Style numbers count from 0 for the base style, so 1 selects the child, and a walk over
    // selected styles meets D in place of A, B and C.
    firstPiece().SelectedStyleNumber = 1;

    lw::PieceType& empty = AddPiece("Empty");
    empty.Root->Data.Points.Clear();  // a style without points is passed over
    lw::PieceType& back = AddPiece("Back");
    AddPoint(*back.Root, "B");
    AddPoint(*back.Root, "E");
    lw::PieceType& sleeve = AddPiece("Sleeve");
    AddPoint(*sleeve.Root, "E");

    EXPECT_EQ(Walk(baseStyle(), true), "");
    // Back has a B of its own, which hides the earlier one and leaves A and C. From Sleeve the
    // walk gives B twice, once from each earlier piece: only a name in the starting style hides a
    // point, so E is left out but the two Bs do not hide each other.
    EXPECT_EQ(Walk(*back.Root, false), "A C");
    EXPECT_EQ(Walk(*back.Root, true), "D");
    EXPECT_EQ(Walk(*sleeve.Root, false), "A B C B");
}

TEST_F(PointsTest, AllPointIterOverAStyleOfNoPieceWalksAllPieces)
{
    AddPoint(baseStyle(), "A");
    AddPoint(*AddPiece("Back").Root, "B");
    // The style is attached to no piece, so there is none at which the walk would stop, and it
    // goes through all of them.
    lw::StyleTree loose;
    loose.Data.Caption = "Nowhere";
    EXPECT_EQ(Walk(loose, false), "A B");
}

}  // namespace
}  // namespace lwtest
