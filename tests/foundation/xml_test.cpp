// The XML scanner's callbacks, carriage-return collapsing, the indented writer's bytes and number text.
#include "foundation/xml.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// Records every callback as one line: "push a", "start a", "end a|text".
class RecordingReader : public lw::XMLReader {
public:
    using lw::XMLReader::XMLReader;
    // Callbacks land here in the order the scanner makes them, so comparing the whole vector
    // checks nesting and order as well as names and texts.
    std::vector<std::string> events;

    void PushElement(const std::string& name) override
    {
        // The note is taken before the call is passed on, and the base class still gets the push,
        // so recording leaves its own handling of open elements in place. StartTag and EndTag
        // below replace the base versions outright.
        events.push_back("push " + name);
        lw::XMLReader::PushElement(name);
    }
    void StartTag(const std::string& name) override { events.push_back("start " + name); }
    void EndTag(const std::string& name, const std::string& text) override
    {
        events.push_back("end " + name + "|" + text);
    }
};

// Wrapping the string in XMLMemoryText makes the reader scan the string itself; a bare std::string
// passed to the constructor is taken as a file path, as the file tests below do.
std::vector<std::string> EventsOf(const std::string& text)
{
    RecordingReader reader(lw::XMLMemoryText{text});
    reader.Parse();
    return reader.events;
}

// The scanner as plainly described, position by position, to hold the fast one against.
std::vector<std::string> ReferenceEventsOf(std::string text)
{
    // Each pass removes one character of a pair, so a run of any length shrinks to a single
    // carriage return: three become two, then one. Line feeds between carriage returns keep them
    // apart.
    for (size_t at; (at = text.find("\r\r")) != std::string::npos;) text.erase(at, 1);
    std::vector<std::string> events;
    std::vector<std::pair<std::string, std::string>> stack;  // name, text
    // Text belongs to the innermost open element. With an empty stack it is dropped, which is why
    // "xx" before a top-level tag shows up in no event.
    auto append = [&](size_t from, size_t to) {
        if (from < to && !stack.empty()) stack.back().second += text.substr(from, to - from);
    };
    size_t pos = 0, lt = text.find('<');
    while (lt != std::string::npos) {
        append(pos, lt);
        size_t gt = text.find('>', lt);
        // A second "<" before the ">" rules the first one out as a tag. In "<a<b>" the first "<"
        // is at 0, the ">" at 4 and the next "<" at 2, so the tag at 0 is refused and the scan
        // retries at 2. When no other "<" follows, find gives npos, which is not below gt, and the
        // tag stands.
        if (gt != std::string::npos && text.find('<', lt + 1) < gt)
            gt = std::string::npos;  // no name holds "<"
        bool handled = false;
        // Reading the character after the "<" stays in range because a ">" was found behind it.
        if (gt != std::string::npos && text[lt + 1] == '/') {
            std::string name = text.substr(lt + 2, gt - lt - 2);
            // An end tag counts only for the innermost open element. One for an outer element, as
            // "</a>" in "<a><b></a>x</b>", is not handled here and becomes text of b.
            if (!stack.empty() && stack.back().first == name && name.find(' ') == std::string::npos) {
                events.push_back("end " + name + "|" + stack.back().second);
                stack.pop_back();
                handled = true;
            }
        } else if (gt != std::string::npos) {
            std::string name = text.substr(lt + 1, gt - lt - 1);
            // A start tag opens an element only if its exact end tag occurs later in the text.
            // This also makes "<a/>" text: its name is "a/", and there is no "</a/>" to match it.
            if (name.find(' ') == std::string::npos &&
                text.find("</" + name + ">", lt) != std::string::npos) {
                events.push_back("push " + name);
                events.push_back("start " + name);
                // The element starts with empty text; the pieces before, between and after its
                // children are joined onto it as the scan goes on.
                stack.emplace_back(name, "");
                handled = true;
            }
        }
        if (handled) {
            pos = gt + 1;
        } else {
            // A refused "<" is plain text together with what follows it, up to the next "<", where
            // scanning resumes. For "<a>x<</a>" the "<" at 4 is refused, the text becomes "x<",
            // and the end tag at 5 then closes a.
            size_t next = text.find('<', lt + 1);
            // Without another "<" no end tag can follow, so the leftover text could not appear in
            // an event and need not be kept.
            if (next == std::string::npos) break;
            append(lt, next);
            pos = next;
        }
        // After a refused tag pos already stands on a "<", so the search returns pos itself and
        // the append at the top of the loop gets an empty range.
        lt = text.find('<', pos);
    }
    return events;
}

