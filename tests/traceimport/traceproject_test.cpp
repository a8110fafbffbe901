// The fixture project of the import's tests, written as a project file: the file that the lwdump
// checks import traces into is the fixture as the project writer writes it, and it reads back whole.
#include "traceimport/traceproject.h"

#include "model/modelfixture.h"
#include "model/symbols.h"
#include "projectfiles/projectio.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lwtest {
namespace {

const char* const kProjectFile = "traceimport/traceproject.lw4";

class TraceProjectTest : public ModelTest {
protected:
    ~TraceProjectTest() override { lw::ClearSymbols(); }
    TempDir dir;
};

TEST_F(TraceProjectTest, TheProjectFileIsTheFixtureAsWritten)
{
    BuildTraceProject();
    const std::string path = (dir.path() / "written.lw4").string();
    ASSERT_TRUE(lw::WriteProjectFile(path));
    const std::string bytes = ReadBytes(path);
    const char* regenerate = std::getenv("LW_REGENERATE_GOLDEN");
    if (regenerate && std::string(regenerate) == "1") WriteBytes(DataPath(kProjectFile), bytes);
    EXPECT_EQ(bytes, ReadBytes(DataPath(kProjectFile)));

    const lw::ProjectReadOutcome read = lw::ReadProjectFile(DataPath(kProjectFile).string());
    ASSERT_TRUE(read.ok) << read.message.Text();
    ASSERT_TRUE(lw::WriteProjectFile(path));
    EXPECT_EQ(ReadBytes(path), bytes);
    const lw::ObjectType* outline = project().FirstPiece()->Root->Data.Objects.PeekHead();
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->ConnectionAt(1)->Kind, lw::kArcStartVertex);
    EXPECT_EQ(outline->ConnectionAt(2)->Kind, lw::kArcCornerVertex);
}

}  // namespace
}  // namespace lwtest
