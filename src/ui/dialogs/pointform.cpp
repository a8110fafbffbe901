// The vertex dialog: the kind, notch and notch direction of an object's vertex; insert or delete it.
#include "ui/dialogs/pointform.h"

#include "model/display.h"
#include "ui/dialogs/dialogparts.h"
#include "ui/qttext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lw {

namespace {

// The results of the two buttons beside OK and Cancel.
constexpr int kModalInsert = 3;
// The caller tells the four buttons apart by the result alone, so this must differ from OK, Cancel
// and kModalInsert.
constexpr int kModalDelete = 4;

}  // namespace

TPointForm::TPointForm(QWidget* parent)
    : QDialog(parent),
      m_kindGroup(new QGroupBox(tr("Point Type"), this)),
      m_kinds(new QButtonGroup(this)),
      m_notch(new QComboBox(this)),
      m_notchDir(new QCheckBox(tr("Notch Direction"), this)),
      m_insert(MakeButton(this, tr("Insert"), "InsertButton")),
      m_delete(MakeButton(this, tr("Delete"), "DeleteButton")),
      m_geometry(this, {})
{
    setObjectName("PointForm");
    setWindowTitle(tr("Connection"));
    m_kindGroup->setObjectName("PointTypeGroup");
    // SetKinds adds its radio items through layout(), which would be null without this empty
    // layout.
    new QVBoxLayout(m_kindGroup);
    // The group is still empty when adjustSize() runs below, so this holds room for the kinds that
    // come later.
    m_kindGroup->setMinimumWidth(160);
    m_notch->setObjectName("NotchCombo");
    // ORDER NOTCH-KINDS: the model's notch kinds 0 to 5.
    for (const QString& kind :
         {tr("None"), tr("Notch"), tr("Dbl notch"), tr("Tab"), tr("Wide Tab"), tr("Button hole")})
        m_notch->addItem(kind);
    m_notchDir->setObjectName("NotchDir");
    QPushButton* ok = MakeButton(this, tr("OK"), "OkButton");
    QPushButton* cancel = MakeButton(this, tr("Cancel"), "CancelButton");
    auto* notch = new QGridLayout;
    notch->addWidget(new QLabel(tr("Notch "), this), 0, 0);
    notch->addWidget(m_notch, 0, 1);
    notch->addWidget(m_notchDir, 1, 1);
    notch->setRowStretch(2, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_kindGroup);
    middle->addLayout(notch);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle);
    layout->addLayout(ButtonRow({ok, cancel, m_insert, m_delete}));
    connect(ok, &QPushButton::clicked, this, [this] { done(kModalOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Insert and Delete only end the dialog with their own result; the vertex itself is not
    // touched here.
    connect(m_insert, &QPushButton::clicked, this, [this] { done(kModalInsert); });
    connect(m_delete, &QPushButton::clicked, this, [this] { done(kModalDelete); });
    // Has to wait until the buttons exist, because OrderTabs looks them up by object name.
    OrderTabs();
    adjustSize();
    m_geometry.RestorePositions();
}

// Tab walks the notch and then the buttons as they stand, from OK on.
void TPointForm::OrderTabs()
{
    std::vector<QWidget*> order;
    order.push_back(m_notch);
    order.push_back(m_notchDir);
    for (const char* name : {"OkButton", "CancelButton", "InsertButton", "DeleteButton"})
        order.push_back(findChild<QPushButton*>(name));
    // Links each widget to the one before it, so six widgets need five links, starting with the
    // notch list and the direction box.
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Replaces the whole set and with it any earlier choice, so call it before SetKindIndex. Ids
// restart at 0 and match positions in texts: three texts get ids 0, 1 and 2.
void TPointForm::SetKinds(const std::vector<std::string>& texts)
{
    // buttons() returns a list of its own, so deleting during the loop is fine; a deleted button
    // also leaves its group and layout.
    for (QAbstractButton* item : m_kinds->buttons()) delete item;
    int id = 0;
    for (const std::string& text : texts) {
        auto* item = new QRadioButton(ToQt(text), m_kindGroup);
        m_kinds->addButton(item, id++);
        m_kindGroup->layout()->addWidget(item);
    }
}

std::vector<std::string> TPointForm::Kinds() const
{
    std::vector<std::string> texts;
    // Relies on the gapless ids given by SetKinds: the walk stops at the first id without a
    // button, which is 3 after three kinds.
    for (int id = 0; QAbstractButton* item = m_kinds->button(id); ++id) texts.push_back(FromQt(item->text()));
    return texts;
}

// The radio items follow their group box, while KindIndex still reports the chosen one.
void TPointForm::SetKindsEnabled(bool enabled)
{
    m_kindGroup->setEnabled(enabled);
}

void TPointForm::SetKindIndex(int index)
{
    CheckItem(m_kinds, index);
    // button() gives null for an index without an item, so the focus then stays where it was.
    if (QAbstractButton* item = m_kinds->button(index)) item->setFocus();  // the dialog opens on it
}

int TPointForm::KindIndex() const
{
    return m_kinds->checkedId();
}

void TPointForm::SetNotch(int notch)
{
    // The list has six entries, so 5 chooses the last one, while 6 or -1 leaves the list without a
    // choice and Notch() then returns -1.
    m_notch->setCurrentIndex(notch >= 0 && notch < m_notch->count() ? notch : -1);
}

int TPointForm::Notch() const
{
    return m_notch->currentIndex();
}

void TPointForm::SetNotchDir(bool ticked)
{
    m_notchDir->setChecked(ticked);
}

bool TPointForm::NotchDir() const
{
    return m_notchDir->isChecked();
}

// Only input is blocked; Notch() and NotchDir() still return the values set before.
void TPointForm::SetNotchEnabled(bool enabled)
{
    m_notch->setEnabled(enabled);
    m_notchDir->setEnabled(enabled);
}

void TPointForm::SetInsertEnabled(bool enabled)
{
    m_insert->setEnabled(enabled);
}

void TPointForm::SetDeleteEnabled(bool enabled)
{
    m_delete->setEnabled(enabled);
}

// Gives Escape and the close box the same result as the Cancel button, where QDialog's own
// reject() would give 0.
void TPointForm::reject()
{
    done(kModalCancel);
}

}  // namespace lw
