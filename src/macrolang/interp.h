// The interpreter instance: a parsed program, its functions and variables, and the step loop that runs queued
// continuations.
#pragma once

#include "foundation/failuretext.h"
#include "macrolang/calls.h"
#include "macrolang/genericvar.h"
#include "macrolang/hostservices.h"
#include "macrolang/symtree.h"
#include "macrolang/variables.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

class ObjectClass;
class PointClass;

// One queued continuation, held by value on the interpreter's stacks.
struct FuncStackItem {
    Symbol* node = nullptr;
    ValueRef result;
    Continuation continuation = nullptr;
    ParamRef args;
};

// Option bit of the constructor: stepped execution (the one mode the program uses).
inline constexpr uint8_t kSteppedOption = 2;

// The interpreter. Callers queue work (Run, CallFunction) and call Step until it answers false.
// Errors are values: ReportError sets the stop flag and the error text, and Step answers false.
// Only a text-to-number conversion (ConversionError) leaves Step as an exception; a text past its
// bounds (TextLimitError) and memory running out (std::bad_alloc) inside a step are reported as
// run-time errors at the statement that was running.
class ParseMacro {
    // Declared first, so that it goes last: the storage that the run's values gave back to be kept
    // (textstorage.h) is let go of with the interpreter.
    struct KeptStorageRelease {
        KeptStorageRelease() = default;
        KeptStorageRelease(const KeptStorageRelease&) = delete;
        KeptStorageRelease& operator=(const KeptStorageRelease&) = delete;
        ~KeptStorageRelease();
    } m_keptStorageRelease;

public:
    ParseMacro(uint8_t options, std::string_view text, std::shared_ptr<MacroGraphicsInterface> graphics,
               std::shared_ptr<MacroSystemInterface> system,
               std::shared_ptr<MacroRunCommandInterface> runCommand);
    ~ParseMacro();
    ParseMacro(const ParseMacro&) = delete;
    ParseMacro& operator=(const ParseMacro&) = delete;

    // Running.
    void Run();
    void ResetAndRunMain();
    // Queues a call of the named user function (no arguments) on a clean state: work left by an
    // aborted run and a stale returning state are discarded first. The stop flag is kept.
    void CallFunction(std::string_view name);
    bool Step();
    // Drops all queued work and the returning state, leaves every user-function frame and scope
    // (their variables go), so that the next call starts clean after a stop or an exception.
    void DiscardPendingWork();
    void PushContinuation(Continuation continuation, Symbol* node, const ValueRef& result,
                          const ParamRef& args);
    // For a continuation's first queued item only: runs it at once instead, which gives the same
    // order of effects, since the first item queued in a step is the next to run. Falls back to
    // queuing when whole-expression steps are off or inline runs nest deeply.
    void RunFirst(Continuation continuation, Symbol* node, const ValueRef& result, const ParamRef& args);

    // Runaway protection. A budget below 0 means no limit; otherwise each Step spends one, and one
    // more for every kTextBytesPerStep bytes of text work it did; when none is left the run stops
    // with "Step budget exhausted".
    void SetStepBudget(int64_t steps) { m_stepBudget = steps; }
    int64_t StepBudget() const { return m_stepBudget; }
    bool BudgetExhausted() const { return m_budgetExhausted; }
    // A text handed over for keeping outside the values (to the drawing or a host service) in place
    // of one of `oldBytes`: its growth counts against the text bound as a share of the current drawing
    // (lw::KeepText), which raises TextLimitError, counting nothing, past it; a shorter text gives the
    // difference back. The drawing keeps its share until it goes; a run that starts on it (CallFunction,
    // ResetAndRunMain) first brings the share down to the texts the drawing still holds.
    void KeepText(size_t oldBytes, size_t newBytes);
    void SetCallDepthLimit(int32_t frames) { m_callDepthLimit = frames; }
    int32_t CallDepthLimit() const { return m_callDepthLimit; }
    // Expressions that call no function are evaluated whole within one step (on by default); off,
    // every level of every expression is a step of its own. Both give the same results.
    void SetDirectEvaluation(bool on) { m_direct = on; }
    bool DirectEvaluation() const { return m_direct; }

    // Code.
    std::unique_ptr<Symbol> ParseText(std::string_view text);
    void AddCode(std::string_view name, std::string_view code);
    Symbol* Root() const { return m_root.get(); }
    // The name given to AddCode with the code that holds the node; empty when no added code holds it.
    std::string AddedCodeName(const Symbol* node) const;

