// Parses the parser corpus (fuzz corpora, evaluator fixtures, the writer's golden macros) and compares full
// dumps of every tree, its text and its error line with reviewed dumps kept in tests/data/macrolang/frozen.
#include "macrolang/parse.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The texts whose trees are frozen, as folders relative to the source root; *.mac files only
// where macOnly is set (the fuzz corpora hold files of any name).
struct Source {
    const char* folder;
    bool macOnly;
};
constexpr Source kSources[] = {
    {"fuzz/corpus/macroparse", false},
    {"fuzz/corpus/macroeval", false},
    {"tests/data", true},
};

fs::path SourceRoot()
{
    return lwtest::DataPath("").parent_path().parent_path().parent_path();
}

fs::path FrozenFolder()
{
    return lwtest::DataPath("macrolang/frozen");
}

// "fuzz/corpus/macroparse/if_else.mac" -> "fuzz~corpus~macroparse~if_else.mac.dump".
std::string DumpName(std::string relative)
{
    std::replace(relative.begin(), relative.end(), '/', '~');
    return relative + ".dump";
}

// One line per symbol in pre-order: its position among its parent's children (indented two
// blanks per level), kind, name, terminal flag, line:column and, for terminals, the image.
// A parent link that does not point back at the walked parent is written out as a fault.
void DumpTree(const lw::Symbol* root, std::string& out)
{
    struct Item {
        const lw::Symbol* symbol;
        const lw::Symbol* parent;
        int position;
        int depth;
    };
    std::vector<Item> work{{root, nullptr, 0, 0}};
    while (!work.empty()) {
        const Item item = work.back();
        work.pop_back();
        const lw::Symbol* s = item.symbol;
        out.append(2 * static_cast<size_t>(item.depth), ' ');
        out += std::to_string(item.position) + " " + std::to_string(s->kind) + " " + std::string(s->Name()) +
               " t" + std::to_string(s->terminal) + " @" + std::to_string(s->line) + ":" +
               std::to_string(s->column);
        if (s->terminal) out += " \"" + std::string(s->Image()) + "\"";
        if (s->parent != item.parent) out += " PARENT-MISMATCH";
        out += "\n";
        for (int i = s->ChildCount() - 1; i >= 0; --i) work.push_back({s->Child(i), s, i, item.depth + 1});
    }
}

// The whole result of parsing one text: code, error line, the tree and its text.
std::string DumpParse(const std::string& relative, const std::string& text)
{
    const lw::ParseOutcome parsed = lw::ParseMacroProgram(text);
    std::string out = "input " + relative + "\ncode " + std::to_string(parsed.code) + " errorLine " +
                      std::to_string(parsed.errorLine) + "\n";
    DumpTree(parsed.root.get(), out);
    out += "text\n" + parsed.root->ToText() + "\nend\n";
    return out;
}

// Every input of the corpus, as a path relative to the source root, sorted.
std::vector<std::string> CorpusInputs()
{
    std::vector<std::string> inputs;
    for (const Source& source : kSources) {
        for (const auto& entry : fs::recursive_directory_iterator(SourceRoot() / source.folder)) {
            if (!entry.is_regular_file()) continue;
            if (source.macOnly && entry.path().extension() != ".mac") continue;
            inputs.push_back(fs::relative(entry.path(), SourceRoot()).generic_string());
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// The input path a dump names in its first line.
std::string InputOf(const std::string& dump)
{
    const size_t end = dump.find('\n');
    if (!dump.starts_with("input ") || end == std::string::npos) return {};
    return dump.substr(6, end - 6);
}

// LW_REGENERATE_GOLDEN=1 rewrites the frozen dumps from the current parser; review the diff first.
TEST(FrozenDumps, CorpusTreesMatchTheirFrozenDumps)
{
    if (std::getenv("LW_REGENERATE_GOLDEN") != nullptr) {
        fs::create_directories(FrozenFolder());
        for (const std::string& input : CorpusInputs()) {
            if (input.starts_with("tests/data/macrolang/frozen/")) continue;
            lwtest::WriteBytes(FrozenFolder() / DumpName(input),
                               DumpParse(input, lwtest::ReadBytes(SourceRoot() / input)));
        }
    }
    std::vector<fs::path> dumps;
    for (const auto& entry : fs::directory_iterator(FrozenFolder()))
        if (entry.path().extension() == ".dump") dumps.push_back(entry.path());
    ASSERT_GE(dumps.size(), 80u) << FrozenFolder();
    for (const fs::path& dumpPath : dumps) {
        SCOPED_TRACE(dumpPath.filename().string());
        const std::string frozen = lwtest::ReadBytes(dumpPath);
        const std::string input = InputOf(frozen);
        ASSERT_FALSE(input.empty());
        EXPECT_EQ(DumpParse(input, lwtest::ReadBytes(SourceRoot() / input)), frozen);
    }
}

// A parse in a comma-decimal locale dumps the same as in the C locale.
TEST(FrozenDumps, LocaleDoesNotChangeTheDumps)
{
    const std::string input = "fuzz/corpus/macroparse/digraphs_and_literals.mac";
    const std::string text = lwtest::ReadBytes(SourceRoot() / input);
    const std::string plain = DumpParse(input, text);
    lwtest::CommaLocale comma;
    if (!comma.ok()) GTEST_SKIP() << "no de_DE locale";
    EXPECT_EQ(DumpParse(input, text), plain);
}

}  // namespace
