// A main window that only records the services it is asked for, installed for its lifetime.
#pragma once

#include "model/measures.h"
#include "model/points.h"
#include "ui/mainwindowservices.h"
#include "ui/seams.h"

#include <string>
#include <vector>

namespace lwtest {

// Stands in for the program's main window in tests of code that asks it for refreshes. The
// constructor keeps the window installed before and puts this one in its place, and the destructor
// puts the former one back, so nested instances must end in reverse order. Requests to refresh,
// redraw or mark append to one list in the order they arrive, which a test reads directly or as a
// single line. Queries give fixed answers, and captions, status texts and wait states are accepted
// without a trace.
class RecordingMainWindow : public lw::MainWindowServices {
public:
    RecordingMainWindow() : m_previous(lw::MainWindow()) { lw::SetMainWindow(this); }
    ~RecordingMainWindow() override { lw::SetMainWindow(m_previous); }
    // A copy would share m_previous, and its destructor would reinstall that window while the
    // first recorder is still in use.
    RecordingMainWindow(const RecordingMainWindow&) = delete;
    RecordingMainWindow& operator=(const RecordingMainWindow&) = delete;

    // Every call as its name, refreshes of an item as name + "(" + the item's name + ")".
    std::vector<std::string> calls;
    // MarkModified followed by RefreshAll gives "MarkModified RefreshAll"; without calls the text
    // is empty.
    std::string Trace() const
    {
        std::string trace;
        for (const std::string& call : calls) trace += (trace.empty() ? "" : " ") + call;
        return trace;
    }

    void MarkModified() override { calls.push_back("MarkModified"); }
    void ClearModified() override { calls.push_back("ClearModified"); }
    // Does not follow MarkModified or ClearModified: those show in the calls alone.
    bool IsModified() const override { return false; }
    void SuspendMarking() override {}
    void ResumeMarking() override {}
    bool TakeDataChanged() override { return false; }
    void UpdateCommandStates() override { calls.push_back("UpdateCommandStates"); }
    void RebuildDrawing(lw::StyleWindowBase*) override { calls.push_back("RebuildDrawing"); }
    void RedrawStyleWindows(lw::StyleWindowBase*) override { calls.push_back("RedrawStyleWindows"); }
    void InvalidateStyleWindows() override { calls.push_back("InvalidateStyleWindows"); }
    void RefreshAll() override { calls.push_back("RefreshAll"); }
    void RefreshActive(lw::ObjectType*) override { calls.push_back("RefreshActive"); }
    // A null point is recorded as "RefreshAfterPointChange(null)" and not dereferenced.
    void RefreshAfterPointChange(const std::shared_ptr<lw::MacPointType>& point) override
    {
        calls.push_back("RefreshAfterPointChange(" + (point ? point->Name : std::string("null")) + ")");
    }
    void RefreshAfterMeasureChange(const std::shared_ptr<lw::MeasureType>& measure) override
    {
        calls.push_back("RefreshAfterMeasureChange(" + (measure ? measure->Name : std::string("null")) + ")");
    }
    void CloseOrphanStyleWindows() override { calls.push_back("CloseOrphanStyleWindows"); }
    // The window passed in is neither kept nor recorded.
    QMdiSubWindow* AddStyleWindow(lw::StyleWindowBase*) override { return nullptr; }
    lw::StyleWindowBase* FindStyleWindow(const lw::StyleTree*) const override { return nullptr; }
    lw::StyleWindowBase* ActiveStyleWindow() const override { return nullptr; }
    void RepaintActiveStyleWindow() override { calls.push_back("RepaintActiveStyleWindow"); }
    void SetStyleWindowCaption(const lw::StyleTree*, const std::string&) override {}
    void SetStatusText(int, const std::string&) override {}
    void ShowStatusMessage(const std::string&) override {}
    void BeginWait() override {}
    void EndWait() override {}
    bool IsMetric() const override { return false; }
    void SetAutoArrangeChecked(bool) override {}
    lw::FileDialogs& Dialogs() override { return m_dialogs; }
    void FillDependentMeasures() override { calls.push_back("FillDependentMeasures"); }
    void RefreshStyleManager() override { calls.push_back("RefreshStyleManager"); }

private:
    // No test of the flows chooses a file: any request answers as a cancel.
    class NoDialogs : public lw::FileDialogs {
    public:
        std::optional<std::string> Choose(const lw::FileDialogRequest&) override { return std::nullopt; }
    };
    // Dialogs() hands out a reference to this member, so it is valid only as long as the recorder.
    NoDialogs m_dialogs;
    lw::MainWindowServices* m_previous;
};

}  // namespace lwtest
