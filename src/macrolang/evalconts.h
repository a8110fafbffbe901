// The evaluator's continuations, shared between its source files. ORDER: the dispatch over symbol kinds.
#pragma once

#include "macrolang/interp.h"

namespace lw {

// Shorthand for the common continuation parameters.
#define LW_CONT(name)                                                         \
    void name([[maybe_unused]] ParseMacro& pm, [[maybe_unused]] Symbol* node, \
              [[maybe_unused]] const ValueRef& result, [[maybe_unused]] const ParamRef& args)

// Statements.
LW_CONT(FunctionBodyCont);
LW_CONT(BlockCont);
LW_CONT(StatementListCont);
LW_CONT(StatementCont);
LW_CONT(NormalStatementCont);
LW_CONT(ReturnValueCont);
LW_CONT(SetReturningCont);
LW_CONT(VarDeclCont);
LW_CONT(VarListCont);
LW_CONT(VarCont);
LW_CONT(DeclareCont);
LW_CONT(DeclareArrayCont);
LW_CONT(LocalInitCont);
LW_CONT(OptionalExprCont);

// Expressions, from the top of the precedence chain down.
LW_CONT(AssignCont);
LW_CONT(AssignOpCont);
LW_CONT(AssignTargetElementCont);
LW_CONT(OrCont);
LW_CONT(AndCont);
LW_CONT(EquateCont);
LW_CONT(CompareCont);
LW_CONT(AddCont);
LW_CONT(MultCont);
LW_CONT(UnaryCont);
LW_CONT(PostfixCont);
LW_CONT(ArrayElementCont);
LW_CONT(ValueCont);

// Operators and condition tests.
LW_CONT(PlusCont);
LW_CONT(MinusCont);
LW_CONT(TimesCont);
LW_CONT(DivideCont);
LW_CONT(RemainderCont);
LW_CONT(StoreCont);
LW_CONT(NegateCont);
LW_CONT(NotCont);
LW_CONT(LogicalAndCont);
LW_CONT(LogicalOrCont);
LW_CONT(LessCont);
LW_CONT(LessEqualCont);
LW_CONT(GreaterCont);
LW_CONT(GreaterEqualCont);
LW_CONT(EqualCont);
LW_CONT(NotEqualCont);
LW_CONT(ThenTestCont);
LW_CONT(ElseTestCont);
LW_CONT(WhileTestCont);
LW_CONT(DoTestCont);
LW_CONT(ForTestCont);

// Calls.
LW_CONT(InvokeCont);
LW_CONT(CallFrameCont);
LW_CONT(ReturnTargetCont);

// Levels of the expression chain, top first; a node enters the chain at a level and is handled at
// the first level at or below it that owns its kind.
enum class ExprLevel { Assign, Or, And, Equate, Compare, Add, Mult, Unary, Postfix, Value };
// The level that owns a node kind; every other kind is a value.
inline ExprLevel OwnLevel(int kind)
{
    switch (kind) {
        case SymKind::OpAssign:
            return ExprLevel::Assign;
        case SymKind::OpOr:
            return ExprLevel::Or;
        case SymKind::OpAnd:
            return ExprLevel::And;
        case SymKind::OpEquate:
            return ExprLevel::Equate;
        case SymKind::OpCompare:
            return ExprLevel::Compare;
        case SymKind::OpAdd:
            return ExprLevel::Add;
        case SymKind::OpMult:
            return ExprLevel::Mult;
        case SymKind::OpUnary:
            return ExprLevel::Unary;
        case SymKind::OpArray:
            return ExprLevel::Postfix;
        default:
            return ExprLevel::Value;
    }
}
// Handles the node at the level that owns it, starting from `entry`: the levels between only pass
// a node on, so they are skipped.
void EvalAtLevel(ParseMacro& pm, Symbol* node, const ValueRef& result, ExprLevel entry);

// The value of a number literal's image and the text of a string literal, read once per symbol.
double LiteralNumberSlow(const Symbol* literal);
inline double LiteralNumber(const Symbol* literal)
{
    const SymbolEvalCache& c = literal->EvalCache();
    return (c.flags & SymbolEvalCache::NumberReady) ? c.literal.number : LiteralNumberSlow(literal);
}
const std::string& LiteralText(const Symbol* literal);
// Interned upper-cased image of a name symbol.
int32_t VariableNameIdSlow(const Symbol* id);
inline int32_t VariableNameId(const Symbol* id)
{
    const SymbolEvalCache& c = id->EvalCache();
    return (c.flags & SymbolEvalCache::VarNameReady) ? c.varName : VariableNameIdSlow(id);
}

// Direct evaluation of an expression that calls no function: the whole expression in one step,
// with the same effects in the same order as the continuations would give.
bool IsDirectExpression(const Symbol* node);
void EvalDirect(ParseMacro& pm, Symbol* node, GenericVarType& result, ExprLevel entry);

// Whether a clause of a for statement is written (an omitted one is the ";" that stands for it).
inline bool ClauseWritten(const Symbol* clause)
{
    return clause && clause->kind != SymKind::Semicolon;
}

// The statements that if, while, do and for govern deliver into an untyped value of their own, never
// into the condition value, so that what they deliver (a node, a text, a function's result) can neither
// change nor break the next test. A written condition is evaluated each time into a fresh number value;
// the increment then delivers beside it. Only an omitted condition reads what the initialiser and the
// increment delivered.
inline void MakeGovernedValue(GenericVarType& value)
{
    value.SetType(TypeCode::Variant);
}
inline void MakeFreshCondition(GenericVarType& condition)
{
    condition.SetNumber(0);
}

// One pass of a loop whose body is a block of expression statements of direct expressions: the
// body into `governed`, the increment (for a for loop; null otherwise) and the condition, within one
// step, as the continuations would. False, with nothing done, when the loop has another shape.
bool DirectIteration(ParseMacro& pm, Symbol* body, GenericVarType& governed, GenericVarType& condition,
                     Symbol* increment, Symbol* test);

// The type of element 0 of the variable an assignment target names; untyped when there is none.
int32_t TargetTypeCode(ParseMacro& pm, Symbol* target);
// The variable an assignment target names (a plain name, or the base of an indexed target).
VarListItem* VariableOfTarget(ParseMacro& pm, Symbol* target);
// The element at `index` for writing: the array grows with values of the type of its element 0 (a
// variable without elements, with its declared type); null after reporting an index out of range.
ValueRef ElementForWrite(ParseMacro& pm, VarListItem* variable, double index, Symbol* node);
// Applies the operator of an assignment (child 1 of the node) from `right` to `target`.
void ApplyAssignment(int kind, std::string_view image, GenericVarType& target, const GenericVarType& right);
// A variable read: element 0 of the named variable into the result; nothing for a variable without
// elements.
void VariableValue(ParseMacro& pm, Symbol* node, const Symbol* nameSymbol, GenericVarType& result);
// Postfix "++"/"--" on a plain name: the result takes the old value, the number field moves by one.
void PostfixStep(ParseMacro& pm, Symbol* node, Symbol* operand, GenericVarType& result);
// An indexed read: "Op Array" -> array "[" index "]" with the index already evaluated.
void ReadArrayElement(ParseMacro& pm, Symbol* node, double index, GenericVarType& result);
// Reports an ordering without an order.
void ReportTypingError(ParseMacro& pm);

}  // namespace lw
