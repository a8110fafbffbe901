// Editing the point and object lists of styles: adding, inserting, moving and removing points, handing
// points and objects down to sub-styles, carrying a changed point down, the queries and renames over a
// span of styles, and deleting objects.
#include "model/display.h"
#include "model/project.h"
#include "model/styles.h"

namespace lw {

namespace {

// The copy is a separate object marked as inheriting, whatever the original's own flag says, so
// UpdateInheritedFrom can later overwrite its values. The static_cast relies on the clone of a
// point being a point.
pMacPointType InheritedCopy(const MacPointType& point)
{
    std::unique_ptr<LoomwiseRoot> clone = point.Clone();
    pMacPointType copy(static_cast<MacPointType*>(clone.release()));
    copy->UseParent = true;
    return copy;
}

// The entry of the list that holds a point of the name; end when none.
LWList<MacPointType>::iterator FindEntry(LWList<MacPointType>& list, const std::string& name)
{
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it && (*it)->Name == name) return it;
    return list.end();
}

}  // namespace

void InsertPointAfterInList(LWList<MacPointType>& list, const pMacPointType& point,
                            const pMacPointType& reference)
{
    // Compares pointers, not names, so the reference must be an entry of this very list; one the
    // list does not hold sends the point to the end. The test for a null reference keeps it from
    // matching a null entry. With A, B, C and reference B the result is A, B, point, C.
    for (auto it = list.begin(); reference && it != list.end(); ++it)
        if (*it == reference) {
            list.insert(std::next(it), point);
            return;
        }
    list.push_back(point);
}

// Takes in this node, its later siblings and everything below them. Callers that must leave the
// siblings out put together this node and its Descendants instead.
std::vector<StyleTree*> StyleTree::Span()
{
    std::vector<StyleTree*> nodes;
    CollectSubtree(nodes);
    return nodes;
}

std::vector<StyleTree*> StyleTree::Descendants()
{
    std::vector<StyleTree*> nodes;
    // The collection starts at the first child and reaches the other children as its siblings, so
    // neither this node nor its own siblings get in. A style without children gives an empty
    // vector.
    if (FirstChild) FirstChild->CollectSubtree(nodes);
    return nodes;
}

// --- Point lists of one style ---

void StyleTree::AppendPoint(const pMacPointType& point)
{
    if (!point) return;
    LoomwiseDataClass* project = GetProject();
    project->AddPointName(point->Name);
    Data.Points.push_back(point);
    // Told after the list has grown: NotePointAdded expects the list to be exactly one longer than
    // the length it recorded, and drops the index otherwise.
    project->NotePointAdded(*this, *point);
}

void StyleTree::InsertPointAfter(const pMacPointType& point, const pMacPointType& reference)
{
    if (!point) return;
    LoomwiseDataClass* project = GetProject();
    project->AddPointName(point->Name);
    // The reference is found by pointer in this style's own list; a null or foreign one appends
    // the point.
    InsertPointAfterInList(Data.Points, point, reference);
    project->NotePointAdded(*this, *point);
}

// The name stays in the point-name table while another style still has a point of that name.
void StyleTree::RemovePoint(const pMacPointType& point)
{
    if (!point) return;
    const pMacPointType removed = point;  // point may be the very entry that goes
    // The two sizes tell whether the entry was there at all. Reporting a removal that did not
    // happen would make NotePointRemoved drop a good index.
    const size_t before = Data.Points.size();
    Data.Points.Remove(removed);
    LoomwiseDataClass* project = GetProject();
    if (Data.Points.size() != before) project->NotePointRemoved(*this, *removed);
    // By now a removed point counts neither in the list nor in the index, so a holder that keeps
    // the name in the table is another one.
    project->RemovePointName(removed->Name);
}

