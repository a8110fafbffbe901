// The variable list with scope levels and call depths, growing arrays, and the declarations of a program.
#include "macrolang/variables.h"

#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/text8.h"
#include "macrolang/evalconts.h"
#include "macrolang/interp.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace lw {

// Keeps a running macro's variables in one list, indexed by name and counted by scope level, and
// fills it with a program's globals. ParseMacro passes its current scope level and call depth to
// VariableTable, which makes the items, counts their elements against a common limit and takes a
// new stamp whenever a variable is added or removed; FindVariableSlow stores that stamp with its
// result. Array elements may stay null until needed, their types held as runs. Whatever changes
// the list or an array's length must go through the table, or its counts and name index stop
// matching. RegisterDeclarations walks the parsed tree and declares globals the same way.
Message VariableNotFound(std::string_view name)
{
    return "Variable " + Quote(name) + " not found";
}

Message FunctionNotFound(std::string_view name)
{
    return "Function " + Quote(name) + " not found";
}

Message TooFewParameters(std::string_view name)
{
    return "To few parameters for function " + Quote(name);
}

Message ArraySizeOutOfRange(std::string_view name)
{
    return "Array size of " + Quote(name) + " out of range";
}

// Expects an index already truncated, as ReachElement passes it: -3.7 is quoted as -3.
Message IndexError(double truncated)
{
    return "Array index " + Quote(NumberText(truncated)) + " out of range";
}

Message TooManyElementsError()
{
    return "Too many array elements: at most " + Number(kMaxRunElements) + " in all";
}

namespace {

// A cleared value of each type code, read in place of elements not yet written.
const GenericVarType& ClearedValue(int32_t typeCode)
{
    // Built once, on first use, and not deleted, so the references handed out stay valid to the
    // end of the process. The values are shared by all unwritten elements of a type, hence the
    // const result.
    static const auto* cleared = [] {
        auto* values = new std::vector<Ref<GenericVarType>>;
        for (int32_t code = 0; code <= TypeCode::Variant; ++code) values->push_back(NewGenericValue(code));
        return values;
    }();
    // A code outside the table is read as Variant, which keeps the index below within bounds.
    if (typeCode < 0 || typeCode > TypeCode::Variant) typeCode = TypeCode::Variant;
    return *(*cleared)[static_cast<size_t>(typeCode)];
}

}  // namespace

// Each run holds a start index and a type, and reaches to the start of the next run. The search
// finds the first run starting after i, so the one before it covers i; elements ahead of the first
// run have the variable's own type. With a single run starting at 3, index 2 gives typeCode and
// index 3 the run's type.
int32_t VarListItem::TypeAt(size_t i) const
{
    auto after = std::upper_bound(m_unwrittenTypes.begin(), m_unwrittenTypes.end(), i,
                                  [](size_t index, const auto& run) { return index < run.first; });
    return after == m_unwrittenTypes.begin() ? typeCode : std::prev(after)->second;
}

// Puts a real value into slot i, taking one that Truncate set aside before making a new one.
// Whatever the slot held is replaced, so this is for slots still null.
const ValueRef& VarListItem::MakeElement(size_t i)
{
    if (m_spare.empty()) return elements[i] = NewGenericValue(TypeAt(i));
    elements[i] = std::move(m_spare.back());
    m_spare.pop_back();
    elements[i]->SetType(TypeAt(i));  // cleared when it was kept: now what a new value of the type is
    return elements[i];
}

// Reading leaves the slot null: the caller gets the shared cleared value of the element's type,
// and no value is made for it.
const GenericVarType& VarListItem::ReadUnwritten(size_t i) const
{
    return ClearedValue(TypeAt(i));
}

void VarListItem::Extend(int64_t count, int32_t growType)
{
    const size_t from = elements.size();
    if (static_cast<int64_t>(from) >= count) return;
    // A run is added only where the type changes, so an array growing step by step with one type
    // adds none. Starts come out in ascending order, which the binary search in TypeAt needs.
    if (m_unwrittenTypes.empty() ? growType != typeCode : m_unwrittenTypes.back().second != growType)
        m_unwrittenTypes.emplace_back(from, growType);
    // The new slots are null references; their values come later, through MakeElement.
    elements.resize(static_cast<size_t>(count));
    // The first element is asked for at once: DeclareGlobalVar dereferences elements[0] directly.
    if (from == 0) At(0);
}

