// The undo pass: the worked examples, a first "UNDO", and the one-pass rule against the literal scan
// over every trace of up to eight words.
#include "traceimport/undopass.h"
#include "support/testsupport.h"
#include "traceimport/tracereader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lwtest {
namespace {

using Words = std::vector<std::string>;

// The scan as the rule states it: an examined "UNDO" is removed with the entry before it (a first one
// alone) and the scan starts again at the second entry. Answers the indexes of the entries left.
std::vector<std::size_t> LiteralScan(const Words& words)
{
    std::vector<std::pair<std::string, std::size_t>> entries;
    for (std::size_t i = 0; i < words.size(); ++i) entries.emplace_back(words[i], i);
    std::size_t i = 0;
    while (i < entries.size()) {
        if (entries[i].first == "UNDO") {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            if (i > 0) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i - 1));
            i = 0;
        }
        ++i;
    }
    std::vector<std::size_t> kept;
    for (const auto& entry : entries) kept.push_back(entry.second);
    return kept;
}

Words KeptWords(const Words& words)
{
    Words kept;
    for (std::size_t index : lw::EntriesKeptByUndo(words)) kept.push_back(words[index]);
    return kept;
}

TEST(UndoPass, WorkedExamples)
{
    struct Case {
        const char* name;
        Words words;
        Words kept;
    };
    const Case cases[] = {
        {"an undone command", {"A", "UNDO"}, {}},
        {"two undone commands", {"A", "B", "UNDO", "C", "UNDO"}, {"A"}},
        {"the second UNDO lands first and stays", {"A", "UNDO", "UNDO"}, {"UNDO"}},
        {"a first UNDO goes alone", {"UNDO", "A"}, {"A"}},
        {"after a first UNDO the next lands first unexamined", {"UNDO", "UNDO", "A"}, {"UNDO", "A"}},
        {"two UNDOs take back two commands", {"A", "B", "UNDO", "UNDO"}, {}},
        {"nothing to undo", {"A", "B"}, {"A", "B"}},
        {"an UNDO landing first stays first", {"A", "UNDO", "UNDO", "B", "UNDO"}, {"UNDO"}},
        {"no entries", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeptWords(c.words), c.kept);
        EXPECT_EQ(lw::EntriesKeptByUndo(c.words), LiteralScan(c.words));
    }
}

TEST(UndoPass, OnePassKeepsWhatTheLiteralScanKeepsForEveryShortTrace)
{
    for (std::size_t length = 0; length <= 8; ++length) {
        for (unsigned bits = 0; bits < (1u << length); ++bits) {
            Words words;
            for (std::size_t i = 0; i < length; ++i) words.push_back((bits >> i) & 1u ? "UNDO" : "A");
            SCOPED_TRACE(testing::PrintToString(words));
            ASSERT_EQ(lw::EntriesKeptByUndo(words), LiteralScan(words));
        }
    }
}

TEST(UndoPass, RemovesTheUndoneEntriesFromTheTrace)
{
    lw::ReadCommandYaml trace(false);
    ASSERT_TRUE(trace.LoadFromFile(DataPath("traceimport/undo.trc").string()));
    lw::RemoveUndoneEntries(trace);
    ASSERT_EQ(trace.EntryCount(), 3u);
    EXPECT_EQ(lw::TraceChild(trace.EntryAt(0), "Command").AsString(), "MACRO");
    EXPECT_EQ(lw::TraceChild(trace.EntryAt(1), "Command").AsString(), "move");
    EXPECT_EQ(lw::TraceChild(trace.EntryAt(2), "Command").AsString(), "ERASE");
}

}  // namespace
}  // namespace lwtest
