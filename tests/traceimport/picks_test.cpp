// The picks of the edit commands: every pick is resolved before anything else is made; a pick without a
// snap, or one that resolves to no point, leaves no point or measurement behind and is named in the
// report.
#include "traceimport/editfixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace lwtest {
namespace {

// Each test hands trace entries to the whole import and compares the project before and after it.
// A case fills one entry with a selection and its inputs, the import runs over a freshly built
// project, and the state is then read back as text: the names of the points and measurements made,
// the Pocket's outline, and the last text that the display was asked to show.
class PicksTest : public EditCommandTest {
protected:
    PicksTest() { display.ClearCalls(); }

    // The points of both pieces' root styles after the fixture's own, and every measurement's name.
    std::string MadeItems()
    {
        // The bars keep the three lists apart, so an item that turns up in another list changes
        // the text too.
        std::string text = NewPointNames(*front().Root, "K") + " |" + NewPointNames(backRoot(), "E") + " |";
        for (const lw::pMeasureType& measure : project().Measurements)
            if (measure) text += " " + measure->Name;
        return text;
    }

    std::string Report() const
    {
        // Without a "ShowText" call the report is empty, and the last call is not asked for.
        return display.CallCount("ShowText") ? display.LastCall("ShowText").args[0] : std::string();
    }
};

// A "Mouse" input that records no snap.
Node Unsnapped(int position)
{
    return MouseInput(position, 1, 1);
}

TEST_F(PicksTest, AFailingPickMakesNothing)
{
    struct Case {
        const char* word;
        std::function<void(TraceEntry&)> fill;
        const char* report;
    };
    const Node frontObject = Selection("Object", 1, {ObjectItem(1, 0)});
    const Case cases[] = {
        {"MOVE",
         [&](TraceEntry& e) {
             // The good pick comes first: a command that made its points pick by pick would leave
             // that pick's point behind when pick 2 fails.
             e.AddSelection(frontObject).AddInput(FreePick(1, 1, 2)).AddInput(Unsnapped(2));
         },
         "MOVE not imported: pick 2 has no snap\n"},
        {"MOVE",
         [&](TraceEntry& e) {
             // The report gives the failing input's own position, here 1, although pick 2 has a
             // snap.
             e.AddSelection(frontObject).AddInput(Unsnapped(1)).AddInput(FreePick(2, 1, 2));
         },
         "MOVE not imported: pick 1 has no snap\n"},
        {"MOVE",  // the selection's layer names no piece: no coordinate point can be made
         [&](TraceEntry& e) {
             // Both picks have snaps and fail for the same layer; only the first of them is named.
             e.AddSelection(Selection("Object", 1, {ObjectItem(1, 5)}))
                 .AddInput(FreePick(1, 1, 2))
                 .AddInput(FreePick(2, 2, 2));
         },
         "MOVE not imported: pick 1 cannot be resolved\n"},
        {"MOVE", [&](TraceEntry& e) { e.AddInput(FreePick(1, 1, 2)).AddInput(FreePick(2, 2, 2)); },
         "MOVE not imported: no selected object can be moved\n"},
        {"COPY",
         [&](TraceEntry& e) {
             // COPY still takes effect without its second pick, yet adds no point and no
             // measurement.
             e.AddSelection(frontObject).AddInput(FreePick(1, 1, 2)).AddInput(Unsnapped(2));
         },
         "COPY made in place: pick 2 has no snap\n"},
        {"MIRROR",
         [&](TraceEntry& e) {
             e.AddSelection(frontObject).AddInput(FreePick(1, 1, 2)).AddInput(Unsnapped(2));
         },
         "MIRROR made in place: pick 2 has no snap\n"},
        {"ROTATE",
         [&](TraceEntry& e) {
             e.AddSelection(frontObject)
                 .AddInput(FreePick(1, 1, 2))
                 .AddInput(FreePick(2, 3, 2))
                 .AddInput(Unsnapped(3));
         },
         "ROTATE not imported: pick 3 has no snap\n"},
        {"ROTATE",
         [&](TraceEntry& e) {
             // The typed 90 at position 2 is usable, but does not make up for the missing centre.
             e.AddSelection(frontObject).AddInput(Unsnapped(1)).AddInput(TypedValue(2, 90));
         },
         "ROTATE not imported: pick 1 has no snap\n"},
        {"ROTATEVERTEX",
         [&](TraceEntry& e) {
             // Vertex 0 of object 1, picked at (2, 3) on layer 0. The failing pick stands between
             // a good pick and a typed value.
             e.AddSelection(Selection("Point", 1, {PointItem(1, 0, 2, 3, 0)}))
                 .AddInput(FreePick(1, 1, 2))
                 .AddInput(Unsnapped(2))
                 .AddInput(TypedValue(3, 1));
         },
         "ROTATEVERTEX not imported: pick 2 has no snap\n"},
        {"MOVEVERTEX",
         [&](TraceEntry& e) {
             e.AddSelection(Selection("Point", 1, {PointItem(1, 0, 2, 3, 0)}))
                 .AddInput(FreePick(1, 1, 2))
                 .AddInput(Unsnapped(2));
         },
         "MOVEVERTEX not imported: pick 2 has no snap\n"},
        {"SCALE", [&](TraceEntry& e) { e.AddSelection(frontObject); },
         "SCALE not imported: the entry has no resize data\n"},
        {"RESIZE", [&](TraceEntry& e) { e.AddSelection(frontObject); },
         "RESIZE not imported: the entry has no resize data\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + ": " + c.report);
        BuildTraceProject();
        // Read after the project is rebuilt and before the import, so that it holds the fixture's
        // own items only.
        const std::string before = MadeItems();
        const std::string pocket = Outline("Pocket");
        TraceEntry entry = Command(c.word);
        c.fill(entry);
        // Must come after the project is built and before the import: otherwise an import that
        // shows nothing would be judged by an earlier text instead of an empty one.
        display.ClearCalls();
        Import(false, true);
        EXPECT_EQ(MadeItems(), before);
        EXPECT_EQ(Outline("Pocket"), pocket);
        EXPECT_EQ(Report(), c.report);
    }
}

}  // namespace
}  // namespace lwtest
