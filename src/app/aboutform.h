// The About box: the program's version, build number and build date, and the versions of the two
// loaded widget-definition lists.
#pragma once

#include "ui/dialogs/geometrykeeper.h"

#include <QDialog>

class QLabel;

namespace lw {

// "AboutForm" ("About"), 199 x 421: shown modally and deleted by its caller.
class TAboutForm : public QDialog {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent);

    // The widget-list versions and the program's version and build, as the box is shown.
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_version;
    QLabel* m_build;
    QLabel* m_pointVersion;
    QLabel* m_measureVersion;
    GeometryKeeper m_geometry;
};

// The About command: the box, shown modally, then deleted.
void ShowAboutBox();

// The program's picture in the About box, drawn in code.
QPixmap DrawProgramPicture(int size);

}  // namespace lw
