// Measurement tables: item look-ups, the ".mmt" file written against a golden file and read back in
// both units, the refusal of files that cannot be imported whole, and the macro expressions.
#include "model/measuretables.h"
#include "foundation/folders.h"
#include "modelfixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lwtest {
namespace {

// Checks how measurement tables pass between project and file. A table refers to its measurements
// by name: SaveTable looks their values up in the project and writes them in inches, and
// ImportTable fills a table and, when its last argument is true, creates or replaces the
// measurements too. A refused import has to leave table and project as they were, so the failure
// tests begin from known names and values and compare them afterwards. The fixture keeps the
// documents folder in a temporary directory.
class MeasureTableTest : public ModelTest {
protected:
    MeasureTableTest() : m_documents("LOOMWISE_DOCUMENTS", m_dir.str()) {}

    lw::MeasurementTableType& AddTable(const std::string& name, std::initializer_list<const char*> items)
    {
        auto* table = new lw::MeasurementTableType;
        table->Name = name;
        for (const char* item : items) table->AddItem(item);
        // The project owns the table from here on; it goes when the project is replaced or the
        // table is detached.
        project().Tables.AddAtTail(table);
        return *table;
    }

    static std::string ItemNames(const lw::MeasurementTableType& table)
    {
        std::string names;
        for (const lw::MeasTableItem* item : table.Items) names += (names.empty() ? "" : " ") + item->Name;
        return names;
    }

