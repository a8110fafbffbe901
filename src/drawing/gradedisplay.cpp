// The grading-arrow display of a node: the arrow of the size being drawn, its name, and a label of its values
// (offset, step, cumulative sum, length and direction) in the renderer's unit mode.
#include "drawing/abstractgraphics.h"

#include "drawing/drawingdata.h"
#include "foundation/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace lw {

namespace {

// Size key -1 stands for 0.
int32_t SizeKey(int32_t key)
{
    return key == -1 ? 0 : key;
}

// Goes through SizeKey as well, so that a base stored as -1 compares equal to key 0 in the tests
// below.
int32_t BaseSize()
{
    return SizeKey(CurrentDrawingData().BaseSize());
}

// The neighbour of a size key towards the base size.
int32_t TowardsBase(int32_t key, int32_t base)
{
    // The key must differ from the base: for the base itself this would answer base + 1, so
    // callers deal with that case first.
    return key > base ? key - 1 : key + 1;
}

// The value rounded half away from zero to a whole multiple of 10^-decimals, written with that many
// decimals; "-" only when the written value is not zero. Works on the shortest decimal text of the
// value, so that 0.125 rounds to 0.13 as written.
std::string RoundedFixed(int64_t mantissa, int exponent, bool negative, int decimals)
{
    // value = mantissa * 10^exponent, mantissa below 10^5.
    std::string digits;
    // Counts the places between the mantissa and units of 10^-decimals. For 0.125 the mantissa is
    // 125 and the exponent -3, so two decimals give a shift of -1: (125 + 5) / 10 = 13, padded to
    // "013" and written "0.13".
    const int shift = exponent + decimals;
    if (shift >= 0) {
        // A mantissa below 10^5 divided by 10^7 or more rounds to 0, so the division is skipped,
        // which also keeps the scale small.
        digits = IntToText(mantissa) + std::string(static_cast<size_t>(shift), '0');
    } else if (-shift > 6) {
        digits = "0";
    } else {
        int64_t scale = 1;
        for (int i = 0; i < -shift; ++i) scale *= 10;
        // Adding half the scale rounds halves up. The mantissa carries no sign, so for negative
        // values this is away from zero.
        digits = IntToText((mantissa + scale / 2) / scale);
    }
    if (digits.size() <= static_cast<size_t>(decimals))
        digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
    // Tested before the point goes in, since the point would count as a character other than '0'.
    // With this, -0.004 gives "0.00" without a minus.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    digits.insert(digits.size() - static_cast<size_t>(decimals), ".");
    return (negative && !zero ? "-" : "") + digits;
}

// The value rounded half away from zero to 4 significant digits, then to 2 decimals, with 2 decimals.
std::string TwoDecimals(double value)
{
    // Infinities and NaN have no digits and exponent to take apart below.
    if (!std::isfinite(value)) return FormatNumber(value);
    if (value == 0.0) return "0.00";
    char buffer[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same double.
    // The sign is left out here and handed to RoundedFixed separately.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, e))
        if (c != '.') digits += c;
    std::string_view exponentText = text.substr(e + 1);
    // from_chars does not accept a leading plus sign.
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // Turns "d.ddd" times a power of ten into a whole number times a power of ten: 12.3456 is
    // written 1.23456e+01, so the digits 123456 get the exponent 1 - 5 = -4.
    exponent -= static_cast<int>(digits.size()) - 1;
    // Four significant digits, half away from zero.
    int64_t mantissa = 0;
    for (size_t i = 0; i < digits.size() && i < 4; ++i) mantissa = mantissa * 10 + (digits[i] - '0');
    if (digits.size() > 4) {
        // Each dropped digit raises the exponent by one. In 12.3456 the digits 1234 remain with
        // exponent -2, and the fifth digit 5 lifts them to 1235, giving "12.35". A carry from 9999
        // to 10000 still keeps RoundedFixed's limit.
        exponent += static_cast<int>(digits.size()) - 4;
        if (digits[4] >= '5') ++mantissa;
    }
    return RoundedFixed(mantissa, exponent, value < 0, 2);
}

// Whole degrees as "%.0f" writes them.
std::string DegreeText(double degrees)
{
    // Room for the longest fixed text of a double: 309 digits and a sign.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, degrees, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

double DirectionOf(double x, double y)
{
    // Radians from atan2. The zero test matters for a negative zero in x, for which atan2 would
    // answer pi instead of 0.
    return IsEqual(x, 0.0) && IsEqual(y, 0.0) ? 0.0 : std::atan2(y, x);
}

}  // namespace

// --- The display at a node ---

void AbstractGraphics::DrawGradeDisplay(const PointClass& node, int textMode)
{
    // The node must have an arrow: the pointer is followed without a test.
    const ArrowPointClass& arrow = *node.Arrow();
    const int32_t size = CurrentDrawingData().CurrentLayer();
    // With ModeBit10 set in the selection word, the colour chosen before the call stays in force.
    if ((node.SelectFlags() & DrawFlags::ModeBit10) == 0) color = GradeArrowColor();
    const double x = node.X();
    const double y = node.Y();
    if (ShowGradeArrows()) DrawGradeArrow(x, y, arrow.X(size), arrow.Y(size), 1.0, 1);
    if (ShowGradeArrowNames())
        DrawFormattedText(x + 0.8, y, 0.0, textSize, textSize, textMode, DefaultFont(), arrow.GetName());
    if (ShowGradeValues()) {
        // Forced, so the values appear at every size, even where GradeLabelSuppressed would leave
        // them out.
        const std::string label =
            "(" + GradeLabelX(arrow, size, true) + "," + GradeLabelY(arrow, size, true) + ")";
        DrawFormattedText(x + 0.8, y - 0.8, 0.0, textSize, textSize, textMode, DefaultFont(), label);
    }
}

void AbstractGraphics::DrawGradeArrow(double x, double y, double dx, double dy, double size, int type)
{
    // An offset too short to show a direction is drawn as the type 2 symbol instead. Types other
    // than 1 and 2 draw nothing.
    if (type == 1 && Distance(x, y, x + dx, y + dy) < 0.0001) type = 2;
    if (type == 1) {
        DrawArrow(x, y, x + dx, y + dy, size, 1);
        return;
    }
    if (type != 2) return;
    // A stem up from the node topped by a box with both diagonals and no upright sides.
    const double s = 0.6 * size;
    // At size 1, s is 0.6: the stem ends at y + 0.6 and the box reaches from there to y + 1.8, 0.6
    // to either side of x.
    DrawLine(x, y, x, y + s);
    DrawLine(x - s, y + 3 * s, x + s, y + 3 * s);
    DrawLine(x - s, y + s, x + s, y + s);
    DrawLine(x - s, y + 3 * s, x + s, y + s);
    DrawLine(x - s, y + s, x + s, y + 3 * s);
}

// --- Label values ---

double AbstractGraphics::CumulativeGrade(const ArrowPointClass& arrow, int32_t key, bool y)
{
    // Sums the values of the sizes after the base up to and including the key, in either
    // direction. With base 2 and key 4 the loop adds sizes 2 and 3 to size 4, and taking the base
    // off leaves size 3 plus size 4.
    key = SizeKey(key);
    const int32_t base = BaseSize();
    if (key == base) return 0.0;
    const auto value = [&](int32_t k) { return ToDisplayUnits(y ? arrow.Y(k) : arrow.X(k)); };
    // The step must point from the base to the key, or the loop would not meet its end condition.
    const int32_t step = key > base ? 1 : -1;
    double sum = value(key);
    for (int32_t k = base; k != key; k += step) sum += value(k);
    return sum - value(base);
}

double AbstractGraphics::CumulativeGradeX(const ArrowPointClass& arrow, int32_t key)
{
    return CumulativeGrade(arrow, key, false);
}

double AbstractGraphics::CumulativeGradeY(const ArrowPointClass& arrow, int32_t key)
{
    return CumulativeGrade(arrow, key, true);
}

double AbstractGraphics::GradeStep(const ArrowPointClass& arrow, int32_t key, bool y)
{
    key = SizeKey(key);
    const int32_t base = BaseSize();
    if (key == base) return 0.0;
    // The sums differ only by the key's own term, so apart from floating-point rounding the step
    // is the display value at the key.
    return CumulativeGrade(arrow, key, y) - CumulativeGrade(arrow, TowardsBase(key, base), y);
}

double AbstractGraphics::GradeStepX(const ArrowPointClass& arrow, int32_t key)
{
    return GradeStep(arrow, key, false);
}

double AbstractGraphics::GradeStepY(const ArrowPointClass& arrow, int32_t key)
{
    return GradeStep(arrow, key, true);
}

bool AbstractGraphics::GradeLabelSuppressed(const ArrowPointClass& arrow, int32_t key)
{
    // HasBreak does not map -1 itself, so the key is mapped before it is asked.
    key = SizeKey(key);
    const int32_t base = BaseSize();
    switch (GradeLabelMode()) {
        case 0:
        case 1:
            return !arrow.HasBreak(key);
        case 2: {
            if (key == base) return false;
            const int32_t neighbour = TowardsBase(key, base);
            // A size is left out when it repeats the step of its neighbour towards the base. With
            // base 2 and equal nonzero steps at 3 and 4, size 3 keeps its label, because the
            // base's step is 0, and size 4 loses it.
            return IsEqual(GradeStepX(arrow, key), GradeStepX(arrow, neighbour)) &&
                   IsEqual(GradeStepY(arrow, key), GradeStepY(arrow, neighbour));
        }
        default:
            return false;
    }
}

std::string AbstractGraphics::GradeLabelX(const ArrowPointClass& arrow, int32_t key, bool forced)
{
    if (!forced && GradeLabelSuppressed(arrow, key)) return "";
    const double x = ToDisplayUnits(arrow.X(key));
    const double y = ToDisplayUnits(arrow.Y(key));
    const int32_t base = BaseSize();
    switch (GradeLabelMode()) {
        case 0:
            return GradeValueText(std::sqrt(x * x + y * y));
        case 1:
            return GradeValueText(x);
        case 2:
            return GradeValueText(GradeStepX(arrow, key));
        case 3:
            return GradeValueText(CumulativeGradeX(arrow, key));
        case 4: {
            const double baseX = ToDisplayUnits(arrow.X(base));
            const double baseY = ToDisplayUnits(arrow.Y(base));
            // A difference of lengths, not the length of a difference: (6, 8) against a base of
            // (3, 4) gives 10 - 5 = 5, and a shorter arrow gives a negative value.
            return GradeValueText(std::sqrt(x * x + y * y) - std::sqrt(baseX * baseX + baseY * baseY));
        }
        default:
            return "";
    }
}

std::string AbstractGraphics::GradeLabelY(const ArrowPointClass& arrow, int32_t key, bool forced)
{
    // A suppressed label is a single space here, whereas GradeLabelX answers an empty text.
    if (!forced && GradeLabelSuppressed(arrow, key)) return " ";
    const double x = ToDisplayUnits(arrow.X(key));
    const double y = ToDisplayUnits(arrow.Y(key));
    const int32_t base = BaseSize();
    switch (GradeLabelMode()) {
        case 0:
            return DegreeText(RoundDigits(NormalizeAngle(DirectionOf(x, y)) * 180 / pi));
        case 1:
            return GradeValueText(y);
        case 2:
            return GradeValueText(GradeStepY(arrow, key));
        case 3:
            return GradeValueText(CumulativeGradeY(arrow, key));
        case 4: {
            const double baseDirection =
                DirectionOf(ToDisplayUnits(arrow.X(base)), ToDisplayUnits(arrow.Y(base)));
            // Normalized after the subtraction, since the difference of two directions can leave
            // the range of atan2: 170 less -170 degrees is 340.
            return DegreeText(RoundDigits(NormalizeAngle(DirectionOf(x, y) - baseDirection) * 180 / pi));
        }
        default:
            return "";
    }
}

// --- Number texts ---

std::string AbstractGraphics::GradeValueText(double value)
{
    const int mode = GradeUnitMode();
    if (mode == 0 || mode == 7) return TwoDecimals(value);
    // Scaled before rounding, so 1.25 reads "12.50".
    if (mode == 6) return TwoDecimals(value * 10);
    FeetInches parts;
    // Split without its sign, which goes to FeetInchText as a flag of its own.
    SplitFeetInches(std::fabs(value), parts, FractionDenominator());
    return FeetInchText(parts.feet, parts.inch, parts.numerator, parts.denominator, value < 0);
}

int AbstractGraphics::FractionDenominator()
{
    // GradeValueText asks for this only in modes other than 0, 6 and 7, which it writes as
    // decimals.
    switch (GradeUnitMode()) {
        case 2:
            return 4;
        case 3:
            return 8;
        case 4:
            return 16;
        case 5:
            return 32;
        case 6:
            return 10;
        case 7:
            return 1;
        default:
            return 2;  // modes 0 and 1, and any other
    }
}

}  // namespace lw
