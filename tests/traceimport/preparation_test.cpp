// The preparation of an entry: drawing positions over the drawn styles, the "Begin" and "End" records,
// the selections in list order, and the drawn styles rebuilt from "End" with the hidden objects kept.
#include "traceimport/importfixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lwtest {
namespace {

using lw::TraceDrawing;

class PreparationTest : public ImportStepTest {
protected:
    PreparationTest() { AddFixtureMacro(trace); }

    // The names of the objects that the drawn styles hold, per style.
    std::string DrawnObjects() { return SpacedObjectNames(frontDrawn()) + " |" + SpacedObjectNames(backRoot()); }
};

// After the MACRO entry the drawing positions count the objects that the macro drew (the hidden
// "Facing" left out), first in the macro's own lists, then in the lists the preparation collects.
TEST_F(PreparationTest, DrawingPositionsCountTheDrawnObjectsOnly)
{
    AddOverFixture(trace, "QUIT");
    Begin();
    lw::ImportMacroCommand(*command);
    command->Trace.Entry = 1;
    lw::CollectStyleObjects(*command);
    const std::vector<const char*> expected = {"FrontOutline", "Pocket", "BackOutline",
                                               "FrontOutline", "Pocket", "BackOutline"};
    for (int position = 0; position < 6; ++position) {
        SCOPED_TRACE(position);
        const lw::ObjectType* object = lw::ObjectAtPosition(*command, position);
        ASSERT_TRUE(object);
        EXPECT_EQ(object->Name, expected[static_cast<std::size_t>(position)]);
        EXPECT_TRUE(object == frontDrawn().FindObject(object->Name) ||
                    object == backRoot().FindObject(object->Name));
    }
    EXPECT_EQ(lw::ObjectAtPosition(*command, 6), nullptr);
    EXPECT_EQ(lw::ObjectAtPosition(*command, -1), nullptr);
}

TEST_F(PreparationTest, TheDrawnStylesAreRebuiltFromTheEndDrawing)
{
    struct Case {
        const char* name;
        std::vector<Node> end;  // the "End" objects
        const char* drawn;
        const char* report = "";
    };
    const Case cases[] = {
        {"unchanged",
         {FixtureObject(0), FixtureObject(1), FixtureObject(2)},
         " FrontOutline Pocket Facing | BackOutline"},
        {"erased",
         {FixtureObject(0), DrawingObject(2, 1, FixturePoints(2), 1)},
         " FrontOutline Facing | BackOutline"},
        {"every object erased", {}, " Facing |"},
        {"positions 0, 1 and 3",
         {FixtureObject(0), FixtureObject(1), DrawingObject(2, 3, FixturePoints(2), 1)},
         " FrontOutline Pocket Facing | BackOutline"},
        {"positions 1, 5 and 3",
         {DrawingObject(0, 1, FixturePoints(0), 0), DrawingObject(1, 5, FixturePoints(1), 0),
          DrawingObject(2, 3, FixturePoints(2), 1)},
         " FrontOutline Pocket Facing | BackOutline"},
        {"negative position",
         {DrawingObject(0, -5, FixturePoints(0), 0), FixtureObject(1), FixtureObject(2)},
         " FrontOutline Pocket Facing | BackOutline"},
        {"end items out of order",
         {FixtureObject(2), FixtureObject(1), FixtureObject(0)},
         " FrontOutline Pocket Facing | BackOutline"},
        {"moved to the other piece",
         {FixtureObject(0), DrawingObject(2, 1, FixturePoints(2), 1),
          DrawingObject(1, 2, FixturePoints(1), 1)},
         " FrontOutline Facing | BackOutline Pocket"},
        {"reordered",
         {DrawingObject(1, 0, FixturePoints(1), 0), DrawingObject(0, 1, FixturePoints(0), 0)},
         " Pocket FrontOutline Facing |"},
        {"created",
         {FixtureObject(0), DrawingObject(-1, 1, {VertexPoint("Closed")}, 0), FixtureObject(2)},
         " FrontOutline  Facing | BackOutline"},
        {"layer naming no piece",
         {FixtureObject(0), DrawingObject(1, 1, FixturePoints(1), 2), FixtureObject(2)},
         " FrontOutline Pocket Facing | BackOutline",
         "Drawing object 1 stays in Front Long Lined: layer 2 names no drawn style\n"},
        {"created on a layer naming no piece",
         {FixtureObject(0), DrawingObject(-1, 1, {}, 5), FixtureObject(2)},
         " FrontOutline Facing | BackOutline",
         "New drawing object 1 not imported: layer 5 names no drawn style\n"},
        {"start naming no object",
         {FixtureObject(0), DrawingObject(7, 1, {}, 0), FixtureObject(2)},
         " FrontOutline Facing | BackOutline",
         "Drawing object 7 not imported: the drawing before the command does not hold it\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildTraceProject();
        trace = TraceBuilder();
        AddFixtureMacro(trace);
        TraceEntry entry = AddOverFixture(trace, "ERASE");
        entry.Set("Drawings", Map({{"Begin", entry.node()->children["Drawings"]->children["Begin"]},
                                   {"End", Map({{"Objects", Seq(c.end)}})}}));
        PrepareAfterMacro();
        EXPECT_EQ(DrawnObjects(), c.drawn);
        EXPECT_EQ(command->ReportText(), c.report);
    }
}

// An object that stays is a copy of the project's object, made as a new object is (it follows no parent
// and is shown); the object it copies stays readable until the entry ends.
TEST_F(PreparationTest, AnObjectThatStaysIsANewCopy)
{
    lw::ObjectType* before = frontDrawn().FindObject("FrontOutline");
    before->Vis = 0;
    ASSERT_TRUE(before->UseParent);
    AddOverFixture(trace, "QUIT").AddEnd(FixtureObject(0));
    PrepareAfterMacro();
    const lw::ObjectType* after = frontDrawn().FindObject("FrontOutline");
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_FALSE(after->UseParent);
    EXPECT_EQ(after->Vis, 1);
    EXPECT_EQ(VerticesText(*after), VerticesText(*before));
    const lw::C_Obj* record = lw::FindByStartPos(command->DrawingObjects, 0);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->SourceObject, before);
    EXPECT_EQ(record->Object, after);
    EXPECT_EQ(record->EndPos, 0);
    EXPECT_EQ(record->EndItem, 0);
    EXPECT_EQ(record->SourceObject->Name, "FrontOutline");
}

// A created object takes its kind from "Type"; a text object its text, its angle in degrees and its
// height as a length.
TEST_F(PreparationTest, CreatedObjectsTakeTheirKindAndText)
{
    struct Case {
        const char* type;  // nullptr: no "Type"
        int32_t kind;
    };
    const Case cases[] = {{nullptr, lw::kDrawObject}, {"Poly", lw::kDrawObject},
                          {"Dim", lw::kDimObject},    {"Symbol", lw::kInsertionObject},
                          {"Text", lw::kTextObject},  {"Circle", lw::kDrawObject}};
    for (bool metric : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.type ? c.type : "none") + (metric ? " metric" : ""));
            BuildTraceProject();
            trace = TraceBuilder();
            AddFixtureMacro(trace);
            Node created = DrawingObject(-1, 1, {VertexPoint("Closed")}, 1, "G1");
            if (c.type) created->children["Type"] = Text(c.type);
            created->children["Text"] = Text("Seam allowance");
            created->children["Angle"] = Number(1.5707963);
            created->children["Size"] = Number(0.25);
            AddOverFixture(trace, "TEXT").AddEnd(FixtureObject(0)).AddEnd(created);
            PrepareAfterMacro(metric);
            const lw::C_Obj* record = lw::FindByEndPos(command->DrawingObjects, 1);
            ASSERT_TRUE(record && record->Object);
            EXPECT_EQ(record->StartPos, -1);
            EXPECT_EQ(record->SourceObject, nullptr);
            EXPECT_EQ(record->Layer, 1);
            EXPECT_EQ(record->Group, "G1\n");
            const lw::ObjectType& object = *record->Object;
            EXPECT_EQ(object.Kind, c.kind);
            EXPECT_EQ(backRoot().Data.Objects.PeekHead(), &object);
            if (c.kind != lw::kTextObject) {
                EXPECT_EQ(object.Text, "");
                continue;
            }
            EXPECT_EQ(object.Text, "Seam allowance");
            EXPECT_NEAR(const_cast<lw::ObjectType&>(object).Variable(lw::kAngleVariable).Offset, 90, 1e-5);
            EXPECT_DOUBLE_EQ(const_cast<lw::ObjectType&>(object).Variable(lw::kHeightVariable).Offset,
                             metric ? 0.635 : 0.25);
        }
    }
}

