// The project file commands: Save As and its extension rule, the close query, failed saves, New, Open
// with corrupt and missing files, the child windows over a replaced project, Purge Unused, Export and
// Import.
#include "mainwindowfixture.h"

#include "app/recentfiles.h"
#include "foundation/folders.h"
#include "foundation/zip.h"
#include "model/measures.h"
#include "model/points.h"
#include "model/project.h"
#include "support/largefiles.h"
#include "support/rawzip.h"
#include "ui/stylewindowbase.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

namespace fs = std::filesystem;
using lwtest::MainWindowFixture;

// A bare style window made of the base class and an object name, so the tests can put a window
// over a style without the real one. What they read back from it is StyleNode(), which tells
// whether the window still points at a style of the project.
class FakeStyleWindow : public lw::StyleWindowBase {
public:
    explicit FakeStyleWindow(lw::StyleTree* style) : StyleWindowBase(style) { setObjectName("StyleForm"); }
};

// GoogleTest builds a new fixture object for each TEST_F, so nothing carries over between tests.
// Within a test, though, the cases of a table share the form, the recorded display calls, the
// queue of dialog answers and the list of dialog requests. That is why the loops reset these by
// hand before or after a case.
class FileCommandsTest : public MainWindowFixture {
protected:
    // Opens a copy of the fresh fixture project under that name.
    std::string OpenCopy(const std::string& name)
    {
        // The test works on a copy, so a save changes the copy and leaves the fixture data as it
        // was. The display's records are cleared after the open, so call counts checked later
        // start at zero here.
        const std::string path = CopyFixture("projectfiles/fresh.lw4", name);
        EXPECT_TRUE(form.OpenProject(path));
        display.ClearCalls();
        return path;
    }
    std::string Title() const { return form.windowTitle().toStdString(); }
    // A style window on the first piece's root; answers a guard that tells when it is gone.
    QPointer<FakeStyleWindow> OpenStyleWindow()
    {
        // The open project must have a first piece, since its Root is read without a check. The
        // plain pointer turns into a QPointer on return, and that becomes null once the window is
        // deleted, so a caller can test it without touching freed memory.
        auto* window = new FakeStyleWindow(lw::GetProject()->FirstPiece()->Root);
        form.AddStyleWindow(window);
        return window;
    }
    // The bytes of the project file that the archive holds; empty when it holds none.
    std::string ArchivedProject(const std::string& archive) const
    {
        // The folder is emptied first, so that bytes unpacked by an earlier call cannot be taken
        // for this archive's. If the archive held several .lw4 entries, the last one would be
        // returned. The extension is compared exactly, so an entry ending in .LW4 is passed over.
        const fs::path unpacked = work.path() / "unpacked";
        fs::remove_all(unpacked);
        lw::ReadZip reader(archive, "Loomwise Export File");
        std::string bytes;
        while (reader.NextEntry()) {
            if (fs::path(reader.entryName()).extension() != ".lw4") continue;
            reader.ExtractEntry(unpacked.string() + "/");
            bytes = lwtest::ReadBytes(unpacked / reader.entryName());
        }
        return bytes;
    }
    std::string Unwritable(const std::string& name) const
    {
        // The returned path runs through "plain", which is a file, so opening it fails with
        // ENOTDIR. Unlike permission bits, this also stops a superuser, so the failure is the same
        // whoever runs the tests, and its text can be compared with strerror(ENOTDIR).
        lwtest::WriteBytes(work.path() / "plain", "a file, not a folder");
        return (work.path() / "plain" / name).string();
    }
};

