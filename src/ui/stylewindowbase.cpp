// What the main window needs of a style window: the style node it shows, its host-graphics service,
// whether it is building an object, and its recalculation.
#include "ui/stylewindowbase.h"

#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "runtime/borlandhost.h"
#include "ui/mainwindowservices.h"

namespace lw {

StyleWindowBase::StyleWindowBase(StyleTree* style, QWidget* parent)
    : QWidget(parent), m_style(style), m_graphics(std::make_shared<BorlandGraphicsClass>(style))
{
}

StyleWindowBase::~StyleWindowBase()
{
    m_graphics->ForgetStyle();  // the interpreter may hold the service longer than the window lives
}

void StyleWindowBase::ClearStyleNode()
{
    m_style = nullptr;
    m_graphics->ForgetStyle();
}

void StyleWindowBase::Recalculate()
{
    if (MainWindowServices* main = MainWindow()) main->RebuildDrawing(this);
}

// --- The window's style as the current style ---

namespace {

// The position of the piece among the project's pieces, as the current piece is counted; -1 when the
// project does not hold it.
int PieceIndex(const PieceType* piece)
{
    const LoomwiseDataClass* project = ProjectIfAny();
    if (!project || !piece) return -1;
    int position = 0;
    for (const PieceType* each : project->Pieces) {
        if (!each) continue;
        if (each == piece) return position;
        ++position;
    }
    return -1;
}

}  // namespace

WindowStyleScope::WindowStyleScope(const StyleTree* style)
{
    const LoomwiseDataClass* project = ProjectIfAny();
    if (!style || !project || project->CurrentStyle() == style) return;
    const int pieceIndex = PieceIndex(PieceOfNode(style));
    if (pieceIndex < 0) return;
    m_pieceIndex = CurrentPieceIndex;
    m_styleName = CurrentStyleName;
    m_switched = true;
    CurrentPieceIndex = pieceIndex;
    CurrentStyleName = style->Data.Caption;
}

WindowStyleScope::~WindowStyleScope()
{
    if (!m_switched) return;
    CurrentPieceIndex = m_pieceIndex;
    CurrentStyleName = m_styleName;
    try {
        if (MainWindowServices* main = MainWindow()) {
            main->UpdateCommandStates();
            main->FillDependentMeasures();  // a window repainted meanwhile may have listed its own
        }
    } catch (...) {  // the lists are only brought up to date here; nothing is lost
    }
}

}  // namespace lw
