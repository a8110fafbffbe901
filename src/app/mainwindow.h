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

#include <functional>
#include <memory>
#include <set>
#include <string>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QMdiArea;
class QMdiSubWindow;
class QTimer;

namespace lw {

class BufferedDrawing;
class DefinitionList;
class FileDialogs;
struct FileDialogRequest;
class HostProcess;
class LwSystemClass;
class Shell;
class TFileHistory;

// The folder "Loomwise 4_5" beside the program's own folder, its "Documentation" folder, and a file
// in that folder.
std::string DocumentationRootFolder();
std::string DocumentationFolder();
std::string DocumentationFile(const std::string& name);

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

    // --- Project file commands (filecommands.cpp) ---
    void NewDrawingClick();
    // Open: asks to save, then offers the open dialog.
    void OpenClick();
    // Opens the project file in place of the project, after closing the child windows, and ends with
    // a fresh Style Manager. False when the file could not be opened: a file that could not be read
    // leaves a fresh unnamed project; a missing one changes nothing.
    virtual bool OpenProject(const std::string& path);
    void SaveButtonClick();
    // Saves the project, at its path when direct and named, else at a path the user chooses (".lw4"
    // appended when the name does not end exactly so), which the project and the caption take once the
    // file is written; false when that choice was cancelled or the write failed (the project then keeps
    // its previous name and stays modified).
    virtual bool SaveProjectAs(bool direct);
    // Save As: SaveProjectAs without saving under the present name.
    void SaveAsClick();
    // Writes the project to the path; a failure is shown and leaves name and modified flag as they were.
    bool SaveProject(const std::string& path);
    // Closes every child window (style windows let go of their nodes first).
    void CloseChildWindows();
    // Closes every child window, then has a fresh Style Manager made.
    void ResetWindows();
    using StyleManagerMaker = std::function<void(TForm1&)>;
    void SetStyleManagerMaker(StyleManagerMaker maker) { m_styleManagerMaker = std::move(maker); }
    // Has the Style Manager made, closing nothing (after the start dialog).
    void MakeStyleManager();
    // Whether the Style Manager is open.
    bool HasStyleManager() const;
    void PurgeUnused();
    // Export Project: the project saved first when unnamed, the close query's save question when
    // modified, then the archive dialog and the archive of the file on disk.
    void ExportMenuClick();
    // Import Project: the close query, the archive dialog, a question when the archive's files would
    // replace files that differ from them, then the archive unpacked and its project opened.
    void ImportMenuClick();
    // The recent-files list; none once the window has closed.
    TFileHistory* History() const { return m_history.get(); }

    // --- Commands of the menus and the tool bar (mainmenus.cpp) ---
    void InchesMenuClick();
    void MetricMenuClick();
    void AutoArrangeExecute();
    void MultipleArrangeObjectsInGroupsClick(bool checkedNow);
    void PurgeButtonClick();
    void MeasurementTable1Click();
    void CalculatorExecute();
    void ZoomActiveToFit();
    void ZoomInButtonClick();
    void ZoomOutButtonClick();
    void RefreshMenuClick();
    void HelpContents1Click();
    // Warns when no file is at the path, then asks the shell to open it in either case.
    void OpenDocument(const std::string& path);
    void OpenTutorialsDocument();
    void OpenManualDocument();
    void OpenTutorial1Click();
    // Runs a command of the menus. One that adds to the current style (the "Add..." points, Code...,
    // Logic..., Insert...) first asks, when the window in front shows another style, whether to add to
    // the current style, and runs only on Yes.
    void RunMenuCommand(const QAction& action, const std::function<void()>& command);
    // Whether such a command may go on: nothing to ask, or the question answered Yes.
    bool ConfirmTargetStyle();

    // --- The "Add..." menus (addmenus.cpp) ---
    // One item per widget definition with an icon in "AddMeasureMenu" and "AddPointMenu".
    void BuildAddMenus();
    using AddHandler = void (TForm1::*)(QAction*);
    void AddDefinitionMenuItems(DefinitionList& list, QMenu* parent, AddHandler handler);
    // Both menus and the entries made again, after the widget definitions changed.
    void RebuildAddMenus();
    void AddMeasureMenuItemClick(QAction* item);
    void AddPointMenuItemClick(QAction* item);

    // --- The custom code commands (customcode.cpp) ---
    void NewVarCodeButtonClick();
    void NewFunctionCodeMenuClick();
    void NewInitCodeButtonClick();
    void EditVarCodeButtonClick();
    void EditFuncCodeButtonClick();
    void EditInitCodeButtonClick();
    void DeleteVarCodeButtonClick();
    void DeleteFuncCodeButtonClick();
    void DeleteInitCodeButtonClick();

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
    FileDialogs& Dialogs() override;
    Shell& DesktopShell() override;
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
    void FillDependentMeasures() override;
    void RefreshStyleManager() override;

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
    // The menus' Ctrl shortcuts win over a line edit's own bindings (Ctrl+E is not "end of line" here).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The close query, the dialog, then the chosen project opened in place of this one.
    void AskAndOpenProject(const FileDialogRequest& request);
    // Opens the project file an import wrote, saying so when it is not there to open.
    void OpenImportedProject(const std::string& projectPath);
    void BuildMenus();
    void BuildToolBar();
    void ConnectCommands();
    void BuildStatusBar();
    // Whether the key is the Ctrl shortcut of one of the window's visible, enabled actions.
    bool IsMenuShortcut(const QKeyEvent& key) const;
    void ActiveFormChange();
    void MessageTimerTimer();
    BufferedDrawing* DependencyBuffer() const;
    void AnalyseAfterEdit(StyleTree* style);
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
    std::unique_ptr<TFileHistory> m_history;
    StyleManagerMaker m_styleManagerMaker;
};

// The main window while it exists.
extern TForm1* Form1;

}  // namespace lw
