// The start dialog: loads the widget definitions on its loader thread, then offers New, Last, Open,
// Tutorials, Manual and Cancel.
#include "app/welcomeform.h"

#include "app/loadthread.h"
#include "app/mainwindow.h"
#include "app/recentfiles.h"
#include "app/welcomeicons.h"
#include "model/display.h"
#include "model/lwsystem.h"
#include "ui/guarded.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace lw {

TWelcomeForm* WelcomeForm = nullptr;

namespace {

constexpr int kButtonSize = 45;
constexpr int kIconSize = 22;

}  // namespace

TWelcomeForm::TWelcomeForm(WelcomeHost& host, LwSystemClass& store, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_host(host),
      m_store(store),
      m_geometry(this, {})
{
    setObjectName("WelcomeForm");
    setWindowTitle(tr("Welcome to Loomwise"));
    BuildControls();
    setFixedSize(334, 264);
    m_geometry.RestorePositions();
    WelcomeForm = this;
}

TWelcomeForm::~TWelcomeForm()
{
    if (WelcomeForm == this) WelcomeForm = nullptr;
    // Once the end of loading has run here, the loader only returns: waiting for it cannot block.
    if (m_loader && m_loadingEnded) {
        m_loader->wait();
        delete m_loader.data();
    }
}

void TWelcomeForm::BuildControls()
{
    auto* bevel = new QFrame(this);
    bevel->setObjectName("Bevel1");
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* grid = new QGridLayout(bevel);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(12);
    struct Row {
        const char* name;
        QString caption;
        WelcomeIcon icon;
        int result;
        void (TWelcomeForm::*handler)();
        QString text;
    };
    const Row rows[] = {
        {"NewButton", tr("&New"), WelcomeIcon::New, kModalOk, nullptr, tr("New Project")},
        {"OpenLastbutton", tr("&Last"), WelcomeIcon::Last, kModalYes, &TWelcomeForm::OpenLastbuttonClick,
         tr("Last Project")},
        {"OpenButton", tr("&Open"), WelcomeIcon::Open, kModalNo, &TWelcomeForm::OpenButtonClick,
         tr("Open Project")},
        {"TutorialsButton", tr("&Tutorials"), WelcomeIcon::Tutorials, kModalNo,
         &TWelcomeForm::TutorialsButtonClick, tr("Open Tutorials")},
        {"ManualButton", tr("&Manual"), WelcomeIcon::Manual, kModalNo, &TWelcomeForm::ManualButtonClick,
         tr("Open Manual")},
        {"CancelButton", tr("&Cancel"), WelcomeIcon::Cancel, kModalNo, &TWelcomeForm::CancelButtonClick,
         tr("Exit the program")},
    };
    int index = 0;
    for (const Row& row : rows) {
        auto handler = row.handler;
        QToolButton* button = AddButton(row.name, row.caption, row.icon, row.result, [this, handler] {
            if (handler) (this->*handler)();
        });
        auto* text = new QLabel(row.text, bevel);
        text->setObjectName(
            QString::fromLatin1(row.name).replace("Button", "Text").replace("button", "Text"));
        text->setBuddy(button);
        const int column = index / 3 * 2;
        grid->addWidget(button, index % 3, column);
        grid->addWidget(text, index % 3, column + 1);
        ++index;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    m_newButton = m_buttons.front();

    m_bar = new QProgressBar(this);
    m_bar->setObjectName("LoadingBar");
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    m_label = new QLabel(this);
    m_label->setObjectName("LoadingLabel");
    m_label->setAlignment(Qt::AlignCenter);
    for (QWidget* progress : {static_cast<QWidget*>(m_bar), static_cast<QWidget*>(m_label)}) {
        QSizePolicy policy = progress->sizePolicy();
        policy.setRetainSizeWhenHidden(true);  // the buttons stay where they were while loading
        progress->setSizePolicy(policy);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bevel, 1);
    layout->addWidget(m_bar);
    layout->addWidget(m_label);
}

QToolButton* TWelcomeForm::AddButton(const char* name, const QString& caption, WelcomeIcon icon, int result,
                                     std::function<void()> handler)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(DrawWelcomeIcon(icon));
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(kButtonSize, kButtonSize);
    QFont font = button->font();
    font.setPointSizeF(font.pointSizeF() * 0.8);
    button->setFont(font);
    button->setEnabled(false);
    connect(button, &QToolButton::clicked, this, [this, result, handler = std::move(handler)] {
        Guarded(handler);
        done(result);
    });
    m_buttons.push_back(button);
    return button;
}

WelcomeOutcome TWelcomeForm::Outcome() const
{
    if (m_loadFailed || !m_loadingEnded) return WelcomeOutcome::LoadFailed;
    return m_cancelled ? WelcomeOutcome::Cancelled : WelcomeOutcome::Proceed;
}

// --- The loader's steps on the window thread ---

void TWelcomeForm::ShowProgress(int percent)
{
    m_bar->setValue(percent);
    m_label->setText(tr("Loading %1%").arg(percent));
    Q_EMIT progressShown(percent);
}

void TWelcomeForm::LoadingDone(const LoadReport& report)
{
    m_loadingEnded = true;
    m_loadFailed = !report.defaultsLoaded;
    for (QToolButton* button : m_buttons) button->setEnabled(true);
    m_bar->hide();
    m_label->hide();
    m_newButton->setFocus();
    Guarded([&] {
        ReportFailures(report.failures);
        if (m_loadFailed)
            theDisplay->ShowMessage(m_store.MissingDefaultsMessage(), kMissingDefaultsCaption);
        else if (!m_host.CommandLine().empty())
            done(kModalOk);
    });
    if (m_loadFailed) done(kModalCancel);
    Q_EMIT loadingEnded();
}

// A user file that could not be read keeps the defaults; the user hears which one, once loading is over.
void TWelcomeForm::ReportFailures(const std::vector<Message>& failures)
{
    if (!failures.empty()) theDisplay->ShowAlert(Joined(failures, "\n"), "Warning");
}

// --- Button handlers ---

void TWelcomeForm::OpenLastbuttonClick()
{
    if (m_host.RecentCount() > 0) m_host.OpenProject(m_host.RecentPath(0));
}

void TWelcomeForm::OpenButtonClick()
{
    m_host.OpenClick();
}

void TWelcomeForm::TutorialsButtonClick()
{
    m_host.OpenTutorialsDocument();
}

void TWelcomeForm::ManualButtonClick()
{
    m_host.OpenManualDocument();
}

void TWelcomeForm::CancelButtonClick()
{
    m_cancelled = true;
    m_host.CloseMainWindow();
}

// --- Showing and ending ---

void TWelcomeForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_started) return;
    m_started = true;
    FormShow();
}