    // State.
    bool Stopped() const { return m_stop; }
    void ClearStop() { m_stop = false; }
    const std::string& ErrorText() const { return m_errorText; }
    // The error as a message, the same text as ErrorText; its reason alone, and whether the code it was
    // met on is quoted before it.
    Message ErrorMessage() const;
    const Message& ErrorReason() const { return m_errorReason; }
    bool ErrorHasCode() const { return m_errorCode.has_value(); }
    bool Returning() const { return m_returning; }
    // The statement running last, in the innermost call running; kept after a run stops or is left
    // by an exception, until the next CallFunction or reset. Null before any statement ran.
    const Symbol* RunningStatement() const { return m_statement; }
    void NoteStatement(const Symbol* statement) { m_statement = statement; }
    int32_t CallDepth() const { return m_callDepth; }
    int32_t ScopeLevel() const { return m_scopeLevel; }
    size_t PendingWork() const { return m_main.size() + m_side.size(); }
    size_t VariableMark() const { return m_variableMark; }
    void SetVariableMark(size_t mark) { m_variableMark = mark; }
    void TrimVariables(size_t count) { m_variables.TrimTo(count); }
    void ShrinkVariable(VarListItem& variable, size_t count) { m_variables.Shrink(variable, count); }
    const VariableTable& Variables() const { return m_variables; }

    // Host services.
    const std::shared_ptr<MacroGraphicsInterface>& Graphics() const { return m_graphics; }
    void SetGraphics(std::shared_ptr<MacroGraphicsInterface> graphics) { m_graphics = std::move(graphics); }
    const std::shared_ptr<MacroSystemInterface>& System() const { return m_system; }
    const std::shared_ptr<MacroRunCommandInterface>& RunCommand() const { return m_runCommand; }

    // Functions.
    FuncListType& UserFunctions() { return *m_userFunctions; }
    FuncListType& Builtins() { return *m_builtins; }
    void RegisterBuiltins();
    FuncListItem* FindFunction(std::string_view name, Symbol* errorNode);
    // The same for the name a symbol holds, with its folded form kept on the symbol; `builtin`
    // tells which table the entry came from.
    FuncListItem* FindFunction(const Symbol* id, Symbol* errorNode, bool& builtin);
    bool IsBuiltin(std::string_view name) const;
    void RegisterFunction(Symbol* funcDecl);
    void AddParamDef(Symbol* node, std::vector<ParamDefType>& defs);
    void InvokeUserFunction(std::string_view name, const ValueRef& result);

    // Variables and scopes.
    void DeclareVariable(int32_t typeCode, Symbol* node, std::string_view name, int64_t count,
                         const GenericVarType* initial);
    // A parameter of the running call: the variable is the argument's value itself, not a copy.
    void DeclareParameter(int32_t typeCode, Symbol* node, std::string_view name, ValueRef argument);
    VarListItem* FindVariable(std::string_view name) const;
    VarListItem* FindVariable(int32_t upperNameId) const
    {
        return m_variables.Find(upperNameId, CurrentFrame());
    }
    // The variable a name symbol denotes here and now, remembered on the symbol.
    VarListItem* FindVariable(const Symbol* name) const
    {
        const SymbolEvalCache& c = name->EvalCache();
        if ((c.flags & SymbolEvalCache::VarFound) && c.found.stamp == m_variables.Stamp() &&
            c.varFrame == CurrentFrame())
            return static_cast<VarListItem*>(c.found.var);
        return FindVariableSlow(name);
    }
    // Element `index` (truncated toward zero) of the named variable, growing it; null (reported when
    // a node is given) for a missing variable, an index outside 0 .. 16777215 or an array that would
    // pass the run's limit of elements; null without a report for a variable without elements.
    ValueRef GetArrayElement(std::string_view name, double index, Symbol* errorNode);
    ValueRef GetArrayElement(VarListItem* variable, std::string_view name, double index, Symbol* errorNode);
    // The same for reading: an element not yet written is not made. Null when GetArrayElement is.
    const GenericVarType* ReadArrayElement(VarListItem* variable, std::string_view name, double index,
                                           Symbol* errorNode);
    // Grows the variable to hold element `index` with values of the type code; false, reported at the
    // node when one is given, when the run's variables would hold more than kMaxRunElements.
    bool GrowVariable(VarListItem& variable, int64_t index, int32_t growType, const Symbol* errorNode);
    // Whether `count` more elements fit within kMaxRunElements; false, reported at the node, if not.
    bool RoomForElements(int64_t count, const Symbol* errorNode);
    void RegisterDeclarations(Symbol* node);
    void RaiseScope() { ++m_scopeLevel; }
    void DropScope();

