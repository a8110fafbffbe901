// Opening style windows, and the closing of style windows that the Style Manager asks for before it opens
// the style it shows next.
#pragma once

class QWidget;

namespace lw {

class StyleTree;
class TStyleForm;

// A style window for the style, maximised in the main window's frame; null without a main window or a
// style.
TStyleForm* OpenStyleWindow(StyleTree* style);

// The style windows that the Style Manager has asked to close and that are not destroyed yet.
int PendingStyleWindowCloses();
// Closes the window on the Style Manager's behalf; it counts as pending until it is destroyed. A window
// the user closes does not count.
void RequestStyleWindowClose(TStyleForm& window);
// The style to open once the last pending window is destroyed (null: none). The open happens from the
// event loop, after the window is gone, and only when the style is still in a piece's tree.
StyleTree* DeferredStyleNode();
void SetDeferredStyleNode(StyleTree* style);
// The Style Manager's way to show a style: every style window asked to close, and the style opened
// once they are all destroyed (at once when there was none).
void ShowStyleAfterClosingWindows(StyleTree* style);

// Called by a window that was asked to close when it is destroyed.
void PendingStyleWindowDestroyed();
// Forgets the deferred style and the pending closes, when the project is replaced: the style belongs
// to the project that goes, and windows closing now no longer count.
void ForgetPendingStyleWindows();

}  // namespace lw