    // Includes the (None) entry, so a project without real measurements gives "(None)" and not an
    // empty text.
    std::string MeasureNames()
    {
        std::string names;
        for (const lw::pMeasureType& measure : project().Measurements)
            names += (names.empty() ? "" : " ") + measure->Name;
        return names;
    }

private:
    TempDir m_dir;
    // Must stay below m_dir: the constructor passes it that folder's path, and m_dir has to be
    // built first.
    ScopedEnv m_documents;
};

TEST_F(MeasureTableTest, ItemLookUpsAndRenames)
{
    // Bust stands in the table twice: IndexOf gives the first position, while RenameMeasure has to
    // change both.
    lw::MeasurementTableType& table = AddTable("Women", {"Bust", "Waist", "Bust"});
    EXPECT_EQ(table.IndexOf("Bust"), 0);
    EXPECT_EQ(table.IndexOf("Waist"), 1);
    EXPECT_EQ(table.IndexOf("bust"), -1);
    EXPECT_TRUE(table.HasMeasure("Waist"));
    EXPECT_FALSE(table.HasMeasure("Hip"));
    table.RenameMeasure("Bust", "Chest");
    EXPECT_EQ(ItemNames(table), "Chest Waist Chest");
    EXPECT_EQ(table.FilePath(), lw::PersonalFilesFolder(true) + "MeasureTables/Women.mmt");
}

TEST_F(MeasureTableTest, ProjectLookUpsOverTheTables)
{
    EXPECT_EQ(project().MaxTableSize(), 0);
    AddTable("Small", {"A", "B", "C"});
    // C is also in Small, so TableOfMeasure must answer with the earlier table.
    AddTable("Large", {"C", "D", "E", "F", "G"});
    EXPECT_EQ(project().MaxTableSize(), 5);
    EXPECT_EQ(project().FindTable("Large")->Count(), 5);
    // Table names are compared with their case, and a name that is not found gives null.
    EXPECT_EQ(project().FindTable("large"), nullptr);
    EXPECT_EQ(project().TableOfMeasure("C"), "Small");
    EXPECT_EQ(project().TableOfMeasure("G"), "Large");
    EXPECT_EQ(project().TableOfMeasure("Z"), "");
}

TEST_F(MeasureTableTest, MeasureExpressions)
{
    AddMeasure("Bust");
    AddMeasure("Waist");
    // The order is the reverse of the project's, so an index taken from the wrong list would show.
    AddTable("Women", {"Waist", "Bust"});
    struct Case {
        const char* measure;
        const char* table;
        const char* expected;
    };
    // Without a table the index is that of the project's list, where (None) is -1 and an unknown
    // name gives no text. With a table it is the position among the items, and there an unknown
    // name gives Table[-1].
    const Case cases[] = {{"Bust", "", "Var[0]"},        {"Waist", "", "Var[1]"},
                          {"(None)", "", "Var[-1]"},     {"Hip", "", ""},
                          {"Bust", "Women", "Table[1]"}, {"Waist", "Women", "Table[0]"},
                          {"Hip", "Women", "Table[-1]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.measure) + " in '" + c.table + "'");
        EXPECT_EQ(project().MeasureExpression(c.measure, c.table), c.expected);
    }
}

TEST_F(MeasureTableTest, SavedFileMatchesTheGoldenFile)
{
    // In a metric project values are in centimetres, but the file holds inches: 91.44 / 2.54 = 36
    // and 72.39 / 2.54 = 28.5.
    project().Metric = true;
    lw::pMeasureType bust = AddMeasure("Bust", "91.44");  // 36 inches
    bust->StoreStringParam("Picture", "bust");
    AddMeasure("Waist", "72.39");  // 28.5 inches
    AddMeasure("Gone");
    lw::MeasurementTableType& table = AddTable("Women", {"Bust", "Gone", "Waist", "Bust"});
    table.Title = "Standard";
    lw::pMeasureType gone = project().FindMeasure("Gone");
    // The table refers to its measurements by name only, so the item outlives the measurement.
    // Saving must skip it without taking it out of the table, as the last check confirms.
    project().Measurements.Remove(gone);  // its item stays but gives no line
    ASSERT_TRUE(project().SaveTable(table));
    EXPECT_TRUE(table.Saved);
    EXPECT_EQ(ReadBytes(table.FilePath()), ReadBytes(DataPath("model/tables/women.mmt")));
    EXPECT_EQ(ItemNames(table), "Bust Gone Waist Bust");
}

TEST_F(MeasureTableTest, AnEmptyTableIsTheHeaderAlone)
{
    lw::MeasurementTableType& table = AddTable("Women", {});
    table.Title = "Standard";
    ASSERT_TRUE(project().SaveTable(table));
    // The header has the name, the title and a 0, each followed by a tab, and the line ends in CR
    // LF even here.
    EXPECT_EQ(ReadBytes(table.FilePath()), "Women\tStandard\t0\t\r\n");
}

TEST_F(MeasureTableTest, ATableThatCannotBeWrittenStaysUnsaved)
{
    const std::filesystem::path personal = lw::PersonalFilesFolder(false);
    std::filesystem::create_directories(personal.parent_path());
    // With a plain file at this path the folder for the tables cannot be created, so the save
    // fails at the file system and not on the table's name or title.
    WriteBytes(personal, "a file where the folder should be");
    lw::MeasurementTableType& table = AddTable("Women", {});
    EXPECT_FALSE(project().SaveTable(table));
    EXPECT_FALSE(table.Saved);
}

TEST_F(MeasureTableTest, MetricRoundTripThroughTheFile)
{
    project().Metric = true;
    AddMeasure("Chest", "2.54");
    lw::MeasurementTableType& table = AddTable("Unit", {"Chest"});
    ASSERT_TRUE(project().SaveTable(table));
    const std::string path = table.FilePath();  // the table goes with its project
    // 2.54 centimetres are written as 1 without decimals. The empty title still takes its place
    // between two tabs.
    EXPECT_EQ(ReadBytes(path), "Unit\t\t0\t\r\nChest\t1\tTable[0]\t\r\n");

    struct Case {
        bool metric;
        double value;
    };
    // The same file is read into a project of either unit: the 1 in it becomes 1 * 2.54 = 2.54 in
    // the metric one and stays 1 in the other.
    for (const Case c : {Case{true, 2.54}, Case{false, 1.0}}) {
        SCOPED_TRACE(c.metric ? "metric" : "inches");
        // A new project for each unit, so that Chest cannot be left over from the save or the pass
        // before.
        lw::NewProject();
        project().Metric = c.metric;
        lw::MeasurementTableType imported;
        ASSERT_TRUE(project().ImportTable(path, imported, true));
        lw::pMeasureType chest = project().FindMeasure("Chest");
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->Type, "STATIC");
        EXPECT_EQ(chest->GetConstant("OrigValue", 0), c.value);
        EXPECT_EQ(imported.Name, "Unit");
        EXPECT_TRUE(imported.Saved);
    }
}

TEST_F(MeasureTableTest, ImportReadsQuotedFieldsAndSkipsLinesWithoutValue)
{
    lw::MeasurementTableType table;
    ASSERT_TRUE(project().ImportTable(DataPath("model/tables/import_ok.mmt").string(), table, true));
    EXPECT_EQ(table.Name, "Men");
    EXPECT_EQ(table.Title, "Sizes");
    EXPECT_EQ(ItemNames(table), "Chest Neck");
    // The measurements that the import creates are added at the end of the list, in the order of
    // the table's items.
    EXPECT_EQ(MeasureNames(), "(None) Chest Neck");
    EXPECT_EQ(project().FindMeasure("Neck")->Value, 15.5);
    EXPECT_EQ(project().FindMeasure("Chest")->GetStringParam("Picture"), "chest");
}

TEST_F(MeasureTableTest, ImportReplacesAnExistingMeasurementInPlace)
{
    AddMeasure("Before");
    AddMeasure("Chest", "1", "MATH");
    AddMeasure("After");
    lw::MeasurementTableType table;
    ASSERT_TRUE(project().ImportTable(DataPath("model/tables/import_ok.mmt").string(), table, true));
    // Chest keeps its place between Before and After although it is a new STATIC measurement, so
    // the Var indexes of the others do not move; only Neck, which did not exist, goes to the end.
    EXPECT_EQ(MeasureNames(), "(None) Before Chest After Neck");
    EXPECT_EQ(project().FindMeasure("Chest")->Type, "STATIC");
    EXPECT_EQ(project().FindMeasure("Chest")->Value, 40.0);
}

TEST_F(MeasureTableTest, ImportWithoutMeasurementsOnlyFillsTheTable)
{
    lw::MeasurementTableType table;
    // The value abc in this file makes an import with measurements fail. With false the values are
    // not needed, so the same file fills the table.
    ASSERT_TRUE(project().ImportTable(DataPath("model/tables/bad_value.mmt").string(), table, false));
    EXPECT_EQ(ItemNames(table), "Chest Neck");
    EXPECT_EQ(MeasureNames(), "(None)");
}

TEST_F(MeasureTableTest, ImportOfAnEmptyOrMissingFile)
{
    TempDir dir;
    // An empty file names no table, and a table without a name could not be saved again.
    const std::string empty = (dir.path() / "empty.mmt").string();
    WriteBytes(empty, "");
    lw::MeasurementTableType table;
    // A name given beforehand shows whether a failed import has touched the table.
    table.Name = "Old";
    try {
        project().ImportTable(empty, table, true);
        ADD_FAILURE() << "imported";
    } catch (const lw::TableImportError& error) {
        EXPECT_EQ(std::string(error.what()),
                  empty + ": the table name '' cannot be a file name: it is empty");
    }
    EXPECT_EQ(table.Name, "Old");
    EXPECT_EQ(table.Count(), 0);
    EXPECT_FALSE(table.Saved);

    lw::MeasurementTableType untouched;
    untouched.Name = "Old";
    // These two return false, whereas the empty file above throws: an exception means that the
    // content was refused, false that there was no file to read.
    for (const char* name : {"missing.mmt", "folder.mmt"}) {
        SCOPED_TRACE(name);
        // Also runs on the second pass, where the folder exists already; create_directory then
        // does nothing and reports no error.
        std::filesystem::create_directory(dir.path() / "folder.mmt");
        EXPECT_FALSE(project().ImportTable((dir.path() / name).string(), untouched, true));
        EXPECT_EQ(untouched.Name, "Old");
        EXPECT_FALSE(untouched.Saved);
    }
}

// The program's own free names carry a number in parentheses; a table holding one imports again.
TEST_F(MeasureTableTest, ANumberedFreeNameSurvivesASaveAndAnImport)
{
    AddMeasure("New(2)", "12.5");
    lw::MeasurementTableType& table = AddTable("Prompted", {"New(2)"});
    ASSERT_TRUE(project().SaveTable(table));
    const std::string path = table.FilePath();  // the table goes with its project
    lw::NewProject();
    lw::MeasurementTableType imported;
    ASSERT_TRUE(project().ImportTable(path, imported, true));
    EXPECT_EQ(ItemNames(imported), "New(2)");
    ASSERT_NE(project().FindMeasure("New(2)"), nullptr);
    EXPECT_EQ(project().FindMeasure("New(2)")->Value, 12.5);
}

TEST_F(MeasureTableTest, AFileWithABadLineImportsNothing)
{
    struct Case {
        const char* file;
        bool metric;
        std::string reason;
    };
    const Case cases[] = {
        {"bad_value.mmt", false, "line 3: 'abc' is not a valid floating point value"},
        {"sentinel_name.mmt", false, "line 2: '(None)' is not a valid measurement name"},
        {"empty_name.mmt", false, "line 2: '' is not a valid measurement name"},
        // A name of 81 characters, one longer than any name may be, is quoted by its first 80 and the
        // ellipsis.
        {"long_name.mmt", false,
         "line 2: '" + std::string(80, 'N') + "\x85' is not a valid measurement name"},
        // Characters that may not be typed into a name: a reference to it could not be written.
        {"tab_name.mmt", false, "line 2: 'Cuff\tleft' is not a valid measurement name"},
        {"bracket_name.mmt", false, "line 3: 'Cuff[L]' is not a valid measurement name"},
        // Numbers beyond the range of a measurement's value, as written or once in centimetres.
        {"overflow.mmt", false, "line 3: '1e400' is not a valid floating point value"},
        {"metric_overflow.mmt", true, "line 3: '1e308' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Only the last file needs metric: 1e308 is still a valid double, but times 2.54 it is
        // above the largest one, about 1.8e308.
        project().Metric = c.metric;
        // A Chest of type MATH is the tell-tale: an import that applied its lines one at a time
        // would have made it STATIC before reaching the bad line.
        AddMeasure("Chest", "1", "MATH");
        lw::MeasurementTableType table;
        table.Name = "Old";
        const std::string path = DataPath(std::string("model/tables/") + c.file).string();
        try {
            project().ImportTable(path, table, true);
            ADD_FAILURE() << "no error raised";
        } catch (const lw::TableImportError& error) {
            EXPECT_EQ(std::string(error.what()), lw::QuotePath(path).Text() + ", " + c.reason);
        }
        EXPECT_EQ(MeasureNames(), "(None) Chest");
        EXPECT_EQ(project().Measurements.front()->Type, "(None)");
        EXPECT_EQ(project().FindMeasure("Chest")->Type, "MATH");
        EXPECT_EQ(table.Name, "Old");
        EXPECT_EQ(table.Count(), 0);
        EXPECT_FALSE(table.Saved);
        // Each case adds its own Chest, so this one has to go or the list of names would grow with
        // each pass.
        project().Measurements.Remove(project().FindMeasure("Chest"));
    }
}

// A table's name becomes the name of its file in the tables' folder: a name that would put the file
// elsewhere, or that a file system refuses, is refused on import and never written.
TEST_F(MeasureTableTest, ANameThatCannotBeAFileNameIsRefusedOnImportAndNeverSaved)
{
    struct Case {
        std::string name;
        std::string fault;
    };
    // Only one fault is reported for each name, and the order of the tests decides which: a
    // forbidden character comes before a leading dot, and a leading dot before two dots in a row.
    // So ../../ is refused for its slash and .. for how it begins.
    const Case cases[] = {
        {"../../../../somewhere/escaped", "it holds the character '/'"},
        {"/tmp/absolute", "it holds the character '/'"},
        {"..\\up", "it holds the character '\\'"},
        {".hidden", "it begins with '.'"},
        {"..", "it begins with '.'"},
        {"Size..Large", "it holds '..'"},
        {"Women:Petite", "it holds the character ':'"},
        {"Wo*men", "it holds the character '*'"},
        {"Women|Men", "it holds the character '|'"},
        {"Line\x01", "it holds a control character"},
        {"", "it is empty"},
        {"   ", "it is blank"},
        // Names of devices on the platform the tables travel to, in any case, also before a dot.
        {"CON", "it names a device"},
        {"nul", "it names a device"},
        {"Aux", "it names a device"},
        {"PRN.sizes", "it names a device"},
        {"COM1", "it names a device"},
        {"lpt9", "it names a device"},
        {"AUX  ", "it names a device"},
    };
    TempDir dir;
    AddMeasure("Chest", "1", "MATH");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lw::TableNameFault(c.name), c.fault);
        const std::string path = (dir.path() / "refused.mmt").string();
        // The rest of the file is a sound table with one measurement, so only the name can be the
        // cause of the refusal.
        WriteBytes(path, c.name + "\tTitle\t0\t\r\nBust\t34\tTable[0]\t\r\n");
        // The name is tested in both kinds of import, unlike a bad value, which matters only when
        // measurements are created.
        for (const bool create : {false, true}) {
            lw::MeasurementTableType table;
            table.Name = "Old";
            try {
                project().ImportTable(path, table, create);
                ADD_FAILURE() << "imported";
            } catch (const lw::TableImportError& error) {
                EXPECT_EQ(std::string(error.what()),
                          path + ": the table name '" + c.name + "' cannot be a file name: " + c.fault);
            }
            EXPECT_EQ(table.Name, "Old");
            EXPECT_EQ(table.Count(), 0);
            EXPECT_FALSE(table.Saved);
            EXPECT_EQ(MeasureNames(), "(None) Chest");
        }
        // Put straight into the project, past the test that an import makes, so that FilePath and
        // SaveTable have to refuse the name themselves.
        lw::MeasurementTableType& table = AddTable(c.name, {"Chest"});
        EXPECT_EQ(table.FilePath(), "");
        lw::Message reason;
        EXPECT_FALSE(project().SaveTable(table, &reason));
        EXPECT_EQ(reason, "the table name '" + c.name + "' cannot be a file name: " + c.fault);
        EXPECT_FALSE(table.Saved);
        // Taken out again so that the next case begins without a table.
        project().Tables.Detach(&table, true);
    }
    // Nothing was written anywhere below the nearest existing folder of the personal files folder.
    std::filesystem::path root = lw::PersonalFilesFolder(false);
    while (!std::filesystem::exists(root)) root = root.parent_path();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        EXPECT_NE(entry.path().extension(), ".mmt") << entry.path();
    // Near misses that must be allowed: a device name with more letters or without its digit, a
    // number of two digits, a single dot inside the name and a blank at the front.
    for (const char* name : {"Women", "New(2)", "Size 10-12", "Women.Petite", "Z\xFCrich", "CONSOLE", "COM10",
                             "Com", "LPT", " x"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(lw::TableNameFault(name), "");
    }
}

TEST_F(MeasureTableTest, TablesWithNamesThatCannotBeFileNamesAreGivenSafeOnesThatNoTableHas)
{
    AddTable("../up", {"Bust"});
    AddTable("Women", {});
    // Its safe form would be a_b, which the table after it already has. Free names are therefore
    // sought against all tables, not just the earlier ones, and this one becomes a_b(2).
    AddTable("a/b", {"Waist", "Hip"});
    AddTable("a_b", {});
    AddTable(".hidden", {});
    const std::vector<lw::RenamedTable> renamed = lw::MakeTableNamesSafe(project());
    std::string names;
    for (const lw::MeasurementTableType* table : project().Tables) names += "[" + table->Name + "]";
    // Each unfit character becomes one underscore, so the two dots and the slash of ../up give
    // three. Names that were in order stay, and so does the order of the tables.
    EXPECT_EQ(names, "[___up][Women][a_b(2)][a_b][_hidden]");
    ASSERT_EQ(renamed.size(), 3U);
    EXPECT_EQ(renamed[1].oldName, "a/b");
    EXPECT_EQ(renamed[1].newName, "a_b(2)");
    // Only the name has changed; the items are still found under the new one.
    EXPECT_EQ(ItemNames(*project().FindTable("a_b(2)")), "Waist Hip");
    EXPECT_EQ(lw::RenamedTablesMessage(renamed),
              "These measurement tables had names that cannot be file names; they keep their measurements "
              "under new names:\n'../up' (it holds the character '/') is now '___up'\n'a/b' (it holds the "
              "character '/') is now 'a_b(2)'\n'.hidden' (it begins with '.') is now '_hidden'");
    // A second run finds nothing to do, so the names given are themselves acceptable. An empty
    // list of changes gives no message.
    EXPECT_TRUE(lw::MakeTableNamesSafe(project()).empty());
    EXPECT_EQ(lw::RenamedTablesMessage({}), "");
}

TEST_F(MeasureTableTest, NamesThatAreNoFileNamesOfTheOtherPlatformAreGivenSafeOnes)
{
    AddTable("CON", {"Bust"});
    AddTable("", {});
    AddTable("  ", {});
    AddTable("lpt1.old", {});
    lw::MakeTableNamesSafe(project());
    std::string names;
    for (const lw::MeasurementTableType* table : project().Tables) names += "[" + table->Name + "]";
    // A device name gets an underscore in front and keeps the rest. The empty name becomes one
    // underscore and the two blanks become two, so these two do not collide.
    EXPECT_EQ(names, "[_CON][_][__][_lpt1.old]");
    for (const lw::MeasurementTableType* table : project().Tables)
        EXPECT_EQ(lw::TableNameFault(table->Name), "");
}

// A model text is Windows-1252; the file system's names are UTF-8: the table's file is named in UTF-8,
// so that the folder's listing shows the name and an import of the listed file gives the table back.
TEST_F(MeasureTableTest, ATableNameWithAccentsNamesItsFileInTheFileSystemsEncoding)
{
    AddMeasure("Bust", "36");
    // The literal is split before the e because e is a hexadecimal digit: written in one piece it
    // would be taken into the escape \xDF.
    const std::string name =
        "Gr\xF6\xDF"
        "e \x80";  // "Größe €"
    lw::MeasurementTableType& table = AddTable(name, {"Bust"});
    ASSERT_TRUE(project().SaveTable(table));
    const std::filesystem::path folder = std::filesystem::path(table.FilePath()).parent_path();
    std::vector<std::string> listed;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        listed.push_back(entry.path().filename());
    // The single bytes of the name become longer sequences in UTF-8: F6 gives C3 B6, DF gives C3
    // 9F and 80, the euro sign, gives E2 82 AC.
    ASSERT_EQ(listed, std::vector<std::string>{"Gr\xC3\xB6\xC3\x9F"
                                               "e \xE2\x82\xAC.mmt"});
    lw::NewProject();
    lw::MeasurementTableType imported;
    ASSERT_TRUE(project().ImportTable((folder / listed.front()).string(), imported, true));
    EXPECT_EQ(imported.Name, name);  // the file's text stays Windows-1252
    // The name read from the file leads back to the very same path, so saving the imported table
    // again would replace this file and not add a second one.
    EXPECT_EQ(imported.FilePath(), (folder / listed.front()).string());
    EXPECT_EQ(ItemNames(imported), "Bust");
}

// Save Table writes the title so that Import gives it back whole, or saves nothing and says why; no
// title ever changes a measurement. A line of the file holds at most 1023 characters: "Women", a tab,
// the title, a tab, "0" and a tab.
TEST_F(MeasureTableTest, ATitleComesBackWholeThroughTheFileOrIsNotSaved)
{
    const std::string tooLong =
        "the line of the table's name and title is too long: a line of the table file holds at most 1023 "
        "characters, "
        "and this one would hold ";
    struct Case {
        const char* name;
        std::string title;
        std::string reason;  // empty when the title is saved and comes back whole
    };
    // Name, tabs and the 0 take 9 characters beside the title. So 1014 + 9 = 1023 just fits, 1015
    // gives 1024, 1017 and the four of Bust give 1030, and 3000 gives 3009.
    const Case cases[] = {
        {"plain", "Misses 32-40", ""},
        {"tab", "Misses\t32-40\t", ""},
        {"blanks at both ends", "  Misses  ", ""},
        {"the longest line", std::string(1014, 'T'), ""},
        {"line break", "Misses\nchart",
         "the title holds a line break, which a line of the table file cannot hold"},
        {"CR LF", "Misses\r\nchart",
         "the title holds a line break, which a line of the table file cannot hold"},
        {"CR", "Misses\rchart", "the title holds a line break, which a line of the table file cannot hold"},
        {"inch mark", "Bust 36\" and up",
         "the title holds the character '\"', which the table file drops on reading"},
        {"inch marks", "Misses 32\"-40\"",
         "the title holds the character '\"', which the table file drops on reading"},
        {"one character too many", std::string(1015, 'T'), tooLong + "1024"},
        {"1,021 characters ending in a measurement", std::string(1017, 'T') + "Bust", tooLong + "1030"},
        {"3,000 characters", std::string(3000, 'T'), tooLong + "3009"},
    };
    AddMeasure("Bust", "36");
    AddMeasure("Waist", "28");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::MeasurementTableType& table = AddTable("Women", {"Bust", "Waist"});
        table.Title = c.title;
        const std::string path = table.FilePath();
        // All cases share the name Women and thus one path. Without this, a file saved by an
        // earlier case would pass for one written by a refused save.
        std::filesystem::remove(path);
        // A text that no case expects: a successful save has to clear the reason, not just leave
        // it as it was.
        lw::Message reason = "not asked";
        const bool saved = project().SaveTable(table, &reason);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(saved, c.reason.empty());
        EXPECT_EQ(table.Saved, saved);
        EXPECT_EQ(std::filesystem::exists(path), saved);
        project().Tables.Detach(&table, true);
        if (saved) {
            // As the table window imports: the name first, then the table with its measurements.
            lw::MeasurementTableType scratch;
            ASSERT_TRUE(project().ImportTable(path, scratch, false));
            // Holds also for the title with tabs in it, although a tab is what separates the
            // fields of the line.
            EXPECT_EQ(scratch.Title, c.title);
            lw::MeasurementTableType imported;
            ASSERT_TRUE(project().ImportTable(path, imported, true));
            EXPECT_EQ(imported.Name, "Women");
            EXPECT_EQ(imported.Title, c.title);
            EXPECT_EQ(ItemNames(imported), "Bust Waist");
        }
        EXPECT_EQ(MeasureNames(), "(None) Bust Waist");
        // Checked after each case, saved or not: an import replaces Bust and Waist with the values
        // from the file, which have to be the same 36 and 28.
        EXPECT_EQ(project().FindMeasure("Bust")->Value, 36);
        EXPECT_EQ(project().FindMeasure("Waist")->Value, 28);
    }
}

