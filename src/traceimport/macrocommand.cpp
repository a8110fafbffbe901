// The MACRO entry: the piece lists and the drawing positions of the objects that the macro drew.
#include "traceimport/macrocommand.h"

#include "foundation/numbers.h"
#include "model/popups.h"
#include "model/project.h"

#include <unordered_set>

namespace lw {

namespace {

// While it lives the popups appended to the project's list are the import's own: they go again when
// it ends, however it ends, so that the list holds what it held before (a macro made later builds its
// popups afresh and would offer these twice).
class OwnPopups {
public:
    explicit OwnPopups(LoomwiseDataClass& project) : m_project(project)
    {
        for (PopupData* popup : project.Popups) m_before.insert(popup);
    }
    ~OwnPopups()
    {
        std::vector<PopupData*> added;
        for (PopupData* popup : m_project.Popups)
            if (!m_before.count(popup)) added.push_back(popup);
        for (PopupData* popup : added) m_project.Popups.Detach(popup, true);
    }
    OwnPopups(const OwnPopups&) = delete;
    OwnPopups& operator=(const OwnPopups&) = delete;

private:
    LoomwiseDataClass& m_project;
    std::unordered_set<const PopupData*> m_before;
};

// 3. Every piece's root style and the leaf that the macro drew: the one its choice names when the root
// has two or more children (the choices are counted over those pieces only), else the first leaf.
void ReadPieces(CommandType& command)
{
    LoomwiseDataClass& project = *GetProject();
    const OwnPopups popups(project);
    int32_t k = 0;
    for (PieceType* piece : project.Pieces) {
        if (!piece) continue;
        piece->RebuildPopups();
        command.RootStyles.push_back(piece->Root);
        const int32_t n = piece->TopStyleCount() > 1 ? MacroStyleChoice(command, k++) : 0;
        command.DrawnStyles.push_back(piece->StyleAt(n, true));
    }
}

// 4. Per drawn style, the objects whose "HiddenObjects" number is 0; the others are noted as hidden.
void ReadVisibleObjects(CommandType& command)
{
    command.StyleObjectLists.clear();  // a drawing run before this one no longer stands
    command.HiddenByMacro.clear();
    std::size_t h = 0;
    for (StyleTree* style : command.DrawnStyles) {
        std::vector<ObjectType*>& visible = command.StyleObjectLists.emplace_back();
        if (!style) continue;
        for (ObjectType* object : style->Data.Objects) {
            if (!object) continue;
            if (command.Trace.HiddenObjectAt(h++) == 0)
                visible.push_back(object);
            else
                command.HiddenByMacro.insert(object);
        }
    }
}

}  // namespace

void ImportMacroCommand(CommandType& command)
{
    if (command.Trace.ObjectCount(TraceDrawing::End) == 0) return;
    command.DrawnStyles.clear();
    command.RootStyles.clear();
    ReadPieces(command);
    ReadVisibleObjects(command);
}

int32_t MacroStyleChoice(const CommandType& command, int32_t k)
{
    const std::string index = IntToText(k);
    const YamlNode& inputs = TraceChild(command.Trace.CurrentEntry(), "Inputs");
    for (std::size_t i = 0; i < inputs.Count(); ++i) {
        const YamlNode& input = *inputs.items[i];
        const YamlNode* type = FindTraceKey(input, "Type");
        const YamlNode* number = FindTraceKey(input, "Index");
        if (type && number && type->AsString() == "Macro Style" && number->AsString() == index)
            return ReadWhole(TraceChild(input, "Value"));
    }
    return 0;
}

}  // namespace lw
