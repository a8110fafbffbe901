// Traces that were cut short, edited by hand or written by a newer host: whatever an entry lacks or
// names wrongly, the import never loses what the project held, never touches another piece's objects,
// leaves a failing entry without effect, and says in the report what it did not import.
#include "traceimport/importfixture.h"

#include "projectfiles/projectio.h"
#include "support/testsupport.h"
#include "traceimport/traceimport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace lwtest {
namespace {

class MalformedTraceTest : public ImportStepTest {
protected:
    MalformedTraceTest() { display.ClearCalls(); }

    // The lines of a trace of tests/data/traceimport, each with its CR (split at the line feeds).
    static std::vector<std::string> DataLines(const std::string& name)
    {
        const std::string text = ReadBytes(DataPath("traceimport/" + name));
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return lines;
    }

    // The first count lines.
    static std::vector<std::string> Head(const std::vector<std::string>& lines, std::size_t count)
    {
        return {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(count, lines.size()))};
    }

    // Line n (from 1) with the value after its ": " replaced.
    static std::vector<std::string> WithValue(std::vector<std::string> lines, std::size_t n,
                                              const std::string& value)
    {
        std::string& line = lines.at(n - 1);
        line = line.substr(0, line.find(": ") + 2) + value + "\r";
        return lines;
    }

    // Imports the lines as a trace file through the program's steps, showing the report.
    void ImportLines(const std::vector<std::string>& lines)
    {
        const std::string path = (dir.path() / "run.trc").string();
        {
            std::ofstream file(path, std::ios::binary);
            for (const std::string& line : lines) file << line << '\n';
        }
        lw::ImportTrace(path, true);
    }

    // Imports the built trace through the program's steps, showing the report.
    void ImportBuilt()
    {
        const std::string path = (dir.path() / "run.trc").string();
        trace.Write(path);
        lw::ImportTrace(path, true);
    }

    // The project as its file holds it.
    std::string ProjectFile()
    {
        const std::string path = (dir.path() / "project.lw4").string();
        EXPECT_TRUE(lw::WriteProjectFile(path));
        return ReadBytes(path);
    }

    // Every object of every style of the project with its vertices, one line each, sorted (an import
    // puts the objects that the macro hid after the others).
    std::string AllObjects()
    {
        std::vector<std::string> lines;
        project().EachStyle([&](lw::StyleTree& style) {
            for (const lw::ObjectType* object : style.Data.Objects)
                lines.push_back(style.Data.Caption + " " + object->Name + ": " + VerticesText(*object) +
                                "\n");
        });
        std::sort(lines.begin(), lines.end());
        std::string text;
        for (const std::string& line : lines) text += line;
        return text;
    }

    // The text of the import report; empty when none was shown.
    std::string Report() const
    {
        return display.CallCount("ShowText") ? display.LastCall("ShowText").args[0] : std::string();
    }

    TempDir dir;
};

// An entry whose reading fails after its command made points, measurements and objects: the project
// is the one that the entries before it left, byte for byte.
TEST_F(MalformedTraceTest, AFailingEntryChangesNothing)
{
    struct Case {
        const char* trace;
        std::size_t line;        // the line whose value becomes "x"
        std::size_t entryStart;  // the first line of the failing entry
    };
    const Case cases[] = {
        {"join.trc", 181, 55},         // a crossing's "X": after the outlines were rebuilt
        {"edit_move.trc", 135, 55},    // a "Notch" of "End": after the moved points were made
        {"edit_rotate.trc", 135, 55},  // the same after a rotation measurement
        {"shapes.trc", 354, 182},      // the same after the circle's radius and points
        {"edit_scale.trc", 232, 152},  // the same after the resize factors
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.trace) + " line " + std::to_string(c.line));
        const std::vector<std::string> lines = DataLines(c.trace);
        BuildTraceProject();
        ImportLines(Head(lines, c.entryStart - 1));
        const std::string before = ProjectFile();
        BuildTraceProject();
        display.ClearCalls();
        ImportLines(WithValue(lines, c.line, "x"));
        EXPECT_EQ(display.CallCount("ShowError"), 1);
        EXPECT_EQ(ProjectFile(), before);
    }
}

