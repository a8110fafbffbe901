// The vertex dialog: the kind, notch and notch direction of an object's vertex; insert or delete it.
#pragma once

#include "ui/dialogs/geometrykeeper.h"

#include <QDialog>

#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace lw {

// "PointForm" ("Connection"): the group "PointTypeGroup" ("Point Type") of the vertex kinds the caller
// gives, "NotchCombo" with the notch kinds 0 to 5, the check box "NotchDir" and the buttons OK (1),
// Cancel (2; also Escape and the close box), "Insert" (3) and "Delete" (4). The dialog has no rules of
// its own: the caller fills, enables and reads it.
class TPointForm : public QDialog {
    Q_OBJECT

public:
    explicit TPointForm(QWidget* parent = nullptr);

    // The kinds' texts, one radio item each, none chosen.
    void SetKinds(const std::vector<std::string>& texts);
    std::vector<std::string> Kinds() const;
    void SetKindsEnabled(bool enabled);
    void SetKindIndex(int index);  // out of range: none chosen
    int KindIndex() const;         // -1 while none is chosen

    void SetNotch(int notch);  // 0 none .. 5 button hole; out of range: no entry
    int Notch() const;         // -1 without an entry
    void SetNotchDir(bool ticked);
    bool NotchDir() const;
    // The notch list and the direction together.
    void SetNotchEnabled(bool enabled);

    void SetInsertEnabled(bool enabled);
    void SetDeleteEnabled(bool enabled);

    // The style window's pick mode while the dialog is open; the dialog only keeps it.
    void SetPickMode(int mode) { m_pickMode = mode; }
    int PickMode() const { return m_pickMode; }

    void reject() override;

private:
    void OrderTabs();

    QGroupBox* m_kindGroup;
    QButtonGroup* m_kinds;
    QComboBox* m_notch;
    QCheckBox* m_notchDir;
    QPushButton* m_insert;
    QPushButton* m_delete;
    int m_pickMode = 0;
    GeometryKeeper m_geometry;
};

}  // namespace lw
