// The interactive input of selections: picking the item at a position, the input states, the selection
// window, the prompts, and the staged pick of a stretch of outline by a segment selection.
#include "drawing/drawingdata.h"
#include "drawing/objectgeometry.h"
#include "foundation/geometry.h"
#include "runtime/selection.h"

#include <utility>
#include <vector>

namespace lw {

namespace {

// Turns positions and keys into selected objects and nodes. HandleInput works from two values:
// m_state, where 1 is a pending pick, 2 a handled one and 3 a request to finish, and m_windowMode,
// which tells how far a selection window has come. A single pick goes through FindAt to
// SelectItem, while a completed window offers nodes through OfferWindowItem, whose answer decides
// whether the rest of an object is looked at. SelectSegment instead hands its input to two inner
// point selections, start first and end second, and then walks the outline between the picked
// nodes. The window's parts and the segment's ends are kept as references that are looked up again
// in the current drawing before use.
constexpr double kPickReach = 100.0;  // the pick distance at scale 1

// Whether a distance lies within the pick distance of the display's scale.
bool WithinReach(double distance)
{
    // The reach shrinks as the scale grows: at scale 2 it is 50 drawing units, and a distance of
    // exactly 50 is already outside.
    return distance < kPickReach / SelectionDisplay().Scale();
}

// The nearest node of the object, a later node winning a tie; null for an object without nodes.
PointClass* NearestNode(const ObjectClass& object, double x, double y, double& best)
{
    PointClass* nearest = nullptr;
    for (PointClass* n = object.Head(); n != nullptr; n = n->Next()) {
        const double d = Distance(x, y, n->X(), n->Y());
        // The first node is taken without looking at best, so the caller's starting value does not
        // matter. For an object without nodes best stays as it was.
        if (nearest == nullptr || d <= best) {
            nearest = n;
            best = d;
        }
    }
    return nearest;
}

// The object whose outline passes nearest to the position (a later object winning a tie), with the
// node where that part starts; none beyond the pick distance.
ObjectClass* OutlineSearch(double x, double y, PointClass*& node)
{
    const DrawingData& drawing = CurrentDrawingData();
    ObjectClass* kept = nullptr;
    double best = 0.0;
    node = nullptr;
    for (ObjectClass* o = drawing.Head(); o != nullptr; o = o->Next()) {
        // The last argument is a fixed true here, whereas the point and plaid searches pass their
        // own ObjectFilter().
        if (!IsObjectSelectable(drawing, *o, true)) continue;
        const NearestPoint nearest = NearestPointOnObject(PlanePoint{x, y}, *o);
        if (kept == nullptr || nearest.distance <= best) {
            kept = o;
            best = nearest.distance;
            node = nearest.node;
        }
    }
    // The same limit as WithinReach, multiplied out: at scale 2 a distance of 49 gives 98 and is
    // kept, 50 gives 100 and is not.
    if (kept != nullptr && SelectionDisplay().Scale() * best < kPickReach) return kept;
    // The loop may have set a node that lies too far away; clearing it keeps the node and the
    // returned object in agreement.
    node = nullptr;
    return nullptr;
}

}  // namespace

// --- The input states and the window, for every selection but the segment selection ---

void SelectType::Finish()
{
    SelectIterface& display = SelectionDisplay();
    display.SetActiveSelection(nullptr);
    display.ShowStatus(" *OK* ");
    display.EndSelection();
}

// With no window open, state 0 starts the input, 1 picks at the position and 3 finishes. The first
// two leave state 2, for which mode 0 has no branch, so a further call picks nothing until the
// state is set again. Window modes: 1 asks for the first corner, 2 waits for it, 3 follows the
// position, 4 cancels.
void SelectType::HandleInput(double x, double y, char key)
{
    SelectIterface& display = SelectionDisplay();
    if (m_state == 1 && (key == 'W' || key == 'w')) {
        // The key uses up the pending input. The next call shows the prompt and moves to mode 2,
        // and a new state 1 is needed before a corner is placed.
        m_state = 2;
        m_windowMode = 1;
        display.Refresh(2);
        return;
    }
    if (m_state == 1 && (key == 'A' || key == 'a')) {
        m_state = 2;
        SelectAll();
        return;
    }
    display.SetActiveSelection(this);
    switch (m_windowMode) {
        case 0:
            if (m_state == 0) {
                StartInput();
                m_state = 2;
            } else if (m_state == 1) {
                SelectAt(x, y);
                m_state = 2;
            } else if (m_state == 3) {
                // Finish sets the active selection back to null, undoing the call made just before
                // this switch.
                Finish();
            }
            break;
        case 1:
            display.ShowPrompt("First point of selection window :");
            m_windowMode = 2;
            break;
        case 2:
            if (m_state == 1) OpenWindow(x, y);
            break;
        case 3:
            FollowWindow(x, y);
            break;
        case 4:
            CancelWindow();
            break;
        default:
            break;
    }
}

void SelectType::OpenWindow(double x, double y)
{
    m_state = 2;
    ObjectClass* outline = CurrentDrawingData().NewObject(ObjectKind::PolyLine);
    outline->MarkAsTemporary();
    PointClass* last = nullptr;
    // All four nodes start on the first corner, so the rectangle has no extent yet. The first node
    // stays there; the second, third and last are moved by FollowWindow.
    for (int i = 1; i <= 4; ++i) {
        last = outline->AddNode(x, y, NodeKind::Line, last);
        if (i == 2) m_outlineNode2 = last;
        if (i == 3) m_outlineNode3 = last;
    }
    m_windowOutline = outline;
    m_windowMode = 3;
    // Left and top are provisional until CompleteWindow has seen the second corner and put the
    // sides in order.
    m_windowLeft = x;
    m_windowTop = y;
    SelectionDisplay().ShowPrompt("Second point of selection window :");
}

// The rectangle's far corner follows the position; with an input pending the window completes. A
// rectangle that is gone (deleted, or another drawing current) ends the window untouched.
void SelectType::FollowWindow(double x, double y)
{
    const DrawingData& current = CurrentDrawingData();
    ObjectClass* outline = m_windowOutline.In(current);
    PointClass* node2 = m_outlineNode2.In(current);
    PointClass* node3 = m_outlineNode3.In(current);
    // The nodes must still belong to this outline as well as to the drawing, since they are moved
    // below as its corners.
    if (outline == nullptr || node2 == nullptr || node3 == nullptr || !outline->HoldsNode(node2) ||
        !outline->HoldsNode(node3) || outline->Tail() == nullptr) {
        m_windowOutline = {};
        m_windowMode = 0;
        SetInputMode();
        // Uses up the pending input, so that the next call, now without a window, does not take it
        // as an ordinary pick.
        if (m_state == 1) m_state = 2;
        return;
    }
    SelectIterface& display = SelectionDisplay();
    // The same display call stands before and after the move, so the display handles the outline
    // at its old and its new place. Keep the two as a pair around the position changes.
    display.ShowSelected(outline, nullptr, 0);
    // Each node takes just the coordinate that changes. From a first corner (10, 20) to the
    // position (50, 80) the corners become (10, 20), (50, 20), (50, 80) and (10, 80).
    node2->SetPosition(x, node2->Y());
    node3->SetPosition(x, y);
    outline->Tail()->SetPosition(outline->Tail()->X(), y);
    display.ShowSelected(outline, nullptr, 0);
    // Must come last, because completing deletes the outline whose nodes are used above.
    if (m_state == 1) CompleteWindow(x, y);
}

void SelectType::CompleteWindow(double x, double y)
{
    // The rectangle is an object of the drawing too, so it is removed before the loop below, which
    // would otherwise walk over it.
    RemoveWindowOutline();
    m_windowMode = 0;
    SetInputMode();
    m_state = 2;
    m_windowRight = x;
    m_windowBottom = y;
    // The corners may be picked in any order. First (50, 20) and then (10, 80) gives left 10,
    // right 50, bottom 20 and top 80, top being the larger y.
    if (m_windowLeft > m_windowRight) std::swap(m_windowLeft, m_windowRight);
    if (m_windowBottom > m_windowTop) std::swap(m_windowBottom, m_windowTop);
    const DrawingData& drawing = CurrentDrawingData();
    for (ObjectClass* o = drawing.Head(); o != nullptr; o = o->Next()) {
        if (!IsObjectSelectable(drawing, *o, ObjectFilter())) continue;
        int answer = 0;
        // A nonzero answer ends the walk over this object's nodes. SelectObj answers 1 because one
        // node inside is enough, SelectPoint answers 0 to be offered them all.
        for (PointClass* n = o->Head(); n != nullptr && answer == 0; n = n->Next())
            if (IsPointWithinSegment(n->X(), n->Y(), m_windowLeft, m_windowBottom, m_windowRight, m_windowTop,
                                     false))
                answer = OfferWindowItem(o, n);
    }
}

void SelectType::CancelWindow()
{
    RemoveWindowOutline();
    m_windowMode = 0;
    SetInputMode();
    // State 0 makes the next input start again through StartInput, unlike a completed window,
    // which leaves state 2.
    m_state = 0;
    SelectionDisplay().ShowPrompt("Selection window canceled ");
}

// Takes the rectangle out of the current drawing while it is there.
void SelectType::RemoveWindowOutline()
{
    DrawingData& current = CurrentDrawingData();
    if (ObjectClass* outline = m_windowOutline.In(current)) {
        SelectionDisplay().ShowSelected(outline, nullptr, 0);
        current.DeleteObject(outline);
    }
    // Cleared even when the outline was not found in the current drawing, so no later call works
    // with an old rectangle.
    m_windowOutline = {};
    m_outlineNode2 = {};
    m_outlineNode3 = {};
}

void SelectType::ContinueInput(bool more)
{
    SelectIterface& display = SelectionDisplay();
    SelectType* active = display.ActiveSelection();
    // An unfinished window of the active selection, which need not be this one, takes precedence:
    // it is cancelled through mode 4 and the value of more is not looked at. Key 0 matches neither
    // shortcut, so the call reaches the switch.
    if (active != nullptr && active->m_windowMode != 0) {
        active->m_windowMode = 4;
        active->HandleInput(0, 0, 0);
        return;
    }
    if (more)
        display.WaitForPick();
    else
        CompleteStage();
}

void SelectType::CompleteStage()
{
    SelectIterface& display = SelectionDisplay();
    display.SetActiveSelection(nullptr);
    display.Refresh(2);
}

// --- Object selections ---

ObjectClass* SelectObj::FindAt(double x, double y, PointClass*& node)
{
    return OutlineSearch(x, y, node);
}

void SelectObj::SelectAt(double x, double y)
{
    PointClass* node = nullptr;
    // A position with nothing in reach leaves the selection as it is.
    if (ObjectClass* object = FindAt(x, y, node)) SelectItem(object, node);
}

// An object is offered once, at its first node inside the window.
int SelectObj::OfferWindowItem(ObjectClass* object, PointClass*)
{
    AddObjectIfNew(object, true);
    return 1;
}

void SelectObj::PromptFirst()
{
    SelectionDisplay().ShowPrompt("Select Object(s) :");
}

std::string SelectObj::SecondPromptText()
{
    return "Select object (selection done is RightMouse) :";
}

void SelectObj::SetInputMode()
{
    SelectionDisplay().Refresh(0);
}

void SelectOneObj::PromptFirst()
{
    SelectionDisplay().ShowPrompt("Select an Object :");
}

void SelectOneObj::SetInputMode()
{
    SelectionDisplay().Refresh(2);
}

void SelectOneGroup::PromptFirst()
{
    SelectionDisplay().ShowPrompt("Select a Group :");
}

std::string SelectOneGroup::SecondPromptText()
{
    return {};
}

void SelectOneMarkerPiece::PromptFirst()
{
    SelectionDisplay().ShowPrompt("Select a Piece :");
}

// --- Point selections ---

ObjectClass* SelectPoint::FindAt(double x, double y, PointClass*& node)
{
    const DrawingData& drawing = CurrentDrawingData();
    node = nullptr;
    const bool fixed = !m_fixedObject.Empty();
    std::vector<Select> candidates;  // the last in drawing order first
    double best = 0.0;
    for (ObjectClass* o = drawing.Head(); o != nullptr; o = o->Next()) {
        if (!IsObjectSelectable(drawing, *o, ObjectFilter())) continue;
        // With a fixed object set, the other objects are passed over, and so is the fixed one
        // while its layer is -1.
        if (fixed && (!m_fixedObject.Is(o) || o->Layer() == -1)) continue;
        double d = 0.0;
        PointClass* nearest = NearestNode(*o, x, y, d);
        if (nearest == nullptr) continue;
        // Without a fixed object, equal distances collect and a nearer one starts the list afresh.
        // Distances 5, 5, 3, 3 for A, B, C, D give A, then B A, then C, then D C. With a fixed
        // object an equal distance replaces the entry, so no choice arises from a tie.
        if (candidates.empty() || (fixed && d <= best)) {
            candidates.assign(1, Select{o, nearest});
            best = d;
        } else if (IsEqual(d, best, 0)) {
            // best stays at the first distance of the tie, so later candidates are compared with
            // that one.
            candidates.insert(candidates.begin(), Select{o, nearest});
        } else if (d < best) {
            candidates.assign(1, Select{o, nearest});
            best = d;
        }
    }
    if (candidates.empty()) return nullptr;
    ObjectClass* object = candidates.front().object;
    PointClass* chosen = candidates.front().node;
    // The display is asked only when there is a tie. The two results are set to the front
    // candidate beforehand, and a refusal counts as no pick.
    if (candidates.size() > 1 && !SelectionDisplay().ChooseItem(this, candidates, object, chosen))
        return nullptr;
    if (object == nullptr || !WithinReach(best)) return nullptr;
    node = chosen;
    return object;
}

void SelectPoint::SelectAt(double x, double y)
{
    PointClass* node = nullptr;
    if (ObjectClass* object = FindAt(x, y, node)) SelectItem(object, node);
}

// Every node inside the window is offered, and each that is not listed comes in.
int SelectPoint::OfferWindowItem(ObjectClass* object, PointClass* node)
{
    if (!HasRecordOf(object, node, true)) ToggleItem(object, true, node, 0, false);
    // Zero lets CompleteWindow go on to the object's remaining nodes.
    return 0;
}

void SelectPoint::PromptFirst()
{
    SelectionDisplay().ShowPrompt("Select Point(s) : ");
}

std::string SelectPoint::SecondPromptText()
{
    return "Select point (selection done is RightMouse) :";
}

void SelectPoint::SetInputMode()
{
    SelectionDisplay().Refresh(1);
}

void SelectOnePoint::PromptFirst()
{
    SelectionDisplay().ShowPrompt("Select a Point : ");
}

void SelectOnePoint::SetInputMode()
{
    SelectionDisplay().Refresh(2);
}

ObjectClass* SelectOneSegment::FindAt(double x, double y, PointClass*& node)
{
    ObjectClass* object = OutlineSearch(x, y, node);
    // A curve's control node is replaced by the node before it, so that the pick names the start
    // of the segment. This is a single step back.
    if (object != nullptr && node != nullptr && node->Kind() == NodeKind::CurveControl)
        node = object->PrevNode(node);
    return object;
}

void SelectOneSegment::PromptFirst()
{
    SelectionDisplay().ShowPrompt("Select start of segment :");
}

std::string SelectOneSegment::SecondPromptText()
{
    return "Select first point of a segment :";
}

ObjectClass* SelectOnePlaid::FindAt(double x, double y, PointClass*& node)
{
    const DrawingData& drawing = CurrentDrawingData();
    node = nullptr;
    ObjectClass* kept = nullptr;
    PointClass* keptPoint = nullptr;
    double best = 0.0;
    for (ObjectClass* o = drawing.Head(); o != nullptr; o = o->Next()) {
        if (!IsObjectSelectable(drawing, *o, ObjectFilter())) continue;
        for (const auto& plaid : o->PlaidPoints()) {
            const double d = Distance(x, y, plaid->X(), plaid->Y());
            if (keptPoint == nullptr || d <= best) {
                kept = o;
                // A plain pointer into the object's own plaid list: the object keeps ownership,
                // and the node is taken from that list, not from the chain that starts at Head().
                keptPoint = plaid.get();
                best = d;
            }
        }
    }
    if (kept == nullptr || !WithinReach(best)) return nullptr;
    node = keptPoint;
    return kept;
}

void SelectPlaid::PromptFirst()
{
    // The qualified call names SelectPoint's version directly, so an override in a class between
    // the two plays no part.
    SelectPoint::PromptFirst();
}

void SelectPlaid::SetInputMode()
{
    SelectPoint::SetInputMode();
}

// --- The segment selection ---

// The pick goes to the inner selection of the stage, which takes the outer linked group and state.
void SelectSegment::HandleInput(double x, double y, char)
{
    if (m_inputEnded) return;
    // The start selection takes input while m_startStage is nonzero, the end selection after that.
    SelectOnePoint* inner = m_startStage != 0 ? m_startSelection.get() : m_endSelection.get();
    if (inner == nullptr) return;
    for (int i = 0; i < kLinkedPlaces; ++i) {
        SelectType* entry = Linked(i);
        if (entry == nullptr) break;
        // The inner selection gets the same linked places, with itself put where this selection
        // stands. Copying stops at the first empty place.
        inner->SetLinked(i, entry == this ? inner : entry);
    }
    inner->SetState(m_state);
    // The state goes in and comes back out, so that a pick handled by the inner selection counts
    // as handled here too. Key 0 keeps the W and A shortcuts from the inner selection.
    inner->HandleInput(x, y, 0);
    m_state = inner->State();
    // The inner HandleInput makes itself active; this puts the outer selection back, so that
    // ContinueInput finds it there.
    SelectionDisplay().SetActiveSelection(this);
}

void SelectSegment::ContinueInput(bool more)
{
    if (m_inputEnded) return;
    SelectIterface& display = SelectionDisplay();
    if (more && m_startStage != 0)
        display.WaitForSecondPick();
    else if (more)
        display.WaitForPick();
    else
        CompleteStage();
}

void SelectSegment::DropInput()
{
    for (std::unique_ptr<SelectOnePoint>* inner : {&m_startSelection, &m_endSelection}) {
        if (!*inner) continue;
        (*inner)->SetCounterparts(nullptr);
        // release() empties the member before Deselect runs, so the unique_ptr will not delete the
        // object and later tests see null. Nothing here touches the object after the call.
        inner->release()->Deselect(true, true);
    }
    m_inputEnded = true;
    SelectionDisplay().SetActiveSelection(nullptr);
}

// Adds up the distances from one node to another along m_walkStep. It adds to length and sets open
// without resetting either, so the caller must start them. Sides of 3 and 4 give 7; equal nodes
// give true and add nothing. False means the chain ended or the step limit was reached before the
// target.
bool SelectSegment::WalkLength(const ObjectClass& object, PointClass* from, const PointClass* to,
                               double& length, int32_t& open) const
{
    const int count = object.NodeCount();
    PointClass* n = from;
    for (int steps = 0; n != nullptr && steps <= count; ++steps) {
        // Tested before the kind, so an OpenEnd at the target does not count as a gap on the way,
        // while one at the starting node does.
        if (n == to) return true;
        if (n->Kind() == NodeKind::OpenEnd) open = 1;
        PointClass* next = (object.*m_walkStep)(n);
        if (next == nullptr) return false;
        length += PointDistance(*n, *next);
        n = next;
    }
    return false;
}

// Marks a segment by the node where it begins in NextNode order. From node 2 forward to 4 this
// marks 3 and then 2, for the segments 2-3 and 3-4. From 4 backward to 2 it marks 3 and then 2
// again, the same segments.
void SelectSegment::SelectWay(ObjectClass* object, PointClass* start, PointClass* last)
{
    const int count = object->NodeCount();
    PointClass* n = (object->*m_walkStep)(start);
    // The step limit ends the walk on a closed outline even if last is not met.
    for (int steps = 0; n != nullptr && n != last && steps < count; ++steps) {
        if (n->Kind() != NodeKind::CurveControl) ToggleItem(object, true, n, 0, true);
        n = (object->*m_walkStep)(n);
    }
    // Walking forward, the start node begins the first segment; walking backward, the last node
    // begins the final one. The node at the other end begins a segment outside the way and is left
    // out.
    ToggleItem(object, true, m_walkStep == &ObjectClass::NextNode ? start : last, 0, true);
}

// Called once per stage. The first call passes the picked object on and asks for the end; the
// second reads both nodes, lets go of the inner selections, chooses a direction and marks the way.
void SelectSegment::CompleteStage()
{
    if (m_inputEnded) return;
    SelectIterface& display = SelectionDisplay();
    if (m_startStage != 0) {
        m_startStage = 0;
        if (m_startSelection == nullptr || m_startSelection->IsEmpty()) display.SetActiveSelection(nullptr);
        ObjectClass* object = nullptr;
        // Fixing the object limits the end pick to the outline on which the start was picked.
        while (m_startSelection && m_startSelection->NextSelected(object, nullptr, true) != 0)
            if (m_endSelection) m_endSelection->SetFixedObject(object);
        display.ShowPrompt("Select end of segment :");
        return;
    }
    // A start pick that found nothing leaves no start node: the end stage ends as without an end.
    if (!m_endSelection || m_endSelection->IsEmpty() ||
        (m_firstSegment != 0 && (!m_startSelection || m_startSelection->IsEmpty()))) {
        DropInput();
        return;
    }
    ObjectClass* object = nullptr;
    PointClass* node = nullptr;
    // Only a first segment reads a start pick. Otherwise m_startNode and the walking direction
    // from before are used.
    if (m_firstSegment != 0) {
        m_startSelection->NextSelected(object, &node, true);
        m_startNode = node;
        m_savedStart = node;
        SetShowStatus(false);
        m_endSelection->SetShowStatus(false);
        m_startSelection->SetShowStatus(false);
        m_startSelection->SetCounterparts(nullptr);
        m_startSelection.release()->Deselect(true, true);
    }
    node = nullptr;
    object = nullptr;
    m_endSelection->NextSelected(object, &node, true);
    m_endNode = node;
    m_endSelection->SetShowStatus(false);
    m_endSelection->SetCounterparts(nullptr);
    m_endSelection.release()->Deselect(true, true);

    const DrawingData& current = CurrentDrawingData();
    // Looked up again after the inner selections are let go. Every pointer is checked against the
    // drawing and the object before the walk uses it.
    PointClass* start = m_startNode.In(current);
    PointClass* end = m_endNode.In(current);
    if (object == nullptr || !current.HoldsObject(object) || start == nullptr || end == nullptr ||
        !object->HoldsNode(start) || !object->HoldsNode(end)) {
        DropInput();
        return;
    }
    if (m_firstSegment != 0) {
        m_walkStep = &ObjectClass::NextNode;
        double forward = 0.0;
        double backward = 0.0;
        // Both walks follow NextNode, one from start to end and one from end to start, so on a
        // closed outline they cover the whole ring between them.
        if (!WalkLength(*object, start, end, forward, m_openForward) ||
            !WalkLength(*object, end, start, backward, m_openBackward)) {
            DropInput();
            return;
        }
        // A way that crosses an open end is avoided, whatever its length. Otherwise the shorter
        // one wins: forward 30 against backward 10 walks by PrevNode, and equal lengths keep
        // NextNode.
        if (m_openForward != 0)
            m_walkStep = &ObjectClass::PrevNode;
        else if (m_openBackward != 0)
            m_walkStep = &ObjectClass::NextNode;
        else if (backward < forward)
            m_walkStep = &ObjectClass::PrevNode;
    }
    for (;;) {
        // An end on a curve's control node is moved one step on in the walking direction. It is
        // worked out inside the loop because that direction may turn.
        PointClass* last = end->Kind() == NodeKind::CurveControl ? (object->*m_walkStep)(end) : end;
        SelectWay(object, start, last);
        // An open end on either way leaves no second way to offer, so the question is skipped.
        const int answer = m_openBackward != 0 || m_openForward != 0 ? 1 : ConfirmSelection();
        if (answer == -1) {
            m_inputEnded = true;
            return;
        }
        if (answer != 0) break;
        // An answer of 0 clears the marks and tries the opposite way, and the question comes back
        // in turn for both ways until another answer is given.
        Deselect(true, false);
        m_walkStep = m_walkStep == &ObjectClass::NextNode ? &ObjectClass::PrevNode : &ObjectClass::NextNode;
    }
    // Stores the end with the direction finally accepted, matching the node that SelectWay stopped
    // at.
    if (end->Kind() == NodeKind::CurveControl) m_endNode = (object->*m_walkStep)(end);
    m_firstSegment = 0;
    m_startNode = m_savedStart;
    m_inputEnded = true;
    display.SetActiveSelection(nullptr);
}

int SelectSegment::ConfirmSelection()
{
    return SelectionDisplay().AskYesNo("Is this the correct selection?");
}

}  // namespace lw
