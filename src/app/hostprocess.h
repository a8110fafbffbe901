// Starting Cutwright: the arguments of its command line, the seam that starts a program and waits for
// it to end (the program's QProcess one, or a test's), and the run files named after the project.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace lw {

// Cutwright's program file in the host program folder.
inline constexpr const char* kHostProgramName = "CutwrightVer7_5.exe";

// Cutwright's arguments in their order: the macro path; "-Loomwise" in an edit run (mode 2); then
// "-TraceCommand=", "-RunFile=" and "-SaveDrawing=", each followed by its path and present only when
// that path is not empty. Every path lies within one argument, so none is quoted.
std::vector<std::string> HostArguments(const std::string& macroPath, int macroMode,
                                       const std::string& tracePath, const std::string& runFilePath,
                                       const std::string& saveDrawingPath);

// The file a test run leaves beside the macro: the project path up to the last "." of its file name,
// then ".mdt" (a "." in a folder's name does not count).
std::string TestRunDrawingPath(const std::string& projectPath);

// How a run of a program ended.
struct HostRunResult {
    bool started = false;  // false: the program could not be started at all
    int exitCode = 0;      // the program's exit code when it ended normally
    bool crashed = false;
};

// Starts a program and waits until it ends.
class HostProcess {
public:
    virtual ~HostProcess() = default;
    // Starts the program file (a full path) with the arguments in the working folder and returns when it
    // has ended or could not be started. Paths are the file system's bytes.
    virtual HostRunResult Run(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& workingFolder) = 0;
};

// QProcess on the window thread: the application's windows are minimised while the program runs and
// restored afterwards, the main window then activated; the wait has no time limit.
class QtHostProcess : public HostProcess {
public:
    explicit QtHostProcess(QWidget* mainWindow) : m_mainWindow(mainWindow) {}
    HostRunResult Run(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingFolder) override;

private:
    QWidget* m_mainWindow;
};

}  // namespace lw
