// Whole imports with the program's steps: the host's trace files of a macro run followed by an erase
// and by the vertex commands, the objects the macro hid kept through them, and errors that end an
// import with what the earlier entries did kept, every vertex with its handler.
#include "traceimport/importfixture.h"

#include "model/iterators.h"
#include "support/testsupport.h"
#include "traceimport/traceimport.h"

#include <gtest/gtest.h>

#include <functional>

namespace lwtest {
namespace {

class CountingHost : public lw::TraceImportHost {
public:
    void RefreshAll() override { ++refreshes; }
    int refreshes = 0;
};

class ProgramStepsTest : public ImportStepTest {
protected:
    ProgramStepsTest() : m_host(&host) { display.ClearCalls(); }

    void ImportFile(const std::string& name)
    {
        lw::ImportTrace(DataPath("traceimport/" + name).string(), true);
    }

    void ImportBuilt()
    {
        const std::string path = (dir.path() / "run.trc").string();
        trace.Write(path);
        lw::ImportTrace(path, true);
    }

    // Every vertex of the project belongs to its object and has the handler its kind asks for.
    void ExpectHandlersFollowKinds()
    {
        lw::EachObject objects;
        while (lw::ObjectType* object = objects.Next()) {
            SCOPED_TRACE(object->Name);
            for (const lw::ConnectionType* vertex : object->Connections) {
                EXPECT_EQ(vertex->Owner, object);
                ASSERT_TRUE(vertex->Handler());
                EXPECT_EQ(vertex->Handler()->KindOf(*vertex), vertex->Kind);
            }
        }
    }

    // The objects of every style of the fixture that the imports leave alone, with their vertices.
    std::string UntouchedStyles()
    {
        std::string text;
        for (const char* caption : {"Front", "Front Short", "Front Long", "Front Cropped"}) {
            const lw::StyleTree& style = *front().FindStyle(caption);
            for (const lw::ObjectType* object : style.Data.Objects)
                text += std::string(caption) + " " + object->Name + ": " + VerticesText(*object) + "\n";
        }
        return text;
    }

    CountingHost host;
    TempDir dir;

private:
    lw::ScopedTraceImportHost m_host;
};

// The erased Pocket is gone from the drawn style; the hidden Facing stays, the same object, after the
// drawn ones, and the NOTCH after the erase finds the Back's outline at position 1.
TEST_F(ProgramStepsTest, AnEraseKeepsTheObjectsThatTheMacroHid)
{
    const lw::ObjectType* facing = frontDrawn().FindObject("Facing");
    const std::string untouched = UntouchedStyles();
    ImportFile("macro_erase.trc");
    EXPECT_EQ(SpacedObjectNames(frontDrawn()), " FrontOutline Facing");
    EXPECT_EQ(frontDrawn().FindObject("Facing"), facing);
    EXPECT_EQ(VerticesText(*facing), "closed A/0 K/0 C/0");
    EXPECT_EQ(VerticesText(*frontDrawn().FindObject("FrontOutline")), "closed Start/0 A/1#1* B/2 C/0");
    EXPECT_EQ(SpacedObjectNames(backRoot()), " BackOutline");
    EXPECT_EQ(VerticesText(*backRoot().FindObject("BackOutline")), "closed Start/0 D/0#3* E/0");
    EXPECT_EQ(UntouchedStyles(), untouched);
    EXPECT_EQ(display.Trace(), "");
    EXPECT_EQ(host.refreshes, 1);
    ExpectHandlersFollowKinds();
}

TEST_F(ProgramStepsTest, TheVertexCommandsTakeKindsAndNotchesFromTheDrawing)
{
    const std::string untouched = UntouchedStyles();
    ImportFile("macro_vertices.trc");
    EXPECT_EQ(SpacedObjectNames(frontDrawn()), " FrontOutline Pocket Facing");
    EXPECT_EQ(VerticesText(*frontDrawn().FindObject("FrontOutline")), "closed Start/0 A/0#1 B/0 C/0#2");
    EXPECT_EQ(VerticesText(*frontDrawn().FindObject("Pocket")), "open K/0 B/3");
    EXPECT_EQ(VerticesText(*backRoot().FindObject("BackOutline")), "closed Start/0 D/1 E/2");
    EXPECT_EQ(UntouchedStyles(), untouched);
    EXPECT_EQ(display.Trace(), "");
    ExpectHandlersFollowKinds();
}

// An entry before the first MACRO entry is prepared and finished without touching the project.
TEST_F(ProgramStepsTest, EntriesBeforeTheMacroEntryChangeNothing)
{
    AddOverFixture(trace, "ERASE").AddEnd(FixtureObject(0));
    AddOverFixture(trace, "NOTCH").AddEnd(DrawingObject(0, 0, {VertexPoint("Open")}, 0));
    const std::string before = UntouchedStyles() + SpacedObjectNames(frontDrawn()) + SpacedObjectNames(backRoot());
    ImportBuilt();
    EXPECT_EQ(UntouchedStyles() + SpacedObjectNames(frontDrawn()) + SpacedObjectNames(backRoot()), before);
    EXPECT_EQ(display.Trace(), "");
}

// An error ends the import: what the entries before it did stays, the records of the failing entry go,
// every vertex has its handler, the error is shown and the windows are refreshed once.
TEST_F(ProgramStepsTest, AnErrorKeepsTheEarlierEntries)
{
    struct Case {
        const char* name;
        std::function<void(TraceBuilder&)> failing;
        const char* error;
    };
    const Case cases[] = {
        {"HiddenObjects too short",
         [](TraceBuilder& t) {
             AddFixtureMacro(t).HiddenObjects({0, 1});
         },
         "'' is not a valid integer value"},
        {"Layer x",
         [](TraceBuilder& t) {
             Node broken = FixtureObject(2);
             broken->children["Layer"] = Text("x");
             AddOverFixture(t, "NOTCH").AddEnd(FixtureObject(0)).AddEnd(broken);
         },
         "'x' is not a valid integer value"},
        {"Notch x",
         [](TraceBuilder& t) {
             AddOverFixture(t, "NOTCH")
                 .AddEnd(DrawingObject(0, 0, {Map({{"PointType", Text("Open")}, {"Notch", Text("x")}})}, 0))
                 .AddEnd(DrawingObject(-1, 1, {}, 1));
         },
         "'x' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildTraceProject();
        display.ClearCalls();
        host.refreshes = 0;
        trace = TraceBuilder();
        AddFixtureMacro(trace);
        AddOverFixture(trace, "ERASE")
            .AddEnd(FixtureObject(0))
            .AddEnd(DrawingObject(2, 1, FixturePoints(2), 1));
        c.failing(trace);
        ImportBuilt();
        EXPECT_EQ(display.Trace(), "ShowError");
        EXPECT_EQ(display.LastCall("ShowError").args[0], c.error);
        EXPECT_EQ(host.refreshes, 1);
        EXPECT_EQ(frontDrawn().FindObject("Pocket"), nullptr);
        EXPECT_TRUE(frontDrawn().FindObject("Facing"));
        EXPECT_TRUE(backRoot().FindObject("BackOutline"));
        EXPECT_EQ(lw::ListCount(project().Popups), 0);
        ExpectHandlersFollowKinds();
    }
}

}  // namespace
}  // namespace lwtest
