// The main window's refresh services: the modified and data-changed flags, the command states, and the
// recalculation, repainting and closing of the style windows.
#include "app/mainwindow.h"

#include "drawing/drawingdata.h"
#include "foundation/failuretext.h"
#include "foundation/lists.h"
#include "macrowriter/macrowriter.h"
#include "model/definitions.h"
#include "model/display.h"
#include "model/project.h"
#include "runtime/borlandhost.h"
#include "ui/defbuttons.h"
#include "ui/display/faultboxes.h"
#include "ui/qttext.h"
#include "ui/stylewindowbase.h"

#include <QAbstractButton>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <exception>
#include <set>

namespace lw {

namespace {

// How long a rebuild that met another evaluation under way waits before it tries again.
constexpr int kRetryMilliseconds = 20;

template <typename Widget>
void ApplyTo(const QList<Widget*>& widgets, const std::map<std::string, bool>& enabled)
{
    for (Widget* widget : widgets) {
        const auto found = enabled.find(widget->objectName().toStdString());
        if (found != enabled.end()) widget->setEnabled(found->second);
    }
}

}  // namespace

void TForm1::MarkModified()
{
    if (m_markSuspension == 0) m_modified = true;
}

void TForm1::ResumeMarking()
{
    if (m_markSuspension > 0) --m_markSuspension;
}

void TForm1::ClearModified()
{
    m_modified = false;
    m_dataChanged = false;
}

bool TForm1::TakeDataChanged()
{
    const bool changed = m_dataChanged;
    m_dataChanged = false;
    return changed;
}

// --- Command states ---

void TForm1::UpdateCommandStates()
{
    ResumeEvaluation();  // the next redraw evaluates again after an earlier error
    InvalidateStyleWindows();
    CommandStateInput input;
    const LoomwiseDataClass* project = ProjectIfAny();  // none while a project is taken down
    StyleTree* current = project ? project->CurrentStyle() : nullptr;
    const StyleWindowBase* active = ActiveStyleWindow();
    input.hasCurrentStyle = current != nullptr;
    input.hasActiveStyleWindow = active != nullptr;
    input.building = active && active->IsBuildingObject();
    input.usablePoints = UsablePointCount(current);
    input.hasRealMeasure = project && HasRealMeasure(*project);
    for (const DefComponentType& entry : DefButtonList())
        input.defButtonPointCounts.push_back(entry.Definition ? ListCount(entry.Definition->Points) : 0);
    ApplyCommandStates(ComputeCommandStates(input));
}

void TForm1::ApplyCommandStates(const CommandStates& states)
{
    ApplyTo(findChildren<QAction*>(), states.enabled);
    ApplyTo(findChildren<QAbstractButton*>(), states.enabled);
    std::vector<DefComponentType>& buttons = DefButtonList();
    for (size_t i = 0; i < buttons.size() && i < states.defButtons.size(); ++i) {
        buttons[i].Enabled = states.defButtons[i];
        if (buttons[i].MenuItem) buttons[i].MenuItem->setEnabled(states.defButtons[i]);
    }
}

// --- Style windows ---

std::vector<StyleWindowBase*> TForm1::StyleWindows() const
{
    std::vector<StyleWindowBase*> windows;
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (auto* window = qobject_cast<StyleWindowBase*>(sub->widget())) windows.push_back(window);
    return windows;
}

QMdiSubWindow* TForm1::AddStyleWindow(StyleWindowBase* window)
{
    QMdiSubWindow* sub = m_mdi->addSubWindow(window);
    // Its normal size, which a maximised window returns to: most of the work area, never less than
    // the window's minimum.
    const QSize area = m_mdi->viewport()->size();
    sub->resize(QSize(area.width() * 4 / 5, area.height() * 4 / 5).expandedTo(sub->minimumSizeHint()));
    sub->move(0, 0);  // restored, the whole window is in the work area (placed beside others it was not)
    window->show();
    return sub;
}

StyleWindowBase* TForm1::ActiveStyleWindow() const
{
    // The current child, which stays while a dialog has the focus (the active one would be none then).
    const QMdiSubWindow* sub = m_mdi->currentSubWindow();
    return sub ? qobject_cast<StyleWindowBase*>(sub->widget()) : nullptr;
}

StyleWindowBase* TForm1::FindStyleWindow(const StyleTree* style) const
{
    for (StyleWindowBase* window : StyleWindows())
        if (window->StyleNode() == style) return window;
    return nullptr;
}

void TForm1::RepaintActiveStyleWindow()
{
    if (StyleWindowBase* window = ActiveStyleWindow()) window->Invalidate();
}

void TForm1::SetStyleWindowCaption(const StyleTree* style, const std::string& caption)
{
    if (StyleWindowBase* window = FindStyleWindow(style)) window->setWindowTitle(ToQtShown(caption));
}

void TForm1::InvalidateStyleWindows()
{
    for (StyleWindowBase* window : StyleWindows()) window->Invalidate();
}

void TForm1::CloseOrphanStyleWindows()
{
    std::set<const StyleTree*> nodes;
    std::set<QString> titles;  // the styles' captions as a window's title shows them
    // While a project is taken down it is no longer current: then every window is an orphan.
    if (const LoomwiseDataClass* project = ProjectIfAny()) {
        project->EachStyle([&](StyleTree& style) {
            nodes.insert(&style);
            titles.insert(ToQtShown(style.Data.Caption));
        });
    }
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        auto* window = qobject_cast<StyleWindowBase*>(sub->widget());
        if (!window) continue;
        // A window keeps its node only while the node is in a piece's tree and its caption names a style.
        const bool alive = window->StyleNode() && nodes.count(window->StyleNode()) > 0;
        if (alive && titles.count(window->windowTitle()) > 0) continue;
        window->ClearStyleNode();
        sub->close();
    }
}

