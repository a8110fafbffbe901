// Saving and opening: the backup copy, saves that fail (a full device, a folder that cannot be written,
// a backup that cannot be made) leaving the old file, the choice of reader by extension, the handed-back
// name, failed opens, and the working state an opened project is brought into.
#include "macrowriter/macrowriter.h"
#include "model/definitions.h"
#include "model/measuretables.h"
#include "projectfixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lwtest {
namespace {

namespace fs = std::filesystem;
using SaveOpenTest = ProjectFilesTest;

// The older line format, one "key::value" per line. The first End closes the point and the second
// the piece, so the file holds one piece called Piece with one point. MacroName differs from the
// "xml" of the other format, which lets a test tell which reader ran.
const std::string kOlderProject = "MacroName::older\r\nPoint\r\nName::A\r\nEnd\r\nCaption::Piece\r\nEnd\r\n";

// The elements stand side by side without a root, so a caller can append more, as the table test
// does. The name goes in unescaped and must hold no markup.
std::string XmlProject(const std::string& macroName)
{
    return "<MainView><View><Caption>Piece</Caption></View></MainView><MacroName>" + macroName +
           "</MacroName>";
}

// Counts regular files directly in the folder. Folders and their contents are left out, so a
// temporary file left beside the project shows as one too many.
int FilesIn(const fs::path& folder)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file() ? 1 : 0;
    return count;
}

TEST_F(SaveOpenTest, SavingKeepsTheOldFileAsBackup)
{
    const std::string path = (dir.path() / "shirt.lw4").string();
    ASSERT_TRUE(lw::SaveProjectFile(path));
    EXPECT_FALSE(fs::exists(dir.path() / "shirt.bak"));  // a new name has nothing to back up
    const std::string first = ReadBytes(path);

    // The two saves must differ, or the backup would match whichever version had been copied into
    // it.
    project().MacroName = "second";
    ASSERT_TRUE(lw::SaveProjectFile(path));
    EXPECT_EQ(ReadBytes(dir.path() / "shirt.bak"), first);
    EXPECT_NE(ReadBytes(path).find("<MacroName>second</MacroName>"), std::string::npos);
    EXPECT_EQ(FilesIn(dir.path()), 2);  // no temporary file is left
}

TEST_F(SaveOpenTest, ABackupThatCannotBeMadeLeavesTheFileUntouched)
{
    const std::string path = (dir.path() / "shirt.lw4").string();
    WriteBytes(path, "old");
    // The folder inside keeps shirt.bak from being empty, so neither a rename over it nor a plain
    // removal can clear the way for the backup.
    fs::create_directories(dir.path() / "shirt.bak" / "inside");
    EXPECT_FALSE(lw::SaveProjectFile(path));
    EXPECT_EQ(ReadBytes(path), "old");
}

// Two kinds of bad parent: "plain" is a file used as a folder, and "none" does not exist. The
// second also shows that saving does not create missing folders.
TEST_F(SaveOpenTest, AFolderThatCannotBeWrittenGivesFalse)
{
    WriteBytes(dir.path() / "plain", "x");
    EXPECT_FALSE(lw::SaveProjectFile((dir.path() / "plain" / "shirt.lw4").string()));
    EXPECT_FALSE(lw::SaveProjectFile((dir.path() / "none" / "shirt.lw4").string()));
}

// A device that fills up while the project is written, made with a file size limit.
TEST_F(SaveOpenTest, AFullDeviceKeepsTheOldFileAndItsBackup)
{
    const std::string path = (dir.path() / "shirt.lw4").string();
    WriteBytes(path, "old");
    BuildRichProject();
    bool saved_ok = true;
    {
        // The three bytes of "old" fit under 2000, so the backup succeeds and the write of the
        // larger project is what fails. The limit lives in its own block so that it covers the
        // save alone and not the checks after it.
        const lwtest::FileSizeLimit full(2000);
        ASSERT_TRUE(full.set());
        saved_ok = lw::SaveProjectFile(path);
    }

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(ReadBytes(dir.path() / "shirt.bak"), "old");
    // The two are shirt.lw4 and shirt.bak; a third would be the partly written temporary file.
    EXPECT_EQ(FilesIn(dir.path()), 2);
}

TEST_F(SaveOpenTest, OpeningANameWithoutFileChangesNothing)
{
    BuildRichProject();
    // The whole project as it would be saved, so comparing it again after the failed open shows a
    // change in any written field.
    const std::string before = WrittenBytes();
    std::string name = (dir.path() / "missing.lw4").string();
    EXPECT_FALSE(lw::OpenProjectFile(name));
    EXPECT_EQ(WrittenBytes(), before);
    EXPECT_TRUE(lw::GlobalSymbols().PeekHead());
}

