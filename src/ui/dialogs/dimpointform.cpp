// The dimension position dialog: which point of a dimension a picked point becomes.
#include "ui/dialogs/dimpointform.h"

#include "model/display.h"
#include "ui/dialogs/dialogparts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lw {

TDimPointForm::TDimPointForm(QWidget* parent)
    : QDialog(parent), m_choices(new QButtonGroup(this)), m_geometry(this, {})
{
    setObjectName("DimPointForm");
    setWindowTitle(tr("Point Type"));
    auto* radio = new QGroupBox(tr("Dim Position"), this);
    radio->setObjectName("Radio");
    auto* items = new QVBoxLayout(radio);
    const char* const names[] = {"StartPoint", "EndPoint", "TextPoint"};
    const QString texts[] = {tr("Start Point"), tr("End Point"), tr("Text Point")};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(texts[i], radio);
        item->setObjectName(names[i]);
        // The loop index becomes the button's id, which is what ItemIndex and SetItemIndex work
        // with: 0 for the start point, 1 for the end point, 2 for the text point. Reordering the
        // arrays changes what callers receive.
        m_choices->addButton(item, i);
        items->addWidget(item);
    }
    m_choices->setExclusive(true);
    QPushButton* ok = MakeButton(this, tr("OK"), "OkButton");
    QPushButton* cancel = MakeButton(this, tr("Cancel"), "CancelButton");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(radio);
    layout->addLayout(ButtonRow({ok, cancel}));
    resize(240, 180);
    connect(ok, &QPushButton::clicked, this, [this] { done(kModalOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Comes after the default size is set, so that resize can't overwrite what is restored here.
    m_geometry.RestorePositions();
}

int TDimPointForm::ItemIndex() const
{
    return m_choices->checkedId();
}

void TDimPointForm::SetItemIndex(int index)
{
    CheckItem(m_choices, index);
}

// QDialog sends Escape and the close box through reject(), and the Cancel button calls it too, so
// this one override gives all three the same answer. The base version would finish with
// QDialog::Rejected instead.
void TDimPointForm::reject()
{
    done(kModalCancel);
}

}  // namespace lw
