// The custom code commands: new, edit and delete of a block of the declarations, the functions or
// the initialisation code.
#include "app/customcode.h"

#include "app/mainwindow.h"

#include "foundation/failuretext.h"
#include "macrowriter/macrocheck.h"

#include "model/points.h"
#include "model/project.h"

#include <optional>
#include <string>

namespace lw {

const CustomCodeList kCustomCodeLists[3] = {
    {&LoomwiseDataClass::VarCode, "NewVarCode", "EditVarCode", "DeleteVarCode", "New Declaration",
     "Edit Declaration", "Delete Declaration"},
    {&LoomwiseDataClass::FuncCode, "NewFuncCode", "EditFuncCode", "DeleteFuncCode", "", "Edit Function",
     "Delete Function"},
    {&LoomwiseDataClass::InitCode, "NewInitCode", "EditInitCode", "DeleteInitCode", "New Initialization",
     "Edit Initialization", "Delete Initialization"},
};

namespace {

// The block name chosen from the list's pick list; empty when the list was not confirmed.
std::string ChooseBlock(LWDisplay& display, const CodeList& list, const std::string& caption)
{
    display.ListCreate(caption);
    for (const pMacPointType& block : list)
        if (block) display.ListAdd(block->Name);
    const std::string chosen = display.ListShow() ? display.ListSelectedText() : std::string();
    display.ListFree();
    return chosen;
}

// A block that the parser refuses is kept as typed; the designer is told where, before the macro is.
void WarnIfUnparsable(LWDisplay& display, const CustomCodeList& row, const MacPointType& block)
{
    const CodeBlockKind kind = row.list == &LoomwiseDataClass::VarCode    ? CodeBlockKind::Declaration
                               : row.list == &LoomwiseDataClass::FuncCode ? CodeBlockKind::Function
                                                                          : CodeBlockKind::Initialization;
    std::optional<SyntaxFault> fault;
    try {
        fault = CheckCodeBlockSyntax(kind, block);
    } catch (const std::exception& error) {
        // Memory ran out in the check: said as such, and the block is kept all the same.
        display.ShowError(FailureText(error) + "\nThe code is kept as typed.");
        return;
    }
    if (fault)
        display.ShowMessage(SyntaxFaultText(*fault, fault->origin) + "\nThe code is kept as typed.",
                            "Syntax Error");
}

}  // namespace

bool NewCodeBlock(LWDisplay& display, LoomwiseDataClass& project, const CustomCodeList& row)
{
    CodeList& list = project.*row.list;
    const pMacPointType block = MakePoint(kStartKind);
    block->SetNameRaw("");
    block->SetType(kCodeKind, false);
    if (!display.EditStraightCode(block, &list, row.newCaption)) return false;
    WarnIfUnparsable(display, row, *block);
    list.push_back(block);
    project.InitDef();
    return true;
}

bool EditCodeBlock(LWDisplay& display, LoomwiseDataClass& project, const CustomCodeList& row)
{
    CodeList& list = project.*row.list;
    const std::string chosen = ChooseBlock(display, list, row.editCaption);
    bool changed = false;
    if (!chosen.empty()) {
        const CodeList matches = list;  // the editor may not change the list, but walk a copy anyway
        for (const pMacPointType& block : matches)
            if (block && block->Name == chosen && display.EditStraightCode(block, &list, "")) {
                WarnIfUnparsable(display, row, *block);
                changed = true;
            }
    }
    project.InitDef();
    return changed;
}

bool DeleteCodeBlock(LWDisplay& display, LoomwiseDataClass& project, const CustomCodeList& row)
{
    CodeList& list = project.*row.list;
    const std::string chosen = ChooseBlock(display, list, row.deleteCaption);
    pMacPointType found;
    if (!chosen.empty())
        for (const pMacPointType& block : list)
            if (block && block->Name == chosen) {
                found = block;
                break;
            }
    if (!found) return false;
    list.Remove(found);
    project.InitDef();
    return true;
}

// A command that changed a list marks the project modified and recalculates with the new code.
void TForm1::NewVarCodeButtonClick()
{
    if (NewCodeBlock(*theDisplay, *GetProject(), kCustomCodeLists[0])) RefreshAll();
}
void TForm1::NewFunctionCodeMenuClick()
{
    if (NewCodeBlock(*theDisplay, *GetProject(), kCustomCodeLists[1])) RefreshAll();
}
void TForm1::NewInitCodeButtonClick()
{
    if (NewCodeBlock(*theDisplay, *GetProject(), kCustomCodeLists[2])) RefreshAll();
}
void TForm1::EditVarCodeButtonClick()
{
    if (EditCodeBlock(*theDisplay, *GetProject(), kCustomCodeLists[0])) RefreshAll();
}
void TForm1::EditFuncCodeButtonClick()
{
    if (EditCodeBlock(*theDisplay, *GetProject(), kCustomCodeLists[1])) RefreshAll();
}
void TForm1::EditInitCodeButtonClick()
{
    if (EditCodeBlock(*theDisplay, *GetProject(), kCustomCodeLists[2])) RefreshAll();
}
void TForm1::DeleteVarCodeButtonClick()
{
    if (DeleteCodeBlock(*theDisplay, *GetProject(), kCustomCodeLists[0])) RefreshAll();
}
void TForm1::DeleteFuncCodeButtonClick()
{
    if (DeleteCodeBlock(*theDisplay, *GetProject(), kCustomCodeLists[1])) RefreshAll();
}
void TForm1::DeleteInitCodeButtonClick()
{
    if (DeleteCodeBlock(*theDisplay, *GetProject(), kCustomCodeLists[2])) RefreshAll();
}

}  // namespace lw
