// The start dialog: loads the widget definitions on its loader thread, then offers New, Last, Open,
// Tutorials, Manual and Cancel.
#pragma once

#include "foundation/quoted.h"
#include "ui/dialogs/geometrykeeper.h"

#include <QDialog>
#include <QPointer>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QToolButton;

namespace lw {

class LoadThread;
class LwSystemClass;
class TForm1;
struct LoadReport;
enum class WelcomeIcon;

// What the start dialog needs of the main window. The main window answers it; tests script it.
class WelcomeHost {
public:
    virtual ~WelcomeHost() = default;
    // The text the program was started with (everything after the program name).
    virtual std::string CommandLine() const = 0;
    // The recent-files list: its number of paths and a path, the most recent first.
    virtual std::size_t RecentCount() const = 0;
    virtual std::string RecentPath(std::size_t index) const = 0;
    // Opens the project file in place of the project; false, changing nothing, when it cannot.
    virtual bool OpenProject(const std::string& path) = 0;
    // The main window's Open command: close query, open dialog, open.
    virtual void OpenClick() = 0;
    virtual void OpenTutorialsDocument() = 0;
    virtual void OpenManualDocument() = 0;
    // Closes the main window through its close query and closing steps.
    virtual void CloseMainWindow() = 0;
    // Whether a Style Manager is among the main window's child windows, and making one.
    virtual bool HasStyleManager() const = 0;
    virtual void MakeStyleManager() = 0;
};

// The main window as the start dialog's host. The Style Manager is made by the main window's reset of
// its child windows, used only while it has none (as at start-up), so that no other window is closed.
class MainWindowWelcomeHost : public WelcomeHost {
public:
    MainWindowWelcomeHost(TForm1& form, std::string commandLine);
    std::string CommandLine() const override { return m_commandLine; }
    std::size_t RecentCount() const override;
    std::string RecentPath(std::size_t index) const override;
    bool OpenProject(const std::string& path) override;
    void OpenClick() override;
    void OpenTutorialsDocument() override;
    void OpenManualDocument() override;
    void CloseMainWindow() override;
    bool HasStyleManager() const override;
    void MakeStyleManager() override;

private:
    TForm1& m_form;
    std::string m_commandLine;
};

// How the start dialog ended: start-up goes on, or the user left the program, or the default
// definition files were missing (in both of the latter the main window is closing).
enum class WelcomeOutcome { Proceed, Cancelled, LoadFailed };

// "WelcomeForm", "Welcome to Loomwise": six 45 x 45 tool buttons, each beside its text, disabled until
// the loader thread that the first showing starts has loaded the definitions; "LoadingBar" and
// "LoadingLabel" show its progress until then. Each button runs its handler and then ends the dialog
// with its result (New OK, Last Yes, the others No). Escape and close requests are ignored: the dialog
// ends only by a button, by the command-line rule or by a failed load.
class TWelcomeForm : public QDialog {
    Q_OBJECT

public:
    TWelcomeForm(WelcomeHost& host, LwSystemClass& store, QWidget* parent = nullptr);
    // Waits for a loader thread that has handed over its end (it has nothing left that could block).
    ~TWelcomeForm() override;

    WelcomeOutcome Outcome() const;
    bool Cancelled() const { return m_cancelled; }
    bool LoadFailed() const { return m_loadFailed; }
    bool LoadingEnded() const { return m_loadingEnded; }

    // Window-thread steps of the loader.
    void ShowProgress(int percent);
    void LoadingDone(const LoadReport& report);

    // The button handlers, without ending the dialog.
    void OpenLastbuttonClick();
    void OpenButtonClick();
    void TutorialsButtonClick();
    void ManualButtonClick();
    void CancelButtonClick();

    void done(int result) override;
    void reject() override;

Q_SIGNALS:
    // The bar and the label show percent.
    void progressShown(int percent);
    // Loading has ended and the buttons are usable (also when the dialog closes itself).
    void loadingEnded();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    QToolButton* AddButton(const char* name, const QString& caption, WelcomeIcon icon, int result,
                           std::function<void()> handler);
    void FormShow();
    void FormClose();
    void FormHide();
    void ReportFailures(const std::vector<Message>& failures);

    WelcomeHost& m_host;
    LwSystemClass& m_store;
    GeometryKeeper m_geometry;
    std::vector<QToolButton*> m_buttons;
    QToolButton* m_newButton = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_label = nullptr;
    QPointer<LoadThread> m_loader;
    bool m_started = false;
    bool m_loadingEnded = false;
    bool m_cancelled = false;
    bool m_loadFailed = false;
    bool m_ended = false;
};

// The start dialog while it exists.
extern TWelcomeForm* WelcomeForm;

// Runs the start dialog modally over parent and deletes it; started, when given, has the dialog once
// it is built, before it shows. Answers whether start-up goes on.
WelcomeOutcome RunStartDialog(WelcomeHost& host, LwSystemClass& store, QWidget* parent,
                              const std::function<void(TWelcomeForm&)>& started = {});

}  // namespace lw
