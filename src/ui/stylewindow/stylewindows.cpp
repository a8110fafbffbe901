// Opening style windows, and the closing of style windows that the Style Manager asks for before it opens
// the style it shows next.
#include "ui/stylewindow/stylewindows.h"

#include "model/project.h"
#include "model/styles.h"
#include "ui/mainwindowservices.h"
#include "ui/stylewindow/styleform.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTimer>

#include <utility>
#include <vector>

namespace lw {

namespace {

int g_pendingCloses = 0;
StyleTree* g_deferredStyle = nullptr;

// Whether the node is in a piece's tree of the present project (compared by address only).
bool IsLiveStyle(const StyleTree* style)
{
    const LoomwiseDataClass* project = ProjectIfAny();
    if (!project || !style) return false;
    bool found = false;
    project->EachStyle([&](StyleTree& each) { found = found || &each == style; });
    return found;
}

std::vector<TStyleForm*> StyleWindows()
{
    std::vector<TStyleForm*> windows;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* window = qobject_cast<TStyleForm*>(widget)) windows.push_back(window);
    return windows;
}

}  // namespace

TStyleForm* OpenStyleWindow(StyleTree* style)
{
    MainWindowServices* main = MainWindow();
    if (!main || !style) return nullptr;
    auto* window = new TStyleForm(style);
    QMdiSubWindow* frame = main->AddStyleWindow(window);
    if (frame) frame->showMaximized();
    return window;
}

int PendingStyleWindowCloses()
{
    return g_pendingCloses;
}

void RequestStyleWindowClose(TStyleForm& window)
{
    if (!window.CloseRequested()) {
        window.SetCloseRequested();
        ++g_pendingCloses;
    }
    window.CloseWindow();
}

StyleTree* DeferredStyleNode()
{
    return g_deferredStyle;
}

void SetDeferredStyleNode(StyleTree* style)
{
    g_deferredStyle = style;
}

void ShowStyleAfterClosingWindows(StyleTree* style)
{
    for (TStyleForm* window : StyleWindows()) RequestStyleWindowClose(*window);
    if (PendingStyleWindowCloses() > 0) {
        SetDeferredStyleNode(style);
        return;
    }
    SetDeferredStyleNode(nullptr);
    OpenStyleWindow(style);
}

void PendingStyleWindowDestroyed()
{
    if (g_pendingCloses > 0) --g_pendingCloses;
    if (g_pendingCloses > 0 || !g_deferredStyle) return;
    StyleTree* style = std::exchange(g_deferredStyle, nullptr);
    // From the event loop: the closing window is still being destroyed here.
    QTimer::singleShot(0, qApp, [style] {
        if (IsLiveStyle(style)) OpenStyleWindow(style);
    });
}

void ForgetPendingStyleWindows()
{
    g_deferredStyle = nullptr;
    g_pendingCloses = 0;
    for (TStyleForm* window : StyleWindows()) window->ForgetCloseRequest();
}

}  // namespace lw
