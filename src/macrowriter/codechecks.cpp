// The code of one object, point or measurement parsed into a symbol tree and the item's splice record
// filled with the statement list of its main function; syntax errors of item code are shown here.
#include "foundation/errors.h"
#include "macrolang/parse.h"
#include "macrowriter/sections.h"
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
    if (object.Modifier.tree && object.Modifier.list && code == object.ModifierCode) return object.Modifier;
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

SymbolModifier ParseItemCode(BufferedDrawing& drawing, const std::shared_ptr<LoomwiseRoot>& item,
                             StyleTree* style)
{
    std::string code = item->IsMeasure()
                           ? MeasureCode(drawing, style, static_cast<MeasureType&>(*item), nullptr, true)
                           : PointCodeAndMeasures(drawing, style, static_cast<MacPointType&>(*item));
    if (IsBlank(code)) code.assign(1, ';');
    std::shared_ptr<Symbol> root;
    Symbol* list = ParseMain(code, root);
    if (!list) {
        std::string message = item->IsMeasure() ? "Error in Measurement " : "Error in Point ";
        message.append(item->Name);
        if (theDisplay) theDisplay->ShowMessage(message, "Get Code Error");
        throw LWError("Parser Error");
    }
    SymbolModifier record;
    record.InitForItem(item.get(), root.get(), list);
    record.tree = std::move(root);
    item->Modifier = record;
    return record;
}

}  // namespace lw
