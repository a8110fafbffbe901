// The logic step editor: the condition of one logic step (a measurement between up to two bounds,
// "Always True" or an advanced condition) and its name, which follows the condition unless typed.
#pragma once

#include "model/display.h"
#include "ui/dialogs/geometrykeeper.h"
#include "ui/editors/steprules.h"

#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lw {

// "IfPointForm": answers 1 (OK: the step took the condition and the name and is of kind "If") or 2
// (Cancel: the step is as it was). Every change goes into a working copy first.
class TIfPointForm : public QDialog {
    Q_OBJECT

public:
    TIfPointForm(QWidget* parent, pMacPointType step);
    ~TIfPointForm() override;

    // Any change of a condition control or of "Always True": stores the condition, then enabling.
    void TrueCheckBoxClick();
    void NameEditChange();
    void AdvancedButtonClick();
    void OkButtonClick();
    const MacPointType& WorkingCopy() const { return m_rules.Copy(); }
    // Esc and the close box answer Cancel.
    void reject() override { done(kModalCancel); }

private:
    void BuildControls();
    void Load();
    StepControls Controls() const;
    void RunEnabling();
    std::string NameText() const;

    StepRules m_rules;
    std::vector<std::string> m_measureNames;
    bool m_loaded = false;
    QComboBox* m_highMeas = nullptr;
    QLineEdit* m_highDiv = nullptr;
    QLineEdit* m_highEnd = nullptr;
    QComboBox* m_op2 = nullptr;
    QComboBox* m_meas = nullptr;
    QComboBox* m_op1 = nullptr;
    QComboBox* m_lowMeas = nullptr;
    QLineEdit* m_lowDiv = nullptr;
    QLineEdit* m_lowEnd = nullptr;
    std::vector<QWidget*> m_conditionControls;
    QLineEdit* m_nameEdit = nullptr;
    QCheckBox* m_trueBox = nullptr;
    QPushButton* m_advanced = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    GeometryKeeper m_geometry;
};

}  // namespace lw
