// The point, measurement and vertex builders of the edit commands: every entry set in its fixed order.
#include "traceimport/commands/pointformulas.h"

#include "model/project.h"
#include "model/styles.h"
#include "traceimport/preparation.h"

namespace lw {

namespace {

// Plays two parts: the name a point is made with before NamedPoint renames it, and the point name
// that the rotation builders put into entries such as "ToCorner".
const std::string kStartPoint = "Start";
// The measurement entry of an axis that runs on its constant offset alone; MakeValueMeasure also
// writes it as "To" and "From".
const std::string kNoMeasure = "(None)";

// The three entries of the measure-variable n: offset, measurement, divisor, in this order.
void SetMeasVar(LoomwiseRoot& item, const std::string& n, double offset, const std::string& measure,
                double divisor)
{
    // On a fresh point these calls append, so they fix the list order; on a point that already has
    // the entries they replace the values in place.
    item.SetMeasVarOffset(n, offset);
    item.SetMeasVarMeasure(n, measure);
    item.SetMeasVarDivisor(n, divisor);
}

// A fresh "Start" point under the unique form of the wanted name, of the kind, its lists unsynchronised.
pMacPointType NamedPoint(const std::string& wantedName, const std::string& kind)
{
    // The kind is set last, on a point that already carries its final name. That name can differ
    // from the wanted one, so callers must read Name from the returned point.
    pMacPointType point = MakePoint(kStartPoint);
    point->SetNameRaw(GetProject()->UniquePointName(wantedName));
    point->SetType(kind, false);
    return point;
}

// A hidden point of the kind at no offset from the point from, not inserted yet.
pMacPointType OffsetPointAt(CommandType& command, StyleTree& style, const std::string& wantedName,
                            const std::string& kind, const std::string& from)
{
    // Insertion is left out so that the caller can finish the entries first. Both
    // measure-variables and "From" exist already: setting them again replaces values in place,
    // while "To", "ToEnd" and the corners are appended behind "From".
    return NewOffsetPoint(command, style, false, wantedName, kind, from, 0, 0);
}

// The last step of a builder, run once its entries are complete, because insertion also gives the
// descendant styles their clones. It returns the same point, so the caller can take its name.
pMacPointType Inserted(CommandType& command, StyleTree& style, pMacPointType point)
{
    InsertPointIntoStyle(command, style, point);
    return point;
}

// A rotation point: the relative point, then the X measure-variable on the measurement m.
pMacPointType RotationPoint(CommandType& command, StyleTree& style, const std::string& p, int32_t code,
                            const RelativePointNames& names, const std::string& m)
{
    // NewRelativePoint leaves both divisors at 0. Setting the X divisor to 1 below replaces that
    // value in place, and the X offset is appended, so the constants run "X_Div", "Y_Div",
    // "X_Off", unlike the order SetMeasVar gives a fresh point. Y keeps divisor 0 and gets no
    // measurement.
    pMacPointType point = NewRelativePoint(command, style, false, p, code, names, 0, 0);
    point->SetMeasVarOffset("X", 0);
    point->SetMeasVarDivisor("X", 1);
    point->SetMeasVarMeasure("X", m);
    return Inserted(command, style, point);
}

// A measurement of the kind under the unique form of the wanted name, with the value text "0".
pMeasureType NewMeasure(const std::string& wantedName, const std::string& kind)
{
    // The result is not in the project's list yet; the calling builder has to add it.
    return MakeMeasure(GetProject()->UniqueMeasureName(wantedName), "0", kind);
}

}  // namespace

// ---- General point builders ----

pMacPointType NewOffsetPoint(CommandType& command, StyleTree& style, bool insert,
                             const std::string& wantedName, const std::string& kind, const std::string& from,
                             double x, double y)
{
    // With x = 3 and y = -2 the constants become "X_Off" 3, "X_Div" 1, "Y_Off" -2, "Y_Div" 1. The
    // kind-specific builders rely on all of these entries existing when they override some of
    // them.
    pMacPointType point = NamedPoint(wantedName, kind);
    SetMeasVar(*point, "X", x, kNoMeasure, 1);
    SetMeasVar(*point, "Y", y, kNoMeasure, 1);
    point->SetPointParam("From", from);
    point->Vis = false;
    if (insert) InsertPointIntoStyle(command, style, point);
    return point;
}

pMacPointType NewRelativePoint(CommandType& command, StyleTree& style, bool insert,
                               const std::string& wantedName, int32_t code, const RelativePointNames& names,
                               double xDivisor, double yDivisor)
{
    // All six point entries are written even when a name is empty, so an unused one still takes
    // its place in the list. The order comes from the calls below, not from the field order of
    // RelativePointNames.
    pMacPointType point = NamedPoint(wantedName, PointKindFromCode(code));
    point->SetPointParam("To", names.to);
    point->SetPointParam("ToEnd", names.toEnd);
    point->SetPointParam("From", names.from);
    point->SetPointParam("FromEnd", names.fromEnd);
    point->SetPointParam("FromCorner", names.fromCorner);
    point->SetPointParam("ToCorner", names.toCorner);
    // The callers in the edit commands pass 0 for both divisors; only RotationPoint changes the X
    // one afterwards. No offset or measurement is set here.
    point->SetMeasVarDivisor("X", xDivisor);
    point->SetMeasVarDivisor("Y", yDivisor);
    if (insert) InsertPointIntoStyle(command, style, point);
    return point;
}

// ---- Kind-specific point builders ----

pMacPointType MakeCoordinatePoint(CommandType& command, StyleTree& style, const std::string& wantedName,
                                  const std::string& from, double x, double y)
{
    // Nothing is overridden afterwards, so the point can be inserted at once.
    return NewOffsetPoint(command, style, true, wantedName, kCordKind, from, x, y);
}

pMacPointType MakeCenterPoint(CommandType& command, StyleTree& style, const std::string& wantedName,
                              const std::string& a, const std::string& b)
{
    // OffsetPointAt has already set "From" to a; the next line writes the same value in place, and
    // only "To" is a new entry. The offsets stay 0 with divisor 1.
    pMacPointType point = OffsetPointAt(command, style, wantedName, kCentKind, a);
    point->SetPointParam("From", a);
    point->SetPointParam("To", b);
    return Inserted(command, style, point);
}

pMacPointType MakeMeasuredCoordinatePoint(CommandType& command, StyleTree& style,
                                          const std::string& wantedName, const std::string& from,
                                          const std::string& mx, const std::string& my, double dx, double dy)
{
    // Replaces the "(None)" measurements and the divisors of 1 in place; the constant offsets stay
    // 0. A measurement of 6 with dx = 2 thus stands for an X offset of 3.
    pMacPointType point = OffsetPointAt(command, style, wantedName, kCordKind, from);
    SetMeasVar(*point, "X", 0, mx, dx);
    SetMeasVar(*point, "Y", 0, my, dy);
    return Inserted(command, style, point);
}

pMacPointType MakeLineLineIntersection(CommandType& command, StyleTree& style, const std::string& wantedName,
                                       const std::string& from, const std::string& fromEnd,
                                       const std::string& to, const std::string& toEnd)
{
    // The entries end up as "From", "FromEnd", "To", "ToEnd", whereas NewRelativePoint starts with
    // "To".
    pMacPointType point = OffsetPointAt(command, style, wantedName, kLineLineInterKind, from);
    point->SetPointParam("From", from);
    point->SetPointParam("FromEnd", fromEnd);
    point->SetPointParam("To", to);
    point->SetPointParam("ToEnd", toEnd);
    return Inserted(command, style, point);
}

pMacPointType MakeArcLineIntersection(CommandType& command, StyleTree& style, const std::string& wantedName,
                                      const std::string& from, const std::string& fromCorner,
                                      const std::string& fromEnd, const std::string& to,
                                      const std::string& toEnd)
{
    // Only the "From" side is a curve, so there is a "FromCorner" but no "ToCorner" entry.
    pMacPointType point = OffsetPointAt(command, style, wantedName, kArcLineInterKind, from);
    point->SetPointParam("From", from);
    point->SetPointParam("FromCorner", fromCorner);
    point->SetPointParam("FromEnd", fromEnd);
    point->SetPointParam("To", to);
    point->SetPointParam("ToEnd", toEnd);
    return Inserted(command, style, point);
}

pMacPointType MakeArcArcIntersection(CommandType& command, StyleTree& style, const std::string& wantedName,
                                     const std::string& from, const std::string& fromCorner,
                                     const std::string& fromEnd, const std::string& to,
                                     const std::string& toCorner, const std::string& toEnd)
{
    // Uses the same six keys as NewRelativePoint but in another order, each curve listed as start,
    // corner, end.
    pMacPointType point = OffsetPointAt(command, style, wantedName, kArcArcInterKind, from);
    point->SetPointParam("From", from);
    point->SetPointParam("FromCorner", fromCorner);
    point->SetPointParam("FromEnd", fromEnd);
    point->SetPointParam("To", to);
    point->SetPointParam("ToCorner", toCorner);
    point->SetPointParam("ToEnd", toEnd);
    return Inserted(command, style, point);
}

pMacPointType MakeResizePoint(CommandType& command, StyleTree& style, const std::string& p,
                              const std::string& c, const std::string& m)
{
    // The name p serves twice: as the wanted name and as the "To" entry. If "A" exists, the new
    // point gets a unique form of "A" while "To" still says "A", so it refers to the original
    // point and not to itself.
    pMacPointType point = OffsetPointAt(command, style, p, kResizeKind, c);
    point->SetPointParam("From", c);
    point->SetPointParam("To", p);
    // Only X carries the factor; Y keeps "(None)", offset 0 and divisor 1.
    SetMeasVar(*point, "X", 0, m, 1);
    return Inserted(command, style, point);
}

pMacPointType MakeScalePoint(CommandType& command, StyleTree& style, const std::string& p,
                             const std::string& c, const std::string& mx, const std::string& my)
{
    // Differs from MakeResizePoint in that each axis has its own measurement. As there, "To" keeps
    // the original name p while the new point takes a unique one.
    pMacPointType point = OffsetPointAt(command, style, p, kScaleKind, c);
    point->SetPointParam("From", c);
    point->SetPointParam("To", p);
    SetMeasVar(*point, "X", 0, mx, 1);
    SetMeasVar(*point, "Y", 0, my, 1);
    return Inserted(command, style, point);
}

pMacPointType MakeRectanglePoint(CommandType& command, StyleTree& style, const std::string& wantedName,
                                 const std::string& from, const std::string& to)
{
    // Gives a hidden point with only "From" and "To" as point entries; the align commands instead
    // use NewRelativePoint with kRectCode, which writes all six.
    pMacPointType point = OffsetPointAt(command, style, wantedName, kRectKind, from);
    point->SetPointParam("From", from);
    point->SetPointParam("To", to);
    return Inserted(command, style, point);
}

pMacPointType MakeRotatePoint(CommandType& command, StyleTree& style, const std::string& p,
                              const std::string& c, const std::string& m)
{
    // The centre goes to "From" and the turned point to "To". The initialisers must follow the
    // declaration order of RelativePointNames, which is not the order in which the entries are
    // written.
    return RotationPoint(command, style, p, kRotateCode,
                         {.from = c,
                          .fromEnd = "",
                          .to = p,
                          .toEnd = kStartPoint,
                          .fromCorner = kStartPoint,
                          .toCorner = kStartPoint},
                         m);
}

pMacPointType MakeRotateDistancePoint(CommandType& command, StyleTree& style, const std::string& p,
                                      const std::string& c, const std::string& s, const std::string& m)
{
    // Here the turned point p sits in "FromCorner" and the start s in "FromEnd", while "To" and
    // "ToEnd" are written empty. Swapping the names to match MakeRotatePoint would change what the
    // point refers to.
    return RotationPoint(
        command, style, p, kRotateDistCode,
        {.from = c, .fromEnd = s, .to = "", .toEnd = "", .fromCorner = p, .toCorner = kStartPoint}, m);
}

// ---- Measurement builders ----

pMeasureType MakeValueMeasure(CommandType& command, const std::string& wantedName, double value)
{
    // The number is carried by "Offset" alone: a scale of 0.5 is stored as 0.5, with no points in
    // "To" and "From" and both scale divisors at 1.
    pMeasureType measure = NewMeasure(wantedName, "MATH");
    measure->StoreConstant("Offset", value);
    measure->SetMeasureParam("To", kNoMeasure);
    measure->SetMeasureParam("From", kNoMeasure);
    measure->StoreConstant("ToScale_Div", 1);
    measure->StoreConstant("FromScale_Div", 1);
    GetProject()->AddMeasure(measure);
    // Notes the unique name the measurement really has, not the wanted one.
    command.NoteMeasureMade(measure->Name);
    return measure;
}

pMeasureType MakeAngleMeasure(CommandType& command, const std::string& wantedName, const std::string& from,
                              const std::string& to, const std::string& fromEnd)
{
    // The entries are written as "To", "From", "FromEnd", not in parameter order. For a rotation
    // with start S, centre C and end E, the caller passes S, C, E, which gives "To" C, "From" S
    // and "FromEnd" E.
    pMeasureType measure = NewMeasure(wantedName, "ANGLE");
    GetProject()->AddMeasure(measure);
    command.NoteMeasureMade(measure->Name);
    measure->SetPointParam("To", to);
    measure->SetPointParam("From", from);
    measure->SetPointParam("FromEnd", fromEnd);
    return measure;
}

pMeasureType MakeDistanceMeasure(CommandType& command, const std::string& wantedName, const std::string& from,
                                 const std::string& to)
{
    // Works like MakeAngleMeasure, adding the measurement to the project before its point entries
    // are set, but without a "FromEnd".
    pMeasureType measure = NewMeasure(wantedName, "DIST");
    GetProject()->AddMeasure(measure);
    command.NoteMeasureMade(measure->Name);
    measure->SetPointParam("To", to);
    measure->SetPointParam("From", from);
    return measure;
}

// ---- Vertex builders ----

ConnectionType* AppendNewVertex(CommandType&, ObjectType& object, const std::string& pointName, int32_t kind)
{
    // LinkConnection hands the vertex over to the object, so the returned pointer is for further
    // edits only and must not be deleted by the caller.
    auto* vertex = new ConnectionType(&object, nullptr, pointName);
    vertex->Kind = kind;
    object.LinkConnection(vertex);
    return vertex;
}

ConnectionType* AppendVertexCopy(CommandType&, ObjectType& object, const ConnectionType& source,
                                 const std::string& pointName)
{
    // The point name is the one value not taken from the source. PointX and PointY are still the
    // source's position, although the copy sits on another point. Kind and notch can be replaced
    // later, when FinishCommand applies the "End" drawing.
    auto* vertex = new ConnectionType(&object, nullptr, pointName);
    vertex->XOffset = source.XOffset;
    vertex->YOffset = source.YOffset;
    vertex->Kind = source.Kind;
    vertex->PointX = source.PointX;
    vertex->PointY = source.PointY;
    vertex->Notch = source.Notch;
    vertex->NotchDir = source.NotchDir;
    object.LinkConnection(vertex);
    return vertex;
}

}  // namespace lw
