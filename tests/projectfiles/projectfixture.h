// A fresh project and a scripted display facade for every project-file test; writing and reading
// through files, golden-file comparison and a project that holds every kind of record.
#pragma once

#include "model/modelfixture.h"
#include "model/symbols.h"
#include "projectfiles/projectio.h"
#include "support/testsupport.h"

#include <string>

#include <sys/resource.h>

namespace lwtest {

class ProjectFilesTest : public ModelTest {
protected:
    ~ProjectFilesTest() override { lw::ClearSymbols(); }

    // The bytes that the project writer gives for the open project.
    std::string WrittenBytes()
    {
        const std::string path = (dir.path() / "written.lw4").string();
        EXPECT_TRUE(lw::WriteProjectFile(path));
        return ReadBytes(path);
    }

    // Reads the bytes as a file of the given name (below the temporary folder) into a fresh project.
    lw::ProjectReadOutcome ReadFromBytes(const std::string& bytes, const std::string& name = "read.lw4")
    {
        const std::string path = (dir.path() / name).string();
        WriteBytes(path, bytes);
        return lw::ReadProjectFile(path);
    }

    // Whether the open project is as a fresh one: the one piece "Base" with its "Start" point only,
    // no measurement but "(None)", no table, symbol or code.
    bool IsFreshProject();

    // Fills the open project with every kind of record the file format holds.
    void BuildRichProject();

    TempDir dir;
};

// While it lives, a file grows to at most the given bytes, as on a device that is full: a write past
// it fails with the system's "File too large" instead of the signal that would end the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool set() const { return m_set; }

private:
    struct rlimit m_saved {};
    void (*m_previous)(int) = nullptr;
    bool m_set = false;
};

// Compares text with the fixture file below tests/data, or rewrites the file when LW_REGENERATE_GOLDEN
// is 1 (review the difference before committing it).
void ExpectMatchesGolden(const std::string& text, const std::string& relative);

}  // namespace lwtest