// --- Recalculation ---

void TForm1::RebuildDrawing(StyleWindowBase* window)
{
    if (!window || !window->StyleNode() || !m_evaluator) return;
    const QPointer<StyleWindowBase> guard(window);
    EvaluationEnd end = EvaluationEnd::Evaluated;
    try {
        end = m_evaluator(*window->StyleNode(), window->Graphics());
    } catch (const std::exception& error) {
        ClearCurrentDrawing();
        SuspendEvaluation();  // one report, not one per window and repaint
        theDisplay->ShowError(FailureText(error));
    }
    if (!guard) return;  // the window went while the error was shown
    if (end == EvaluationEnd::Busy) {
        RetryRebuild(window);  // the drawing stays; try again once the other evaluation is done
        return;
    }
    if (end == EvaluationEnd::Evaluated) window->Invalidate();
}

void TForm1::RetryRebuild(StyleWindowBase* window)
{
    if (!m_pendingRebuilds.insert(window).second) return;
    QTimer::singleShot(kRetryMilliseconds, this, [this, window, guard = QPointer<StyleWindowBase>(window)] {
        m_pendingRebuilds.erase(window);
        if (guard) RebuildDrawing(guard);
    });
}

void TForm1::RedrawStyleWindows(StyleWindowBase* window)
{
    if (window) {
        window->Recalculate();
        return;
    }
    for (StyleWindowBase* each : StyleWindows()) each->Recalculate();
}

void TForm1::RefreshAll()
{
    MarkModified();
    m_dataChanged = true;
    RepaintActiveStyleWindow();
    RedrawStyleWindows(nullptr);
}

void TForm1::RefreshActive(ObjectType* changed)
{
    if (changed) changed->ChangeMark = true;  // spliced again at the next evaluation
    MarkModified();
    RedrawStyleWindows(ActiveStyleWindow());
}

BufferedDrawing* TForm1::DependencyBuffer() const
{
    auto* writer = dynamic_cast<MacroWriter*>(theMacroWriter);
    return writer ? &writer->ProjectDrawing() : nullptr;
}

// The style's dependency records made anew after an edit, as the Style Manager and the writer read
// them; its faults are the command's, shown once with the redraw's.
void TForm1::AnalyseAfterEdit(StyleTree* style)
{
    BufferedDrawing* buffer = DependencyBuffer();
    if (!buffer || !style) return;
    const FaultBoxes::CommandScope oneBoxPerFault;
    buffer->ClearStyleDependencies(*style);
    buffer->AnalyseStyle(*style);
}

void TForm1::RefreshAfterPointChange(const std::shared_ptr<MacPointType>& /*point*/)
{
    // Every redraw evaluates the style's whole chain afresh: nothing is marked for it.
    StyleWindowBase* active = ActiveStyleWindow();
    if (!active) {
        RefreshAll();
        return;
    }
    AnalyseAfterEdit(active->StyleNode());
    MarkModified();
    RedrawStyleWindows(active);
}

void TForm1::RefreshAfterMeasureChange(const std::shared_ptr<MeasureType>& /*measure*/)
{
    MarkModified();
    const LoomwiseDataClass* project = ProjectIfAny();
    StyleWindowBase* active = ActiveStyleWindow();
    StyleTree* style = active ? active->StyleNode() : nullptr;
    if (!style && project) style = project->CurrentStyle();
    AnalyseAfterEdit(style);
    if (active) RedrawStyleWindows(active);
}

}  // namespace lw
