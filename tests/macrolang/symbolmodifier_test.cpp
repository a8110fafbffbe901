// Splice records: the records made from statement lists, fragments grafted at a template function's body
// and taken away again by the protocol, seen through the printed text and the identity of every node;
// the order in which grafted code runs; the orders of removal that do not restore the template.
#include "macrolang/symbolmodifier.h"
#include "macrolang/hostservicesheadless.h"
#include "macrolang/interp.h"
#include "macrolang/parse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lw {
namespace {

// A program whose function T is the template; main calls it.
std::string Program(const std::string& templateBody)
{
    return "double v;\nmain()\n{\n  T();\n}\nT()\n{\n" + templateBody + "\n}\n";
}

// The head statement list of the body of the first function named name.
Symbol* BodyList(Symbol* root, const std::string& name)
{
    for (Symbol* decls = root; decls && decls->ChildCount() > 0; decls = decls->Child(1)) {
        Symbol* declaration = decls->Child(0);
        if (!declaration || declaration->kind != SymKind::FuncDecl) continue;
        Symbol* id = declaration->Child(0)->Find(SymKind::Id);
        if (id && id->Image() == name) return declaration->Find(SymKind::Block)->Find(SymKind::StmList);
    }
    return nullptr;
}

// A fragment parsed as the body of main, with its record.
struct Fragment {
    std::unique_ptr<Symbol> root;
    SymbolModifier record;
};

Fragment MakeFragment(const std::string& code)
{
    Fragment fragment;
    bool syntaxError = false;
    fragment.root = ParseMacroText("main(){\n" + code + "\n}", syntaxError);
    EXPECT_FALSE(syntaxError) << code;
    fragment.record.Init(fragment.root.get(), BodyList(fragment.root.get(), "main"));
    return fragment;
}

// Every node of the tree with its children, in pre-order: equal snapshots hold the same nodes in the
// same places.
using Snapshot = std::vector<std::pair<const Symbol*, std::vector<Symbol*>>>;

void Take(const Symbol* node, Snapshot& snapshot)
{
    std::vector<Symbol*> children;
    for (int i = 0; i < node->ChildCount(); ++i) children.push_back(node->Child(i));
    snapshot.emplace_back(node, children);
    for (const Symbol* child : children) Take(child, snapshot);
}

Snapshot TakeSnapshot(const Symbol* node)
{
    Snapshot snapshot;
    Take(node, snapshot);
    return snapshot;
}

// The protocol: a cursor and its origin, each fragment spliced and made the cursor.
SymbolModifier GraftAll(Symbol* root, Symbol* list, std::vector<Fragment>& fragments)
{
    SymbolModifier target;
    target.Init(root, list);
    const SymbolModifier origin = target;
    for (Fragment& fragment : fragments) {
        SymbolModifier::Splice(target, fragment.record);
        target = fragment.record;
    }
    return origin;
}

void UngraftAll(const SymbolModifier& origin, std::vector<Fragment>& fragments)
{
    for (Fragment& fragment : fragments) SymbolModifier::Unsplice(origin, fragment.record);
}

TEST(SymbolModifierTest, RecordsOfListsAndTheirMarks)
{
    struct Case {
        const char* name;
        const char* code;
        bool empty;       // first and rest are null, the list is its own tail
        bool restIsTail;  // one statement: the rest is the empty end node
    } const cases[] = {
        {"empty body", "", true, false},
        {"one statement", "v = 7;", false, true},
        {"two statements", "v = 1;\nv = 2;", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fragment fragment = MakeFragment(c.code);
        const SymbolModifier& record = fragment.record;
        EXPECT_EQ(record.root, fragment.root.get());
        EXPECT_EQ(record.first, record.list->Child(0));
        EXPECT_EQ(record.rest, record.list->Child(1));
        EXPECT_EQ(record.first == nullptr, c.empty);
        EXPECT_EQ(record.tail == record.list, c.empty);
        EXPECT_EQ(record.rest != nullptr && record.rest == record.tail, c.restIsTail);
        EXPECT_EQ(record.tail->ChildCount(), 0);
        EXPECT_EQ(record.tail->kind, SymKind::StmList);
        EXPECT_EQ(record.item, nullptr);
        EXPECT_EQ(record.object, nullptr);
        EXPECT_EQ(record.names, nullptr);
        EXPECT_EQ(record.style, nullptr);

        // Init clears the marks another initialiser set.
        SymbolModifier marked = record;
        auto names = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"A"});
        marked.InitForStyle(nullptr, names, record.root, record.list);
        EXPECT_EQ(marked.names, names);
        EXPECT_EQ(marked.tail, record.tail);
        marked.Init(record.root, record.list);
        EXPECT_EQ(marked.names, nullptr);
    }
}

