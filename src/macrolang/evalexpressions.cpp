// Expression continuations: assignment, the two-operand levels, unary and postfix operators, indexing, values
// and calls.
#include "macrolang/evalconts.h"

#include "foundation/numbers.h"

#include <algorithm>
#include <cmath>

namespace lw {

namespace {

// The continuation of each level, in the order of ExprLevel.
constexpr Continuation kLevelCont[] = {AssignCont, OrCont,   AndCont,   EquateCont,  CompareCont,
                                       AddCont,    MultCont, UnaryCont, PostfixCont, ValueCont};

// Queues the evaluation of a node at a level of the chain.
void QueueAt(ParseMacro& pm, ExprLevel level, Symbol* node, const ValueRef& into, const ParamRef& args)
{
    pm.PushContinuation(kLevelCont[static_cast<int>(level)], node, into, args);
}

// The same as the first item a continuation queues.
void RunFirstAt(ParseMacro& pm, ExprLevel level, Symbol* node, const ValueRef& into)
{
    pm.RunFirst(kLevelCont[static_cast<int>(level)], node, into, nullptr);
}

// The operator continuation of a two-operand node, by the kind of its operator.
Continuation BinaryOperator(int kind)
{
    switch (kind) {
        case SymKind::OrOr:
            return LogicalOrCont;
        case SymKind::AndAnd:
            return LogicalAndCont;
        case SymKind::EqualEqual:
            return EqualCont;
        case SymKind::NotEqual:
            return NotEqualCont;
        case SymKind::Less:
            return LessCont;
        case SymKind::LessEqual:
            return LessEqualCont;
        case SymKind::Greater:
            return GreaterCont;
        case SymKind::GreaterEqual:
            return GreaterEqualCont;
        case SymKind::Plus:
            return PlusCont;
        case SymKind::Minus:
            return MinusCont;
        case SymKind::Star:
            return TimesCont;
        case SymKind::Slash:
            return DivideCont;
        case SymKind::Percent:
            return RemainderCont;
        default:
            return nullptr;
    }
}

// A two-operand level: left into the result (same level), right into a value of the result's type
// (next level), then the operator. "==" and "!=" evaluate both operands into untyped values.
void BinaryLevel(ParseMacro& pm, Symbol* node, const ValueRef& result, ExprLevel level)
{
    const auto next = static_cast<ExprLevel>(static_cast<int>(level) + 1);
    ParamRef p = NewParamType();
    Symbol* left = pm.GetChild(node, 0);
    Symbol* right = pm.GetChild(node, 2);
    if (level == ExprLevel::Equate) {
        p->AddValues(TypeCode::Variant, 2);
        RunFirstAt(pm, level, left, p->argumentValues[0]);
        QueueAt(pm, next, right, p->argumentValues[1], nullptr);
    } else {
        p->AddValues(result->Type(), 1);
        RunFirstAt(pm, level, left, result);
        QueueAt(pm, next, right, p->argumentValues[0], nullptr);
    }
    if (Continuation op = BinaryOperator(pm.GetChild(node, 1)->kind))
        pm.PushContinuation(op, nullptr, result, p);
}

// Function call: "Value" -> "Id" "(" [arguments] ")". Arguments are queued last first; a fixed-arity
// entry types each by the parameter at its position counted from the end.
void CallValue(ParseMacro& pm, Symbol* node, const ValueRef& result)
{
    Symbol* id = pm.GetChild(node, 0);
    const std::string_view name = id->Image();
    ParamRef a = NewParamType();
    bool builtin = false;
    FuncListItem* entry = pm.FindFunction(id, node, builtin);
    if (!entry || pm.Stopped()) return;
    a->function = entry;
    if (node->ChildCount() == 4) {
        Symbol* list = pm.GetChild(node, 2);
        size_t used = 0;
        while (list) {
            Symbol* argument = list;
            if (list->kind == SymKind::Expr) {
                argument = pm.GetChild(list, 2);
                list = pm.GetChild(list, 0);
            } else {
                list = nullptr;
            }
            if (!entry->fixedArity) {
                a->argumentNodes.push_back(argument);
                continue;
            }
            if (used == entry->params.size()) {
                pm.ReportError(node, TooFewParameters(name));
                return;
            }
            const ParamDefType& def = entry->params[entry->params.size() - 1 - used++];
            pm.PushContinuation(ExprCont, argument, a->AddArgument(def.typeCode), nullptr);
        }
        if (!entry->fixedArity)
            std::reverse(a->argumentNodes.begin(), a->argumentNodes.end());
        else if (builtin)
            std::reverse(a->argumentValues.begin(), a->argumentValues.end());
    }
    if (builtin) {
        pm.PushContinuation(InvokeCont, node, result, a);
        return;
    }
    ParamRef frame = NewParamType();
    frame->AddArgument(TypeCode::Double)->SetNumber(pm.ScopeLevel());
    pm.PushContinuation(CallFrameCont, nullptr, ValueRef(new GenericVarType(name)), nullptr);
    pm.PushContinuation(InvokeCont, node, result, a);
    pm.PushContinuation(ReturnTargetCont, nullptr, result, frame);
}

}  // namespace

void VariableValue(ParseMacro& pm, Symbol* node, const Symbol* nameSymbol, GenericVarType& result)
{
    VarListItem* v = pm.FindVariable(nameSymbol);
    if (v && !v->elements.empty()) return result.Assign(*v->elements[0]);
    if (ValueRef element = pm.GetArrayElement(v, nameSymbol->Image(), 0, node)) result.Assign(*element);
}

void PostfixStep(ParseMacro& pm, Symbol* node, Symbol* operand, GenericVarType& result)
{
    Symbol* name = pm.GetChild(operand, 0);
    VarListItem* v = pm.FindVariable(name);
    if (!v) {
        pm.GetArrayElement(v, name->Image(), 0, node);  // reports the missing variable
        return;
    }
    ValueRef element = ElementForWrite(pm, v, 0, node);
    if (!element || pm.Stopped()) return;
    result.Assign(*element);
    const double step = pm.GetChild(node, 1)->kind == SymKind::MinusMinus ? -1 : 1;
    element->SetNumberField(element->Number() + step);
}

void ReadArrayElement(ParseMacro& pm, Symbol* node, double index, GenericVarType& result)
{
    Symbol* name = pm.GetChild(node, 0, 0);
    VarListItem* v = pm.FindVariable(name);
    if (const GenericVarType* element = pm.ReadArrayElement(v, name->Image(), index, node))
        result.Assign(*element);
}

void EvalAtLevel(ParseMacro& pm, Symbol* node, const ValueRef& result, ExprLevel entry)
{
    if (pm.DirectEvaluation() && IsDirectExpression(node)) {
        EvalDirect(pm, node, *result, entry);
        return;
    }
    ExprLevel level = OwnLevel(node->kind);
    if (level < entry) level = ExprLevel::Value;
    kLevelCont[static_cast<int>(level)](pm, node, result, nullptr);
}

// ExprCont: a comma list evaluates nothing; anything else enters the chain at the top.
LW_CONT(ExprCont)
{
    if (node->kind == SymKind::Expr) return;
    EvalAtLevel(pm, node, result, ExprLevel::Assign);
}

LW_CONT(EvaluateInto)
{
    ExprCont(pm, node, result, args);
}

// AssignCont: "Op Assign" -> target operator right-hand side. The right-hand side is evaluated into
// a value typed like the target now, before anything runs; then the operator applies it.
LW_CONT(AssignCont)
{
    if (node->kind != SymKind::OpAssign) return EvalAtLevel(pm, node, result, ExprLevel::Or);
    ParamRef a = NewParamType();
    a->AddValues(TargetTypeCode(pm, pm.GetChild(node, 0)), 1);
    RunFirstAt(pm, ExprLevel::Assign, pm.GetChild(node, 2), a->argumentValues[0]);
    pm.PushContinuation(AssignOpCont, node, result, a);
}

// AssignOpCont: resolves the target (a plain name at once, an indexed element after its index), then
// queues the operator; an assignment delivers nothing into its own result value.
LW_CONT(AssignOpCont)
{
    Symbol* target = pm.GetChild(node, 0);
    VarListItem* v = VariableOfTarget(pm, target);
    if (!v) return;
    args->targetVariable = VarRef(v);
    if (target->kind == SymKind::Value) {
        args->targetElement = ElementForWrite(pm, v, 0, target);
    } else {
        ValueRef index = NewGenericValue(TypeCode::Double);
        pm.PushContinuation(ExprCont, pm.GetChild(target, 2), index, args);
        pm.PushContinuation(AssignTargetElementCont, target, index, args);
    }
    Symbol* op = pm.GetChild(node, 1);
    switch (op->kind) {
        case SymKind::Assign:
            pm.PushContinuation(StoreCont, nullptr, nullptr, args);
            break;
        case SymKind::PlusAssign:
            pm.PushContinuation(PlusCont, nullptr, nullptr, args);
            break;
        case SymKind::MinusAssign:
            pm.PushContinuation(MinusCont, nullptr, nullptr, args);
            break;
        case SymKind::StarAssign:
            pm.PushContinuation(TimesCont, nullptr, nullptr, args);
            break;
        case SymKind::SlashAssign:
            pm.PushContinuation(DivideCont, nullptr, nullptr, args);
            break;
        case SymKind::Percent:
            pm.PushContinuation(RemainderCont, nullptr, nullptr, args);
            break;
        default:
            break;
    }
}

// AssignTargetElementCont (result = the evaluated index): the element of the target variable.
LW_CONT(AssignTargetElementCont)
{
    args->targetElement = ElementForWrite(pm, args->targetVariable.get(), result->Number(), node);
}

LW_CONT(OrCont)
{
    if (node->kind != SymKind::OpOr) return EvalAtLevel(pm, node, result, ExprLevel::And);
    BinaryLevel(pm, node, result, ExprLevel::Or);
}

LW_CONT(AndCont)
{
    if (node->kind != SymKind::OpAnd) return EvalAtLevel(pm, node, result, ExprLevel::Equate);
    BinaryLevel(pm, node, result, ExprLevel::And);
}

LW_CONT(EquateCont)
{
    if (node->kind != SymKind::OpEquate) return EvalAtLevel(pm, node, result, ExprLevel::Compare);
    BinaryLevel(pm, node, result, ExprLevel::Equate);
}

LW_CONT(CompareCont)
{
    if (node->kind != SymKind::OpCompare) return EvalAtLevel(pm, node, result, ExprLevel::Add);
    BinaryLevel(pm, node, result, ExprLevel::Compare);
}

LW_CONT(AddCont)
{
    if (node->kind != SymKind::OpAdd) return EvalAtLevel(pm, node, result, ExprLevel::Mult);
    BinaryLevel(pm, node, result, ExprLevel::Add);
}

LW_CONT(MultCont)
{
    if (node->kind != SymKind::OpMult) return EvalAtLevel(pm, node, result, ExprLevel::Unary);
    BinaryLevel(pm, node, result, ExprLevel::Mult);
}

// UnaryCont: "Op Unary" -> ("+" | "-" | "!") operand, or operand ("++" | "--") where the operand is
// a plain name; the postfix forms deliver the old value and change only the number field.
LW_CONT(UnaryCont)
{
    if (node->kind != SymKind::OpUnary) return EvalAtLevel(pm, node, result, ExprLevel::Postfix);
    Symbol* first = pm.GetChild(node, 0);
    switch (first->kind) {
        case SymKind::Plus:
            RunFirstAt(pm, ExprLevel::Unary, pm.GetChild(node, 1), result);
            break;
        case SymKind::Minus:
            RunFirstAt(pm, ExprLevel::Unary, pm.GetChild(node, 1), result);
            pm.PushContinuation(NegateCont, nullptr, result, nullptr);
            break;
        case SymKind::Not:
            RunFirstAt(pm, ExprLevel::Unary, pm.GetChild(node, 1), result);
            pm.PushContinuation(NotCont, nullptr, result, nullptr);
            break;
        case SymKind::Value:
            PostfixStep(pm, node, first, *result);
            break;
        default:
            break;
    }
}

// PostfixCont: "Op Array" -> array "[" index "]"; any other node is a value.
LW_CONT(PostfixCont)
{
    if (node->kind != SymKind::OpArray) return EvalAtLevel(pm, node, result, ExprLevel::Value);
    ParamRef p = NewParamType();
    p->AddValues(TypeCode::Double, 1);
    pm.RunFirst(ExprCont, pm.GetChild(node, 2), p->argumentValues[0], nullptr);
    pm.PushContinuation(ArrayElementCont, node, result, p);
}

// ArrayElementCont (args value 0 = the evaluated index): reads and grows the named array.
LW_CONT(ArrayElementCont)
{
    ReadArrayElement(pm, node, args->argumentValues[0]->Number(), *result);
}

// ValueCont: "Value" -> literal | "(" expression ")" | "Id" | "Id" "(" [arguments] ")".
LW_CONT(ValueCont)
{
    Symbol* first = pm.GetChild(node, 0);
    switch (first->kind) {
        case SymKind::DecLiteral:
            result->SetFromNumber(LiteralNumber(first));
            return;
        case SymKind::StringLiteral:
            result->SetFromText(LiteralText(first));
            return;
        case SymKind::LParen:
            pm.RunFirst(ExprCont, pm.GetChild(node, 1), result, nullptr);
            return;
        case SymKind::Id:
            switch (node->ChildCount()) {
                case 1:
                    VariableValue(pm, node, first, *result);
                    return;
                case 3:
                case 4:
                    CallValue(pm, node, result);
                    return;
                default:
                    pm.RunFirst(ExprCont, pm.GetChild(node, 1), result, nullptr);
                    return;
            }
        default:
            VariableValue(pm, node, first, *result);
            return;
    }
}

// Helpers shared with the direct evaluation ------------------------------------------------------------

VarListItem* VariableOfTarget(ParseMacro& pm, Symbol* target)
{
    Symbol* name = target->kind == SymKind::Value ? pm.GetChild(target, 0) : pm.GetChild(target, 0, 0);
    if (pm.Stopped()) return nullptr;
    VarListItem* v = pm.FindVariable(name);
    if (!v) pm.ReportError(target, VariableNotFound(name->Image()));
    return v;
}

int32_t TargetTypeCode(ParseMacro& pm, Symbol* target)
{
    auto kid = [](const Symbol* s, size_t i) { return s ? s->Child(static_cast<int>(i)) : nullptr; };
    const Symbol* name = target->kind == SymKind::Value ? kid(target, 0) : kid(kid(target, 0), 0);
    VarListItem* v = name ? pm.FindVariable(name) : nullptr;
    if (!v) return TypeCode::Variant;
    return v->elements.empty() ? v->typeCode : v->elements[0]->Type();
}

ValueRef ElementForWrite(ParseMacro& pm, VarListItem* variable, double index, Symbol* node)
{
    if (!variable) return nullptr;
    index = std::trunc(index);
    if (!IndexInRange(index)) {
        pm.ReportError(node, IndexError(index));
        return nullptr;
    }
    const auto at = static_cast<int64_t>(index);
    if (at < static_cast<int64_t>(variable->elements.size())) return variable->At(static_cast<size_t>(at));
    // An assignment grows an array with values of the type its element 0 holds now, which an earlier
    // assignment may have changed; a variable without elements grows with its declared type.
    const int32_t growType = variable->elements.empty() ? variable->typeCode : variable->elements[0]->Type();
    if (!pm.GrowVariable(*variable, at, growType, node)) return nullptr;
    return variable->At(static_cast<size_t>(at));
}

}  // namespace lw
