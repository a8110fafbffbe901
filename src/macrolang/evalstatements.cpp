// Statement continuations: function bodies, blocks and scopes, statement lists, if, loops, return and local
// declarations.
#include "macrolang/evalconts.h"

#include <cmath>

namespace lw {

namespace {

ValueRef NewCondition()
{
    return NewGenericValue(TypeCode::Double);
}

// The context of a loop: its condition, and the value its body delivers into.
ParamRef NewLoop(Symbol* condition)
{
    ParamRef loop = NewParamType();
    loop->conditionNode = condition;
    loop->governed = NewGenericValue(TypeCode::Variant);
    return loop;
}

}  // namespace

// FunctionBodyCont: "Func Decl" -> "Func ID" "(" [Param] ")" "Block". Queues the block of a function
// without parameters or with one; binds nothing.
LW_CONT(FunctionBodyCont)
{
    Symbol* afterParen = pm.GetChild(node, 2);
    if (afterParen->kind == SymKind::RParen)
        pm.RunFirst(BlockCont, pm.GetChild(node, 3), result, nullptr);
    else if (afterParen->kind == SymKind::Param)
        pm.RunFirst(BlockCont, pm.GetChild(node, 4), result, nullptr);
}

// BlockCont: "Block" -> "{" "Stm List" "}". Raises the scope now; queues the list, then the drop.
LW_CONT(BlockCont)
{
    pm.RaiseScope();
    pm.RunFirst(StatementListCont, pm.GetChild(node, 1), result, nullptr);
    pm.PushContinuation(ScopeDropCont, nullptr, result, nullptr);
}

// StatementListCont: "Stm List" -> statement "Stm List" | empty; any other node runs its child 0.
LW_CONT(StatementListCont)
{
    if (node->kind == SymKind::StmList) {
        if (node->ChildCount() == 0) return;
        pm.RunFirst(StatementCont, pm.GetChild(node, 0), result, nullptr);
        Symbol* rest = pm.GetChild(node, 1);
        // An empty rest would be a step that does nothing.
        if (!(rest->kind == SymKind::StmList && rest->ChildCount() == 0 && pm.DirectEvaluation()))
            pm.PushContinuation(StatementListCont, rest, result, nullptr);
        return;
    }
    pm.RunFirst(StatementCont, pm.GetChild(node, 0), result, nullptr);
}

namespace {

// if -> "if" "(" condition ")" then-part ["else" else-part]
void IfStatement(ParseMacro& pm, Symbol* x)
{
    ValueRef c = NewCondition();
    ParamRef outcome = NewParamType();  // the then-test's finding, read by the else-test
    pm.RunFirst(ExprCont, pm.GetChild(x, 2), c, nullptr);
    pm.PushContinuation(ThenTestCont, pm.GetChild(x, 4), c, outcome);
    if (x->ChildCount() > 5) pm.PushContinuation(ElseTestCont, pm.GetChild(x, 6), c, outcome);
}

// while -> "while" "(" condition ")" body
void WhileStatement(ParseMacro& pm, Symbol* x)
{
    ValueRef c = NewCondition();
    ParamRef loop = NewLoop(pm.GetChild(x, 2));
    pm.RunFirst(ExprCont, loop->conditionNode, c, nullptr);
    pm.PushContinuation(WhileTestCont, pm.GetChild(x, 4), c, loop);
}

// for -> "for" "(" initialiser ";" condition ";" increment ")" body
void ForStatement(ParseMacro& pm, Symbol* x)
{
    ValueRef c = NewCondition();
    ParamRef loop = NewLoop(pm.GetChild(x, 4));
    loop->incrementNode = pm.GetChild(x, 6);
    // The initialiser, like the increment, delivers beside a written condition.
    pm.RunFirst(OptionalExprCont, pm.GetChild(x, 2), ClauseWritten(loop->conditionNode) ? loop->governed : c,
                nullptr);
    pm.PushContinuation(OptionalExprCont, loop->conditionNode, c, nullptr);
    pm.PushContinuation(ForTestCont, pm.GetChild(x, 8), c, loop);
}

}  // namespace

// StatementCont: decided by the kind of child 0 of a "Stm", else by the node's own kind.
LW_CONT(StatementCont)
{
    Symbol* x = node;
    const int k = x->kind == SymKind::Stm ? pm.GetChild(x, 0)->kind : x->kind;
    if (k != SymKind::Block) pm.NoteStatement(x);
    switch (k) {
        case SymKind::Block:
            pm.RunFirst(BlockCont, x, result, nullptr);
            break;
        case SymKind::NormalStm:
            pm.RunFirst(NormalStatementCont, x, result, nullptr);
            break;
        case SymKind::VarDecl:
            pm.RunFirst(VarDeclCont, x, result, nullptr);
            break;
        case SymKind::If:
            IfStatement(pm, x);
            break;
        case SymKind::While:
            WhileStatement(pm, x);
            break;
        case SymKind::For:
            ForStatement(pm, x);
            break;
        default:
            break;
    }
}

namespace {

// do -> "do" body "while" "(" condition ")"
void DoStatement(ParseMacro& pm, Symbol* x)
{
    ValueRef c = NewCondition();
    ParamRef loop = NewLoop(pm.GetChild(x, 4));
    Symbol* body = pm.GetChild(x, 1);
    pm.RunFirst(StatementCont, body, loop->governed, nullptr);
    pm.PushContinuation(ExprCont, loop->conditionNode, c, nullptr);
    pm.PushContinuation(DoTestCont, body, c, loop);
}

// return -> "return" [expression] ";"
void ReturnStatement(ParseMacro& pm, Symbol* x, const ValueRef& result, const ParamRef& args)
{
    pm.SetReturningValue(nullptr);
    if (x->ChildCount() > 2) {
        pm.RunFirst(ExprCont, pm.GetChild(x, 1), result, args);
        pm.PushContinuation(ReturnValueCont, x, result, nullptr);
    }
    pm.PushContinuation(SetReturningCont, nullptr, result, nullptr);
}

}  // namespace

// NormalStatementCont: "Normal Stm" -> expression ";" | "return" ... | do ... | "Block" | ";".
LW_CONT(NormalStatementCont)
{
    if (node->kind != SymKind::NormalStm) {
        pm.RunFirst(BlockCont, node, result, nullptr);
        return;
    }
    Symbol* first = pm.GetChild(node, 0);
    switch (first->kind) {
        case SymKind::Error:
        case SymKind::Semicolon:
            break;
        case SymKind::Do:
            DoStatement(pm, node);
            break;
        case SymKind::Return:
            ReturnStatement(pm, node, result, args);
            break;
        case SymKind::Block:
            pm.RunFirst(BlockCont, first, result, nullptr);
            break;
        case SymKind::Expr:
            pm.RunFirst(ExprCont, first, result, nullptr);
            break;
        default:
            if (node->ChildCount() == 2)
                pm.RunFirst(ExprCont, first, result, nullptr);
            else
                pm.RunFirst(BlockCont, first, result, nullptr);
            break;
    }
}

// ReturnValueCont: the statement's result value itself becomes the returning value. A value still
// untyped was given nothing (a governed statement's own value, before a call that returned nothing):
// such a return hands over nothing, as one without an expression.
LW_CONT(ReturnValueCont)
{
    if (result->Type() != TypeCode::Variant) pm.SetReturningValue(result);
}

// SetReturningCont: from now on everything waiting is skipped up to the next return target.
LW_CONT(SetReturningCont)
{
    pm.SetReturning(true);
}

// OptionalExprCont: an omitted for clause (a ";") evaluates nothing.
LW_CONT(OptionalExprCont)
{
    if (node->kind == SymKind::Semicolon) return;
    pm.RunFirst(ExprCont, node, result, args);
}

// Local declarations ---------------------------------------------------------------------------------

// VarDeclCont: "Var Decl" -> "Type"(type word) "Var" "Var List" ";"
LW_CONT(VarDeclCont)
{
    ParamRef d = NewParamType();
    d->typeCode = pm.GetChild(node, 0, 0)->kind;
    pm.RunFirst(VarCont, pm.GetChild(node, 1), result, d);
    pm.PushContinuation(VarListCont, pm.GetChild(node, 2), result, d);
}

// VarListCont: "Var List" -> "," "Var" "Var List" | empty
LW_CONT(VarListCont)
{
    if (node->ChildCount() == 0) return;
    pm.RunFirst(VarCont, pm.GetChild(node, 1), result, args);
    pm.PushContinuation(VarListCont, pm.GetChild(node, 2), result, args);
}

// VarCont: "Var" -> "Id" "Array" ["=" initial value]
LW_CONT(VarCont)
{
    args->name = pm.GetChild(node, 0)->Image();
    pm.RunFirst(DeclareCont, pm.GetChild(node, 1), result, args);
    if (node->ChildCount() > 2) pm.PushContinuation(LocalInitCont, pm.GetChild(node, 3), result, args);
}

// DeclareCont: "Array" -> empty | "[" size "]"
LW_CONT(DeclareCont)
{
    if (node->ChildCount() == 0) {
        pm.DeclareVariable(args->typeCode, node, args->name, 1, nullptr);
        return;
    }
    ValueRef n = NewGenericValue(TypeCode::Double);
    pm.RunFirst(ExprCont, pm.GetChild(node, 1), n, args);
    pm.PushContinuation(DeclareArrayCont, node, n, args);
}

// DeclareArrayCont (result = the evaluated size): 0 or less gives a variable without elements.
LW_CONT(DeclareArrayCont)
{
    const double size = std::trunc(result->Number());
    if (size >= static_cast<double>(kMaxArrayElements)) {
        pm.ReportError(node, ArraySizeOutOfRange(args->name));
        return;
    }
    const int64_t count = size > 0 ? static_cast<int64_t>(size) : 0;
    if (!pm.RoomForElements(count, node)) return;
    pm.DeclareVariable(args->typeCode, nullptr, args->name, count, nullptr);
}

// LocalInitCont (node = the initial value): evaluated straight into element 0 of the new variable.
LW_CONT(LocalInitCont)
{
    ValueRef element = pm.GetArrayElement(args->name, 0, node);
    if (element) pm.RunFirst(ExprCont, node, element, args);
}

}  // namespace lw
