// The walk over the points that a style can use from the pieces before its own piece.
#include "model/points.h"

#include "model/project.h"
#include "model/styles.h"

namespace lw {

AllPointIter::AllPointIter(StyleTree* style, bool useSelectedStyles) : m_useSelectedStyles(useSelectedStyles)
{
    LoomwiseDataClass* project = GetProject();
    m_piece = project->FirstPiece();
    m_ownPiece = style ? style->FindPiece() : nullptr;
    if (!m_piece || m_piece == m_ownPiece) {
        m_over = true;
        return;
    }
    // The style's own names looked up in one table, not by a walk of its points for each point met.
    if (style) {
        m_ownNames.Reserve(style->Data.Points.size());
        for (const pMacPointType& point : style->Data.Points)
            if (point) m_ownNames.Add(point->Name);
    }
    EnterPiece();
    SettleOnPoint();
    Next();  // past the first point, the "Start" that every style has
}

void AllPointIter::EnterPiece()
{
    const StyleTree* chosen = m_useSelectedStyles ? m_piece->DrawnChoice() : m_piece->Root;
    m_points = chosen ? &chosen->Data.Points : nullptr;
    if (m_points) m_position = m_points->begin();
}

// Moves on to a point, through later pieces when the current style has none left.
void AllPointIter::SettleOnPoint()
{
    while (!m_over && (!m_points || m_position == m_points->end())) {
        m_piece = GetProject()->NextPiece(m_piece);
        if (!m_piece || m_piece == m_ownPiece) {
            m_over = true;
            return;
        }
        EnterPiece();
    }
}

void AllPointIter::Advance()
{
    if (m_over) return;
    ++m_position;
    SettleOnPoint();
}

// Passes over the points whose names the walked style has itself.
void AllPointIter::SkipShadowed()
{
    while (!m_over && (!*m_position || m_ownNames.Find((*m_position)->Name) != NameNumbers::kNone)) Advance();
}

void AllPointIter::Next()
{
    Advance();
    SkipShadowed();
}

}  // namespace lw
