// Nodes of drawing objects and their grading arrows, with the name and selection-word bases of drawing items.
#pragma once

#include "drawing/liveitems.h"
#include "foundation/geometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lw {

class ObjectClass;

// Node kind letters.
namespace NodeKind {
inline constexpr int Line = 'L';          // a straight segment follows
inline constexpr int CurveStart = 'X';    // a curve through the next node to the one after follows
inline constexpr int CurveControl = 'C';  // the middle node of a curve
inline constexpr int OpenEnd = 'O';       // no segment follows
}  // namespace NodeKind

// The name that objects, nodes, arrows, groups and symbols carry.
class NameType {
public:
    const std::string& GetName() const { return m_name; }
    void SetName(std::string_view name) { m_name = std::string(name); }
    void AdoptName(std::string&& name) { m_name = std::move(name); }         // takes the name, without a copy
    std::string TakeName() { return std::exchange(m_name, std::string()); }  // gives it, leaving none
    bool HasName() const { return !m_name.empty(); }

protected:
    NameType() = default;
    ~NameType() = default;
    NameType(const NameType&) = default;
    NameType& operator=(const NameType&) = default;

private:
    std::string m_name;
};

// The selection word of objects and nodes, set by selections and read by the renderer.
class DrawFlags {
public:
    // Bits of the selection word.
    static constexpr int32_t Marked = 0x01;
    static constexpr int32_t FirstLink = 0x02;
    static constexpr int32_t SecondLink = 0x08;
    static constexpr int32_t ThirdLink = 0x10;
    static constexpr int32_t ModeBit10 = 0x20;
    static constexpr int32_t SegmentMark = 0x40;
    static constexpr int32_t SelectionMask = 0x7b;  // every bit above; 0x04 is not one of them

    int32_t SelectFlags() const { return m_selectFlags; }
    void SetSelectFlags(int32_t flags) { m_selectFlags = flags; }
    // Clears the selection bits, then sets those that the mode asks for.
    void MarkSelected(int32_t mode);
    // Clears the selection bits; 0x04 and bits above 0x40 stay.
    void ClearSelection() { m_selectFlags &= ~SelectionMask; }

    // The two numbers by which a selection can find the item (SelectById); -1 until set.
    int32_t IdNumber() const { return m_idNumbers[0]; }
    int32_t SecondIdNumber() const { return m_idNumbers[1]; }
    void SetIdNumbers(int32_t first, int32_t second)
    {
        m_idNumbers[0] = first;
        m_idNumbers[1] = second;
    }

protected:
    DrawFlags() = default;
    ~DrawFlags() = default;
    DrawFlags(const DrawFlags&) = default;
    DrawFlags& operator=(const DrawFlags&) = default;

private:
    int32_t m_selectFlags = 0;
    int32_t m_idNumbers[2] = {-1, -1};
};

// The offsets of a node from one garment size key on; key 0 is the base size.
struct ArrowBreakPoint {
    int32_t key = 0;
    double x = 0.0;
    double y = 0.0;
};

// A node's grading arrow: break points in ascending key order, each key at most once.
// Where a key is passed to X, Y, SetX or SetY, -1 stands for 0.
class ArrowPointClass : public NameType {
public:
    // Sets the offsets of an existing key, else adds the key in its place.
    void SetBreak(int32_t key, double x, double y);
    // The offset of the break point with the largest key not above `key`; 0 when there is none.
    double X(int32_t key) const;
    double Y(int32_t key) const;
    // Sets one offset at the key, keeping the other offset in force there.
    void SetX(double x, int32_t key);
    void SetY(double y, int32_t key);
    // True for key 0 always; else whether a break point has exactly that key.
    bool HasBreak(int32_t key) const;
    // The base offsets, the name and the break points of keys 1 .. 23 of the source.
    void CopyFrom(const ArrowPointClass& source);
    // The break points in ascending key order.
    std::vector<ArrowBreakPoint> Breaks() const;

private:
    struct Offsets {
        double x = 0.0;
        double y = 0.0;
    };
    // The offsets of the break point with the largest key not above `key`; null when there is none.
    const Offsets* InForce(int32_t key) const;
    // Ordered by key, so that setting and looking up a key grow only with the logarithm of the count.
    std::map<int32_t, Offsets> m_breaks;
};

// Notch codes.
namespace Notch {
inline constexpr int32_t None = 0;
inline constexpr int32_t Single = 1;
inline constexpr int32_t Double = 2;
inline constexpr int32_t Tab = 3;
inline constexpr int32_t DoubleTab = 4;
inline constexpr int32_t Button = 5;
}  // namespace Notch

// A node of a drawing object, or one of its plaid points: a position with a node kind, a notch and
// an optional grading arrow that it owns. An object keeps its nodes in a list linked through Next().
// Every node has a serial of its own and is registered as a live item while it exists.
class PointClass : public NameType, public DrawFlags {
public:
    PointClass() = default;
    PointClass(const PointClass&) = delete;
    PointClass& operator=(const PointClass&) = delete;
    ~PointClass() = default;

    double X() const { return m_x; }
    double Y() const { return m_y; }
    PlanePoint Position() const { return {m_x, m_y}; }
    void SetPosition(double x, double y)
    {
        m_x = x;
        m_y = y;
    }
    void SetPosition(PlanePoint p) { SetPosition(p.x, p.y); }

    int Kind() const { return m_kind; }  // a NodeKind letter, or 0 before one is set
    void SetKind(int kind) { m_kind = kind; }

    // The stored notch code, except 0 on a curve control node.
    int32_t NotchType() const { return m_kind == NodeKind::CurveControl ? 0 : m_notchType; }
    // Sets the notch code; a curve control node keeps its value.
    void SetNotchType(int32_t code);
    bool NotchDir() const { return m_notchDir; }
    void SetNotchDir(bool dir) { m_notchDir = dir; }

    ArrowPointClass* Arrow() const { return m_arrow.get(); }
    // Replaces the arrow by a new one named `name` whose only break point is key 0 at (x, y).
    void SetArrow(double x, double y, std::string_view name);
    // Deletes the arrow.
    void ClearArrow() { m_arrow.reset(); }

    // Copies position and kind, then the attributes; the selection word and the link stay.
    void CopyFrom(const PointClass& source);
    // Copies kind, notch, notch direction, name and, when the source has one, its arrow.
    void CopyAttributes(const PointClass& source);

    // The next node of the owning object's list as linked: null after the last node. Walk an
    // outline with ObjectClass::NextNode, which wraps from the last node to the first.
    PointClass* Next() const { return m_next.get(); }

    // The object whose node list or plaid points hold it; null for a node of no object.
    ObjectClass* Object() const { return m_owner; }
    bool IsPlaidPoint() const { return m_plaid; }
    ItemSerial Serial() const { return m_registration.Serial(); }

private:
    friend class ObjectClass;  // keeps the links and the owner of its nodes

    double m_x = 0.0;
    double m_y = 0.0;
    std::unique_ptr<ArrowPointClass> m_arrow;
    int m_kind = 0;
    int32_t m_notchType = Notch::None;
    bool m_notchDir = false;
    bool m_plaid = false;  // held among the object's plaid points, not in its node list
    std::unique_ptr<PointClass> m_next;
    ObjectClass* m_owner = nullptr;
    ItemRegistration m_registration{this};  // declared last: unregistered first
};

}  // namespace lw
