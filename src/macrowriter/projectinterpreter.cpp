// The project's own interpreter: a stepped ParseMacro behind the model's interpreter interface.
#include "macrowriter/projectinterpreter.h"

#include "macrolang/hostservicesheadless.h"
#include "macrolang/interp.h"
#include "macrolang/keptglobals.h"
#include "model/runtimeservices.h"

#include <cstdint>

namespace lw {

namespace {

// The run time's services when one is installed, else those of a host without windows.
std::shared_ptr<MacroSystemInterface> NewSystemService()
{
    if (theRuntime) return theRuntime->NewBorlandSystemInterface();
    return std::make_shared<HeadlessSystem>();
}

std::shared_ptr<MacroRunCommandInterface> NewRunCommandService()
{
    if (theRuntime) return theRuntime->NewBorlandRunCommand();
    return std::make_shared<HeadlessRunCommand>();
}

}  // namespace

// The host services are chosen here, once: a run time installed later does not reach an
// interpreter that already exists.
ProjectInterpreter::ProjectInterpreter(const std::string& macroText)
    : m_macro(std::make_unique<ParseMacro>(kSteppedOption, macroText, nullptr, NewSystemService(),
                                           NewRunCommandService()))
{
}

// Defined here because the header only forward-declares ParseMacro and Symbol, and the unique_ptr
// members need the complete types to delete them.
ProjectInterpreter::~ProjectInterpreter() = default;

void ProjectInterpreter::Run()
{
    m_macro->ResetAndRunMain();
}

bool ProjectInterpreter::Step()
{
    return m_macro->Step();
}

void ProjectInterpreter::SetStepBudget(std::uint64_t steps)
{
    // The budget is passed on as a signed number, so larger counts are cut to INT64_MAX; a plain
    // cast would turn UINT64_MAX into -1.
    const auto limit = static_cast<std::uint64_t>(INT64_MAX);
    m_macro->SetStepBudget(static_cast<int64_t>(steps < limit ? steps : limit));
}

void ProjectInterpreter::RegisterDeclarationsOf(const std::string& text)
{
    std::unique_ptr<Symbol> root = m_macro->ParseText(text);
    if (!root) return;
    m_macro->RegisterDeclarations(root.get());
    // Text that yields no tree has registered nothing by now. The tree must outlive this call, so
    // it is stored, and moving the pointer leaves the registered nodes where they are. Trees pile
    // up with each call until the interpreter is destroyed.
    m_declarations.push_back(std::move(root));
}

void ProjectInterpreter::AddCode(const std::string& name, const std::string& code)
{
    m_macro->AddCode(name, code);
}

void ProjectInterpreter::CallFunction(const std::string& name)
{
    m_macro->CallFunction(name);
}

std::optional<double> ProjectInterpreter::ArrayNumber(const std::string& array, int index)
{
    const VarListItem* variable = m_macro->FindVariable(array);
    // An unknown array, a negative index and one past the end all give no value, so a caller can
    // tell them from a stored 0.
    if (!variable || index < 0 || static_cast<size_t>(index) >= variable->elements.size())
        return std::nullopt;
    return variable->Read(static_cast<size_t>(index)).AsNumber();
}

std::size_t ProjectInterpreter::VariableCount() const
{
    return m_macro->Variables().size();
}

void ProjectInterpreter::DropLastVariable()
{
    const size_t count = m_macro->Variables().size();
    // With no variables, count - 1 would wrap round to the largest size_t, hence the test.
    if (count > 0) m_macro->TrimVariables(count - 1);
}

std::string ProjectInterpreter::ErrorText() const
{
    return m_macro->ErrorText();
}

Message ProjectInterpreter::ErrorMessage() const
{
    return m_macro->ErrorMessage();
}

bool ProjectInterpreter::Stopped() const
{
    return m_macro->Stopped();
}

void ProjectInterpreter::ClearStop()
{
    m_macro->ClearStop();
}

// A new snapshot replaces the earlier one of the same moment and leaves the other moment's alone.
void ProjectInterpreter::KeepGlobals(Moment moment)
{
    (moment == Moment::AfterMain ? m_afterMain : m_afterCustomCode) = KeptGlobals::Of(*m_macro);
}

void ProjectInterpreter::RestoreGlobals(Moment moment)
{
    // When the state after the custom code is asked for but was not kept, the one after main
    // stands in. If that is missing too, the macro's globals stay as they are.
    const std::optional<KeptGlobals>& kept =
        moment == Moment::AfterCustomCode && m_afterCustomCode ? m_afterCustomCode : m_afterMain;
    if (kept) kept->RestoreInto(*m_macro);
}

pMacroInterpreter ProjectInterpreters::NewProjectInterpreter(const std::string& macroText)
{
    return std::make_shared<ProjectInterpreter>(macroText);
}

}  // namespace lw
