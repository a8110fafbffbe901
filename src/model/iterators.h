// The walks over the project: styles, points, objects, measurements, pieces and the vertices of an
// object. Their order numbers the objects of the generated macro and decides which of several items of
// one name a look-up finds, so it must not change.
//
// Each is constructed on the stack and advanced with Next until Next answers null. Next moves past the
// item before answering it, so the caller may remove that item from its list before the next call.
#pragma once

#include "foundation/lists.h"
#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"

#include <memory>
#include <vector>

namespace lw {

class PieceType;
class StyleTree;

// The piece's root style and its descendants, in pre-order.
std::shared_ptr<std::vector<StyleTree*>> StylesOfPiece(PieceType* piece);

// Every style node of every piece: pieces in list order, each tree in pre-order. The styles of a piece
// are taken when the walk enters it; a style that leaves the tree before its turn is passed over. At
// the end it answers null once and starts again at the first piece.
class EachStyle {
public:
    EachStyle() = default;
    StyleTree* Next();
    StyleTree* Current() const { return m_current; }

private:
    bool EnterNextPiece();

    bool m_walking = false;                          // a piece has been entered
    PieceType* m_piece = nullptr;                    // the piece being walked
    InternalList<PieceType>* m_nextPiece = nullptr;  // the piece list's node after it
    std::shared_ptr<std::vector<StyleTree*>> m_styles;
    uint32_t m_revision = 0;  // the piece's tree revision when its styles were taken
    size_t m_index = 0;
    StyleTree* m_current = nullptr;
};

// Every point of every style, "Start" and inherited copies included, styles in EachStyle order.
class EachPoint {
public:
    EachPoint();
    pMacPointType Next();
    const pMacPointType& Current() const { return m_current; }

private:
    void EnterStyle(StyleTree* style);

    lw::EachStyle m_styles;
    StyleTree* m_style = nullptr;
    LWList<MacPointType>::const_iterator m_position;
    pMacPointType m_current;
};

// Every object of every style, or of one style.
class EachObject {
public:
    explicit EachObject(StyleTree* fixedStyle = nullptr);
    ObjectType* Next();
    ObjectType* Current() const { return m_current; }

private:
    lw::EachStyle m_styles;
    InternalList<ObjectType>* m_node = nullptr;
    StyleTree* m_fixedStyle;
    bool m_over = false;
    ObjectType* m_current = nullptr;
};

// Every measurement except the "(None)" entry.
class EachMeasure {
public:
    EachMeasure();
    pMeasureType Next();
    const pMeasureType& Current() const { return m_current; }

private:
    LWList<MeasureType>::const_iterator m_position;
    LWList<MeasureType>::const_iterator m_end;
    pMeasureType m_current;
};

// Every piece in list order.
class EachPiece {
public:
    EachPiece() = default;
    PieceType* Next();
    PieceType* Current() const { return m_current; }

private:
    bool m_started = false;
    InternalList<PieceType>* m_node = nullptr;
    PieceType* m_current = nullptr;
};

// Every vertex of one object in list order.
class EachConnection {
public:
    explicit EachConnection(const ObjectType& object) : m_node(object.Connections.head()) {}
    ConnectionType* Next();
    ConnectionType* Current() const { return m_current; }

private:
    InternalList<ConnectionType>* m_node;
    ConnectionType* m_current = nullptr;
};

}  // namespace lw