// A file written elsewhere whose line is longer than a line of the file may be is refused whole: the
// cut-off rest would otherwise be read as a line of its own, here a measurement Bust of 0.
TEST_F(MeasureTableTest, AFileWithALineTooLongImportsNothing)
{
    AddMeasure("Bust", "36");
    TempDir dir;
    const std::string path = (dir.path() / "long.mmt").string();
    struct Case {
        const char* name;
        std::string bytes;
        int line;
    };
    // In the header case the name and its tab take 6 characters and the filling 1017, together
    // 1023, so a reader that cut the line there would find the rest beginning exactly with Bust
    // and a 0.
    const Case cases[] = {
        {"header", "Women\t" + std::string(1017, 'T') + "Bust\t0\t\r\nWaist\t28\tTable[0]\t\r\n", 1},
        {"data line", "Women\tTitle\t0\t\r\nWaist\t28\tTable[0]\t" + std::string(1010, 'p') + "Bust\t0\r\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, c.bytes);
        // The length is tested in both kinds of import, so a line that is too long is refused even
        // when its values would not be used.
        for (const bool create : {false, true}) {
            lw::MeasurementTableType table;
            try {
                project().ImportTable(path, table, create);
                ADD_FAILURE() << "imported";
            } catch (const lw::TableImportError& error) {
                EXPECT_EQ(std::string(error.what()), path + ", line " + std::to_string(c.line) +
                                                         ": the line is longer than 1023 characters");
            }
            EXPECT_EQ(table.Count(), 0);
            EXPECT_FALSE(table.Saved);
        }
        EXPECT_EQ(MeasureNames(), "(None) Bust");
        // Bust would be 0 here if the cut-off rest had been taken for a line of its own.
        EXPECT_EQ(project().FindMeasure("Bust")->Value, 36);
    }
}

}  // namespace
}  // namespace lwtest
