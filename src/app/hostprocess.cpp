// Cutwright's command line, the file of a test run, and the QProcess that starts a program and waits
// for it on the window thread with the application minimised.
#include "app/hostprocess.h"

#include "foundation/paths.h"
#include "ui/seams.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QWidget>

#include <utility>

namespace lw {

namespace {

// The application's shown windows minimised for the lifetime of the object, then given back the states
// they had.
class MinimisedApplication {
public:
    explicit MinimisedApplication(QWidget* mainWindow) : m_mainWindow(mainWindow)
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible() || widget->windowType() != Qt::Window) continue;
            m_windows.emplace_back(widget, widget->windowState());
            widget->setWindowState(widget->windowState() | Qt::WindowMinimized);
        }
        // The requests reach the window system before the thread blocks; no input is handled here.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~MinimisedApplication()
    {
        for (auto& [widget, state] : m_windows)
            if (widget) widget->setWindowState(state);
        if (m_mainWindow && m_mainWindow->isVisible()) m_mainWindow->activateWindow();
    }
    MinimisedApplication(const MinimisedApplication&) = delete;
    MinimisedApplication& operator=(const MinimisedApplication&) = delete;

private:
    QPointer<QWidget> m_mainWindow;
    std::vector<std::pair<QPointer<QWidget>, Qt::WindowStates>> m_windows;
};

// The option followed by the path, when there is a path.
void AddPathOption(std::vector<std::string>& arguments, const char* option, const std::string& path)
{
    if (!path.empty()) arguments.push_back(option + path);
}

}  // namespace

std::vector<std::string> HostArguments(const std::string& macroPath, int macroMode,
                                       const std::string& tracePath, const std::string& runFilePath,
                                       const std::string& saveDrawingPath)
{
    std::vector<std::string> arguments{macroPath};
    if (macroMode == 2) arguments.emplace_back("-Loomwise");
    AddPathOption(arguments, "-TraceCommand=", tracePath);
    AddPathOption(arguments, "-RunFile=", runFilePath);
    AddPathOption(arguments, "-SaveDrawing=", saveDrawingPath);
    return arguments;
}

std::string TestRunDrawingPath(const std::string& projectPath)
{
    return ChangeExtension(projectPath, "mdt");
}

HostRunResult QtHostProcess::Run(const std::string& program, const std::vector<std::string>& arguments,
                                 const std::string& workingFolder)
{
    QProcess process;
    process.setProgram(PathToQt(NativePath(program)));
    QStringList list;
    for (const std::string& argument : arguments) list << PathToQt(argument);
    process.setArguments(list);
    process.setWorkingDirectory(PathToQt(NativePath(workingFolder)));
    process.setProcessChannelMode(QProcess::ForwardedChannels);  // nothing to read, no pipe to fill
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    HostRunResult result;
    if (!process.waitForStarted(-1)) return result;
    result.started = true;
    {
        const MinimisedApplication minimised(m_mainWindow);
        process.waitForFinished(-1);
    }
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = result.crashed ? -1 : process.exitCode();
    return result;
}

}  // namespace lw