using Events = std::vector<std::string>;

// The table fixes what is a tag and what is text. Text on both sides of a child is joined in the
// parent, so "<v>a <b>bold</b> c</v>" ends v with "a  c", two blanks and no trace of b.
TEST(XMLReader, CallbackSequences)
{
    struct Case {
        const char* name;
        std::string text;
        // An empty list means that no callback at all may come, as for "</a><a>1", where the only
        // end tag stands before the start tag and cannot serve it.
        Events events;
    };
    // Two rows are easy to misread. An empty name is a legal element, so "<></>" gives "push " and
    // "start " with nothing after the blank. In "<b>x<b>y</b>" both start tags see the one end tag
    // ahead and open; it closes the inner b, and the outer b gets no end event.
    const Case cases[] = {
        {"one element", "<a>1</a>", {"push a", "start a", "end a|1"}},
        {"child element",
         "<a>\r\n  <b>x</b>\r\n</a>",
         {"push a", "start a", "push b", "start b", "end b|x", "end a|\r\n  \r\n"}},
        {"two top-level elements",
         "<a>1</a>\r\n<b>2</b>\r\n",
         {"push a", "start a", "end a|1", "push b", "start b", "end b|2"}},
        {"less-than in a value", "<c>if (a < b)</c>", {"push c", "start c", "end c|if (a < b)"}},
        {"foreign end tag in a value", "<c>x</y</c>", {"push c", "start c", "end c|x</y"}},
        {"markup in a value is a child",
         "<v>a <b>bold</b> c</v>",
         {"push v", "start v", "push b", "start b", "end b|bold", "end v|a  c"}},
        {"tag with a space is text", "<r><x y>t</x></r>", {"push r", "start r", "end r|<x y>t</x>"}},
        {"empty-element tag is text", "<r><a/></r>", {"push r", "start r", "end r|<a/>"}},
        {"empty-element tag at top level", "<a/>", {}},
        {"start tag without end tag is text", "<r><a></r>", {"push r", "start r", "end r|<a>"}},
        {"end tag only before the start tag", "</a><a>1", {}},
        {"entity stays", "<a>&lt;&amp;</a>", {"push a", "start a", "end a|&lt;&amp;"}},
        {"less-than before an end tag", "<a>x<</a>", {"push a", "start a", "end a|x<"}},
        {"empty name", "<a><></></a>", {"push a", "start a", "push ", "start ", "end |", "end a|"}},
        {"empty name without end tag", "<a><></a>", {"push a", "start a", "end a|<>"}},
        {"a less-than before the tag's less-than is text",
         "<r><a<b>x</a<b></r>",
         {"push r", "start r", "end r|<a<b>x</a<b>"}},
        {"same name nested",
         "<a><a>x</a></a>",
         {"push a", "start a", "push a", "start a", "end a|x", "end a|"}},
        {"unclosed element gets no end",
         "<b>x<b>y</b>",
         {"push b", "start b", "push b", "start b", "end b|y"}},
        {"end tag of the outer element inside the inner one",
         "<a><b></a>x</b>",
         {"push a", "start a", "push b", "start b", "end b|</a>x"}},
        {"text outside elements dropped", "xx<a>1</a>yy", {"push a", "start a", "end a|1"}},
        {"end tag with a space is text", "<a>1</a ></a>", {"push a", "start a", "end a|1</a >"}},
        {"less-than without greater-than", "<a>1</a><", {"push a", "start a", "end a|1"}},
        {"carriage-return runs collapsed", "<a>1\r\r\n2\r\r\r</a>", {"push a", "start a", "end a|1\r\n2\r"}},
        {"start tag after its name's last end tag is text",
         "<r><a>1</a><a>2</r>",
         {"push r", "start r", "push a", "start a", "end a|1", "end r|<a>2"}},
        {"end tag behind another less-than", "<a>x<y</a>", {"push a", "start a", "end a|x<y"}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) {
        // The rows share one expectation, so the trace is what tells which of them failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EventsOf(c.text), c.events);
    }
}

TEST(XMLReader, AgreesWithThePlainScanOnRandomTexts)
{
    // Repeated characters are drawn more often: "<" has three places out of thirteen. That makes
    // tags, half tags and stray slashes frequent in texts this short, while the single carriage
    // return still forms runs now and then.
    const std::string alphabet = "<<<>>//ab  \r\n";
    // A fixed seed with std::mt19937 gives the same number sequence on each run and platform, and
    // the plain remainder avoids the standard distributions, whose results differ between
    // libraries. A failing text can therefore be met again.
    std::mt19937 random(20261212);
    for (int round = 0; round < 20000; ++round) {
        // Lengths run from 0 to 39, so the empty text is among those compared.
        std::string text(random() % 40, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        SCOPED_TRACE(::testing::PrintToString(text));
        // ASSERT ends the test at the first difference; the trace above prints the text with its
        // line ends escaped, ready to be copied into the table.
        ASSERT_EQ(EventsOf(text), ReferenceEventsOf(text));
    }
}

// Gives each element a new context number and records the context met at each callback.
class ContextReader : public lw::XMLReader {
public:
    using lw::XMLReader::XMLReader;
    // The two lists have different orders: beforeStart follows the start tags, atEnd follows the
    // end tags, so a parent comes first in one and after its children in the other.
    std::vector<int32_t> beforeStart, atEnd;
    // Counting begins at 1 because 0 is the context seen before an element has set one.
    int32_t next = 1;

    void StartTag(const std::string&) override
    {
        // The context must be read before it is replaced, since this value is what the reader has
        // to bring back once the element ends.
        beforeStart.push_back(context());
        setContext(next++);
    }
    void EndTag(const std::string&, const std::string&) override { atEnd.push_back(context()); }
};

TEST(XMLReader, RestoresTheContextSavedAtTheStartTag)
{
    ContextReader reader(lw::XMLMemoryText{"<a><b>1</b><c>2</c></a><d></d>"});
    reader.Parse();
    // a: 0 -> 1; b: 1 -> 2, ends, back to 1; c: 1 -> 3, ends, back to 1; a ends, back to 0; d: 0 -> 4.
    EXPECT_EQ(reader.beforeStart, (std::vector<int32_t>{0, 1, 1, 0}));
    // The end tags come in the order b, c, a, d. Each sees the number its own start tag set, so
    // the saved context returns only after EndTag has run; c starting at 1 in the list above shows
    // that it did return.
    EXPECT_EQ(reader.atEnd, (std::vector<int32_t>{2, 3, 1, 4}));
}

TEST(XMLReader, CollapsesCarriageReturnRuns)
{
    struct Case {
        std::string in, out;
    };
    // Only neighbouring carriage returns are merged. In "\n\r\n\r\r" the first is followed by a
    // line feed and stays, and the last two become one.
    const Case cases[] = {
        {"a\r\r\nb", "a\r\nb"},
        {"\r\r\r", "\r"},
        {"\n\r\n\r\r", "\n\r\n\r"},
        {"\r\n\r\n", "\r\n\r\n"},
        {"", ""},
        {"\r\rab\r\r\rcd\r", "\rab\rcd\r"},
        {"text without any", "text without any"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.in));
        // Parse is not called here: text() already gives the collapsed form of what the
        // constructor took in.
        EXPECT_EQ(lw::XMLReader(lw::XMLMemoryText{c.in}).text(), c.out);
    }
}

// Positions count from 1 and 0 means not found, unlike std::string::find.
TEST(XMLReader, FindText)
{
    lw::XMLReader reader(lw::XMLMemoryText{"<a>x</a>"});
    struct Case {
        const char* sub;
        int start, found;
    };
    // In "<a>x</a>" the second "<" is character 5. The start position is included in the search,
    // so "</a>" is found from 5 but not from 6; a start below 1 or past the last character, here
    // 9, gives 0.
    const Case cases[] = {{"<", 1, 1}, {"<", 2, 5},  {"</a>", 1, 5}, {"</a>", 5, 5}, {"</a>", 6, 0},
                          {"<", 0, 0}, {"<", -3, 0}, {"b", 1, 0},    {">", 8, 8},    {">", 9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sub) + " from " + std::to_string(c.start));
        EXPECT_EQ(reader.FindText(c.sub, c.start), c.found);
    }
}