    // Errors and tree access.
    // Never throws: the code is quoted by its start (Symbol::QuotedText), and the text is built in
    // room kept from the start when no more memory can be had. The message is a fixed text or one
    // built of fixed texts and quoted pieces (foundation/quoted.h), never a raw text: however long
    // the names and texts it speaks of, it stays short.
    void ReportError(const Symbol* node, const Message& message) { ReportErrorText(node, message); }
    Symbol* GetChild(Symbol* node, int i, int j = -1, int k = -1)
    {
        if (!m_stop && node && j < 0)
            if (Symbol* child = node->Child(i)) return child;
        return GetChildPath(node, i, j, k);
    }
    static std::string ConcatImages(const Symbol* node);

    // Call frames (used by the call continuations).
    void EnterFrame();
    void LeaveFrame();
    void SetReturning(bool on) { m_returning = on; }
    void SetReturningValue(const ValueRef& value) { m_returningValue = value; }

    // Filled by built-ins only: the result point.
    double resultX = 0.0;
    double resultY = 0.0;
    // The current selected object and node, the item loop_sel delivered last: each while it exists
    // in the current drawing, else null. Every run starts without them (ResetAndRunMain,
    // CallFunction).
    ObjectClass* CurrentSelectedObject() const;
    PointClass* CurrentSelectedNode() const;
    void SetCurrentSelected(ObjectClass* object, PointClass* node);

private:
    void MoveSideToMain();
    void EndStrayReturn();
    // Charges the text work done since `workBefore` to the step budget.
    void ChargeTextWork(int64_t workBefore);
    // Reports a failure that left a continuation (a text past its bounds, memory running out) at the
    // running statement.
    void ReportStepFailure(const Message& message);
    // ReportError's work, for a message made of fixed texts and quoted pieces.
    void ReportErrorText(const Symbol* node, const Message& message);
    // Appends to the error text, cut to the room it holds when memory has run out.
    void AppendErrorText(std::string_view part);
    // Room the error text keeps for a report made when no memory is left: the quoted code and a message.
    static constexpr size_t kErrorTextRoom = 256;
    Symbol* GetChildPath(Symbol* node, int i, int j, int k);
    VarListItem* FindVariableSlow(const Symbol* name) const;
    // The index of the element, the variable grown to hold it; -1 (reported as GetArrayElement says)
    // when there is none.
    int64_t ReachElement(VarListItem* variable, std::string_view name, double index, Symbol* errorNode);
    int32_t CurrentFrame() const { return m_frames.empty() ? -1 : m_frames.back().callDepth; }
    void DeclareGlobals(Symbol* varDecl);
    void DeclareGlobalVar(Symbol* var, Symbol* declaringNode, Symbol* varDecl, int32_t typeCode);

    std::vector<std::unique_ptr<Symbol>> m_extraTrees;
    std::vector<std::string> m_extraNames;  // the name each extra tree was added with
    std::vector<FuncStackItem> m_main;
    std::vector<FuncStackItem> m_side;
    bool m_returning = false;
    ValueRef m_returningValue;
    bool m_stop = false;
    size_t m_variableMark = 0;
    std::string m_errorText;
    std::optional<Quoted> m_errorCode;  // the code of the error, as ErrorText quotes it
    Message m_errorReason;
    uint8_t m_options = 0;
    std::unique_ptr<Symbol> m_root;
    int32_t m_callDepth = 0;
    std::vector<FunctionStackType> m_frames;
    int32_t m_scopeLevel = 0;
    std::shared_ptr<MacroGraphicsInterface> m_graphics;
    std::shared_ptr<MacroSystemInterface> m_system;
    std::shared_ptr<MacroRunCommandInterface> m_runCommand;
    std::unique_ptr<FuncListType> m_userFunctions;
    std::unique_ptr<FuncListType> m_builtins;
    VariableTable m_variables;
    int64_t m_stepBudget = -1;
    bool m_budgetExhausted = false;
    int32_t m_callDepthLimit = 10000;
    bool m_direct = true;
    ItemRef<ObjectClass> m_currentObject;
    ItemRef<PointClass> m_currentNode;
    bool m_inStep = false;
    const Symbol* m_statement = nullptr;
    // What the frames' callers were running, restored when each call returns.
    std::vector<const Symbol*> m_callerStatements;
    int32_t m_inlineDepth = 0;
};

// Continuations other subsystems queue. ORDER: the evaluator's dispatch over symbol kinds.
void ExprCont(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
// Evaluates an expression into the value (the same as ExprCont).
void EvaluateInto(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
// Ends a call: drops the variables of the current scope level and lowers the level.
void ScopeDropCont(ParseMacro& pm, Symbol* node, const ValueRef& result, const ParamRef& args);
inline constexpr Continuation EndCallScope = ScopeDropCont;

// Case folding of 8-bit names: function names compare lower-cased, variable names upper-cased.
std::string LowerCaseText(std::string_view text);

}  // namespace lw