// The ending is compared by case and on the file name alone. "coat.LW4" does not count as ending
// in .lw4 and becomes "coat.LW4.lw4", and the dot in the folder of "v1.2/coat" is not taken for an
// extension, so the name still gets one.
TEST_F(FileCommandsTest, SaveAsAppendsLw4UnlessTheFileNameEndsExactlyInIt)
{
    struct Case {
        const char* chosen;
        const char* saved;
    };
    const Case cases[] = {
        {"coat.lw4", "coat.lw4"},     {"coat.LW4", "coat.LW4.lw4"},   {"coat", "coat.lw4"},
        {"coat.mpj", "coat.mpj.lw4"}, {"v1.2/coat", "v1.2/coat.lw4"}, {"M\xC3\xA4ntel", "M\xC3\xA4ntel.lw4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // The "v1.2/coat" case needs its folder on disk before the save. Creating a folder that
        // already exists does nothing, so repeating this for each case does no harm.
        fs::create_directories(work.path() / "v1.2");
        dialogs->answers.push_back((work.path() / c.chosen).string());
        // The save of the case before cleared the flag. It is set again so that the IsModified
        // check below tells something about this save.
        form.MarkModified();
        EXPECT_TRUE(form.SaveProjectAs(false));
        const std::string saved = (work.path() / c.saved).string();
        EXPECT_TRUE(fs::exists(saved));
        EXPECT_EQ(lw::GetProject()->FileName, saved);
        EXPECT_EQ(Title(), fs::path(saved).filename().string());
        EXPECT_FALSE(form.IsModified());
        EXPECT_EQ(form.History()->List().CurrentFile(), saved);
    }
    // The requests pile up over the loop, and the last one is examined here. Its folder is still
    // the personal Designers folder, although the case before saved into v1.2, so the dialog does
    // not follow the last place saved to.
    const lw::FileDialogRequest& request = dialogs->requests.back();
    EXPECT_EQ(request.dialogName, "SaveDialog");
    EXPECT_EQ(request.kind, lw::FileDialogRequest::Kind::Save);
    EXPECT_EQ(request.selectedFilter.toStdString(), "Macro Project Files (*.lw4)");
    EXPECT_EQ(request.defaultSuffix.toStdString(), "lw4");
    EXPECT_TRUE(request.confirmOverwrite);
    EXPECT_EQ(request.folder, Personal("Designers").string());
}

// QuerySave answers whether the window may close. It may when nothing changed, when the answer is
// No, or when Yes led to a save that worked. A cancelled Save As dialog or a failed write counts
// like Cancel, and the project stays modified.
TEST_F(FileCommandsTest, TheCloseQueryAsksOnlyForChangesAndHoldsUntilTheWorkIsSaved)
{
    struct Case {
        const char* name;
        bool named;
        bool modified;
        int answer;                         // 1 Yes, 0 No, -1 Cancel
        // Empty means that no file is chosen: either the dialog is cancelled or the case expects
        // no dialog at all. The dialogs field tells the two apart.
        std::optional<std::string> chosen;  // the Save As dialog's answer
        bool writable;
        bool mayClose;
        int dialogs;
    };
    const Case cases[] = {
        {"no changes asks nothing", false, false, 1, {}, true, true, 0},
        {"No", true, true, 0, {}, true, true, 0},
        {"Cancel", true, true, -1, {}, true, false, 0},
        {"Yes saves a named project", true, true, 1, {}, true, true, 0},
        {"Yes on an unnamed project, dialog cancelled", false, true, 1, std::nullopt, true, false, 1},
        {"Yes on an unnamed project, saved", false, true, 1, "new.lw4", true, true, 1},
        {"Yes on a named project that cannot be written", true, true, 1, {}, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case may leave a file name behind, so the project is put back to the name of an
        // unnamed one before the case sets its own.
        form.SetProjectName("NoName");
        // Setting the name does not open the file. A writable case points the project at a real
        // copy it can save over, and the other one at a path that no save can create.
        if (c.named)
            form.SetProjectName(c.writable ? CopyFixture("projectfiles/fresh.lw4", "named.lw4")
                                           : Unwritable("named.lw4"));
        // The failed and cancelled cases leave the project modified. The flag has to be cleared
        // here, or a case meant to have no changes would be asked the question.
        form.ClearModified();
        if (c.modified) form.MarkModified();
        display.ClearCalls();
        dialogs->requests.clear();
        if (c.modified) display.AnswerInt("AskYesNoCancel", c.answer);
        if (c.chosen) dialogs->answers.push_back((work.path() / *c.chosen).string());
        // The cancel is queued outright. The condition also holds for the case without changes,
        // which has answer 1 and no name but shows no dialog, so its entry remains in the queue
        // until the clear at the end of the loop.
        if (!c.named && c.answer == 1 && !c.chosen) dialogs->answers.push_back(std::nullopt);
        EXPECT_EQ(form.QuerySave(), c.mayClose);
        EXPECT_EQ(display.CallCount("AskYesNoCancel"), c.modified ? 1 : 0);
        if (c.modified) {
            EXPECT_EQ(display.LastCall("AskYesNoCancel").args,
                      (std::vector<std::string>{"Do you want to save your work?", "Save"}));
        }
        EXPECT_EQ(static_cast<int>(dialogs->requests.size()), c.dialogs);
        // This is checked for a refused close alone: whatever stopped it, the work must still
        // count as unsaved so that the next close asks again.
        if (!c.mayClose) {
            EXPECT_TRUE(form.IsModified());
        }
        // An answer that no dialog took would otherwise be handed to the first dialog of a later
        // case.
        dialogs->answers.clear();
    }
}

// Exit closes the window through the close query: only an allowed close runs the closing steps (the
// recent-files list goes with them).
TEST_F(FileCommandsTest, ExitGoesThroughTheCloseQuery)
{
    // The order of the cases matters. The one that closes comes last, because after it the closing
    // steps have run and History() is null, so no further case could use the form.
    struct Case {
        const char* name;
        bool modified;
        int answer;  // 1 Yes, 0 No, -1 Cancel
        bool closes;
    };
    const Case cases[] = {
        {"Cancel keeps the window", true, -1, false},
        {"Yes on an unnamed project, Save As cancelled", true, 1, false},
        {"No closes", true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The project has no name in this test and no dialog answer is queued. So Yes leads to
        // Save As, the empty queue counts as a cancel, and the window stays open.
        form.MarkModified();
        display.AnswerInt("AskYesNoCancel", c.answer);
        // The action is found by its object name and triggered, which takes the same route as
        // choosing it in the menu. The test does not call the close query itself.
        form.findChild<QAction*>("Exit")->trigger();
        EXPECT_EQ(form.IsClosing(), c.closes);
        // The null History() shows that the closing steps ran, and a refused close must leave it
        // in place. Together with IsClosing() this tells a finished close from one that merely
        // began.
        EXPECT_EQ(form.History() == nullptr, c.closes);
    }
}

// A failed Save As is shown under the chosen name and leaves the project under the name of the file
// that is on disk (or unnamed), modified, with the recent files unchanged: Save writes that file, and
// the close query still asks.
TEST_F(FileCommandsTest, AFailedSaveAsKeepsThePreviousNameAndTheModifiedFlag)
{
    // Unnamed: the project stays unnamed, so Save asks for a name again.
    form.MarkModified();
    const std::string first = Unwritable("first.lw4");
    dialogs->answers.push_back(first);
    // The call reports the failure to its caller as well as to the user. The message must name the
    // path chosen in the dialog, not the one the project keeps.
    EXPECT_FALSE(form.SaveProjectAs(false));
    EXPECT_EQ(display.LastCall("ShowError").args.at(0),
              "The project could not be saved:\n" + first + ": " + std::strerror(ENOTDIR));
    EXPECT_EQ(lw::GetProject()->FileName, "");
    EXPECT_EQ(Title(), "NoName");
    EXPECT_TRUE(form.IsModified());
    display.AnswerInt("AskYesNoCancel", -1);
    EXPECT_FALSE(form.QuerySave());
    // The records have not been cleared since the test began, so a count of one also shows that
    // the failed Save As asked nothing of its own.
    EXPECT_EQ(display.CallCount("AskYesNoCancel"), 1);

    // Named: the previous name stays, and Save writes the file that is on disk.
    const std::string named = OpenCopy("coat.lw4");
    // The changed macro name serves as a marker: finding it in the file's bytes further down
    // proves that the later save wrote this state and not the one that was opened.
    lw::GetProject()->MacroName = "Changed coat";
    form.MarkModified();
    // After this clear, a size of one at the end means the Save As dialog alone was shown, and
    // that the Save that followed went straight to the known file.
    dialogs->requests.clear();
    const std::string target = Unwritable("jacket.lw4");
    dialogs->answers.push_back(target);
    EXPECT_FALSE(form.SaveProjectAs(false));
    ASSERT_EQ(display.CallCount("ShowError"), 1);
    EXPECT_EQ(display.LastCall("ShowError").args.at(0),
              "The project could not be saved:\n" + target + ": " + std::strerror(ENOTDIR));
    EXPECT_TRUE(form.IsModified());
    EXPECT_EQ(lw::GetProject()->FileName, named);
    EXPECT_EQ(Title(), "coat.lw4");
    EXPECT_EQ(form.History()->List().CurrentFile(), named);
    // Save must go to coat.lw4, the name that survived the failure. Had the project taken the
    // failed name, this save would fail as well and raise the ShowError count to two.
    form.SaveButtonClick();
    EXPECT_EQ(dialogs->requests.size(), 1u);
    EXPECT_EQ(display.CallCount("ShowError"), 1);
    EXPECT_FALSE(form.IsModified());
    EXPECT_NE(lwtest::ReadBytes(named).find("Changed coat"), std::string::npos);
    // With a file where a folder should be, fs::exists answers false instead of throwing, because
    // ENOTDIR counts as "not found". The check can therefore be made on this path directly.
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(FileCommandsTest, SaveOfAnUnnamedProjectWhoseDialogIsCancelledStaysModified)
{
    form.MarkModified();
    // No answer is queued, and the dialog treats that as a cancel. The flag must survive, because
    // the close query relies on it to ask again, as the lines below check.
    form.SaveButtonClick();
    ASSERT_EQ(dialogs->requests.size(), 1u);
    EXPECT_TRUE(form.IsModified());
    display.AnswerInt("AskYesNoCancel", -1);
    EXPECT_FALSE(form.QuerySave());
    EXPECT_EQ(display.CallCount("AskYesNoCancel"), 1);
}

TEST_F(FileCommandsTest, SaveOfANamedProjectWritesItInPlace)
{
    const std::string path = OpenCopy("coat.lw4");
    lw::GetProject()->MacroName = "Saved coat";
    form.MarkModified();
    form.SaveButtonClick();
    // A named project is written without any dialog. The .bak checked below takes the place of the
    // extension, so coat.lw4 leaves coat.bak beside it and not coat.lw4.bak.
    EXPECT_TRUE(dialogs->requests.empty());
    EXPECT_FALSE(form.IsModified());
    EXPECT_NE(lwtest::ReadBytes(path).find("Saved coat"), std::string::npos);
    EXPECT_TRUE(fs::exists(fs::path(path).replace_extension(".bak")));
}

// Save over a file whose permission bits allow no write says so, leaves the file and makes no backup,
// whoever runs the program; a backup that cannot be replaced is named.
TEST_F(FileCommandsTest, AFailedSaveSaysWhy)
{
    const std::string path = OpenCopy("coat.lw4");
    // The bytes are kept from before any case, so both failures are held to the same standard:
    // whatever goes wrong, the file on disk must stay as it was.
    const std::string before = lwtest::ReadBytes(path);
    const fs::path backup = fs::path(path).replace_extension(".bak");
    struct Case {
        const char* name;
        bool readOnly;
        bool backupFolder;
        std::string reason;
    };
    const Case cases[] = {
        {"read-only", true, false, "the file is read-only"},
        {"backup is a folder", false, true,
         "the backup " + backup.string() + " cannot be replaced: " + std::strerror(EISDIR)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bits are replaced as a whole, not added to. The second case thereby gets its write
        // permission back after the read-only one, and the backup is then the one thing that can
        // fail.
        fs::permissions(path,
                        c.readOnly ? fs::perms::owner_read : fs::perms::owner_read | fs::perms::owner_write);
        // The folder is given something inside, so it can be neither overwritten by a rename nor
        // removed like an empty one. The reason expected for it is the system's text for EISDIR.
        if (c.backupFolder) fs::create_directories(backup / "inside");
        lw::GetProject()->MacroName = "Changed coat";
        form.MarkModified();
        display.ClearCalls();
        form.SaveButtonClick();
        ASSERT_EQ(display.CallCount("ShowError"), 1);
        EXPECT_EQ(display.LastCall("ShowError").args.at(0),
                  "The project could not be saved:\n" + lw::QuotePath(path).Text() + ": " + c.reason);
        EXPECT_TRUE(form.IsModified());
        EXPECT_EQ(lwtest::ReadBytes(path), before);
        EXPECT_EQ(fs::is_directory(backup), c.backupFolder);
        // The path of the backup is freed again for whatever comes next. The call also accepts a
        // path where nothing stands, as in the read-only case.
        fs::remove_all(backup);
    }
}

TEST_F(FileCommandsTest, NewClosesTheWindowsFirstAndListsThePreviousProject)
{
    const std::string coat = OpenCopy("coat.lw4");
    QPointer<FakeStyleWindow> window = OpenStyleWindow();
    // The count is taken before New runs. A style manager present afterwards could be the old one,
    // so the test also wants the count to have gone up by exactly one.
    const int managers = stylesManagersMade;
    form.MarkModified();
    // The answer is No, so the change is dropped and New goes on without a save or a dialog.
    display.AnswerInt("AskYesNoCancel", 0);
    form.NewDrawingClick();
    // The window may be deleted already or may still exist for a while. In the second case it must
    // have let go of its style, since the project that owned the style has been replaced.
    EXPECT_TRUE(window.isNull() || window->StyleNode() == nullptr);
    EXPECT_EQ(ChildWindowCount(), 1);
    EXPECT_TRUE(form.HasStyleManager());
    EXPECT_EQ(stylesManagersMade, managers + 1);
    EXPECT_EQ(Title(), "NoName");
    EXPECT_EQ(lw::GetProject()->FileName, "");
    EXPECT_FALSE(form.IsModified());
    // The count is asserted before entry 0 is read. The project that was open until now must head
    // the list of recent files, while the new one has no name to list.
    ASSERT_GE(form.History()->Count(), 1);
    EXPECT_EQ(form.History()->Path(0), coat);
}

TEST_F(FileCommandsTest, OpenAsksThroughTheProjectDialogAndEndsWithAStyleManager)
{
    const std::string coat = CopyFixture("projectfiles/fresh.lw4", "coat.lw4");
    dialogs->answers.push_back(coat);
    form.OpenClick();
    ASSERT_EQ(dialogs->requests.size(), 1u);
    const lw::FileDialogRequest& request = dialogs->requests.front();
    EXPECT_EQ(request.dialogName, "OpenDialog");
    EXPECT_EQ(request.kind, lw::FileDialogRequest::Kind::Open);
    EXPECT_EQ(request.filters.toStdString(), "All Files (*);;Macro Project Files (*.mpj *.lw4)");
    EXPECT_EQ(request.selectedFilter.toStdString(), "Macro Project Files (*.mpj *.lw4)");
    EXPECT_EQ(request.defaultSuffix.toStdString(), "lw4");
    EXPECT_EQ(Title(), "coat.lw4");
    EXPECT_EQ(form.History()->List().CurrentFile(), coat);
    EXPECT_TRUE(form.HasStyleManager());
    EXPECT_EQ(ChildWindowCount(), 1);
    dialogs->requests.clear();
    // The first click used up the one queued answer, so this click meets an empty queue and is
    // cancelled.
    form.OpenClick();  // cancelled: nothing changes
    EXPECT_EQ(Title(), "coat.lw4");
}

// Even an open that fails closes the style windows and makes a new style manager, because the form
// must not keep a window over a project that may be gone. What happens to the project depends on
// how far the open got: a missing file leaves it as it was, an unreadable one leaves an unnamed
// project.
TEST_F(FileCommandsTest, AFailedOpenLeavesNoWindowOverTheProject)
{
    struct Case {
        const char* name;
        // The field has three forms. A name is copied from the fixtures, a null pointer makes the
        // test write bytes that are no project, and an empty string leaves no file at the path.
        const char* fixture;  // copied as "broken.lw4"; none: no file there
        const char* title;
        bool modifiedAfter;
        const char* says;  // the end of the message shown; none: no message
    };
    // The last case differs from the others. With no file to read, coat.lw4 stays open, still
    // modified, and no message comes from the display's ShowMessage. The first three end with the
    // title NoName, an empty file name and nothing modified.
    const Case cases[] = {
        {"no piece in the file", "projectfiles/no_piece.lw4", "NoName", false,
         " could not be read: it holds no pattern piece"},
        {"a number element holding no number", "projectfiles/bad_number.lw4", "NoName", false,
         " is damaged: 'abc' is not a valid floating point value (line 1)."},
        {"garbage", nullptr, "NoName", false, " is not a project file."},
        {"missing file", "", "coat.lw4", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string coat = OpenCopy("coat.lw4");
        form.MarkModified();
        QPointer<FakeStyleWindow> window = OpenStyleWindow();
        const int managers = stylesManagersMade;
        std::string path = (work.path() / "broken.lw4").string();
        // The file of the case before must go, or the missing-file case would find the garbage
        // written just ahead of it.
        fs::remove(path);
        if (!c.fixture)
            lwtest::WriteBytes(path, "\x01\x02 not a project <<<");
        else if (*c.fixture)
            CopyFixture(c.fixture, "broken.lw4");
        display.ClearCalls();
        EXPECT_FALSE(form.OpenProject(path));
        ASSERT_EQ(display.CallCount("ShowMessage"), c.says ? 1 : 0);
        if (c.says) {
            const std::vector<std::string>& shown = display.LastCall("ShowMessage").args;
            // The text is compared from the end of the path on, because the path changes with the
            // work folder. The words before the path are not checked here.
            EXPECT_EQ(shown.at(0).substr(shown.at(0).find(path) + path.size()), c.says);
            EXPECT_EQ(shown.at(1), "Error");
        }
        EXPECT_TRUE(window.isNull() || window->StyleNode() == nullptr);
        EXPECT_EQ(ChildWindowCount(), 1);
        EXPECT_TRUE(form.HasStyleManager());
        EXPECT_EQ(stylesManagersMade, managers + 1);
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(form.IsModified(), c.modifiedAfter);
        if (!c.modifiedAfter) {
            EXPECT_EQ(lw::GetProject()->FileName, "");
        }
    }
}

TEST_F(FileCommandsTest, PurgeUnusedAsksTheWholeQuestionWithNoAsDefaultAndReportsWhatWent)
{
    // Nothing refers to the two points or the measure added here, which makes all three candidates
    // for the purge.
    lw::StyleTree* root = lw::GetProject()->FirstPiece()->Root;
    for (const char* name : {"P1", "P2"}) {
        lw::pMacPointType point = lw::MakePoint("Cord");
        point->SetNameRaw(name);
        root->AppendPoint(point);
    }
    lw::GetProject()->AddMeasure(lw::MakeMeasure("Waist", "1", "STATIC"));
    const std::string sentence = "Do you want to purge all unused points and measurements?";

    display.AnswerBool("AskYesNoDefaultNo", false);
    form.PurgeUnused();
    // The same sentence is passed twice, as the text and as the title of the question. After No,
    // nothing may be reported or marked as changed.
    EXPECT_EQ(display.LastCall("AskYesNoDefaultNo").args, (std::vector<std::string>{sentence, sentence}));
    EXPECT_EQ(display.CallCount("ShowText"), 0);
    EXPECT_FALSE(form.IsModified());

    display.AnswerBool("AskYesNoDefaultNo", true);
    form.PurgeUnused();
    ASSERT_EQ(display.CallCount("ShowText"), 1);
    const std::vector<std::string>& shown = display.LastCall("ShowText").args;
    // The points are listed last first: P1 was added before P2, yet P2 stands at the top. The
    // expected text depends on that order, so a purge that walked forwards would fail here.
    EXPECT_EQ(shown.at(0), "\nPoints\n  P2\n  P1\n\nMeasures\n  Waist\n\n");
    EXPECT_EQ(shown.at(1), "Items Removed");
    EXPECT_EQ(shown.at(2), "true");
    EXPECT_TRUE(form.IsModified());

    // The calls and the modified flag are both reset, so what follows describes the second purge
    // alone. With nothing to remove, it must leave the project unmodified although the answer was
    // Yes.
    display.ClearCalls();
    form.ClearModified();
    display.AnswerBool("AskYesNoDefaultNo", true);
    form.PurgeUnused();  // nothing left: the question, then nothing
    EXPECT_EQ(display.CallCount("AskYesNoDefaultNo"), 1);
    EXPECT_EQ(display.CallCount("ShowText"), 0);
    EXPECT_FALSE(form.IsModified());
}

TEST_F(FileCommandsTest, ExportNeedsANameAndReportsAnArchiveThatCouldNotBeWritten)
{
    // An export needs a file to archive, so an unnamed project is sent through Save As first. The
    // single request named SaveDialog shows that the export's own dialog was not reached after the
    // cancel.
    form.ExportMenuClick();  // unnamed, Save As cancelled: nothing more
    ASSERT_EQ(dialogs->requests.size(), 1u);
    EXPECT_EQ(dialogs->requests.front().dialogName, "SaveDialog");

    const std::string coat = OpenCopy("coat.lw4");
    dialogs->requests.clear();
    const std::string unwritable = Unwritable("coat.zip");
    dialogs->answers.push_back(unwritable);
    form.ExportMenuClick();
    ASSERT_EQ(dialogs->requests.size(), 1u);
    const lw::FileDialogRequest& request = dialogs->requests.front();
    EXPECT_EQ(request.dialogName, "SaveZipDialog");
    EXPECT_EQ(request.caption.toStdString(), "Export Project");
    // The name offered is derived from the project's: coat.lw4 in the work folder gives coat.zip
    // in the same folder.
    EXPECT_EQ(request.file, (work.path() / "coat.zip").string());
    EXPECT_EQ(request.filters.toStdString(), "Zip file (*.zip);;All Files (*)");
    EXPECT_EQ(request.defaultSuffix.toStdString(), "zip");
    EXPECT_TRUE(request.confirmOverwrite);
    ASSERT_EQ(display.CallCount("ShowError"), 1);
    EXPECT_EQ(display.LastCall("ShowError").args.at(0),
              "The archive could not be written:\n" + unwritable + ": " + std::strerror(ENOTDIR));

    // The same export is run again with a path that can be written, to show that the failure
    // before it left the project fit for export.
    display.ClearCalls();
    const std::string archive = (work.path() / "coat.zip").string();
    dialogs->answers.push_back(archive);
    form.ExportMenuClick();
    EXPECT_EQ(display.CallCount("ShowError"), 0) << display.Trace();
    EXPECT_TRUE(fs::exists(archive));
}

// Export of a modified project asks the close query's question first: Yes archives the saved change,
// No the file as it was last saved, Cancel or a failed save writes no archive.
TEST_F(FileCommandsTest, ExportOfAModifiedProjectAsksToSaveFirst)
{
    struct Case {
        const char* name;
        int answer;  // 1 Yes, 0 No, -1 Cancel
        bool writable;
        bool archived;
        bool changeArchived;
    };
    const Case cases[] = {
        {"Yes saves, then exports the change", 1, true, true, true},
        {"No exports the file as last saved", 0, true, true, false},
        {"Cancel exports nothing", -1, true, false, false},
        {"Yes with a save that fails exports nothing", 1, false, false, false},
    };
    const std::string archive = (work.path() / "coat.zip").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The archive of the case before has to go, because its existence is what decides whether
        // this case exported anything.
        fs::remove(archive);
        // Each case needs the file in its fresh state. The first one saves "Changed coat" into
        // coat.lw4, and the No case right after it expects an archive without that text.
        OpenCopy("coat.lw4");
        // The name is changed after the open, so the project in memory is whole and it is the save
        // started by Yes that fails.
        if (!c.writable) form.SetProjectName(Unwritable("coat.lw4"));
        lw::GetProject()->MacroName = "Changed coat";
        form.MarkModified();
        dialogs->requests.clear();
        display.AnswerInt("AskYesNoCancel", c.answer);
        // The answer is queued in all cases, although two of them must stop before the dialog.
        // Were the dialog shown by mistake, the archive would then be written and the checks would
        // notice. The clear at the end removes the unused answer.
        dialogs->answers.push_back(archive);
        form.ExportMenuClick();
        EXPECT_EQ(display.CallCount("AskYesNoCancel"), 1);
        EXPECT_EQ(dialogs->requests.size(), c.archived ? 1u : 0u);
        EXPECT_EQ(fs::exists(archive), c.archived);
        // The flag is cleared only where Yes led to a save that worked. After No the archive is
        // written, but the change still exists in memory alone and so the project remains
        // modified.
        EXPECT_EQ(form.IsModified(), !c.changeArchived);
        if (c.archived) {
            const std::string stored = ArchivedProject(archive);
            // This check gives the next one its meaning: without it, an archive holding no project
            // would yield empty bytes, and the absence of "Changed coat" would look like a pass.
            EXPECT_NE(stored.find("<MacroName>"), std::string::npos);
            EXPECT_EQ(stored.find("Changed coat") != std::string::npos, c.changeArchived);
        }
        dialogs->answers.clear();
    }
}

TEST_F(FileCommandsTest, ImportAsksAboutUnsavedWorkAndRefusesAnArchiveWithoutProject)
{
    const std::string coat = OpenCopy("coat.lw4");
    const std::string archive = (work.path() / "coat.zip").string();
    // The archive for the import is made by the program's own export, so the test covers the way
    // out and back. The project is unmodified at this point, and the export goes ahead without a
    // question.
    dialogs->answers.push_back(archive);
    form.ExportMenuClick();
    ASSERT_TRUE(fs::exists(archive));
    dialogs->requests.clear();
    display.ClearCalls();

    form.MarkModified();
    display.AnswerInt("AskYesNoCancel", -1);
    form.ImportMenuClick();  // Cancel: the work stays, no dialog
    EXPECT_EQ(display.CallCount("AskYesNoCancel"), 1);
    EXPECT_TRUE(dialogs->requests.empty());
    EXPECT_TRUE(form.IsModified());

    const std::string garbage = (work.path() / "garbage.zip").string();
    lwtest::WriteBytes(garbage, "not an archive");
    // The answer No lets the import go on to its dialog. The chosen file is no archive, so the
    // open project stays, and it stays modified, which is why another answer is queued for the
    // next import.
    display.AnswerInt("AskYesNoCancel", 0);
    dialogs->answers.push_back(garbage);
    form.ImportMenuClick();
    ASSERT_EQ(dialogs->requests.size(), 1u);
    EXPECT_EQ(dialogs->requests.front().dialogName, "OpenZipDialog");
    EXPECT_EQ(dialogs->requests.front().folder, Personal("Designers").string());
    EXPECT_EQ(
        display.LastCall("ShowMessage").args,
        (std::vector<std::string>{"This file does not contain a project that can be imported.", "Error"}));
    EXPECT_EQ(Title(), "coat.lw4");

    QPointer<FakeStyleWindow> window = OpenStyleWindow();
    display.AnswerInt("AskYesNoCancel", 0);
    dialogs->answers.push_back(archive);
    form.ImportMenuClick();
    EXPECT_EQ(Title(), "coat.lw4");
    // The project was exported from the work folder but is unpacked into the personal Designers
    // folder, and that copy is the one now open. The title alone would not show this, since the
    // file name is the same in both places.
    EXPECT_EQ(lw::GetProject()->FileName, Personal("Designers/coat.lw4").string());
    EXPECT_FALSE(form.IsModified());
    EXPECT_TRUE(window.isNull() || window->StyleNode() == nullptr);
    EXPECT_TRUE(form.HasStyleManager());
    EXPECT_EQ(ChildWindowCount(), 1);
}

// An archive made before the project was saved again: the import asks before it writes over the newer
// file; No keeps it byte for byte and opens nothing, Yes unpacks the archive's copy and opens it. Files
// identical to the archive's need no question.
TEST_F(FileCommandsTest, ImportAsksBeforeItReplacesFilesThatDiffer)
{
    // The project is placed where an import would unpack it, so that the archive's entry and the
    // open file meet at the same path. Otherwise there would be nothing to replace and no
    // question.
    const fs::path saved = Personal("Designers/coat.lw4");
    fs::create_directories(saved.parent_path());
    fs::copy_file(lwtest::DataPath("projectfiles/fresh.lw4"), saved);
    ASSERT_TRUE(form.OpenProject(saved.string()));
    const std::string archive = (work.path() / "coat.zip").string();
    dialogs->answers.push_back(archive);
    form.ExportMenuClick();
    ASSERT_TRUE(fs::exists(archive));
    // These are the bytes that went into the archive. They serve both as the proof that the first
    // import changed nothing and as the result expected after Yes.
    const std::string archived = lwtest::ReadBytes(saved);

    // Identical files: no question, the project is opened again.
    display.ClearCalls();
    dialogs->answers.push_back(archive);
    form.ImportMenuClick();
    EXPECT_EQ(display.CallCount("AskYesNoDefaultNo"), 0);
    EXPECT_EQ(lwtest::ReadBytes(saved), archived);
    EXPECT_EQ(lw::GetProject()->FileName, saved.string());

    // Saved again after the archive was made.
    lw::GetProject()->MacroName = "Newer coat";
    form.MarkModified();
    form.SaveButtonClick();
    const std::string newer = lwtest::ReadBytes(saved);
    // The question depends on a difference, so the test stops here if the save left the file as it
    // was.
    ASSERT_NE(newer, archived);

    struct Case {
        const char* name;
        bool answer;
        // This is a reference to one of the two strings above, not a copy. Both outlive the table.
        const std::string& bytesAfter;
        const char* macroNameAfter;
    };
    // No has to come first. It leaves the newer file in place, so the Yes case still finds a
    // difference to ask about; the other way round, the files would be identical and the question
    // would not appear. The empty macro name after Yes is the one the fixture holds.
    const Case cases[] = {
        {"No keeps the newer file and the open project", false, newer, "Newer coat"},
        {"Yes replaces it with the archive's copy and opens that", true, archived, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        display.ClearCalls();
        display.AnswerBool("AskYesNoDefaultNo", c.answer);
        dialogs->answers.push_back(archive);
        form.ImportMenuClick();
        ASSERT_EQ(display.CallCount("AskYesNoDefaultNo"), 1);
        const std::vector<std::string>& asked = display.LastCall("AskYesNoDefaultNo").args;
        EXPECT_EQ(asked.at(0),
                  "These files in your personal files folder differ from the copies in the archive:\n\n"
                  "  Designers/coat.lw4\n\nDo you want to replace them with the archive's copies?");
        EXPECT_EQ(asked.at(1), "Import Project");
        EXPECT_EQ(lwtest::ReadBytes(saved), c.bytesAfter);
        EXPECT_EQ(lw::GetProject()->MacroName, c.macroNameAfter);
        EXPECT_EQ(lw::GetProject()->FileName, saved.string());
        EXPECT_EQ(display.CallCount("ShowMessage"), 0);
    }
}

// An archive from another installation names its project "Designers\\Skirt.lw4": it opens as the same
// archive with slashes does. A project file in an archive that cannot be opened is reported, and the
// current project stays.
TEST_F(FileCommandsTest, ImportOpensTheProjectWhicheverSeparatorTheArchiveUsesOrSaysWhyNot)
{
    const std::string damaged = (work.path() / "damaged.zip").string();
    {
        // The inner block ends the life of the writer before the archive is imported. The file
        // goes in under a name with a backslash, and the path in the expected message shows that
        // it was unpacked into the Designers folder and not as one file with a backslash in its
        // name.
        lwtest::WriteBytes(work.path() / "Broken.lw4", "not a project");
        lw::WriteZip writer(damaged, "Loomwise Export File");
        ASSERT_TRUE(writer.AddFileAs((work.path() / "Broken.lw4").string(), "Designers\\Broken.lw4"));
        ASSERT_TRUE(writer.Finish());
    }
    struct Case {
        std::string archive;
        const char* title;
        std::vector<std::string> message;  // empty: none shown
    };
    const std::string broken = Personal("Designers/Broken.lw4").string();
    // In the damaged case the entry can be unpacked but not opened, so the outcome matches that of
    // opening garbage directly: the title becomes NoName and the message names the unpacked file.
    const Case cases[] = {
        {lwtest::DataPath("model/skirt-backslash.zip").string(), "Skirt.lw4", {}},
        {lwtest::DataPath("model/skirt-slash.zip").string(), "Skirt.lw4", {}},
        {damaged,
         "NoName",
         {"The file " + lw::QuotePath(broken).Text() + " is not a project file.", "Error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        // The first two archives unpack to the same Skirt.lw4. Emptying the personal folder makes
        // sure that the file checked in the second case comes from its own archive.
        fs::remove_all(Personal(""));
        OpenCopy("coat.lw4");
        dialogs->answers.push_back(c.archive);
        form.ImportMenuClick();
        EXPECT_EQ(Title(), c.title);
        if (c.message.empty()) {
            EXPECT_EQ(display.CallCount("ShowMessage"), 0);
            EXPECT_EQ(lw::GetProject()->FileName, Personal("Designers/Skirt.lw4").string());
            EXPECT_NE(lw::GetProject()->FirstPiece(), nullptr);
            EXPECT_TRUE(form.HasStyleManager());
        } else {
            EXPECT_EQ(display.LastCall("ShowMessage").args, c.message);
        }
    }
}

// An archive larger than the machine can hold is refused at once with the reason, not taken for an
// archive without a project; the current project stays.
TEST_F(FileCommandsTest, ImportOfAnArchiveTooLargeToHoldSaysWhy)
{
    OpenCopy("coat.lw4");
    const std::string huge = (work.path() / "huge.zip").string();
    // The file is sparse: it reports a size beyond the machine's memory while taking up hardly any
    // disk space. The refusal must therefore come from the size, before the contents are loaded.
    lwtest::MakeSparseFile(huge, lwtest::MoreThanTheMachineHolds(), "PK");
    dialogs->answers.push_back(huge);
    form.ImportMenuClick();
    EXPECT_EQ(display.CallCount("ShowMessage"), 0);
    EXPECT_EQ(display.LastCall("ShowError").args,
              (std::vector<std::string>{"The archive could not be read:\n" + huge +
                                        ": the file is too large to read"}));
    EXPECT_EQ(Title(), "coat.lw4");
}

// An archive refused whole says that it could not be read and why, never that it holds no project; an
// entry landing on the file an earlier entry of the same import wrote is listed with why, after it.
TEST_F(FileCommandsTest, ImportOfAnArchiveRefusedWholeOrWithAnEntryTwiceSaysWhy)
{
    const std::string project = lwtest::ReadBytes(lwtest::DataPath("projectfiles/fresh.lw4"));
    struct Case {
        const char* name;
        std::vector<lwtest::RawEntry> entries;
        // Both strings have the same length in each case, four bytes for "RQck" and three for the
        // other. An archive stores name lengths and offsets, so a replacement of another length
        // would damage it in ways the case does not mean to test.
        std::string from, to;  // bytes of a stored name replaced afterwards; none when empty
        const char* title;
        // Exactly one of error and message is filled in each case, and an empty error selects the
        // branch that expects the list.
        std::string error;    // the error box's text after the archive's path
        std::string message;  // else the list shown after the import
    };
    // The string literals are broken after an escape such as \xb6 because the "c" that follows is
    // a hexadecimal digit and would be read as part of the escape. In the third case the second
    // name is the first one encoded to UTF-8 twice. Once repaired it lands on the file already
    // written, which keeps its contents and opens as the project.
    const Case cases[] = {
        {"two names that are one in UTF-8",
         {{"Designers/R\xc3\xb6"
           "ck.lw4",
           project, ZIP_FL_ENC_UTF_8},
          {"Designers/RQck.lw4", project}},
         "RQck",
         "R\x94"
         "ck",
         "coat.lw4",
         ": two of its entries have the same name: Designers/R\xf6"
         "ck.lw4",
         ""},
        {"a name flagged as UTF-8 that is none",
         {{"Designers/Skirt.lw4", project}, {"Config/a\xc3\xb6.txt", "a", ZIP_FL_ENC_UTF_8}},
         "a\xc3\xb6",
         "a\xff\xfe",
         "coat.lw4",
         ": the name of an entry is marked as UTF-8 but is not UTF-8: Config/a??.txt",
         ""},
        {"a repaired name landing on a file the import wrote",
         {{"Designers/R\xc3\xb6"
           "ck.lw4",
           project, ZIP_FL_ENC_UTF_8},
          {"Designers/R\xc3\x83\xc2\xb6"
           "ck.lw4",
           "<other/>", ZIP_FL_ENC_UTF_8}},
         "",
         "",
         "R\xc3\xb6"
         "ck.lw4",
         "",
         "These entries of the archive were not extracted:\n\n  Designers/R\xf6"
         "ck.lw4 names the file an earlier entry of the archive became\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Personal(""));
        OpenCopy("coat.lw4");
        display.ClearCalls();
        const fs::path archive = work.path() / "refused.zip";
        lwtest::WriteRawArchive(archive, c.entries, lw::kExportLabel);
        // The bytes are patched after the archive is written, so the writer sees two ordinary
        // names and the conflict or the bad encoding exists in the finished file alone.
        if (!c.from.empty()) lwtest::ReplaceArchiveBytes(archive, c.from, c.to);
        dialogs->answers.push_back(archive.string());
        form.ImportMenuClick();
        EXPECT_EQ(Title(), c.title);
        if (c.error.empty()) {
            EXPECT_EQ(display.CallCount("ShowError"), 0);
            EXPECT_EQ(display.LastCall("ShowMessage").args,
                      (std::vector<std::string>{c.message, "Import Project"}));
        } else {
            EXPECT_EQ(display.CallCount("ShowMessage"), 0);
            EXPECT_EQ(
                display.LastCall("ShowError").args,
                (std::vector<std::string>{"The archive could not be read:\n" + archive.string() + c.error}));
        }
    }
}

// The entries an import left out are named once, after it, with why; a refused project entry is told
// as the reason no project was imported, instead of an archive without one. Nothing lands outside the
// personal files folder.
TEST_F(FileCommandsTest, ImportSaysWhichEntriesItLeftOutAndWhy)
{
    const std::string project = lwtest::ReadBytes(lwtest::DataPath("projectfiles/fresh.lw4"));
    // The reason is kept apart because three cases end with it. It carries the line break that
    // closes each line of the list.
    const std::string outsideText = " names a place outside the personal files folder\n";
    struct Case {
        const char* name;
        std::vector<lwtest::RawEntry> entries;
        const char* title;
        std::vector<std::string> message;
    };
    // The order of the entries is part of each case. Designers/Skirt.lw4 must be a file before the
    // entry inside it arrives, and the folder Designers/Sub/ must stand before a file of that
    // name. In both cases the first entry wins, and later good entries are still unpacked.
    const Case cases[] = {
        {"an entry beside a good project",
         {{"Designers\\Skirt.lw4", project}, {"..\\..\\evil.txt", "evil"}},
         "Skirt.lw4",
         {"These entries of the archive were not extracted:\n\n  ..\\..\\evil.txt" + outsideText,
          "Import Project"}},
        {"the project's own entry",
         {{"C:\\Designers\\Skirt.lw4", project}, {"Config/a.txt", "a"}},
         "coat.lw4",
         {"The project in this archive could not be imported:\n\n  C:\\Designers\\Skirt.lw4" + outsideText,
          "Error"}},
        {"an entry inside the project file the import wrote",
         {{"Designers/Skirt.lw4", project}, {"Designers/Skirt.lw4/inner.txt", "x"}, {"Config/a.txt", "a"}},
         "Skirt.lw4",
         {"These entries of the archive were not extracted:\n\n  Designers/Skirt.lw4/inner.txt needs a "
          "folder "
          "where a file stands\n",
          "Import Project"}},
        {"a file over a folder entry, the project after them",
         {{"Designers/Sub/", ""}, {"Designers/Sub", "a file"}, {"Designers/Skirt.lw4", project}},
         "Skirt.lw4",
         {"These entries of the archive were not extracted:\n\n  Designers/Sub is a file where a folder "
          "stands\n",
          "Import Project"}},
        {"no project and an entry left out",
         {{"../x.txt", "x"}, {"Config/a.txt", "a"}},
         "coat.lw4",
         {"This file does not contain a project that can be imported.\n\nThese entries of the archive were "
          "not extracted:\n\n  ../x.txt" +
              outsideText,
          "Error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Personal(""));
        OpenCopy("coat.lw4");
        const fs::path archive = work.path() / "deep" / "hostile.zip";
        fs::create_directories(archive.parent_path());
        lwtest::WriteRawArchive(archive, c.entries);
        dialogs->answers.push_back(archive.string());
        form.ImportMenuClick();
        EXPECT_EQ(Title(), c.title);
        // One box has to carry everything. In the last case the missing project and the entry left
        // out are told together, not one after the other.
        EXPECT_EQ(display.CallCount("ShowMessage"), 1);
        EXPECT_EQ(display.CallCount("ShowError"), 0);
        EXPECT_EQ(display.LastCall("ShowMessage").args, c.message);
        // The names that climb out are looked for in the work folder, beside the archive and
        // directly above the personal files folder.
        EXPECT_FALSE(fs::exists(work.path() / "evil.txt"));
        EXPECT_FALSE(fs::exists(work.path() / "deep" / "x.txt"));
        EXPECT_FALSE(fs::exists(Personal("").parent_path() / "x.txt"));
    }
}

// An archive cut short, or whose directory is damaged, says that it could not be read and why, never
// that it holds no project; the project opens when its entry lay whole, and the entry the reading
// stops in is named.
TEST_F(FileCommandsTest, ImportOfAnArchiveCutShortOrDamagedSaysSoAndOpensWhatLayWhole)
{
    const std::string project = lwtest::ReadBytes(lwtest::DataPath("projectfiles/fresh.lw4"));
    const fs::path whole = work.path() / "whole.zip";
    lwtest::WriteRawArchive(whole, {{"Designers/Skirt.lw4", project}, {"MeasurePictures/chest.jpg", "JPEG"}},
                            lw::kExportLabel);
    const std::string bytes = lwtest::ReadBytes(whole);
    // The search finds the project's bytes only if the entry is stored uncompressed, and the
    // assertion below stops the test otherwise. The cuts are worked out from this position.
    const std::size_t projectAt = bytes.find(project);
    // "PK\x01\x02" starts each record of the ZIP directory. The inner search finds the first, and
    // going on four bytes later, past that signature, finds the second, which belongs to
    // chest.jpg.
    const std::size_t secondRecord = bytes.find("PK\x01\x02", bytes.find("PK\x01\x02") + 4);
    ASSERT_NE(projectAt, std::string::npos);
    ASSERT_NE(secondRecord, std::string::npos);
    std::string damagedDirectory = bytes;
    // Changing the second letter of the signature makes the record unrecognisable while the length
    // of the archive and all offsets stay the same.
    damagedDirectory[secondRecord + 1] = 'X';
    std::string damagedHeader = damagedDirectory;
    // In a local header the compressed size is four bytes long and starts at offset 18. Stored
    // lowest byte first, FF FF FF 7F reads as 2147483647, far more than the archive holds. The
    // first such header is the project's, because its entry was written first. The directory
    // damage is kept from the string this one was copied from.
    damagedHeader.replace(bytes.find("PK\x03\x04") + 18, 4, "\xFF\xFF\xFF\x7F");  // the project's size
    const std::string cut = ": it is cut short: only the entries before the cut could be extracted";
    const std::string damaged = ": it is damaged: only its whole entries could be extracted";
    struct Case {
        const char* name;
        std::string bytes;
        const char* title;
        std::string reason;  // after the archive's path, with the entries listed after it
    };
    // The record that ends a ZIP file takes at least 22 bytes, so the first cut leaves both
    // entries whole. The second ends exactly with the project's last byte: chest.jpg is lost but
    // not listed, because the cut falls inside no entry. Half of the project's bytes, in the
    // third, are not enough to open it, so coat.lw4 stays and the entry is named.
    const Case cases[] = {
        {"its last 22 bytes gone", bytes.substr(0, bytes.size() - 22), "Skirt.lw4", cut},
        {"cut right after the project's entry", bytes.substr(0, projectAt + project.size()), "Skirt.lw4",
         cut},
        {"cut in the project's entry", bytes.substr(0, projectAt + project.size() / 2), "coat.lw4",
         cut +
             "\n\nThese entries of the archive were not extracted:\n\n  Designers/Skirt.lw4 is cut short\n"},
        {"a directory record damaged", damagedDirectory, "Skirt.lw4", damaged},
        {"a directory record and the project's own header damaged", damagedHeader, "coat.lw4",
         damaged +
             "\n\nThese entries of the archive were not extracted:\n\n  Designers/Skirt.lw4 is damaged\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Personal(""));
        OpenCopy("coat.lw4");
        display.ClearCalls();
        const fs::path archive = work.path() / "cut.zip";
        lwtest::WriteBytes(archive, c.bytes);
        dialogs->answers.push_back(archive.string());
        form.ImportMenuClick();
        EXPECT_EQ(Title(), c.title);
        // The result goes through ShowError even where the project was opened, so the user learns
        // that the archive was incomplete. The usual list of entries left out is part of that text
        // and gets no box of its own.
        EXPECT_EQ(display.CallCount("ShowMessage"), 0);
        EXPECT_EQ(
            display.LastCall("ShowError").args,
            (std::vector<std::string>{"The archive could not be read:\n" + archive.string() + c.reason}));
    }
}

}  // namespace
