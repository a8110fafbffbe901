// A main window with the program's services in folders of the test's own (personal files, program
// folder with the default packages), a scripted display, scripted file dialogs and a scripted shell.
#pragma once

#include "app/mainwindow.h"
#include "app/viewform.h"
#include "foundation/settings.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/projectinterpreter.h"
#include "model/lwsystem.h"
#include "programservices.h"
#include "runtime/builtintable.h"
#include "runtime/runtime.h"
#include "support/scripteddisplay.h"
#include "support/testsupport.h"
#include "ui/seams.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lwtest {

// Answers the file dialogs in order (no answer left: cancelled) and keeps every request.
class ScriptedDialogs : public lw::FileDialogs {
public:
    std::optional<std::string> Choose(const lw::FileDialogRequest& request) override
    {
        requests.push_back(request);
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::optional<std::string>> answers;
    std::vector<lw::FileDialogRequest> requests;
};

// Keeps the paths it is asked to open and answers as told.
class ScriptedShell : public lw::Shell {
public:
    bool OpenPath(const std::string& path) override
    {
        opened.push_back(path);
        return answer;
    }
    std::vector<std::string> opened;
    bool answer = true;
};

// Lets the settings store go (it writes its file), so that the next user reads the folders then set.
struct SettingsRelease {
    SettingsRelease() { lw::ReleaseSettings(); }
    ~SettingsRelease() { lw::ReleaseSettings(); }
};

class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture()
    {
        form.SetFileDialogs(dialogs);
        form.SetShell(shell);
        lw::RunLoadingSteps(form.System(), {});
        form.SetStyleManagerMaker([this](lw::TForm1& main) {
            ++stylesManagersMade;
            lw::CreateStyleManager(main);
        });
        display.ClearCalls();
    }
    ~MainWindowFixture() override
    {
        qDeleteAll(form.MdiArea()->subWindowList());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static bool MakeProgramFolder(const std::filesystem::path& folder)
    {
        std::filesystem::create_directories(folder);
        for (const char* name : {"DefaultMeasure.lwd", "DefaultPoint.lwd"})
            std::filesystem::copy_file(std::filesystem::path(LW_SOURCE_DIR) / "data" / name, folder / name);
        return true;
    }
    std::filesystem::path Personal(const std::string& relative) const
    {
        return documents.path() / "Cutwright" / "Personal Files" / relative;
    }
    // A copy of a fixture project in the test's folder.
    std::string CopyFixture(const std::string& fixture, const std::string& name) const
    {
        const std::filesystem::path target = work.path() / name;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(DataPath(fixture), target,
                                   std::filesystem::copy_options::overwrite_existing);
        return target.string();
    }
    int ChildWindowCount() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return static_cast<int>(form.MdiArea()->subWindowList().size());
    }

    TempDir documents;
    TempDir programRoot;
    TempDir work;
    std::filesystem::path programFolder = programRoot.path() / "Loomwise 4_5";
    bool programMade = MakeProgramFolder(programFolder);
    ScopedEnv personal{"LOOMWISE_DOCUMENTS", documents.str()};
    ScopedEnv programDir{"LOOMWISE_PROGRAM_DIR", programFolder.string()};
    SettingsRelease settingsRelease;  // after the folders are set, gone before they are
    lwtest::ProgramServices services;
    lwtest::ScriptedDisplay& display = services.display;
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::shared_ptr<ScriptedShell> shell = std::make_shared<ScriptedShell>();
    lw::TForm1 form{""};
    int stylesManagersMade = 0;
};

}  // namespace lwtest
