// Symbol tree: kind names, terminal rule, child access, search, printing and deep deletion.
#include "macrolang/symtree.h"
#include "foundation/sanitizers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using lw::NewSymbol;
using lw::Symbol;
namespace K = lw::SymKind;

TEST(SymbolKindName, NamesAndUnknowns)
{
    struct Case {
        int kind;
        const char* name;
    };
    // Codes 71 and 72 share the name "Param", so a name does not always lead back to one code. 81
    // is a gap below 82, while -1 and 83 lie outside the named codes; all three give "Unknown"
    // instead of failing.
    const Case cases[] = {
        {0, "EOF"},         {1, "Error"},     {6, "-"},
        {24, "}"},          {34, ">="},       {35, "colortype"},
        {36, "DecLiteral"}, {42, "Id"},       {51, "StringLiteral"},
        {52, "while"},      {53, "Arg"},      {57, "Decls"},
        {59, "Func Decl"},  {60, "Func ID"},  {61, "Normal Stm"},
        {65, "Op Assign"},  {70, "Op Unary"}, {71, "Param"},
        {72, "Param"},      {74, "Stm List"}, {79, "Var Decl"},
        {80, "Var List"},   {81, "Unknown"},  {82, "Variant"},
        {83, "Unknown"},    {-1, "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(lw::SymbolKindName(c.kind), c.name);
    }
}

TEST(SymbolKindName, TypeWordsAreTheValueTypeCodes)
{
    int count = 0;
    // The sweep reaches one code past each end, -1 and 83. A count of 8 together with the eight
    // codes checked below proves that no other code in that range is a type word.
    for (int k = -1; k <= 83; ++k) count += lw::IsTypeWordKind(k) ? 1 : 0;
    EXPECT_EQ(count, 8);
    for (int k : {35, 38, 44, 45, 46, 47, 49, 50}) EXPECT_TRUE(lw::IsTypeWordKind(k)) << k;
}

TEST(Symbol, TerminalExactlyWhenMadeWithAnImage)
{
    // The kind has no say in this: an Id, which usually carries text, is no terminal when its
    // image is empty, and a Value, usually an inner node, becomes one below through the image "v".
    std::unique_ptr<Symbol> id(NewSymbol(K::Id, "", 3, 0));
    EXPECT_EQ(id->terminal, 0);
    EXPECT_EQ(id->Image(), "");
    EXPECT_EQ(id->Name(), "Id");
    EXPECT_EQ(id->line, 3);

    std::unique_ptr<Symbol> value(NewSymbol(K::Value, "v", 0, 0));
    EXPECT_EQ(value->terminal, 1);
    EXPECT_EQ(value->Image(), "v");
    EXPECT_EQ(value->Name(), "Value");
}

TEST(Symbol, ChildAccessAndParents)
{
    std::unique_ptr<Symbol> root(NewSymbol(K::Value, "", 0, 0));
    // AddChild links the new symbol as the last child, sets its parent and returns it. The tree
    // owns it, so a and b are plain pointers that are good only while root lives.
    Symbol* a = Symbol::AddChild(root.get(), K::LParen, "(", 1, 0);
    Symbol* b = Symbol::AddChild(root.get(), K::Value, "", 2, 0);
    EXPECT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(root->Child(0), a);
    EXPECT_EQ(root->Child(1), b);
    // An index past either end answers null, so a caller can probe for a child without asking for
    // the count first.
    EXPECT_EQ(root->Child(2), nullptr);
    EXPECT_EQ(root->Child(-1), nullptr);
    EXPECT_EQ(a->Child(0), nullptr);  // a terminal has no children
    EXPECT_EQ(a->ChildCount(), 0);
    EXPECT_EQ(a->parent, root.get());
    EXPECT_EQ(b->line, 2);
    EXPECT_EQ(root->parent, nullptr);
}

TEST(Symbol, FindIsPreOrderAndTestsItselfFirst)
{
    std::unique_ptr<Symbol> root(NewSymbol(K::StmList, "", 0, 0));
    // Two Values are placed so that the order of the search shows: one below the first child, the
    // other below the second. A search level by level would not tell them apart, as both lie at
    // the same depth, but pre-order must meet the one under first before it enters inner.
    Symbol* first = Symbol::AddChild(root.get(), K::NormalStm, "", 1, 0);
    Symbol* deep = Symbol::AddChild(first, K::Value, "", 1, 0);
    Symbol* inner = Symbol::AddChild(root.get(), K::StmList, "", 2, 0);
    Symbol* later = Symbol::AddChild(inner, K::Value, "", 2, 0);
    EXPECT_EQ(root->Find(K::StmList), root.get());
    EXPECT_EQ(root->Find(K::Value), deep);  // a child's descendants before the next child
    EXPECT_EQ(inner->Find(K::Value), later);
    // A kind that is nowhere in the tree gives null after the whole tree was searched.
    EXPECT_EQ(root->Find(K::Block), nullptr);
    // A terminal can still be found by its own kind, but it has no children to search further.
    Symbol* semi = Symbol::AddChild(first, K::Semicolon, ";", 1, 0);
    EXPECT_EQ(semi->Find(K::Semicolon), semi);
    EXPECT_EQ(semi->Find(K::Value), nullptr);
}

// Builds "main(){ return f(x); }" as the parse shapes it.
std::unique_ptr<Symbol> ReturnCallTree(Symbol** block)
{
    // Lists are chains: child 0 is the item, child 1 the rest of the list, and an empty list node
    // ends it. The order of the AddChild calls is the order of the children, so swapping two of
    // them changes both the printed text and what Child(n) returns.
    std::unique_ptr<Symbol> root(NewSymbol(K::Decls, "", 0, 0));
    Symbol* func = Symbol::AddChild(root.get(), K::FuncDecl, "", 1, 0);
    Symbol::AddChild(root.get(), K::Decls, "", 1, 0);
    Symbol* id = Symbol::AddChild(func, K::FuncId, "", 1, 0);
    Symbol::AddChild(id, K::Id, "main", 1, 0);
    Symbol::AddChild(func, K::LParen, "(", 1, 0);
    Symbol::AddChild(func, K::RParen, ")", 1, 0);
    *block = Symbol::AddChild(func, K::Block, "", 1, 0);
    // The block handed back points into the tree and must not be used after the returned root is
    // gone.
    Symbol::AddChild(*block, K::LBrace, "{", 1, 0);
    Symbol* list = Symbol::AddChild(*block, K::StmList, "", 1, 0);
    Symbol* stm = Symbol::AddChild(list, K::NormalStm, "", 1, 0);
    Symbol::AddChild(stm, K::Return, "return", 1, 0);
    Symbol* call = Symbol::AddChild(stm, K::Value, "", 1, 0);
    Symbol::AddChild(call, K::Id, "f", 1, 0);
    Symbol::AddChild(call, K::LParen, "(", 1, 0);
    Symbol* arg = Symbol::AddChild(call, K::Value, "", 1, 0);
    Symbol::AddChild(arg, K::Id, "x", 1, 0);
    Symbol::AddChild(call, K::RParen, ")", 1, 0);
    Symbol::AddChild(stm, K::Semicolon, ";", 1, 0);
    // The empty end node of the statement list; it prints as nothing.
    Symbol::AddChild(list, K::StmList, "", 1, 0);
    Symbol::AddChild(*block, K::RBrace, "}", 1, 0);
    return root;
}

TEST(SymbolToText, FunctionLayout)
{
    Symbol* block = nullptr;
    auto root = ReturnCallTree(&block);
    // An opening brace starts a new line one level deeper and is followed by another; a semicolon
    // ends its line and indents the next; a closing brace stands on a line of its own. So after
    // "return f(x);" comes a line of two blanks, left by the semicolon, before the line with the
    // brace.
    const std::string expected = "main()\n  {\n  return f(x);\n  \n  }\n";
    EXPECT_EQ(root->ToText(), expected);
    EXPECT_EQ(root->ToText(), expected);  // the level is back where it was
    EXPECT_EQ(block->ToText(), "\n  {\n  return f(x);\n  \n  }\n");
    Symbol* stm = root->Find(K::NormalStm);
    // Printed by itself a statement starts at level 0, so no indent follows its newline, unlike
    // inside the block.
    EXPECT_EQ(stm->ToText(), "return f(x);\n");
    // Child 1 of the statement is the call, whose children are f, the parenthesis, the argument x
    // and the closing parenthesis; child 2 is the argument.
    EXPECT_EQ(stm->Child(1)->Child(2)->ToText(), "x");
    EXPECT_EQ(root->Find(K::StmList)->Child(1)->ToText(), "");
}

TEST(SymbolToText, JoinsWordsAndStripsImages)
{
    struct Case {
        const char* name;
        const char* left;
        const char* right;
        const char* text;
    };
    // A blank goes between two images only where a letter or digit meets a letter or digit; an
    // underscore or a byte above ASCII does not count. The images are stripped before that test,
    // so " \t b \n" after a gives "a b" with a single blank.
    const Case cases[] = {
        {"letters", "double", "x", "double x"},
        {"digits", "a", "1", "a 1"},
        {"operator", "a", "+", "a+"},
        {"underscore no join", "a", "_b", "a_b"},
        {"stripped blanks", "a", " \t b \n", "a b"},
        {"high byte", "a", "\xe9", "a\xe9"},
        {"semicolon", "x", ";", "x;\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Symbol> root(NewSymbol(K::Value, "", 0, 0));
        // Both children are made as Id, even for "+" and ";", so the spacing and the line break
        // after the semicolon come from the image and not from the kind.
        Symbol::AddChild(root.get(), K::Id, c.left, 0, 0);
        Symbol::AddChild(root.get(), K::Id, c.right, 0, 0);
        EXPECT_EQ(root->ToText(), c.text);
    }
}

TEST(SymbolToText, NestedBracesIndentTwoBlanksPerLevel)
{
    std::unique_ptr<Symbol> root(NewSymbol(K::Block, "", 0, 0));
    Symbol::AddChild(root.get(), K::LBrace, "{", 0, 0);
    Symbol* inner = Symbol::AddChild(root.get(), K::Block, "", 0, 0);
    Symbol::AddChild(inner, K::LBrace, "{", 0, 0);
    Symbol::AddChild(inner, K::Semicolon, ";", 0, 0);
    Symbol::AddChild(inner, K::RBrace, "}", 0, 0);
    Symbol::AddChild(root.get(), K::RBrace, "}", 0, 0);
    // The outer braces stand at two blanks and the inner ones at four. The closing inner brace
    // drops the level before its newline, which leaves the line of two blanks ahead of the outer
    // closing brace.
    EXPECT_EQ(root->ToText(), "\n  {\n  \n    {\n    ;\n    \n    }\n  \n  }\n");
}

// A right-nested chain of statement lists, one level per statement, as long bodies give.
std::unique_ptr<Symbol> DeepList(int depth)
{
    std::unique_ptr<Symbol> root(NewSymbol(K::StmList, "", 0, 0));
    // Moves down to the newest list node, so each round hangs its statement and the next list one
    // level deeper.
    Symbol* at = root.get();
    for (int i = 0; i < depth; ++i) {
        Symbol* stm = Symbol::AddChild(at, K::NormalStm, "", i, 0);
        Symbol::AddChild(stm, K::Semicolon, ";", i, 0);
        at = Symbol::AddChild(at, K::StmList, "", i, 0);
    }
    // The only Id of the tree, at its very bottom: a search for it has to pass all the statements
    // first.
    Symbol::AddChild(at, K::Id, "end", depth, 0);
    return root;
}

TEST(Symbol, DeepTreesPrintSearchAndDeleteWithoutRecursion)
{
    // Deep enough that a print, search or deletion calling itself once per level would be likely
    // to run out of stack.
    const int depth = 200000;
    auto root = DeepList(depth);
    Symbol* end = root->Find(K::Id);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->line, depth);
    const std::string text = root->ToText();
    // Each statement prints as a semicolon and a newline, two characters, and the last three are
    // "end": 400003 in all.
    EXPECT_EQ(text.size(), static_cast<size_t>(depth) * 2 + 3);
    EXPECT_EQ(text.substr(text.size() - 5), ";\nend");
    root.reset();  // must not exhaust the stack
}

// Grafting links symbols of one tree under a symbol of another: the children keep their order, the
// symbol they were taken from is left without children, their parent links are left to the caller,
// and a terminal takes no children.
TEST(Symbol, GraftingLinksKeepTheOrderOfChildren)
{
    struct Case {
        const char* name;
        std::function<void(Symbol* host, Symbol* donor)> act;
        const char* hostText;
        const char* donorText;
    };
    // Each case starts with host holding "own" and donor holding "a b"; the two texts are what
    // each prints afterwards.
    const Case cases[] = {
        {"children taken after those the host has",
         [](Symbol* host, Symbol* donor) { host->MoveChildrenFrom(donor); }, "own a b", ""},
        {"children given back", [](Symbol* host, Symbol* donor) { donor->MoveChildrenFrom(host); }, "",
         "a b own"},
        {"cleared and linked in another order",
         [](Symbol* host, Symbol* donor) {
             // AppendChild only adds a link: the donor still lists a and b in their old order
             // while the host shows them reversed. MoveChildrenFrom, in contrast, empties the
             // symbol it takes from.
             host->ClearChildren();
             host->AppendChild(donor->Child(1));
             host->AppendChild(donor->Child(0));
         },
         "b a", "a b"},
        {"taken and taken away again",
         [](Symbol* host, Symbol* donor) {
             // Moving back is no undo: the second move takes all the children the host has by
             // then, its own included, and so the donor ends with "own a b" and the host with
             // nothing.
             host->MoveChildrenFrom(donor);
             donor->MoveChildrenFrom(host);
         },
         "", "own a b"},
        {"from itself", [](Symbol* host, Symbol*) { host->MoveChildrenFrom(host); }, "own", "a b"},
        {"a terminal takes nothing",
         [](Symbol*, Symbol* donor) {
             // Child a has an image and so is a terminal. All three calls must leave it without
             // children, and the move must not empty the donor either.
             Symbol* a = donor->Child(0);
             a->AppendChild(donor->Child(1));
             a->MoveChildrenFrom(donor);
             a->ClearChildren();
         },
         "own", "a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Symbol> host(NewSymbol(K::StmList, "", 0, 0));
        std::unique_ptr<Symbol> donor(NewSymbol(K::StmList, "", 0, 0));
        Symbol::AddChild(host.get(), K::Id, "own", 0, 0);
        Symbol* a = Symbol::AddChild(donor.get(), K::Id, "a", 1, 0);
        Symbol::AddChild(donor.get(), K::Id, "b", 1, 0);
        c.act(host.get(), donor.get());
        EXPECT_EQ(host->ToText(), c.hostText);
        EXPECT_EQ(donor->ToText(), c.donorText);
        // Holds even in the cases where a now hangs under the host: linking never touches the
        // parent, so code that climbs by parent still arrives at the donor.
        EXPECT_EQ(a->parent, donor.get());
        EXPECT_EQ(a->Image(), "a");
        EXPECT_EQ(a->ChildCount(), 0);
    }
}

// A symbol read after its tree was freed is a use after free that the sanitizer build reports.
TEST(SymbolDeathTest, ASymbolReadAfterItsTreeIsFreedIsReported)
{
#if !LW_ADDRESS_SANITIZER
    // In other builds reading freed memory is undefined and need not end the process, so there
    // would be no death to expect.
    GTEST_SKIP() << "only the sanitizer build sees freed memory";
#else
    // The statement runs in a child process that must die with this report in its error output.
    // The volatile variable keeps the compiler from dropping a read whose result is not used.
    EXPECT_DEATH(
        {
            std::unique_ptr<Symbol> root(NewSymbol(K::Decls, "", 0, 0));
            Symbol* deep =
                Symbol::AddChild(Symbol::AddChild(root.get(), K::Value, "", 1, 0), K::Id, "x", 2, 0);
            root.reset();
            volatile int line = deep->line;
            (void)line;
        },
        "heap-use-after-free");
#endif
}

}  // namespace
