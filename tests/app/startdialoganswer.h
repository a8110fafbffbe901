// Answers the start dialog that the first showing of a main window runs: once its loading has ended,
// one of its buttons is clicked (New unless told otherwise).
#pragma once

#include "app/mainwindow.h"
#include "app/welcomeform.h"

#include <QObject>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

namespace lwtest {

// Watches for the start dialog while owner lives; clicks the button once, then stops watching. A dialog
// that closes by itself (a command line, a failed load) is left alone.
inline void AnswerStartDialog(QObject* owner, const char* button = "NewButton")
{
    auto* timer = new QTimer(owner);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, button] {
        if (!lw::WelcomeForm || !lw::WelcomeForm->LoadingEnded()) return;
        timer->stop();
        timer->deleteLater();
        if (!lw::WelcomeForm->isVisible()) return;
        if (auto* clicked = lw::WelcomeForm->findChild<QToolButton*>(button)) clicked->click();
    });
    timer->start();
}

// Shows the main window and waits until its first showing has run through the start dialog (answered
// with New), so that nothing of start-up runs later in the middle of a test.
inline bool ShowThroughStartDialog(lw::TForm1& form)
{
    QSignalSpy shown(&form, &lw::TForm1::formShown);
    AnswerStartDialog(&form);
    form.show();
    return shown.wait(20000);
}

}  // namespace lwtest
