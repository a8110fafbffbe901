// The translation window: the texts that the macro shows, one column per language, the base texts
// copied into a language, and the table exchanged with ".trf" files.
#pragma once

#include "app/translationfile.h"
#include "ui/dialogs/geometrykeeper.h"

#include <QDialog>

#include <string>

class QComboBox;
class QTableWidget;

namespace lw {

class MainWindowServices;

// "TranslateForm" ("Language Translation"). Making it appends the project's texts that the base word
// list lacks, even when the window is cancelled later. The grid "LangGrid" has the column "Base
// Language" (read-only) and one column per language; a row per base word. OK stores the cells that
// are not empty and answers 1; Cancel answers 2. "Export..." writes the grid as it stands; "Import..."
// fills the grid from a file, and the project takes it only on OK.
class TTranslateForm : public QDialog {
    Q_OBJECT

public:
    explicit TTranslateForm(QWidget* parent = nullptr);

    // Fills the grid from the base word list and the translations; runs once, when first shown.
    void FormShow();
    void OkButtonClick();
    // Every empty cell of the language chosen under "Copy base language to:" takes its row's base text.
    void CopyButtonClick();
    // A failed write raises FileError.
    void ExportButtonClick();
    void ImportButtonClick();

    // A new last row holding the word in the base column.
    void AddWordRow(const std::string& word);
    void SetGridTranslation(const std::string& language, const std::string& word, const std::string& text);
    // The grid's texts, the headers included, and the cells of the language columns set from a table.
    TranslationTable GridTable() const;
    void SetGridCells(const TranslationTable& table);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTableWidget* m_grid;
    QComboBox* m_language;
    bool m_filled = false;
    GeometryKeeper m_geometry;
};

// The translation window while it is shown, else null.
extern TTranslateForm* TranslateForm;

// Writes the table to the file at path as Export writes it, replacing the file whole or not at all as
// every file is written; a failed write raises FileError with the reason and leaves the file as it was.
void ExportTranslationFile(const std::string& path, const TranslationTable& table);

// Settings > "Language &Translation...": the window, shown modally; unless it ends with Cancel the
// project is marked modified.
void TranslationButtonClick(MainWindowServices& main);

}  // namespace lw
