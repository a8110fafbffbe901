// The program's start and end: the services made before the main window, the message loop, and the
// steps after it, in the order the settings file needs (it is written last).
#include "app/startup.h"

#include "app/mainwindow.h"
#include "app/viewform.h"
#include "drawing/fontsize.h"
#include "foundation/failuretext.h"
#include "foundation/settings.h"
#include "macrowriter/macrowriter.h"
#include "macrowriter/projectinterpreter.h"
#include "runtime/builtintable.h"
#include "runtime/runtime.h"
#include "ui/dialogs/editobjectwarningform.h"
#include "ui/display/lwdisplayimp.h"

#include <clocale>
#include <cstdio>
#include <exception>
#include <memory>

namespace lw {

LoomwiseApplication::LoomwiseApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool LoomwiseApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        if (theDisplay) theDisplay->ShowError(FailureText(error));  // memory running out said in words
    } catch (...) {
        if (theDisplay) theDisplay->ShowError("Unknown error");
    }
    return false;
}

std::string CommandLineText(int argc, char** argv)
{
    // The arguments are the file system's bytes; a path among them is opened with exactly those.
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

int RunLoomwise(QApplication& app, const std::string& commandLine,
                const std::function<void(TForm1&)>& started)
{
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Loomwise");
    theSettings();  // loads the settings file before any window reads it
    LwDisplayImp display;
    const ScopedDisplay shownDisplay(&display);
    SetOutlineFontSource(&display.Fonts());
    MacroWriter writer;
    const ScopedMacroWriter installedWriter(&writer);
    ProjectInterpreters interpreters;
    const ScopedInterpreters installedInterpreters(&interpreters);
    const BuiltinRegistration previousBuiltins = InstallBuiltins();
    (void)previousBuiltins;
    LoomwiseRuntime runtime;
    const ScopedRuntime installedRuntime(&runtime);
    int code = 0;
    {
        auto form = std::make_unique<TForm1>(commandLine);
        form->SetStyleManagerMaker([](TForm1& window) { CreateStyleManager(window); });
        TEditObjectWarningForm warning;
        display.SetEditObjectWarningForm(&warning);
        if (started) started(*form);
        form->show();
        code = app.exec();
        form.reset();  // writes the user's definitions, deletes the project, stores the geometry
        display.SetEditObjectWarningForm(nullptr);
    }
    display.CheckListFree();
    display.ListFree();
    SetOutlineFontSource(nullptr);
    ReleaseSettings();  // the settings file is written last, with every window's geometry in it
    return code;
}

}  // namespace lw