void TWelcomeForm::FormShow()
{
    m_loader = LoadThread::Start(*this, m_store);
}

// Ends the dialog once; never before loading has ended, since the loader still hands steps to it.
void TWelcomeForm::done(int result)
{
    if (m_ended || !m_loadingEnded) return;
    m_ended = true;
    Guarded([this] { FormClose(); });
    QDialog::done(result);
    Guarded([this] { FormHide(); });
}

void TWelcomeForm::FormClose()
{
    if (m_loadFailed) m_host.CloseMainWindow();
}

// Start-up goes on with a Style Manager, unless the program is ending.
void TWelcomeForm::FormHide()
{
    if (m_cancelled || m_loadFailed) return;
    if (!m_host.HasStyleManager()) m_host.MakeStyleManager();
}

void TWelcomeForm::reject()
{
    // Escape: ignored; the dialog ends only by a button, the command line or a failed load.
}

void TWelcomeForm::closeEvent(QCloseEvent* event)
{
    if (m_ended)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void TWelcomeForm::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        // The button that has the focus, else the default button, as a dialog's Return does.
        QToolButton* target = m_newButton;
        for (QToolButton* button : m_buttons)
            if (button == focusWidget()) target = button;
        if (target->isEnabled()) target->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- The main window as host ---

MainWindowWelcomeHost::MainWindowWelcomeHost(TForm1& form, std::string commandLine)
    : m_form(form), m_commandLine(std::move(commandLine))
{
}

std::size_t MainWindowWelcomeHost::RecentCount() const
{
    const TFileHistory* history = m_form.History();
    return history ? static_cast<std::size_t>(history->Count()) : 0;
}

std::string MainWindowWelcomeHost::RecentPath(std::size_t index) const
{
    const TFileHistory* history = m_form.History();
    return history ? history->Path(static_cast<int>(index)) : std::string();
}

bool MainWindowWelcomeHost::OpenProject(const std::string& path)
{
    return m_form.OpenProject(path);
}

void MainWindowWelcomeHost::OpenClick()
{
    m_form.OpenClick();
}

void MainWindowWelcomeHost::OpenTutorialsDocument()
{
    m_form.OpenTutorialsDocument();
}

void MainWindowWelcomeHost::OpenManualDocument()
{
    m_form.OpenManualDocument();
}

void MainWindowWelcomeHost::CloseMainWindow()
{
    m_form.close();
}

bool MainWindowWelcomeHost::HasStyleManager() const
{
    return m_form.HasStyleManager();
}

// The main window makes its Style Manager only as the last step of resetting its child windows, so the
// reset is used only while there is no child window that it would close.
void MainWindowWelcomeHost::MakeStyleManager()
{
    m_form.MakeStyleManager();
}

WelcomeOutcome RunStartDialog(WelcomeHost& host, LwSystemClass& store, QWidget* parent,
                              const std::function<void(TWelcomeForm&)>& started)
{
    QPointer<TWelcomeForm> form = new TWelcomeForm(host, store, parent);
    WelcomeOutcome outcome = WelcomeOutcome::LoadFailed;  // stays so if something took the dialog away
    QObject::connect(form, &QDialog::finished, form, [&outcome, &form] { outcome = form->Outcome(); });
    if (started) started(*form);
    form->exec();
    if (form) outcome = form->Outcome();
    delete form.data();
    return outcome;
}

}  // namespace lw