// Point picks: each item's object record, vertex and point, and the pick in project units with its
// fraction; object picks: the records of the items. Each list holds the item read last first, also
// over two selections of one "Position"; other kinds and positions add nothing.
TEST_F(PreparationTest, SelectionsFillTheirListsNewestFirst)
{
    TraceEntry entry = AddOverFixture(trace, "ALIGNX");
    entry.AddSelection(Selection("Point", 1, {PointItem(0, 1, -1.7, 0.5, 0), PointItem(1, 0, 2, 3, 0)}));
    entry.AddSelection(Selection("Text", 1, {PointItem(0, 3, 9, 9, 0)}));
    entry.AddSelection(Selection("One Point", 1, {PointItem(2, 2, 0.25, 1, 1), PointItem(9, 0, 0, 0, 2)}));
    entry.AddSelection(Selection("Point", 4, {PointItem(0, 2, 0, 0, 0)}));
    entry.AddSelection(Selection("Object", 2, {ObjectItem(2, 1), ObjectItem(0, 0), ObjectItem(8, 3)}));
    entry.AddSelection(Selection("One Group", 3, {}));
    for (int position = 0; position < kFixtureDrawnObjects; ++position) entry.AddEnd(FixtureObject(position));
    PrepareAfterMacro(true);

    struct Expected {
        int32_t objectPosition;  // -1: no record
        int32_t vertex;
        const char* point;  // "" for none
        double x;
    };
    const Expected points[] = {{9, 0, "", 0}, {2, 2, "E", 0.635}, {1, 0, "K", 5.08}, {0, 1, "A", -4.318}};
    const lw::C_PointList& picks = command->PointSelections[0];
    ASSERT_EQ(picks.size(), 4u);
    std::size_t i = 0;
    for (const auto& pick : picks) {
        SCOPED_TRACE(i);
        const Expected& e = points[i++];
        if (e.point[0] == '\0') {
            EXPECT_EQ(pick->Object, nullptr);
            EXPECT_EQ(pick->StartPoint, nullptr);
            continue;
        }
        ASSERT_TRUE(pick->Object);
        EXPECT_EQ(pick->Object->StartPos, e.objectPosition);
        EXPECT_EQ(pick->StartVertex, e.vertex);
        ASSERT_TRUE(pick->StartPoint);
        EXPECT_EQ(pick->StartPoint, project().FindPoint(e.point));
        EXPECT_DOUBLE_EQ(pick->X, e.x);
        ASSERT_TRUE(pick->Connection());
        EXPECT_EQ(pick->Connection()->PointName, e.point);
        EXPECT_EQ(pick->Connection()->Owner, pick->Object->Object);  // the vertex after the command
    }
    EXPECT_EQ(picks.MinLayer, 1);  // of the last selection with items
    EXPECT_TRUE(command->PointSelections[1].empty());
    EXPECT_TRUE(command->PointSelections[2].empty());

    const lw::C_ObjList& objects = command->ObjectSelections[1];
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects.front()->StartPos, 0);
    EXPECT_EQ((*std::next(objects.begin()))->StartPos, 2);
    EXPECT_EQ(objects.MinLayer, 0);
    EXPECT_EQ(objects.MaxLayer, 3);
    EXPECT_EQ(objects.RootStyle(*command), front().Root);
    EXPECT_EQ(objects.front()->RootStyle(*command), front().Root);
    EXPECT_EQ(objects.front()->DrawnStyle(*command), &frontDrawn());
    EXPECT_TRUE(command->ObjectSelections[0].empty());
    EXPECT_TRUE(command->ObjectSelections[2].empty());
}