// Three fragments with nested blocks, and a fragment of one statement, grafted at an empty and at a
// non-empty template body: the template prints its own statements, then the fragments' in splice order;
// afterwards every node of the template and of the fragments is where it was.
TEST(SymbolModifierTest, ProtocolGraftsInOrderAndRestoresEveryNode)
{
    const std::vector<std::string> fragmentCodes = {
        "v = 1;\nif (v == 1) { v = v + 1; } else { v = 0; }",
        "while (v < 5) { if (v > 2) { v = v + 2; } else { v = v + 1; } }",
        "{ v = v * 2; }",
        "v = v + 7;",
    };
    struct Case {
        const char* name;
        const char* body;
        std::vector<size_t> fragments;  // indexes into fragmentCodes
    } const cases[] = {
        {"empty template, three nested fragments", "", {0, 1, 2}},
        {"empty template, one statement", "", {3}},
        {"template with statements, all fragments", "v = 100;\nv = v - 1;", {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool syntaxError = false;
        std::unique_ptr<Symbol> program = ParseMacroText(Program(c.body), syntaxError);
        ASSERT_FALSE(syntaxError);
        Symbol* list = BodyList(program.get(), "T");
        Symbol* block = list->parent;
        const Snapshot before = TakeSnapshot(program.get());
        const std::string text = block->ToText();

        std::vector<Fragment> fragments;
        std::string expected = c.body;
        for (size_t n : c.fragments) {
            fragments.push_back(MakeFragment(fragmentCodes[n]));
            expected += "\n" + fragmentCodes[n];
        }
        std::vector<Snapshot> fragmentsBefore;
        for (const Fragment& fragment : fragments)
            fragmentsBefore.push_back(TakeSnapshot(fragment.root.get()));

        const SymbolModifier origin = GraftAll(program.get(), list, fragments);
        EXPECT_EQ(block->ToText(), MakeFragment(expected).record.list->parent->ToText());

        UngraftAll(origin, fragments);
        EXPECT_EQ(block->ToText(), text);
        EXPECT_EQ(TakeSnapshot(program.get()), before);
        for (size_t n = 0; n < fragments.size(); ++n) {
            EXPECT_EQ(TakeSnapshot(fragments[n].root.get()), fragmentsBefore[n]) << n;
            EXPECT_EQ(fragments[n].record.tail->ChildCount(), 0);
        }
    }
}

TEST(SymbolModifierTest, OnlyTheProtocolsOrderRestoresTheTemplate)
{
    struct Case {
        const char* name;
        bool newestFirst;
        bool advancedTarget;
    } const cases[] = {
        {"newest first", true, false},
        {"with the advanced target", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool syntaxError = false;
        std::unique_ptr<Symbol> program = ParseMacroText(Program("v = 1;"), syntaxError);
        Symbol* list = BodyList(program.get(), "T");
        const std::string text = list->parent->ToText();
        std::vector<Fragment> fragments;
        for (const char* code : {"v = 2;", "v = 3;", "v = 4;"}) fragments.push_back(MakeFragment(code));
        const SymbolModifier origin = GraftAll(program.get(), list, fragments);
        const SymbolModifier& removal = c.advancedTarget ? fragments.back().record : origin;
        if (c.newestFirst)
            for (auto it = fragments.rbegin(); it != fragments.rend(); ++it)
                SymbolModifier::Unsplice(removal, it->record);
        else
            UngraftAll(removal, fragments);
        EXPECT_NE(list->parent->ToText(), text);
        // Every tail emptied, so that each node has one owner again and every tree is freed once.
        origin.tail->ClearChildren();
        for (Fragment& fragment : fragments) fragment.record.tail->ClearChildren();
        EXPECT_EQ(list->parent->ToText(), text);
    }
}

double RunGrafted(std::vector<std::string> codes)
{
    auto macro = std::make_unique<ParseMacro>(
        kSteppedOption, Program(""), std::make_shared<HeadlessGraphics>(), std::make_shared<HeadlessSystem>(),
        std::make_shared<HeadlessRunCommand>());
    macro->ResetAndRunMain();
    std::vector<Fragment> fragments;
    for (const std::string& code : codes) fragments.push_back(MakeFragment(code));
    const SymbolModifier origin = GraftAll(macro->Root(), BodyList(macro->Root(), "T"), fragments);
    macro->CallFunction("T");
    while (macro->Step()) {
    }
    EXPECT_FALSE(macro->Stopped()) << macro->ErrorText();
    UngraftAll(origin, fragments);
    const ValueRef v = macro->GetArrayElement("v", 0, nullptr);
    return v ? v->AsNumber() : -1;
}

TEST(SymbolModifierTest, GraftsRunInSpliceOrder)
{
    EXPECT_EQ(RunGrafted({"v = 1;", "v = 2;", "v = 3;"}), 3);
    EXPECT_EQ(RunGrafted({"v = 3;", "v = 1;", "v = v * 10 + 2;"}), 12);
}

}  // namespace
}  // namespace lw