TEST_F(SaveOpenTest, TheExtensionChoosesTheReaderAndOlderNamesComeBackAsLw4)
{
    struct Case {
        const char* file;
        // Both the format written into the file and the reader expected to take it; a wrong choice
        // of reader cannot give the expected MacroName.
        bool older;
        const char* handedBack;
    };
    // Only the last extension counts, in any letter case. A slash, a backslash or a colon ends the
    // search for it: "old.mpj\shirt" has no extension, although here the backslash is an ordinary
    // character of a single file name.
    const Case cases[] = {
        {"shirt.mpj", true, "shirt.lw4"},
        {"shirt.MPJ", true, "shirt.lw4"},
        {"shirt.Mpj", true, "shirt.lw4"},
        {"shirt.lw4", false, "shirt.lw4"},
        {"shirt.xml", false, "shirt.xml"},
        {"shirt", false, "shirt"},
        {"shirt.mpj.bak", false, "shirt.mpj.bak"},
        {"old.mpj/shirt", false, "old.mpj/shirt"},
        {"old.mpj\\shirt", false, "old.mpj\\shirt"},
        {"c.mpj:shirt", false, "c.mpj:shirt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path path = dir.path() / c.file;
        fs::create_directories(path.parent_path());
        WriteBytes(path, c.older ? kOlderProject : XmlProject("xml"));
        // The open takes the name by reference and may rewrite it, so each case needs its own
        // variable; for shirt.mpj it comes back ending in shirt.lw4.
        std::string name = path.string();
        ASSERT_TRUE(lw::OpenProjectFile(name));
        EXPECT_EQ(project().MacroName, c.older ? "older" : "xml");
        EXPECT_EQ(name, (dir.path() / c.handedBack).string());
        EXPECT_EQ(project().FirstPiece()->GetName(), "Piece");
        EXPECT_FALSE(project().NextPiece(project().FirstPiece()));  // no "Base" beside the file's pieces
    }
}

TEST_F(SaveOpenTest, SavingAnOpenedOlderProjectWritesBesideIt)
{
    const fs::path older = dir.path() / "shirt.mpj";
    WriteBytes(older, kOlderProject);
    std::string name = older.string();
    ASSERT_TRUE(lw::OpenProjectFile(name));
    // The name was changed by the open, so this save goes to shirt.lw4 and the .mpj file must keep
    // its bytes.
    ASSERT_TRUE(lw::SaveProjectFile(name));
    EXPECT_EQ(ReadBytes(older), kOlderProject);
    EXPECT_NE(ReadBytes(dir.path() / "shirt.lw4").find("<MacroName>older</MacroName>"), std::string::npos);
}

TEST_F(SaveOpenTest, AFileThatCannotBeReadIsReportedAndLeavesAFreshProject)
{
    BuildRichProject();
    const fs::path path = dir.path() / "bad.lw4";
    // The markup nests properly and only the constant's value is bad, so the failure comes while
    // the contents are being read. Unlike a missing file, this costs the project that was open
    // before.
    WriteBytes(path, "<MainView><View><Point><Constants><K>abc</K></Constants></Point></View></MainView>");
    std::string name = path.string();
    EXPECT_FALSE(lw::OpenProjectFile(name));
    EXPECT_TRUE(IsFreshProject());
    ASSERT_EQ(display.CallCount("ShowMessage"), 1);
    EXPECT_NE(display.LastCall("ShowMessage").args.at(0).find("'abc' is not a valid floating point value"),
              std::string::npos);
}

// A table's name becomes its file's name when it is saved: an opened project gives a table whose name
// cannot be one a safe name, keeps its data, and says so once.
TEST_F(SaveOpenTest, AnOpenedTableWhoseNameCannotBeAFileNameKeepsItsDataUnderASafeName)
{
    struct Case {
        const char* name;
        const char* safe;  // none: the name stays
    };
    // Separators, colons, a leading dot and the dots of a ".." each become one underscore: the
    // four "../" of the first case give twelve. A result that is already taken gets a number, as
    // "Oth_er(2)" shows.
    const Case cases[] = {
        {"../../../../somewhere/escaped", "____________somewhere_escaped"},
        {"/tmp/absolute", "_tmp_absolute"},
        {"Women\\Men", "Women_Men"},
        {".hidden", "_hidden"},
        {"Size..Large", "Size__Large"},
        {"Women:Petite", "Women_Petite"},
        {"Oth/er", "Oth_er(2)"},  // "Oth_er" is the other table's
        {"Size 10-12", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The display is shared by all cases, so without this the message counts below would add
        // up from case to case.
        display.ClearCalls();
        const fs::path path = dir.path() / "tables.lw4";
        // One MeasureTable element holds both tables, each beginning at its Name. Oth_er comes
        // first, so its name is already in use when the second table needs a safe one.
        WriteBytes(path, XmlProject("tables") + "<MeasureTable><Name>Oth_er</Name><Saved>0</Saved><Name>" +
                             c.name +
                             "</Name><Title>Chart</Title><Item>Bust</Item><Item>Waist</Item><Saved>1</Saved>"
                             "</MeasureTable>");
        std::string name = path.string();
        ASSERT_TRUE(lw::OpenProjectFile(name));
        const std::string expected = c.safe ? c.safe : c.name;
        const lw::MeasurementTableType* table = nullptr;
        // Leaves the last table of the list, the one under test, or null when the list is empty.
        for (const lw::MeasurementTableType* each : project().Tables) table = each;
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->Name, expected);
        EXPECT_EQ(table->Title, "Chart");
        EXPECT_EQ(table->Count(), 2);
        EXPECT_TRUE(table->Saved);
        EXPECT_EQ(project().Tables.PeekHead()->Name, "Oth_er");
        if (!c.safe) {
            EXPECT_EQ(display.CallCount("ShowMessage"), 0);
            continue;
        }
        ASSERT_EQ(display.CallCount("ShowMessage"), 1);
        // The expected text comes from the program's own message function, so this checks which
        // rename is reported and not the wording.
        EXPECT_EQ(
            display.LastCall("ShowMessage").args,
            (std::vector<std::string>{lw::RenamedTablesMessage({{c.name, expected}}).Text(), "Warning"}));
        EXPECT_NE(table->FilePath(), "");
    }
}

TEST_F(SaveOpenTest, AnOpenedProjectFollowsTheDefinitionsAndHasItsDependenciesAnalysed)
{
    // The definitions disagree with the file below on purpose: Dart knows From but not Stale and
    // wants a Depth the file lacks, while STATIC wants Ease and does not know Old.
    lw::PointWidgetList.AddAtTail(MakeDefinition("Dart", {"From"}, {}, {"Depth"}, {}));
    lw::MeasureWidgetList.AddAtTail(MakeDefinition("STATIC", {}, {}, {"Ease"}, {}));
    lw::MacroWriter writer;
    // The writer has to be installed before the open, because the last check looks for Bust in
    // this writer's drawing.
    lw::ScopedMacroWriter installed(&writer);
    const fs::path path = dir.path() / "shirt.lw4";
    WriteBytes(path,
               "<MainView><View><Caption>Piece</Caption><Point><PointName>D</PointName><Type>Dart</Type>"
               "<Points><Stale>A</Stale><From>B</From></Points></Point></View></MainView><Variable><Name>Bust"
               "</Name><Type>STATIC</Type><Constants><Old>1</Old><OrigValue>2</OrigValue></Constants>"
               "</Variable>");
    std::string name = path.string();
    ASSERT_TRUE(lw::OpenProjectFile(name));
    lw::pMacPointType dart = project().FirstPiece()->Root->FindPoint("D");
    ASSERT_TRUE(dart);
    EXPECT_EQ(Pairs(dart->Points), "From=B");
    EXPECT_TRUE(dart->HasConstant("Depth"));
    lw::pMeasureType bust = project().FindMeasure("Bust");
    EXPECT_FALSE(bust->HasConstant("Old"));
    // OrigValue stays although the STATIC definition does not list it, while Old, equally
    // unlisted, is dropped.
    EXPECT_TRUE(bust->HasConstant("OrigValue"));
    EXPECT_TRUE(bust->HasConstant("Ease"));
    EXPECT_TRUE(writer.ProjectDrawing().FindMeasure("Bust"));
}

}  // namespace
}  // namespace lwtest

