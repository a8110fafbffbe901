// Parsing into the symbol tree: tree shapes against reviewed dumps, errors, fresh state, deep texts,
// memory running out.
#include "macrolang/parse.h"

#include "foundation/failuretext.h"
#include "support/addressspace.h"
#include "support/testsupport.h"
#include "treedump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace ParseCode = lw::ParseCode;
using lw::ParseMacroProgram;
using lw::Symbol;
namespace K = lw::SymKind;

// Every tests/data/macrolang/trees/NAME.mac parses without error and dumps exactly as NAME.tree.
// LW_REGENERATE_GOLDEN=1 rewrites the .tree files; review the diff before committing them.
TEST(ParseMacroText, TreeShapesMatchTheirDumps)
{
    const std::filesystem::path folder = lwtest::DataPath("macrolang/trees");
    std::vector<std::filesystem::path> programs;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".mac") programs.push_back(entry.path());
    ASSERT_GE(programs.size(), 9u) << folder;
    const bool regenerate = std::getenv("LW_REGENERATE_GOLDEN") != nullptr;
    for (const auto& program : programs) {
        SCOPED_TRACE(program.filename().string());
        const lw::ParseOutcome parsed = ParseMacroProgram(lwtest::ReadBytes(program));
        EXPECT_EQ(parsed.code, ParseCode::Ok);
        const std::string dump = lwtest::DumpTree(parsed.root.get());
        std::filesystem::path golden = program;
        golden.replace_extension(".tree");
        if (regenerate) lwtest::WriteBytes(golden, dump);
        EXPECT_EQ(dump, lwtest::ReadBytes(golden));
    }
}

TEST(ParseMacroText, EmptyTextsGiveAnEmptyRoot)
{
    for (const char* text : {"", "// only a comment\n", "/* block */", "/* never closed", "  \n\t"}) {
        SCOPED_TRACE(text);
        bool error = true;
        std::unique_ptr<Symbol> root = lw::ParseMacroText(text, error);
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(error);
        EXPECT_EQ(root->kind, K::Decls);
        EXPECT_EQ(root->ChildCount(), 0);
        EXPECT_EQ(root->line, 0);
    }
}

// The line and the column are those of the token the parser stopped at (the end of the text when it
// stopped there).
TEST(ParseMacroText, SyntaxErrorsStopAtTheirLineAndColumn)
{
    struct Case {
        const char* name;
        const char* text;
        int code;
        int line;
        int column;
        int functionsKept;
    };
    const Case cases[] = {
        {"prefix increment", "main() { ++i; }", 1, 1, 10, 0},
        {"conditional operator", "main() { i += 1 ? 2 : 3; }", 1, 1, 17, 0},
        {"reserved word", "main() {\n break; }", 1, 2, 2, 0},
        {"switch", "main() { switch (x) {} }", 1, 1, 10, 0},
        {"third function", "f() {}\ng() {}\nh() { x = ; }\nk() {}", 1, 3, 11, 2},
        {"line comment at the very end", "main() {} // note", 1, 1, 11, 1},
        {"declaration as closed if-part", "main() { if (a) double x; else y; }", 1, 1, 27, 0},
        {"colon", "main() { a : b; }", 1, 1, 12, 0},
        {"missing semicolon at the end", "double x", 1, 1, 9, 0},
        {"stray text after items", "main() {}\n\n}", 1, 3, 1, 1},
        {"second declaration on a line", "double a = 1;float b = 2;", 1, 1, 20, 0},
        {"word after a literal over lines", "double a;\nmain() { s = \"x\ny\" z; }", 1, 3, 4, 0},
        {"identifier after a literal over lines", "main() { s = \"x\ny\"\nz; }", 1, 3, 1, 0},
        {"literal over lines", "main() { s = 1 \"x\ny\"; }", 1, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lw::ParseOutcome parsed = ParseMacroProgram(c.text);
        EXPECT_EQ(parsed.code, c.code);
        EXPECT_TRUE(parsed.syntaxError());
        EXPECT_EQ(parsed.errorLine, c.line);
        EXPECT_EQ(parsed.errorColumn, c.column);
        int functions = 0;
        for (const Symbol* s = parsed.root.get(); s && s->ChildCount() > 0; s = s->Child(1))
            functions += s->Child(0)->kind == K::FuncDecl ? 1 : 0;
        EXPECT_EQ(functions, c.functionsKept);
        bool flag = false;
        lw::ParseMacroText(c.text, flag);
        EXPECT_TRUE(flag);
    }
}

TEST(ParseMacroText, EveryParseStartsAfresh)
{
    // After an error, after a text that ends inside a comment and after a long text, the next
    // parse counts lines from 1 in normal mode with an empty chain.
    const char* before[] = {"f() {}\n\n\n x = ;", "main() {}\n/* open\n\n", "f() {}\ng() {}\n"};
    for (const char* first : before) {
        SCOPED_TRACE(first);
        (void)ParseMacroProgram(first);
        const lw::ParseOutcome next = ParseMacroProgram("double a;\nmain() { x = 1; }");
        EXPECT_EQ(next.code, ParseCode::Ok);
        ASSERT_EQ(next.root->ChildCount(), 2);
        EXPECT_EQ(next.root->Child(0)->kind, K::VarDecl);
        EXPECT_EQ(next.root->Child(0)->line, 1);
        const Symbol* stm = next.root->Find(K::NormalStm);
        ASSERT_NE(stm, nullptr);
        EXPECT_EQ(stm->line, 2);
        EXPECT_EQ(next.root->Find(K::Block)->ToText(), "\n  {\n  x=1;\n  \n  }\n");
    }
}

TEST(ParseMacroText, RemainderAssignmentKeepsItsOwnOperator)
{
    auto parsed = ParseMacroProgram("main() { a %= 3; a += 3; }");
    ASSERT_EQ(parsed.code, ParseCode::Ok);
    const Symbol* first = parsed.root->Find(K::OpAssign);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Child(1)->kind, K::Percent);
    EXPECT_EQ(first->Child(1)->Image(), "%=");
    const Symbol* second = first->parent->parent->Child(1)->Find(K::OpAssign);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Child(1)->kind, K::PlusAssign);
}

