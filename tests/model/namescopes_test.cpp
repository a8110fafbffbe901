// The one table of the names a scope holds and the one scan of the names an item reads: a name a logic
// step's result places is a point's name for every question, and every check asks the same scan.
#include "model/namescopes.h"
#include "model/points.h"
#include "modelfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace lwtest {
namespace {

using Names = std::vector<std::string>;

// Front: Pocket, Side; PocketStep places PocketMark (a code result reading Pocket and itself), read by the
// code point PocketEnd; FlapStep places Flap in a step within it; SelfStep places Self1, which its result
// Self2 reads; NotchDepth measures to Notch, which NotchStep places. The second piece, Sleeve, has the
// outline FlapLine on Flap and the point Cuff; the third, Belt, reads Cuff.
class NameScopesTest : public ModelTest {
protected:
    NameScopesTest()
    {
        lw::StyleTree& front = baseStyle();
        front.Data.Caption = "Front";
        AddPoint(front, "Pocket");
        AddPoint(front, "Side");
        Step(front, "PocketStep")
            ->True.push_back(Code("PocketMark", "@Point[PocketMark].X = @Point[Pocket].X;"));
        AddPoint(front, "PocketEnd", lw::kCodeKind)->CodeData = "@Point[PocketEnd].X = @Point[PocketMark].X;";
        const lw::pMacPointType inner = lw::MakePoint(lw::kIfKind);
        inner->Name = "FlapInner";
        inner->True.push_back(Code("Flap", "@Point[Flap].X = @Point[Pocket].X;"));
        Step(front, "FlapStep")->True.push_back(inner);
        const lw::pMacPointType self = Step(front, "SelfStep");
        self->True.push_back(Code("Self1", "@Point[Self1].X = 1;"));
        self->True.push_back(Code("Self2", "@Point[Self2].X = @Point[Self1].X;"));
        Step(front, "NotchStep")->False.push_back(Placed("Notch", "Side"));
        AddMeasure("NotchDepth", "0", "DIST")->StorePointParam("To", "Notch");
        lw::PieceType& sleeve = AddPiece("Sleeve");
        AddObject(*sleeve.Root, "FlapLine", {"Start", "Flap"});
        AddPoint(*sleeve.Root, "Cuff");
        lw::PieceType& belt = AddPiece("Belt");
        AddPoint(*belt.Root, "BeltEnd")->StorePointParam("From", "Cuff");
    }

