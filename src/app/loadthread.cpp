// The start dialog's loader thread: the loading steps of the widget definitions at idle priority, each
// progress step and the end handed to the window thread, which runs them while the loader waits.
#include "app/loadthread.h"

#include "app/welcomeform.h"
#include "foundation/failuretext.h"

#include <QMetaObject>

#include <exception>
#include <utility>

namespace lw {

namespace {

std::atomic<int> g_living{0};

}  // namespace

LoadThread* LoadThread::Start(TWelcomeForm& form, LwSystemClass& store)
{
    auto* thread = new LoadThread(form, store);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::IdlePriority);
    return thread;
}

int LoadThread::Living()
{
    return g_living.load();
}

LoadThread::LoadThread(TWelcomeForm& form, LwSystemClass& store) : m_form(&form), m_store(store)
{
    setObjectName("LoadThread");
    ++g_living;
}

LoadThread::~LoadThread()
{
    --g_living;
}

void LoadThread::run()
{
    LoadReport report;
    try {
        report = RunLoadingSteps(m_store, [this](int percent) { SetProgress(percent); });
    } catch (const std::exception& error) {
        // Whatever went wrong, the dialog must hear of the end, or it would wait with its buttons off.
        report.defaultsLoaded = m_store.DefaultsLoaded();
        report.failures.push_back(FailureText(error));
    }
    m_report = std::move(report);
    m_reportReady.store(true, std::memory_order_release);
    HandOverEnd();
}

void LoadThread::SetProgress(int percent)
{
    m_progress.store(percent, std::memory_order_release);
    [[maybe_unused]] const bool invoked =
        QMetaObject::invokeMethod(this, "ShowProgress", Qt::BlockingQueuedConnection);
    Q_ASSERT(invoked);
}

void LoadThread::ShowProgress()
{
    const int percent = m_progress.load(std::memory_order_acquire);
    if (m_form) m_form->ShowProgress(percent);
}

void LoadThread::HandOverEnd()
{
    [[maybe_unused]] const bool invoked =
        QMetaObject::invokeMethod(this, "LoadingDone", Qt::BlockingQueuedConnection);
    Q_ASSERT(invoked);
}

void LoadThread::LoadingDone()
{
    if (m_reportReady.load(std::memory_order_acquire) && m_form) m_form->LoadingDone(m_report);
}

}  // namespace lw
