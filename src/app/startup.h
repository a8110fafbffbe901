// The program's start and end: the services made before the main window, the message loop, and the
// steps after it, in the order the settings file needs (it is written last).
#pragma once

#include <QApplication>

#include <functional>
#include <string>

namespace lw {

class TForm1;

// The application object: an exception that a handler let through is shown and stops there, so
// none reaches the event loop.
class LoomwiseApplication : public QApplication {
public:
    LoomwiseApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Everything after the program name, as one text (the arguments joined by blanks), byte for byte.
std::string CommandLineText(int argc, char** argv);

// Runs the program on the application object: the decimal point, the settings store, the display
// facade, the macro writer, the interpreters, the built-ins and the run time's services; then the main
// window and the change-children warning, the message loop, the main window's destruction and the
// release of the settings store (which writes the settings file). started, when given, is called with
// the main window once it is built, before the loop runs. Answers the loop's exit code.
int RunLoomwise(QApplication& app, const std::string& commandLine,
                const std::function<void(TForm1&)>& started = {});

}  // namespace lw