TEST(XMLReader, ReadsCarriageReturnCarriageReturnLineFeedAsCarriageReturnLineFeed)
{
    RecordingReader reader(lwtest::DataPath("foundation/xml/crcrlf.xml").string());
    // A file that could not be read would leave no events, so loading is required first to tell
    // that case from a wrong scan.
    ASSERT_TRUE(reader.loaded());
    reader.Parse();
    EXPECT_EQ(reader.events, (Events{"push Code", "start Code", "end Code|line 1\r\nline 2"}));
}

TEST(XMLReader, MissingFileParsesToNothingAndCountsAsLoaded)
{
    lwtest::TempDir dir;
    RecordingReader reader((dir.path() / "absent.xml").string());
    reader.Parse();
    // loaded() does not tell whether the file exists: a missing file gives true with an empty
    // text, and the unreadable one in the next test gives false.
    EXPECT_TRUE(reader.loaded());
    EXPECT_TRUE(reader.text().empty());
    EXPECT_TRUE(reader.events.empty());
}

// A file that exists but cannot be opened for reading, even by the superuser: a bound local socket.
TEST(XMLReader, UnreadableFileIsNotLoadedAndParsesToNothing)
{
    lwtest::TempDir dir;
    const std::string path = (dir.path() / "socket.xml").string();
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a fixed array, and the copy below includes the closing null, so the path must be
    // strictly shorter than the array.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // bind is what creates the entry in the file system. Opening that entry as a file fails for
    // each user, whereas removed read permission would not stop the superuser.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    RecordingReader reader(path);
    // Closing the descriptor does not remove the bound name from the folder; the reader was built
    // while the socket was still bound.
    close(fd);
    EXPECT_FALSE(reader.loaded());
    reader.Parse();
    EXPECT_TRUE(reader.events.empty());
}

