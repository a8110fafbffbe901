// The main window: the MDI frame with its menus and status bar, and its life cycle (construction, first
// showing, the close query, closing and destruction).
#include "app/mainwindow.h"

#include "app/recentfiles.h"
#include "app/welcomeform.h"

#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/textfiles.h"
#include "model/display.h"
#include "model/lwsystem.h"
#include "model/project.h"
#include "projectfiles/projectio.h"
#include "ui/defbuttons.h"
#include "ui/guarded.h"
#include "ui/qttext.h"
#include "ui/seams.h"
#include "ui/stylewindowbase.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QWindow>

#include <clocale>
#include <exception>

namespace lw {

TForm1* Form1 = nullptr;

namespace {

constexpr int kMessageMilliseconds = 5000;
constexpr int kHistoryEntries = 9;
const char* const kNoName = "NoName";

void ForceDecimalPoint()
{
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace

std::string CommandLinePath(const std::string& commandLine)
{
    if (commandLine.empty() || commandLine.front() != '"') return commandLine;
    if (commandLine.size() < 2) return {};
    return commandLine.substr(1, commandLine.size() - 2);
}

std::string LongHint(const std::string& hint)
{
    const size_t bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

TForm1::TForm1(std::string commandLine, QWidget* parent)
    : QMainWindow(parent),
      m_commandLine(std::move(commandLine)),
      m_geometry(this, {}),
      m_evaluator(ProgramStyleEvaluator())
{
    setObjectName("Form1");
    m_system = std::make_unique<LwSystemClass>();  // builds the empty project, reads the unit settings
    try {
        EnsureDirectory(PersonalSubFolderPath(kDesignersFolder));
    } catch (const std::exception&) {
        // A folder that cannot be made shows itself when a file is saved there.
    }
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName("MdiArea");
    // A window brought forward keeps its own state: the Style Manager, which has no buttons to come back
    // from a maximised state, is never maximised because a maximised style window was in front of it.
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(m_mdi);
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    ConnectCommands();
    resize(784, 542);
    m_geometry.RestorePositions();
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] { ActiveFormChange(); });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { ActiveFormChange(); });
    ForceDecimalPoint();
    SetProjectName(kNoName);
    LoomwiseDataClass* project = GetProject();
    m_multipleArrange->setChecked(project->MultipleArrangeObjectsInGroups);
    m_metric->setChecked(project->Metric);
    m_inches->setChecked(!project->Metric);
    m_autoArrange->setChecked(project->GetAutoArrange());
    Form1 = this;
    SetMainWindow(this);
    theTraceImportHost = this;
    UpdateCommandStates();
    m_history = std::make_unique<TFileHistory>(
        findChild<QAction*>("HistoryBar"), findChild<QMenu*>("File1"), kHistoryEntries,
        PersonalSubFolderFile(kConfigFolder, "LoomwiseHistory.txt"),
        TFileHistory::Callbacks{[this] { return QuerySave(); },
                                [this](const std::string& path) { OpenProject(path); }});
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) ForceDecimalPoint();
    });
    qApp->installEventFilter(this);  // the menus' shortcuts before the line edits' bindings
}

TForm1::~TForm1()
{
    SetMainWindow(nullptr);
    Form1 = nullptr;
    if (theTraceImportHost == this) theTraceImportHost = nullptr;
    disconnect(qApp, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
    qDeleteAll(m_mdi->subWindowList());  // no window outlives the project it shows
    DefButtonList().clear();             // its items go with the menus, its definitions with m_system
    try {
        // The user's own widgets live only in these files: one that could not be written is named.
        const WriteBackResult written = m_system->WriteUserDefinitions();
        for (size_t i = 0; i < written.failedFiles.size(); ++i)
            theDisplay->ShowError("Could not save widget file " + QuotePathUtf8(written.failedFiles[i]) +
                                  ": " + Quote(written.reasons[i]));
        DeleteProject();
        m_geometry.SavePositions();
    } catch (const std::exception& error) {
        theDisplay->ShowError(FailureText(error));
    }
    m_system.reset();
}

void TForm1::BuildStatusBar()
{
    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar");
    setStatusBar(bar);
    const int widths[2] = {100, 250};
    for (int i = 0; i < 2; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setFixedWidth(widths[i]);
        m_panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_panels[i]->setTextFormat(Qt::PlainText);  // point names and hints are shown as they are spelt
        bar->addWidget(m_panels[i]);
    }
    m_messageTimer = new QTimer(this);
    m_messageTimer->setObjectName("MessageTimer");
    m_messageTimer->setSingleShot(true);
    m_messageTimer->setInterval(kMessageMilliseconds);
    connect(m_messageTimer, &QTimer::timeout, this, [this] { MessageTimerTimer(); });
}

// --- Life cycle ---

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_showQueued) return;
    m_showQueued = true;
    // From the event loop, so that closing the window from here ends the loop.
    QTimer::singleShot(0, this, [this] { Guarded([this] { FormShow(); }); });
}

