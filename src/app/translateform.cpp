// The translation window: the grid of the base texts and their translations, copying base texts into
// a language, export and import of ".trf" files, and the main window's command that opens it.
#include "app/translateform.h"

#include "app/mainwindow.h"
#include "foundation/folders.h"
#include "foundation/textfiles.h"
#include "model/display.h"
#include "model/project.h"
#include "model/translations.h"
#include "ui/dialogs/dialogparts.h"
#include "ui/guarded.h"
#include "ui/qttext.h"
#include "ui/seams.h"
#include "ui/textfilters.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace lw {

// Lets the user edit the project's translations in a grid with one row for each base text and one
// column for each language. The constructor first adds missing texts to the base list, and the
// first show fills the grid from the project. From then on the grid holds the working copy:
// copying, importing and exporting touch only it, and OK alone writes its cells back to the
// project. A TranslationTable carries the cells between grid, file and project, and
// TranslationButtonClick runs the dialog and marks the project as modified unless it was
// cancelled.
TTranslateForm* TranslateForm = nullptr;

namespace {

// Column 0 holds the base text, so language i sits in column i + 1; the loops over translations
// start at 1 for this reason.
constexpr int kColumns = kLanguageCount + 1;
constexpr int kColumnWidth = 111;
constexpr int kRowHeight = 24;
constexpr const char* kCaption = "Language Translation";
const QString kFilters = QStringLiteral("Translation File (*.trf);;All (*)");

std::string TranslationsFolder()
{
    return PersonalSubFolderPath(kTranslationsFolder);
}

// The project's texts that the base word list lacks go to its end, in their order.
void AppendNewWords(LoomwiseDataClass& project)
{
    for (const std::string& word : project.CollectWords()) {
        // Fetched anew for each word, so that a word added earlier in this loop already counts as
        // known.
        const std::vector<std::string>& known = project.Languages.Original();
        if (std::find(known.begin(), known.end(), word) == known.end())
            project.Languages.SetWord(kOriginalLanguage, word, word);
    }
}

std::optional<std::string> ChooseFile(const FileDialogRequest& request)
{
    // Without a main window there is nothing to show the dialog; the callers take the empty answer
    // like a cancelled choice and do nothing.
    if (!Form1) return std::nullopt;
    return Form1->Dialogs().Choose(request);
}

}  // namespace

