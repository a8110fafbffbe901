// The walks over the project's styles, points, objects, measurements, pieces and vertices.
#include "model/iterators.h"

#include "model/project.h"
#include "model/styles.h"

namespace lw {

// Steps through project contents one element at a time: each Next skips null entries, records what
// it returns as current, and gives null at the end. EachStyle takes a snapshot of a piece's styles
// through StylesOfPiece and moves on to the next piece when that is used up; a null or rootless
// piece yields an empty snapshot. EachPoint and EachObject run on top of EachStyle, exhausting one
// style's list before asking for another. EachStyle starts over after its null, whereas the other
// walks stay finished.
std::shared_ptr<std::vector<StyleTree*>> StylesOfPiece(PieceType* piece)
{
    auto styles = std::make_shared<std::vector<StyleTree*>>();
    if (piece && piece->Root) piece->Root->CollectSubtree(*styles);
    return styles;
}

// --- EachStyle ---

// Moves to the next piece of the list (the first when none was entered); false at the end.
bool EachStyle::EnterNextPiece()
{
    const LoomwiseDataClass* project = ProjectIfAny();
    // Once walking, a null m_nextPiece means the list is used up; without the flag it would look
    // like a fresh start.
    InternalList<PieceType>* node = m_walking ? m_nextPiece : (project ? project->Pieces.head() : nullptr);
    while (node && !node->item) node = node->next;
    if (!node) return false;
    m_walking = true;
    m_piece = node->item;
    // The following node is noted now, so a piece inserted directly behind this one during its
    // walk is missed, and the noted node must stay in place until it is entered.
    m_nextPiece = node->next;
    m_styles = StylesOfPiece(m_piece);
    // The revision belongs to the snapshot just taken; while it is unchanged, Next can skip
    // searching the tree for each style.
    m_revision = m_piece->TreeRevision();
    m_index = 0;
    return true;
}

StyleTree* EachStyle::Next()
{
    // The outer loop is needed because a piece can contribute no styles, in which case the next
    // one must be tried. Styles added to a piece after its snapshot are not visited in this pass.
    for (;;) {
        while (m_styles && m_index < m_styles->size()) {
            StyleTree* style = (*m_styles)[m_index++];
            // After a tree edit, a style that left the tree is passed over.
            if (m_piece->TreeRevision() == m_revision || m_piece->HoldsNode(style)) return m_current = style;
        }
        if (!EnterNextPiece()) break;
    }
    *this = EachStyle();  // back to the start: a further Next begins at the first piece again
    return nullptr;
}

// --- EachPoint ---

EachPoint::EachPoint()
{
    // The first style is fetched here, because Next takes a null style to mean the end.
    EnterStyle(m_styles.Next());
}

void EachPoint::EnterStyle(StyleTree* style)
{
    m_style = style;
    if (style) m_position = style->Data.Points.begin();
}

pMacPointType EachPoint::Next()
{
    // Once the styles run out m_style stays null, which keeps later calls from asking m_styles
    // again and restarting it.
    while (m_style) {
        if (m_position != m_style->Data.Points.end()) {
            m_current = *m_position++;
            if (m_current) return m_current;
            continue;
        }
        EnterStyle(m_styles.Next());
    }
    m_current.reset();
    return nullptr;
}

// --- EachObject ---

EachObject::EachObject(StyleTree* fixedStyle) : m_fixedStyle(fixedStyle)
{
    // A given style limits the walk to its own objects; null means the styles of the whole
    // project.
    StyleTree* style = fixedStyle ? fixedStyle : m_styles.Next();
    if (style)
        m_node = style->Data.Objects.head();
    else
        m_over = true;
}

ObjectType* EachObject::Next()
{
    while (!m_over) {
        if (m_node) {
            ObjectType* object = m_node->item;
            // The successor is read before the object is handed out, so the caller may unlink that
            // object, but not the one after it.
            m_node = m_node->next;
            if (object) return m_current = object;
            continue;
        }
        StyleTree* style = m_fixedStyle ? nullptr : m_styles.Next();
        if (!style) break;
        m_node = style->Data.Objects.head();
    }
    // Without this flag another call would ask m_styles again, and it would begin anew at the
    // first piece.
    m_over = true;
    m_current = nullptr;
    return nullptr;
}

// --- EachMeasure ---

EachMeasure::EachMeasure()
{
    // Needs an existing project, unlike the style and piece walks, which simply end without one.
    const LWList<MeasureType>& measures = GetProject()->Measurements;
    m_position = measures.begin();
    m_end = measures.end();
    if (m_position != m_end) ++m_position;  // past the "(None)" entry
}

pMeasureType EachMeasure::Next()
{
    while (m_position != m_end) {
        m_current = *m_position++;
        if (m_current) return m_current;
    }
    m_current.reset();
    return nullptr;
}

// --- EachPiece ---

PieceType* EachPiece::Next()
{
    // The project is looked up at the first Next, not at construction. The flag also keeps a
    // finished walk from beginning again.
    if (!m_started) {
        m_started = true;
        const LoomwiseDataClass* project = ProjectIfAny();
        m_node = project ? project->Pieces.head() : nullptr;
    }
    while (m_node) {
        PieceType* piece = m_node->item;
        m_node = m_node->next;
        if (piece) return m_current = piece;
    }
    m_current = nullptr;
    return nullptr;
}

// --- EachConnection ---

ConnectionType* EachConnection::Next()
{
    // Nothing here sets m_node back to a first vertex, so after the end further calls keep
    // returning null.
    while (m_node) {
        ConnectionType* vertex = m_node->item;
        m_node = m_node->next;
        if (vertex) return m_current = vertex;
    }
    m_current = nullptr;
    return nullptr;
}

}  // namespace lw
