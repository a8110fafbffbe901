// A drawing object: its kind letter, attributes, node list in drawing order and plaid points.
#pragma once

#include "drawing/fontsize.h"
#include "drawing/nodes.h"
#include "drawing/vocabulary.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace lw {

class DrawingData;

// Object kind letters; a marker piece is drawn and measured as a poly line.
namespace ObjectKind {
inline constexpr int PolyLine = 'P';
inline constexpr int MarkerPiece = 'm';
inline constexpr int Dimension = 'D';
inline constexpr int Text = 'T';
inline constexpr int Insertion = 'I';
}  // namespace ObjectKind

// The picture fill of an object.
struct PictureObjectData {
    std::string pictureName;
    bool flag1 = true;
    bool flag2 = false;
    bool flag3 = false;
    double number1 = 0.0;
    double number2 = 0.0;
};

// The bounding box of an object; the unit box until its extents are computed.
struct ExtentsRecord {
    double top = 1.0;
    double bottom = 0.0;
    double right = 1.0;
    double left = 0.0;
};

// The attributes that a new object takes from the drawing it is made for.
struct ObjectAttributes {
    ColorType color{true, 0, 0, 0};  // the layer colour
    PatternType pattern{0};          // "NONE"
    int32_t layer = 0;
    int32_t lineStyle = 0;
    int32_t lineWidth = 1;
    std::string pictureName;
    FontTypeClass font;
};

// What node-kind tidying left of an object. A spent object has no outline left (it was emptied,
// split into pieces or reduced to a single node); whoever holds it removes and deletes it.
enum class ObjectFate { Kept, Spent };

// A drawing object. It owns its nodes, kept in drawing order from Head() to Tail() and linked
// through PointClass::Next(); the list is closed for every walk through NextNode, which goes
// from the tail back to the head. It also owns its plaid points, in creation order. Every object
// has a serial of its own and is registered as a live item while it exists.
class ObjectClass : public NameType, public DrawFlags {
public:
    // An object whose attributes are those that the current drawing gives new objects.
    explicit ObjectClass(int kind);
    ObjectClass(int kind, const ObjectAttributes& attributes);
    ~ObjectClass();
    ObjectClass(const ObjectClass&) = delete;
    ObjectClass& operator=(const ObjectClass&) = delete;

    int Kind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    // Poly lines and marker pieces.
    bool IsPolyLine() const { return m_kind == ObjectKind::PolyLine || m_kind == ObjectKind::MarkerPiece; }

    // --- Node list ---
    PointClass* Head() const { return m_head.get(); }
    PointClass* Tail() const { return m_tail; }
    int NodeCount() const;
    bool HoldsNode(const PointClass* node) const
    {
        return node != nullptr && node->m_owner == this && !node->m_plaid;
    }
    // The node after `node`; after the tail the head; null for a node not in the list.
    PointClass* NextNode(const PointClass* node) const;
    // The node before `node`; before the head the tail; null for a node not in the list.
    PointClass* PrevNode(const PointClass* node) const;
    // NextNode / PrevNode, stepping once more over a curve control node.
    PointClass* NextPoint(const PointClass* node) const;
    PointClass* PrevPoint(const PointClass* node) const;
    // A new node linked after `after`, or at the tail when `after` is null or the list is empty.
    // Null, adding nothing, when the list has nodes and `after` is not one of them.
    PointClass* InsertNodeAfter(PointClass* after);
    // InsertNodeAfter, then the new node gets the position and kind.
    PointClass* AddNode(double x, double y, int kind, PointClass* after = nullptr);
    // Links a node of no list before `before` (at the front when it is the head), or at the tail
    // when `before` is not in the list.
    void LinkNodeBefore(std::unique_ptr<PointClass> node, PointClass* before);
    // Takes the node out of the list and hands it over; null for a node not in the list.
    std::unique_ptr<PointClass> UnlinkNode(PointClass* node);
    // Takes the node out of the list and deletes it; nothing for a node not in the list.
    void DeleteNode(PointClass* node) { UnlinkNode(node); }
    // Deletes every node of the list that `doomed` holds, in one pass over the list.
    void DeleteNodes(const std::unordered_set<const PointClass*>& doomed);

    // --- Node-kind tidying after nodes were deleted ---
    // Curve starts without a control become line nodes, doubled controls go, and an open end
    // inside the list splits the object (SplitAtEnds). With `finish` the tail becomes an open end
    // (a trailing control is dropped). Never deletes the object: a spent one is reported.
    [[nodiscard]] ObjectFate Normalize(bool finish);
    // Merges adjacent open ends and turns the list to end at an open end; with several open ends
    // the runs become new objects placed before this one in the current drawing and this object
    // is left empty and spent. A single node left is spent as well.
    [[nodiscard]] ObjectFate SplitAtEnds();

    // --- Plaid points ---
    const std::vector<std::unique_ptr<PointClass>>& PlaidPoints() const { return m_plaidPoints; }
    // Appends a plaid point at the position.
    PointClass* AddPlaidPoint(double x, double y);
    // Marks the plaid point current; a node that is not one of them clears the mark.
    void SetCurrentPlaidPoint(const PointClass* node);
    // The marked plaid point, else the first; null without plaid points.
    PointClass* CurrentPlaidPoint() const;
    // Takes the plaid point out of the list and deletes it, clearing the current mark when it was
    // the marked one; false, changing nothing, for a point that is not one of them.
    bool DeletePlaidPoint(const PointClass* plaid);

