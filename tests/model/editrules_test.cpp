// The editing rules: valid and free names, the refusal messages of the reference checks, deletion,
// purging (checked against a walk that starts again after every removal) and renames across the project.
#include "foundation/numbers.h"
#include "model/iterators.h"
#include "model/namescopes.h"
#include "model/objects.h"
#include "modelfixture.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace lwtest {
namespace {

class EditRulesTest : public ModelTest {
protected:
    // The child is made with new and handed to the parent; the tests use the returned reference
    // and never delete it.
    lw::StyleTree& AddChildStyle(lw::StyleTree& parent, const std::string& caption)
    {
        auto* child = new lw::StyleTree;
        child->Data.Caption = caption;
        parent.AppendChild(child);
        return *child;
    }

    // Joins the names in list order, so one comparison checks both content and order. A name with
    // a space in it would blur the borders.
    static std::string Names(const lw::StringList& list)
    {
        std::string names;
        for (const std::string* name : list) names += (names.empty() ? "" : " ") + *name;
        return names;
    }

    // The text starts with "(None)", the entry a project's measurement list already holds before a
    // test adds any.
    std::string MeasureNames()
    {
        std::string names;
        for (const lw::pMeasureType& measure : project().Measurements)
            names += (names.empty() ? "" : " ") + measure->Name;
        return names;
    }
};

// Objects and measurements are separate name spaces: an object Front leaves Front free for a
// measurement, and Bust the other way round. The exception lets an item keep its own name while it
// is being edited.
TEST_F(EditRulesTest, NameValidity)
{
    AddObject(baseStyle(), "Front");
    AddMeasure("Bust");
    const std::string eighty(80, 'a');
    struct Case {
        std::string name;
        std::optional<std::string> except;
        bool object;
        bool measure;
    };
    // The limits lie at 80 characters (accepted) and 81 (refused). Empty is refused but blanks
    // alone pass, and letter case counts, so "front" is valid beside Front. "(None)" is refused
    // only for measurements, whose list has an entry of that name.
    const Case cases[] = {
        {eighty, std::nullopt, true, true},   {eighty + "a", std::nullopt, false, false},
        {"", std::nullopt, false, false},     {"   ", std::nullopt, true, true},
        {"Front", std::nullopt, false, true}, {"Front", "Front", true, true},
        {"front", std::nullopt, true, true},  {"Bust", std::nullopt, true, false},
        {"Bust", "Bust", true, true},         {"(None)", std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.name + "' except " + c.except.value_or("none"));
        EXPECT_EQ(project().IsValidObjectName(c.name, c.except), c.object);
        EXPECT_EQ(project().IsValidMeasureName(c.name, c.except), c.measure);
    }
}

// A measurement among a step's results writes its name: a name no measurement has (BustEase, and Deep in a
// step within the results) is taken for measurements as a measurement's name is, except for the name
// itself; the letter case counts, as it does for measurements.
TEST_F(EditRulesTest, ANameAStepsMeasurementResultWritesIsTakenForMeasurements)
{
    const lw::pMeasureType bust = AddMeasure("Bust", "34");
    const lw::pMacPointType check = AddPoint(baseStyle(), "BustCheck", lw::kIfKind);
    check->True.push_back(lw::MakeMeasure("BustEase", "0", "MATH"));
    check->True.push_back(lw::MakeMeasure("Bust", "0", "MATH"));  // modifies Bust
    // A step inside the False results of BustCheck: finding Deep means the search has to go down
    // into nested steps, and into both branches.
    const lw::pMacPointType inner = lw::MakePoint(lw::kIfKind);
    inner->Name = "Inner";
    inner->False.push_back(lw::MakeMeasure("Deep", "0", "MATH"));
    check->False.push_back(inner);
    struct Case {
        const char* name;
        std::optional<std::string> except;
        bool valid;
    };
    // The exception excuses only the very same name: BustEase stays refused when Bust is excepted.
    // Inner is valid because it names a step, not a measurement.
    const Case cases[] = {
        {"BustEase", std::nullopt, false}, {"BustEase", "Bust", false},   {"BustEase", "BustEase", true},
        {"Deep", std::nullopt, false},     {"Bust", "Bust", true},        {"Bust", std::nullopt, false},
        {"bustease", "Bust", true},        {"Waist", std::nullopt, true}, {"Inner", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " except " + c.except.value_or("none"));
        EXPECT_EQ(project().IsValidMeasureName(c.name, c.except), c.valid);
        // IsMeasureNameTaken and IsNameAcceptable take no exception, so only the rows without one
        // can be compared. Bust therefore refuses even its own name here.
        if (!c.except) {
            EXPECT_EQ(project().IsMeasureNameTaken(c.name), !c.valid);
            EXPECT_EQ(bust->IsNameAcceptable(c.name), c.valid);  // the measurement editors' question
        }
    }
    EXPECT_EQ(project().UniqueMeasureName("BustEase"), "BustEase(2)");
    EXPECT_EQ(project().UniqueMeasureName("Deep"), "Deep(2)");
    // Once a result writes BustEase(2) as well, that number is taken too and the next free one is
    // 3.
    check->True.push_back(lw::MakeMeasure("BustEase(2)", "0", "MATH"));
    EXPECT_EQ(project().UniqueMeasureName("BustEase"), "BustEase(3)");
    // Names come in the order they are met: the True results, then the False ones with the nested
    // step's results. Bust is listed although it is also a measurement of the project, and Inner
    // is not.
    EXPECT_EQ(lw::NamesResultsWrite(project()),
              (std::vector<std::string>{"BustEase", "Bust", "BustEase(2)", "Deep"}));
}

// Runs one wish through the three name makers side by side, because they differ in how they read a
// number in brackets and in whether letter case counts.
TEST_F(EditRulesTest, FreeNames)
{
    AddObject(baseStyle(), "Front");
    AddObject(baseStyle(), "Sleeve");
    AddObject(baseStyle(), "Sleeve(2)");
    AddObject(baseStyle(), "X");
    AddObject(baseStyle(), "Cuff(5)");
    // With points 1 and 2 present, an empty wish for a point gives "3"; an empty wish for an
    // object or a measurement stays empty.
    AddPoint(baseStyle(), "1");
    AddPoint(baseStyle(), "2");
    AddPoint(baseStyle(), "Sleeve");
    AddPoint(baseStyle(), "X");
    AddPoint(baseStyle(), "Cuff(5)");
    for (const char* name : {"New", "New(2)", "Sleeve", "X", "Cuff(5)"}) AddMeasure(name);
    AddObject(baseStyle(), "Big(2147483647)");  // counting on from the largest number a wish holds
    AddPoint(baseStyle(), "Big(2147483647)");
    AddMeasure("Big(2147483647)");
    struct Case {
        const char* wanted;
        const char* object;
        const char* point;
        const char* measure;
    };
    // Objects ignore case here, so "front" becomes front(2) beside Front. For objects and points a
    // 0 is dropped: X(0) becomes X, which is taken, so X(2). Measurements keep 0 and treat 1 as
    // the bare name: Pocket(1) becomes Pocket, and X(1) becomes X(2) because X is taken. Text that
    // is no number reads as 0, 1e1 as 10 and 2.9 as 2. "Hem(" has no closing bracket and stays
    // whole.
    const Case cases[] = {
        {"", "", "3", ""},
        {"New", "New", "New", "New(3)"},
        {"front", "front(2)", "front", "front"},
        {"Sleeve", "Sleeve(3)", "Sleeve(2)", "Sleeve(2)"},
        {"Pocket(1)", "Pocket(1)", "Pocket(1)", "Pocket"},
        {"X(1)", "X(1)", "X(1)", "X(2)"},
        {"X(0)", "X(2)", "X(2)", "X(0)"},
        {"Cuff(5)", "Cuff(6)", "Cuff(6)", "Cuff(6)"},
        {"Cuff(abc)", "Cuff", "Cuff", "Cuff(0)"},
        {"Cuff(info)", "Cuff", "Cuff", "Cuff(0)"},
        {"Cuff(-)", "Cuff", "Cuff", "Cuff(0)"},
        {"Cuff(1e1)", "Cuff(10)", "Cuff(10)", "Cuff(10)"},
        {"Cuff(2.9)", "Cuff(2)", "Cuff(2)", "Cuff(2)"},
        {"A)B(C", "A)B", "A)B", "A)B(0)"},
        {"Hem(", "Hem(", "Hem(", "Hem("},
        {"Big(2147483647)", "Big(2147483648)", "Big(2147483648)", "Big(2147483648)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        EXPECT_EQ(project().UniqueObjectName(c.wanted), c.object);
        EXPECT_EQ(project().UniquePointName(c.wanted), c.point);
        EXPECT_EQ(project().UniqueMeasureName(c.wanted), c.measure);
    }
}

// Free measurement names past a gap in the numbers, from a wish below 2, and after a new measurement
// takes the first free one.
TEST_F(EditRulesTest, FreeMeasureNamesPastTakenNumbers)
{
    // The bare name stands for number 1, so the taken numbers are -1, 0, 1, 2, 3 and 5. Counting
    // from any taken wish up to 3 ends at 4, Gap(5) ends at 6, and Gap(-2) is free as it stands.
    for (const char* name : {"Gap(-1)", "Gap(0)", "Gap", "Gap(2)", "Gap(3)", "Gap(5)"}) AddMeasure(name);
    const struct {
        const char* wanted;
        const char* measure;
    } cases[] = {
        {"Gap", "Gap(4)"},    {"Gap(-1)", "Gap(4)"}, {"Gap(-2)", "Gap(-2)"}, {"Gap(4)", "Gap(4)"},
        {"Gap(5)", "Gap(6)"}, {"gap", "gap"},        {"Other", "Other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        EXPECT_EQ(project().UniqueMeasureName(c.wanted), c.measure);
    }
    // Filling the gap joins 4 to the taken 5, so the count now runs on to 6.
    AddMeasure("Gap(4)");
    EXPECT_EQ(project().UniqueMeasureName("Gap"), "Gap(6)");
    EXPECT_EQ(project().UniqueMeasureName("Gap(2)"), "Gap(6)");
}

// Sets up names with no user, one user or users of two kinds. The message names a single user, so
// the rows with two also fix the search order: points before objects, objects before measurements.
TEST_F(EditRulesTest, RefusalMessages)
{
    lw::StyleTree& child = AddChildStyle(baseStyle(), "Long");
    lw::PieceType& sleeve = AddPiece("Sleeve");
    AddMeasure("ByPoint");
    AddMeasure("ByObject");
    AddMeasure("ByMeasure");
    AddMeasure("ByPointAndObject");
    AddMeasure("ByObjectAndMeasure");
    // A measurement that names itself counts as referenced, and the message gives it as its own
    // user.
    AddMeasure("Itself")->StoreMeasureParam("M", "Itself");
    AddMeasure("User")->StoreMeasureParam("M", "ByMeasure");
    AddMeasure("Other")->StoreMeasureParam("M", "ByObjectAndMeasure");
    AddMeasure("Pointy")->StorePointParam("P", "OnlyInMeasure");
    // References inside code text count just like parameters do.
    AddPoint(baseStyle(), "A")->CodeData = "x = @Measure[ByPoint].Value + @Measure[ByPointAndObject].Value;";
    AddPoint(baseStyle(), "OnlyInMeasure");
    AddPoint(baseStyle(), "Corner");
    AddPoint(child, "B")->StorePointParam("From", "A");
    AddPoint(*sleeve.Root, "C")->CodeData = "y = @Object[Front].Hide;";
    // Corner is a point of the base style but is used by objects in a child style and in another
    // piece, so references hold by name across styles. Front is reported because its piece is
    // searched before Sleeve.
    lw::ObjectType& front = AddObject(child, "Front", {"Corner"});
    front.Variable("Angle").Measure = "ByObject";
    front.AddVariable("Width").Measure = "ByPointAndObject";
    lw::ObjectType& back = AddObject(*sleeve.Root, "Back", {"Corner"});
    back.ConnectionAt(0)->YOffset.Measure = "ByObjectAndMeasure";

    struct Case {
        const char* what;
        const char* name;
        bool referenced;
        const char* message;
    };
    const Case measures[] = {
        {"measure", "ByPoint", true, "Measure 'ByPoint' is referenced by Point 'A'"},
        {"measure", "ByObject", true, "Measure 'ByObject' is referenced by Object 'Front'"},
        {"measure", "ByMeasure", true, "Measure 'ByMeasure' is referenced by Measure 'User'"},
        {"measure", "ByPointAndObject", true, "Measure 'ByPointAndObject' is referenced by Point 'A'"},
        {"measure", "ByObjectAndMeasure", true,
         "Measure 'ByObjectAndMeasure' is referenced by Object 'Back'"},
        {"measure", "Itself", true, "Measure 'Itself' is referenced by Measure 'Itself'"},
        {"measure", "User", false, "unchanged"},
        {"point", "Start", true, "Can not delete the start point"},
        {"point", "A", true, "Point 'A' is referenced by Point 'B'"},
        {"point", "Corner", true, "Point 'Corner' is referenced by Object 'Front'"},
        {"point", "OnlyInMeasure", true, "Point 'OnlyInMeasure' is referenced by Measure 'Pointy'"},
        {"point", "B", false, "unchanged"},
        {"object", "Front", true, "Object 'Front' is referenced by Point 'C'"},
        {"object", "Back", false, "unchanged"},
    };
    for (const Case& c : measures) {
        SCOPED_TRACE(c.name);
        // Starts with a marker text, so the rows without a user also prove that the message is
        // left untouched when nothing refers to the name.
        lw::Message holder = "unchanged";
        const std::string what = c.what;
        // The measurement check takes a pointer to the message, the other two a reference, which
        // is why the calls differ.
        const bool referenced = what == "measure" ? project().IsMeasureReferenced(c.name, &holder)
                                : what == "point" ? project().IsPointReferenced(c.name, holder)
                                                  : project().IsObjectReferenced(c.name, holder);
        EXPECT_EQ(referenced, c.referenced);
        EXPECT_EQ(holder, c.message);
    }
    // A null message is allowed for measurements when only the yes or no is wanted; the purge walk
    // below relies on this.
    EXPECT_TRUE(project().IsMeasureReferenced("ByPoint", nullptr));
}

// Covers a refused, a successful and a failed deletion. Only Free leaves the list; a null message
// is accepted on failure too.
TEST_F(EditRulesTest, DeleteMeasure)
{
    AddMeasure("Used");
    AddMeasure("Free");
    AddMeasure("Odd", "0", "(None)");  // an extra entry of the sentinel's type
    AddPoint(baseStyle(), "A")->StoreMeasureParam("M", "Used");
    // These marks in the style refer to measurements by name, so a deletion has to clear them as
    // well or they would name something that is gone.
    baseStyle().Data.SetDependantMeasure("Free", true);
    baseStyle().Data.SetDependantMeasure("Odd", true);

    lw::Message holder;
    EXPECT_FALSE(project().DeleteMeasure("Used", &holder));
    EXPECT_EQ(holder, "Measure 'Used' is referenced by Point 'A'");
    EXPECT_TRUE(project().DeleteMeasure("Free", &holder));
    EXPECT_FALSE(baseStyle().Data.HasDependantMeasure("Free"));
    // Nothing refers to Odd, so the reference check lets it through; it is the removal itself that
    // fails, with its own message.
    EXPECT_FALSE(project().DeleteMeasure("Odd", &holder));
    EXPECT_EQ(holder, "Measure not found");
    EXPECT_FALSE(baseStyle().Data.HasDependantMeasure("Odd"));  // the mark goes all the same
    EXPECT_FALSE(project().DeleteMeasure("(None)", nullptr));
    EXPECT_FALSE(project().DeleteMeasure("Missing", nullptr));
    EXPECT_EQ(MeasureNames(), "(None) Used Odd");
}

// A point is deleted by name across styles: A exists in both the base and the child style, and one
// call removes both. A refusal reaches the user through ShowMessage, with the reason as text.
TEST_F(EditRulesTest, DeletePoint)
{
    lw::StyleTree& child = AddChildStyle(baseStyle(), "Long");
    AddPoint(baseStyle(), "A");
    AddPoint(child, "A");
    AddPoint(child, "B")->StorePointParam("From", "A");
    // The project also keeps a list of point names; it is filled here so that the last check can
    // show deletions empty it.
    for (const char* name : {"A", "B"}) project().AddPointName(name);

    project().DeletePoint("Start");
    EXPECT_EQ(display.LastCall("ShowMessage").args,
              (std::vector<std::string>{"Can not delete the start point", "Can not delete point"}));
    project().DeletePoint("A");
    EXPECT_EQ(display.LastCall("ShowMessage").args,
              (std::vector<std::string>{"Point 'A' is referenced by Point 'B'", "Can not delete point"}));
    EXPECT_EQ(PointNames(baseStyle()), "Start A");
    // Drops the two refusals, so the count below covers only the deletions that should succeed.
    display.ClearCalls();
    // B has to go first: while its From parameter names A, deleting A is refused.
    project().DeletePoint("B");
    project().DeletePoint("A");
    EXPECT_EQ(display.CallCount("ShowMessage"), 0);
    EXPECT_EQ(PointNames(baseStyle()), "Start");
    EXPECT_EQ(PointNames(child), "Start");
    EXPECT_EQ(lw::ListCount(project().PointNames), 0);
}

// Chest is held only by the code of point A, and nothing holds A. One call must therefore go back
// to the measurements after removing points, or Chest would be left behind.
TEST_F(EditRulesTest, PurgeRemovesAPointAndThenTheMeasurementItUsed)
{
    AddMeasure("Chest");
    AddMeasure("Unused");
    AddPoint(baseStyle(), "A")->CodeData = "x = @Measure[Chest].Value;";
    lw::StringList points;
    lw::StringList measures;
    EXPECT_TRUE(project().PurgeUnused(&points, &measures));
    EXPECT_EQ(Names(points), "A");
    EXPECT_EQ(Names(measures), "Chest Unused");  // newest first
    EXPECT_EQ(MeasureNames(), "(None)");
    // The first call has already gone as far as it can, so a second finds nothing and reports
    // false.
    EXPECT_FALSE(project().PurgeUnused(&points, &measures));
}

// Nothing refers to these points, yet Start, logic and code points stay. Itself stays since its
// own reference counts. Odd can never be deleted, so the purge must pass over it rather than try
// it again without end.
TEST_F(EditRulesTest, PurgeSparesStartLogicCodeAndSelfReferencesAndEnds)
{
    AddPoint(baseStyle(), "Logic", lw::kIfKind);
    AddPoint(baseStyle(), "Code", lw::kCodeKind);
    AddMeasure("Itself")->StoreMeasureParam("M", "Itself");
    AddMeasure("Odd", "0", "(None)");  // unreferenced, but DeleteMeasure never removes its type
    AddMeasure("Last");
    lw::StringList measures;
    EXPECT_TRUE(project().PurgeUnusedMeasures(&measures));
    EXPECT_EQ(Names(measures), "Last");
    // Also shows that the list of removed names may be null.
    EXPECT_FALSE(project().PurgeUnusedPoints(nullptr));
    EXPECT_EQ(PointNames(baseStyle()), "Start Logic Code");
    EXPECT_EQ(MeasureNames(), "(None) Itself Odd");
}

// Top is the only one free at first; removing it frees Middle, and that frees Base. The removals
// run Top, Middle, Base and the list shows the newest first, hence "Base Middle Top". Kept is used
// by point A and in turn holds Held, so both stay.
TEST_F(EditRulesTest, MeasurementsFreedByEarlierOnesGoInWalkOrder)
{
    AddMeasure("Base");
    AddMeasure("Middle")->StoreMeasureParam("M", "Base");
    AddMeasure("Top")->StoreMeasureParam("M", "Middle");
    AddMeasure("Kept")->StoreMeasureParam("M", "Held");
    AddMeasure("Held");
    AddPoint(baseStyle(), "A")->StoreMeasureParam("M", "Kept");
    lw::StringList measures;
    EXPECT_TRUE(project().PurgeUnusedMeasures(&measures));
    EXPECT_EQ(Names(measures), "Base Middle Top");
    EXPECT_EQ(MeasureNames(), "(None) Kept Held");
}

// The purge as a walk that starts again from the beginning after every removal.
bool ReferencePurgeMeasures(lw::LoomwiseDataClass& project, lw::StringList& names)
{
    bool removed = false;
    // Remembers names that DeleteMeasure refused. Without it the restarted walk would meet the
    // same unreferenced "(None)" entry again and never get past it.
    std::set<std::string> failed;
    for (bool again = true; again;) {
        again = false;
        // The iterator takes no project and walks the current one, so the project passed in must
        // be that one.
        lw::EachMeasure measures;
        while (lw::pMeasureType measure = measures.Next()) {
            if (failed.count(measure->Name) || project.IsMeasureReferenced(measure->Name, nullptr)) continue;
            if (!project.DeleteMeasure(measure->Name, nullptr)) {
                failed.insert(measure->Name);
                continue;
            }
            names.Add(new std::string(measure->Name));
            removed = again = true;
            // The removal changed the list and may have freed an earlier measurement, so the walk
            // is dropped and begun anew.
            break;
        }
    }
    return removed;
}

// The same restarting walk for points. It keeps no set of failures, because it skips beforehand
// what the purge must spare.
bool ReferencePurgePoints(lw::LoomwiseDataClass& project, lw::StringList& names)
{
    bool removed = false;
    for (bool again = true; again;) {
        again = false;
        lw::EachPoint points;
        while (lw::pMacPointType point = points.Next()) {
            lw::Message holder;
            // Start, logic and code points are spared whether referenced or not; the reference
            // check comes last and needs a message holder even though its text is not read.
            if (point->Name == "Start" || point->GetType() == lw::kIfKind ||
                point->GetType() == lw::kCodeKind || project.IsPointReferenced(point->Name, holder))
                continue;
            names.Add(new std::string(point->Name));
            project.DeletePointEverywhere(point->Name);
            removed = again = true;
            break;
        }
    }
    return removed;
}

// A random project: points that use earlier points and measurements through parameters, code and logic
// results, objects on points with measure-variables, measurements that name others.
void BuildRandomProject(EditRulesTest& test, lw::LoomwiseDataClass& project, std::mt19937& random, bool flip)
{
    // Draws with the plain remainder, since the numbers of mt19937 are fixed by the standard while
    // those of the library's distributions are not. The order of the draws decides the project, so
    // one more draw changes everything built after it.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto measureName = [&] { return "M" + lw::IntToText(pick(12)); };
    auto pointName = [&] { return "P" + lw::IntToText(pick(14)); };
    // Twelve draws from twelve names give duplicates and leave gaps, so some references below name
    // a measurement that does not exist. The measurements go straight into the list, without a
    // check for a free name.
    for (int m = 0; m < 12; ++m) {
        // About one in eight gets the type that DeleteMeasure refuses, which puts the handling of
        // failed deletions to work.
        const char* kind = pick(8) == 0 ? "(None)" : "STATIC";
        lw::pMeasureType measure = lw::MakeMeasure("M" + lw::IntToText(pick(12)), "1", kind);
        if (pick(3) == 0) measure->StoreMeasureParam("A", measureName());
        if (pick(6) == 0) measure->StorePointParam("P", pointName());
        project.Measurements.push_back(measure);
    }
    // The second place is filled once the child style exists; the loop below then treats both
    // styles alike.
    lw::StyleTree* styles[] = {project.FirstPiece()->Root, nullptr};
    auto* child = new lw::StyleTree;
    child->Data.Caption = flip ? "Flip" : "Child";
    styles[0]->AppendChild(child);
    styles[1] = child;
    for (lw::StyleTree* style : styles) {
        // Ten points per style from fourteen names: the same name often occurs in both styles, and
        // can occur twice in one.
        for (int p = 0; p < 10; ++p) {
            // Three of the five places are Dart, so most points can be purged while some logic and
            // code points are there to be spared.
            const char* kinds[] = {"Dart", "Dart", "Dart", lw::kIfKind.c_str(), lw::kCodeKind.c_str()};
            lw::pMacPointType point = lw::MakePoint(kinds[pick(5)]);
            point->SetNameRaw(pointName());
            if (pick(2) == 0) point->StorePointParam("From", pointName());
            if (pick(3) == 0) point->StoreMeasureParam("By", measureName());
            // A reference to a point and one to a measurement in code text, beside the parameters
            // above, so the purge must notice both ways of using a name.
            if (pick(3) == 0)
                point->CodeData =
                    "a = @Point[" + pointName() + "].X + @Measure[" + measureName() + "].Value;";
            // Only logic points carry results. The result is a measurement of its own that may
            // share its name with one in the project.
            if (point->IsIf() && pick(2) == 0) {
                lw::pMeasureType result = lw::MakeMeasure(measureName(), "1", "MATH");
                point->True.push_back(result);
            }
            style->Data.Points.push_back(point);
            project.AddPointName(point->Name);
        }
        // Half of the styles get an object that holds one point and one measurement, a use which
        // no purge of points can release.
        if (pick(2) == 0) {
            auto* object = new lw::ObjectType;
            object->Name = "O" + lw::IntToText(pick(3));
            object->AddPoint(pointName());
            object->Variable("Angle").Measure = measureName();
            style->Data.Objects.AddAtTail(object);
        }
    }
    (void)test;
}

// The whole state the purge can change, as text.
std::string Snapshot(lw::LoomwiseDataClass& project)
{
    // Keeps the order and the duplicates of measurements and points, and then the project's own
    // list of point names, so a name left behind in that list shows up as a difference.
    std::string text;
    for (const lw::pMeasureType& measure : project.Measurements) text += measure->Name + ",";
    lw::EachPoint points;
    while (lw::pMacPointType point = points.Next()) text += point->Name + ";";
    text += "|";
    for (const std::string* name : project.PointNames) text += *name + " ";
    return text;
}

// Builds each random project twice from the same seed, purges one copy with PurgeUnused and the
// other with the plain walks, and compares the result, the removed names in order and the state
// left behind.
TEST_F(EditRulesTest, PurgeMatchesAWalkThatStartsAgainAfterEveryRemoval)
{
    int purgedProjects = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + lw::IntToText(seed));
        std::mt19937 first(seed);
        lw::NewProject();
        BuildRandomProject(*this, project(), first, false);
        lw::StringList fastPoints;
        lw::StringList fastMeasures;
        const bool fast = project().PurgeUnused(&fastPoints, &fastMeasures);
        // Must be taken now, because the next NewProject replaces the project this text describes.
        const std::string fastState = Snapshot(project());

        // A fresh generator with the same seed repeats the same draws. The project has to be built
        // again, since the first purge has already changed it.
        std::mt19937 second(seed);
        lw::NewProject();
        BuildRandomProject(*this, project(), second, false);
        lw::StringList slowPoints;
        lw::StringList slowMeasures;
        bool slow = false;
        // Points are tried only when no measurement can go, and after a removed point the
        // measurements come first again, since it may have freed some. This order also decides the
        // order of the names compared below; the loop ends when neither walk removes anything.
        for (;;) {
            if (ReferencePurgeMeasures(project(), slowMeasures)) {
                slow = true;
            } else if (ReferencePurgePoints(project(), slowPoints)) {
                slow = true;
            } else {
                break;
            }
        }
        EXPECT_EQ(fast, slow);
        EXPECT_EQ(Names(fastPoints), Names(slowPoints));
        EXPECT_EQ(Names(fastMeasures), Names(slowMeasures));
        EXPECT_EQ(fastState, Snapshot(project()));
        // Counts the projects that lost at least two points and two measurements, where the order
        // of removal can matter.
        purgedProjects += fast && ListCount(fastPoints) > 1 && ListCount(fastMeasures) > 1 ? 1 : 0;
    }
    // Without this floor the comparison could pass on projects in which hardly anything is purged.
    EXPECT_GT(purgedProjects, 100);  // the random projects do exercise the purge
}

// The uses of A and Bust are spread over a child style, another piece and a measurement, and over
// code text, parameters, connections and variables, so a rename that misses one kind of place
// fails here.
TEST_F(EditRulesTest, RenamesAcrossTheProject)
{
    lw::StyleTree& child = AddChildStyle(baseStyle(), "Long");
    lw::PieceType& sleeve = AddPiece("Sleeve");
    AddPoint(baseStyle(), "A");
    lw::pMacPointType user = AddPoint(child, "U");
    user->CodeData = "x = @Point[A].X + @Measure[Bust].Value;";
    user->StorePointParam("From", "A");
    user->StoreMeasureParam("By", "Bust");
    lw::ObjectType& outline = AddObject(*sleeve.Root, "Outline", {"A"});
    outline.Variable("Angle").Measure = "Bust";
    outline.ConnectionAt(0)->XOffset.Measure = "Bust";
    lw::pMeasureType measure = AddMeasure("Pointy");
    measure->StorePointParam("P", "A");

    // Changes the references only: the point itself is still called A afterwards, so renaming it
    // is a separate step for the caller.
    project().RenamePointInPiecesAndMeasures("A", "B");
    EXPECT_EQ(baseStyle().FindPoint("A")->Name, "A");
    // The point's name is replaced inside its @Point brackets, and the @Measure reference in the
    // same text stays as it was.
    EXPECT_EQ(user->CodeData, "x = @Point[B].X + @Measure[Bust].Value;");
    EXPECT_EQ(user->GetPointParam("From"), "B");
    EXPECT_EQ(outline.ConnectionAt(0)->PointName, "B");
    EXPECT_TRUE(measure->HasPointValue("B"));

    // No measurement Bust was ever added here, so the rename works on the references alone and
    // does not need the measurement to exist.
    project().RenameMeasureInStyles("Bust", "Chest");
    EXPECT_EQ(user->CodeData, "x = @Point[B].X + @Measure[Chest].Value;");
    EXPECT_EQ(user->GetMeasureParam("By"), "Chest");
    EXPECT_EQ(outline.Variable("Angle").Measure, "Chest");
    EXPECT_EQ(outline.ConnectionAt(0)->XOffset.Measure, "Chest");
}

// The filter changes the key in place: a refused character becomes '\0', the others pass
// unchanged.
TEST(NameKeyFilterTest, RefusedCharactersBecomeTheEmptyKey)
{
    for (char refused : std::string(";!,+\"<>'/*%^=()[]\t")) {
        char key = refused;
        lw::NameKeyFilter(key);
        EXPECT_EQ(key, '\0') << refused;
    }
    // The last character lies outside ASCII and is negative where char is signed; it must be kept
    // like the space, the hyphen and the other signs here.
    for (char kept : std::string("aZ9 -_.&#@\xe9")) {
        char key = kept;
        lw::NameKeyFilter(key);
        EXPECT_EQ(key, kept) << kept;
    }
}

// Text that arrives without a typed key (pasted, dropped) is held to the same rule.
TEST(NameKeyFilterTest, NamesHoldingARefusedCharacterAreKnown)
{
    struct Case {
        const char* name;
        bool refused;
    };
    // One refused character anywhere is enough, even the brackets of Front(2), a form the makers
    // of free names produce themselves. Empty text holds no such character and so is not refused
    // here, although it is not a valid name.
    const Case cases[] = {
        {"A + B", true},  {"Front(2)", true},       {"Tab\there", true}, {"x;", true},
        {"Front", false}, {"Long Sleeve-2", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::HasRefusedNameCharacter(c.name), c.refused);
    }
}

}  // namespace
}  // namespace lwtest
