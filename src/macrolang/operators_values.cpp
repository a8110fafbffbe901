// Value operations of the operators: arithmetic in place on the left value, negation, truth and logic.
#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "macrolang/genericvar.h"

#include <cstdint>
#include <limits>

namespace lw {

void GenericVarType::Add(const GenericVarType& right)
{
    if (m_type == TypeCode::Double)
        m_number = AsNumber() + right.AsNumber();
    else if (m_type == TypeCode::String && right.m_type == TypeCode::String && &right != this)
        AppendText(right.m_text);  // another text is appended where it stands
    else if (m_type == TypeCode::String)
        AppendText(right.AsText());
}

void GenericVarType::Subtract(const GenericVarType& right)
{
    m_number = AsNumber() - right.AsNumber();
}

void GenericVarType::Multiply(const GenericVarType& right)
{
    m_number = AsNumber() * right.AsNumber();
}

// Division by a number that is zero within the tolerance gives 0.
double Quotient(double left, double right)
{
    return IsEqual(right, 0, 0) ? 0 : left / right;
}

// Whole-number remainder, its sign following the dividend. Operands are truncated with saturation;
// a zero divisor, and the one quotient that does not fit (the smallest integer by -1), give 0.
double IntegerRemainder(double left, double right)
{
    const int32_t dividend = TruncToInt32(left);
    const int32_t divisor = TruncToInt32(right);
    if (divisor == 0 || (divisor == -1 && dividend == std::numeric_limits<int32_t>::min())) return 0;
    return dividend % divisor;
}

// Both number fields are used as they are, without conversion.
void GenericVarType::Divide(const GenericVarType& right)
{
    m_number = Quotient(m_number, right.m_number);
}

void GenericVarType::Remainder(const GenericVarType& right)
{
    m_number = IntegerRemainder(AsNumber(), right.AsNumber());
}

void GenericVarType::Negate()
{
    if (m_type == TypeCode::Double)
        m_number = -m_number;
    else if (m_type == TypeCode::Color)
        PutColor(ColorFromInt(-1));
}

void GenericVarType::Not()
{
    SetNumber(IsTrue() ? 0 : 1);
}

bool GenericVarType::IsTrue() const
{
    switch (m_type) {
        case TypeCode::Double:
            return !IsZeroNumber(m_number);
        case TypeCode::Object:
            return GetObject() != nullptr;
        case TypeCode::Point:
            return Point() != nullptr;
        case TypeCode::Selection:
            return Selection() != nullptr;
        case TypeCode::String:
            return !m_text.empty();
        default:
            return false;
    }
}

bool LogicalAnd(const GenericVarType& left, const GenericVarType& right)
{
    if (left.AsNumber() == 0) return false;
    return right.AsNumber() != 0;
}

bool LogicalOr(const GenericVarType& left, const GenericVarType& right)
{
    if (left.AsNumber() != 0) return true;
    return right.AsNumber() != 0;
}

}  // namespace lw