    lw::pMacPointType Step(lw::StyleTree& style, const std::string& name)
    {
        return AddPoint(style, name, lw::kIfKind);
    }
    static lw::pLoomwiseRoot Code(const std::string& name, const std::string& code)
    {
        const lw::pMacPointType point = lw::MakePoint(lw::kCodeKind);
        point->Name = name;
        point->CodeData = code;
        return point;
    }
    static lw::pLoomwiseRoot Placed(const std::string& name, const std::string& from)
    {
        const lw::pMacPointType point = lw::MakePoint("Cord");
        point->Name = name;
        point->StorePointParam("From", from);
        return point;
    }
    lw::MacPointType& Point(const std::string& name) { return *baseStyle().FindPoint(name); }
};

// A step reads the names its results place (where its condition fails they keep what they held) and what
// they read; no item reads its own name, however its code names it.
TEST_F(NameScopesTest, TheScanReadsWhatAnItemNamesAndNeverItsOwnName)
{
    struct Case {
        const char* point;
        Names read;
    };
    const Case cases[] = {
        {"PocketEnd", {"PocketMark"}},
        {"PocketStep", {"PocketMark", "Pocket"}},
        {"FlapStep", {"FlapInner", "Flap", "Pocket"}},
        {"SelfStep", {"Self1", "Self2", "Self1"}},
        {"NotchStep", {"Notch", "Side"}},
        {"Pocket", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        const lw::MacPointType& point = Point(c.point);
        EXPECT_EQ(lw::NamesRead(point), c.read);
        for (const char* name : {"Pocket", "PocketMark", "Flap", "Self1", "Notch", "Side", c.point})
            EXPECT_EQ(point.UsesPoint(name), lw::ReadsName(point, name)) << name;
        EXPECT_FALSE(lw::ReadsName(point, c.point));
    }
    const lw::pMeasureType depth = project().Measurements.back();
    EXPECT_EQ(lw::NamesRead(*depth), Names{"Notch"});
    EXPECT_EQ(lw::NamesRead(*project().FindPiece("Sleeve")->Root->FindObject("FlapLine")),
              (Names{"Start", "Flap"}));
    // A result left out is read no more, with what it reads.
    const lw::LoomwiseRoot* flap = Point("FlapStep").True.front().get();
    const lw::LeftOut noFlap = [&](const lw::LoomwiseRoot& item) { return &item == flap; };
    EXPECT_EQ(lw::NamesRead(Point("FlapStep"), noFlap), Names{});
    EXPECT_FALSE(lw::ReadsName(Point("FlapStep"), "Pocket", noFlap));
}

// Every style holds its points and the names its steps' results place, steps within results too; such a
// name is taken for a point in any letter case, and a made-up name steps over it.
TEST_F(NameScopesTest, ANameAResultPlacesIsHeldAndTakenAsAPointsName)
{
    const lw::StyleTree& front = baseStyle();
    EXPECT_EQ(lw::NamesStylePlaces(front),
              (Names{"Start", "Pocket", "Side", "PocketStep", "PocketEnd", "FlapStep", "SelfStep",
                     "NotchStep", "PocketMark", "FlapInner", "Flap", "Self1", "Self2", "Notch"}));
    struct Case {
        const char* name;
        bool taken;
    };
    const Case cases[] = {
        {"Pocket", true},    {"pocketmark", true}, {"FLAP", true},    {"Notch", true},
        {"FlapInner", true}, {"Cuff", true},       {"Collar", false}, {"PocketMark(2)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::NameTakenIgnoringCase(project(), c.name), c.taken);
        const lw::pMacPointType fresh = lw::MakePoint("Dart");
        EXPECT_EQ(fresh->IsNameAcceptable(c.name), !c.taken);
    }
    EXPECT_TRUE(lw::NameHeld(project(), "Flap"));
    EXPECT_FALSE(lw::NameHeld(project(), "flap"));
    project().RebuildPointNameTable();  // as opening the project makes it
    EXPECT_EQ(project().UniquePointName("Flap"), "Flap(2)");
    Step(baseStyle(), "MoreFlaps")->True.push_back(Placed("Flap(2)", "Side"));
    project().RebuildPointNameTable();
    EXPECT_EQ(project().UniquePointName("Flap"), "Flap(3)");
    EXPECT_EQ(project().UniquePointName("Flap(2)"), "Flap(3)");
}

// A piece depends on another whose root holds a name it reads, a point or a name a step's result places
// (FlapLine reads Flap); a point of a later piece's root counts the same (BeltEnd reads Cuff).
TEST_F(NameScopesTest, APieceDependsOnTheNamesTheOtherPiecesRootStepsPlace)
{
    struct Case {
        const char* piece;
        const char* other;
        bool depends;
    };
    const Case cases[] = {
        {"Sleeve", "Front", true}, {"Front", "Sleeve", false}, {"Belt", "Sleeve", true},
        {"Belt", "Front", false},  {"Sleeve", "Belt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.piece) + " on " + c.other);
        EXPECT_EQ(project().PieceDependsOn(c.piece, c.other), c.depends);
    }
    EXPECT_EQ(lw::NamesRootPlaces(*project().FindPiece("Sleeve")), (Names{"Cuff"}));
}

// A piece depends as much on a name it reads through a measurement over it, or through a measurement over
// such a measurement: moving it above the holder would measure from a point not yet placed.
TEST_F(NameScopesTest, APieceDependsOnTheNamesItsMeasurementsRead)
{
    AddMeasure("CuffWidth", "0", "DIST")->StorePointParam("From", "Cuff");
    AddMeasure("CuffHalf", "0", "DIST")->StoreMeasureParam("M", "CuffWidth");
    EXPECT_FALSE(project().PieceDependsOn("Front", "Sleeve"));
    lw::MacPointType& side = Point("Side");
    side.StoreMeasureParam("Len_Meas", "CuffHalf");
    EXPECT_TRUE(project().PieceDependsOn("Front", "Sleeve"));
    EXPECT_EQ(lw::PieceMeasureReaderOf(project(), *project().FindPiece("Front"), "Cuff"), "Point 'Side'");
    side.StoreMeasureParam("Len_Meas", "CuffWidth");
    EXPECT_TRUE(project().PieceDependsOn("Front", "Sleeve"));
    EXPECT_FALSE(project().PieceDependsOn("Front", "Belt"));  // nothing of Belt's root measured
}

// A reader sees its own chain and the earlier pieces; a measurement sees every piece.
TEST_F(NameScopesTest, AReaderSeesItsChainAndTheEarlierPieces)
{
    const lw::PieceType* sleeve = project().FindPiece("Sleeve");
    const lw::PieceType* belt = project().FindPiece("Belt");
    EXPECT_TRUE(lw::ReaderSees(project(), sleeve, sleeve->Root, "Flap"));
    EXPECT_TRUE(lw::ReaderSees(project(), belt, belt->Root, "Cuff"));
    EXPECT_FALSE(lw::ReaderSees(project(), &firstPiece(), &baseStyle(), "Cuff"));
    EXPECT_TRUE(lw::ReaderSees(project(), nullptr, nullptr, "BeltEnd"));
    EXPECT_EQ(lw::UnseeingReaderOf(project(), "Cuff", {}), "");
    const lw::LoomwiseRoot* cuff = sleeve->Root->FindPoint("Cuff").get();
    EXPECT_EQ(
        lw::UnseeingReaderOf(project(), "Cuff", [&](const lw::LoomwiseRoot& item) { return &item == cuff; }),
        "Point 'BeltEnd'");
}

// --- Order: a point moved past others ---

// A style of Front built from blank-separated entries: "P" a point from Start, "P<Q" a point from Q,
// "S:A<Q,B<R" a logic step whose True results place A from Q and B from R.
class MoveOrderTest : public ModelTest {
protected:
    static void Fill(lw::StyleTree& style, const std::string& entries)
    {
        style.Data.Points.Clear();
        AddPoint(style, "Start", lw::kStartKind);
        std::istringstream words(entries);
        for (std::string entry; words >> entry;) {
            const size_t colon = entry.find(':');
            if (colon == std::string::npos) {
                style.Data.Points.push_back(Placed(entry));
                continue;
            }
            const lw::pMacPointType step = AddPoint(style, entry.substr(0, colon), lw::kIfKind);
            for (size_t at = colon + 1; at <= entry.size();) {
                const size_t comma = std::min(entry.find(',', at), entry.size());
                step->True.push_back(Placed(entry.substr(at, comma - at)));
                at = comma + 1;
            }
        }
    }
    // "A<Q": a point A from Q; "A": from Start.
    static lw::pMacPointType Placed(const std::string& entry)
    {
        const size_t from = entry.find('<');
        const lw::pMacPointType point = lw::MakePoint("Cord");
        point->Name = entry.substr(0, from);
        point->StorePointParam("From", from == std::string::npos ? "Start" : entry.substr(from + 1));
        return point;
    }
};

// Moving a point just after another (as both step arrows do) is refused when a read would bind to another
// placing: a name the passed point holds (its own or one its results place) read by the other, or a name
// both place read after them. The read name and its reader are told.
TEST_F(MoveOrderTest, AMoveThatChangesWhatAReadBindsToNamesTheReader)
{
    struct Case {
        const char* title;
        const char* points;
        const char* moved;
        const char* reference;
        const char* read;  // "name by reader"; empty when the move may go
    };
    const Case cases[] = {
        {"a later step reads a result's name", "VentStep:Vent MarkStep:Mark<Vent", "VentStep", "MarkStep",
         "Vent by MarkStep"},
        {"a plain point reads it", "VentStep:Vent Mark<Vent", "VentStep", "Mark", "Vent by Mark"},
        {"a point read by its name", "A B<A", "A", "B", "A by B"},
        {"the upper reads the lower's", "Mark<Vent VentStep:Vent", "Mark", "VentStep", "Vent by Mark"},
        {"moved up past the placing it reads", "VentStep:Vent Mark<Vent", "Mark", "Start", "Vent by Mark"},
        {"both place it, a later point reads it", "A:Vent B:Vent Hem Mark<Vent", "A", "B", "Vent by Mark"},
        {"both place it, nothing later reads it", "A:Vent B:Vent", "A", "B", "Vent by B"},
        {"a reader past a second placing", "A:Vent Mark<Vent B:Vent", "Mark", "B", "Vent by Mark"},
        {"unrelated steps", "VentStep:Vent HemStep:Hem", "VentStep", "HemStep", ""},
        {"a reader below both", "VentStep:Vent HemStep:Hem Mark<Vent", "VentStep", "HemStep", ""},
        {"a point after itself", "VentStep:Vent Mark<Vent", "Mark", "Mark", ""},
        {"a name no style holds", "VentStep:Vent", "VentStep", "Gone", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Fill(baseStyle(), c.points);
        const lw::MovedRead read = lw::ReadMovedPast(project(), c.moved, c.reference);
        EXPECT_EQ(read.name.empty() ? "" : read.name + " by " + read.reader, c.read);
    }
}

// A point reads a result's name through a measurement over it, and a measurement a step's result writes
// binds as a point's name does: a move past such a read is refused with the measurement or the point named.
TEST_F(MoveOrderTest, AMoveThatChangesWhatAReadOfAMeasurementBindsToIsRefused)
{
    AddMeasure("VentDrop", "0", "DIST")->StorePointParam("From", "Vent");
    AddMeasure("VentHalf", "0", "MATH")->StoreMeasureParam("M", "VentDrop");
    struct Case {
        const char* title;
        const char* points;
        const char* reads;   // the measurement the point "Reader" reads
        const char* writes;  // the measurement WriteStep's result writes; empty for none
        const char* moved;
        const char* reference;
        const char* read;  // "name by reader", "Measure name by reader"; empty when the move may go
    };
    const Case cases[] = {
        {"a measurement over a result's name", "VentStep:Vent Reader", "VentDrop", "", "VentStep", "Reader",
         "Vent by Reader"},
        {"a measurement over one over it", "VentStep:Vent Reader", "VentHalf", "", "Reader", "Start",
         "Vent by Reader"},
        {"a measurement over another name", "HemStep:Hem Reader", "VentDrop", "", "HemStep", "Reader", ""},
        {"a measurement a result writes", "WriteStep Reader", "Length", "Length", "WriteStep", "Reader",
         "Measure Length by Reader"},
        {"another measurement than the one written", "WriteStep Reader", "Width", "Length", "WriteStep",
         "Reader", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Fill(baseStyle(), c.points);
        baseStyle().FindPoint("Reader")->StoreMeasureParam("X", c.reads);
        if (*c.writes) {
            const lw::pMacPointType step = baseStyle().FindPoint("WriteStep");
            step->SetPointType(lw::kIfKind);
            step->True.push_back(lw::MakeMeasure(c.writes, "2", "STATIC"));
        }
        const lw::MovedRead read = lw::ReadMovedPast(project(), c.moved, c.reference);
        const std::string told =
            read.name.empty() ? "" : (read.measure ? "Measure " : "") + read.name + " by " + read.reader;
        EXPECT_EQ(told, c.read);
    }
}

// Every style holding both is asked, with its own version of each point: a child whose step has results
// of its own, and a child with a point of its own between the two, which the moved point passes there.
TEST_F(MoveOrderTest, EveryStyleHoldingBothIsAskedWithItsOwnPoints)
{
    Fill(baseStyle(), "VentStep:Vent HemStep:Hem");
    lw::StyleTree* own = baseStyle().AddSubStyle("OwnResults");
    lw::StyleTree* between = baseStyle().AddSubStyle("Between");
    lw::StyleTree* lacking = baseStyle().AddSubStyle("Lacking");
    EXPECT_EQ(lw::ReadMovedPast(project(), "VentStep", "HemStep").name, "");

    own->FindPoint("HemStep")->True.push_back(Placed("Hem<Vent"));
    EXPECT_EQ(lw::ReadMovedPast(project(), "VentStep", "HemStep").reader, "HemStep");
    own->FindPoint("HemStep")->True.Clear();

    lw::InsertPointAfterInList(between->Data.Points, Placed("Mid<Vent"), between->FindPoint("VentStep"));
    const lw::MovedRead read = lw::ReadMovedPast(project(), "VentStep", "HemStep");
    EXPECT_EQ(read.name, "Vent");
    EXPECT_EQ(read.reader, "Mid");

    // A style holding only one of the two keeps its order: its readers are not asked.
    between->Data.Points.Remove(between->FindPoint("Mid"));
    lacking->Data.Points.Remove(lacking->FindPoint("HemStep"));
    lw::InsertPointAfterInList(lacking->Data.Points, Placed("Mid<Vent"), lacking->FindPoint("Start"));
    EXPECT_EQ(lw::ReadMovedPast(project(), "VentStep", "HemStep").name, "");
}

// A point of Front sees a name in its own style where a point above it places it, or its own results do.
TEST_F(NameScopesTest, APointSeesWhatItsStylePlacesAboveItOrItsOwnResultsPlace)
{
    struct Case {
        const char* reader;
        const char* name;
        bool sees;
        const char* why;
    };
    const Case cases[] = {
        {"PocketEnd", "PocketMark", true, "PocketStep above places it"},
        {"PocketStep", "PocketMark", true, "its own result places it"},
        {"FlapStep", "Flap", true, "a result of its step within places it"},
        {"Side", "PocketMark", false, "PocketStep comes below"},
        {"Side", "Notch", false, "NotchStep comes below"},
        {"Pocket", "Side", false, "the point comes below"},
        {"SelfStep", "Pocket", true, "the point comes above"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reader) + " reads " + c.name + ": " + c.why);
        EXPECT_EQ(lw::PlacedInSight(baseStyle(), Point(c.reader), c.name), c.sees);
    }
}

}  // namespace
}  // namespace lwtest
