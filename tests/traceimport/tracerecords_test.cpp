// The records of an import: the lists that add at the front, the report's text, and what the per-entry
// records own until the entry ends.
#include "traceimport/traceproject.h"

#include "model/modelfixture.h"
#include "traceimport/tracerecords.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

TEST(TraceRecords, ListsAddAtTheFront)
{
    lw::CommandType command(false);
    lw::C_Obj& first = command.NewObjectRecord();
    lw::C_Obj& second = command.NewObjectRecord();
    command.DrawingObjects.Add(first);
    command.DrawingObjects.Add(second);
    ASSERT_EQ(command.DrawingObjects.size(), 2u);
    EXPECT_EQ(*command.DrawingObjects.begin(), &second);

    lw::C_PointList& points = command.PointSelections[1];
    points.AddNew().X = 1;
    points.AddNew().X = 2;
    EXPECT_EQ(points.front().X, 2);
    EXPECT_EQ(points.front().StartVertex, -1);
}

TEST(TraceRecords, TheReportReadsNewestFirstEachLineEnded)
{
    lw::CommandType command(false);
    EXPECT_EQ(command.ReportText(), "");
    command.AddReport("Point a does not use snap to endpoint");
    command.AddReport("b");
    EXPECT_EQ(command.ReportText(), "b\nPoint a does not use snap to endpoint\n");
}

// A record owns its object until a style takes it over; what it still owns, and the objects retired
// from the styles, go when the entry ends; the piece lists go with the import.
TEST_F(ModelTest, TraceRecordsOwnTheirObjectsUntilHandedOver)
{
    BuildTraceProject();
    lw::StyleTree& style = *project().FirstPiece()->Root;
    lw::CommandType command(false);
    command.RootStyles.push_back(&style);

    lw::C_Obj& kept = command.NewObjectRecord();
    kept.SetObject(std::make_unique<lw::ObjectType>());
    kept.Object->Name = "Kept";
    lw::ObjectType* taken = kept.HandOverObject();
    ASSERT_EQ(taken, kept.Object);
    EXPECT_EQ(kept.HandOverObject(), nullptr);
    style.Data.Objects.AddAtTail(taken);

    command.NewObjectRecord().SetObject(std::make_unique<lw::ObjectType>());  // never placed
    lw::ObjectType* outline = style.Data.Objects.PeekHead();
    style.Data.Objects.Detach(outline, false);
    command.RetireObject(std::unique_ptr<lw::ObjectType>(outline));
    command.CreatedPoints.push_back(lw::MakePoint("Cord"));
    command.ObjectSelections[2].Add(kept);
    command.ObjectSelections[2].MinLayer = 3;

    command.EndEntry();
    EXPECT_TRUE(command.CreatedPoints.empty());
    EXPECT_TRUE(command.ObjectSelections[2].empty());
    EXPECT_EQ(command.ObjectSelections[2].MinLayer, 0);
    EXPECT_EQ(command.RootStyles.size(), 1u);
    const lw::ObjectType* last = nullptr;
    for (const lw::ObjectType* object : style.Data.Objects) last = object;
    ASSERT_EQ(last, taken);
    EXPECT_EQ(last->Name, "Kept");
    command.EndImport();
    EXPECT_TRUE(command.RootStyles.empty());
}

}  // namespace
}  // namespace lwtest
