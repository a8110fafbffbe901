// The interpreter instance: construction, the reset that runs "main", queuing work and the step loop.
#include "macrolang/interp.h"

#include "drawing/drawingdata.h"
#include "macrolang/builtins.h"
#include "macrolang/evalconts.h"
#include "macrolang/parse.h"
#include "macrolang/textstorage.h"

#include <algorithm>
#include <new>
#include <utility>

namespace lw {

ParseMacro::ParseMacro(uint8_t options, std::string_view text,
                       std::shared_ptr<MacroGraphicsInterface> graphics,
                       std::shared_ptr<MacroSystemInterface> system,
                       std::shared_ptr<MacroRunCommandInterface> runCommand)
    : m_options(options),
      m_graphics(std::move(graphics)),
      m_system(std::move(system)),
      m_runCommand(std::move(runCommand))
{
    m_errorText.reserve(kErrorTextRoom);
    m_root = ParseText(text);
}

ParseMacro::~ParseMacro() = default;

ParseMacro::KeptStorageRelease::~KeptStorageRelease()
{
    ReleaseTextStorage();
}

void ParseMacro::KeepText(size_t oldBytes, size_t newBytes)
{
    DrawingData& drawing = CurrentDrawingData();
    if (newBytes > oldBytes)
        lw::KeepText(drawing, static_cast<int64_t>(newBytes - oldBytes));
    else
        drawing.GiveBackKeptText(static_cast<int64_t>(oldBytes - newBytes));
}

std::unique_ptr<Symbol> ParseMacro::ParseText(std::string_view text)
{
    bool syntaxError = false;  // a program with an error still runs what was complete before it
    return ParseMacroText(text, syntaxError);
}

void ParseMacro::AddCode(std::string_view name, std::string_view code)
{
    // The function's own name is the one registered; the name given tells errors where the code came from.
    m_extraTrees.push_back(ParseText(code));
    m_extraNames.emplace_back(name);
    Symbol* funcDecl = m_extraTrees.back()->Find(SymKind::FuncDecl);
    if (funcDecl && m_userFunctions) RegisterFunction(funcDecl);
}

namespace {

bool HoldsNode(const Symbol* tree, const Symbol* node)
{
    std::vector<const Symbol*> open{tree};
    while (!open.empty()) {
        const Symbol* s = open.back();
        open.pop_back();
        if (s == node) return true;
        for (int i = 0; i < s->ChildCount(); ++i)
            if (const Symbol* child = s->Child(i)) open.push_back(child);
    }
    return false;
}

}  // namespace

std::string ParseMacro::AddedCodeName(const Symbol* node) const
{
    if (!node) return {};
    for (size_t i = m_extraTrees.size(); i-- > 0;)
        if (m_extraTrees[i] && HoldsNode(m_extraTrees[i].get(), node)) return m_extraNames[i];
    return {};
}

void ParseMacro::Run()
{
    ResetAndRunMain();
}

void ParseMacro::RegisterBuiltins()
{
    m_builtins = std::make_unique<FuncListType>();
    if (BuiltinRegistration registration = CurrentBuiltinRegistration()) registration(*m_builtins);
}

// Clears the flags and the queued work, rebuilds the function tables, declares the program's globals
// and runs "main" to its end (or until it stops).
void ParseMacro::ResetAndRunMain()
{
    m_stop = false;
    m_returning = false;
    m_returningValue = nullptr;
    m_main.clear();
    m_side.clear();
    m_userFunctions = std::make_unique<FuncListType>();
    RegisterBuiltins();
    m_scopeLevel = 0;
    m_callDepth = 0;
    m_budgetExhausted = false;
    m_statement = nullptr;
    RegisterDeclarations(m_root.get());
    SetCurrentSelected(nullptr, nullptr);
    CallFunction("main");
    while (Step()) {
    }
}

void ParseMacro::DiscardPendingWork()
{
    m_main.clear();
    m_side.clear();
    m_returning = false;
    m_returningValue = nullptr;
    m_frames.clear();
    m_callerStatements.clear();
    m_callDepth = 0;
    while (m_scopeLevel > 0) DropScope();
}

void ParseMacro::CallFunction(std::string_view name)
{
    if (m_stop) return;  // a stopped instance does nothing until its stop is cleared
    DiscardPendingWork();
    CurrentDrawingData().SettleKeptText();
    m_statement = nullptr;
    SetCurrentSelected(nullptr, nullptr);
    ValueRef result(new GenericVarType(name));
    PushContinuation(CallFrameCont, nullptr, result, nullptr);
    InvokeUserFunction(name, result);
    MoveSideToMain();
    PushContinuation(ReturnTargetCont, nullptr, result, nullptr);
}

ObjectClass* ParseMacro::CurrentSelectedObject() const
{
    return m_currentObject.In(CurrentDrawingData());
}

PointClass* ParseMacro::CurrentSelectedNode() const
{
    return m_currentNode.In(CurrentDrawingData());
}

void ParseMacro::SetCurrentSelected(ObjectClass* object, PointClass* node)
{
    m_currentObject = RefTo(object);
    m_currentNode = RefTo(node);
}

void ParseMacro::PushContinuation(Continuation continuation, Symbol* node, const ValueRef& result,
                                  const ParamRef& args)
{
    if (m_stop) return;
    if (m_returning) {
        if (continuation != ReturnTargetCont) return;
        if (m_returningValue && result) result->Assign(*m_returningValue);
        m_returning = false;
    }
    // Within a step, work goes straight onto the main stack and is put in running order when the
    // step ends; work queued between steps waits on the side stack.
    (m_inStep ? m_main : m_side).push_back(FuncStackItem{node, result, continuation, args});
}

void ParseMacro::RunFirst(Continuation continuation, Symbol* node, const ValueRef& result,
                          const ParamRef& args)
{
    if (!m_direct || m_returning || !m_inStep || m_inlineDepth >= 32) {
        PushContinuation(continuation, node, result, args);
        return;
    }
    if (m_stop) return;
    struct Depth {
        int32_t& depth;
        explicit Depth(int32_t& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(m_inlineDepth);
    continuation(*this, node, result, args);
}

// The work queued during one step runs next, first queued first, before what was waiting.
void ParseMacro::MoveSideToMain()
{
    while (!m_side.empty()) {
        m_main.push_back(std::move(m_side.back()));
        m_side.pop_back();
    }
}

bool ParseMacro::Step()
{
    if (m_stop || m_main.empty()) return false;
    if (m_stepBudget == 0) {
        m_budgetExhausted = true;
        ReportError(nullptr, "Step budget exhausted");
        return false;
    }
    if (m_stepBudget > 0) --m_stepBudget;
    const int64_t workBefore = TextWorkDone();
    FuncStackItem item = std::move(m_main.back());
    m_main.pop_back();
    // What the continuation queues lands above `base`; reversed, the first queued is on top.
    struct StepScope {
        ParseMacro& pm;
        size_t base;
        bool wasInStep;
        StepScope(ParseMacro& p) : pm(p), base(p.m_main.size()), wasInStep(p.m_inStep) { pm.m_inStep = true; }
        ~StepScope()
        {
            pm.m_inStep = wasInStep;
            if (base > pm.m_main.size()) base = pm.m_main.size();
            std::reverse(pm.m_main.begin() + static_cast<std::ptrdiff_t>(base), pm.m_main.end());
            pm.MoveSideToMain();
            pm.EndStrayReturn();
        }
    } scope(*this);
    try {
        if (!m_returning) {
            item.continuation(*this, item.node, item.result, item.args);
        } else if (item.continuation == ReturnTargetCont) {
            item.continuation(*this, item.node, item.result, item.args);
            if (m_returningValue && item.result) item.result->Assign(*m_returningValue);
            m_returning = false;
        }
    } catch (const TextLimitError& error) {
        ReportStepFailure(error.message());
    } catch (const std::bad_alloc&) {
        ReportStepFailure(kOutOfMemoryError);
    }
    ChargeTextWork(workBefore);
    return true;
}

void ParseMacro::ChargeTextWork(int64_t workBefore)
{
    const int64_t extra = (TextWorkDone() - workBefore) / kTextBytesPerStep;
    if (m_stepBudget > 0 && extra > 0) m_stepBudget = extra < m_stepBudget ? m_stepBudget - extra : 0;
}

void ParseMacro::ReportStepFailure(const Message& message)
{
    // An expression statement is shown as its expression, as errors found in expressions are.
    const Symbol* at = m_statement;
    if (at && at->kind == SymKind::NormalStm && at->ChildCount() == 2) at = at->Child(0);
    ReportErrorText(at, message);
}

// A return with nothing left to return to (one made directly in a function started by
// CallFunction) ends with the run: the function's scopes go and no returning state is left over.
void ParseMacro::EndStrayReturn()
{
    if (m_returning && m_main.empty() && m_side.empty() && !m_stop) DiscardPendingWork();
}

}  // namespace lw
