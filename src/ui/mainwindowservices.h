// The main window's services as the windows and the display facade reach them: the modified and
// data-changed flags, the refresh of the style windows, the command states, the status bar and the
// settings only the main window holds.
#pragma once

#include <memory>
#include <string>

class QMdiSubWindow;

namespace lw {

class FileDialogs;
class MacPointType;
class MeasureType;
class ObjectType;
class Shell;
class StyleTree;
class StyleWindowBase;

class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;

    // --- Flags ---
    // Sets the modified flag unless marking is suspended.
    virtual void MarkModified() = 0;
    // Clears the modified and the data-changed flag.
    virtual void ClearModified() = 0;
    virtual bool IsModified() const = 0;
    // Raised and lowered around selection changes that are no edits (the Style Manager's).
    virtual void SuspendMarking() = 0;
    virtual void ResumeMarking() = 0;
    // Answers the data-changed flag and clears it.
    virtual bool TakeDataChanged() = 0;

    // --- Refresh ---
    virtual void UpdateCommandStates() = 0;
    // A fresh drawing for the window's style node, then a repaint; nothing without a window.
    virtual void RebuildDrawing(StyleWindowBase* window) = 0;
    // Recalculates the window, or every style window when none is given.
    virtual void RedrawStyleWindows(StyleWindowBase* window) = 0;
    virtual void InvalidateStyleWindows() = 0;
    virtual void RefreshAll() = 0;
    virtual void RefreshActive(ObjectType* changed) = 0;
    virtual void RefreshAfterPointChange(const std::shared_ptr<MacPointType>& point) = 0;
    virtual void RefreshAfterMeasureChange(const std::shared_ptr<MeasureType>& measure) = 0;
    virtual void CloseOrphanStyleWindows() = 0;

    // --- Style windows ---
    // Puts a style window into the frame as a child window and shows it.
    virtual QMdiSubWindow* AddStyleWindow(StyleWindowBase* window) = 0;
    virtual StyleWindowBase* FindStyleWindow(const StyleTree* style) const = 0;
    virtual StyleWindowBase* ActiveStyleWindow() const = 0;
    bool HasActiveStyleWindow() const { return ActiveStyleWindow() != nullptr; }
    // Repaints the active style window, if there is one.
    virtual void RepaintActiveStyleWindow() = 0;
    virtual void SetStyleWindowCaption(const StyleTree* style, const std::string& caption) = 0;

    // --- Status bar and cursor ---
    // Panel 0 is the style windows'; panel 1 carries hints and timed messages.
    virtual void SetStatusText(int panel, const std::string& text) = 0;
    // The text stands in panel 1 until 5 seconds after the first of a run of messages.
    virtual void ShowStatusMessage(const std::string& text) = 0;
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;

    // --- For the windows of src/ui ---
    // The file dialogs of the program, or the ones a test put in their place.
    virtual FileDialogs& Dialogs() = 0;
    // The desktop shell that opens documents, or the one a test put in its place; the base gives Qt's.
    virtual Shell& DesktopShell();
    // The Style Manager's list of the current style's dependent measurements, when it exists.
    virtual void FillDependentMeasures() = 0;

    // --- Settings of the main window ---
    virtual bool IsMetric() const = 0;
    virtual void SetAutoArrangeChecked(bool flag) = 0;
};

// The main window while it exists, else null.
MainWindowServices* MainWindow();
// The main window sets itself here when it is built and clears it when it goes.
void SetMainWindow(MainWindowServices* window);

// The hourglass cursor for its lifetime (BeginWait / EndWait), also when an exception leaves the scope.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    MainWindowServices* m_window;
};

}  // namespace lw