void VarListItem::Truncate(size_t count)
{
    // A count of 0 is ignored, so an array that has elements keeps at least one.
    if (count == 0 || count >= elements.size()) return;
    for (size_t i = count; i < elements.size() && m_spare.size() < kMaxSpare; ++i) {
        ValueRef& element = elements[i];
        // A value that something else still refers to must not be cleared and used again; resize
        // below merely drops this array's reference to it.
        if (!element || element->RefCount() != 1) continue;
        element->Clear();
        m_spare.push_back(std::move(element));
    }
    // Runs starting at or past the new end go too, or a later Extend would compare with a type
    // that no longer applies. With runs at 4 and 8, cutting to 6 elements keeps the run at 4 only.
    elements.resize(count);
    while (!m_unwrittenTypes.empty() && m_unwrittenTypes.back().first >= count) m_unwrittenTypes.pop_back();
}

// One counter serves all tables and threads, so two tables do not share a stamp. Relaxed order is
// enough, since only the number's uniqueness matters. The first stamp is 1.
uint64_t VariableTable::NewStamp()
{
    static std::atomic<uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

// With an initial value every element gets its own copy; without one the elements are left to
// Extend. The element limit is not checked here, so callers declaring arrays ask RoomForElements
// first, as DeclareGlobalVar does.
VarRef VariableTable::Declare(int32_t typeCode, Symbol* node, std::string_view name, int64_t count,
                              const GenericVarType* initial, int32_t scopeLevel, int32_t callDepth)
{
    VarRef item = NewItem(typeCode, node, name, scopeLevel, callDepth);
    if (initial) {
        for (int64_t i = 0; i < count; ++i) item->elements.push_back(ValueRef(new GenericVarType(*initial)));
    } else {
        item->Extend(count, typeCode);
    }
    // Comes after the elements are in place, because Index adds their number to the table's total.
    Index(item);
    return item;
}

// The value passed in becomes element 0 itself, without a copy, so anyone else holding a reference
// to it sees the variable's changes.
VarRef VariableTable::Adopt(int32_t typeCode, Symbol* node, std::string_view name, ValueRef value,
                            int32_t scopeLevel, int32_t callDepth)
{
    VarRef item = NewItem(typeCode, node, name, scopeLevel, callDepth);
    item->elements.push_back(std::move(value));
    Index(item);
    return item;
}

VarRef VariableTable::NewItem(int32_t typeCode, Symbol* node, std::string_view name, int32_t scopeLevel,
                              int32_t callDepth)
{
    VarRef item(new VarListItem);
    item->typeCode = typeCode;
    item->name = std::string(name);
    item->node = node;
    item->scopeLevel = scopeLevel;
    item->callDepth = callDepth;
    // The name is upper-cased before it is interned, as in Find, so "Total" and "TOTAL" are one
    // name. The item's own name keeps its spelling for messages.
    item->nameId = InternName(ToUpper8(name));
    return item;
}

void VariableTable::Index(const VarRef& item)
{
    m_elementCount += static_cast<int64_t>(item->elements.size());
    m_list.push_back(item);
    m_stamp = NewStamp();
    const auto id = static_cast<size_t>(item->nameId);
    if (m_byName.size() <= id) m_byName.resize(id + 1);
    // The bucket holds plain pointers, newest last; m_list holds the reference that keeps the item
    // alive, so Unindex must run before that reference goes.
    m_byName[id].push_back(item.get());
    const int32_t level = item->scopeLevel;
    if (level >= 0) {
        if (m_perLevel.size() <= static_cast<size_t>(level))
            m_perLevel.resize(static_cast<size_t>(level) + 1);
        ++m_perLevel[static_cast<size_t>(level)];
    }
}

VarListItem* VariableTable::Find(std::string_view name, int32_t frame) const
{
    return Find(InternName(ToUpper8(name)), frame);
}

// Returns false, with nothing changed, when the additional elements do not fit. The stamp stays as
// it is, because the item keeps its place and remembered pointers to it remain good.
bool VariableTable::Grow(VarListItem& variable, int64_t count, int32_t growType)
{
    const int64_t more = count - static_cast<int64_t>(variable.elements.size());
    if (more <= 0) return true;
    if (!Fits(more)) return false;
    variable.Extend(count, growType);
    m_elementCount += more;
    return true;
}

void VariableTable::Shrink(VarListItem& variable, size_t count)
{
    if (count == 0 || count >= variable.elements.size()) return;
    // Counted before Truncate, which changes the size this is worked out from. The guard above
    // matches Truncate's own, so the total changes only when elements really go.
    m_elementCount -= static_cast<int64_t>(variable.elements.size() - count);
    variable.Truncate(count);
}

// Undoes Index except for the entry in m_list, which the caller removes afterwards. The element
// count is the present one, so growth since the declaration is taken off as well.
void VariableTable::Unindex(VarListItem* item)
{
    m_elementCount -= static_cast<int64_t>(item->elements.size());
    auto& bucket = m_byName[static_cast<size_t>(item->nameId)];
    // Searched from the newest end, where the variable being dropped usually is. next(it).base()
    // turns the reverse iterator into a forward one to the same entry, as erase requires.
    auto it = std::find(bucket.rbegin(), bucket.rend(), item);
    if (it != bucket.rend()) bucket.erase(std::next(it).base());
    if (item->scopeLevel >= 0) --m_perLevel[static_cast<size_t>(item->scopeLevel)];
    m_stamp = NewStamp();
}

void VariableTable::DropLevel(int32_t level)
{
    // The variables of a level are nearly always the newest ones; look further only when some remain.
    while (!m_list.empty() && m_list.back()->scopeLevel == level) {
        Unindex(m_list.back().get());
        m_list.pop_back();
    }
    // The per-level count spares the full scan when nothing of this level is left. Negative levels
    // are not counted, so for them the scan is always made.
    if (level >= 0 &&
        (static_cast<size_t>(level) >= m_perLevel.size() || m_perLevel[static_cast<size_t>(level)] == 0))
        return;
    // The partition is stable because the survivors must stay in order of declaration: TrimTo and
    // the loop above take the back of the list for the newest.
    auto keep = std::stable_partition(m_list.begin(), m_list.end(),
                                      [level](const VarRef& v) { return v->scopeLevel != level; });
    for (auto it = keep; it != m_list.end(); ++it) Unindex(it->get());
    m_list.erase(keep, m_list.end());
}

void VariableTable::TrimTo(size_t count)
{
    while (m_list.size() > count) {
        Unindex(m_list.back().get());
        m_list.pop_back();
    }
}

// The interpreter's view -----------------------------------------------------------------------------

void ParseMacro::DeclareVariable(int32_t typeCode, Symbol* node, std::string_view name, int64_t count,
                                 const GenericVarType* initial)
{
    m_variables.Declare(typeCode, node, name, count, initial, m_scopeLevel, m_callDepth);
}

void ParseMacro::DeclareParameter(int32_t typeCode, Symbol* node, std::string_view name, ValueRef argument)
{
    m_variables.Adopt(typeCode, node, name, std::move(argument), m_scopeLevel, m_callDepth);
}

VarListItem* ParseMacro::FindVariable(std::string_view name) const
{
    return m_variables.Find(name, CurrentFrame());
}

// Looks the name up in the table and stores the result in the symbol's record. A null result is
// stored as well, so a name that was not found is remembered too.
VarListItem* ParseMacro::FindVariableSlow(const Symbol* name) const
{
    SymbolEvalCache& c = name->EvalCache();
    VarListItem* v = FindVariable(VariableNameId(name));
    // The lookup takes the place of a literal's value, should a literal be looked up as a name.
    c.flags &= static_cast<uint8_t>(~(SymbolEvalCache::NumberReady | SymbolEvalCache::TextReady));
    c.flags |= SymbolEvalCache::VarFound;
    // The pointer holds only for this stamp and frame: declaring or dropping any variable renews
    // the table's stamp, and v may then be gone or hidden by a newer variable.
    c.found = {m_variables.Stamp(), v};
    c.varFrame = CurrentFrame();
    return v;
}

ValueRef ParseMacro::GetArrayElement(std::string_view name, double index, Symbol* errorNode)
{
    return GetArrayElement(FindVariable(name), name, index, errorNode);
}

ValueRef ParseMacro::GetArrayElement(VarListItem* variable, std::string_view name, double index,
                                     Symbol* errorNode)
{
    const int64_t at = ReachElement(variable, name, index, errorNode);
    return at < 0 ? nullptr : variable->At(static_cast<size_t>(at));
}

// Unlike GetArrayElement, this does not ask for a value of its own for the slot, but an index past
// the end still lengthens the array: reading index 9 of 3 elements leaves 10.
const GenericVarType* ParseMacro::ReadArrayElement(VarListItem* variable, std::string_view name, double index,
                                                   Symbol* errorNode)
{
    const int64_t at = ReachElement(variable, name, index, errorNode);
    return at < 0 ? nullptr : &variable->Read(static_cast<size_t>(at));
}

// Turns a macro's index into a position that exists, growing the array if need be, or gives -1. A
// null errorNode suppresses the messages; a variable without elements gives -1 with no message at
// all.
int64_t ParseMacro::ReachElement(VarListItem* variable, std::string_view name, double index,
                                 Symbol* errorNode)
{
    if (!variable) {
        if (errorNode) ReportError(errorNode, VariableNotFound(name));
        return -1;
    }
    if (variable->elements.empty()) return -1;
    index = std::trunc(index);
    // The range must be checked before the cast below, since converting a double that does not fit
    // int64_t is undefined.
    if (!IndexInRange(index)) {
        if (errorNode) ReportError(errorNode, IndexError(index));
        return -1;
    }
    const auto at = static_cast<int64_t>(index);
    if (at < static_cast<int64_t>(variable->elements.size())) return at;
    return GrowVariable(*variable, at, variable->typeCode, errorNode) ? at : -1;
}

bool ParseMacro::GrowVariable(VarListItem& variable, int64_t index, int32_t growType, const Symbol* errorNode)
{
    // An index becomes a count here: reaching index 9 takes 10 elements.
    if (m_variables.Grow(variable, index + 1, growType)) return true;
    if (errorNode) ReportError(errorNode, TooManyElementsError());
    return false;
}

bool ParseMacro::RoomForElements(int64_t count, const Symbol* errorNode)
{
    if (m_variables.Fits(count)) return true;
    ReportError(errorNode, TooManyElementsError());
    return false;
}

void ParseMacro::DropScope()
{
    // The level's variables go first, while m_scopeLevel still names the level being left.
    m_variables.DropLevel(m_scopeLevel);
    --m_scopeLevel;
}

// Declarations of a parsed program -------------------------------------------------------------------

// Registers every "Func Decl" and declares the globals of every "Var Decl" below the node, in
// order, without entering function bodies.
void ParseMacro::RegisterDeclarations(Symbol* node)
{
    std::vector<Symbol*> todo{node};
    while (!todo.empty() && !m_stop) {
        Symbol* s = todo.back();
        todo.pop_back();
        if (!s || s->terminal) continue;
        if (s->kind == SymKind::FuncDecl) {
            RegisterFunction(s);
        } else if (s->kind == SymKind::VarDecl) {
            DeclareGlobals(s);
        } else {
            // Pushed last to first, so that the first child is popped first and declarations are
            // met in source order. The explicit stack keeps deep trees from using up the call
            // stack.
            for (int i = s->ChildCount() - 1; i >= 0; --i) todo.push_back(s->Child(i));
        }
    }
}

// VarDecl -> "Type" "Var" "Var List" ";", a "Var List" being "," "Var" "Var List" or empty.
void ParseMacro::DeclareGlobals(Symbol* varDecl)
{
    // The type word's symbol kind serves directly as the type code.
    const int32_t typeCode = GetChild(varDecl, 0, 0)->kind;
    Symbol* walked = varDecl;
    for (int i = 1; i < walked->ChildCount() && !m_stop; ++i) {
        Symbol* child = walked->Child(i);
        if (child->kind == SymKind::Error) break;
        if (child->kind == SymKind::Var) {
            DeclareGlobalVar(child, walked->parent, varDecl, typeCode);
        } else if (child->kind == SymKind::VarList) {
            walked = child;
            // The loop's ++i makes this 1, which skips the "," at the head of the list. For
            // "double a, b;" the walk takes a from the declaration, then b from its list, and ends
            // at the empty list.
            i = 0;
        }
    }
}

namespace {

// The value of a global's size or initial value when it is a number literal with an optional sign.
std::optional<double> SignedNumberLiteral(const Symbol* e)
{
    double sign = 1;
    if (e && e->kind == SymKind::OpUnary && e->ChildCount() == 2 &&
        (e->Child(0)->kind == SymKind::Minus || e->Child(0)->kind == SymKind::Plus)) {
        if (e->Child(0)->kind == SymKind::Minus) sign = -1;
        e = e->Child(1);
    }
    if (!e || e->kind != SymKind::Value || e->ChildCount() != 1) return std::nullopt;
    const Symbol* literal = e->Child(0);
    if (literal->kind != SymKind::DecLiteral) return std::nullopt;
    return sign * LiteralNumber(literal);
}

const Symbol* StringLiteralOf(const Symbol* e)
{
    if (!e || e->kind != SymKind::Value || e->ChildCount() != 1) return nullptr;
    return e->Child(0)->kind == SymKind::StringLiteral ? e->Child(0) : nullptr;
}

}  // namespace

// Var -> "Id" "Array"(empty, or "[" size "]") ["=" initial value]. A size or an initial value must
// be a literal: a number with an optional sign (a size is truncated; 0 or less gives no elements)
// or, as an initial value, a text.
void ParseMacro::DeclareGlobalVar(Symbol* var, Symbol* declaringNode, Symbol* varDecl, int32_t typeCode)
{
    const std::string name(GetChild(var, 0)->Image());
    Symbol* dimension = GetChild(var, 1);
    if (dimension->ChildCount() > 0) {
        auto size = SignedNumberLiteral(dimension->Child(1));
        if (!size) return ReportError(varDecl, "Array size of " + Quote(name) + " must be a number");
        // Checked ahead of the cast, so a huge or infinite size is reported. The next line turns
        // NaN and sizes below 1 into 0; 3.7 becomes 3.
        if (*size >= static_cast<double>(kMaxArrayElements))
            return ReportError(varDecl, ArraySizeOutOfRange(name));
        const int64_t count = std::isnan(*size) || *size < 1 ? 0 : static_cast<int64_t>(*size);
        if (!RoomForElements(count, varDecl)) return;
        DeclareVariable(typeCode, declaringNode, name, count, nullptr);
        return;
    }
    DeclareVariable(typeCode, declaringNode, name, 1, nullptr);
    // The children are the name, the dimension, "=" and the initial value, so three or fewer means
    // there is none and the variable stays cleared.
    if (var->ChildCount() <= 3) return;
    Symbol* init = var->Child(3);
    // The variable just declared is the last in the list, and Extend has already asked for its
    // element 0.
    GenericVarType& element = *m_variables[m_variables.size() - 1]->elements[0];
    try {
        if (auto number = SignedNumberLiteral(init)) {
            // Other types read the literal's text, as they always have ("-" kept with it).
            if (element.Type() == TypeCode::Double)
                element.SetFromNumber(*number);
            else
                element.SetFromText((*number < 0 ? "-" : "") +
                                    std::string(init->Find(SymKind::DecLiteral)->Image()));
        } else if (const Symbol* text = StringLiteralOf(init)) {
            element.SetFromText(LiteralText(text));
        } else {
            ReportError(varDecl, "Initial value of " + Quote(name) + " must be a number or a text");
        }
    } catch (const ConversionError& e) {
        // The variable was declared before its initial value was read, so it stays in the list
        // after this message.
        ReportError(varDecl, e.message());
    }
}

}  // namespace lw
