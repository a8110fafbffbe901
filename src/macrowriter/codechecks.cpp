// The code of one object, point or measurement parsed into a symbol tree and the item's splice record
// filled with the statement list of its main function; syntax errors of item code are shown here.
#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "macrolang/parse.h"
#include "macrowriter/codecaches.h"
#include "macrowriter/sections.h"
#include "macrowriter/translation.h"
#include "model/display.h"
#include "model/objects.h"
#include "model/project.h"

#include <memory>

namespace lw {

namespace {

// "main(){" + code + "}" parsed into root; the statement list of main's body, or null on a syntax error.
Symbol* ParseMain(const std::string& code, std::shared_ptr<Symbol>& root)
{
    bool syntaxError = false;
    root = ParseMacroText("main(){\n" + code + "\n}", syntaxError);
    if (syntaxError || !root) return nullptr;
    Symbol* block = root->Find(SymKind::Block);
    return block ? block->Find(SymKind::StmList) : nullptr;
}

// The tree that the code parses into, for a check of a kept one.
std::shared_ptr<Symbol> FreshTree(const std::string& code)
{
    std::shared_ptr<Symbol> root;
    ParseMain(code, root);
    return root;
}

// The code as the program's parser meets it: inside main's body, one line below the first.
ParseOutcome ParseInMain(const std::string& code)
{
    return ParseMacroProgram("main(){\n" + code + "\n}");
}

// "line L: reason" of a parse that failed inside main's body.
Message WhereInCode(const ParseOutcome& parsed)
{
    const int line = parsed.errorLine > 1 ? parsed.errorLine - 1 : 1;
    return "line " + Number(line) + ": " + parsed.reason;
}

bool IsBlank(const std::string& code)
{
    for (const char c : code)
        if (static_cast<unsigned char>(c) > 32) return false;
    return true;
}

}  // namespace

SymbolModifier ParseObjectCode(BufferedDrawing& drawing, ObjectType& object, StyleTree* style)
{
    std::string code = WriteObject(drawing, style, object);
    // Objects run at every evaluation: the tree of unchanged code is kept instead of parsed again.
    if (object.Modifier.list && KeptTreeServes(
                                    code, object.ModifierCode, object.Modifier.tree.get(),
                                    [&code] { return FreshTree(code); }, "an object"))
        return object.Modifier;
    std::shared_ptr<Symbol> root;
    Symbol* list = ParseMain(code, root);
    if (!list) return SymbolModifier{};
    SymbolModifier record;
    record.InitForObject(&object, root.get(), list);
    record.tree = std::move(root);  // the previous tree goes with the object's previous record
    object.Modifier = record;
    object.ModifierCode = std::move(code);
    return record;
}

Message OwnCodeErrorPlace(const LoomwiseRoot& item, StyleTree* style)
{
    if (item.IsMeasure()) return {};
    const auto& point = static_cast<const MacPointType&>(item);
    if (point.GetType() != kCodeKind) return {};
    const ParseOutcome own = ParseInMain(NewLWParseMacro(style)->TranslateCode(point.CodeData));
    return own.syntaxError() ? WhereInCode(own) : Message();
}

Message CodeErrorPlace(const LoomwiseRoot& item, StyleTree* style, const std::string& code)
{
    // A code point's own code, parsed alone, tells the line within what the designer typed;
    // when it parses alone, or the item has no code of its own, the fault lies in what was written
    // for the item, whose lines the designer never saw: the reason alone is told.
    if (Message own = OwnCodeErrorPlace(item, style); !own.Empty()) return own;
    const ParseOutcome whole = ParseInMain(code);
    return whole.syntaxError() ? whole.reason : Message("syntax error");
}

namespace {

// The room an item's code is written into: the last item's, handed back when its code served, so that
// an evaluation's unchanged items write their code without making room for it each time.
std::string& SpareCodeRoom()
{
    thread_local std::string room;
    return room;
}

// The item's code in `code`: a measurement's written into the room it holds already.
void WriteItemCode(std::string& code, BufferedDrawing& drawing, LoomwiseRoot& item, StyleTree* style)
{
    if (item.IsMeasure()) {
        code.clear();
        AppendMeasureCode(code, drawing, style, static_cast<MeasureType&>(item), nullptr, true);
    } else {
        code = PointCodeAndMeasures(drawing, style, static_cast<MacPointType&>(item));
    }
    if (IsBlank(code)) code.assign(1, ';');
}

}  // namespace

SymbolModifier ParseItemCode(BufferedDrawing& drawing, const std::shared_ptr<LoomwiseRoot>& item,
                             StyleTree* style)
{
    std::string code = std::move(SpareCodeRoom());  // held here while the writing may come back in
    WriteItemCode(code, drawing, *item, style);
    // An item is grafted at most once per evaluation, so the tree of its unchanged code serves the next
    // one, as an object's does; a measurement's code may differ from one style to the next, and its tree
    // serves only the same text.
    if (item->Modifier.list && item->Modifier.item == item.get() &&
        KeptTreeServes(
            code, item->ModifierCode, item->Modifier.tree.get(), [&code] { return FreshTree(code); },
            item->IsMeasure() ? "a measurement" : "a point")) {
        SpareCodeRoom() = std::move(code);
        return item->Modifier;
    }
    std::shared_ptr<Symbol> root;
    Symbol* list = ParseMain(code, root);
    if (!list) {
        const Message message =
            (item->IsMeasure() ? Message("Error in Measurement ") : Message("Error in Point ")) +
            Quote(item->Name) + "\n" + CodeErrorPlace(*item, style, code);
        if (theDisplay) theDisplay->ShowMessage(message, "Get Code Error");
        throw LWError("Parser Error");
    }
    SymbolModifier record;
    record.InitForItem(item.get(), root.get(), list);
    record.tree = std::move(root);
    item->Modifier = record;
    item->ModifierCode.swap(code);  // the earlier code's room is the next item's
    SpareCodeRoom() = std::move(code);
    return record;
}

}  // namespace lw
