// The recent-files list: order, pruning, the cut to nine, letter case, its file with CR LF lines, its
// menu entries with doubled "&", a click that opens from the event loop, and a file that cannot be written.
#include "app/recentfiles.h"
#include "foundation/textfiles.h"
#include "model/display.h"
#include "support/addressspace.h"
#include "support/largefiles.h"
#include "support/scripteddisplay.h"
#include "support/testsupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using lw::RecentFileList;

class RecentFilesTest : public ::testing::Test {
protected:
    // An existing project file of that name in the test's folder.
    std::string Project(const std::string& name)
    {
        const fs::path path = folder.path() / name;
        lwtest::WriteBytes(path, "x");
        return path.string();
    }
    std::string HistoryPath() const { return (folder.path() / "Config" / "LoomwiseHistory.txt").string(); }
    std::vector<std::string> EntryCaptions() const
    {
        std::vector<std::string> captions;
        const QList<QAction*> actions = menu.actions();
        for (qsizetype i = actions.indexOf(anchor) + 1; i < actions.size(); ++i) {
            if (actions[i]->isSeparator()) break;
            captions.push_back(actions[i]->text().toStdString());
        }
        return captions;
    }

    lwtest::TempDir folder;
    lwtest::ScriptedDisplay display;
    lw::ScopedDisplay installed{&display};
    QMenu menu;
    QAction* first = menu.addAction("&New");
    QAction* anchor = menu.addSeparator();
    QAction* last = menu.addAction("E&xit");
};

TEST_F(RecentFilesTest, TheCurrentFileIsNeverListedAndGoesFirstWhenReplaced)
{
    RecentFileList list(9);
    const std::string a = Project("a.lw4"), b = Project("b.lw4"), c = Project("c.lw4");
    for (const std::string& path : {a, b, c}) list.SetCurrentFile(path);
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{b, a}));
    list.SetCurrentFile(a);  // a listed project becomes current: it leaves the list
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{c, b}));
    list.SetCurrentFile("");  // New: the current project goes first
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{a, c, b}));
    EXPECT_EQ(list.CurrentFile(), "");
}

TEST_F(RecentFilesTest, PathsDifferingInLetterCaseAreTheSamePath)
{
    RecentFileList list(9);
    list.SetCurrentFile("/p/Coat.lw4");
    list.SetCurrentFile("/p/other.lw4");
    list.SetCurrentFile("/P/COAT.LW4");
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"/p/other.lw4"}));
    EXPECT_EQ(list.CurrentFile(), "/P/COAT.LW4");
}

// A project named by a path relative to the current folder is listed by its full path, and only once:
// as the current file, and in a list that an older run wrote with both spellings.
TEST_F(RecentFilesTest, ARelativePathIsListedByItsFullPathAndOnce)
{
    const std::string a = Project("a.lw4"), b = Project("b.lw4");
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());
    RecentFileList list(9);
    list.SetCurrentFile(a);
    list.SetCurrentFile("b.lw4");  // a relative path names the file of the full one
    const std::vector<std::string> afterRelative = list.Paths();
    const std::string current = list.CurrentFile();
    list.SetCurrentFile("./a.lw4");
    const std::vector<std::string> afterReopen = list.Paths();
    fs::create_directories(fs::path(HistoryPath()).parent_path());
    lwtest::WriteBytes(HistoryPath(), "b.lw4\r\n" + a + "\r\n" + b + "\r\n./a.lw4\r\n");
    RecentFileList loaded(9);
    const bool read = loaded.Load(HistoryPath());
    fs::current_path(before);
    EXPECT_EQ(afterRelative, (std::vector<std::string>{a}));
    EXPECT_EQ(current, b);
    EXPECT_EQ(afterReopen, (std::vector<std::string>{b}));  // the open project is not listed
    ASSERT_TRUE(read);
    EXPECT_EQ(loaded.Paths(), (std::vector<std::string>{b, a}));
}

