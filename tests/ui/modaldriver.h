// Answers the real dialogs of a test: the action runs on the next modal dialog once it is up.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace lwtest {

// Call before the call that shows the dialog. A dialog that the action leaves open, or none coming
// up within five seconds, fails the test (the dialog is then closed so that the test goes on).
inline void WhenModal(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    auto shown = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, shown, action = std::move(action)] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            if (clock->elapsed() > 5000) {
                ADD_FAILURE() << "no dialog came up";
                timer->deleteLater();
                timer->stop();
            }
            return;
        }
        // The window system activates the dialog a little after it is shown, and only then does the
        // focus reach its first box: on a busy machine the action would otherwise find no focus.
        if (!shown->isValid()) shown->start();
        if (!dialog->isActiveWindow() && shown->elapsed() < 2000) return;
        timer->stop();
        timer->deleteLater();
        action(dialog);
        if (dialog->isVisible()) {
            QTimer::singleShot(5000, dialog, [dialog] {
                if (!dialog->isVisible()) return;
                ADD_FAILURE() << "the dialog stayed open";
                dialog->close();
            });
        }
    });
    timer->start();
}

// Runs the event loop until the condition holds or the time is up; whether it holds. (The QTRY
// macros report to QtTest, which GoogleTest does not hear.)
inline bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 2000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Clicks the dialog's button of that objectName, or of that text when no objectName matches.
inline void Click(QWidget* dialog, const QString& name)
{
    auto* button = dialog->findChild<QAbstractButton*>(name);
    if (!button)
        for (QAbstractButton* each : dialog->findChildren<QAbstractButton*>())
            if (each->text().remove('&') == name) button = each;
    ASSERT_NE(button, nullptr) << name.toStdString();
    button->click();
}

// Clicks the message box's standard button.
inline void ClickBox(QWidget* dialog, QMessageBox::StandardButton which)
{
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->button(which), nullptr);
    box->button(which)->click();
}

}  // namespace lwtest