// Writes what the test gives it.
class ScriptSaver : public lw::XMLSaver {
public:
    using lw::XMLSaver::XMLSaver;
    // The tests call the writing methods directly, so Save has nothing to write and just reports
    // whether the file was opened.
    bool Save() override { return isOpen(); }
    using lw::XMLSaver::isOpen;
};

TEST(XMLSaver, WritesTheGoldenFile)
{
    lwtest::TempDir dir;
    const auto path = dir.path() / "out.xml";
    {
        // The inner block ends the saver's life before the file is read, so no bytes it still
        // holds back can be missing from the comparison.
        ScriptSaver saver(path.string());
        saver.OpenElement("Project");
        saver.WriteValue("Name", "Shirt & <Collar>");
        saver.OpenElement("Point");
        saver.WriteNumber("X", 0.5);
        // The number text is held between -10000 and 10000, so this value reaches the file as
        // -10000.
        saver.WriteNumber("Y", -20000);
        saver.WriteValue("Code", "a = 1;\r\nb = 2;");
        saver.CloseElement("Point");
        saver.WriteValue("Empty", "");
        saver.CloseElement("Project");
        // With Project closed this element stands at the top level: the writer does not insist on
        // a single root.
        saver.WriteValue("Second", "top level");
    }
    const std::string golden = lwtest::ReadBytes(lwtest::DataPath("foundation/xml/saver_golden.xml"));
    // Two empty strings would compare equal, so without this check an empty golden file would let
    // a saver that writes nothing pass.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(lwtest::ReadBytes(path), golden);
}

