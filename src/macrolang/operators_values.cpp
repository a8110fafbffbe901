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
    else if (m_type == TypeCode::String)
        m_text += right.AsText();
}

void GenericVarType::Subtract(const GenericVarType& right)
{
    m_number = AsNumber() - right.AsNumber();
}

void GenericVarType::Multiply(const GenericVarType& right)
{
    m_number = AsNumber() * right.AsNumber();
}

// Division by a number field that is zero within the tolerance gives 0.
void GenericVarType::Divide(const GenericVarType& right)
{
    if (IsEqual(right.m_number, 0, 0))
        m_number = 0;
    else
        m_number = m_number / right.m_number;
}

// Whole-number remainder, its sign following the dividend. Operands are truncated with saturation;
// a zero divisor, and the one quotient that does not fit (the smallest integer by -1), give 0.
void GenericVarType::Remainder(const GenericVarType& right)
{
    int32_t dividend = TruncToInt32(AsNumber());
    int32_t divisor = TruncToInt32(right.AsNumber());
    if (divisor == 0 || (divisor == -1 && dividend == std::numeric_limits<int32_t>::min()))
        m_number = 0;
    else
        m_number = dividend % divisor;
}

void GenericVarType::Negate()
{
    if (m_type == TypeCode::Double)
        m_number = -m_number;
    else if (m_type == TypeCode::Color)
        m_color = ColorFromInt(-1);
}

void GenericVarType::Not()
{
    SetNumber(IsTrue() ? 0 : 1);
}

bool GenericVarType::IsTrue() const
{
    switch (m_type) {
        case TypeCode::Double:
            return !IsEqual(0, m_number, 0);
        case TypeCode::Object:
            return m_object != nullptr;
        case TypeCode::Point:
            return m_point != nullptr;
        case TypeCode::Selection:
            return m_selection != nullptr;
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
