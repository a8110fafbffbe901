// Direct evaluation of expressions that call no function: one step does what the chain of continuations would
// do.
//
// Each function here mirrors the continuation of the same level in evalexpressions.cpp and operators.cpp:
// operands are evaluated in the same order, into values typed the same way, and nothing further is done
// once the run has stopped. Temporaries live on the native stack; the recursion is bounded because only
// expressions of limited depth are taken this way.
#include "foundation/geometry.h"
#include "macrolang/evalconts.h"
#include "macrolang/variables.h"

#include <cmath>

namespace lw {

namespace {

constexpr int kMaxDirectDepth = 48;

// True when the subtree holds no call and is not deeper than the limit.
bool CallFree(const Symbol* node, int depth)
{
    if (depth > kMaxDirectDepth) return false;
    if (node->kind == SymKind::Value && node->ChildCount() >= 3 && node->Child(0)->kind == SymKind::Id &&
        node->ChildCount() <= 4)
        return false;
    for (int i = 0; i < node->ChildCount(); ++i) {
        const Symbol* child = node->ChildAt(i);
        if (!child->terminal && !CallFree(child, depth + 1)) return false;
    }
    return true;
}

void DirectAt(ParseMacro& pm, Symbol* node, GenericVarType& result, ExprLevel entry);

// Plain numbers --------------------------------------------------------------------------------------
//
// When every operand is a number, the typed evaluation into a number (or an untyped value) comes
// down to arithmetic on doubles. Numeric answers that number, or false as soon as it meets anything
// else: a text, a missing variable, an element that would have to grow, an assignment or a postfix
// operator. It only reads, so on false the typed evaluation starts over without any effect lost or
// doubled.

const Symbol* Kid(const Symbol* node, size_t i)
{
    return node->Child(static_cast<int>(i));
}

bool Numeric(ParseMacro& pm, const Symbol* node, ExprLevel entry, double& out);

// The number of a plain variable or of an existing element.
bool NumericElement(ParseMacro& pm, const Symbol* name, double index, double& out)
{
    const VarListItem* v = pm.FindVariable(name);
    if (!v || !(index >= 0 && index < static_cast<double>(v->elements.size()))) return false;
    const GenericVarType& e = v->Read(static_cast<size_t>(index));
    if (e.Type() != TypeCode::Double) return false;
    out = e.Number();
    return true;
}

// The Value level: a number literal, a plain variable or a parenthesised expression.
bool NumericValue(ParseMacro& pm, const Symbol* node, double& out)
{
    const Symbol* first = Kid(node, 0);
    if (!first) return false;
    if (first->kind == SymKind::DecLiteral) {
        out = LiteralNumber(first);
        return true;
    }
    if (first->kind == SymKind::Id && node->ChildCount() == 1) return NumericElement(pm, first, 0, out);
    if (first->kind == SymKind::LParen && Kid(node, 1) && Kid(node, 1)->kind != SymKind::Expr)
        return Numeric(pm, Kid(node, 1), ExprLevel::Assign, out);
    return false;
}

// An operand: a "Value" (most operands are) is taken at its own level straight away.
bool NumericOperand(ParseMacro& pm, const Symbol* node, ExprLevel entry, double& out)
{
    return node->kind == SymKind::Value ? NumericValue(pm, node, out) : Numeric(pm, node, entry, out);
}

bool NumericBinary(ParseMacro& pm, const Symbol* node, ExprLevel level, double& out)
{
    const Symbol* left = Kid(node, 0);
    const Symbol* op = Kid(node, 1);
    const Symbol* right = Kid(node, 2);
    double r = 0;
    if (!left || !op || !right || !NumericOperand(pm, left, level, out) ||
        !NumericOperand(pm, right, static_cast<ExprLevel>(static_cast<int>(level) + 1), r))
        return false;
    switch (op->kind) {
        case SymKind::OrOr:
            out = (out != 0 || r != 0) ? 1 : 0;
            return true;
        case SymKind::AndAnd:
            out = (out != 0 && r != 0) ? 1 : 0;
            return true;
        case SymKind::EqualEqual:
            out = out == r ? 1 : 0;
            return true;
        case SymKind::NotEqual:
            out = out != r ? 1 : 0;
            return true;
        case SymKind::Less:
            out = out < r ? 1 : 0;
            return true;
        case SymKind::LessEqual:
            out = out <= r ? 1 : 0;
            return true;
        case SymKind::Greater:
            out = out > r ? 1 : 0;
            return true;
        case SymKind::GreaterEqual:
            out = out >= r ? 1 : 0;
            return true;
        case SymKind::Plus:
            out += r;
            return true;
        case SymKind::Minus:
            out -= r;
            return true;
        case SymKind::Star:
            out *= r;
            return true;
        case SymKind::Slash:
            out = Quotient(out, r);
            return true;
        case SymKind::Percent:
            out = IntegerRemainder(out, r);
            return true;
        default:
            return false;
    }
}

bool Numeric(ParseMacro& pm, const Symbol* node, ExprLevel entry, double& out)
{
    ExprLevel level = OwnLevel(node->kind);
    if (level < entry) level = ExprLevel::Value;
    const Symbol* first = Kid(node, 0);
    switch (level) {
        case ExprLevel::Assign:
            return false;
        case ExprLevel::Unary:
            if (!first || !Kid(node, 1)) return false;
            if (first->kind == SymKind::Plus) return Numeric(pm, Kid(node, 1), ExprLevel::Unary, out);
            if (first->kind == SymKind::Minus && Numeric(pm, Kid(node, 1), ExprLevel::Unary, out)) {
                out = -out;
                return true;
            }
            if (first->kind == SymKind::Not && Numeric(pm, Kid(node, 1), ExprLevel::Unary, out)) {
                out = IsZeroNumber(out) ? 1 : 0;
                return true;
            }
            return false;
        case ExprLevel::Postfix: {
            double index = 0;
            const Symbol* base = first ? Kid(first, 0) : nullptr;
            if (!base || !Kid(node, 2) || Kid(node, 2)->kind == SymKind::Expr ||
                !Numeric(pm, Kid(node, 2), ExprLevel::Assign, index))
                return false;
            return NumericElement(pm, base, std::trunc(index), out);
        }
        case ExprLevel::Value:
            return NumericValue(pm, node, out);
        default:
            return NumericBinary(pm, node, level, out);
    }
}

// ExprCont: a comma list evaluates nothing.
void DirectExpr(ParseMacro& pm, Symbol* node, GenericVarType& result)
{
    if (node->kind == SymKind::Expr || pm.Stopped()) return;
    DirectAt(pm, node, result, ExprLevel::Assign);
}

// An assignment of a number to a plain name that holds a number: with both sides numbers, every
// assignment operator is plain arithmetic on the element's number.
bool NumericStore(ParseMacro& pm, Symbol* node)
{
    if (node->ChildCount() != 3) return false;
    Symbol* target = node->ChildAt(0);
    if (target->kind != SymKind::Value || target->ChildCount() == 0) return false;
    VarListItem* v = pm.FindVariable(target->ChildAt(0));
    if (!v || v->elements.empty() || v->elements[0]->Type() != TypeCode::Double) return false;
    double r = 0;
    if (!Numeric(pm, node->ChildAt(2), ExprLevel::Assign, r)) return false;
    GenericVarType& e = *v->elements[0];
    const double l = e.Number();
    switch (node->ChildAt(1)->kind) {
        case SymKind::Assign:
            e.SetNumberField(r);
            return true;
        case SymKind::PlusAssign:
            e.SetNumberField(l + r);
            return true;
        case SymKind::MinusAssign:
            e.SetNumberField(l - r);
            return true;
        case SymKind::StarAssign:
            e.SetNumberField(l * r);
            return true;
        case SymKind::SlashAssign:
            e.SetNumberField(Quotient(l, r));
            return true;
        case SymKind::Percent:
            e.SetNumberField(IntegerRemainder(l, r));
            return true;
        default:
            return true;
    }
}

// A plain assignment of a number to an existing element of an array whose element 0 holds a number:
// the typed evaluation gives the right-hand side the number type, and the element takes the number and
// the number type. Both sides are only read, so on false the typed evaluation starts over with nothing
// lost or doubled.
bool NumericElementStore(ParseMacro& pm, Symbol* node)
{
    if (node->ChildCount() != 3 || node->ChildAt(1)->kind != SymKind::Assign) return false;
    const Symbol* target = node->ChildAt(0);
    if (target->kind == SymKind::Value || target->ChildCount() < 3) return false;
    const Symbol* base = target->ChildAt(0);
    const Symbol* indexNode = target->ChildAt(2);
    if (base->ChildCount() == 0 || indexNode->kind == SymKind::Expr) return false;
    VarListItem* v = pm.FindVariable(base->ChildAt(0));
    if (!v || v->elements.empty() || !v->elements[0] || v->elements[0]->Type() != TypeCode::Double)
        return false;
    double number = 0;
    double index = 0;
    if (!Numeric(pm, node->ChildAt(2), ExprLevel::Assign, number) ||
        !Numeric(pm, indexNode, ExprLevel::Assign, index))
        return false;
    index = std::trunc(index);
    if (!IndexInRange(index) || index >= static_cast<double>(v->elements.size())) return false;
    v->At(static_cast<size_t>(index))->SetNumber(number);
    return true;
}

// AssignCont and AssignOpCont: target operator right-hand side.
void DirectAssign(ParseMacro& pm, Symbol* node)
{
    if (NumericStore(pm, node) || NumericElementStore(pm, node)) return;
    GenericVarType right(TargetTypeCode(pm, pm.GetChild(node, 0)));
    double number = 0;
    Symbol* rhs = pm.GetChild(node, 2);
    if (right.Type() == TypeCode::Double && Numeric(pm, rhs, ExprLevel::Assign, number))
        right.SetNumber(number);
    else
        DirectAt(pm, rhs, right, ExprLevel::Assign);
    if (pm.Stopped()) return;
    Symbol* target = pm.GetChild(node, 0);
    VarListItem* v = VariableOfTarget(pm, target);
    if (!v) return;
    ValueRef element;
    if (target->kind == SymKind::Value) {
        element = ElementForWrite(pm, v, 0, target);
    } else {
        GenericVarType index(TypeCode::Double);
        DirectExpr(pm, pm.GetChild(target, 2), index);
        if (pm.Stopped()) return;
        element = ElementForWrite(pm, v, index.Number(), target);
    }
    Symbol* op = pm.GetChild(node, 1);
    if (element && !pm.Stopped()) ApplyAssignment(op->kind, op->Image(), *element, right);
}

// The operator of a two-operand level applied to the left (result) and right values.
void ApplyBinary(ParseMacro& pm, int op, GenericVarType& left, const GenericVarType& right)
{
    std::optional<bool> holds;
    switch (op) {
        case SymKind::OrOr:
            left.SetNumber(LogicalOr(left, right) ? 1 : 0);
            return;
        case SymKind::AndAnd:
            left.SetNumber(LogicalAnd(left, right) ? 1 : 0);
            return;
        case SymKind::Plus:
            left.Add(right);
            return;
        case SymKind::Minus:
            left.Subtract(right);
            return;
        case SymKind::Star:
            left.Multiply(right);
            return;
        case SymKind::Slash:
            left.Divide(right);
            return;
        case SymKind::Percent:
            left.Remainder(right);
            return;
        case SymKind::Less:
            holds = left.Less(right);
            break;
        case SymKind::LessEqual:
            holds = left.LessEqual(right);
            break;
        case SymKind::Greater:
            holds = left.Greater(right);
            break;
        case SymKind::GreaterEqual:
            holds = left.GreaterEqual(right);
            break;
        default:
            return;
    }
    if (!holds) return ReportTypingError(pm);
    left.SetNumber(*holds ? 1 : 0);
}

// OrCont .. MultCont: left into the result, right into a value of the result's type, operator.
void DirectBinary(ParseMacro& pm, Symbol* node, GenericVarType& result, ExprLevel level)
{
    const auto next = static_cast<ExprLevel>(static_cast<int>(level) + 1);
    Symbol* left = pm.GetChild(node, 0);
    Symbol* right = pm.GetChild(node, 2);
    const int op = pm.GetChild(node, 1)->kind;
    if (level == ExprLevel::Equate) {
        GenericVarType a(TypeCode::Variant), b(TypeCode::Variant);
        DirectAt(pm, left, a, level);
        if (pm.Stopped()) return;
        DirectAt(pm, right, b, next);
        if (pm.Stopped()) return;
        if (op == SymKind::EqualEqual) result.SetNumber(a.Equal(b) ? 1 : 0);
        if (op == SymKind::NotEqual) result.SetNumber(a.NotEqual(b) ? 1 : 0);
        return;
    }
    GenericVarType r(result.Type());
    DirectAt(pm, left, result, level);
    if (pm.Stopped()) return;
    DirectAt(pm, right, r, next);
    if (pm.Stopped()) return;
    ApplyBinary(pm, op, result, r);
}

// UnaryCont: prefix "+", "-", "!", or the postfix forms on a plain name.
void DirectUnary(ParseMacro& pm, Symbol* node, GenericVarType& result)
{
    Symbol* first = pm.GetChild(node, 0);
    switch (first->kind) {
        case SymKind::Plus:
        case SymKind::Minus:
        case SymKind::Not:
            DirectAt(pm, pm.GetChild(node, 1), result, ExprLevel::Unary);
            if (pm.Stopped()) return;
            if (first->kind == SymKind::Minus) result.Negate();
            if (first->kind == SymKind::Not) result.Not();
            return;
        case SymKind::Value:
            PostfixStep(pm, node, first, result);
            return;
        default:
            return;
    }
}

// PostfixCont and ArrayElementCont: array "[" index "]".
void DirectIndex(ParseMacro& pm, Symbol* node, GenericVarType& result)
{
    GenericVarType index(TypeCode::Double);
    DirectExpr(pm, pm.GetChild(node, 2), index);
    if (pm.Stopped()) return;
    ReadArrayElement(pm, node, index.Number(), result);
}

// ValueCont without calls.
void DirectValue(ParseMacro& pm, Symbol* node, GenericVarType& result)
{
    Symbol* first = pm.GetChild(node, 0);
    switch (first->kind) {
        case SymKind::DecLiteral:
            result.SetFromNumber(LiteralNumber(first));
            return;
        case SymKind::StringLiteral:
            result.SetFromText(LiteralText(first));
            return;
        case SymKind::LParen:
            DirectExpr(pm, pm.GetChild(node, 1), result);
            return;
        case SymKind::Id:
            if (node->ChildCount() == 1)
                VariableValue(pm, node, first, result);
            else
                DirectExpr(pm, pm.GetChild(node, 1), result);
            return;
        default:
            VariableValue(pm, node, first, result);
            return;
    }
}

void DirectAt(ParseMacro& pm, Symbol* node, GenericVarType& result, ExprLevel entry)
{
    if (pm.Stopped()) return;  // a queued evaluation would be dropped
    ExprLevel level = OwnLevel(node->kind);
    if (level < entry) level = ExprLevel::Value;
    switch (level) {
        case ExprLevel::Assign:
            DirectAssign(pm, node);
            return;
        case ExprLevel::Unary:
            DirectUnary(pm, node, result);
            return;
        case ExprLevel::Postfix:
            DirectIndex(pm, node, result);
            return;
        case ExprLevel::Value:
            DirectValue(pm, node, result);
            return;
        default:
            DirectBinary(pm, node, result, level);
            return;
    }
}

}  // namespace

bool IsDirectExpression(const Symbol* node)
{
    SymbolEvalCache& cache = node->EvalCache();
    if (!(cache.flags & SymbolEvalCache::ShapeKnown)) {
        if (CallFree(node, 0)) cache.flags |= SymbolEvalCache::Direct;
        cache.flags |= SymbolEvalCache::ShapeKnown;
    }
    return cache.flags & SymbolEvalCache::Direct;
}

namespace {

// ExprCont on a clause or expression statement that passed the checks below.
void DirectClause(ParseMacro& pm, Symbol* node, GenericVarType& result)
{
    if (node->kind == SymKind::Expr || node->kind == SymKind::Semicolon) return;
    EvalDirect(pm, node, result, ExprLevel::Assign);
}

bool DirectClauseShape(const Symbol* node)
{
    return !node || node->kind == SymKind::Expr || node->kind == SymKind::Semicolon ||
           IsDirectExpression(node);
}

// An expression statement of a direct expression, or an empty statement.
bool DirectStatementShape(const Symbol* stm)
{
    if (stm->kind != SymKind::NormalStm || stm->ChildCount() == 0) return false;
    const Symbol* first = stm->ChildAt(0);
    if (stm->ChildCount() == 1) return first->kind == SymKind::Semicolon;
    if (stm->ChildCount() != 2) return false;
    switch (first->kind) {
        case SymKind::Error:
        case SymKind::Do:
        case SymKind::Return:
        case SymKind::Block:
            return false;
        case SymKind::Semicolon:
            return true;
        default:
            return first->kind == SymKind::Expr || IsDirectExpression(first);
    }
}

// A block of such statements only; looked at afresh each time, as code may be grafted into lists.
bool DirectBlockShape(const Symbol* block)
{
    if (block->kind != SymKind::Block || block->ChildCount() != 3) return false;
    const Symbol* list = block->ChildAt(1);
    while (list->kind == SymKind::StmList && list->ChildCount() == 2) {
        if (!DirectStatementShape(list->ChildAt(0))) return false;
        list = list->ChildAt(1);
    }
    return list->kind == SymKind::StmList && list->ChildCount() == 0;
}

}  // namespace

bool DirectIteration(ParseMacro& pm, Symbol* body, GenericVarType& governed, GenericVarType& condition,
                     Symbol* increment, Symbol* test)
{
    if (!DirectBlockShape(body) || !DirectClauseShape(increment) || !DirectClauseShape(test)) return false;
    // StatementCont -> BlockCont: the block's scope, its statements, the scope drop.
    pm.RaiseScope();
    for (Symbol* list = body->ChildAt(1); list->ChildCount() > 0; list = list->ChildAt(1)) {
        Symbol* stm = list->ChildAt(0);
        pm.NoteStatement(stm);
        if (stm->ChildCount() == 2) DirectClause(pm, stm->ChildAt(0), governed);
        if (pm.Stopped()) return true;
    }
    pm.DropScope();
    const bool tested = ClauseWritten(test);
    if (increment) DirectClause(pm, increment, tested ? governed : condition);
    if (pm.Stopped() || !tested) return true;
    MakeFreshCondition(condition);
    DirectClause(pm, test, condition);
    return true;
}

void EvalDirect(ParseMacro& pm, Symbol* node, GenericVarType& result, ExprLevel entry)
{
    double number = 0;
    if ((result.Type() == TypeCode::Double || result.Type() == TypeCode::Variant) &&
        Numeric(pm, node, entry, number)) {
        result.SetNumber(number);
        return;
    }
    DirectAt(pm, node, result, entry);
}

}  // namespace lw
