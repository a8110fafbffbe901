// The prompted measurements window: the measurements the macro asks the wearer for (kinds STATIC and
// CONDITIONAL) with their values, notes and pictures, their order, and the master measurement tables.
#pragma once

#include "ui/dialogs/geometrykeeper.h"
#include "ui/editors/measuretablelogic.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace lw {

class FileDialogs;
class MeasureType;
class MeasurementTableType;

// "MeasureTableForm" ("Prompted Measurements"). The measurement list's ticks mark the members of the
// current table. A measurement held by a table is edited only while that table is current and
// unlocked; Save stores the shown measurement, New adds one. Tables are made, saved (which locks
// them), imported, locked and deleted here; a table that was saved or imported warns before it is
// unlocked. Every way of closing asks to save the shown measurement and deletes the unused "New"
// measurements of value 0 that this window made.
class TMeasureTableForm : public QDialog {
    Q_OBJECT

public:
    TMeasureTableForm(QWidget* parent, const std::string& measurementName);
    ~TMeasureTableForm() override;

    // --- Handlers ---
    void MeasurementListClick();
    void MeasurementListClickCheck(QListWidgetItem* item);
    void MeasurementUpButtonClick() { MoveSelected(-1); }
    void MeasurementDownButtonClick() { MoveSelected(1); }
    void DeleteMeasureButtonClick();
    void CheckGray() { UpdateControls(); }
    void PictMemoChange() { UpdateControls(); }
    void PictureEditClick();
    void DeletePictureButtonClick();
    void NewMeasureButton1Click();
    void SaveButtonClick();
    void ChangeName1Click();
    void ChangeType1Click();
    void TableComboClick(int index);
    void TableComboKeyUp();
    void TableComboExit();
    void LockTableClick();
    void DeleteTableButtonClick();
    void NewTableButtonClick();
    void SaveTableButtonClick();
    void ImportTableButtonClick();
    void CloseButtonClick();

    // The table at the combo's current position; null when none.
    MeasurementTableType* CurrentTable() const;
    // The measurements New made while the window is open.
    const std::vector<std::shared_ptr<MeasureType>>& MadeMeasures() const { return m_made; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void ConnectControls();
    void FillMeasurementList(const std::string& name);
    void FillTableCombo();
    void SelectTable(int index);
    void ShowTable(MeasurementTableType* table);
    void StoreTableMembership(MeasurementTableType* table);
    void RefreshChecks();
    void ShowSelected();
    void ShowMeasurement();
    void ShowName(const std::string& name);
    std::string NameEdited() const;
    void ShowPicture(const std::string& path);
    MeasureEdits Edits() const;
    std::shared_ptr<MeasureType> MeasureOfEntry(int entry) const;
    int Entry(int entry) const;
    bool MeasurementChanged(int entry) const;
    bool MeasurementValid(int entry) const;
    bool CanSave(int entry) const { return MeasurementValid(entry) && MeasurementChanged(entry); }
    bool AskSaveMeasurement(int entry);
    void SaveMeasurement(int entry);
    // Stores the shown measurement when it changed; false, with the message, when it cannot be.
    bool StoreChangedMeasurement();
    void SavePictureAndNotes(MeasureType& measure);
    void ApplyListOrder();
    void MoveSelected(int step);
    void SelectRow(int row);
    bool Locked() const;
    void UpdateControls();
    void FormClose();
    FileDialogs& Dialogs();

    QListWidget* m_list = nullptr;
    QMenu* m_options = nullptr;
    QLabel* m_measurementLabel = nullptr;
    QLabel* m_inTableLabel = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    QToolButton* m_deleteMeasure = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_valueLabel = nullptr;
    QLineEdit* m_value = nullptr;
    QCheckBox* m_dependent = nullptr;
    QLabel* m_pictureLabel = nullptr;
    QLineEdit* m_picture = nullptr;
    QToolButton* m_deletePicture = nullptr;
    QFrame* m_panel = nullptr;
    QLabel* m_pictureBox = nullptr;
    QLabel* m_pictMemoLabel = nullptr;
    QPlainTextEdit* m_pictMemo = nullptr;
    QLabel* m_notesLabel = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QPushButton* m_newMeasure = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_change = nullptr;
    QLabel* m_tableLabel = nullptr;
    QComboBox* m_tableCombo = nullptr;
    QCheckBox* m_lock = nullptr;
    QToolButton* m_deleteTable = nullptr;
    QLabel* m_tableForLabel = nullptr;
    QLineEdit* m_tableTitle = nullptr;
    QPushButton* m_newTable = nullptr;
    QPushButton* m_saveTable = nullptr;
    QPushButton* m_importTable = nullptr;
    QPushButton* m_close = nullptr;

    int m_currentTableIndex = -1;
    int m_previousIndex = -1;
    std::string m_newPictureFile;
    std::string m_shownPictureMemo;
    std::string m_shownName;  // whole, where the name box holds no more than its maximum length
    bool m_fillingTable = false;
    bool m_rowChangedByPress = false;
    bool m_closed = false;
    std::vector<std::shared_ptr<MeasureType>> m_made;
    std::unique_ptr<FileDialogs> m_ownDialogs;
    GeometryKeeper m_geometry;
};

}  // namespace lw
