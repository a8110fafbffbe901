// The message boxes of style evaluations, one per fault and action.
#include "ui/display/faultboxes.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace lw {

namespace {

// How often the memory looks whether the action's event loop is back, while a box of it is open.
constexpr int kForgetCheckMilliseconds = 50;

// The memory is cleared when the event loop runs at the level the action ran at, or lower: the nested
// loops of the boxes (and of the dialogs they were opened from) have ended by then.
void ForgetWhenActionEnds(int actionLevel)
{
    if (!QCoreApplication::instance()) return;
    QTimer::singleShot(kForgetCheckMilliseconds, QCoreApplication::instance(), [actionLevel] {
        if (QThread::currentThread()->loopLevel() > actionLevel)
            ForgetWhenActionEnds(actionLevel);
        else
            FaultBoxes::Memory().Forget();
    });
}

}  // namespace

bool FaultMemory::Admit(const std::string& text, const std::string& caption)
{
    if (!IsEvaluating()) return true;
    return m_shown.emplace(text, caption).second;
}

FaultMemory& FaultBoxes::Memory()
{
    static FaultMemory memory;
    return memory;
}

void FaultBoxes::BeginCommand()
{
    FaultMemory& memory = Memory();
    if (!memory.IsEvaluating()) memory.Forget();
}

bool FaultBoxes::Admit(const std::string& text, const std::string& caption)
{
    FaultMemory& memory = Memory();
    const bool first = memory.IsEmpty();
    const bool admitted = memory.Admit(text, caption);
    if (admitted && first && !memory.IsEmpty()) ForgetWhenActionEnds(QThread::currentThread()->loopLevel());
    return admitted;
}

}  // namespace lw