// An entry that holds no "End" drawing (a trace cut inside an entry, a stray item, a command written
// without its drawing) leaves every style as it was, runs no command and is named in the report.
TEST_F(MalformedTraceTest, AnEntryWithoutItsDrawingIsPassedOver)
{
    struct Case {
        const char* name;
        std::vector<std::string> extra;  // the lines after the first kept ones of edit_move.trc
        std::size_t kept;                // the lines of edit_move.trc imported before
        std::size_t cut;                 // the lines of edit_move.trc that the trace holds
        const char* report;
    };
    const Case cases[] = {
        {"QUIT after the macro",
         {"- Command: QUIT\r"},
         54,
         54,
         "QUIT not imported: the entry has no drawing after the command\n"},
        {"a stray item",
         {"- garbage\r"},
         54,
         54,
         "An entry without a command not imported: the entry has no drawing after the command\n"},
        {"cut inside COPY's drawing before the command",
         {},
         160,
         203,
         "COPY not imported: the entry has no drawing after the command\n"},
        {"MOVE without its drawings",
         {"- Command: MOVE\r", "  Inputs: \r", "  - Position: 1\r"},
         160,
         160,
         "MOVE not imported: the entry has no drawing after the command\n"},
    };
    const std::vector<std::string> lines = DataLines("edit_move.trc");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildTraceProject();
        ImportLines(Head(lines, c.kept));
        const std::string before = ProjectFile();
        BuildTraceProject();
        display.ClearCalls();
        std::vector<std::string> traced = Head(lines, c.cut);
        traced.insert(traced.end(), c.extra.begin(), c.extra.end());
        ImportLines(traced);
        EXPECT_EQ(ProjectFile(), before);
        EXPECT_EQ(Report(), c.report);
    }
}