// A point moved after itself stays where it is.
void StyleTree::MovePointAfterInSubtree(const std::string& firstName, const std::string& secondName)
{
    if (firstName == secondName) return;
    for (StyleTree* style : Span()) {
        LWList<MacPointType>& points = style->Data.Points;
        auto first = FindEntry(points, firstName);
        // Both points must be in the same style; a style that lacks either keeps its order.
        if (first == points.end() || FindEntry(points, secondName) == points.end()) continue;
        pMacPointType moved = *first;
        // The index is not told of this: it records names and list lengths, not positions, and
        // both are as before once the point is back in.
        points.erase(first);
        // The second point is looked up again because the erase may have shifted or invalidated
        // earlier positions. Moving A after C in A, B, C leaves B, C and then gives B, C, A.
        points.insert(std::next(FindEntry(points, secondName)), moved);
    }
}

// --- Inheritance ---

void StyleTree::AddInheritedPoint(const MacPointType& point, const MacPointType* reference)
{
    pMacPointType copy = InheritedCopy(point);
    // The reference may belong to another style, so this style's own point of that name takes its
    // place. When there is none, the lookup gives null and the copy goes to the end.
    if (reference)
        InsertPointAfter(copy, FindPoint(reference->Name));
    else
        AppendPoint(copy);
}

void StyleTree::AddPointToSubtree(const MacPointType& point, const MacPointType* reference, bool includeNode)
{
    // Every style gets a copy of its own, never a shared point. With includeNode the later
    // siblings of this node get one too.
    for (StyleTree* style : includeNode ? Span() : Descendants()) style->AddInheritedPoint(point, reference);
}

void StyleTree::UpdateInheritedPoint(const MacPointType& point, bool includeNode)
{
    // With includeNode false the starting style's UseParent flag is not asked and its siblings are
    // left alone; the children below are then visited with true.
    UpdateInheritedFrom(point, includeNode);
}

// One step of carrying a changed point down: this style's point of the name takes the values unless it
// stopped inheriting (then it shields the styles below it).
void StyleTree::UpdateInheritedFrom(const MacPointType& point, bool includeNode)
{
    pMacPointType own = FindPoint(point.Name);
    if (!own) return;
    if (includeNode) {
        // The siblings come before the flag test, so a style that stopped inheriting shields the
        // styles below it but not those beside it.
        if (NextSibling) NextSibling->UpdateInheritedFrom(point, true);
        if (!own->UseParent) return;
    }
    // The starting style may hold the very point that is being carried down, which must not be
    // copied onto itself.
    if (own.get() != &point) {
        // Each style keeps its own flag across the copy; the changed point's flag must not decide
        // whether the styles below go on inheriting.
        const bool useParent = own->UseParent;
        own->CopyFrom(point);
        own->UseParent = useParent;
    }
    if (FirstChild) FirstChild->UpdateInheritedFrom(point, true);
}

ObjectType* StyleTree::AddObject(const ObjectType& object, const ObjectType* after)
{
    // The new object is handed to the style's list. The returned pointer merely refers to it, so
    // that a caller can place the next object after it.
    auto* copy = new ObjectType;
    copy->Assign(object);
    copy->UseParent = true;
    if (after)
        Data.Objects.AddAfter(after, copy);
    else
        Data.Objects.Add(copy);
    return copy;
}

void StyleTree::AddObjectToSubtree(const ObjectType& object, const ObjectType* after, bool includeSiblings)
{
    std::vector<StyleTree*> styles;
    if (includeSiblings) {
        styles = Span();
    } else {
        // This node goes in by hand because Descendants leaves it out.
        styles.push_back(this);
        for (StyleTree* below : Descendants()) styles.push_back(below);
    }
    for (StyleTree* style : styles) style->AddObject(object, after);
}