void TForm1::FormShow()
{
    ForceDecimalPoint();
    MainWindowWelcomeHost host(*this, m_commandLine);
    const WelcomeOutcome outcome = RunStartDialog(host, *m_system, this);
    // Cancelled, or the default definitions are missing: the window is closing and nothing more runs.
    if (outcome != WelcomeOutcome::Proceed || m_closing || !isVisible()) return;
    BuildAddMenus();
    const std::string path = CommandLinePath(m_commandLine);
    if (!path.empty()) OpenProject(path);
    Q_EMIT formShown();
}

bool TForm1::QuerySave()
{
    if (!m_modified) return true;
    switch (theDisplay->AskYesNoCancel("Do you want to save your work?", "Save")) {
        case 1:
            return SaveProjectAs(true);
        case 0:
            return true;
        default:
            return false;
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    bool mayClose = false;
    Guarded([&] { mayClose = QuerySave(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    Guarded([this] { FormClose(); });
    m_closing = true;
    event->accept();
}

void TForm1::FormClose()
{
    if (m_closing) return;
    LoomwiseDataClass* project = GetProject();
    project->Metric = m_metric->isChecked();
    project->SaveSettings();
    if (m_history) {
        m_history->Close();  // the current file goes to the top, the list to its file
        m_history.reset();
    }
    m_closing = true;
}

void TForm1::SetProjectName(const std::string& path)
{
    setWindowTitle(PathToQt(ExtractName(path)));  // a file's name, shown as the file system spells it
    GetProject()->FileName = path == kNoName ? std::string() : path;
}

FileDialogs& TForm1::Dialogs()
{
    if (!m_dialogs) m_dialogs = std::make_shared<QtFileDialogs>(this);
    return *m_dialogs;
}

Shell& TForm1::DesktopShell()
{
    if (!m_shell) m_shell = std::make_shared<QtShell>();
    return *m_shell;
}

void TForm1::ActiveFormChange()
{
    if (!m_closing) Guarded([this] { UpdateCommandStates(); });
}

bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        // Hints go into panel 1; the status bar's own message line would hide the panels.
        m_panels[1]->setText(ToQt(LongHint(FromQt(static_cast<QStatusTipEvent*>(event)->tip()))));
        return true;
    }
    return QMainWindow::event(event);
}

// --- Status bar, cursor, settings ---

void TForm1::SetStatusText(int panel, const std::string& text)
{
    if (panel == 0 || panel == 1) m_panels[panel]->setText(ToQt(text));
}

std::string TForm1::StatusText(int panel) const
{
    return panel == 0 || panel == 1 ? FromQt(m_panels[panel]->text()) : std::string();
}

void TForm1::ShowStatusMessage(const std::string& text)
{
    m_panels[1]->setText(ToQt(text));
    if (!m_messageTimer->isActive()) m_messageTimer->start();  // a later message does not restart it
}

void TForm1::MessageTimerTimer()
{
    m_panels[1]->clear();
    m_messageTimer->stop();
}

void TForm1::BeginWait()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TForm1::EndWait()
{
    QApplication::restoreOverrideCursor();
}

bool TForm1::IsMetric() const
{
    return m_metric->isChecked();
}

void TForm1::SetAutoArrangeChecked(bool flag)
{
    m_autoArrange->setChecked(flag);
}

}  // namespace lw
