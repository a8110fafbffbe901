// The main window: the MDI frame with its status bar, its life cycle (construction, first showing,
// the close query, closing and destruction) and the refresh services of the windows.
#pragma once

#include "app/commandstates.h"
#include "app/styleevaluation.h"
#include "traceimport/traceimport.h"
#include "ui/dialogs/geometrykeeper.h"
#include "ui/mainwindowservices.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <set>
#include <string>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;

namespace lw {

class BufferedDrawing;
class FileDialogs;
class HostProcess;
class LwSystemClass;
class Shell;

// The project path that the command line names: its first and last characters go when it starts with
// a double quote; nothing else is stripped or tested.
std::string CommandLinePath(const std::string& commandLine);
// The long part of a hint: the text after the first "|", or the whole text when it has none.
std::string LongHint(const std::string& hint);

// "Form1". Builds the definition store (and with it the empty project) when it is made, loads the
// widget definitions when first shown, and writes the user's definition files when it goes. While it
// exists it is also the trace import's host.
class TForm1 : public QMainWindow, public MainWindowServices, public TraceImportHost {
    Q_OBJECT

public:
    explicit TForm1(std::string commandLine, QWidget* parent = nullptr);
    ~TForm1() override;

    // --- Life cycle ---
    // The first showing's steps; runs once, from the event loop. Stops when start-up closed the window.
    void FormShow();
    // Whether closing or replacing the project may go ahead; asks to save a modified project.
    bool QuerySave();
    // The closing steps; run once.
    void FormClose();
    bool IsClosing() const { return m_closing; }
    void SetProjectName(const std::string& path);
    // Opens the project file in place of the project; false, changing nothing, when it cannot.
    virtual bool OpenProject(const std::string& path);
    // Saves the project, at its path when direct and named, else at a path the user chooses; false when
    // that choice was cancelled.
    virtual bool SaveProjectAs(bool direct);
    // Save As: SaveProjectAs without saving under the present name.
    void SaveAsClick();

    // --- The macro and Cutwright (hostcommands.cpp) ---
    // Writes the macro of the project beside its file (mode 1: run only, 2: run for editing); false when
    // the project stays unnamed or the file could not be written.
    bool CreateMacro(int macroMode);
    void MacroButtonClick();
    // Makes sure the project is named, writes the macro and runs Cutwright on it until it ends.
    void LaunchHost(int macroMode);
    void RunHost(const std::string& macroPath, int macroMode, const std::string& tracePath,
                 const std::string& runFilePath, const std::string& saveDrawingPath);
    void TestMacroExecute();
    void CutwrightButtonClick();

    // --- Ways out to the desktop; Qt's unless a test put its own ---
    FileDialogs& Dialogs();
    Shell& DesktopShell();
    HostProcess& Host();
    void SetFileDialogs(std::shared_ptr<FileDialogs> dialogs) { m_dialogs = std::move(dialogs); }
    void SetShell(std::shared_ptr<Shell> shell) { m_shell = std::move(shell); }
    void SetHostProcess(std::shared_ptr<HostProcess> host) { m_host = std::move(host); }

    // --- MainWindowServices ---
    void MarkModified() override;
    void ClearModified() override;
    bool IsModified() const override { return m_modified; }
    void SuspendMarking() override { ++m_markSuspension; }
    void ResumeMarking() override;
    bool TakeDataChanged() override;
    void UpdateCommandStates() override;
    void RebuildDrawing(StyleWindowBase* window) override;
    void RedrawStyleWindows(StyleWindowBase* window) override;
    void InvalidateStyleWindows() override;
    void RefreshAll() override;
    void RefreshActive(ObjectType* changed) override;
    void RefreshAfterPointChange(const std::shared_ptr<MacPointType>& point) override;
    void RefreshAfterMeasureChange(const std::shared_ptr<MeasureType>& measure) override;
    void CloseOrphanStyleWindows() override;
    StyleWindowBase* FindStyleWindow(const StyleTree* style) const override;
    StyleWindowBase* ActiveStyleWindow() const override;
    void RepaintActiveStyleWindow() override;
    void SetStyleWindowCaption(const StyleTree* style, const std::string& caption) override;
    void SetStatusText(int panel, const std::string& text) override;
    void ShowStatusMessage(const std::string& text) override;
    void BeginWait() override;
    void EndWait() override;
    bool IsMetric() const override;
    void SetAutoArrangeChecked(bool flag) override;

    // --- For the other windows and the tests ---
    // Puts a style window into the frame as an MDI child and shows it.
    QMdiSubWindow* AddStyleWindow(StyleWindowBase* window) override;
    std::vector<StyleWindowBase*> StyleWindows() const;
    QMdiArea* MdiArea() const { return m_mdi; }
    LwSystemClass& System() const { return *m_system; }
    std::string StatusText(int panel) const;
    QTimer* MessageTimer() const { return m_messageTimer; }
    void SetStyleEvaluator(StyleEvaluator evaluator) { m_evaluator = std::move(evaluator); }
    void ApplyCommandStates(const CommandStates& states);
    GeometryKeeper& Geometry() { return m_geometry; }

Q_SIGNALS:
    // FormShow went through to its end: definitions loaded and the command line's project opened.
    void formShown();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void BuildMenus();
    void BuildStatusBar();
    void ActiveFormChange();
    void MessageTimerTimer();
    BufferedDrawing* DependencyBuffer() const;
    void RetryRebuild(StyleWindowBase* window);

    std::string m_commandLine;
    GeometryKeeper m_geometry;
    std::unique_ptr<LwSystemClass> m_system;
    StyleEvaluator m_evaluator;
    QMdiArea* m_mdi = nullptr;
    QLabel* m_panels[2] = {nullptr, nullptr};
    QTimer* m_messageTimer = nullptr;
    QAction* m_metric = nullptr;
    QAction* m_inches = nullptr;
    QAction* m_autoArrange = nullptr;
    QAction* m_multipleArrange = nullptr;
    bool m_modified = false;
    bool m_dataChanged = false;
    bool m_closing = false;
    bool m_showQueued = false;
    int m_markSuspension = 0;
    std::set<StyleWindowBase*> m_pendingRebuilds;
    std::shared_ptr<FileDialogs> m_dialogs;
    std::shared_ptr<Shell> m_shell;
    std::shared_ptr<HostProcess> m_host;
};

// The main window while it exists.
extern TForm1* Form1;

}  // namespace lw
