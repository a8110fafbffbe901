// Widget definition files: the fixtures read into the expected records, golden written files, round
// trips, the writer's rules for optional elements and the reader's answers to misplaced and bad input.
#include "model/lwdfiles.h"

#include "foundation/errors.h"
#include "lwdsupport.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace lwtest {
namespace {

using lw::DefinitionClass;
using lw::DefinitionList;
using lw::LoadDefinition;
using lw::SaveDefinition;
using lw::XMLMemoryText;

// Parses the bytes into list; what the reader raises is passed on.
void ReadInto(const std::string& bytes, DefinitionList& list)
{
    // The reader lives for this one call, while the list belongs to the caller. If Parse raises,
    // the definitions read up to then are still in the list.
    LoadDefinition reader(XMLMemoryText{bytes}, list);
    reader.Parse();
}

// Writes the list as a package into a file below dir and answers the file's bytes.
std::string WritePackage(const DefinitionList& list, const TempDir& dir, const std::string& name)
{
    const std::string path = (dir.path() / name).string();
    {
        SaveDefinition writer(path);
        writer.SavePackage(list);
        EXPECT_TRUE(writer.Close());
    }
    return ReadBytes(path);
}

// The bytes that writer calls produce, through a file below dir.
template <typename Write>
std::string Written(const TempDir& dir, Write write)
{
    const std::string path = (dir.path() / "written.lwd").string();
    {
        SaveDefinition writer(path);
        write(writer);
    }
    return ReadBytes(path);
}

// Reverses every key list and the named lists: what one more read does to a definition.
void ReverseLists(DefinitionList& list)
{
    // Add puts an element in front, so copying the pairs one by one turns them round, and
    // AddAtTail then keeps that order. Copies are needed because Flush(true) deletes the elements
    // it removes.
    auto reversePairs = [](lw::StringHashList& pairs) {
        lw::StringHashList reversed;
        for (lw::StringElement* element : pairs) reversed.Add(new lw::StringElement(*element));
        pairs.Flush(true);
        for (lw::StringElement* element : reversed) pairs.AddAtTail(new lw::StringElement(*element));
        reversed.Flush(true);
    };
    for (DefinitionClass* definition : list) {
        reversePairs(definition->Points);
        reversePairs(definition->Measure);
        reversePairs(definition->Constants);
        reversePairs(definition->Strings);
        // The named lists are moved and not copied: the vector holds the pointers while
        // Flush(false) empties the list without deleting them. Adding them one by one in front
        // then turns A B into B A.
        std::vector<lw::StringListElement*> named(definition->StringListHash.begin(),
                                                  definition->StringListHash.end());
        definition->StringListHash.Flush(false);
        for (lw::StringListElement* element : named) definition->StringListHash.Add(element);
    }
}

// Each name stands for three files in the data folder: the source with .lwd, the expected records
// with .dump and the expected output with _written.lwd.
const char* const kFixtures[] = {"measures", "points"};

TEST(LwdReader, FixturesLoadIntoTheExpectedRecords)
{
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        DefinitionList list;
        // This case reads through a path, unlike ReadInto, so that loaded() is checked for a file
        // that exists.
        LoadDefinition reader(DataPath(std::string("lwd/") + name + ".lwd").string(), list);
        reader.Parse();
        EXPECT_TRUE(reader.loaded());
        ExpectMatchesFile(DumpDefinitions(list), std::string("lwd/") + name + ".dump");
    }
}

TEST(LwdWriter, WritesTheGoldenPackages)
{
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        DefinitionList list;
        // Reading turns the key lists round, so in the golden file the keys stand in the opposite
        // order to the fixture's.
        ReadInto(ReadBytes(DataPath(std::string("lwd/") + name + ".lwd")), list);
        TempDir dir;
        ExpectMatchesFile(WritePackage(list, dir, "package.lwd"),
                          std::string("lwd/") + name + "_written.lwd");
    }
}