TEST(SymbolToText, PrintsAParsedFunction)
{
    auto parsed = ParseMacroProgram("main(){ return f(x); }");
    EXPECT_EQ(parsed.root->ToText(), "main()\n  {\n  return f(x);\n  \n  }\n");
    auto numbers = ParseMacroProgram("main(){ x = 1.50 + 2.0 + 100 + 1e20 + 0.00001; }");
    EXPECT_EQ(numbers.root->ToText(), "main()\n  {\n  x=1.5+2+100+1E20+1E-5;\n  \n  }\n");
}

// Written in pieces, a text is the one ToText gives, also where two words meet across a piece's end
// ("double g" after the previous item, "return f" inside a function).
TEST(SymbolToText, WrittenInPiecesIsTheWholeText)
{
    for (int items : {0, 1, 3000}) {
        SCOPED_TRACE(items);
        std::string text;
        for (int i = 0; i < items; ++i) {
            const std::string n = std::to_string(i);
            text += "double g" + n + ";\nf" + n + "(double a)\n{\n  if (a > 1) { return f" + n +
                    "(a - 1); }\n}\n";
        }
        const auto parsed = ParseMacroProgram(text);
        ASSERT_FALSE(parsed.syntaxError());
        std::string written;
        int pieces = 0;
        parsed.root->WriteText([&](std::string_view piece) {
            EXPECT_FALSE(piece.empty());
            written += piece;
            ++pieces;
        });
        EXPECT_EQ(written, parsed.root->ToText());
        if (items < 1000) {
            EXPECT_EQ(pieces, items);  // nothing written for an empty text; one piece for a short one
        } else {
            EXPECT_GT(pieces, 2);
        }
    }
}

