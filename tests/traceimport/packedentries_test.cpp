// Packed trace entries: every entry that no later line can change is packed as the document is read,
// and reads back as the same tree, also where a stray line changes an earlier entry, an entry is no
// map or the root stops being a sequence; the reader answers as over the whole document.
#include "traceimport/packedentries.h"
#include "foundation/yaml.h"
#include "traceimport/tracereader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lwtest {
namespace {

// Every kind and value of the tree, also the values that its text leaves out (those of maps and lists).
std::string Dump(const lw::YamlNode& node)
{
    std::string text = "(" + std::to_string(node.kind) + " '" + node.value + "'";
    for (const lw::pYamlNode& item : node.items) text += " - " + Dump(*item);
    for (const auto& [key, child] : node.children) text += " " + key + ": " + Dump(*child);
    return text + ")";
}

const char kDeep[] =
    "  Drawings: \n    End: \n      Objects: \n      - EndPos: 0\n        Points: \n        - Notch: 1\n";

struct Case {
    const char* name;
    std::string text;
    std::vector<bool> packed;  // by entry, once the whole text is read
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases{
        {"like entries",
         "---\n- Command: A\n" + std::string(kDeep) + "- Command: B\n" + kDeep + "- Command: C\n",
         {true, false, false}},
        // The stray line of B reaches a node of A that the reader still holds: A waits until it is done.
        {"stray line into an earlier entry",
         "- Command: A\n" + std::string(kDeep) + "- Command: B\n          stray\n- Command: C\n" + kDeep +
             "- Command: D\n" + kDeep,
         {true, true, false, false}},
        {"shallow entries after a deep one",
         "- Command: A\n" + std::string(kDeep) + "- Command: B\n- Command: C\n- Command: D\n- Command: E\n",
         {false, true, true, true, false}},
        {"entries that are lists and scalars",
         "- - x\n  - y\n- Command: B\n- plain\n-  |\n  block\n- Command: F\n",
         {true, true, true, true, false}},
        // No item is added once the root is a map: A's open nodes are never let go.
        {"root turned into a map",
         "- Command: A\n" + std::string(kDeep) + "- Command: B\nKey: 1\n- Command: C\n",
         {false, false}},
        {"literal block across entries",
         "- Command: |\n  one\n  two\n- Command: B\n  Text: |\n    x\n- Command: C\n",
         {true, true, false}},
    };
    return cases;
}

TEST(PackedTraceEntries, ClosedEntriesArePackedAndReadBackAsTheyWereParsed)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const lw::Yaml whole(c.text.substr(0, c.text.size() - 1));  // the same lines, read at once
        const std::vector<lw::pYamlNode> expected = whole.Root()->items;
        lw::Yaml document;
        lw::PackedTraceEntries packed;
        for (size_t start = 0, end = 0; (end = c.text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            document.AddLine(c.text.substr(start, end - start));
            packed.PackClosed(document);
        }
        ASSERT_EQ(document.Root()->items.size(), expected.size());
        std::vector<bool> packedNow;
        for (size_t n = 0; n < expected.size(); ++n) {
            packedNow.push_back(packed.IsPacked(n));
            const lw::pYamlNode item = packed.IsPacked(n) ? packed.Unpack(n) : document.Root()->items[n];
            ASSERT_TRUE(item);
            EXPECT_EQ(Dump(*item), Dump(*expected[n])) << "entry " << n;
            if (!packed.IsPacked(n)) continue;
            for (const char* key : {"Command", "Drawings", "Nothing"}) {  // the first, a later and no key
                const lw::pYamlNode shallow = packed.UnpackKey(n, key);
                lw::YamlNode only(expected[n]->kind);
                only.value = expected[n]->value;
                if (const auto child = expected[n]->children.find(key); child != expected[n]->children.end())
                    only.children.emplace(key, child->second);
                EXPECT_EQ(Dump(*shallow), Dump(only)) << "entry " << n << ", key " << key;
            }
        }
        EXPECT_EQ(packedNow, c.packed);
        if (c.text.find("stray") != std::string::npos) {
            EXPECT_NE(Dump(*expected[0]).find("stray"), std::string::npos) << "the stray line changes A";
        }
        packed.RestoreAll(*document.Root());
        EXPECT_EQ(document.ToText(), whole.ToText());
    }
}

// The reader over packed entries answers as over the whole document: command words of every entry,
// the current entry's keys, the undo pass's choice of entries, the document as a whole.
TEST(PackedTraceEntries, TheReaderReadsPackedEntries)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const lw::Yaml whole(c.text.substr(0, c.text.size() - 1));
        lw::ReadCommandYaml trace(false);
        trace.ParseText(c.text);
        const lw::YamlNode& root = *whole.Root();
        ASSERT_EQ(trace.EntryCount(), root.Count());
        for (size_t n = 0; n < trace.EntryCount(); ++n) {
            const bool list = root.items[n]->kind == lw::YamlNode::Sequence;
            if (list) {
                EXPECT_ANY_THROW(trace.CommandNameAt(n));
                continue;
            }
            trace.Entry = 0;
            const std::string word = trace.CommandNameAt(n);  // read from elsewhere
            trace.Entry = n;
            EXPECT_EQ(trace.CommandName(), word);
            EXPECT_EQ(Dump(trace.CurrentEntry()), Dump(*root.items[n]));
            const size_t last = trace.EntryCount() - 1;
            const std::string lastWord =
                lw::TraceCommandWord(lw::TraceChild(*root.items[last], "Command").AsString());
            if (n != last) {
                EXPECT_EQ(trace.CommandNameAt(last), lastWord) << "an entry elsewhere";
            }
            EXPECT_EQ(Dump(trace.CurrentEntry()), Dump(*root.items[n])) << "still the current entry";
        }
        if (root.Count() >= 2) {
            trace.KeepEntries({root.Count() - 1, 0, 0});
            ASSERT_EQ(trace.EntryCount(), 3u);
            trace.Entry = 1;
            EXPECT_EQ(Dump(trace.CurrentEntry()), Dump(*root.items[0]));
            trace.Entry = 0;
            EXPECT_EQ(Dump(trace.CurrentEntry()), Dump(*root.items[root.Count() - 1]));
        } else {
            EXPECT_EQ(trace.Document().ToText(), whole.ToText());
        }
    }
}

}  // namespace
}  // namespace lwtest
