// Texts through a project file: every text field the writer writes reads back byte for byte whatever
// markup it holds, files of earlier writers with raw markup in their texts open whole, and a file
// whose elements do not nest is damaged, with the element and the line.
#include "model/measuretables.h"
#include "model/objects.h"
#include "model/styles.h"
#include "projectfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace lwtest {
namespace {

class TextRoundTripTest : public ProjectFilesTest {
protected:
    // The rich project in place of whatever the open project holds.
    void FreshRichProject()
    {
        lw::ClearSymbols();
        lw::DeleteProject();
        lw::NewProject();
        BuildRichProject();
    }
};

template <class T>
T& Nth(lw::TIDoubleListImp<T>& list, int n)
{
    for (T* item : list)
        if (item && n-- == 0) return *item;
    throw std::out_of_range("no such item");
}

template <class T>
std::shared_ptr<T> NthItem(const lw::LWList<T>& list, int n)
{
    return *std::next(list.begin(), n);
}

lw::StyleTree& Front(lw::LoomwiseDataClass& p)
{
    return *p.FirstPiece()->Root;
}

lw::MacPointType& PointOfRoot(lw::LoomwiseDataClass& p, int n)
{
    return *NthItem(Front(p).Data.Points, n);
}

// The Cond point's True list: the measurement "Extra", the code point "C1", the logic point "Inner".
lw::MacPointType& CodePoint(lw::LoomwiseDataClass& p)
{
    return static_cast<lw::MacPointType&>(*NthItem(PointOfRoot(p, 2).True, 1));
}

lw::MeasureType& Measure(lw::LoomwiseDataClass& p, int n)
{
    return *NthItem(p.Measurements, n);
}

// One text field of the rich project: the element that holds it, how it is set and read.
struct Field {
    const char* tag;
    std::function<void(lw::LoomwiseDataClass&, const std::string&)> set;
    std::function<std::string(lw::LoomwiseDataClass&)> get;
    bool fileName = false;  // a picture: reading keeps the name of a path only
};

// A field that is a plain text member.
Field Member(const char* tag, std::function<std::string&(lw::LoomwiseDataClass&)> member)
{
    return {tag, [member](lw::LoomwiseDataClass& p, const std::string& text) { member(p) = text; },
            [member](lw::LoomwiseDataClass& p) { return member(p); }};
}

std::vector<Field> EveryTextField()
{
    using P = lw::LoomwiseDataClass;
    return {
        Member("MacroName", [](P& p) -> std::string& { return p.MacroName; }),
        Member("Caption", [](P& p) -> std::string& { return Front(p).Data.Caption; }),
        Member("DisplayName", [](P& p) -> std::string& { return Front(p).Data.DisplayName; }),
        {"PictureFile", [](P& p, const std::string& t) { Front(p).Data.PictureFile = t; },
         [](P& p) { return Front(p).Data.PictureFile; }, true},
        {"Conditional", [](P& p, const std::string& t) { Front(p).Data.DependantMeasures = {t}; },
         [](P& p) { return *Front(p).Data.DependantMeasures.begin(); }},
        Member("PopupSkipPiece",
               [](P& p) -> std::string& { return Nth(Nth(Front(p).Data.PopupSkip, 0), 1).PieceName; }),
        Member("PopupSkipStyle",
               [](P& p) -> std::string& { return Nth(Nth(Front(p).Data.PopupSkip, 0), 1).StyleName; }),
        {"PointName", [](P& p, const std::string& t) { PointOfRoot(p, 1).SetNameRaw(t); },
         [](P& p) { return PointOfRoot(p, 1).Name; }},
        Member("Memo", [](P& p) -> std::string& { return PointOfRoot(p, 1).Memo; }),
        Member("Logic", [](P& p) -> std::string& { return PointOfRoot(p, 2).CodeData; }),
        Member("CodeData", [](P& p) -> std::string& { return CodePoint(p).CodeData; }),
        {"From", [](P& p, const std::string& t) { PointOfRoot(p, 1).SetPointParam("From", t); },
         [](P& p) { return PointOfRoot(p, 1).GetPointParam("From"); }},
        {"Note", [](P& p, const std::string& t) { PointOfRoot(p, 1).SetStringParam("Note", t); },
         [](P& p) { return PointOfRoot(p, 1).GetStringParam("Note"); }},
        {"Name", [](P& p, const std::string& t) { Measure(p, 1).SetNameRaw(t); },
         [](P& p) { return Measure(p, 1).Name; }},
        Member("Memo", [](P& p) -> std::string& { return Measure(p, 1).Memo; }),
        {"Picture", [](P& p, const std::string& t) { Measure(p, 1).SetStringParam("Picture", t); },
         [](P& p) { return Measure(p, 1).GetStringParam("Picture"); }, true},
        {"From", [](P& p, const std::string& t) { Measure(p, 2).SetMeasureParam("From", t); },
         [](P& p) { return Measure(p, 2).GetMeasureParam("From"); }},
        Member("Name", [](P& p) -> std::string& { return Nth(Front(p).Data.Objects, 0).Name; }),
        Member("Text", [](P& p) -> std::string& { return Nth(Front(p).Data.Objects, 1).Text; }),
        Member("Group", [](P& p) -> std::string& { return Nth(Front(p).Data.Objects, 0).Group; }),
        Member("OffMeas",
               [](P& p) -> std::string& {
                   return Nth(Front(p).Data.Objects, 0).Variable(lw::kOffsetVariable).Measure;
               }),
        Member("Symbol", [](P& p) -> std::string& { return Nth(Front(p).Data.Objects, 0).Symbol; }),
        Member(
            "Point",
            [](P& p) -> std::string& { return Nth(Nth(Front(p).Data.Objects, 0).Connections, 1).PointName; }),
        Member("XOffsetMeas",
               [](P& p) -> std::string& {
                   return Nth(Nth(Front(p).Data.Objects, 0).Connections, 1).XOffset.Measure;
               }),
        Member("Name", [](P& p) -> std::string& { return Nth(p.Tables, 1).Name; }),
        Member("Title", [](P& p) -> std::string& { return Nth(p.Tables, 0).Title; }),
        Member("Item", [](P& p) -> std::string& { return Nth(Nth(p.Tables, 0).Items, 0).Name; }),
        Member("Name", [](P&) -> std::string& { return Nth(lw::GlobalSymbols(), 0).Name; }),
        {"LangWord", [](P& p, const std::string& t) { p.Languages.SetWord("German", "Front", t); },
         [](P& p) { return p.Translate("German", "Front"); }},
        {"LangWord", [](P& p, const std::string& t) { p.Languages.SetWord("Original", t, t); },
         [](P& p) { return p.Languages.Original().back(); }},
        {"PointName", [](P& p, const std::string& t) { p.FuncCode.front()->SetNameRaw(t); },
         [](P& p) { return p.FuncCode.front()->Name; }},
        Member("CodeData", [](P& p) -> std::string& { return p.VarCode.front()->CodeData; }),
        Member("CodeData", [](P& p) -> std::string& { return p.InitCode.front()->CodeData; }),
    };
}

// model -> file -> model for every text field and every text: the field reads back as it was, and
// the project read writes the same bytes again, so nothing else was lost either.
TEST_F(TextRoundTripTest, EveryTextFieldReadsBackByteForByte)
{
    const std::vector<std::string> texts = {
        "x<Memo>y",
        "x</Name>y",
        "<b>bold</b>",
        "a<b",
        "a & b",
        "a&lt;b",
        "first line\r\nsecond line",
        "x<Name>y",
        "G1 <Name> x",
        "x</Memo>y",
        "a&lt;/Memo&gt;b",
    };
    for (const Field& field : EveryTextField()) {
        std::vector<std::string> cases = texts;
        cases.push_back("own </" + std::string(field.tag) + "> end tag");
        cases.push_back("line\r\n  <" + std::string(field.tag) + ">starts with its own start tag");
        for (const std::string& text : cases) {
            if (field.fileName && text.find_first_of("/\\:") != std::string::npos) continue;
            SCOPED_TRACE(std::string(field.tag) + ": " + ::testing::PrintToString(text));
            FreshRichProject();
            field.set(project(), text);
            const std::string written = WrittenBytes();
            const lw::ProjectReadOutcome outcome = ReadFromBytes(written);
            ASSERT_TRUE(outcome.ok) << outcome.message.Text();
            EXPECT_EQ(field.get(project()), text);
            EXPECT_EQ(WrittenBytes(), written);
        }
    }
}

// Texts that earlier writers stored raw: wherever a text does not hold its own element's end tag, the
// file opens whole, and writing it again gives the same bytes.
TEST_F(TextRoundTripTest, FilesWithRawMarkupInTheirTextsOpenWhole)
{
    BuildRichProject();
    const std::string rich = WrittenBytes();
    struct Case {
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"<Memo>around the fullest part</Memo>", "<Memo>Mark the <Point> where the dart ends</Memo>"},
        {"<DisplayName>Front piece</DisplayName>", "<DisplayName>Front <Name> side</DisplayName>"},
        {"<PointName>P1</PointName>", "<PointName>Dart<Memo>pt</PointName>"},
        {"<Text>Front</Text>", "<Text>x<Name>y</Text>"},
        {"<Group>Sleeves</Group>", "<Group>G1 <Name> x</Group>"},
        {"<Memo>first line\r\r\nsecond line</Memo>", "<Memo>x<b>bold</b>y</Memo>"},
        {"<Title>Size chart</Title>", "<Title>a&lt;b &amp; c</Title>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string old = rich;
        const size_t at = old.find(c.from);
        ASSERT_NE(at, std::string::npos);
        old.replace(at, std::string(c.from).size(), c.to);
        const lw::ProjectReadOutcome outcome = ReadFromBytes(old);
        ASSERT_TRUE(outcome.ok) << outcome.message.Text();
        EXPECT_EQ(WrittenBytes(), old);
    }
}

int LineOf(const std::string& text, size_t at)
{
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// The start tag that the end tag at `end` closes.
size_t StartOf(const std::string& text, const std::string& name, size_t end)
{
    const std::string start = "<" + name + ">", close = "</" + name + ">";
    int depth = 0;
    for (size_t at = end; at-- > 0;) {
        if (text.compare(at, close.size(), close) == 0) ++depth;
        if (text.compare(at, start.size(), start) == 0 && depth-- == 0) return at;
    }
    return std::string::npos;
}

// The rich file with each of its end tags removed in turn: each copy is damaged, and the message names
// the element that lost its end tag, at the line of its start tag; an element inside another of its
// name may be named by that one's line.
TEST_F(TextRoundTripTest, AFileMissingAnEndTagIsDamagedAtThatElement)
{
    BuildRichProject();
    const std::string rich = WrittenBytes();
    const std::string path = (dir.path() / "read.lw4").string();
    const std::regex endTag("</([A-Za-z]+)>\r\n");
    int copies = 0;
    for (auto it = std::sregex_iterator(rich.begin(), rich.end(), endTag); it != std::sregex_iterator();
         ++it) {
        const size_t end = static_cast<size_t>(it->position(0));
        const std::string name = (*it)[1];
        const size_t start = StartOf(rich, name, end);
        ASSERT_NE(start, std::string::npos);
        const std::string damaged = rich.substr(0, end) + rich.substr(end + name.size() + 3);
        const bool later = damaged.find("</" + name + ">", start) != std::string::npos;
        SCOPED_TRACE("line " + std::to_string(LineOf(rich, end)) + ": </" + name + ">");
        FreshRichProject();
        const lw::ProjectReadOutcome outcome = ReadFromBytes(damaged);
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(IsFreshProject());
        ++copies;
        const std::string prefix = "The project " + path +
                                   " is damaged: " + (later ? "" : "the file breaks off; ") + "the element " +
                                   name + " is never closed (line ";
        ASSERT_EQ(outcome.message.Text().substr(0, prefix.size()), prefix);
        const int line = std::stoi(outcome.message.Text().substr(prefix.size()));
        EXPECT_EQ(outcome.message, prefix + std::to_string(line) + ").");
        if (LineOf(rich, start) == LineOf(rich, end)) {
            EXPECT_EQ(line, LineOf(rich, start));
        } else {
            EXPECT_LE(line, LineOf(rich, start));
            const size_t lineStart = line == 1 ? 0 : [&] {
                size_t at = 0;
                for (int l = 1; l < line; ++l) at = rich.find('\n', at) + 1;
                return at;
            }();
            EXPECT_NE(rich.substr(lineStart, rich.find('\n', lineStart) - lineStart).find("<" + name + ">"),
                      std::string::npos);
        }
    }
    EXPECT_GT(copies, 200);
}

// The rich file cut anywhere inside its second piece: damaged, naming that piece's element and line.
TEST_F(TextRoundTripTest, AFileCutAfterItsFirstPieceIsDamaged)
{
    BuildRichProject();
    const std::string rich = WrittenBytes();
    const std::string path = (dir.path() / "read.lw4").string();
    const size_t second = rich.find("<MainView>", rich.find("</MainView>"));
    const size_t secondEnd = rich.find("</MainView>", second);
    ASSERT_NE(secondEnd, std::string::npos);
    const std::string message = "The project " + path +
                                " is damaged: the file breaks off; the element MainView " +
                                "is never closed (line " + std::to_string(LineOf(rich, second)) + ").";
    for (size_t cut = second + 10; cut <= secondEnd + 10; cut += 3) {
        SCOPED_TRACE(cut);
        const lw::ProjectReadOutcome outcome = ReadFromBytes(rich.substr(0, cut));
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, message);
        EXPECT_TRUE(IsFreshProject());
    }
}

}  // namespace
}  // namespace lwtest