TEST_F(RecentFilesTest, EntryCaptionsNumberThePathAndDoubleItsAmpersands)
{
    struct Case {
        int index;
        const char* path;
        const char* caption;
    };
    const Case cases[] = {
        {0, "/p/coat.lw4", "&1 /p/coat.lw4"},
        {8, "/p/Smith & Sons/a&b.lw4", "&9 /p/Smith && Sons/a&&b.lw4"},
        {1, "&&", "&2 &&&&"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(RecentFileList::EntryCaption(c.index, c.path), c.caption);
    }
}

TEST_F(RecentFilesTest, TheFileIsReadWithEitherLineEndAndWrittenWithCrLf)
{
    const std::string a = Project("a.lw4"), b = Project("b.lw4");
    fs::create_directories(fs::path(HistoryPath()).parent_path());
    lwtest::WriteBytes(HistoryPath(), a + "\r\n" + b + "\n\r\n");
    RecentFileList list(9);
    ASSERT_TRUE(list.Load(HistoryPath()));
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{a, b}));
    ASSERT_TRUE(list.Save(HistoryPath()));
    EXPECT_EQ(lwtest::ReadBytes(HistoryPath()), a + "\r\n" + b + "\r\n");
    EXPECT_FALSE(list.Load((folder.path() / "none.txt").string()));
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(RecentFilesTest, TwelveExistingFilesGiveNineEntriesAndNineSavedLines)
{
    std::string text;
    for (int i = 1; i <= 12; ++i) text += Project("p" + std::to_string(i) + ".lw4") + "\r\n";
    fs::create_directories(fs::path(HistoryPath()).parent_path());
    lwtest::WriteBytes(HistoryPath(), text);
    {
        lw::TFileHistory history(anchor, &menu, 9, HistoryPath(), {});
        EXPECT_EQ(history.Count(), 9);
        const std::vector<std::string> captions = EntryCaptions();
        ASSERT_EQ(captions.size(), 9u);
        EXPECT_EQ(captions.front(), "&1 " + (folder.path() / "p1.lw4").string());
        EXPECT_EQ(captions.back(), "&9 " + (folder.path() / "p9.lw4").string());
        EXPECT_EQ(menu.actions().back(), last);  // the entries and their separator stand before Exit
        history.Close();
    }
    const std::string saved = lwtest::ReadBytes(HistoryPath());
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 9);
    EXPECT_EQ(display.CallCount("ShowError"), 0);
}

TEST_F(RecentFilesTest, DeletedProjectsAreDroppedAtStartWhereverTheyStand)
{
    const std::string a = Project("a.lw4"), b = Project("b.lw4");
    const std::string gone = (folder.path() / "gone.lw4").string();
    fs::create_directories(fs::path(HistoryPath()).parent_path());
    lwtest::WriteBytes(HistoryPath(), gone + "\r\n" + a + "\r\n" + gone + "\r\n" + b + "\r\n");
    lw::TFileHistory history(anchor, &menu, 9, HistoryPath(), {});
    EXPECT_EQ(EntryCaptions(), (std::vector<std::string>{"&1 " + a, "&2 " + b}));
}

TEST_F(RecentFilesTest, RebuildingReplacesTheEntriesAndAnEmptyListHasNoSeparator)
{
    const size_t before = menu.actions().size();
    lw::TFileHistory history(anchor, &menu, 9, HistoryPath(), {});
    EXPECT_EQ(menu.actions().size(), before);  // no file: no entries, no separator
    const std::string a = Project("a.lw4"), b = Project("b.lw4");
    history.SetCurrentFile(a);
    EXPECT_EQ(menu.actions().size(), before);  // the current file is not listed
    history.SetCurrentFile(b);
    EXPECT_EQ(EntryCaptions(), (std::vector<std::string>{"&1 " + a}));
    EXPECT_EQ(menu.actions().size(), before + 2);  // one entry and its separator
    history.SetCurrentFile("");
    EXPECT_EQ(EntryCaptions(), (std::vector<std::string>{"&1 " + b, "&2 " + a}));
    EXPECT_EQ(menu.actions().size(), before + 3);
}

// An entry shows its path as the file system spells it (UTF-8 here), not as the model's 8-bit text.
TEST_F(RecentFilesTest, AnEntryShowsANonAsciiPathAsTheFileSystemSpellsIt)
{
    const std::string coat = Project("M\xC3\xA4ntel & Co.lw4"), other = Project("other.lw4");
    lw::TFileHistory history(anchor, &menu, 9, HistoryPath(), {});
    history.SetCurrentFile(coat);
    history.SetCurrentFile(other);
    EXPECT_EQ(EntryCaptions(), (std::vector<std::string>{"&1 " + lw::ReplaceAll(coat, "&", "&&")}));
}

