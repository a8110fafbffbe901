// Function tables, argument contexts, function registration and lookup, and the continuations of a call.
#include "macrolang/calls.h"

#include "foundation/numbers.h"
#include "foundation/quoted.h"
#include "macrolang/evalconts.h"
#include "macrolang/interp.h"
#include "macrolang/variables.h"

#include <algorithm>
#include <new>

namespace lw {

FuncListItem* FuncListType::Add(const FuncListItem& item)
{
    m_items.push_back(std::make_unique<FuncListItem>(item));
    FuncListItem* stored = m_items.back().get();
    m_first.try_emplace(InternName(stored->name), stored);
    m_longestName = std::max(m_longestName, stored->name.size());
    return stored;
}

FuncListItem* FuncListType::FindEntry(std::string_view lowerName) const
{
    // A name never interned names no function; looking it up keeps nothing of it.
    const int32_t id = InternedId(lowerName);
    return id < 0 ? nullptr : FindEntry(id);
}

FuncListItem* FuncListType::FindEntry(int32_t internedLowerName) const
{
    auto it = m_first.find(internedLowerName);
    return it == m_first.end() ? nullptr : it->second;
}

bool FuncListType::RemoveFunction(std::string_view lowerName)
{
    auto it = std::find_if(m_items.begin(), m_items.end(),
                           [&](const std::unique_ptr<FuncListItem>& f) { return f->name == lowerName; });
    if (it == m_items.end()) return false;
    m_items.erase(it);
    Reindex();
    return true;
}

void FuncListType::Reindex()
{
    m_first.clear();
    for (const auto& item : m_items) m_first.try_emplace(InternName(item->name), item.get());
}

ParamType::ParamType() = default;
ParamType::~ParamType() = default;

ValueRef ParamType::AddArgument(int32_t type)
{
    argumentValues.push_back(NewGenericValue(type));
    return argumentValues.back();
}

void ParamType::AddValues(int32_t type, int count)
{
    for (int i = 0; i < count; ++i) argumentValues.push_back(NewGenericValue(type));
}

std::string ParamType::ArgumentText(size_t i) const
{
    return ArgumentListText(argumentValues, i);
}

ValueRef ParamType::EvaluateArgument(ParseMacro& pm, const ParamRef& args, size_t index, int32_t type)
{
    if (index >= args->argumentNodes.size()) return nullptr;
    ValueRef value = args->AddArgument(type);
    pm.PushContinuation(EvaluateInto, args->argumentNodes[index], value, args);
    return value;
}

ValueRef ParamType::EvaluateElementArgument(ParseMacro& pm, const ParamRef& args, size_t index, int32_t type,
                                            ValueRef& elementIndex)
{
    elementIndex = nullptr;
    Symbol* node = index < args->argumentNodes.size() ? args->argumentNodes[index] : nullptr;
    // "Op Array" -> "Value"(the array's name) "[" index "]"
    if (!node || node->kind != SymKind::OpArray || node->ChildCount() != 4 ||
        node->Child(0)->kind != SymKind::Value)
        return EvaluateArgument(pm, args, index, type);
    ValueRef value = args->AddArgument(type);
    ParamRef at = NewParamType();
    elementIndex = at->AddArgument(TypeCode::Double);
    pm.PushContinuation(ExprCont, node->Child(2), elementIndex, nullptr);
    pm.PushContinuation(ArrayElementCont, node, value, at);
    return value;
}

std::string ArgumentListText(const std::vector<ValueRef>& values, size_t i)
{
    if (i >= values.size() || !values[i]) return {};
    return values[i]->AsText();
}

// Registration and lookup ---------------------------------------------------------------------------

void ParseMacro::RegisterFunction(Symbol* funcDecl)
{
    Symbol* funcId = GetChild(funcDecl, 0);
    Symbol* id = funcId->ChildCount() > 0 ? funcId->Child(funcId->ChildCount() - 1) : funcId;
    FuncListItem entry;
    entry.name = LowerCaseText(id->Image());
    entry.body = funcDecl;
    m_userFunctions->RemoveFunction(entry.name);
    // Parameters: a single "Param", or a list "Param" (first, ",", rest); anything else ends them.
    Symbol* p = funcDecl->Child(2);
    while (p && p->kind == SymKind::Params) {
        AddParamDef(GetChild(p, 0), entry.params);
        p = GetChild(p, 2);
    }
    if (p && p->kind == SymKind::Param) AddParamDef(p, entry.params);
    m_userFunctions->Add(entry);
}

// Param -> "Type"(type word) "Id"
void ParseMacro::AddParamDef(Symbol* node, std::vector<ParamDefType>& defs)
{
    if (node->kind != SymKind::Param) return;
    ParamDefType def;
    def.name = GetChild(node, 1)->Image();
    def.typeCode = GetChild(node, 0, 0)->kind;
    if (!IsDeclarableType(def.typeCode)) ReportError(node, "Invalid parameter type");
    defs.push_back(def);
}

FuncListItem* ParseMacro::FindFunction(std::string_view name, Symbol* errorNode)
{
    const int32_t id = InternName(LowerCaseText(name));
    if (FuncListItem* f = m_builtins ? m_builtins->FindEntry(id) : nullptr) return f;
    if (FuncListItem* f = m_userFunctions ? m_userFunctions->FindEntry(id) : nullptr) return f;
    if (errorNode) ReportError(errorNode, FunctionNotFound(name));
    return nullptr;
}

FuncListItem* ParseMacro::FindFunction(const Symbol* id, Symbol* errorNode, bool& builtin)
{
    SymbolEvalCache& cache = id->EvalCache();
    if (!(cache.flags & SymbolEvalCache::FuncNameReady)) {
        cache.funcName = InternName(LowerCaseText(id->Image()));
        cache.flags |= SymbolEvalCache::FuncNameReady;
    }
    builtin = false;
    if (FuncListItem* f = m_builtins ? m_builtins->FindEntry(cache.funcName) : nullptr) {
        builtin = true;
        return f;
    }
    if (FuncListItem* f = m_userFunctions ? m_userFunctions->FindEntry(cache.funcName) : nullptr) return f;
    if (errorNode) ReportError(errorNode, FunctionNotFound(id->Image()));
    return nullptr;
}

bool ParseMacro::IsBuiltin(std::string_view name) const
{
    // A name longer than every built-in's is none of them, and is neither copied nor walked.
    if (!m_builtins || name.size() > m_builtins->LongestName()) return false;
    CountNewCopyWork(name.size());  // the lower-cased copy
    return m_builtins->FindEntry(LowerCaseText(name)) != nullptr;
}

void ParseMacro::InvokeUserFunction(std::string_view name, const ValueRef& result)
{
    if (!m_userFunctions) return;
    if (FuncListItem* f = m_userFunctions->FindEntry(LowerCaseText(name)))
        PushContinuation(FunctionBodyCont, f->body, result, nullptr);
}

// Errors and tree access ----------------------------------------------------------------------------

void ParseMacro::ReportErrorText(const Symbol* node, const Message& message)
{
    m_stop = true;
    // The code by its start (a statement may hold a text of many megabytes); when not even that can be
    // had, the message without it.
    m_errorCode.reset();
    if (node) {
        try {
            m_errorCode = node->QuotedText();
        } catch (const std::bad_alloc&) {
        }
    }
    m_errorText.clear();
    if (m_errorCode) {
        AppendErrorText("Error on code: ");
        AppendErrorText(m_errorCode->Text());
    }
    AppendErrorText("\n");
    AppendErrorText(message.View());
    try {
        m_errorReason = message;
    } catch (const std::bad_alloc&) {
        m_errorReason = kOutOfMemoryError;
    }
}

Message ParseMacro::ErrorMessage() const
{
    if (!m_errorCode) return "\n" + m_errorReason;
    return "Error on code: " + *m_errorCode + "\n" + m_errorReason;
}

void ParseMacro::AppendErrorText(std::string_view part)
{
    try {
        m_errorText.append(part);
    } catch (const std::bad_alloc&) {
        // The room kept from the start is never given back, so the text is never empty.
        m_errorText.append(part.substr(0, m_errorText.capacity() - m_errorText.size()));
    }
}

namespace {

Symbol* SharedErrorNode()
{
    static Symbol* errorNode = [] {
        auto* s = new Symbol(true);  // lives for the whole program
        return s;
    }();
    errorNode->kind = SymKind::Error;  // a terminal without image or children; the kind set again each time
    return errorNode;
}

}  // namespace

Symbol* ParseMacro::GetChildPath(Symbol* node, int i, int j, int k)
{
    if (m_stop || !node) return SharedErrorNode();
    // Only j and k may be -1 to end the descent; the first child is always asked for.
    for (int index : {i, j, k}) {
        if (index < 0 && index != i) break;
        node = node->Child(index);
        if (!node) {
            m_stop = true;
            return SharedErrorNode();
        }
    }
    return node;
}

std::string ParseMacro::ConcatImages(const Symbol* node)
{
    std::string out;
    std::vector<const Symbol*> todo{node};
    while (!todo.empty()) {
        const Symbol* s = todo.back();
        todo.pop_back();
        if (!s) continue;
        out += s->Image();
        for (int i = s->ChildCount() - 1; i >= 0; --i) todo.push_back(s->Child(i));
    }
    return out;
}

// Call frames ---------------------------------------------------------------------------------------

void ParseMacro::EnterFrame()
{
    ++m_callDepth;
    m_frames.push_back({m_callDepth});
    m_callerStatements.push_back(m_statement);
}

void ParseMacro::LeaveFrame()
{
    if (!m_frames.empty()) m_frames.pop_back();
    if (!m_callerStatements.empty()) {
        m_statement = m_callerStatements.back();
        m_callerStatements.pop_back();
    }
    --m_callDepth;
}

// Continuations of a call ---------------------------------------------------------------------------

// InvokeCont (node = the call, args = its context with the entry): opens the call's scope, binds
// the parameters of a fixed-arity entry and queues the body or the handler, then the scope drop.
LW_CONT(InvokeCont)
{
    FuncListItem* entry = args->function;
    pm.RaiseScope();
    if (!entry->fixedArity) {
        args->stage = 0;
        pm.PushContinuation(entry->handler, node, result, args);
        return;
    }
    const size_t count = args->argumentValues.size();
    if (entry->params.size() != count) {
        pm.ReportError(node, "Wrong number of parameters");
        return;
    }
    // Each parameter is its argument's value: the value was made for this call alone, so a long text
    // handed over is not copied again.
    Symbol* declaring = node && node->parent ? node->parent->parent : nullptr;
    for (size_t i = 0; i < count; ++i) {
        const ParamDefType& def = entry->params[i];
        pm.DeclareParameter(def.typeCode, declaring, def.name, args->argumentValues[count - 1 - i]);
    }
    if (entry->handler) {
        pm.PushContinuation(entry->handler, node, result, args);
    } else {
        bool first = true;
        for (int i = 0; i < entry->body->ChildCount(); ++i) {
            Symbol* child = entry->body->Child(i);
            if (child->kind != SymKind::Block) continue;
            if (first)
                pm.RunFirst(BlockCont, child, result, nullptr);
            else
                pm.PushContinuation(BlockCont, child, result, nullptr);
            first = false;
        }
    }
    pm.PushContinuation(ScopeDropCont, nullptr, result, nullptr);
}

// CallFrameCont (result = a text value holding the function's name): enters a user-function frame.
LW_CONT(CallFrameCont)
{
    if (pm.CallDepth() >= pm.CallDepthLimit()) {
        pm.ReportError(nullptr, "Call depth limit of " + Number(pm.CallDepthLimit()) +
                                    " exceeded calling function " + Quote(result->Text()));
        return;
    }
    pm.EnterFrame();
}

// ReturnTargetCont (args = the call site's scope level, or none): leaves the frame and the scopes
// the call opened. The returned value is handed over by the step loop.
LW_CONT(ReturnTargetCont)
{
    pm.LeaveFrame();
    if (!args || args->argumentValues.empty()) return;
    const int32_t saved = TruncToInt32(args->argumentValues[0]->Number());
    while (pm.ScopeLevel() > saved) pm.DropScope();
}

LW_CONT(ScopeDropCont)
{
    pm.DropScope();
}

}  // namespace lw
