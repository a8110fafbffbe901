// Bounding boxes of drawing objects of every kind.
#include "drawing/objectextents.h"

#include "drawing/drawingdata.h"
#include "drawing/objectgeometry.h"

#include <algorithm>
#include <cmath>

namespace lw {

namespace {

// A box grown point by point; the first point sets it.
class BoxBuilder {
public:
    void Add(PlanePoint p)
    {
        if (m_empty) {
            m_box = {p.y, p.y, p.x, p.x};
            m_empty = false;
            return;
        }
        m_box.top = std::max(m_box.top, p.y);
        m_box.bottom = std::min(m_box.bottom, p.y);
        m_box.right = std::max(m_box.right, p.x);
        m_box.left = std::min(m_box.left, p.x);
    }
    void AddNodes(const ObjectClass& object)
    {
        for (const PointClass* n = object.Head(); n != nullptr; n = n->Next()) Add(n->Position());
    }
    // Stores the box; nothing when no point was added.
    void StoreInto(ExtentsRecord& record) const
    {
        if (!m_empty) record = m_box;
    }

private:
    ExtentsRecord m_box;
    bool m_empty = true;
};

void DimensionExtents(ExtentsRecord& record, const ObjectClass& object)
{
    BoxBuilder box;
    if (object.DimMode() == 'A') {
        if (object.NodeCount() < 3) return;
        const PointClass& a = *object.Head();
        const PointClass& b = *a.Next();
        const PointClass& c = *b.Next();
        const double h = PointDistance(a, c) * std::sin(PointAngle(a, c) - PointAngle(a, b));
        const double d = PointAngle(a, b) + pi / 2;
        box.Add(PolarPoint(a.Position(), h, d));
        box.Add(PolarPoint(b.Position(), h, d));
    }
    box.AddNodes(object);
    box.StoreInto(record);
}

// The rectangle of the text: from the first node along the text by its width at the object's
// `width`, and up the text by its `height`.
void TextExtents(ExtentsRecord& record, const ObjectClass& object)
{
    const PointClass* q1 = object.Head();
    if (q1 == nullptr) return;
    const double w = TextMetrics().TextWidth(object.Text(), object.Width(), object.Font());
    const PlanePoint along{std::cos(object.Angle()) * w, std::sin(object.Angle()) * w};
    const PlanePoint up{-std::sin(object.Angle()) * object.Height(),
                        std::cos(object.Angle()) * object.Height()};
    const PlanePoint p = q1->Position();
    BoxBuilder box;
    box.Add(p);
    box.Add({p.x + along.x, p.y + along.y});
    box.Add({p.x + up.x, p.y + up.y});
    box.Add({p.x + along.x + up.x, p.y + along.y + up.y});
    box.StoreInto(record);
}

}  // namespace

void PolyExtents(ExtentsRecord& record, const ObjectClass& object)
{
    BoxBuilder box;
    for (const PointClass* n = object.Head(); n != nullptr; n = n->Next()) {
        if (n->Kind() == NodeKind::CurveStart) {
            const CurveSegment curve = *CurveAt(object, *n);
            for (int i = 0; i < CurveSteps; ++i) box.Add(CurveStepPoint(curve, i));
        } else if (n->Kind() == NodeKind::Line || n->Kind() == NodeKind::OpenEnd) {
            box.Add(n->Position());
        }
    }
    box.StoreInto(record);
}

void InsertionExtents(ExtentsRecord& record, const ObjectClass& insertion)
{
    // The symbols of the drawing that holds the insertion; a loose insertion uses the current one.
    const DrawingData& drawing = insertion.Drawing() != nullptr ? *insertion.Drawing() : CurrentDrawingData();
    const SymbolClass* symbol = drawing.SymbolOfInsertion(insertion);
    const PointClass* origin = insertion.Head();
    if (symbol == nullptr || symbol->Members().empty() || origin == nullptr) return;
    BoxBuilder members;
    for (const auto& member : symbol->Members()) {
        const ExtentsRecord& e = member->Extents();
        members.Add({e.left, e.bottom});
        members.Add({e.right, e.top});
    }
    ExtentsRecord b;
    members.StoreInto(b);
    // Members are turned first and then scaled, x by the width and y by the height; a mirroring
    // scale turns the other way.
    const double sx = insertion.Width();
    const double sy = insertion.Height();
    RotateExtents(b, sx * sy < 0 ? -insertion.Angle() : insertion.Angle());
    BoxBuilder placed;
    for (const PlanePoint corner : {PlanePoint{b.left, b.bottom}, PlanePoint{b.right, b.top}})
        placed.Add({origin->X() + corner.x * sx, origin->Y() + corner.y * sy});
    placed.Add(origin->Position());
    placed.StoreInto(record);
}

void RotateExtents(ExtentsRecord& box, double angle)
{
    if (angle == 0.0) return;
    BoxBuilder turned;
    for (const PlanePoint corner : {PlanePoint{box.left, box.top}, PlanePoint{box.right, box.top},
                                    PlanePoint{box.left, box.bottom}, PlanePoint{box.right, box.bottom}}) {
        const double r = Distance({0, 0}, corner);
        const double a0 = LineAngle({0, 0}, corner);
        turned.Add({r * std::cos(angle + a0), r * std::sin(angle + a0)});
    }
    turned.StoreInto(box);
}

void ObjectExtents(ExtentsRecord& record, const ObjectClass& object)
{
    switch (object.Kind()) {
        case ObjectKind::PolyLine:
        case ObjectKind::MarkerPiece:
            PolyExtents(record, object);
            break;
        case ObjectKind::Dimension:
            DimensionExtents(record, object);
            break;
        case ObjectKind::Text:
            TextExtents(record, object);
            break;
        case ObjectKind::Insertion:
            InsertionExtents(record, object);
            break;
        default:
            break;
    }
}

}  // namespace lw