TEST_F(RecentFilesTest, AClickOpensItsPathFromTheEventLoopWhenTheCloseQueryAllows)
{
    const std::string a = Project("a.lw4"), b = Project("b.lw4"), c = Project("c.lw4");
    bool allow = false;
    std::vector<std::string> opened;
    lw::TFileHistory* history = nullptr;
    lw::TFileHistory::Callbacks callbacks{[&] { return allow; },
                                          [&](const std::string& path) {
                                              opened.push_back(path);
                                              history->SetCurrentFile(path);  // rebuilds the entries
                                          }};
    lw::TFileHistory owned(anchor, &menu, 9, HistoryPath(), callbacks);
    history = &owned;
    for (const std::string& path : {a, b, c}) history->SetCurrentFile(path);
    auto entry = [&](int j) { return menu.actions()[menu.actions().indexOf(anchor) + 1 + j]; };

    entry(1)->trigger();          // "&2 a"
    EXPECT_TRUE(opened.empty());  // not during the click
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened.empty());  // the close query refused
    allow = true;
    entry(1)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, (std::vector<std::string>{a}));
    EXPECT_EQ(EntryCaptions(), (std::vector<std::string>{"&1 " + c, "&2 " + b}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the old entries go
}

TEST_F(RecentFilesTest, TheFirstRunMakesTheConfigFolder)
{
    lw::TFileHistory history(anchor, &menu, 9, HistoryPath(), {});
    history.SetCurrentFile(Project("a.lw4"));
    history.Close();
    EXPECT_EQ(display.CallCount("ShowError"), 0) << display.Trace();
    EXPECT_EQ(lwtest::ReadBytes(HistoryPath()), (folder.path() / "a.lw4").string() + "\r\n");
}

TEST_F(RecentFilesTest, AnUnwritableFileIsReportedAndClosingGoesOn)
{
    lwtest::WriteBytes(folder.path() / "Config", "a file where the folder should be");
    lw::TFileHistory history(anchor, &menu, 9, HistoryPath(), {});
    history.SetCurrentFile(Project("a.lw4"));
    history.Close();
    ASSERT_EQ(display.CallCount("ShowError"), 1);
    EXPECT_EQ(display.LastCall("ShowError").args.at(0), "Could not save history file");
}

// A list that is there but cannot be read or held is the user's: the program starts without entries,
// says why, and at the end keeps the file byte for byte, saying so once, whatever was opened meanwhile.
TEST_F(RecentFilesTest, AListThatCouldNotBeReadIsKeptAsItWas)
{
    struct Case {
        const char* name;
        std::uint64_t limit;  // the readers' limit; 0: their own
        std::uint64_t size;   // the file's size; 0: the listed text alone
    };
    const Case cases[] = {
        {"larger than the set limit", 8, 0},
        {"larger than the machine holds", 0, lwtest::MoreThanTheMachineHolds()},
    };
    const std::string listed = Project("a.lw4") + "\r\n" + Project("b.lw4") + "\r\n";
    fs::create_directories(fs::path(HistoryPath()).parent_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        display.ClearCalls();
        lwtest::MakeSparseFile(HistoryPath(), c.size ? c.size : listed.size(), listed);
        const lwtest::ScopedReadLimit limit(c.limit);
        testing::internal::CaptureStderr();
        {
            lw::TFileHistory history(anchor, &menu, 9, HistoryPath(), {});
            EXPECT_EQ(history.Count(), 0);
            history.SetCurrentFile(Project("c.lw4"));
            history.SetCurrentFile(Project("d.lw4"));
            history.Close();
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "The recent files could not be read: " + HistoryPath() +
                            ": the file is too large to read\nThe recent files were not saved: " +
                            HistoryPath() + ": it could not be read, so it is kept as it was\n");
        EXPECT_EQ(display.CallCount("ShowError"), 0);
        EXPECT_EQ(fs::file_size(HistoryPath()), c.size ? c.size : listed.size());
        std::ifstream in(HistoryPath(), std::ios::binary);
        std::string start(listed.size(), '\0');
        in.read(start.data(), static_cast<std::streamsize>(start.size()));
        EXPECT_EQ(start, listed);
    }
}

// A long list is read once: its text is held once and its lines are walked in place, so that it is read
// where the process has room for little more than the file. Paths whose files are gone, lines longer
// than any path, and paths listed before are passed over; the reading ends once the list is full.
TEST_F(RecentFilesTest, ALongListIsHeldOnceAndEndsWithTheFullList)
{
#ifdef LW_SANITIZED
    GTEST_SKIP() << "a sanitizer's shadow memory needs more address space than the limit leaves";
#else
    const std::string a = Project("a.lw4"), b = Project("b.lw4");
    const std::string gone = (folder.path() / "gone.lw4").string();
    const std::string round = gone + "\r\n" + std::string(PATH_MAX + 1, 'x') + "\r\n" + a + "\n" + b + "\r\n";
    constexpr size_t kFileBytes = 96u << 20;
    fs::create_directories(fs::path(HistoryPath()).parent_path());
    {
        std::ofstream out(HistoryPath(), std::ios::binary);
        for (size_t written = 0; written < kFileBytes; written += round.size()) out << round;
    }
    const std::uint64_t fileBytes = fs::file_size(HistoryPath());
    const lwtest::ChildEnd end = lwtest::RunInChild([&] {
        // Room for the file and half of it again, beyond what the process already takes.
        std::ifstream statm("/proc/self/statm");
        std::uint64_t pages = 0;
        statm >> pages;
        struct rlimit space {};
        getrlimit(RLIMIT_AS, &space);
        space.rlim_cur = pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) + fileBytes * 3 / 2;
        if (setrlimit(RLIMIT_AS, &space) != 0) return std::string("no limit");
        RecentFileList list(9);
        std::string reason;
        const bool read =
            list.Load(HistoryPath(), &reason, [](const std::string& path) { return fs::exists(path); });
        std::string text = read ? "read:" : "not read: " + reason;
        for (const std::string& path : list.Paths()) text += " " + path;
        return text;
    });
    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.text, "read: " + a + " " + b);
#endif
}

}  // namespace
