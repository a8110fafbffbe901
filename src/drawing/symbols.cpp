// Symbols of a drawing: their members, definition from objects and insertions, and the placing of members.
#include "drawing/drawingdata.h"

#include "drawing/objectgeometry.h"
#include "foundation/numbers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lw {

ObjectClass* SymbolClass::NewObject(int kind)
{
    m_members.push_back(std::make_unique<ObjectClass>(kind));
    return m_members.back().get();
}

void SymbolClass::RemoveObject(const ObjectClass* object)
{
    for (auto it = m_members.begin(); it != m_members.end(); ++it) {
        if (it->get() != object) continue;
        m_members.erase(it);
        return;
    }
}

SymbolClass* DrawingData::FindSymbol(std::string_view name) const
{
    for (const auto& symbol : m_symbols)
        if (symbol->GetName() == name) return symbol.get();
    return nullptr;
}

void DrawingData::ClearSymbols()
{
    for (ObjectClass* o = Head(); o != nullptr;) {
        ObjectClass* next = o->Next();
        if (o->Kind() == ObjectKind::Insertion) DeleteObject(o);
        o = next;
    }
    m_symbols.clear();
}

namespace {

// The members that an insertion places, appended to the symbol and moved by (-x0, -y0).
void AddPlacedMembers(const DrawingData& drawing, SymbolClass& symbol, const ObjectClass& insertion,
                      double x0, double y0)
{
    for (int n = 0;; ++n) {
        ObjectClass* member = symbol.NewObject(ObjectKind::PolyLine);
        if (!PlaceSymbolMember(drawing, insertion, *member, n)) {
            symbol.RemoveObject(member);
            return;
        }
        CopyShiftedPoints(*member, *member, -x0, -y0);
    }
}

// The suffix of the k-th member's name, "_OBJ#<k>".
std::string MemberSuffix(size_t k)
{
    return "_OBJ#" + IntToText(static_cast<long long>(k));
}

// Names the members "<name>_OBJ#<k>" from 1 and drops the grading arrows of their nodes. The names are
// written into the storage of the names of the members of `replaced` (the symbol this one replaces,
// or null) while there are any: defining a symbol of a long name again and again then takes the
// storage of its members' names once, not every time (fresh storage costs more than the copy, as its
// first touch maps every page). All the room is had before any name is written, so that when it
// cannot be had the replaced symbol keeps its names as they were.
void FinishMembers(SymbolClass& symbol, SymbolClass* replaced)
{
    const auto& members = symbol.Members();
    std::vector<std::string> names(members.size());
    const size_t donors = replaced != nullptr ? std::min(members.size(), replaced->Members().size()) : 0;
    for (size_t i = 0; i < donors; ++i) names[i] = replaced->Members()[i]->TakeName();
    try {
        for (size_t i = 0; i < names.size(); ++i)
            names[i].reserve(symbol.GetName().size() + MemberSuffix(i + 1).size());
    } catch (...) {
        for (size_t i = 0; i < donors; ++i) replaced->Members()[i]->AdoptName(std::move(names[i]));
        throw;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        names[i].assign(symbol.GetName());
        names[i] += MemberSuffix(i + 1);
        members[i]->AdoptName(std::move(names[i]));
        for (PointClass* n = members[i]->Head(); n != nullptr; n = n->Next()) n->ClearArrow();
    }
}

// What a member takes of the node limit: its nodes and plaid points, and at least one, so that a
// symbol of members without nodes is bounded too.
size_t MemberWeight(const ObjectClass& member)
{
    return std::max<size_t>(1, static_cast<size_t>(member.NodeCount()) + member.PlaidPoints().size());
}

// Whether the members that a definition from `objects` makes would weigh more than `limit`; the count
// stops as soon as it passes, so that it costs no more than the limit however the symbols multiply.
bool PassesLimit(const DrawingData& drawing, std::span<ObjectClass* const> objects, size_t limit)
{
    size_t total = 0;
    for (const ObjectClass* object : objects) {
        if (object == nullptr) continue;
        if (object->Kind() != ObjectKind::Insertion) {
            total += MemberWeight(*object);
            if (total > limit) return true;
            continue;
        }
        const SymbolClass* placed = drawing.SymbolOfInsertion(*object);
        if (placed == nullptr || object->Head() == nullptr) continue;  // places nothing
        for (const auto& member : placed->Members()) {
            total += MemberWeight(*member);
            if (total > limit) return true;
        }
    }
    return false;
}

}  // namespace

SymbolClass* DrawingData::DefineSymbol(std::span<ObjectClass* const> objects, std::string&& name, double x0,
                                       double y0, std::string* replacedName)
{
    if (PassesLimit(*this, objects, kMaxSymbolNodes)) return nullptr;
    SymbolClass* previous = FindSymbol(name);
    auto symbol = std::make_unique<SymbolClass>();
    symbol->AdoptName(std::move(name));
    for (const ObjectClass* object : objects) {
        if (object == nullptr) continue;
        if (object->Kind() == ObjectKind::Insertion) {
            // Looked up among the symbols held before: an insertion of this very name places the
            // members of the previous definition.
            AddPlacedMembers(*this, *symbol, *object, x0, y0);
            continue;
        }
        ObjectClass* member = symbol->NewObject(object->Kind());
        member->CopyFrom(*object);
        CopyShiftedPoints(*member, *object, -x0, -y0);
    }
    FinishMembers(*symbol, previous);
    SymbolClass* added = symbol.get();
    m_symbols.insert(m_symbols.begin(), std::move(symbol));
    if (previous != nullptr && replacedName != nullptr) *replacedName = previous->TakeName();
    std::erase_if(m_symbols,
                  [previous](const auto& s) { return previous != nullptr && s.get() == previous; });
    return added;
}

namespace {

// The position of the symbol-relative point (x, y) placed about p, turned by `angle` and scaled.
PlanePoint PlacedPoint(double x, double y, PlanePoint p, double angle, double width, double height)
{
    const double d = std::sqrt(x * x + y * y);
    if (d == 0.0) return p;
    const double theta = IsEqual(x, 0.0) && IsEqual(y, 0.0) ? 0.0 : std::atan2(x, y);  // from +y towards +x
    const double phi = theta - angle;
    return {p.x + d * width * std::sin(phi), p.y + d * height * std::cos(phi)};
}

}  // namespace

bool PlaceSymbolMember(const DrawingData& drawing, const ObjectClass& insertion, ObjectClass& target, int n)
{
    const SymbolClass* symbol = drawing.SymbolOfInsertion(insertion);
    const PointClass* origin = insertion.Head();
    if (symbol == nullptr || origin == nullptr || n < 0 || static_cast<size_t>(n) >= symbol->Members().size())
        return false;
    const ObjectClass& member = *symbol->Members()[static_cast<size_t>(n)];
    const bool mirrored = insertion.Width() * insertion.Height() < 0;
    const double angle = mirrored ? -insertion.Angle() : insertion.Angle();
    target.CopyFrom(member);
    target.SetSymbolName("");
    for (PointClass* node = target.Head(); node != nullptr; node = node->Next())
        node->SetPosition(PlacedPoint(node->X(), node->Y(), origin->Position(), angle, insertion.Width(),
                                      insertion.Height()));
    if (target.Kind() == ObjectKind::Text || target.Kind() == ObjectKind::Insertion) {
        target.SetAngle(target.Angle() + angle);
        target.SetHeight(target.Height() * insertion.Height());
        target.SetWidth(target.Width() * insertion.Width());
        if (mirrored) target.SetAngle(-target.Angle());
    }
    return true;
}

}  // namespace lw
