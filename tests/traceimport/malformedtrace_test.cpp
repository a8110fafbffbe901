// Traces that were cut short, edited by hand or written by a newer host: whatever an entry lacks or
// names wrongly, the import never loses what the project held, never touches another piece's objects,
// leaves a failing entry without effect, and says in the report what it did not import.
#include "traceimport/importfixture.h"

#include "projectfiles/projectio.h"
#include "support/testsupport.h"
#include "traceimport/traceimport.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lwtest
