// Operator continuations and the condition tests of if, while, do and for.
#include "macrolang/evalconts.h"

namespace lw {

namespace {

// The left operand: the result value, or the assignment target when there is no result value.
GenericVarType& Left(const ValueRef& result, const ParamRef& args)
{
    return result ? *result : *args->targetElement;
}

const GenericVarType& Right(const ParamRef& args)
{
    return *args->argumentValues[0];
}

// The result becomes the number 1 or 0; an ordering without an order is a typing error.
void SetOrdering(ParseMacro& pm, const ValueRef& result, std::optional<bool> holds)
{
    if (!holds) return ReportTypingError(pm);
    result->SetNumber(*holds ? 1 : 0);
}

}  // namespace

void ReportTypingError(ParseMacro& pm)
{
    pm.ReportError(nullptr, "Typing Error");
}

void ApplyAssignment(int kind, std::string_view image, GenericVarType& target, const GenericVarType& right)
{
    (void)image;
    switch (kind) {
        case SymKind::Assign:
            target.Assign(right);
            break;
        case SymKind::PlusAssign:
            target.Add(right);
            break;
        case SymKind::MinusAssign:
            target.Subtract(right);
            break;
        case SymKind::StarAssign:
            target.Multiply(right);
            break;
        case SymKind::SlashAssign:
            target.Divide(right);
            break;
        case SymKind::Percent:
            target.Remainder(right);
            break;  // "%="
        default:
            break;
    }
}

// Arithmetic: on the result value, or on the assignment target for a compound assignment.
LW_CONT(PlusCont)
{
    Left(result, args).Add(Right(args));
}

LW_CONT(MinusCont)
{
    Left(result, args).Subtract(Right(args));
}

LW_CONT(TimesCont)
{
    Left(result, args).Multiply(Right(args));
}

LW_CONT(DivideCont)
{
    Left(result, args).Divide(Right(args));
}

LW_CONT(RemainderCont)
{
    Left(result, args).Remainder(Right(args));
}

// StoreCont: the target element takes the right-hand side's content and type.
LW_CONT(StoreCont)
{
    if (args->targetElement) args->targetElement->Assign(Right(args));
}

LW_CONT(NegateCont)
{
    result->Negate();
}

LW_CONT(NotCont)
{
    result->Not();
}

LW_CONT(LogicalAndCont)
{
    result->SetNumber(LogicalAnd(*result, Right(args)) ? 1 : 0);
}

LW_CONT(LogicalOrCont)
{
    result->SetNumber(LogicalOr(*result, Right(args)) ? 1 : 0);
}

LW_CONT(LessCont)
{
    SetOrdering(pm, result, result->Less(Right(args)));
}

LW_CONT(LessEqualCont)
{
    SetOrdering(pm, result, result->LessEqual(Right(args)));
}

LW_CONT(GreaterCont)
{
    SetOrdering(pm, result, result->Greater(Right(args)));
}

LW_CONT(GreaterEqualCont)
{
    SetOrdering(pm, result, result->GreaterEqual(Right(args)));
}

LW_CONT(EqualCont)
{
    result->SetNumber(args->argumentValues[0]->Equal(*args->argumentValues[1]) ? 1 : 0);
}

LW_CONT(NotEqualCont)
{
    result->SetNumber(args->argumentValues[0]->NotEqual(*args->argumentValues[1]) ? 1 : 0);
}

// Condition tests (node = the governed statement, result = the condition value) ----------------------

// ThenTestCont (args = the if statement's context): runs the then-part when the condition holds and
// records the outcome in the context's stage for the else-test. The condition value is not read again,
// so it becomes the untyped value the then-part delivers into.
LW_CONT(ThenTestCont)
{
    const bool holds = result->IsTrue();
    args->stage = holds ? 1 : 0;
    if (!holds) return;
    MakeGovernedValue(*result);
    pm.RunFirst(StatementCont, node, result, nullptr);
}

// ElseTestCont: runs the else-part when the then-test found the condition false, whatever the
// then-part has delivered since.
LW_CONT(ElseTestCont)
{
    if (args->stage != 0) return;
    MakeGovernedValue(*result);
    pm.RunFirst(StatementCont, node, result, nullptr);
}

// WhileTestCont (args = the loop context): body, condition again into a fresh number, and this test
// again, while the condition holds.
LW_CONT(WhileTestCont)
{
    if (!result->IsTrue()) return;
    MakeGovernedValue(*args->governed);
    if (pm.DirectEvaluation() &&
        DirectIteration(pm, node, *args->governed, *result, nullptr, args->conditionNode))
        return pm.PushContinuation(WhileTestCont, node, result, args);
    MakeFreshCondition(*result);
    pm.RunFirst(StatementCont, node, args->governed, nullptr);
    pm.PushContinuation(ExprCont, args->conditionNode, result, nullptr);
    pm.PushContinuation(WhileTestCont, node, result, args);
}

// DoTestCont: the first test of a do loop, which goes on exactly as a while test; later tests are
// while tests.
LW_CONT(DoTestCont)
{
    WhileTestCont(pm, node, result, args);
}

// ForTestCont (args = the loop context): body, increment, condition and this test again, while the
// condition holds. Only an omitted condition leaves the value as the increment delivers into it.
LW_CONT(ForTestCont)
{
    if (!result->IsTrue()) return;
    MakeGovernedValue(*args->governed);
    if (pm.DirectEvaluation() &&
        DirectIteration(pm, node, *args->governed, *result, args->incrementNode, args->conditionNode))
        return pm.PushContinuation(ForTestCont, node, result, args);
    const bool tested = ClauseWritten(args->conditionNode);
    if (tested) MakeFreshCondition(*result);
    pm.RunFirst(StatementCont, node, args->governed, nullptr);
    pm.PushContinuation(OptionalExprCont, args->incrementNode, tested ? args->governed : result, nullptr);
    pm.PushContinuation(OptionalExprCont, args->conditionNode, result, nullptr);
    pm.PushContinuation(ForTestCont, node, result, args);
}

}  // namespace lw