// A written file read back holds the same definitions with every list reversed, and two rounds
// give the written bytes again.
TEST(LwdWriter, WriteThenReadGivesTheSameDefinitionsAndBytes)
{
    for (const char* name : kFixtures) {
        SCOPED_TRACE(name);
        TempDir dir;
        const std::string golden = ReadBytes(DataPath(std::string("lwd/") + name + "_written.lwd"));
        // With an empty golden file both lists would be empty and their dumps would agree without
        // proving anything.
        ASSERT_FALSE(golden.empty());
        DefinitionList first, second;
        // Call the golden order G. The first list holds it reversed, the file written from that is
        // reversed too, and reading it gives G again in the second list.
        ReadInto(golden, first);
        ReadInto(WritePackage(first, dir, "one.lwd"), second);
        // The second list must be turned round once to compare with the first, and once more to
        // stand in the golden order before it is written.
        ReverseLists(second);
        EXPECT_EQ(DumpDefinitions(second), DumpDefinitions(first));
        ReverseLists(second);
        EXPECT_EQ(WritePackage(second, dir, "two.lwd"), golden);
    }
}

TEST(LwdWriter, SaveWritesTheMeasureWidgetPackage)
{
    TempDir dir;
    // Save takes no list: it writes the program's global list of measurement widgets, which
    // therefore has to be filled first.
    ReadInto(ReadBytes(DataPath("lwd/measures.lwd")), lw::MeasureWidgetList);
    const std::string path = (dir.path() / "all.lwd").string();
    {
        SaveDefinition writer(path);
        EXPECT_TRUE(writer.Save());
    }
    // The list is global and would otherwise carry its definitions into later tests of the same
    // run. The written file no longer depends on it.
    lw::MeasureWidgetList.Flush(true);
    EXPECT_EQ(ReadBytes(path), ReadBytes(DataPath("lwd/measures_written.lwd")));
}

TEST(LwdWriter, KeyListsLeaveOutOrigValueOnlyWhereAsked)
{
    // A list from which nothing is left gives no element at all, not an empty one, whether it was
    // empty from the start or held just the skipped key.
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        bool skipOrigValue;
        const char* expected;
    } cases[] = {
        {"empty list", {}, false, ""},
        {"only OrigValue, skipped", {"OrigValue"}, true, ""},
        {"only OrigValue, kept", {"OrigValue"}, false, "<K>\r\n  <Name>OrigValue</Name>\r\n</K>\r\n"},
        {"OrigValue and Seam", {"OrigValue", "Seam"}, true, "<K>\r\n  <Name>Seam</Name>\r\n</K>\r\n"},
        {"order from the head", {"B", "A"}, false, "<K>\r\n  <Name>B</Name>\r\n  <Name>A</Name>\r\n</K>\r\n"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::StringHashList list;
        // The value is there to show that it is not written: the expected texts contain names
        // alone.
        for (const char* key : c.keys) list.AddAtTail(new lw::StringElement(key, "value"));
        EXPECT_EQ(Written(dir, [&](SaveDefinition& w) { w.WriteKeyList("K", list, c.skipOrigValue); }),
                  c.expected);
    }
}

