// The choice window of the logic editor's "New Adv Result".
#include "ui/editors/ifadvancedchoiceform.h"

#include "model/definitions.h"
#include "model/measures.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"
#include "ui/dialogs/dialogparts.h"
#include "ui/guarded.h"
#include "ui/qttext.h"
#include "ui/shownrows.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lw {

// Asks which kind of advanced result to make and, for two of the three kinds, which measurement or
// point to start from. Choosing a kind runs TypeGroupClick, which refills the list with the names
// from AdvancedChoiceItems. The window changes nothing in the project: its caller reads Choice,
// Position and Text once it has closed. Position counts among the names offered, not among all
// measurements or points of the project.
std::vector<std::string> AdvancedChoiceItems(int choice, const LoomwiseDataClass& project,
                                             const StyleTree* style)
{
    // Stays empty for choice 2, and for choice 1 when there is no current style.
    std::vector<std::string> names;
    if (choice == 0) {
        for (const pMeasureType& measure : project.Measurements)
            if (measure && measure->Type != kNoneName) names.push_back(measure->Name);
    } else if (choice == 1 && style) {
        bool first = true;
        for (const pMacPointType& point : style->Data.Points) {
            // The exchange gives true for the first entry only and comes first in the test, so
            // that entry is dropped even if it is null. From Start, P1, a logic step and P2 the
            // list gets P1 at position 0 and P2 at position 1.
            if (!std::exchange(first, false) && point && !point->IsIf()) names.push_back(point->Name);
        }
    }
    return names;
}

TIfAdvancedChoiceForm::TIfAdvancedChoiceForm(QWidget* parent)
    : QDialog(parent), m_types(new QButtonGroup(this)), m_geometry(this, {})
{
    setObjectName("IfAdvancedChoiceForm");
    setWindowTitle(tr("Advanced Result"));
    auto* group = new QGroupBox(this);
    group->setObjectName("TypeGroup");
    auto* groupLayout = new QVBoxLayout(group);
    const char* captions[] = {"Modify Measure", "Modify Point", "Add Code Point"};
    // The button ids are the choice numbers that Choice returns and AdvancedChoiceItems expects,
    // so the order of the captions matters.
    for (int id = 0; id < 3; ++id) {
        auto* button = new QRadioButton(tr(captions[id]), group);
        m_types->addButton(button, id);
        groupLayout->addWidget(button);
    }
    // Checking a button in code emits no idClicked, so the list is first filled by the direct call
    // of TypeGroupClick below.
    m_types->button(0)->setChecked(true);
    m_itemLabel = new QLabel(tr("Point/Measure List"), this);
    m_itemLabel->setObjectName("ItemLabel");
    m_items = new QListWidget(this);
    m_items->setObjectName("ItemList");
    QPushButton* ok = MakeButton(this, tr("Ok"), "BitBtn1");
    QPushButton* cancel = MakeButton(this, tr("Cancel"), "BitBtn2");
    QHBoxLayout* buttons = ButtonRow({ok, cancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_itemLabel);
    layout->addWidget(m_items, 1);
    layout->addLayout(buttons);
    resize(300, 380);
    connect(ok, &QPushButton::clicked, this, [this] { done(kModalOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(kModalCancel); });
    connect(m_types, &QButtonGroup::idClicked, this, [this] { Guarded([this] { TypeGroupClick(); }); });
    connect(m_items, &QListWidget::itemDoubleClicked, this, [this] { done(kModalOk); });
    TypeGroupClick();
    m_geometry.RestorePositions();
}

void TIfAdvancedChoiceForm::TypeGroupClick()
{
    // Cleared before the project is looked up, so that no names of the former kind stay when there
    // is no project.
    m_items->clear();
    const int choice = Choice();
    const bool listed = choice != 2;
    m_items->setEnabled(listed);
    m_itemLabel->setEnabled(listed);
    const LoomwiseDataClass* project = ProjectIfAny();
    if (!project) return;
    for (const std::string& name : AdvancedChoiceItems(choice, *project, project->CurrentStyle()))
        NewShownRow(name, m_items);
    // A first entry is preselected, so OK at once has something to start from; with an empty list
    // Position stays -1.
    if (m_items->count() > 0) m_items->setCurrentRow(0);
}

int TIfAdvancedChoiceForm::Choice() const
{
    // checkedId is -1 when no button is checked, which counts as the first kind.
    return m_types->checkedId() < 0 ? 0 : m_types->checkedId();
}

int TIfAdvancedChoiceForm::Position() const
{
    // A row can be current without being selected, so both are tested; a deselected entry counts
    // as no choice.
    return m_items->currentItem() && m_items->currentItem()->isSelected() ? m_items->currentRow() : -1;
}

std::string TIfAdvancedChoiceForm::Text() const
{
    const int position = Position();
    // item(-1) is null and must not be dereferenced, hence the test first.
    return position < 0 ? std::string() : WholeText(*m_items->item(position));
}

}  // namespace lw
