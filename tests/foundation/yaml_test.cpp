// The YAML subset document: line rules, keyed and indexed access, the writer and round trips.
#include "foundation/yaml.h"

#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

using lw::YamlNode;

// A compact picture of a tree: 'scalar', ~ for Empty, [items], {key: value}.
std::string Dump(const YamlNode& node)
{
    std::string out;
    switch (node.kind) {
        case YamlNode::Scalar:
            out = "'";
            // A line feed is shown as a backslash and an n, so a tree stays on one line and can be
            // compared with a plain literal.
            for (char c : node.value) out += c == '\n' ? std::string("\\n") : std::string(1, c);
            return out + "'";
        case YamlNode::Sequence:
            // The comma depends on out being empty, so the first item gets none. The kind alone
            // decides what is shown: items left over in a node that became a map do not appear.
            for (const auto& item : node.items) out += (out.empty() ? "" : ", ") + Dump(*item);
            return "[" + out + "]";
        case YamlNode::Map:
            // The children come in the order of the container, which sorts by key, not in the
            // order of the document.
            for (const auto& [key, child] : node.children)
                out += (out.empty() ? "" : ", ") + key + ": " + Dump(*child);
            return "{" + out + "}";
        case YamlNode::Empty:
            return "~";
        default:
            return "?";
    }
}

std::string DumpText(const std::string& text)
{
    // The temporary document lives until the whole expression is done, so the node is still valid
    // while Dump walks through it.
    return Dump(*lw::Yaml(text).Root());
}

