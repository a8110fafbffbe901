// The code of one object, point or measurement parsed into a symbol tree and the item's splice record
// filled with the statement list of its main function; syntax errors of item code are shown here.
#include "foundation/errors.h"
#include "macrolang/parse.h"
#include "macrowriter/sections.h"
#include "model/display.h"
#include "model/objects.h"
#include "model/project.h"

#include <unordered_map>

namespace lw {

namespace {

// The parsed trees that the splice records point into, one per object or item: a new parse of the
// same owner replaces (and frees) the tree of the previous one.
std::unordered_map<const void*, std::unique_ptr<Symbol>>& SpliceTrees()
{
    static std::unordered_map<const void*, std::unique_ptr<Symbol>> trees;
    return trees;
}

// "main(){" + code + "}" parsed; the statement list of main's body, or null on a syntax error.
Symbol* ParseMain(const std::string& code, std::unique_ptr<Symbol>& root)
{
    bool syntaxError = false;
    root = ParseMacroText("main(){\n" + code + "\n}", syntaxError);
    if (syntaxError || !root) return nullptr;
    Symbol* block = root->Find(SymKind::Block);
    return block ? block->Find(SymKind::StmList) : nullptr;
}

SymbolModifier RecordFor(Symbol* root, Symbol* list)
{
    SymbolModifier record;
    record.root = root;
    record.list = list;
    record.first = list->Child(0);
    record.rest = list->Child(1);
    Symbol* tail = list;
    while (tail->ChildCount() > 0) tail = tail->Child(tail->ChildCount() - 1);
    record.tail = tail;
    return record;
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
    std::unique_ptr<Symbol> root;
    Symbol* list = ParseMain(WriteObject(drawing, style, object), root);
    if (!list) return SymbolModifier{};
    SymbolModifier record = RecordFor(root.get(), list);
    record.object = &object;
    object.Modifier = record;
    SpliceTrees()[&object] = std::move(root);
    return record;
}

SymbolModifier ParseItemCode(BufferedDrawing& drawing, const std::shared_ptr<LoomwiseRoot>& item,
                             StyleTree* style)
{
    std::string code = item->IsMeasure()
                           ? MeasureCode(drawing, style, static_cast<MeasureType&>(*item), nullptr, true)
                           : PointCodeAndMeasures(drawing, style, static_cast<MacPointType&>(*item));
    if (IsBlank(code)) code.assign(1, ';');
    std::unique_ptr<Symbol> root;
    Symbol* list = ParseMain(code, root);
    if (!list) {
        std::string message = item->IsMeasure() ? "Error in Measurement " : "Error in Point ";
        message.append(item->Name);
        if (theDisplay) theDisplay->ShowMessage(message, "Get Code Error");
        throw LWError("Parser Error");
    }
    SymbolModifier record = RecordFor(root.get(), list);
    record.item = item.get();
    item->Modifier = record;
    SpliceTrees()[item.get()] = std::move(root);
    return record;
}

}  // namespace lw
