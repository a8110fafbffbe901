// Project-wide queries and small updates over pieces, styles and objects: the object slots of the
// macro arrays, look-ups by name, groups, and the renames that reach every style.
#include "foundation/text8.h"
#include "model/iterators.h"
#include "model/project.h"

namespace lw {

namespace {

// SetObjectGroup treats this text and the empty string alike as no group, and it stores the empty
// string for both.
const std::string kNoGroup = "(None)";

// Cuts spaces only, so tabs stay. For "  a b " the first non-space is at 2 and the last at 4,
// which gives substr(2, 3), "a b". Text of spaces alone must return early, because there is no
// first position to cut from.
std::string Trim(const std::string& text)
{
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Calls visit for every object of the span of node, in EachObject order, without allocating; stops
// when visit answers false. Answers false when stopped.
template <typename Visit>
bool VisitObjects(const StyleTree* node, Visit& visit)
{
    // Siblings are walked by the loop and children by recursion, so the call depth follows the
    // depth of the tree, not the number of styles. A null node counts as fully visited and answers
    // true.
    for (; node; node = node->NextSibling) {
        for (const ObjectType* object : node->Data.Objects)
            if (object && !visit(object)) return false;
        if (!VisitObjects(node->FirstChild, visit)) return false;
    }
    return true;
}

// Calls visit for every style in EachStyle order, without allocating; stops when visit answers false.
template <typename Visit>
bool VisitStyles(const StyleTree* node, Visit& visit)
{
    for (; node; node = node->NextSibling)
        if (!visit(node) || !VisitStyles(node->FirstChild, visit)) return false;
    return true;
}

// The visitor is taken by value here and by reference further down, so one copy serves all pieces
// and whatever it holds carries over from piece to piece.
template <typename Visit>
bool VisitAllStyles(const LoomwiseDataClass& project, Visit visit)
{
    for (const PieceType* piece : project.Pieces)
        if (piece && !VisitStyles(piece->Root, visit)) return false;
    return true;
}

template <typename Visit>
bool VisitAllObjects(const LoomwiseDataClass& project, Visit visit)
{
    for (const PieceType* piece : project.Pieces)
        if (piece && !VisitObjects(piece->Root, visit)) return false;
    return true;
}

}  // namespace

// --- Object slots ---

// The slots are rebuilt only when the walk meets other objects, or other names, than last time.
const LoomwiseDataClass::ObjectSlots& LoomwiseDataClass::CurrentObjectSlots() const
{
    // While m_steadyObjects is above zero the cached slots are returned unchecked, so objects must
    // not be added, removed or renamed in that time.
    if (m_objectSlots && m_steadyObjects > 0) return *m_objectSlots;
    if (m_objectSlots) {
        const auto& known = m_objectSlots->objects;
        size_t at = 0;
        // Walks the project in step with the cached list. The size test comes first, since with
        // added objects the walk runs past the end of known.
        const bool same = VisitAllObjects(*this, [&](const ObjectType* object) {
            if (at == known.size() || known[at].first != object || known[at].second != object->Name)
                return false;
            ++at;
            return true;
        });
        // A walk that met no difference may still have ended early: with the last object removed,
        // each comparison succeeds but at stays below the cached size.
        if (same && at == known.size()) return *m_objectSlots;
    }
    auto slots = std::make_unique<ObjectSlots>();
    VisitAllObjects(*this, [&](const ObjectType* object) {
        slots->objects.emplace_back(object, object->Name);
        // The number is the map's size before the insertion, and emplace ignores a name already
        // there. Names "A", "b", "a" thus give A slot 0 and B slot 1, and the third shares slot 0,
        // so slots stay without gaps in the order of first meeting.
        slots->slots.emplace(ToUpper8(object->Name), static_cast<int>(slots->slots.size()));
        return true;
    });
    m_objectSlots = std::move(slots);
    return *m_objectSlots;
}

// The look-up ignores case. An unknown name answers 0, which is also the slot of the first object,
// so the result alone does not tell whether the object exists.
int LoomwiseDataClass::ObjectIndex(const std::string& name) const
{
    const auto& slots = CurrentObjectSlots().slots;
    auto found = slots.find(ToUpper8(name));
    return found == slots.end() ? 0 : found->second;
}

int LoomwiseDataClass::CountDistinctObjects() const
{
    return static_cast<int>(CurrentObjectSlots().slots.size());
}

// --- Look-ups ---

void LoomwiseDataClass::FindStylePosition(const std::string& styleName, int& pieceIndex,
                                          int& styleIndex) const
{
    // Both numbers skip null pieces, so pieceIndex counts the pieces present. With no match the
    // two outputs keep the values the caller gave them.
    int pieceNumber = 0;
    for (PieceType* piece : Pieces) {
        if (!piece) continue;
        int styleNumber = 0;
        const auto styles = StylesOfPiece(piece);  // held: the loop must not outlive the vector
        for (StyleTree* style : *styles) {
            if (style->Data.Caption == styleName) {
                pieceIndex = pieceNumber;
                styleIndex = styleNumber;
                return;
            }
            ++styleNumber;
        }
        ++pieceNumber;
    }
}

pMacPointType LoomwiseDataClass::FindPoint(const std::string& name) const
{
    pMacPointType found;
    // The assignment inside the condition keeps the hit and stops the walk, so the first match in
    // style order wins.
    VisitAllStyles(*this, [&](const StyleTree* style) { return !(found = style->FindPoint(name)); });
    return found;
}

bool LoomwiseDataClass::ObjectExists(const std::string& name) const
{
    bool found = false;
    VisitAllStyles(*this,
                   [&](const StyleTree* style) { return !(found = style->FindObject(name) != nullptr); });
    return found;
}

PieceType* LoomwiseDataClass::FindPieceOfObject(const std::string& name) const
{
    for (PieceType* piece : Pieces)
        if (piece && piece->Root->SubtreeHasObject(name)) return piece;
    return nullptr;
}

std::vector<StyleTree*> LoomwiseDataClass::StylePerPiece(const StyleTree* style) const
{
    // The result has one entry for each piece that is not null, in the order of Pieces: the given
    // style for a piece that holds it, otherwise that piece's own drawn choice.
    std::vector<StyleTree*> styles;
    for (PieceType* piece : Pieces) {
        if (!piece) continue;
        if (piece->HasStyle(style))
            styles.push_back(const_cast<StyleTree*>(style));
        else
            styles.push_back(piece->DrawnChoice());
    }
    return styles;
}

// --- Groups ---

std::string LoomwiseDataClass::CanonicalGroupName(const std::string& group) const
{
    // Answers the spelling already in use: with an object in "Doors", asking for "DOORS" gives
    // "Doors". A group no object has comes back in upper case.
    const std::string upper = ToUpper8(group);
    lw::EachObject objects;
    while (ObjectType* object = objects.Next())
        if (ToUpper8(object->GetGroup()) == upper) return object->GetGroup();
    return upper;
}

void LoomwiseDataClass::SetObjectGroup(ObjectType& object, const std::string& group)
{
    const std::string old = object.GetGroup();
    auto noGroup = [](const std::string& text) { return text == kNoGroup || text.empty(); };
    // Joining or leaving a group concerns this object alone. Going from one named group to another
    // renames the group instead: "A" to "B" moves each object whose group is exactly "A".
    if (noGroup(old) || noGroup(group)) {
        object.Group = group == kNoGroup ? std::string() : Trim(group);
        return;
    }
    const std::string renamed = Trim(group);
    lw::EachObject objects;
    while (ObjectType* other = objects.Next())
        if (other->GetGroup() == old) other->Group = renamed;
}

// --- Vertices of every object ---

void LoomwiseDataClass::CheckDuplicateConnections() const
{
    lw::EachObject objects;
    while (ObjectType* object = objects.Next()) object->CheckDuplicateConnections();
}

void LoomwiseDataClass::RebuildConnectionHandlers()
{
    lw::EachObject objects;
    while (ObjectType* object = objects.Next()) object->RebuildHandlers();
}

// --- Renames across the styles ---

void LoomwiseDataClass::RenamePointEverywhere(const std::string& oldText, const std::string& newText)
{
    const std::string oldName = oldText;  // the arguments may be names of points renamed here
    const std::string newName = newText;
    lw::EachStyle styles;
    while (StyleTree* style = styles.Next()) {
        style->RenamePointInNamedObjects(oldName, newName, std::string(), false);
        for (const pMacPointType& point : style->Data.Points)
            if (point) point->RenamePoint(oldName, newName);
        for (AllPointIter it(style, false); it.IsValid(); it.Next()) it.Get()->RenamePoint(oldName, newName);
    }
}

// The reason is written only when the answer is true, and it names the first point found.
bool LoomwiseDataClass::IsObjectReferenced(const std::string& name, Message& reason) const
{
    for (PieceType* piece : Pieces) {
        if (!piece) continue;
        if (pMacPointType user = piece->FindPointUsingObject(name)) {
            reason = "Object '" + Quote(name) + "' is referenced by Point '" + Quote(user->Name) + "'";
            return true;
        }
    }
    return false;
}

void LoomwiseDataClass::RenameObjectEverywhere(const std::string& oldText, const std::string& newText)
{
    const std::string oldName = oldText;  // the arguments may be names of objects renamed here
    const std::string newName = newText;
    if (oldName == newName) return;
    lw::EachObject objects;
    // Every object with exactly this name is renamed, duplicates included. The slot cache needs no
    // reset, because CurrentObjectSlots compares names on its next unsteady call.
    while (ObjectType* object = objects.Next())
        if (object->Name == oldName) object->Name = newName;
    lw::EachPoint points;
    while (pMacPointType point = points.Next()) point->RenameReference("@Object", oldName, newName);
}

void LoomwiseDataClass::RenameStyleInExclusionRules(const std::string& oldName, const std::string& newName)
{
    lw::EachStyle styles;
    while (StyleTree* style = styles.Next()) {
        for (ExclusionItem* item : style->Data.PopupSkip) {
            if (!item) continue;
            for (PieceStyleType* pair : *item) {
                if (!pair) continue;
                // The two names are tested separately, so a pair may change in one or both:
                // renaming "Door" to "Gate" turns piece "Door", style "Left" into piece "Gate",
                // style "Left".
                if (pair->StyleName == oldName) pair->StyleName = newName;
                // A piece is named by its root style: renaming the root renames the piece.
                if (pair->PieceName == oldName) pair->PieceName = newName;
            }
        }
    }
}

}  // namespace lw