TEST(XMLSaver, WritesOneElementALineWithCarriageReturnLineFeed)
{
    lwtest::TempDir dir;
    const auto path = dir.path() / "abc.xml";
    {
        ScriptSaver saver(path.string());
        saver.OpenElement("A");
        saver.WriteValue("B", "1");
        saver.CloseElement("A");
    }
    // An element with children puts its tags on lines of their own and indents the children by two
    // blanks a level; a value stays on one line with both of its tags.
    EXPECT_EQ(lwtest::ReadBytes(path), "<A>\r\n  <B>1</B>\r\n</A>\r\n");
}

TEST(XMLSaver, UnopenableFileWritesNothing)
{
    lwtest::TempDir dir;
    // The parent folders do not exist and the saver does not make them, so opening fails.
    const auto path = dir.path() / "no" / "such" / "folder.xml";
    ScriptSaver saver(path.string());
    EXPECT_FALSE(saver.isOpen());
    EXPECT_FALSE(saver.Save());
    // Writing to a saver that failed to open must be harmless, as callers may go through the whole
    // sequence without asking isOpen first.
    saver.OpenElement("A");
    saver.WriteValue("B", "1");
    saver.CloseElement("A");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(XMLSaver, CreatesOrEmptiesTheFile)
{
    lwtest::TempDir dir;
    const auto path = dir.path() / "old.xml";
    lwtest::WriteBytes(path, "old content");
    {
        ScriptSaver saver(path.string());
        // Opening alone empties the old file, even when nothing is written afterwards.
        EXPECT_TRUE(saver.isOpen());
    }
    EXPECT_EQ(lwtest::ReadBytes(path), "");
}

TEST(XMLSaver, ValuesReadBackUnchanged)
{
    // None of these holds the end tag of V or a line that starts with a tag, so they need no
    // escaping. The last one holds single bytes that are not valid UTF-8 and must pass through as
    // they are.
    const std::string values[] = {
        "if (a < b)", "x</y",      "a & b", "&lt;",      "line 1\r\nline 2",
        "\r\n\r\n",   "tab\there", "50%",   "\xE9t\xE9",
    };
    lwtest::TempDir dir;
    const auto path = dir.path() / "values.xml";
    {
        ScriptSaver saver(path.string());
        saver.OpenElement("List");
        for (const auto& v : values) saver.WriteValue("V", v);
        saver.CloseElement("List");
    }
    RecordingReader reader(path.string());
    ASSERT_TRUE(reader.loaded());
    reader.Parse();
    Events expected = {"push List", "start List"};
    for (const auto& v : values) {
        expected.insert(expected.end(), {"push V", "start V", "end V|" + v});
    }
    // Two opening events and three for each of the nine values make 29; the one more is the end of
    // List.
    ASSERT_EQ(reader.events.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reader.events[i], expected[i]);
    }
    // The text of List is the line ends and indentation between its children, which is layout and
    // not checked; nine characters cover just "end List|".
    EXPECT_EQ(reader.events.back().substr(0, 9), "end List|");
}

TEST(XMLSaver, ValueLineEndsReachTheFileWithAnExtraCarriageReturn)
{
    lwtest::TempDir dir;
    const auto path = dir.path() / "code.xml";
    {
        ScriptSaver saver(path.string());
        saver.WriteValue("Code", "a\r\nb\nc");
    }
    // The writer puts a carriage return before each line feed, even where the value has one
    // already. Reading collapses the doubled one, so "\r\n" comes back unchanged, while a bare
    // "\n" comes back as "\r\n".
    EXPECT_EQ(lwtest::ReadBytes(path), "<Code>a\r\r\nb\r\nc</Code>\r\n");
}