StyleTree* StyleTree::AddSubStyle(const std::string& caption)
{
    auto* child = new StyleTree;
    child->Data.Caption = caption;
    AppendChild(child);
    bool first = true;
    for (const pMacPointType& point : Data.Points) {
        // std::exchange yields true once, so exactly the first entry is passed over, null or not;
        // the others are appended in this style's order.
        if (std::exchange(first, false) || !point) continue;  // "Start"
        child->AddInheritedPoint(*point, nullptr);
    }
    // Follows the copy made last in the child, so the copies keep this style's order. It is null
    // for the first object, which is simply added at the end.
    ObjectType* last = nullptr;
    for (const ObjectType* object : Data.Objects)
        if (object) last = child->AddObject(*object, last);
    return child;
}

// --- Queries and renames over the span ---

pMacPointType StyleTree::FindPointUsingObject(const std::string& objectName)
{
    // The first hit in the order of the span is the answer, even if several points use the object.
    for (StyleTree* style : Span())
        for (const pMacPointType& point : style->Data.Points)
            if (point && point->UsesObject(objectName)) return point;
    return nullptr;
}

bool StyleTree::SubtreeHasObject(const std::string& name)
{
    for (StyleTree* style : Span())
        if (style->FindObject(name)) return true;
    return false;
}

void StyleTree::RenamePointInPoints(const std::string& oldName, const std::string& newName)
{
    for (StyleTree* style : Span())
        for (const pMacPointType& point : style->Data.Points)
            if (point) point->RenamePointInCode(oldName, newName);
}

void StyleTree::RenamePointInObjects(const std::string& oldName, const std::string& newName)
{
    for (StyleTree* style : Span())
        for (ObjectType* object : style->Data.Objects)
            if (object) object->RenamePoint(oldName, newName);
}

void StyleTree::RenamePointInNamedObjects(const std::string& oldName, const std::string& newName,
                                          const std::string& objectName, bool includeSiblings)
{
    std::vector<StyleTree*> styles;
    if (includeSiblings) {
        styles = Span();
    } else {
        styles.push_back(this);
        for (StyleTree* below : Descendants()) styles.push_back(below);
    }
    // An empty objectName selects every object; otherwise the name must match exactly, letter case
    // included.
    for (StyleTree* style : styles)
        for (ObjectType* object : style->Data.Objects)
            if (object && (objectName.empty() || object->Name == objectName))
                object->RenamePoint(oldName, newName);
}

void RenameMeasureInStyle(StyleTree& style, const std::string& oldName, const std::string& newName)
{
    // The style's dependent measurements name it too: the macro asks them for the style.
    if (oldName != newName && style.Data.HasDependantMeasure(oldName)) {
        // The entry moves to the new name just when the style had the old one, so a style that did
        // not depend on the measurement does not start to.
        style.Data.SetDependantMeasure(oldName, false);
        style.Data.SetDependantMeasure(newName, true);
    }
    for (ObjectType* object : style.Data.Objects)
        if (object) object->RenameMeasure(oldName, newName);
    for (const pMacPointType& point : style.Data.Points) {
        if (!point) continue;
        point->RenameMeasure(oldName, newName);
        // The @Measure references in the point's code are renamed in a step of their own.
        point->RenameReference("@Measure", oldName, newName);
    }
}

// --- Deleting objects ---

bool StyleTree::DeleteObject(const std::string& name)
{
    Message reason;
    // The question comes before any change, so a refusal leaves the style as it was. Without a
    // display the caller learns of it by the false result alone.
    if (GetProject()->IsObjectReferenced(name, reason)) {
        if (theDisplay) theDisplay->ShowMessage(reason, "Can not delete object");
        return false;
    }
    // A name this style has no object for still counts as success. The object pointer must not be
    // used after Detach.
    if (ObjectType* object = FindObject(name)) Data.Objects.Detach(object, true);
    return true;
}

// Unlike DeleteObject this does not ask whether the object is referenced; a caller that cares must
// ask first.
void StyleTree::DeleteObjectInSubtree(const std::string& name)
{
    for (StyleTree* style : Span())
        if (ObjectType* object = style->FindObject(name)) style->Data.Objects.Detach(object, true);
}

}  // namespace lw