// A definition keeps its constant keys through a write and a read, "OrigValue" included: a template
// such as (@Constant[OrigValue]); needs the key to be replaced by the item's value.
TEST(LwdWriter, DefinitionKeepsEveryConstantKeyThroughAWriteAndARead)
{
    // Unlike WriteKeyList when asked to skip, WriteDefinition must write OrigValue, even where it
    // is the sole key and the whole element could disappear.
    struct Case {
        const char* name;
        std::vector<const char*> keys;  // from the head
        const char* constants;          // the written element
    } cases[] = {
        {"only OrigValue",
         {"OrigValue"},
         "  <Constants>\r\n    <Name>OrigValue</Name>\r\n  </Constants>\r\n"},
        {"OrigValue and Seam",
         {"OrigValue", "Seam"},
         "  <Constants>\r\n    <Name>OrigValue</Name>\r\n    <Name>Seam</Name>\r\n  </Constants>\r\n"},
        {"Seam alone", {"Seam"}, "  <Constants>\r\n    <Name>Seam</Name>\r\n  </Constants>\r\n"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DefinitionClass definition;
        definition.Type = "CONDITIONAL";
        definition.Code = "(@Constant[OrigValue]);";
        for (const char* key : c.keys) definition.Constants.AddAtTail(new lw::StringElement(key, ""));
        const std::string written = Written(dir, [&](SaveDefinition& w) { w.WriteDefinition(definition); });
        // The search text spans the element from its opening to its closing tag, so a lost, added
        // or moved key makes it fail.
        EXPECT_NE(written.find(c.constants), std::string::npos) << written;
        DefinitionList list;
        ReadInto(written, list);
        ASSERT_EQ(lw::ListCount(list), 1);
        // Undoes the reversal that the read has caused, so that the keys can be compared in their
        // written order.
        ReverseLists(list);
        EXPECT_EQ(DumpPairs(list.PeekHead()->Constants), DumpPairs(definition.Constants));
    }
}

TEST(LwdWriter, ComponentWritesOptionalElementsOnlyWhenSet)
{
    lw::Component bare;
    bare.Name = "P";
    bare.Type = "PointList";
    // Positions are limited to the range from -10000 to 10000 when written, as the expected text
    // shows for both signs.
    bare.X = 12000;
    bare.Y = -12000;
    // Too small to show in the written number, which comes out as a plain 0 without an exponent.
    bare.Height = 0.00000000000001;
    TempDir dir;
    // AllowDuplicatePoint and ReportPos are written even when unset, as 0 and -1. Empty texts, an
    // unset NeverZero and an InitValue of exactly 0 leave no element.
    EXPECT_EQ(
        Written(dir, [&](SaveDefinition& w) { w.WriteComponent(bare); }),
        "<Component>\r\n  <Name>P</Name>\r\n  <Type>PointList</Type>\r\n  <X>10000</X>\r\n  <Y>-10000</Y>\r\n"
        "  <Height>0</Height>\r\n  <Width>0</Width>\r\n  <AllowDuplicatePoint>0</AllowDuplicatePoint>\r\n"
        "  <ReportPos>-1</ReportPos>\r\n</Component>\r\n");

    // Starts as a copy, so Text is still empty and must stay away while the fields set below
    // appear.
    lw::Component full = bare;
    full.Text2 = "second";
    full.NeverZero = true;
    full.AllowDuplicatePoint = true;
    full.InitValue = 1e-20;  // not exactly 0, so written, as "0"
    full.ReportPos = 3;
    const std::string written = Written(dir, [&](SaveDefinition& w) { w.WriteComponent(full); });
    EXPECT_NE(
        written.find(
            "  <Text2>second</Text2>\r\n  <AllowDuplicatePoint>1</AllowDuplicatePoint>\r\n"
            "  <NeverZero>1</NeverZero>\r\n  <InitValue>0</InitValue>\r\n  <ReportPos>3</ReportPos>\r\n"),
        std::string::npos)
        << written;
    // The closing bracket is part of the search, so <Text2> does not count as a match.
    EXPECT_EQ(written.find("<Text>"), std::string::npos);
}

TEST(LwdWriter, ClampedPositionReadsBackClamped)
{
    auto definition = std::make_unique<DefinitionClass>();
    auto* component = new lw::Component;
    // The limit is applied on writing and the original number is not kept anywhere in the file:
    // 12000 comes back as 10000.
    component->X = 12000;
    definition->Components.AddAtTail(component);
    TempDir dir;
    DefinitionList list;
    ReadInto(Written(dir, [&](SaveDefinition& w) { w.WriteDefinition(*definition); }), list);
    ASSERT_NE(list.PeekHead(), nullptr);
    EXPECT_EQ(list.PeekHead()->Components.PeekHead()->X, 10000);
}

TEST(LwdWriter, IconIsLaidOutInLinesOf48Digits)
{
    std::string digits;
    // A hundred digits fill two lines of 48 and leave 4 for a third. They count up from 0 to 9, so
    // a digit lost or moved at a break would show.
    for (int i = 0; i < 100; ++i) digits += static_cast<char>('0' + i % 10);
    const std::string blanks = "\n      ";
    EXPECT_EQ(lw::IconLayoutText(digits, 2),
              blanks + digits.substr(0, 48) + blanks + digits.substr(48, 48) + blanks + digits.substr(96));
    // With exactly 96 digits the last line is full, yet a break and blanks still follow it, with
    // nothing after them.
    EXPECT_EQ(lw::IconLayoutText(digits.substr(0, 96), 2),
              blanks + digits.substr(0, 48) + blanks + digits.substr(48, 48) + blanks);

    DefinitionClass definition;
    definition.Type = "T";
    definition.Icon = digits;
    definition.IconWidth = 5;
    TempDir dir;
    const std::string written = Written(dir, [&](SaveDefinition& w) { w.WriteDefinition(definition); });
    // IconLayoutText breaks its lines with a bare line feed; in the file the same breaks stand as
    // carriage return and line feed.
    const std::string crlfBlanks = "\r\n      ";
    EXPECT_NE(
        written.find(
            "  <Icon>\r\n    <IconHint></IconHint>\r\n    <NumberOfIconGlpyhs>0</NumberOfIconGlpyhs>\r\n"
            "    <Height>0</Height>\r\n    <Width>5</Width>\r\n    <Icon>" +
            crlfBlanks + digits.substr(0, 48) + crlfBlanks + digits.substr(48, 48) + crlfBlanks +
            digits.substr(96) + "</Icon>\r\n  </Icon>\r\n</MeasureDef>\r\n"),
        std::string::npos)
        << written;
    DefinitionList list;
    ReadInto(written, list);
    // The breaks and blanks of the layout are dropped on reading, so the icon comes back as the
    // same hundred digits.
    EXPECT_EQ(list.PeekHead()->Icon, digits);
    EXPECT_EQ(list.PeekHead()->IconWidth, 5);
}

TEST(LwdWriter, DefinitionWithoutIconWritesNoIconElement)
{
    DefinitionClass definition;
    definition.Type = "T";
    // Hint, width and glyph count are set although there are no icon digits. The digits alone
    // decide whether the element is written, so these three values do not survive a save.
    definition.IconHint = "hint";
    definition.IconWidth = 16;
    definition.NumberOfIconGlpyhs = 2;
    TempDir dir;
    EXPECT_EQ(
        Written(dir, [&](SaveDefinition& w) { w.WriteDefinition(definition); }),
        "<MeasureDef>\r\n  <Type>T</Type>\r\n  <WidgetVersion></WidgetVersion>\r\n"
        "  <WidgetDescription></WidgetDescription>\r\n  <IsPointType>0</IsPointType>\r\n</MeasureDef>\r\n");
}

TEST(LwdWriter, FileThatCannotBeCreatedIsNotWrittenAndNothingIsRaised)
{
    TempDir dir;
    // The folder does not exist, so the file cannot be opened. The constructor does not raise; a
    // caller has to ask isOpen or look at what Close answers.
    SaveDefinition writer((dir.path() / "no such folder" / "x.lwd").string());
    EXPECT_FALSE(writer.isOpen());
    DefinitionClass definition;
    // Writing without an open file must do nothing and raise nothing.
    writer.WriteDefinition(definition);
    EXPECT_FALSE(writer.Close());
}

// Small files read into the list, each with the dump of what it must give.
TEST(LwdReader, ReadsEachElementWhereItStands)
{
    // The definition is left open on purpose: each row adds its elements and the closing tag, so
    // they stand inside the definition.
    const std::string def = "<MeasureDef><Type>T</Type>";
    // A key is put in front when it is new and stays put when repeated: A, B, A gives A, then B A,
    // and the second A changes nothing. A named list also enters its first item as the default
    // under Strings. Report positions drop their fraction, -2.9 becoming -2, and a flag of 2
    // counts as set.
    struct Case {
        const char* name;
        std::string input;
        const char* expected;  // a line that the dump must hold
    } cases[] = {
        {"key lists come out reversed",
         def + "<Points><Name>A</Name><Name>B</Name><Name>C</Name></Points></MeasureDef>",
         "  Points: C= B= A=\n"},
        {"a repeated key stays where it first stood",
         def + "<Measure><Name>A</Name><Name>B</Name><Name>A</Name></Measure></MeasureDef>",
         "  Measure: B= A=\n"},
        {"a named list and its default",
         def + "<StringListHash><Name>Side</Name><StringListItem>Left</StringListItem>"
               "<StringListItem>Right</StringListItem></StringListHash></MeasureDef>",
         "  Strings: Side=Left\n  StringListHash: Side(Left|Right)\n"},
        {"named lists come out reversed",
         def +
             "<StringListHash><Name>A</Name><StringListItem>a</StringListItem></StringListHash>"
             "<StringListHash><Name>B</Name><StringListItem>b</StringListItem></StringListHash></MeasureDef>",
         "  Strings: B=b A=a\n  StringListHash: B(b) A(a)\n"},
        {"a Strings section adds nothing", def + "<Strings><Name>S</Name></Strings></MeasureDef>",
         "  Strings: \n"},
        {"an item without a name in a fresh reader is dropped",
         def + "<StringListHash><StringListItem>x</StringListItem></StringListHash></MeasureDef>",
         "  Strings: \n  StringListHash: \n"},
        {"FileDescription at top level and inside a definition",
         "<FileDescription>package</FileDescription><Version>9</Version>" + def +
             "<FileDescription>own</FileDescription><FileVersion>2</FileVersion></MeasureDef>",
         "Version: 9\nFileDescription: package\nMeasureDef\n  Type: T\n  WidgetVersion: \n  "
         "WidgetDescription: \n"
         "  IsPointType: 0\n  FileDescription: own\n  FileVersion: 2\n"},
        {"misplaced elements change nothing",
         def + "<Name>N</Name><X>1</X><Height>5</Height><Width>6</Width><StringItem>s</StringItem>"
               "<NumberOfIconGlpyhs>3</NumberOfIconGlpyhs></MeasureDef>",
         "  NumberOfIconGlpyhs: 0\n  IconHeight: 0\n  IconWidth: 0\n  Icon: \n"},
        {"two inner icons are joined",
         def + "<Icon><Icon>AB 12</Icon><Icon>\r\n  cd</Icon><Height>4</Height></Icon></MeasureDef>",
         "  IconHeight: 4\n  IconWidth: 0\n  Icon: AB12cd\n"},
        {"inside an unknown element the content counts where the element stands",
         "<Box>" + def + "<Box><Title>inner</Title></Box></MeasureDef></Box>", "  Title: inner\n"},
        {"a definition inside a definition is not a definition",
         def + "<MeasureDef><Type>U</Type></MeasureDef></MeasureDef>", "MeasureDef\n  Type: U\n"},
        {"component numbers",
         def + "<Component><X> 7</X><ReportPos>-2.9</ReportPos><InitValue>1.5</InitValue>"
               "<NeverZero>2</NeverZero><AllowDuplicatePoint>0</AllowDuplicatePoint>"
               "</Component></MeasureDef>",
         "    X: 7\n    Y: 0\n    Height: 0\n    Width: 0\n    Text: \n    Text2: \n    AllowDuplicatePoint: "
         "0\n"
         "    NeverZero: 1\n    InitValue: 1.5\n    ReportPos: -2\n"},
        {"texts keep markup that is no tag of theirs",
         def + "<Code>if (a < b && c) x = \"<Code\";</Code></MeasureDef>",
         "  Code: if (a < b && c) x = \"<Code\";\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DefinitionList list;
        ReadInto(c.input, list);
        const std::string dump = DumpDefinitions(list);
        // The expected text is looked for anywhere in the dump, so a row checks the lines it is
        // about and leaves the others open.
        EXPECT_NE(dump.find(c.expected), std::string::npos) << dump;
    }
}

// A named list whose name was read but no item: the next reader is not affected by it.
TEST(LwdReader, EachReaderStartsWithoutAPendingNamedList)
{
    DefinitionList first, second;
    // The list's name is read but no item follows, so this reader ends with a name still waiting.
    ReadInto("<MeasureDef><StringListHash><Name>L</Name></StringListHash></MeasureDef>", first);
    // The item has no name of its own. If the waiting name outlived the first reader, a list L
    // with the item x would appear here.
    ReadInto("<MeasureDef><StringListHash><StringListItem>x</StringListItem></StringListHash></MeasureDef>",
             second);
    ASSERT_NE(second.PeekHead(), nullptr);
    EXPECT_EQ(second.PeekHead()->StringListHash.head(), nullptr);
    EXPECT_EQ(second.PeekHead()->Strings.head(), nullptr);
}

TEST(LwdReader, BadNumbersFailTheReadAndKeepWhatWasRead)
{
    // One definition is complete and the next is still open when the bad element comes, which
    // shows what happens to each.
    const std::string before = "<MeasureDef><Type>Good</Type></MeasureDef><MeasureDef><Type>Bad</Type>";
    struct Case {
        const char* name;
        std::string element;
    } cases[] = {
        {"fraction where a whole number stands", "<Component><X>12.5</X></Component>"},
        {"empty whole number", "<IsPointType></IsPointType>"},
        {"word in a flag", "<Component><NeverZero>yes</NeverZero></Component>"},
        {"comma as decimal separator", "<Component><InitValue>1,5</InitValue></Component>"},
        {"text in a report position", "<Component><ReportPos>first</ReportPos></Component>"},
        {"text in an icon size", "<Icon><Width>wide</Width></Icon>"},
        {"glyph count with a unit", "<Icon><NumberOfIconGlpyhs>2px</NumberOfIconGlpyhs></Icon>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DefinitionList list;
        // The title and the third definition after the bad element tell whether reading stopped
        // there or went on.
        EXPECT_THROW(
            ReadInto(before + c.element + "<Title>late</Title></MeasureDef><MeasureDef></MeasureDef>", list),
            lw::ConversionError);
        // Bad is counted although its closing tag was not reached: a definition joins the list
        // when it begins, so a caller who catches the error may find a half-filled one at the end.
        EXPECT_EQ(lw::ListCount(list), 2);
        // Definitions keep the order of the file, unlike the key lists inside them, so the second
        // node is the one that failed.
        const DefinitionClass* bad = list.head()->next->item;
        EXPECT_EQ(bad->Type, "Bad");
        EXPECT_EQ(bad->Title, "");
    }
}

TEST(LwdReader, FilesThatCannotBeReadLeaveTheTargetAlone)
{
    TempDir dir;
    DefinitionList list;
    // A mark that a reader would wipe out if it reset the list before it had something to read.
    list.Version = "kept";
    LoadDefinition missing((dir.path() / "missing.lwd").string(), list);
    missing.Parse();
    EXPECT_TRUE(missing.loaded());  // a missing file reads as an empty text
    const std::string socketPath = (dir.path() / "socket.lwd").string();
    UnreadableFile unreadable(socketPath);
    // Without this check a file that was not set up would count as missing, and a missing file is
    // reported as loaded.
    ASSERT_TRUE(unreadable.ok());
    LoadDefinition socket(socketPath, list);
    // A path that exists but cannot be read raises nothing; loaded() is the way to tell it from an
    // empty file.
    socket.Parse();
    EXPECT_FALSE(socket.loaded());
    // Checked after both reads, so neither the missing nor the unreadable file may have added a
    // definition or touched the version.
    EXPECT_EQ(list.head(), nullptr);
    EXPECT_EQ(list.Version, "kept");
}

}  // namespace
}  // namespace lwtest