TEST(XMLNumberText, Table)
{
    struct Case {
        double value;
        const char* text;
    };
    // The rows pin down four rules: 1e-14 counts as zero but 1e-13 does not; values are held
    // between -10000 and 10000; 15 significant digits are kept, which turns 0.30000000000000004
    // into "0.3"; and below 0.0001 an exponent appears with a capital E and no leading zero.
    const Case cases[] = {
        {1e-14, "0"},
        {-1e-14, "0"},
        {0.0, "0"},
        {1e-13, "1E-13"},
        {-20000, "-10000"},
        {12345.6, "10000"},
        {10000, "10000"},
        {-10000, "-10000"},
        {10000.5, "10000"},
        {2, "2"},
        {0.5, "0.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {0.0001, "0.0001"},
        {0.00005, "5E-5"},
        {-2.5, "-2.5"},
        {9999.99, "9999.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lw::XMLNumberText(c.value), c.text);
    }
}

TEST(XMLSaver, WriteNumberWritesTheNumberText)
{
    lwtest::TempDir dir;
    const auto path = dir.path() / "n.xml";
    {
        ScriptSaver saver(path.string());
        saver.WriteNumber("N", 12345.6);
        saver.WriteNumber("N", 1.0 / 3);
    }
    EXPECT_EQ(lwtest::ReadBytes(path), "<N>10000</N>\r\n<N>0.333333333333333</N>\r\n");
}

// Records the callbacks as RecordingReader does; the elements named in values are values.
class ValueReader : public RecordingReader {
public:
    ValueReader(const std::string& text, std::vector<std::string> values)
        : RecordingReader(lw::XMLMemoryText{text}), m_values(std::move(values))
    {
    }
    // The scanner asks this by name to decide whether markup inside an element is content. The
    // match is exact, so "V" is not taken for "v".
    bool IsValueElement(const std::string& name) const override
    {
        return std::find(m_values.begin(), m_values.end(), name) != m_values.end();
    }

private:
    std::vector<std::string> m_values;
};

TEST(XMLReader, AValueElementHoldsEverythingUpToItsOwnEndTag)
{
    struct Case {
        const char* name;
        std::string text;
        Events events;
    };
    // A value runs to the first end tag of its own name, and tags before that are content:
    // "<v>x<v>y</v>" is one v holding "x<v>y". Entities are turned back only where they hide
    // something that had to be hidden, so "&lt;/v&gt;" is decoded but "a&lt;b" stays.
    const Case cases[] = {
        {"its own start tag",
         "<r><v>x<v>y</v></r>",
         {"push r", "start r", "push v", "start v", "end v|x<v>y", "end r|"}},
        {"markup",
         "<r><v>x<b>bold</b>y</v></r>",
         {"push r", "start r", "push v", "start v", "end v|x<b>bold</b>y", "end r|"}},
        {"the end tag of the element around it",
         "<r><v>a</r>b</v></r>",
         {"push r", "start r", "push v", "start v", "end v|a</r>b", "end r|"}},
        {"an entity of an earlier writer stays", "<v>a&lt;b</v>", {"push v", "start v", "end v|a&lt;b"}},
        {"its own end tag, escaped", "<v>x&lt;/v&gt;y</v>", {"push v", "start v", "end v|x</v>y"}},
        {"another element is no value",
         "<r><b>x</b></r>",
         {"push r", "start r", "push b", "start b", "end b|x", "end r|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ValueReader reader(c.text, {"v"});
        reader.Parse();
        EXPECT_EQ(reader.events, c.events);
        // A damage record converts to false when nothing was noted, so this demands that odd but
        // legal values raise no alarm.
        EXPECT_FALSE(reader.damage());
    }
}

TEST(XMLReader, NotesTheFirstFaultOfNestingWithItsLine)
{
    using Kind = lw::XMLDamage::Kind;
    struct Case {
        const char* name;
        std::string text;
        Kind kind;
        std::string element;
        // Lines count from 1 and name the place of the offending tag, for an unclosed element its
        // start tag. It is 0 when there is no fault.
        int line;
        std::string reason;
    };
    // For a value, the place of a tag matters. "<v>" in the middle of a line is content, but at
    // the start of a line, after blanks at most, it shows that the value before it lost its end
    // tag. The same holds for an end tag of an element around it, as "</s>" in the last row.
    const Case cases[] = {
        {"whole", "<a>\n<b>1</b>\n</a>\n", Kind::kNone, "", 0, ""},
        {"an end tag at the top level", "<a>1</a>\n</a>\n<a>1</a>", Kind::kStrayEndTag, "a", 2,
         "the end tag of the element a closes no open element"},
        {"an end tag before any element", "</b>\n<a>1</a>", Kind::kStrayEndTag, "b", 1,
         "the end tag of the element b closes no open element"},
        {"its own start tag inside a value, not at a line start", "<r><v>x<v>y</v></r>", Kind::kNone, "", 0,
         ""},
        {"cut after a start tag", "<a>\n<b>1</b>\n<b>", Kind::kBreaksOff, "a", 1,
         "the file breaks off; the element a is never closed"},
        {"cut inside a tag", "<a>1</a>\n<Mac", Kind::kBreaksOff, "Mac", 2,
         "the file breaks off; the element Mac is never closed"},
        {"the end tag of the element around it", "<a>\n<b>\n</a>\n<b></b>\n", Kind::kNeverClosed, "b", 2,
         "the element b is never closed"},
        {"an element open at the end", "<a>\n<a>1</a>\n", Kind::kNeverClosed, "a", 1,
         "the element a is never closed"},
        {"an end tag of no open element", "<a>\n</b>\n</a>", Kind::kStrayEndTag, "b", 2,
         "the end tag of the element b closes no open element"},
        {"a value that runs on into the next of its name", "<r>\n<v>1\n  <v>2</v>\n</r>", Kind::kNeverClosed,
         "v", 2, "the element v is never closed"},
        {"a value that runs on over the end of the element around it", "<r>\n<s>\n<v>1\n</s>\n</r>\n<v>2</v>",
         Kind::kNeverClosed, "v", 3, "the element v is never closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only v is a value here; a, b, r and s follow the ordinary nesting rules.
        ValueReader reader(c.text, {"v"});
        reader.Parse();
        EXPECT_EQ(reader.damage().kind, c.kind);
        EXPECT_EQ(reader.damage().element, c.element);
        EXPECT_EQ(reader.damage().line, c.line);
        EXPECT_EQ(reader.damage().Reason(), c.reason);
    }
}

TEST(XMLValueText, EscapesOnlyWhatWouldNotReadBack)
{
    struct Case {
        const char* tag;
        std::string value, file;
    };
    // A value is left as it is unless it would read back differently. Once escaping is needed it
    // covers the whole value: "&lt;" and "&amp;" get a further "&amp;", while a lone "&" or "&x"
    // stays. At the start of a line, a start tag of the same name or an end tag of another name
    // also forces escaping, but "</b c>" with its blank does not.
    const Case cases[] = {
        {"Memo", "x<Memo>y", "x<Memo>y"},
        {"Memo", "<b>bold</b>", "<b>bold</b>"},
        {"Memo", "a<b", "a<b"},
        {"Memo", "a & b", "a & b"},
        {"Memo", "a&lt;b", "a&lt;b"},
        {"MacroName", "Shirt <basic> & more", "Shirt <basic> & more"},
        {"Memo", "x</Name>y", "x</Name>y"},
        {"Name", "x</Name>y", "x&lt;/Name&gt;y"},
        {"Memo", "a & b </Memo> &lt; &amp; &x", "a & b &lt;/Memo&gt; &amp;lt; &amp;amp; &x"},
        {"Memo", "1\r\n  <Memo>2", "1\r\n  &lt;Memo&gt;2"},
        {"Memo", "1\r\n\t</b> 2", "1\r\n\t&lt;/b&gt; 2"},
        {"Memo", "1\r\n</b c> 2 \n<b>", "1\r\n</b c> 2 \n<b>"},
        {"Memo", "a&lt;/Memo&gt;b", "a&amp;lt;/Memo&amp;gt;b"},
        {"Memo", "a&amp;lt;/Memo&amp;gt;b", "a&amp;amp;lt;/Memo&amp;amp;gt;b"},
        {"Memo", "a&amp;lt;/Memo&gt;b", "a&amp;lt;/Memo&gt;b"},
    };
    for (const auto& c : cases) {
        // The inner parentheses make ": " join the std::string first; without them two character
        // pointers would be added, which does not compile.
        SCOPED_TRACE(c.tag + (": " + c.value));
        EXPECT_EQ(lw::XMLValueToFile(c.tag, c.value), c.file);
        // Both directions are checked on the same row, so a change to the writer's rule that the
        // reader does not share shows up here.
        EXPECT_EQ(lw::XMLValueFromFile(c.tag, c.file), c.value);
    }
}

// Every value reads back; a value is escaped only when, written as it is, it would be read otherwise.
TEST(XMLValueText, EveryValueReadsBackAndOnlyThoseThatWouldNotAreEscaped)
{
    // The characters are those of "</m>" and the three entities, with the rarer needs repeated, so
    // that random strings sometimes form a whole tag or entity for the element m.
    const std::string alphabet = "<>/&&&amplgt;;mm\n  x";
    std::mt19937 random(20261213);
    int escaped = 0;
    for (int round = 0; round < 200000; ++round) {
        std::string value(random() % 24, ' ');
        for (char& c : value) c = alphabet[random() % alphabet.size()];
        SCOPED_TRACE(::testing::PrintToString(value));
        const std::string file = lw::XMLValueToFile("m", value);
        ASSERT_EQ(lw::XMLValueFromFile("m", file), value);
        // An unescaped value needs no further check: the line above has just shown that it reads
        // back as written.
        if (file == value) continue;
        ++escaped;
        // An escaped value must have had one of three reasons: it holds its own end tag, it would
        // seem to run on into another element, or reading it raw would change it.
        ASSERT_TRUE(value.find("</m>") != std::string::npos || lw::XMLValueRunsOn("m", value) ||
                    lw::XMLValueFromFile("m", value) != value);
    }
    // Such values are rare among random strings; this makes sure that the check above was reached
    // often enough to mean something.
    EXPECT_GT(escaped, 20);
}

TEST(XMLSaver, EscapedValuesReadBackThroughTheFile)
{
    const std::string values[] = {"x</v>y", "1\r\n  <v>2", "a&lt;/v&gt;b", "a&lt;b", "<b>bold</b>"};
    lwtest::TempDir dir;
    const auto path = dir.path() / "values.xml";
    {
        ScriptSaver saver(path.string());
        saver.OpenElement("List");
        for (const auto& v : values) saver.WriteValue("v", v);
        saver.CloseElement("List");
    }
    // The bytes in the file are checked too, since a writer and reader that both skipped escaping
    // could still agree on simpler values.
    EXPECT_NE(lwtest::ReadBytes(path).find("  <v>x&lt;/v&gt;y</v>\r\n"), std::string::npos);
    ValueReader reader(lwtest::ReadBytes(path), {"v"});
    reader.Parse();
    Events expected = {"push List", "start List"};
    for (const auto& v : values) expected.insert(expected.end(), {"push v", "start v", "end v|" + v});
    // The last event ends List with the layout text between its children. It is copied from the
    // result, so only the events before it are really compared.
    expected.push_back(reader.events.back());
    EXPECT_EQ(reader.events, expected);
    EXPECT_FALSE(reader.damage());
}

}  // namespace