// A vertex that the object does not have leaves the point as it was; the vertex after the command is
// read from the object that the drawn style holds.
TEST_F(PreparationTest, PickedVerticesFollowTheirObjects)
{
    AddOverFixture(trace, "MOVEVERTEX").AddEnd(FixtureObject(0));
    PrepareAfterMacro();
    lw::C_Point pick;
    pick.Object = lw::FindByStartPos(command->DrawingObjects, 0);
    pick.SetStartVertex(2);
    ASSERT_TRUE(pick.StartPoint);
    EXPECT_EQ(pick.StartPoint->Name, "B");
    pick.SetStartVertex(4);
    EXPECT_EQ(pick.StartVertex, 4);
    EXPECT_EQ(pick.StartPoint->Name, "B");
    pick.SetEndVertex(3);
    ASSERT_TRUE(pick.EndPoint);
    EXPECT_EQ(pick.EndPoint->Name, "C");
    pick.Object->Object->ConnectionAt(3)->PointName = "K";
    pick.SetEndVertex(3);
    EXPECT_EQ(pick.EndPoint->Name, "K");
    EXPECT_EQ(pick.Connection(), pick.Object->Object->ConnectionAt(2));

    lw::C_Point erased;  // the Pocket: in "Begin", not in "End"
    erased.Object = lw::FindByStartPos(command->DrawingObjects, 1);
    erased.SetStartVertex(0);
    erased.SetEndVertex(0);
    EXPECT_EQ(erased.StartPoint->Name, "K");
    EXPECT_EQ(erased.EndPoint, nullptr);
    EXPECT_EQ(erased.Connection(), nullptr);
    EXPECT_EQ(lw::C_Point().Connection(), nullptr);
}

