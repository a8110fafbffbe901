// The logic point editor: the logic steps of the current style on the left, the results of the
// selected step on the right; every command changes the model at once.
#pragma once

#include "model/display.h"
#include "ui/dialogs/geometrykeeper.h"
#include "ui/editors/logicrules.h"

#include <QDialog>
#include <QElapsedTimer>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace lw {

// "IfForm": answers 1 (OK) or 2 (Cancel, also the close box). Cancel undoes nothing; Changed() tells
// whether the model was changed. While the window exists logicEditorOpen is set.
class TIfForm : public QDialog {
    Q_OBJECT

public:
    // display: the facade the commands ask; derive: makes "Modify Measure" results (none: such a
    // choice adds nothing); openOn: the step selected at opening (none: the last entry).
    TIfForm(QWidget* parent, LWDisplay& display, DeriveMeasureFn derive, pMacPointType openOn = nullptr);
    ~TIfForm() override;

    LogicEditorRules& Rules() { return m_rules; }
    bool Changed() const { return m_rules.Changed(); }
    pMacPointType SelectedStep() const { return m_rules.SelectedStep(); }
    // Rebuilds both lists and the jump box from the model and sets the enabled states.
    void Refresh();
    void AdvanceResultButtonClick();
    void done(int result) override;
    void reject() override { done(kModalCancel); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildStepPanel();
    QWidget* BuildMiddlePanel();
    QWidget* BuildResultPanel();
    void Connect();
    // Runs a command through Guarded, then refreshes.
    template <typename Action>
    void Run(Action&& action);
    void FillSteps();
    void FillResults();
    void FillJumps();
    void SetStates();
    void StepChecked(QListWidgetItem* item);
    void StepDoubleClicked();
    void ResultContextMenu(const QPoint& position);

    LogicEditorRules m_rules;
    QListWidget* m_steps = nullptr;
    QListWidget* m_results = nullptr;
    QToolButton* m_stepUp = nullptr;
    QToolButton* m_deleteStep = nullptr;
    QToolButton* m_stepDown = nullptr;
    QToolButton* m_resultUp = nullptr;
    QToolButton* m_deleteResult = nullptr;
    QToolButton* m_resultDown = nullptr;
    QGroupBox* m_logicGroup = nullptr;
    QButtonGroup* m_lists = nullptr;
    QPushButton* m_addStep = nullptr;
    QPushButton* m_addResult = nullptr;
    QPushButton* m_advancedResult = nullptr;
    QCheckBox* m_showPoints = nullptr;
    QComboBox* m_jumps = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    // Since the last click on a step's box: a double click on the box is no double click on the step.
    QElapsedTimer m_checkClicked;
    GeometryKeeper m_geometry;
};

}  // namespace lw
