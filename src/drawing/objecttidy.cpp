// Tidying the node kinds of an object after nodes were deleted: lone curve starts and doubled controls,
// open ends inside the outline, and the split of an object into one object per open run.
#include "drawing/drawingdata.h"
#include "drawing/drawobject.h"

namespace lw {

// One walk from the head that makes at most one change: a curve start without its control becomes
// a line node, a control followed by a control loses the second, an open end that is not the tail
// splits the object. `changed` tells whether the walk must start again.
ObjectFate ObjectClass::WalkNodeKinds(bool& changed)
{
    changed = false;
    for (PointClass* n = Head(); n != nullptr; n = n->Next()) {
        PointClass* m = NextNode(n);
        if (n->Kind() == NodeKind::CurveStart && m->Kind() != NodeKind::CurveControl) {
            n->SetKind(NodeKind::Line);
        } else if (n->Kind() == NodeKind::CurveControl && m->Kind() == NodeKind::CurveControl) {
            DeleteNode(m);  // on a one-node list that is n itself
        } else if (n->Kind() == NodeKind::OpenEnd && n != Tail()) {
            if (SplitAtEnds() == ObjectFate::Spent) return ObjectFate::Spent;
        } else {
            continue;
        }
        changed = true;
        return ObjectFate::Kept;
    }
    return ObjectFate::Kept;
}

// The tail of a finished run: an open end stays, a line node or curve start becomes one, a trailing
// control is dropped (`again`: tidy once more). A single node left is spent.
ObjectFate ObjectClass::FinishTail(bool& again)
{
    again = false;
    switch (m_tail->Kind()) {
        case NodeKind::OpenEnd:
            return ObjectFate::Kept;
        case NodeKind::Line:
        case NodeKind::CurveStart:
            m_tail->SetKind(NodeKind::OpenEnd);
            break;
        case NodeKind::CurveControl:
            DeleteNode(m_tail);
            again = true;
            return ObjectFate::Kept;
        default:
            break;
    }
    return NodeCount() == 1 ? ObjectFate::Spent : ObjectFate::Kept;
}

ObjectFate ObjectClass::Normalize(bool finish)
{
    for (;;) {
        bool changed = true;
        while (changed)
            if (WalkNodeKinds(changed) == ObjectFate::Spent) return ObjectFate::Spent;
        if (Head() == nullptr) return ObjectFate::Spent;
        if (!finish) return ObjectFate::Kept;
        bool again = false;
        const ObjectFate fate = FinishTail(again);
        if (!again) return fate;
    }
}

// Takes out every open end that follows an open end (wrapping) and answers how many open ends are
// left. The walk goes on after each open end without looking at its new neighbour again.
int ObjectClass::MergeOpenEnds()
{
    int count = 0;
    for (PointClass* n = Head(); n != nullptr; n = n->Next()) {
        if (n->Kind() != NodeKind::OpenEnd) continue;
        ++count;
        PointClass* m = NextNode(n);
        if (m == n || m->Kind() != NodeKind::OpenEnd) continue;
        if (m == Head()) --count;  // counted when the walk began
        DeleteNode(m);
    }
    return count;
}

// Turns the list so that it ends at its last open end: the nodes after that one move, in order, to
// the front, as if the tail were moved to the front until it is an open end.
void ObjectClass::EndAtLastOpenEnd()
{
    PointClass* last = nullptr;
    for (PointClass* n = Head(); n != nullptr; n = n->Next())
        if (n->Kind() == NodeKind::OpenEnd) last = n;
    if (last == nullptr || last == m_tail) return;
    std::unique_ptr<PointClass> moved = std::move(last->m_next);
    m_tail->m_next = std::move(m_head);
    m_head = std::move(moved);
    m_tail = last;
}

// Moves the nodes, in order, into new objects placed in front of this one in its drawing (at the
// tail of the current drawing for an object of no drawing), each ending at one open end; this
// object is left without nodes.
void ObjectClass::SplitIntoRuns()
{
    DrawingData& drawing = m_drawing != nullptr ? *m_drawing : CurrentDrawingData();
    ObjectClass* before = drawing.HoldsObject(this) ? this : nullptr;
    ObjectClass* previous = nullptr;  // the last piece placed; the next one follows it
    ObjectClass* piece = nullptr;
    while (m_head != nullptr) {
        if (piece == nullptr) {
            auto made = std::make_unique<ObjectClass>(ObjectKind::PolyLine);
            made->CopyAttributes(*this);
            piece = previous == nullptr ? drawing.LinkObjectBefore(std::move(made), before)
                                        : drawing.LinkObjectAfter(std::move(made), previous);
            previous = piece;
        }
        std::unique_ptr<PointClass> node = UnlinkNode(Head());
        const bool endsRun = node->Kind() == NodeKind::OpenEnd;
        piece->AppendNode(std::move(node));
        if (endsRun) piece = nullptr;
    }
}

ObjectFate ObjectClass::SplitAtEnds()
{
    if (NodeCount() < 2) return ObjectFate::Kept;
    const int openEnds = MergeOpenEnds();
    if (openEnds >= 1) EndAtLastOpenEnd();
    if (NodeCount() == 1) return ObjectFate::Spent;
    if (openEnds < 2) return ObjectFate::Kept;
    SplitIntoRuns();
    return ObjectFate::Spent;
}

}  // namespace lw
