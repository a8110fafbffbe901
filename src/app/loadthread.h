// The start dialog's loader thread: the loading steps of the widget definitions at idle priority, each
// progress step and the end handed to the window thread, which runs them while the loader waits.
#pragma once

#include "model/lwsystem.h"

#include <QPointer>
#include <QThread>

#include <atomic>

namespace lw {

class TWelcomeForm;

// Made and started by Start; frees itself when its work is done (a dialog that outlives the end of
// loading may end it first). The loader touches the dialog only through the window thread, and only
// while the dialog exists; after the end has been handed over it makes no more calls.
class LoadThread : public QThread {
    Q_OBJECT

public:
    // Starts a loader for the dialog on the store; the store's steps run on the new thread.
    static LoadThread* Start(TWelcomeForm& form, LwSystemClass& store);
    // The number of loader objects that exist, for tests.
    static int Living();
    ~LoadThread() override;

protected:
    // The loading steps (Execute).
    void run() override;

private:
    LoadThread(TWelcomeForm& form, LwSystemClass& store);
    // Stores the value and shows it on the window thread, waiting until it is shown.
    void SetProgress(int percent);
    // Hands the end of loading to the window thread and waits for it.
    void HandOverEnd();
    // The window thread's steps: they read what the loader stored through its atomic values, so that
    // thread checkers see the hand-over (the event queue between the threads is hidden from them).
    Q_INVOKABLE void ShowProgress();
    Q_INVOKABLE void LoadingDone();

    QPointer<TWelcomeForm> m_form;  // read on the window thread only
    LwSystemClass& m_store;
    LoadReport m_report;  // written by the loader before the end is handed over
    std::atomic<int> m_progress{0};
    std::atomic<bool> m_reportReady{false};
};

}  // namespace lw