// Long statement lists, many top-level items and deep expressions: no native recursion may grow
// with them, in the parse, the conversion, the printing, the search or the deletion.
TEST(ParseMacroText, LongAndDeepTextsParse)
{
    struct Case {
        const char* name;
        std::string text;
        bool print;
    };
    std::string statements = "main() {\n";
    for (int i = 0; i < 200000; ++i) statements += "x = x + 1;\n";
    statements += "last = 1;\n}\n";
    std::string items;
    for (int i = 0; i < 100000; ++i) items += i % 2 ? "double v;\n" : "f() { }\n";
    items += "last() { }\n";
    const int depth = 10000;
    const std::string parens =
        "main() { x = " + std::string(depth, '(') + "last" + std::string(depth, ')') + "; }";
    std::string prefix = "main() { x = ";
    for (int i = 0; i < depth; ++i) prefix += "-!";
    prefix += "last; }";
    std::string chained = "main() { x = a";
    for (int i = 0; i < depth; ++i) chained += "+a";
    chained += " + last; }";
    std::string nestedIfs = "main() { ";
    for (int i = 0; i < depth; ++i) nestedIfs += "if (a) ";
    nestedIfs += "last = 1; }";
    std::string blocks = "main() " + std::string(depth, '{') + "last;" + std::string(depth, '}');
    const Case cases[] = {{"200,000 statements", statements, true}, {"100,000 items", items, true},
                          {"nested parentheses", parens, true},     {"prefix operators", prefix, true},
                          {"left-nested additions", chained, true}, {"nested ifs", nestedIfs, false},
                          {"nested blocks", blocks, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lw::ParseOutcome parsed = ParseMacroProgram(c.text);
        ASSERT_EQ(parsed.code, ParseCode::Ok);
        Symbol* last = nullptr;
        // The identifier "last" stands at the end of the text, at the bottom of the tree.
        std::vector<Symbol*> work{parsed.root.get()};
        while (!work.empty() && !last) {
            Symbol* s = work.back();
            work.pop_back();
            if (s->kind == K::Id && s->Image() == "last") last = s;
            for (int i = 0; i < s->ChildCount(); ++i) work.push_back(s->Child(i));
        }
        ASSERT_NE(last, nullptr);
        if (c.print) {
            // Nested braces indent two blanks per level, so only flat texts are printed whole.
            const std::string text = parsed.root->ToText();
            EXPECT_NE(text.find("last"), std::string::npos);
        }
        parsed.root.reset();
    }
}

TEST(ParseMacroText, StackExhaustionIsAnErrorNotACrash)
{
    const std::string text = "main() { x = " + std::string(5000001, '(');
    const lw::ParseOutcome parsed = ParseMacroProgram(text);
    EXPECT_EQ(parsed.code, ParseCode::Exhausted);
    EXPECT_TRUE(parsed.syntaxError());
    EXPECT_EQ(parsed.root->ChildCount(), 0);
}

// What a parse answered: "parsed", "line L: REASON" after an error, or the text of the failure that
// ended it ("Out of memory" when memory ran out).
// (Unused where the sanitizers leave out the test that asks it.)
[[maybe_unused]] std::string ParseAnswer(const std::string& text)
{
    try {
        const lw::ParseOutcome parsed = ParseMacroProgram(text);
        if (!parsed.syntaxError()) return "parsed";
        return "line " + std::to_string(parsed.errorLine) + ": " + parsed.reason.Text();
    } catch (const std::exception& failure) {
        return lw::FailureText(failure).Text();
    }
}

// Valid texts whose parse needs far more memory than the child is left: it says that memory ran out,
// never that the text has a syntax error, whether the copy of the text, the parser's stacks, the
// syntax nodes or the symbols are what cannot be had.
TEST(ParseMacroText, MemoryRunningOutIsSaidSoNeverAsASyntaxError)
{
#ifdef LW_SANITIZED
    GTEST_SKIP() << "a sanitizer's shadow memory needs more address space than the limit leaves";
#else
    struct Case {
        const char* name;
        std::string text;
    };
    const int depth = 300000;  // the parser's stacks grow with it before a node is made
    const std::string parens =
        "main() { x = " + std::string(depth, '(') + "1" + std::string(depth, ')') + "; }\n";
    std::string items;
    for (int i = 0; i < 150000; ++i) items += i % 2 ? "double v;\n" : "f() { }\n";
    const Case cases[] = {{"nested parentheses", parens}, {"many top-level items", items}};
    constexpr std::uint64_t kMiB = 1 << 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseAnswer(c.text), "parsed");
        for (const std::uint64_t room : {kMiB, 4 * kMiB, 16 * kMiB}) {
            SCOPED_TRACE(std::to_string(room / kMiB) + " MiB more");
            const lwtest::ChildEnd end = lwtest::RunInChild([&] {
                if (!lwtest::LimitAddressSpaceTo(room)) return std::string("no limit");
                return ParseAnswer(c.text);
            });
            EXPECT_TRUE(end.exited && end.code == 0) << "exit " << end.code << ", signal " << end.signal;
            EXPECT_EQ(end.text, lw::kOutOfMemoryError);
        }
    }
#endif
}

TEST(ParseMacroText, TextEndsAtItsFirstZeroByte)
{
    const std::string text("main() { }\0 garbage ((", 22);
    const lw::ParseOutcome parsed = ParseMacroProgram(text);
    EXPECT_EQ(parsed.code, ParseCode::Ok);
    EXPECT_EQ(parsed.root->ChildCount(), 2);
}

}  // namespace
