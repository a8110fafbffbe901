// The rename dialog: a new name, checked while it is typed.
#pragma once

#include "ui/dialogs/dialogrules.h"
#include "ui/dialogs/geometrykeeper.h"

#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace lw {

// "RenameForm" ("Name"): the edit box "Edit" ("New Name:") holding the current name, wholly selected
// so that typing replaces it, OK (1) and Cancel
// (2; also Escape and the close box). Characters that names may not hold never get in, typed or
// pasted. OK is enabled without a name check, for the current name, and for a name the check accepts.
class TRenameForm : public QDialog {
    Q_OBJECT

public:
    TRenameForm(QWidget* parent, NameCheck check, const std::string& currentName);

    std::string Text() const;
    void EditChange();
    void reject() override;

private:
    NameCheck m_check;
    std::string m_currentName;
    QLineEdit* m_edit;
    QPushButton* m_ok;
    GeometryKeeper m_geometry;
};

}  // namespace lw
