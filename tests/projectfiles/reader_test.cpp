// The project file reader: what hand-written files read into, the elements it passes over, records
// that arrive without what they apply to, symbols, and malformed input (truncated and mutated files).
#include "projectfiles/projectreader.h"

#include "model/measuretables.h"
#include "model/objects.h"
#include "projectfixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lwtest {
namespace {

using ProjectReaderTest = ProjectFilesTest;

// A file of one piece whose root style holds the content.
std::string OnePiece(const std::string& content)
{
    return "<MainView>\n<View>\n<Caption>Base</Caption>\n" + content + "</View>\n</MainView>\n";
}

// Joins the names with single blanks in list order, so one string comparison checks both members
// and order. It takes the common base type because a step's True and False lists can hold points
// and measurements side by side.
std::string Names(const lw::LWList<lw::LoomwiseRoot>& items)
{
    std::string names;
    for (const lw::pLoomwiseRoot& item : items) names += (names.empty() ? "" : " ") + item->Name;
    return names;
}

TEST_F(ProjectReaderTest, ReadsWhatHandWrittenFilesHold)
{
    struct Case {
        const char* name;
        std::string file;
        // Runs on the project after a successful read. An ASSERT inside a check returns from that
        // lambda only, so the loop goes on with the next case.
        std::function<void(lw::LoomwiseDataClass&)> check;
    };
    const Case cases[] = {
        {"a MainView without View keeps its constructor's piece", "<MainView></MainView>",
         [](lw::LoomwiseDataClass& p) {
             // A fresh project's piece is called "Base", so this name shows that the MainView
             // element made a piece of its own.
             EXPECT_EQ(p.FirstPiece()->GetName(), "Dummy Name");
             EXPECT_EQ(PointNames(*p.FirstPiece()->Root), "Start");
         }},
        {"points without a Type keep Start, an empty Type gives Start",
         OnePiece(
             "<Point><PointName>A</PointName></Point><Point><PointName>B</PointName><Type></Type></Point>"),
         [](lw::LoomwiseDataClass& p) {
             // The file's two points are the whole list: the Start point a new piece comes with is
             // not kept in front of them.
             EXPECT_EQ(PointNames(*p.FirstPiece()->Root), "A B");
             for (const lw::pMacPointType& point : p.FirstPiece()->Root->Data.Points)
                 EXPECT_EQ(point->Type, "Start");
         }},
        {"a Variable with an empty Type is STATIC, without one (None), without Name named 0",
         OnePiece("") + "<Variable><Type></Type><Name>A</Name></Variable><Variable></Variable>",
         [](lw::LoomwiseDataClass& p) {
             // Three are "(None)", which a fresh project already holds, then A and the Variable
             // without a name.
             ASSERT_EQ(p.Measurements.size(), 3u);
             EXPECT_EQ(p.FindMeasure("A")->Type, "STATIC");
             EXPECT_EQ(p.Measurements.back()->Name, "0");
             EXPECT_EQ(p.Measurements.back()->Type, "(None)");
         }},
        {"a nested If and a Code point both go to the True list; a Variable there is no project measurement",
         OnePiece("<If><PointName>Outer</PointName><True><If><PointName>Inner</PointName><True><Point>"
                  "<PointName>T</PointName></Point></True><False><Point><PointName>F</PointName></Point>"
                  "</False></If><Code><PointName>C</PointName></Code><Variable><Name>V</Name></Variable>"
                  "</True><False><Point><PointName>OF</PointName></Point></False><Type>If</Type></If>"),
         [](lw::LoomwiseDataClass& p) {
             lw::pMacPointType outer = p.FirstPiece()->Root->FindPoint("Outer");
             ASSERT_TRUE(outer);
             // The list keeps the order of the file across kinds: an If, a Code point and a
             // Variable.
             EXPECT_EQ(Names(outer->True), "Inner C V");
             EXPECT_EQ(Names(outer->False), "OF");
             // The list stores the base type. The cast is right because the first entry was read
             // from an If element and so is a point.
             auto inner = std::static_pointer_cast<lw::MacPointType>(outer->True.front());
             EXPECT_EQ(Names(inner->True), "T");
             EXPECT_EQ(Names(inner->False), "F");
             // The one measurement is "(None)"; V went into the step's list and nowhere else.
             EXPECT_EQ(p.Measurements.size(), 1u);
         }},
        {"Base Language words are Original words",
         OnePiece("") + "<Translation><Lang>Base Language</Lang><LangWord>Hello</LangWord><Lang>German</Lang>"
                        "<LangWord>Hallo</LangWord></Translation>",
         [](lw::LoomwiseDataClass& p) {
             // Base Language does not become a language of its own; its word is the key under
             // which the German word is then found.
             ASSERT_EQ(p.Languages.Original().size(), 1u);
             EXPECT_EQ(p.Languages.Original()[0], "Hello");
             EXPECT_EQ(p.Translate("German", "Hello"), "Hallo");
         }},
        {"AutoArrange abc reads as false; 10000 stays 10000",
         OnePiece("<Point><PointName>A</PointName><Constants><K>10000</K></Constants></Point>") +
             "<AutoArrange>abc</AutoArrange><WaterfallIf> 2.5x</WaterfallIf>",
         [](lw::LoomwiseDataClass& p) {
             // These two flags are read leniently: "abc" gives false and " 2.5x" gives true. A
             // table's Saved or a vertex Type with such text makes the whole file damaged instead,
             // as the test of unreadable files shows.
             EXPECT_FALSE(p.AutoArrange);
             EXPECT_TRUE(p.WaterfallIf);
             EXPECT_EQ(p.FirstPiece()->Root->FindPoint("A")->GetConstant("K", 0), 10000);
         }},
        {"PopupSkipStyle of blanks adds no pair, an empty item an empty rule; a lone style takes the level's "
         "piece",
         OnePiece(
             "<PopupSkip><PopupSkipItem><PopupSkipStyle>  </PopupSkipStyle></PopupSkipItem><PopupSkipItem>"
             "<PopupSkipPiece>P</PopupSkipPiece><PopupSkipStyle>S1</PopupSkipStyle><PopupSkipStyle>S2"
             "</PopupSkipStyle></PopupSkipItem></PopupSkip>"),
         [](lw::LoomwiseDataClass& p) {
             const auto& rules = p.FirstPiece()->Root->Data.PopupSkip;
             ASSERT_EQ(lw::ListCount(rules), 2);
             // The first item held only a blank style, so its rule exists but has no pair.
             EXPECT_EQ(lw::ListCount(*rules.PeekHead()), 0);
             const lw::ExclusionItem& second = *rules.head()->next->item;
             ASSERT_EQ(lw::ListCount(second), 2);
             // S2 has no PopupSkipPiece directly before it. The P given ahead of S1 still holds
             // within the item, so the pairs are P with S1 and P with S2.
             EXPECT_EQ(second.head()->next->item->PieceName, "P");
             EXPECT_EQ(second.head()->next->item->StyleName, "S2");
         }},
        {"an unknown element around two Variables is passed over",
         OnePiece("") +
             "<Extra><Variable><Name>A</Name></Variable><Variable><Name>B</Name></Variable></Extra>",
         [](lw::LoomwiseDataClass& p) {
             // Only the unknown tag itself is skipped. The elements inside it are read as if they
             // stood where Extra stands, so both measurements arrive.
             EXPECT_TRUE(p.FindMeasure("A"));
             EXPECT_TRUE(p.FindMeasure("B"));
         }},
        {"Group (None) is no group; an unknown Method keeps the kind; names are assigned, not renamed",
         OnePiece("<Draw><Name></Name><Group>(None)</Group><Method>Blob</Method></Draw>"
                  "<Draw><Name>B</Name><Group> G </Group><Method>Dim</Method></Draw>"),
         [](lw::LoomwiseDataClass& p) {
             const auto& objects = p.FirstPiece()->Root->Data.Objects;
             ASSERT_EQ(lw::ListCount(objects), 2);
             // The empty name stays empty; no default or unique name is put in its place.
             EXPECT_EQ(objects.PeekHead()->Name, "");
             EXPECT_EQ(objects.PeekHead()->Group, "");
             // "Blob" matches no kind, so the object keeps the kind it was made with, while "Dim"
             // below changes it.
             EXPECT_EQ(objects.PeekHead()->Kind, lw::kDrawObject);
             EXPECT_EQ(objects.head()->next->item->Name, "B");
             EXPECT_EQ(objects.head()->next->item->Group, "G");
             EXPECT_EQ(objects.head()->next->item->Kind, lw::kDimObject);
         }},
        {"a second View inside MainView becomes a child of the root",
         "<MainView><View><Caption>R</Caption></View><View><Caption>C</Caption></View></MainView>",
         [](lw::LoomwiseDataClass& p) {
             const lw::StyleTree& root = *p.FirstPiece()->Root;
             // Stops the check here if there is no child, since the next line dereferences it.
             ASSERT_TRUE(root.FirstChild);
             EXPECT_EQ(root.FirstChild->Data.Caption, "C");
             // A View that lists no points leaves the root with none. Start remains only when the
             // MainView has no View at all, as in the first case.
             EXPECT_TRUE(root.Data.Points.empty());
         }},
        {"a second table of the same name adds to the first and takes its title",
         OnePiece("") +
             "<MeasureTable><Name>T</Name><Title>one</Title><Item>a</Item><Saved>0</Saved><Name>U"
             "</Name><Name>T</Name><Title>two</Title><Item>b</Item><Saved>1</Saved></MeasureTable>",
         [](lw::LoomwiseDataClass& p) {
             // The names come as T, U, T, yet there are two tables: the second T reopens the
             // first. T is expected in second place, behind U, although it was named first.
             ASSERT_EQ(lw::ListCount(p.Tables), 2);
             const lw::MeasurementTableType& last = *p.Tables.head()->next->item;
             EXPECT_EQ(last.Name, "T");
             EXPECT_EQ(last.Title, "two");
             // Item a from the first part and item b from the second. Title and Saved hold one
             // value each, so there the later one wins.
             EXPECT_EQ(last.Count(), 2);
             EXPECT_TRUE(last.Saved);
         }},
        {"a symbol is read back with its objects",
         OnePiece("") + "<Symbol><Name>Arrow</Name><Draw><Name>S</Name><DrawPoint><Point>Start</Point><Type>3"
                        "</Type></DrawPoint></Draw></Symbol>",
         [](lw::LoomwiseDataClass&) {
             // Symbols are looked up in the global list, which is why this check leaves its
             // project parameter unnamed.
             const lw::LWSymbolType* symbol = lw::GlobalSymbols().PeekHead();
             ASSERT_TRUE(symbol);
             EXPECT_EQ(symbol->Name, "Arrow");
             const lw::ObjectType* object = symbol->Objects.PeekHead();
             ASSERT_TRUE(object);
             EXPECT_EQ(object->Name, "S");
             EXPECT_FALSE(object->Closed);
             // The test never calls RebuildHandlers, so a handler here shows that reading has
             // already set up the object's vertices.
             EXPECT_TRUE(object->Connections.PeekHead()->Handler());
         }},
        {"a picture path is reduced to its name and nothing is copied",
         OnePiece("<PictureFile>/etc/front.jpg</PictureFile>") +
             "<Variable><Name>A</Name><Strings><Picture>/etc/bust.jpg</Picture></Strings></Variable>",
         [](lw::LoomwiseDataClass& p) {
             // Both paths lose their folders. PictureFile keeps its extension, but the Picture
             // string of a measurement loses it as well: "/etc/bust.jpg" becomes "bust".
             EXPECT_EQ(p.FirstPiece()->Root->Data.PictureFile, "front.jpg");
             EXPECT_EQ(p.FindMeasure("A")->GetStringParam("Picture"), "bust");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lw::ProjectReadOutcome outcome = ReadFromBytes(c.file);
        // Here ASSERT ends the whole test, because the checks use pieces and points that a refused
        // file would not give.
        ASSERT_TRUE(outcome.ok) << outcome.message.Text();
        c.check(project());
    }
}

// The macro cannot tell a logic step from another point of its name: a step named "Start", like another
// point, or not at all (the reader names it "Start") is given a name no point holds, and the outcome says
// so. Steps of one name in several styles are the copies of one step and keep one name.
TEST_F(ProjectReaderTest, StepsNamedLikeOtherPointsAreNamedApartAndTold)
{
    // The argument is the whole PointName element or nothing, so that an unnamed step can be built
    // as well. The code point T2 in the True list gives a step something inside itself to clash
    // with.
    const auto step = [](const std::string& name) {
        return "<If>" + name +
               "<Logic>1 == 1</Logic><True><Code><PointName>T2</PointName></Code></True>"
               "<Type>If</Type></If>";
    };
    const std::string code = "<Code><PointName>T1</PointName><Type>Code</Type></Code>";
    // The outcome's text is this sentence followed by one line for each renamed step, in the order
    // of the points.
    const std::string told =
        "These logic steps had no name, or a name that another point has; they now have names of their own:";
    struct Case {
        const char* name;
        std::string file;
        const char* steps;  // the names of the root's points after reading
        std::string message;
    };
    // Names are compared without regard to case, and numbering starts at 2. A step "t2" clashes
    // with the T2 in its own True list; T2(2) is taken by another point, so it becomes t2(3).
    // Names already in the file are left to their holders, even to a later step: with the steps
    // unnamed, "Step", unnamed, the second keeps Step and the others become Step(2) and Step(3).
    const Case cases[] = {
        {"a step without a name", OnePiece(code + step("")), "T1 Step", told + "\n'Start' is now 'Step'"},
        {"a step named Start", OnePiece(code + step("<PointName>Start</PointName>")), "T1 Step",
         told + "\n'Start' is now 'Step'"},
        {"a step named start, in another case", OnePiece(step("<PointName>start</PointName>")), "Step",
         told + "\n'start' is now 'Step'"},
        {"a step named like a code point", OnePiece(code + step("<PointName>T1</PointName>")), "T1 T1(2)",
         told + "\n'T1' is now 'T1(2)'"},
        {"a step named like its own result, the next free name taken",
         OnePiece("<Point><PointName>T2(2)</PointName></Point>" + step("<PointName>t2</PointName>")),
         "T2(2) t2(3)", told + "\n't2' is now 't2(3)'"},
        {"two unnamed steps and one named like the first's new name",
         OnePiece(step("") + step("<PointName>Step</PointName>") + step("")), "Step(2) Step Step(3)",
         told + "\n'Start' is now 'Step(2)'\n'Start' is now 'Step(3)'"},
        {"a step of its own name", OnePiece(code + step("<PointName>Slit</PointName>")), "T1 Slit", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lw::ProjectReadOutcome outcome = ReadFromBytes(c.file);
        ASSERT_TRUE(outcome.ok) << outcome.message.Text();
        // Only the root's own points are listed, so the T2 inside the step does not appear.
        EXPECT_EQ(PointNames(*project().FirstPiece()->Root), c.steps);
        // Compared even when no step was renamed: the last case demands an empty text.
        EXPECT_EQ(outcome.renamed, c.message);
    }
}

// Records that arrive without what they apply to are passed over.
TEST_F(ProjectReaderTest, PassesOverRecordsWithoutTheirOwner)
{
    // Each tail follows a complete piece. The values have nothing to go to: a title before any
    // table name, a word without an original, constants without a point. The "abc" under Constants
    // would be refused inside a Point, but here it is passed over before it is taken as a number.
    const std::string cases[] = {
        "<MeasureTable><Title>t</Title><Item>i</Item><Saved>1</Saved></MeasureTable>",
        "<Translation><Lang>German</Lang><LangWord>x</LangWord><LangWord>y</LangWord></Translation>",
        "<VarCode><Variable><Name>V</Name></Variable><Points><A>b</A></Points><True></True></VarCode>",
        "<FuncCode><Constants><A>abc</A></Constants></FuncCode>",
        "<MainView><View><Draw><Point>A</Point><DrawPoint><Point>B</Point></DrawPoint></Draw></View></"
        "MainView>",
        "<MainView><View><MainView></MainView><View></View></View></MainView>",
        "<MainView><MainView></MainView></MainView>",
        "<MainView><View><Caption><View></View></Caption></View></MainView>",
    };
    for (const std::string& tail : cases) {
        SCOPED_TRACE(tail);
        const lw::ProjectReadOutcome outcome = ReadFromBytes(OnePiece("") + tail);
        ASSERT_TRUE(outcome.ok) << outcome.message.Text();
        EXPECT_EQ(project().FirstPiece()->GetName(), "Base");
        // Still "(None)" alone, so the Variable inside VarCode did not become a project
        // measurement.
        EXPECT_EQ(project().Measurements.size(), 1u);
        for (lw::ObjectType* object : project().FirstPiece()->Root->Data.Objects)
            for (lw::ConnectionType* vertex : object->Connections) EXPECT_TRUE(vertex->Handler());
    }
}

// A file that cannot be read leaves a fresh project and says what it found: no project at all, a
// damaged project (where the reading stopped, with the reader's message and the line), or a project
// without a piece.
TEST_F(ProjectReaderTest, UnreadableFilesLeaveAFreshProjectAndSayWhatTheyHold)
{
    BuildRichProject();
    const std::string rich = WrittenBytes();
    // Must be the default name that ReadFromBytes writes to, because the expected messages quote
    // the full path.
    const std::string path = (dir.path() / "read.lw4").string();
    const std::string notAProject = "The file " + path + " is not a project file.";
    const std::string damaged = "The project " + path + " is damaged: ";
    struct Case {
        const char* name;
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"empty", "", notAProject},
        {"random bytes", std::string("\x01\x02 not a project <<<\0\xff", 22), notAProject},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20), notAProject},
        {"half an XML document", "<?xml version=\"1.0\"?>\n<html>\n<body>\n<p>Half", notAProject},
        {"another XML document", "<html><body><p>x</p></body></html>", notAProject},
        {"no piece", "<MacroName>x</MacroName><Variable><Name>A</Name></Variable>",
         "The project " + path + " could not be read: it holds no pattern piece"},
        {"cut before the first piece closes", rich.substr(0, rich.find("</MainView>")),
         damaged + "the file breaks off; the element MainView is never closed (line 1)."},
        {"cut inside an element before any piece",
         "<MacroName>m</MacroName>\n<Variable><Name>A</Name></Variable>\n<Symbol>\n<Name>S",
         damaged + "the file breaks off; the element Symbol is never closed (line 3)."},
        {"a constant that is no number", OnePiece("<Point><Constants><K>abc</K></Constants></Point>"),
         damaged + "'abc' is not a valid floating point value (line 4)."},
        {"a vertex kind that is no integer", OnePiece("<Draw><DrawPoint><Type>1.5</Type></DrawPoint></Draw>"),
         damaged + "'1.5' is not a valid integer value (line 4)."},
        {"a table's Saved that is no integer",
         OnePiece("") + "<MeasureTable><Name>T</Name><Saved>x</Saved></MeasureTable>",
         damaged + "'x' is not a valid integer value (line 6)."},
        {"a measurement Value that is no number",
         OnePiece("") + "\n\n<Variable><Value>1,5</Value></Variable>",
         damaged + "'1,5' is not a valid floating point value (line 8)."},
        {"an end tag that closes another element than the innermost",
         OnePiece("") + "<MainView><View><Draw><DrawPoint></Draw></DrawPoint></View></MainView>",
         damaged + "the element DrawPoint is never closed (line 6)."},
        {"an end tag of no open element", OnePiece("<Point>\n</Draw></Point>"),
         damaged + "the end tag of the element Draw closes no open element (line 5)."},
        {"end tags at the top level, where no element is open",
         OnePiece("") + "</MainView></View></Point><MainView></MainView>",
         damaged + "the end tag of the element MainView closes no open element (line 6)."},
        {"an element open at the end", OnePiece("") + "<Variable><Name>A</Name>\n<Variable></Variable>",
         damaged + "the element Variable is never closed (line 6)."},
        {"nested too deeply",
         std::string() +
             [] {
                 std::string open, close;
                 for (size_t i = 0; i < lw::LoomwiseReader::kMaxDepth + 5; ++i)
                     open += "<MainView>", close += "</MainView>";
                 return open + close;
             }(),
         damaged + "The project file nests its elements too deeply (line 1)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled again for each case, since the refused read before it left a fresh project.
        // Otherwise IsFreshProject would also hold for a reader that clears nothing.
        BuildRichProject();
        const lw::ProjectReadOutcome outcome = ReadFromBytes(c.file);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_TRUE(IsFreshProject());
    }
}

// Truncated and mutated copies of a rich file: each is read whole or refused, never half; either way
// the project can be written again.
TEST_F(ProjectReaderTest, TruncatedAndMutatedFilesAreReadWholeOrRefused)
{
    BuildRichProject();
    const std::string rich = WrittenBytes();
    std::vector<std::string> files;
    // The first cut is at 0, the empty file. Adding 1 keeps the step above zero for a short text,
    // where the loop would not end; 3700 bytes give a step of 101 and 37 files.
    for (size_t cut = 0; cut < rich.size(); cut += rich.size() / 37 + 1) files.push_back(rich.substr(0, cut));
    for (size_t at = 0; at < rich.size(); at += rich.size() / 41 + 1) {
        // A new copy for each position, so every mutated file differs from the original in at most
        // one byte and keeps its length.
        std::string mutated = rich;
        mutated[at] = "<>/\0x9"[at % 6];
        files.push_back(mutated);
        // Leaves out up to 17 bytes at this position. The min keeps the start within the text, as
        // substr throws beyond its end: with 1010 bytes and at 1000, 1017 becomes 1010 and nothing
        // is appended.
        files.push_back(rich.substr(0, at) + rich.substr(std::min(rich.size(), at + 17)));
    }
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        const lw::ProjectReadOutcome outcome = ReadFromBytes(files[i]);
        // Either outcome is allowed, since some damage still leaves a readable file. A refusal
        // must have cleared everything.
        if (!outcome.ok) {
            EXPECT_TRUE(IsFreshProject());
        }
        EXPECT_TRUE(project().FirstPiece());
        // Writing goes to a file other than the one read, and WrittenBytes itself also expects the
        // writer to report success.
        EXPECT_FALSE(WrittenBytes().empty());
    }
}

}  // namespace
}  // namespace lwtest
