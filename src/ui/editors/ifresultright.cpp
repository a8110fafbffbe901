// The cascade options of a logic result.
#include "ui/editors/ifresultright.h"

#include "foundation/numbers.h"
#include "model/items.h"
#include "model/project.h"
#include "ui/dialogs/dialogparts.h"
#include "ui/guarded.h"
#include "ui/qttext.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lw {

namespace {

// Edits two settings together: a result's own cascade override, stored as a number under the key
// below, and the project-wide default WaterfallIf. The constructor loads both into check boxes,
// and only OkButtonClick writes them back, so Cancel and Esc just close the dialog. CascadeState
// and CascadeValue translate between the stored number and the three-state box. The key has to
// stay the same text that LogicEditorRules::CascadeResult reads when it looks for a change.
const std::string kWaterfallKey = "WaterFall";

}  // namespace

// The fraction is dropped before the choice: 1.9 becomes 1 and shows ticked, -0.5 becomes 0 and
// shows grey. An unexpected 7 also shows grey, and OK then stores 0 in its place.
Qt::CheckState CascadeState(double waterfall)
{
    switch (TruncToInt32(waterfall)) {
        case 1:
            return Qt::Checked;
        case 2:
            return Qt::Unchecked;
        default:
            return Qt::PartiallyChecked;  // 0, or a value a hand-edited file gave
    }
}

// Unticked has to be 2 and not 0, because 0 already means that the result follows the project's
// default.
double CascadeValue(Qt::CheckState state)
{
    switch (state) {
        case Qt::Checked:
            return 1;
        case Qt::Unchecked:
            return 2;
        default:
            return 0;
    }
}

std::string CascadeExplanation()
{
    return "CAUTION!\n"
           "\n"
           "This form contains advanced features that should  NOT be changed without\n"
           "understanding the consequences!\n"
           "They can CHANGE your results.\n"
           "\n"
           "By default normally Loomwise will Recalculate All Measures dependant\n"
           "on this measure (Recalculate All checked).\n"
           "\n"
           "Loomwise also gives you the option to NOT Recalculate All dependent\n"
           "Measures (Recalculate All UNchecked).\n"
           "\n"
           "Either choice can be overridden for any single result by checking the box\n"
           "\"Cascade this (Override decision above)\".\n"
           "\n"
           "There are 3 states for the Override decision check box:\n"
           "grayed out checked:  Ignore this value even though checked\n"
           "checked:                   Recalculate this individual result\n"
           "unchecked:               Do Not Recalculate this individual result\n"
           "\n"
           "An asterisk (*) in front of a result's name in the logic editor means that no recalculation "
           "will\n"
           "occur.\n"
           " ";
}

// A null result is accepted: the override box then stays unticked, and OK stores only the
// project's default.
TIfResultRight::TIfResultRight(QWidget* parent, pLoomwiseRoot result)
    : QDialog(parent), m_result(std::move(result)), m_geometry(this, {})
{
    setObjectName("IfResultRight");
    setWindowTitle(tr("Recalcuate Cascade Measures"));
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName("Memo1");
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setPlainText(ToQt(CascadeExplanation()));
    auto* line = new QLabel(QString(60, QChar('_')), this);
    line->setObjectName("Label1");
    m_global = new QCheckBox(tr("Cascade (Recalculate All Dependent Measures for all results )"), this);
    m_global->setObjectName("Global");
    m_override = new QCheckBox(tr("Cascade this (Override decision above)"), this);
    m_override->setObjectName("CheckBox1");
    m_override->setTristate(true);
    QPushButton* ok = MakeButton(this, tr("Ok"), "OkButton");
    QPushButton* cancel = MakeButton(this, tr("Cancel"), "CancelButton");
    QHBoxLayout* buttons = ButtonRow({ok, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo, 1);
    layout->addWidget(line);
    layout->addWidget(m_global);
    layout->addWidget(m_override);
    layout->addLayout(buttons);
    resize(620, 520);
    // A result without the constant reads as 0.0 and so opens grey.
    if (m_result) m_override->setCheckState(CascadeState(m_result->GetConstant(kWaterfallKey, 0.0)));
    const LoomwiseDataClass* project = ProjectIfAny();
    // The flag has the opposite sense of the box: WaterfallIf set means no cascade, so the box
    // shows its negation. Without a project the box is unticked.
    m_global->setChecked(project && !project->WaterfallIf);
    connect(ok, &QPushButton::clicked, this, [this] { Guarded([this] { OkButtonClick(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(kModalCancel); });
    m_geometry.RestorePositions();
}

void TIfResultRight::OkButtonClick()
{
    if (m_result) m_result->SetConstant(kWaterfallKey, CascadeValue(m_override->checkState()));
    // Negated again to match the constructor. This default belongs to the project, so it reaches
    // beyond the result being edited.
    if (LoomwiseDataClass* project = ProjectIfAny()) project->WaterfallIf = !m_global->isChecked();
    done(kModalOk);
}

}  // namespace lw