namespace lwtest {
namespace {

// A renamed measurement's table items are saved and opened under the new name.
TEST_F(SaveOpenTest, ARenamedMeasurementKeepsItsTableItemsThroughSaveAndOpen)
{
    lw::pMeasureType bust = AddMeasure("Bust", "91.5");
    AddMeasure("Waist", "70");
    auto* table = new lw::MeasurementTableType;
    table->Name = "Women";
    table->AddItem("Bust");
    table->AddItem("Waist");
    project().Tables.AddAtTail(table);
    // Renamed after the items were added, so the table has to follow the change; an item still
    // called Bust would be written under a name that no measurement has.
    bust->Rename("Chest");

    const lw::ProjectReadOutcome read = ReadFromBytes(WrittenBytes());
    ASSERT_TRUE(read.ok) << read.message.Text();
    const lw::MeasurementTableType* opened = project().Tables.PeekHead();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Name, "Women");
    // The item keeps its place as the first of two under the new name; -1 is the answer for a name
    // the table does not hold.
    EXPECT_EQ(opened->IndexOf("Chest"), 0);
    EXPECT_EQ(opened->IndexOf("Bust"), -1);
    EXPECT_NE(project().FindMeasure("Chest"), nullptr);
    EXPECT_EQ(project().FindMeasure("Bust"), nullptr);
}

}  // namespace
}  // namespace lwtest