TEST(YamlReader, DocumentsGiveTheseTrees)
{
    struct Case {
        const char* name;
        // The constructor reads the last line even without a line feed at its end, so the rows can
        // leave it out. ParseText, tested further down, does not.
        const char* text;
        // Some rows show rules that surprise. A new root is an empty scalar, not Empty, hence ''
        // for no text. A repeated key is dropped together with its nested lines. In "k: |\n
        // one\n\n  two" the empty line ends the block, and the indented "two" is then an ordinary
        // scalar that replaces the value of k.
        const char* tree;
    } cases[] = {
        {"empty document", "", "''"},
        {"keys in locale order", "b: 1\na: 2", "{a: '2', b: '1'}"},
        {"first duplicate wins", "a: 1\na: 2", "{a: '1'}"},
        {"duplicate loses its lines", "a:\n  x: 1\na:\n  y: 2\nb: 3", "{a: {x: '1'}, b: '3'}"},
        {"quotes keep inner blanks", "k: \"  x  \"", "{k: '  x  '}"},
        {"plain value is trimmed", "k:    x   ", "{k: 'x'}"},
        {"inner quote stays", "k: \"x\"y\"", "{k: 'x\"y'}"},
        {"lone quote stays", "k: \"", "{k: '\"'}"},
        {"no blank after colon is a scalar", "key:value", "'key:value'"},
        {"first colon decides", "a:b: c", "'a:b: c'"},
        {"value is never a key", "key: a: b", "{key: 'a: b'}"},
        {"dash needs a blank", "-x", "'-x'"},
        {"item holding a map", "- a: b", "[{a: 'b'}]"},
        {"item map continues", "- a: 1\n  b: 2\n- a: 3", "[{a: '1', b: '2'}, {a: '3'}]"},
        {"sequence at its key's column", "s:\n- p\n- q", "{s: ['p', 'q']}"},
        {"writer's form", "---\na: \n  c: x\nb: 1\ns: \n- p\n- q", "{a: {c: 'x'}, b: '1', s: ['p', 'q']}"},
        {"nested items", "- - a\n  - b", "[['a', 'b']]"},
        {"markers ignored anywhere", "a: 1\n---\n  ---  \nb: 2", "{a: '1', b: '2'}"},
        {"scalar under a key", "k:\n  v", "{k: 'v'}"},
        {"scalar at step 0 feeds the root", "hello", "'hello'"},
        {"blanks before the colon indent", "key  : v", "''"},
        {"literal block", "k: |\n  line one\n  line two", "{k: 'line one\\nline two'}"},
        {"literal keeps deeper blanks", "k: |\n  a\n    b", "{k: 'a\\n  b'}"},
        {"literal ends at fewer blanks", "k: |\n  one\nx: 2", "{k: 'one', x: '2'}"},
        {"literal ends at an empty line", "k: |\n  one\n\n  two", "{k: 'two'}"},
        {"literal ends at a tab", "k: |\n\tx", "{k: ''}"},
        {"literal under a level-1 key", "a:\n  k: |\n    l1\n    l2\nb: 2", "{a: {k: 'l1\\nl2'}, b: '2'}"},
        {"literal in an item", "- |\n  a\n  b\n- c", "['a\\nb', 'c']"},
        {"empty literal", "k: |\nj: 1", "{j: '1', k: ''}"},
        {"literal line --- is dropped", "k: |\n  a\n  ---\n  b", "{k: 'a\\nb'}"},
        {"carriage return is trimmed", "k: v\r", "{k: 'v'}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DumpText(c.text), c.tree);
    }
}

TEST(YamlReader, LineFeedsInsideOneLine)
{
    // "." of the line patterns does not pass a line feed; a key may hold one.
    struct Case {
        const char* name;
        // A row is handed over as one line, whatever line feeds it holds. "- a\n- b" is therefore
        // no sequence: the rest of an item may not contain a line feed, the pattern fails, and the
        // whole line becomes a scalar.
        const char* line;
        const char* tree;
    } cases[] = {
        {"no item", "- a\n- b", "'- a\\n- b'"},
        {"no value", "k: v\nw", "'k: v\\nw'"},
        {"item value ends at it", "- x: 1\n", "'- x: 1'"},
        {"key holds it", "a\nb: c", "{a\nb: 'c'}"},
        {"quotes stay", "\"q\nq\"", "'\"q\\nq\"'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lw::Yaml doc;
        // AddLine does no splitting, which is the only way in these tests to get a line feed
        // inside a line.
        doc.AddLine(c.line);
        EXPECT_EQ(Dump(*doc.Root()), c.tree);
    }
}

TEST(YamlReader, TextAfterTheLastLineFeedIsNotRead)
{
    lw::Yaml doc;
    // ParseText takes complete lines only, so "b: 2" without its line feed is left out, not kept
    // for a later call.
    doc.ParseText("a: 1\nb: 2");
    EXPECT_EQ(Dump(*doc.Root()), "{a: '1'}");
}

TEST(YamlReader, ASecondTextContinuesTheFirst)
{
    lw::Yaml doc;
    // The literal block is still open when this call returns. The parser state lives in the
    // document, so "  two" in the next call goes on with the same value, and "- p" finds the key s
    // that waits for its content.
    doc.ParseText("k: |\n  one\n");
    doc.ParseText("  two\ns:\n");
    doc.AddLine("- p");
    EXPECT_EQ(Dump(*doc.Root()), "{k: 'one\\ntwo', s: ['p']}");
}

TEST(YamlReader, IndentBeyondTheStepTablesStaysAtTheDeepestStep)
{
    std::string text;
    // Key number i stands 2 * i blanks in, so each key should be the child of the one before it:
    // k0 at column 0, k1 at 2, up to k129 at 258.
    for (int i = 0; i < 130; ++i)
        text += std::string(2 * static_cast<std::size_t>(i), ' ') + "k" + lw::IntToText(i) + ":\n";
    lw::Yaml doc(text);
    // A plain pointer is enough for the walk, because the document owns the tree and outlives the
    // loop.
    const YamlNode* node = doc.Root().get();
    for (int i = 0; i <= 97; ++i) {
        const std::string key = "k" + lw::IntToText(i);
        // The key is required before it is fetched, since at() would throw on a missing one and
        // hide which level failed.
        ASSERT_TRUE(node->HasKey(key)) << key;
        node = node->children.at(key).get();
    }
    // Keys at step 98 and deeper all read as siblings in the map of step 98.
    ASSERT_EQ(node->children.size(), 130u - 98u);
    EXPECT_TRUE(node->HasKey("k98"));
    EXPECT_TRUE(node->HasKey("k129"));
}

TEST(YamlReader, DeepAndLongLinesReadWithoutHarm)
{
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"deep key", std::string(5000, ' ') + "k: v\n"},
        {"deep item", std::string(5000, ' ') + "- v\n"},
        {"deep scalar", std::string(5000, ' ') + "v\n"},
        {"deep literal", std::string(400, ' ') + "- |\n" + std::string(5000, ' ') + "x\n"},
        {"many dashes",
         [] {
             // Three thousand dashes open that many nested items on a single line; the key and
             // literal block after them then have to find their place in that depth.
             std::string s;
             for (int i = 0; i < 3000; ++i) s += "- ";
             return s + "x\n" + std::string(300, ' ') + "y: |\n  z\n";
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lw::Yaml doc(c.text);
        // The tree that comes out of such input is not pinned down. What counts is that reading,
        // writing and reading again all finish, so only the opening marker is compared.
        lw::Yaml again(doc.ToText());  // writing and reading the result must be harmless too
        EXPECT_EQ(doc.ToText().substr(0, 4), "---\n");
    }
    // The index picks the row of many dashes, so a row added before it would need this number
    // changed.
    lw::Yaml dashes(cases[4].text);
    EXPECT_EQ(dashes.Root()->kind, YamlNode::Sequence);
}

TEST(YamlReader, LoadsAFileWithCarriageReturns)
{
    lw::Yaml doc;
    ASSERT_TRUE(doc.LoadFromFile(lwtest::DataPath("foundation/yaml/crlf.yaml").string()));
    // The literal block comes back as "first\nsecond", with no carriage return left before the
    // line feed.
    EXPECT_EQ(Dump(*doc.Root()),
              "{name: 'Piece 1', note: 'first\\nsecond', points: [{x: '1.5', y: '2'}, {x: '3', y: '4'}]}");
}

TEST(YamlReader, MissingFileLeavesTheTree)
{
    lwtest::TempDir dir;
    lw::Yaml doc("a: 1");
    EXPECT_FALSE(doc.LoadFromFile((dir.path() / "none.yaml").string()));
    EXPECT_EQ(Dump(*doc.Root()), "{a: '1'}");

    // The answer tells whether the file could be read, not whether it added something: an empty
    // file gives true and, like the missing one, leaves the tree alone.
    lwtest::WriteBytes(dir.path() / "empty.yaml", "");
    EXPECT_TRUE(doc.LoadFromFile((dir.path() / "empty.yaml").string()));
    EXPECT_EQ(Dump(*doc.Root()), "{a: '1'}");
}

// A folder cannot be read as a file: the answer is false, as for a missing file, and nothing is raised.
TEST(YamlReader, FolderIsNoFileAndLeavesTheTree)
{
    lwtest::TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder.yaml");
    lw::Yaml doc("a: 1");
    // Starting from true makes the check below meaningful, as only a returned false can change it.
    bool loaded = true;
    EXPECT_NO_THROW(loaded = doc.LoadFromFile((dir.path() / "folder.yaml").string()));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(Dump(*doc.Root()), "{a: '1'}");
}

TEST(YamlReader, LoadAddsToTheDocument)
{
    lwtest::TempDir dir;
    lwtest::WriteBytes(dir.path() / "b.yaml", "b: 2\n");
    // Loading does not clear the document first. A caller who wants just the file's content has to
    // start from a new one.
    lw::Yaml doc("a: 1");
    ASSERT_TRUE(doc.LoadFromFile((dir.path() / "b.yaml").string()));
    EXPECT_EQ(Dump(*doc.Root()), "{a: '1', b: '2'}");
}

TEST(YamlReader, LoadingAFileReadsItsLinesAsTheTextWould)
{
    // A literal block at the top level continues over empty lines, so every line that the file read
    // hands over shows in the value.
    const char* texts[] = {"|\nabc\n", "|\nabc", "|\nabc\n\n", "a: 1\nb: |\n  x\n  y\n", "- p\n- q\n", ""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        lwtest::TempDir dir;
        lwtest::WriteBytes(dir.path() / "doc.yaml", text);
        lw::Yaml loaded;
        ASSERT_TRUE(loaded.LoadFromFile((dir.path() / "doc.yaml").string()));
        // The file must end up like the same text given to the constructor, including a last line
        // without a line feed and the empty line at the end of "|\nabc\n\n".
        EXPECT_EQ(Dump(*loaded.Root()), DumpText(text));
    }
}

// ---- Access ----

void ExpectTypeError(const std::function<void()>& action)
{
    try {
        action();
        // This line is reached only when the action did not throw. An exception of another type is
        // not caught here and goes on to fail the test by itself.
        ADD_FAILURE() << "no Type Error";
    } catch (const lw::LWError& e) {
        // what() returns a character pointer, so the texts are compared and not the addresses.
        EXPECT_STREQ(e.what(), "Type Error");
    }
}

TEST(YamlAccess, WrongKindRaisesTypeErrorAndChangesNothing)
{
    // Each way of access is tried on the wrong kind, the free function and SetValue included. The
    // dump at the end shows that the refused calls neither converted the node nor left a new key
    // behind.
    lw::Yaml seq("- a");
    ExpectTypeError([&] { seq.Child("k"); });
    ExpectTypeError([&] { seq["k"]; });
    ExpectTypeError([&] { lw::YamlChild(seq.Root(), "k"); });
    ExpectTypeError([&] { seq.Root()->SetValue("v"); });
    EXPECT_EQ(Dump(*seq.Root()), "['a']");

    lw::Yaml map("k: v");
    ExpectTypeError([&] { map.Item(0); });
    ExpectTypeError([&] { map.Root()->SetValue("v"); });
    EXPECT_EQ(Dump(*map.Root()), "{k: 'v'}");
}

TEST(YamlAccess, ChildTurnsAScalarIntoAMap)
{
    lw::Yaml doc("just text");
    // Asking a scalar for a child replaces its text by a map, so "just text" is gone from the
    // output below. Sequences are refused with the Type Error instead.
    lw::pYamlNode child = doc.Child("k");
    EXPECT_EQ(child->kind, YamlNode::Empty);
    child->SetValue("v");
    EXPECT_EQ(doc.ToText(), "---\nk: v\n");
}

TEST(YamlAccess, ItemGrowsWithEmptyItemsThatAreNotWritten)
{
    lw::Yaml doc;
    lw::pYamlNode node = doc.Child("s");
    // Asking for index 3 turns the new node into a sequence and fills it up to that index, which
    // gives four items, 0 to 3.
    lw::pYamlNode item = node->Item(3);
    EXPECT_EQ(item->kind, YamlNode::Empty);
    EXPECT_EQ(Dump(*doc.Root()), "{s: [~, ~, ~, ~]}");
    EXPECT_EQ(doc.ToText(), "---\ns: \n");
    node->Item(1)->SetValue("b");
    // Empty items are skipped by the writer, so positions are not kept: "b" sits at index 1 in
    // memory but would read back at index 0.
    EXPECT_EQ(doc.ToText(), "---\ns: \n- b\n");
}

TEST(YamlAccess, CountSizeHasIndexRemoveAt)
{
    lw::Yaml doc("- a\n- b\n- c");
    lw::pYamlNode root = doc.Root();
    EXPECT_EQ(root->Count(), 3u);
    EXPECT_TRUE(root->HasIndex(2));
    EXPECT_FALSE(root->HasIndex(3));
    // This is the largest std::size_t. A test that added 1 to the index would wrap round to 0 and
    // wrongly say yes.
    EXPECT_FALSE(root->HasIndex(static_cast<std::size_t>(-1)));
    root->RemoveAt(1);
    EXPECT_EQ(Dump(*root), "['a', 'c']");

    // A map keeps its items where they were; Count looks at the kind, Size does not.
    root->kind = YamlNode::Map;
    EXPECT_EQ(root->Count(), 0u);
    EXPECT_EQ(root->Size(), 2u);
}

TEST(YamlAccess, HasKeyCreatesNothing)
{
    lw::Yaml doc("a: 1");
    EXPECT_TRUE(doc.HasKey("a"));
    EXPECT_FALSE(doc.HasKey("b"));
    // A scalar answers false here. It neither raises the Type Error nor turns into a map, as Child
    // would make it.
    EXPECT_FALSE(doc.Root()->children.at("a")->HasKey("x"));
    EXPECT_EQ(Dump(*doc.Root()), "{a: '1'}");
}

TEST(YamlAccess, AsString)
{
    struct Case {
        const char* name;
        // AsString trims, so the blanks that quotes preserve in the stored value are gone in the
        // result. A map or sequence gives its written form without the "---" line and the last
        // line feed.
        const char* text;
        const char* key;
        const char* result;
    } cases[] = {
        {"scalar", "k: \"  x  \"", "k", "x"},
        {"map", "m:\n  k: v", "m", "k: v"},
        {"sequence", "s:\n- a\n- b", "s", "- a\n- b"},
        {"multi-line value", "k: |\n  a\n  b", "k", "a\nb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lw::Yaml doc(c.text);
        EXPECT_EQ(doc.Child(c.key)->AsString(), c.result);
    }
    lw::Yaml doc;
    // Child creates the missing key as an Empty node, and that reads as an empty string.
    EXPECT_EQ(doc.Child("new")->AsString(), "");
}

TEST(YamlAccess, HandlesOutliveTheDocument)
{
    lw::pYamlNode node;
    {
        lw::Yaml doc("a:\n  b: 1");
        // The handle shares ownership of the node, so the subtree stays alive after the document
        // around it is destroyed.
        node = doc.Child("a");
    }
    EXPECT_EQ(Dump(*node), "{b: '1'}");
}

// ---- Writer ----

TEST(YamlWriter, NewDocument)
{
    // The second line feed belongs to the root, an empty scalar that is written as a blank line
    // after the marker.
    EXPECT_EQ(lw::Yaml().ToText(), "---\n\n");
}

TEST(YamlWriter, WritesTheGoldenFile)
{
    lw::Yaml doc;
    // The keys are set as b, a, s on purpose: the output is sorted by key, so a comes first in the
    // file.
    doc.Child("b")->SetValue("1");
    lw::YamlChild(doc.Child("a"), "c")->SetValue("x");
    lw::pYamlNode s = doc.Child("s");
    s->Item(0)->SetValue("p");
    s->Item(1)->SetValue("q");

    lwtest::TempDir dir;
    const auto path = dir.path() / "sub" / "out.yaml";  // the folder is made by the save
    doc.SaveToFile(path.string());
    EXPECT_EQ(lwtest::ReadBytes(path),
              lwtest::ReadBytes(lwtest::DataPath("foundation/yaml/writer_example.yaml")));
}

TEST(YamlWriter, MultiLineValuesAreLiteralBlocks)
{
    lw::Yaml doc;
    // The value holds an empty line, a line with blanks of its own and a line feed at the end,
    // three things a literal block can lose if indentation is not written for each line.
    doc.Child("m")->SetValue("l1\n\n  l3\n");
    lw::YamlChild(doc.Child("n"), "k")->SetValue("x\ny");
    lw::pYamlNode s = doc.Child("s");
    s->Item(0)->SetValue("a\nb");
    lw::YamlChild(s->Item(1), "t")->SetValue("c\nd");
    s->Item(2)->SetValue("e");
    // An item inside an item shares its line with the outer dash, so the block below has to be
    // indented for both.
    doc.Child("u")->Item(0)->Item(0)->SetValue("f\ng");
    EXPECT_EQ(doc.ToText(), lwtest::ReadBytes(lwtest::DataPath("foundation/yaml/multiline.yaml")));
}

TEST(YamlWriter, RoundTrips)
{
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"flat map", "b: 1\na: 2\nc: "},
        {"nested maps", "a:\n  b:\n    c: 1\n  d: 2\ne: 3"},
        {"sequences", "s:\n- p\n- q\nt:\n  u:\n  - 1\n  - 2"},
        {"item maps", "- a: 1\n  b:\n    c: 2\n- d: 3\n  e:\n  - 4\n  - 5"},
        {"nested items", "- - a\n  - b\n- - c"},
        {"multi-line at the top", "k: |\n  one\n    two\n  \n  three\n  "},
        {"multi-line nested", "a:\n  b:\n    k: |\n      x\n      y\n  z: 1"},
        {"multi-line items", "- |\n  a\n  b\n- c\n- k: |\n    d\n    e\n  j: f"},
        {"multi-line under a key's items", "s:\n- |\n    a\n    b\n- t: |\n      c\n      d"},
        {"multi-line in nested items", "u:\n- - |\n      f\n      g\n  - h"},
        {"a map whose first key begins with a dash", "s:\n  -k: 1\n  z: 2\nt: 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lw::Yaml first(c.text);
        const std::string written = first.ToText();
        lw::Yaml second(written);
        // The trees are compared, not the source text, since the writer sorts keys: the first row
        // comes out with a before b. The second comparison shows that writing is stable after one
        // pass.
        EXPECT_EQ(Dump(*second.Root()), Dump(*first.Root())) << written;
        EXPECT_EQ(second.ToText(), written);
    }
}

TEST(YamlWriter, MultiLineValuesReadBackWhole)
{
    // Inside a block nothing is interpreted, so lines that look like a key, an item or a block
    // opener survive, and so do outer blanks and a carriage return before a line feed.
    const std::string values[] = {"a\nb", "a\n\nb", "a\n", "  a\n  b  ", "x: y\n- z\n|", "a\r\nb"};
    for (const auto& value : values) {
        SCOPED_TRACE(value);
        lw::Yaml doc;
        lw::YamlChild(doc.Child("outer"), "k")->SetValue(value);
        doc.Child("s")->Item(0)->SetValue(value);
        lw::Yaml back(doc.ToText());
        // The stored value is read directly, because AsString would trim away the blanks under
        // test.
        EXPECT_EQ(back.Child("outer")->Child("k")->value, value);
        EXPECT_EQ(back.Child("s")->Item(0)->value, value);
    }
}

TEST(YamlWriter, KnownLossesOfTheUnquotedForm)
{
    struct Case {
        const char* name;
        const char* value;
        const char* readBack;
    } cases[] = {
        {"blanks at the ends", "  x  ", "x"},
        {"enclosed in quotes", "\"q\"", "q"},
        {"a lone bar opens an empty block", "|", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lw::Yaml doc;
        doc.Child("k")->SetValue(c.value);
        // Values of one line are written without quotes, so the reader applies its usual rules to
        // them: it trims, takes off a pair of enclosing quotes, and sees a lone "|" as the start
        // of a block with no lines.
        EXPECT_EQ(lw::Yaml(doc.ToText()).Child("k")->value, c.readBack);
    }
}

TEST(YamlWriter, ItemValueWithColonBlankReadsBackAsAMap)
{
    lw::Yaml doc;
    // The same text under a key would come back as a scalar, since what follows a key is not split
    // again; what follows a dash is.
    doc.Item(0)->SetValue("a: b");
    EXPECT_EQ(doc.ToText(), "---\n- a: b\n");
    EXPECT_EQ(Dump(*lw::Yaml(doc.ToText()).Root()), "[{a: 'b'}]");
}

TEST(YamlWriter, MapChildOfAMapIsIndentedSequenceChildIsNot)
{
    lw::Yaml doc;
    lw::YamlChild(doc.Child("m"), "k")->SetValue("v");
    doc.Child("s")->Item(0)->SetValue("p");
    // A map nested in a map must be indented or its keys would join the outer one. Items can stay
    // at the column of their key, because the dash already tells them apart.
    EXPECT_EQ(doc.ToText(), "---\nm: \n  k: v\ns: \n- p\n");
    // A key that begins with a dash does not make a map a sequence.
    lw::YamlChild(doc.Child("m"), "-a")->SetValue("w");
    EXPECT_EQ(doc.ToText(), "---\nm: \n  -a: w\n  k: v\ns: \n- p\n");
}

// A key that the reader would take for a sequence item (only a damaged file gives one) is left out:
// written, it would turn the key before it into a sequence.
TEST(YamlWriter, AKeyThatReadsAsAnItemIsLeftOutAndItsNeighboursReadBack)
{
    // The control character keeps the reader from seeing a dash followed by a blank, yet it is
    // gone from the key it stores, which is then "- w".
    lw::Yaml doc("a:\n  k: v\nb:\n \x01- w: x\n  \x01- y: z\n");
    // Both keys must really be in the tree; otherwise the output below would lack them for another
    // reason and prove nothing.
    ASSERT_TRUE(doc.Child("b")->HasKey("- w"));
    ASSERT_TRUE(doc.Child("b")->HasKey("- y"));
    lw::YamlChild(doc.Child("b"), "c")->SetValue("d");
    // The two keys are lost together with their values, and in return b stays a map in which c
    // reads back.
    EXPECT_EQ(doc.ToText(), "---\na: \n  k: v\nb: \n  c: d\n");
    const lw::Yaml back(doc.ToText());
    EXPECT_EQ(Dump(*back.Root()), "{a: {k: 'v'}, b: {c: 'd'}}");
}

}  // namespace
