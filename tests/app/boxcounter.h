// Message boxes of the program's own facade answered in a window test: each box that comes up while the
// counter lives is kept as "caption: text" and closed with OK.
#pragma once

#include "ui/qttext.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <string>
#include <vector>

namespace lwtest {

class BoxCounter {
public:
    BoxCounter()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            shown.push_back(lw::FromQt(box->windowTitle()) + ": " + lw::FromQt(box->text()));
            box->done(QMessageBox::Ok);
        });
        m_timer.start();
    }
    std::vector<std::string> shown;

private:
    QTimer m_timer;
};

// The box of the two-piece project's Front and Short, whose HemDepth is the distance from Long's
// own point LongHem: shown when one of them is drawn afresh.
inline std::string LongHemBox(const std::string& style)
{
    return "Get Code Error: Measurement HemDepth uses point LongHem, which style " + style +
           " does not have: HemDepth is 0";
}

}  // namespace lwtest
