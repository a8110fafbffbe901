// What the main window needs of a style window: the style node it shows, its host-graphics service,
// whether it is building an object, and its recalculation.
#include "ui/stylewindowbase.h"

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

}  // namespace lw
