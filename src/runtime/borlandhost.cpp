// The host services' answers, the picture dialog that answers with the window's style, and the
// once-only error display.
#include "runtime/borlandhost.h"

#include "model/display.h"
#include "model/iterators.h"
#include "model/project.h"
#include "model/styles.h"

namespace lw {

namespace {

bool g_suspended = false;  // window thread only

}  // namespace

bool IsEvaluationSuspended()
{
    return g_suspended;
}

void SuspendEvaluation()
{
    g_suspended = true;
}

void ResumeEvaluation()
{
    g_suspended = false;
}

// --- Graphics ---

void BorlandGraphicsClass::ShowText(const std::string&) {}

void BorlandGraphicsClass::ShowDialogText(const std::string&) {}

// The first error since the last resume is shown, with its line; later ones are dropped until then.
void BorlandGraphicsClass::ShowErrorOnce(const Message& text, int lineNumber)
{
    if (IsEvaluationSuspended()) return;
    SuspendEvaluation();
    if (theDisplay) theDisplay->ShowMessageList(text, lineNumber, "");
}

void BorlandGraphicsClass::ShowMessage(const Message& text)
{
    if (theDisplay) theDisplay->ShowMessage(text, "Message");
}

bool BorlandGraphicsClass::RunDialog(const std::string&, const std::vector<std::string>&,
                                     std::vector<std::string>&)
{
    return true;
}

int BorlandGraphicsClass::PopUp(const std::string&, const std::vector<std::string>&)
{
    return 1;
}

int BorlandGraphicsClass::RunPictureDialog(const std::string&)
{
    return 0;
}

int BorlandGraphicsClass::RunPictureDialogWithDefault(const std::string&, const std::string&)
{
    return 1;
}

// Every piece of that name in turn: the last one wins and answers its selected style.
void BorlandGraphicsClass::StartPictureDialog(const std::string& pieceName)
{
    m_itemCounter = 0;
    m_answer = 0;
    LoomwiseDataClass* project = GetProject();
    if (!project) return;
    EachPiece pieces;
    while (PieceType* piece = pieces.Next()) {
        if (piece->GetName() != pieceName) continue;
        m_rememberedPiece = piece;
        m_answer = piece->SelectedStyleNumber;
    }
}

// The window's own style among the items of its own piece answers its position.
void BorlandGraphicsClass::AddPictureItem(const std::string& itemName, const std::string&)
{
    if (m_style && m_style->FindPiece() == m_rememberedPiece && m_style->Data.Caption == itemName)
        m_answer = m_itemCounter;
    ++m_itemCounter;
}

void BorlandGraphicsClass::StartPictureInput(const std::string&) {}

void BorlandGraphicsClass::AddPictureInput(const std::string&, const ValueRef&, double, const std::string&) {}

bool BorlandGraphicsClass::RunPictureInput()
{
    return true;
}

void BorlandGraphicsClass::ShowStatus(const std::string&) {}

void BorlandGraphicsClass::ShowValue(const std::string&, const ValueRef&, const std::string&) {}

// --- System ---

bool BorlandSystemInterface::MeasureTable(ParseMacro&, const std::string&)
{
    return false;
}

bool BorlandSystemInterface::UnitMode()
{
    const LoomwiseDataClass* project = GetProject();
    return project && project->Metric;
}

void BorlandSystemInterface::PromptPoint(const std::string&, double& x, double& y)
{
    x = 0.0;
    y = 0.0;
}

void BorlandSystemInterface::PrinterArea(bool) {}

void BorlandSystemInterface::PrinterOrigin(double, double) {}

void BorlandSystemInterface::UserSelection(SelectType*) {}

void BorlandSystemInterface::Grid(bool) {}

void BorlandSystemInterface::Origin(double, double) {}

void BorlandSystemInterface::Scale(double) {}

void BorlandSystemInterface::Write(const std::string&) {}

}  // namespace lw
