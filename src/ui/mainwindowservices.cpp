// The main window's services as the windows and the display facade reach them.
#include "ui/mainwindowservices.h"

#include "ui/seams.h"

namespace lw {

namespace {
MainWindowServices* g_mainWindow = nullptr;
}

MainWindowServices* MainWindow()
{
    return g_mainWindow;
}

void SetMainWindow(MainWindowServices* window)
{
    g_mainWindow = window;
}

Shell& MainWindowServices::DesktopShell()
{
    static QtShell shell;
    return shell;
}

WaitCursor::WaitCursor() : m_window(g_mainWindow)
{
    if (m_window) m_window->BeginWait();
}

WaitCursor::~WaitCursor()
{
    if (m_window) m_window->EndWait();
}

}  // namespace lw