TTranslateForm::TTranslateForm(QWidget* parent)
    : QDialog(parent),
      m_grid(new QTableWidget(0, kColumns, this)),
      m_language(new QComboBox(this)),
      m_geometry(this, {})
{
    setObjectName("TranslateForm");
    setWindowTitle(tr("Language Translation"));
    setToolTip(tr("Language Translation"));
    EnsureDirectory(TranslationsFolder());
    // Must come before FormShow reads the base list, or the new texts would get no row.
    AppendNewWords(*GetProject());

    m_grid->setObjectName("LangGrid");
    QStringList headers{tr("Base Language")};
    // The header texts are also the language names that OkButtonClick passes to SetWord, so
    // changing them changes where translations are stored. The combo box is filled in the same
    // order, which lets CopyButtonClick turn its index into a column.
    for (int i = 0; i < kLanguageCount; ++i) {
        headers << ToQt(LanguageVector::LanguageName(i));
        m_language->addItem(ToQt(LanguageVector::LanguageName(i)));
    }
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_language->setObjectName("Language");
    KeepEditorsToFileCharacters(m_grid);
    auto* label = new QLabel(tr("Copy base language to:"), this);
    label->setObjectName("Label1");
    QPushButton* copy = MakeButton(this, tr("Copy"), "CopyButton");
    QPushButton* ok = MakeButton(this, tr("OK"), "OkButton");
    QPushButton* cancel = MakeButton(this, tr("Cancel"), "BitBtn2");
    QPushButton* exportButton = MakeButton(this, tr("Export..."), "ExportButton");
    QPushButton* importButton = MakeButton(this, tr("Import..."), "ImportButton");

    auto* copyRow = new QHBoxLayout;
    copyRow->addWidget(label);
    copyRow->addWidget(m_language);
    copyRow->addWidget(copy);
    copyRow->addStretch();
    copyRow->addWidget(exportButton);
    copyRow->addWidget(importButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(copyRow);
    layout->addLayout(ButtonRow({ok, cancel}));
    resize(kColumns * kColumnWidth + 60, 440);

    connect(ok, &QPushButton::clicked, this, [this] { Guarded([this] { OkButtonClick(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(copy, &QPushButton::clicked, this, [this] { CopyButtonClick(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { Guarded([this] { ExportButtonClick(); }); });
    connect(importButton, &QPushButton::clicked, this, [this] { Guarded([this] { ImportButtonClick(); }); });
    m_geometry.RestorePositions();
}

void TTranslateForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Guarded([this] { FormShow(); });
}

void TTranslateForm::FormShow()
{
    // A dialog can get more than one show event. The flag is set before the filling starts, so a
    // later show neither adds the rows twice nor overwrites edits.
    if (std::exchange(m_filled, true)) return;
    const LoomwiseDataClass& project = *GetProject();
    for (const std::string& word : project.Languages.Original()) AddWordRow(word);
    for (int column = 1; column < kColumns; ++column) {
        const std::string& language = LanguageVector::LanguageName(column - 1);
        for (int row = 0; row < m_grid->rowCount(); ++row) {
            const std::string word = FromQt(m_grid->item(row, 0)->text());
            const std::string text = project.Translate(language, word);
            // A translation equal to its base text gets no item: the cell stays blank, and
            // CopyButtonClick treats it as still to be filled.
            if (text != word) m_grid->setItem(row, column, new QTableWidgetItem(ToQt(text)));
        }
    }
    m_language->setCurrentIndex(0);
}

void TTranslateForm::AddWordRow(const std::string& word)
{
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    auto* base = new QTableWidgetItem(ToQt(word));
    // The base text is the key under which OkButtonClick stores the row's translations, so it must
    // not be edited here. The row's other cells have no item yet, and code reading them has to
    // expect null.
    base->setFlags(base->flags() & ~Qt::ItemIsEditable);
    m_grid->setItem(row, 0, base);
}

// Takes a snapshot of the grid as it stands, edits included. A cell without an item becomes an
// empty text, so each row has exactly kColumns cells; OkButtonClick indexes them without a check
// because of this.
TranslationTable TTranslateForm::GridTable() const
{
    TranslationTable table;
    for (int column = 0; column < kColumns; ++column)
        table.header.push_back(FromQt(m_grid->horizontalHeaderItem(column)->text()));
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        std::vector<std::string>& cells = table.rows.emplace_back();
        for (int column = 0; column < kColumns; ++column) {
            const QTableWidgetItem* item = m_grid->item(row, column);
            cells.push_back(item ? FromQt(item->text()) : std::string());
        }
    }
    return table;
}

// Rows are matched by position, not by base text, so the table must keep the row order GridTable
// gave it. Column 0 is never written, and surplus rows or cells are ignored. An empty text clears
// an existing item but does not create one.
void TTranslateForm::SetGridCells(const TranslationTable& table)
{
    for (int row = 0; row < m_grid->rowCount() && row < static_cast<int>(table.rows.size()); ++row) {
        const std::vector<std::string>& cells = table.rows[static_cast<size_t>(row)];
        for (int column = 1; column < kColumns && column < static_cast<int>(cells.size()); ++column) {
            const QString text = ToQt(cells[static_cast<size_t>(column)]);
            if (QTableWidgetItem* item = m_grid->item(row, column))
                item->setText(text);
            else if (!text.isEmpty())
                m_grid->setItem(row, column, new QTableWidgetItem(text));
        }
    }
}

void TTranslateForm::SetGridTranslation(const std::string& language, const std::string& word,
                                        const std::string& text)
{
    TranslationTable table = GridTable();
    // The qualifier picks the free function; the member of the same name would otherwise hide it.
    lw::SetGridTranslation(table, language, word, text);
    SetGridCells(table);
}

void TTranslateForm::OkButtonClick()
{
    LanguageVector& languages = GetProject()->Languages;
    const TranslationTable table = GridTable();
    // Blank cells are passed on too, as empty texts, so that a translation the user cleared also
    // reaches the project. If a call throws, done() is not reached and the dialog stays open.
    for (int column = 1; column < kColumns; ++column)
        for (const std::vector<std::string>& cells : table.rows)
            languages.SetWord(table.header[static_cast<size_t>(column)], cells.front(),
                              cells[static_cast<size_t>(column)]);
    done(kModalOk);
}

void TTranslateForm::CopyButtonClick()
{
    // With nothing selected the index is -1, which gives column 0, and the check below keeps the
    // base texts from being copied onto themselves.
    const int column = m_language->currentIndex() + 1;
    if (column < 1 || column >= kColumns) return;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const QTableWidgetItem* cell = m_grid->item(row, column);
        // Only blank cells are filled; a translation already there is kept. setItem deletes the
        // blank item it replaces.
        if (cell && !cell->text().isEmpty()) continue;
        m_grid->setItem(row, column, new QTableWidgetItem(m_grid->item(row, 0)->text()));
    }
}

void TTranslateForm::ExportButtonClick()
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.dialogName = "SaveDialog";
    request.filters = kFilters;
    request.folder = TranslationsFolder();
    request.defaultSuffix = QStringLiteral("trf");
    const std::optional<std::string> path = ChooseFile(request);
    if (!path) return;
    // Writes what the grid shows now, including edits not yet confirmed with OK.
    ExportTranslationFile(*path, GridTable());
}

void TTranslateForm::ImportButtonClick()
{
    const std::optional<std::string> path =
        ChooseFile(OpenFileRequest("OpenDialog", kFilters, TranslationsFolder(), QStringLiteral("trf")));
    if (!path) return;
    // The file is merged into a snapshot of the grid, which then goes back row by row; the project
    // sees the result only after OK.
    TranslationTable table = GridTable();
    const std::optional<int> unmatched = ImportTranslationFile(*path, table);
    if (!unmatched) return;  // a file that cannot be read: nothing
    SetGridCells(table);
    // One report for all lines that found no row, once the grid shows what was imported.
    if (*unmatched > 0 && theDisplay) theDisplay->ShowMessage(UnmatchedRowsMessage(*unmatched), kCaption);
}

// Qt sends Escape and the window's close button here as well, so each of these ways out ends with
// the one code that TranslationButtonClick compares against.
void TTranslateForm::reject()
{
    done(kModalCancel);
}

void ExportTranslationFile(const std::string& path, const TranslationTable& table)
{
    WriteTextFile(path, TranslationFileText(table));
}

void TranslationButtonClick(MainWindowServices& main)
{
    auto form = std::make_unique<TTranslateForm>();
    TranslateForm = form.get();
    // Declared after the form and so destroyed before it: the global pointer is null again before
    // the dialog is deleted, also when exec() throws.
    struct Clear {
        ~Clear() { TranslateForm = nullptr; }
    } clear;
    if (form->exec() != kModalCancel) main.MarkModified();
}

}  // namespace lw