// A "Begin" object past the collected objects has no project object: its "End" item is not placed,
// and the objects after it are.
TEST_F(PreparationTest, AnObjectWithoutAProjectObjectIsNotPlaced)
{
    TraceEntry entry = AddOverFixture(trace, "MOVE");
    entry.AddBegin(DrawingObject(6, 6, FixturePoints(1), 0));
    entry.AddEnd(FixtureObject(0)).AddEnd(DrawingObject(6, 1, FixturePoints(1), 0)).AddEnd(FixtureObject(2));
    PrepareAfterMacro();
    EXPECT_EQ(DrawnObjects(), " FrontOutline Facing | BackOutline");
    const lw::C_Obj* record = lw::FindByEndPos(command->DrawingObjects, 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->SourceObject, nullptr);
    EXPECT_EQ(record->Object, nullptr);
}

// A piece whose chosen style does not exist keeps its layer: its objects are neither collected nor
// placed, and the other pieces' layers still name their styles.
TEST_F(PreparationTest, APieceWithoutADrawnStyleIsPassedOver)
{
    trace = TraceBuilder();
    AddFixtureMacro(trace, 7).HiddenObjects({0});
    const lw::ObjectType* outline = backRoot().Data.Objects.PeekHead();
    trace.Add("ERASE")
        .AddBegin(DrawingObject(0, 0, FixturePoints(2), 1))
        .AddEnd(DrawingObject(0, 0, FixturePoints(2), 1))
        .AddEnd(DrawingObject(-1, 1, {}, 0));
    const std::string front = SpacedObjectNames(frontDrawn());
    PrepareAfterMacro();
    ASSERT_EQ(command->DrawnStyles.size(), 2u);
    EXPECT_EQ(command->DrawnStyles[0], nullptr);
    EXPECT_EQ(lw::FindByStartPos(command->DrawingObjects, 0)->SourceObject, outline);
    EXPECT_EQ(SpacedObjectNames(backRoot()), " BackOutline");
    EXPECT_EQ(SpacedObjectNames(frontDrawn()), front);
    EXPECT_EQ(lw::FindByEndPos(command->DrawingObjects, 1)->DrawnStyle(*command), nullptr);
}

// Before any MACRO entry no position names an object and no layer a piece: nothing is placed or
// changed, and the objects made for the entry go with it.
TEST_F(PreparationTest, BeforeTheMacroEntryNothingIsPlaced)
{
    trace = TraceBuilder();
    TraceEntry entry = AddOverFixture(trace, "COPY");
    entry.AddEnd(FixtureObject(0)).AddEnd(DrawingObject(-1, 1, {}, 0));
    entry.AddSelection(Selection("Point", 1, {PointItem(0, 1, 1, 1, 0)}));
    const std::string drawn = DrawnObjects();
    Begin();
    lw::PrepareCommand(*command);
    EXPECT_EQ(DrawnObjects(), drawn);
    EXPECT_EQ(lw::FindByStartPos(command->DrawingObjects, 0)->SourceObject, nullptr);
    EXPECT_EQ(command->PointSelections[0].front().StartPoint, nullptr);
    EXPECT_EQ(lw::FindByEndPos(command->DrawingObjects, 1)->RootStyle(*command), nullptr);
    command->EndEntry();
}

}  // namespace
}  // namespace lwtest
