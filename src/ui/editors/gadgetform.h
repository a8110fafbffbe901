// The Manage Widget dialog: the user's widget packages, their widgets and details, import and delete.
#pragma once

#include "ui/dialogs/geometrykeeper.h"

#include <QDialog>

#include <memory>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace lw {

class DefinitionClass;
class FileDialogs;

// "GadgetForm" ("Manage Widget"): every change takes effect at once in the widget-definition lists;
// "Ok" (1) and the close box only close it. A definition it deletes first leaves the "Add..." menus.
class TGadgetForm : public QDialog {
    Q_OBJECT

public:
    explicit TGadgetForm(QWidget* parent);
    ~TGadgetForm() override;

    // --- Handlers (public for the tests) ---
    void FillPackages();
    void PackageListClick();
    void GadgetListClick();
    void ImportClick();
    void DeleteButtonClick();

private:
    FileDialogs& Dialogs();
    std::string SelectedPackage() const;
    std::string SelectedWidget() const;

    QListWidget* m_packages;
    QListWidget* m_gadgets;
    QLabel* m_packageVersion;
    QLabel* m_widgetVersion;
    QPlainTextEdit* m_description;
    QRadioButton* m_measure;
    QRadioButton* m_point;
    QPushButton* m_delete;
    std::unique_ptr<FileDialogs> m_ownDialogs;
    GeometryKeeper m_geometry;
};

// Takes the definition's entries out of the "Add..." list and deletes their menu items.
void RemoveDefinitionMenuItems(const DefinitionClass& definition);

}  // namespace lw
