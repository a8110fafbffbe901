// The head of the macro: global declarations with their array sizes, the VarCode blocks, the body of
// initCode(), the language guard and the symbol section of main().
#include "foundation/numbers.h"
#include "macrowriter/sections.h"
#include "model/definitions.h"
#include "model/project.h"

namespace lw {

namespace {

// The texts of one field of every definition, measurement kinds first, each followed by a line end.
template <typename Field>
std::string DefinitionTexts(Field field)
{
    std::string text;
    // The list order fixes the order of the text: whatever the measurement kinds contribute stands
    // before anything from the point kinds. Null definitions and empty fields add nothing, not
    // even a blank line.
    for (const DefinitionList* list : {&MeasureWidgetList, &PointWidgetList})
        for (const DefinitionClass* definition : *list)
            if (definition && !field(*definition).empty()) text += field(*definition) + "\n";
    return text;
}

}  // namespace

int PieceCount(const BufferedDrawing& drawing)
{
    return ListCount(drawing.project().Pieces);
}

std::string WriteDeclarations(BufferedDrawing& drawing)
{
    const LoomwiseDataClass& project = drawing.project();
    const std::string p = IntToText(PieceCount(drawing));
    const std::string x = IntToText(project.PointArraySize());
    const int objects = project.CountDistinctObjects();
    // The count is kept on the drawing as well as written into the text, so calling this changes
    // the drawing. It is at least 1: a project without objects still declares Obj[1], HideObj[1]
    // and Mrk[1] rather than arrays of size zero.
    drawing.ObjectCount = objects > 0 ? objects : 1;
    const std::string n = IntToText(drawing.ObjectCount);
    const std::string m = IntToText(static_cast<long long>(project.Measurements.size()));
    const std::string t = IntToText(project.MaxTableSize());
    std::string text =
        "  double lang, index, done, offset_value, marker_count;\n  double Flow[" + p + "];\n  double x[" +
        x + "],y[" + x + "];\n  double metric;\n  object Obj[" + n + "];\n  double HideObj[" + n +
        "];\n  selection current_selection;\n  point current_point;\n  object current_object;\n"
        "  object Mrk[" +
        n + "];\n  double temp;\n  double do_counter, do_max, do_logic;\n  double Var[" + m +
        "];\n  double Table[" + t + "];\n";
    return text + DefinitionTexts([](const DefinitionClass& d) -> const std::string& { return d.CodeVars; });
}

std::string WriteVarCode(const BufferedDrawing& drawing)
{
    std::string text;
    for (const pMacPointType& block : drawing.project().VarCode)
        if (block) text += block->CodeData + "\n";
    return text;
}

std::string WriteWidgetInitCode()
{
    return DefinitionTexts([](const DefinitionClass& d) -> const std::string& { return d.CodeInit; });
}

std::string WriteLanguageGuard()
{
    std::string text = "  if (";
    // Each comparison after the first opens a parenthesis that stays open, so n = 1 to 6 leaves
    // six, closed after the loop together with the one of the "if" itself. Changing the upper
    // bound means changing that six too. In the macro, lang = 3 fails its own comparison and is
    // kept, while lang = 7 passes all seven and becomes 0.
    for (int n = 0; n <= 6; ++n) {
        if (n > 0) text += " && (";
        text += " (lang != " + IntToText(n) + ")";
    }
    text += std::string(6, ')') + ")\n    {\n    lang=0;\n    }\n";
    return text;
}

std::string WriteLoadSymbolCalls()
{
    return std::string();
}

}  // namespace lw