    // --- Attributes ---
    const ColorType& Color() const { return m_color; }
    void SetColor(const ColorType& color) { m_color = color; }
    const PatternType& Pattern() const { return m_pattern; }
    void SetPattern(const PatternType& pattern) { m_pattern = pattern; }
    int32_t Layer() const { return m_layer; }
    void SetLayer(int32_t layer) { m_layer = layer; }
    int32_t GetLineStyle() const { return m_lineStyle; }
    void SetLineStyle(int32_t code) { m_lineStyle = code; }
    int32_t LineWidth() const { return m_lineWidth; }
    void SetLineWidth(int32_t width) { m_lineWidth = width; }
    int32_t Group() const { return m_group; }
    void SetGroup(int32_t group) { m_group = group; }
    void ClearGroup() { m_group = 0; }
    int32_t Flags() const { return m_flags; }
    void ClearFlags(int32_t bits) { m_flags &= ~bits; }
    int DimMode() const { return m_dimMode; }
    int32_t Bundle() const { return m_bundle; }
    void SetBundle(int32_t bundle) { m_bundle = bundle; }
    const std::string& Text() const { return m_text; }
    void SetText(std::string_view text) { m_text = std::string(text); }
    void AdoptText(std::string&& text) { m_text = std::move(text); }  // takes the text, without a copy
    double Angle() const { return m_angle; }
    void SetAngle(double angle);  // kept in [0, 2 pi)
    double Height() const { return m_height; }
    void SetHeight(double height) { m_height = height; }
    double Width() const { return m_width; }
    void SetWidth(double width) { m_width = width; }
    const std::string& SymbolName() const { return m_symbolName; }
    void SetSymbolName(std::string_view name) { m_symbolName = std::string(name); }
    void AdoptSymbolName(std::string&& name) { m_symbolName = std::move(name); }
    const PictureObjectData& Picture() const { return m_picture; }
    void SetPicture(PictureObjectData picture) { m_picture = std::move(picture); }
    const ExtentsRecord& Extents() const { return m_extents; }
    ExtentsRecord& Extents() { return m_extents; }
    const FontTypeClass& Font() const { return m_font; }
    // The font choice of the name (an outline font is registered for names other than the default).
    FontTypeClass SetFont(const std::string& name);
    void SetFont(const FontTypeClass& font) { m_font = font; }

    // --- Copies ---
    // Kind, colour, fill, line style and width, layer, flags, dimension mode, bundle, name, text,
    // font, angle, scales and symbol name; nothing of the node list, plaid points, group or picture.
    void CopyAttributes(const ObjectClass& source);
    // Becomes a copy of the source in place: its attributes, copies of its plaid points appended
    // (the copy of its current one marked current), its nodes replacing the own ones.
    void CopyFrom(const ObjectClass& source);
    // Turns the object into a temporary highlight: flag 2, solid cyan line of width 1, layer -1.
    void MarkAsTemporary();
    static constexpr int32_t TemporaryFlag = 2;

    // --- Object list of a drawing ---
    // The next object of the drawing's list; null after the last and for objects in no list.
    ObjectClass* Next() const { return m_next.get(); }
    // The drawing whose object list holds the object; null for symbol members and loose objects.
    DrawingData* Drawing() const { return m_drawing; }

    ItemSerial Serial() const { return m_registration.Serial(); }

private:
    friend class DrawingData;  // keeps the object list links
    void Adopt(PointClass& node) { node.m_owner = this; }
    PointClass* AppendPlaidPoint(std::unique_ptr<PointClass> point);
    void AppendNode(std::unique_ptr<PointClass> node) { LinkNodeBefore(std::move(node), nullptr); }
    ObjectFate WalkNodeKinds(bool& changed);
    ObjectFate FinishTail(bool& again);
    int MergeOpenEnds();
    void EndAtLastOpenEnd();
    void SplitIntoRuns();

    PictureObjectData m_picture;
    int m_kind;
    std::unique_ptr<PointClass> m_head;
    PointClass* m_tail = nullptr;
    const PointClass* m_currentPlaid = nullptr;
    int32_t m_group = 0;
    ColorType m_color;
    PatternType m_pattern;
    int32_t m_layer;
    int32_t m_lineStyle;
    int32_t m_lineWidth;
    int32_t m_flags = 0;
    int m_dimMode = 'A';
    int32_t m_bundle = 1;
    std::string m_text;
    double m_angle = 0.0;
    double m_height = 1.0;
    double m_width = 1.0;
    std::string m_symbolName;
    ExtentsRecord m_extents;
    FontTypeClass m_font;
    std::vector<std::unique_ptr<PointClass>> m_plaidPoints;
    std::unique_ptr<ObjectClass> m_next;
    ObjectClass* m_prev = nullptr;  // the object before it in its drawing's list; null for the head
    DrawingData* m_drawing = nullptr;
    ItemRegistration m_registration{this};  // declared last: unregistered first
};

}  // namespace lw
