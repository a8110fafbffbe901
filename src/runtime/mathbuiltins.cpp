// The math and geometry built-ins.
#include "runtime/mathbuiltins.h"

#include "foundation/curves.h"
#include "foundation/geometry.h"
#include "macrolang/interp.h"
#include "macrolang/textstorage.h"
#include "runtime/arguments.h"

#include <array>
#include <cmath>
#include <string_view>

namespace lw {

namespace {

void StoreResultPoint(ParseMacro& pm, PlanePoint p)
{
    pm.resultX = p.x;
    pm.resultY = p.y;
}

PlanePoint PointArgument(const ParamRef& args, size_t first)
{
    return {AsNumber(args, first), AsNumber(args, first + 1)};
}

// A curve given by the three points of arguments first .. first + 5: start, control, end.
CurveSegment CurveArgument(const ParamRef& args, size_t first)
{
    return {PointArgument(args, first), PointArgument(args, first + 2), PointArgument(args, first + 4)};
}

// The argument of asin and acos: one that equals ±1 tolerantly counts as ±1; farther outside the
// range there is no angle to draw with.
bool UnitRangeArgument(ParseMacro& pm, const ParamRef& args, double& a)
{
    a = AsNumber(args, 0);
    if (IsEqual(a, 1.0)) a = 1.0;
    if (IsEqual(a, -1.0)) a = -1.0;
    if (a >= -1.0 && a <= 1.0) return true;
    pm.ReportError(nullptr, kCannotDraw);
    return false;
}

// Whether the text is one whole string literal on one line: a double quote first and last, and no line
// feed between (the text between them may hold more double quotes). Looked at directly, not matched
// with a pattern, so that no length of text is beyond it.
bool IsOneLineLiteral(std::string_view text)
{
    return text.size() >= 2 && text.front() == '"' && text.back() == '"' &&
           text.find('\n') == std::string_view::npos;
}

}  // namespace

// debug(expression): shows the argument's source text and its value; a whole string literal shows
// without its quotes.
void BuiltinDebug(ParseMacro& pm, Symbol* node, const ValueRef&, const ParamRef& args)
{
    const std::string call = ParseMacro::ConcatImages(node);
    std::string text = call.size() >= 7 ? call.substr(6, call.size() - 7) : std::string();
    if (IsOneLineLiteral(text)) text = text.substr(1, text.size() - 2);
    const TextArgument value(args, 0);
    std::string shown = TakeTextStorage(text.size() + 3 + value.Text().size());
    shown.append(text).append(" = ").append(value.Text());
    CountNewCopyWork(value.Text().size());  // the value's text, copied into what is shown
    GraphicsOf(pm)->ShowText(shown);
    GiveTextStorage(shown);
}

void BuiltinSqrt(ParseMacro& pm, Symbol*, const ValueRef& result, const ParamRef& args)
{
    const double a = AsNumber(args, 0);
    if (a < 0) {
        pm.ReportError(nullptr, kCannotDraw);
        return;
    }
    SetNumber(result, std::sqrt(a));
}

void BuiltinInteger(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef& args)
{
    SetNumber(result, AsWholeNumber(args, 0));
}

void BuiltinSin(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef& args)
{
    SetNumber(result, std::sin(AsNumber(args, 0)));
}

void BuiltinCos(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef& args)
{
    SetNumber(result, std::cos(AsNumber(args, 0)));
}

// atan(A, B): the angle of the point (B, A); 0 when both are zero.
void BuiltinAtan(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef& args)
{
    const double a = AsNumber(args, 0);
    const double b = AsNumber(args, 1);
    SetNumber(result, IsEqual(a, 0.0) && IsEqual(b, 0.0) ? 0.0 : std::atan2(a, b));
}

void BuiltinAsin(ParseMacro& pm, Symbol*, const ValueRef& result, const ParamRef& args)
{
    double a = 0;
    if (UnitRangeArgument(pm, args, a)) SetNumber(result, std::asin(a));
}

void BuiltinAcos(ParseMacro& pm, Symbol*, const ValueRef& result, const ParamRef& args)
{
    double a = 0;
    if (UnitRangeArgument(pm, args, a)) SetNumber(result, std::acos(a));
}

// polar(X, Y, Rho, Theta): the point at distance Theta from (X, Y) in the direction Rho.
void BuiltinPolar(ParseMacro& pm, Symbol*, const ValueRef&, const ParamRef& args)
{
    StoreResultPoint(pm,
                     PolarPoint(AsNumber(args, 0), AsNumber(args, 1), AsNumber(args, 3), AsNumber(args, 2)));
}

void BuiltinGetResultX(ParseMacro& pm, Symbol*, const ValueRef& result, const ParamRef&)
{
    SetNumber(result, pm.resultX);
}

void BuiltinGetResultY(ParseMacro& pm, Symbol*, const ValueRef& result, const ParamRef&)
{
    SetNumber(result, pm.resultY);
}

// intersect(A, B, C, D, Inter): the crossing of the lines AB and CD; with Inter, only on both segments.
void BuiltinIntersect(ParseMacro& pm, Symbol*, const ValueRef& result, const ParamRef& args)
{
    PlanePoint out{pm.resultX, pm.resultY};
    const int found =
        LineLineIntersection(PointArgument(args, 0), PointArgument(args, 2), PointArgument(args, 4),
                             PointArgument(args, 6), AsWholeNumber(args, 8), out);
    StoreResultPoint(pm, out);
    SetNumber(result, found);
}

// arc_line_intersect(curve A B C, segment D E, Inter): crossing 1 or 2 of the curve and the segment.
void BuiltinArcLineIntersect(ParseMacro& pm, Symbol*, const ValueRef& result, const ParamRef& args)
{
    PlanePoint first{}, last{};
    const int found = LineCurveIntersection(CurveArgument(args, 0), PointArgument(args, 6),
                                            PointArgument(args, 8), first, last, 1);
    const double inter = AsNumber(args, 10);
    if (inter > found) {
        SetNumber(result, 0);
        return;
    }
    if (inter != 1 && inter != 2) return;
    StoreResultPoint(pm, inter == 1 ? first : last);
    SetNumber(result, 1);
}

// arc_arc_intersect(curve A B C, curve D E F, Inter): crossing 1 to 4 of the two curves.
void BuiltinArcArcIntersect(ParseMacro& pm, Symbol*, const ValueRef& result, const ParamRef& args)
{
    std::array<PlanePoint, 4> points{};
    const int found = CurveCurveIntersection(CurveArgument(args, 0), CurveArgument(args, 6), points, 1);
    const double inter = AsNumber(args, 12);
    if (inter > found) {
        SetNumber(result, 0);
        return;
    }
    if (inter != 1 && inter != 2 && inter != 3 && inter != 4) return;
    StoreResultPoint(pm, points[static_cast<size_t>(inter) - 1]);
    SetNumber(result, 1);
}

// interceptline(a, b, c): the other leg of the right triangle with hypotenuse c and a leg from a to b.
void BuiltinInterceptLine(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef& args)
{
    const double leg = AsNumber(args, 1) - AsNumber(args, 0);
    const double c = AsNumber(args, 2);
    SetNumber(result, std::sqrt(std::fabs(c * c - leg * leg)));
}

void BuiltinDistance(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef& args)
{
    SetNumber(result, Distance(AsNumber(args, 0), AsNumber(args, 1), AsNumber(args, 2), AsNumber(args, 3)));
}

// is_function(name): 1 for a built-in of that name; the program's own functions do not count.
void BuiltinIsFunction(ParseMacro& pm, Symbol*, const ValueRef& result, const ParamRef& args)
{
    SetTruth(result, pm.IsBuiltin(TextArgument(args, 0).Text()));
}

void BuiltinNormalizeAngle(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef& args)
{
    SetNumber(result, NormalizeAngle(AsNumber(args, 0)));
}

void BuiltinAngle(ParseMacro&, Symbol*, const ValueRef& result, const ParamRef& args)
{
    SetNumber(result, LineAngle(AsNumber(args, 0), AsNumber(args, 1), AsNumber(args, 2), AsNumber(args, 3)));
}

}  // namespace lw