// A drawing object maps only to an object of its own piece's drawn style, and one project object to one
// drawing object: a piece without a drawn style, a position in another piece's objects and a second
// position of the same object leave the project's objects alone and are reported.
TEST_F(MalformedTraceTest, DrawingPositionsStayInTheirPiece)
{
    struct Case {
        const char* name;
        int frontLeaf;
        std::vector<Node> begin;
        std::vector<Node> end;
        const char* report;
    };
    const Case cases[] = {
        {"front without a drawn style: nothing erased",
         7,
         {FixtureObject(0), FixtureObject(1), FixtureObject(2)},
         {},
         "Drawing object 2 not imported: no object of Back at its position\n"
         "Piece Front has no drawn style: its drawing objects are not imported\n"},
        {"a front object at a position of the back",
         1,
         {FixtureObject(0), FixtureObject(1), DrawingObject(2, 2, FixturePoints(2), 0)},
         {FixtureObject(0), FixtureObject(1), DrawingObject(2, 2, FixturePoints(2), 0)},
         "Drawing object 2 not imported: no object of Front at its position\n"},
        {"the first object again past the drawing",
         1,
         {FixtureObject(0), FixtureObject(1), FixtureObject(2), DrawingObject(3, 3, FixturePoints(0), 0)},
         {FixtureObject(0), FixtureObject(1), FixtureObject(2), DrawingObject(3, 3, FixturePoints(0), 0)},
         "Drawing object 3 not imported: its object FrontOutline is drawing object 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildTraceProject();
        const std::string before = AllObjects();
        trace = TraceBuilder();
        AddFixtureMacro(trace, c.frontLeaf);
        TraceEntry entry = trace.Add("ERASE");
        for (const Node& object : c.begin) entry.AddBegin(object);
        entry.Set("Drawings", Map({{"Begin", entry.node()->children["Drawings"]->children["Begin"]},
                                   {"End", Map({{"Objects", Seq(c.end)}})}}));
        display.ClearCalls();
        ImportBuilt();
        EXPECT_EQ(AllObjects(), before);
        EXPECT_EQ(Report(), c.report);
    }
}

// Hand-edited positions, layers and style choices in the first two entries of edit_move.trc (the macro
// run and a MOVE of Pocket): no object of the project goes missing, no other piece's object is touched,
// and what could not be imported is reported.
TEST_F(MalformedTraceTest, EditedDrawingsLoseNoObject)
{
    struct Case {
        const char* name;
        std::size_t line;
        const char* value;
        const char* drawn;  // the objects of Front's drawn style (the macro's hidden Facing after the others)
        const char* pocket;  // Pocket's vertices in the drawn style of Front after the import
        const char* report;
    };
    const Case cases[] = {
        {"FrontOutline's end position negative", 100, "-5", " FrontOutline Pocket Facing",
         "open K(2)/0 B(2)/3", ""},
        {"BackOutline's end position past a gap", 126, "3", " FrontOutline Pocket Facing",
         "open K(2)/0 B(2)/3", ""},
        {"the moved Pocket on a layer naming no piece", 117, "7", " FrontOutline Pocket Facing",
         "open K(2)/0 B(2)/3", "Drawing object 1 stays in Front Long Lined: layer 7 names no drawn style\n"},
        {"a style choice naming no leaf", 54, "99", " FrontOutline Facing Pocket", "open K/0 B/3",
         "MOVE not imported: no selected object can be moved\n"
         "Drawing object 2 not imported: no object of Back at its position\n"
         "Piece Front has no drawn style: its drawing objects are not imported\n"},
    };
    const std::vector<std::string> lines = Head(DataLines("edit_move.trc"), 160);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildTraceProject();
        display.ClearCalls();
        ImportLines(WithValue(lines, c.line, c.value));
        EXPECT_EQ(SpacedObjectNames(frontDrawn()), c.drawn);
        EXPECT_EQ(VerticesText(*frontDrawn().FindObject("FrontOutline")), "closed Start/0 A/1#1* B/2 C/0");
        EXPECT_EQ(VerticesText(*frontDrawn().FindObject("Pocket")), c.pocket);
        EXPECT_EQ(SpacedObjectNames(backRoot()), " BackOutline");
        EXPECT_EQ(VerticesText(*backRoot().FindObject("BackOutline")), "closed Start/0 D/0 E/0");
        EXPECT_EQ(Report(), c.report);
    }
}

// A created object that no command named or gave a vertex (one an entry without a handler for it
// holds, a copy without the selected object after it, a cut without its object) leaves the project,
// with a line of the report.
TEST_F(MalformedTraceTest, CreatedObjectsThatNoCommandTookAreDropped)
{
    struct Case {
        const char* word;
        Node selection;
        const char* report;
    };
    const Case cases[] = {
        {"ERASE", nullptr, "New drawing object 3 not imported: the command gave it no name and no vertex\n"},
        {"COPY", Selection("Object", 1, {ObjectItem(1, 0)}),
         "New drawing object 3 not imported: the command gave it no name and no vertex\n"},
        {"CUT", Selection("Object", 2, {ObjectItem(1, 0)}),
         "New drawing object 3 not imported: the command gave it no name and no vertex\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        BuildTraceProject();
        const std::string before = AllObjects();
        trace = TraceBuilder();
        AddFixtureMacro(trace);
        TraceEntry entry = AddOverFixture(trace, c.word);
        for (int position = 0; position < kFixtureDrawnObjects; ++position)
            entry.AddEnd(FixtureObject(position));
        entry.AddEnd(DrawingObject(-1, 3, {VertexPoint("Closed")}, 0));
        entry.AddInput(MouseInput(1, 0, 0, EndPointSnap(0, 1)))
            .AddInput(MouseInput(2, 0, 0, EndPointSnap(0, 1)));
        if (c.selection) entry.AddSelection(c.selection);
        display.ClearCalls();
        ImportBuilt();
        EXPECT_EQ(AllObjects(), before);
        EXPECT_EQ(Report(), c.report);
    }
}

}  // namespace
}  // namespace lwtest
