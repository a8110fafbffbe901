// The translation window: the project's texts taken in even on Cancel, the grid filled and read, Copy,
// OK against Cancel, export and import through the file dialogs, and the project file after OK.
#include "mainwindowfixture.h"

#include "app/translateform.h"
#include "model/project.h"
#include "ui/modaldriver.h"
#include "ui/qttext.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Runs the main window's Translation command, works on the modal window from a callback, and then
// checks the project's languages, the written files and the display's calls. The action given to
// RunCommand has to finish with a click on OkButton or on BitBtn2, the Cancel button, as the
// command returns only when the window closes. File dialogs take their paths from
// dialogs->answers, which is filled beforehand; a dialog that finds none left counts as cancelled.
// The header line starts with a tab because the column of the project's own texts has no heading
// in the file.
const char* const kHeaderLine = "\tEnglish\tFinnish\tDutch\tGerman\tSpanish\tFrench\tItalian\n";

class TranslateFormTest : public lwtest::MainWindowFixture {
protected:
    // Asks for the project on each call, so a test that has opened another file reads from the
    // project open at that moment.
    lw::LoomwiseDataClass& Project() { return *lw::GetProject(); }
    static QTableWidget* Grid(QWidget* form) { return form->findChild<QTableWidget*>("LangGrid"); }
    // A cell without an item reads as an empty string, just like one whose item has no text.
    static std::string Cell(QWidget* form, int row, int column)
    {
        const QTableWidgetItem* item = Grid(form)->item(row, column);
        return item ? lw::FromQt(item->text()) : std::string();
    }
    static void SetCell(QWidget* form, int row, int column, const std::string& text)
    {
        // The grid takes ownership of the new item and deletes the one it replaces, so pointers to
        // the old item must not be kept.
        Grid(form)->setItem(row, column, new QTableWidgetItem(lw::ToQt(text)));
    }
    // Runs the Settings menu's command; the action works on the window while it is shown.
    void RunCommand(const std::function<void(lw::TTranslateForm&)>& action)
    {
        // Queued before the trigger, because trigger() blocks while the window is shown. The
        // action is captured by value, and the global TranslateForm has to point to this window
        // now and be null again after the command.
        lwtest::WhenModal([action](QWidget* dialog) {
            auto* form = qobject_cast<lw::TTranslateForm*>(dialog);
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(lw::TranslateForm, form);
            action(*form);
        });
        form.findChild<QAction*>("Translation")->trigger();
        EXPECT_EQ(lw::TranslateForm, nullptr);
    }
};

TEST_F(TranslateFormTest, ANewProjectShowsItsTextsAndTakesThemInEvenOnCancel)
{
    // The macro name is set so that it shows up as the first text. The other tests leave it unset,
    // and their rows therefore start with Next.
    Project().MacroName = "Coat";
    ASSERT_TRUE(Project().Languages.Original().empty());
    RunCommand([](lw::TTranslateForm& window) {
        EXPECT_EQ(window.windowTitle(), "Language Translation");
        QTableWidget* grid = Grid(&window);
        ASSERT_EQ(grid->columnCount(), 8);
        const char* const headers[] = {"Base Language", "English", "Finnish", "Dutch",
                                       "German",        "Spanish", "French",  "Italian"};
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(grid->horizontalHeaderItem(column)->text(), headers[column]);
        ASSERT_EQ(grid->rowCount(), 5);  // the texts, then the style "Base"
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(Cell(&window, row, 0),
                      (std::vector<std::string>{"Coat", "Next", "Back", "Done", "Base"}[row]));
        EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
        EXPECT_EQ(grid->horizontalHeader()->sectionSize(3), 111);
        EXPECT_EQ(grid->verticalHeader()->sectionSize(1), 24);
        EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(3), QHeaderView::Interactive);
        EXPECT_EQ(window.findChild<QComboBox*>("Language")->currentText(), "English");
        EXPECT_EQ(window.findChild<QComboBox*>("Language")->count(), 7);
        lwtest::Click(&window, "BitBtn2");
    });
    // The texts were taken in although the window was cancelled. That alone does not count as a
    // change, so the project stays unmodified.
    EXPECT_EQ(Project().Languages.Original(),
              (std::vector<std::string>{"Coat", "Next", "Back", "Done", "Base"}));
    EXPECT_FALSE(form.IsModified());
    EXPECT_TRUE(fs::is_directory(Personal("Translations")));
}

TEST_F(TranslateFormTest, CellsShowOnlyTranslationsThatDifferAndOkKeepsWhatAClearedCellHeld)
{
    lw::LanguageVector& languages = Project().Languages;
    languages.SetWord("German", "Next", "Weiter");
    languages.SetWord("French", "Next", "Next");  // equal to its word: shown empty
    // \xFC is the single byte of u with umlaut in Latin-1. The string is split because a hex
    // escape runs on over all hex digits, and the "c" after it would be read as part of the
    // number.
    languages.SetWord("German", "Back",
                      "Zur\xFC"
                      "ck");
    RunCommand([](lw::TTranslateForm& window) {
        // The rows here are Next, Back, Done and Base, counted from 0, and the columns follow the
        // header: 4 is German, 5 Spanish and 6 French.
        EXPECT_EQ(Cell(&window, 0, 4), "Weiter");
        EXPECT_EQ(Cell(&window, 0, 6), "");
        EXPECT_EQ(Cell(&window, 1, 4),
                  "Zur\xFC"
                  "ck");
        EXPECT_EQ(Cell(&window, 2, 4), "");
        SetCell(&window, 0, 4, "");       // cleared: the old translation stays
        SetCell(&window, 2, 5, "Hecho");  // Spanish for "Done"
        lwtest::Click(&window, "OkButton");
    });
    EXPECT_TRUE(form.IsModified());
    EXPECT_EQ(Project().Translate("German", "Next"), "Weiter");
    EXPECT_EQ(Project().Translate("Spanish", "Done"), "Hecho");
    EXPECT_EQ(Project().Translate("German", "Back"),
              "Zur\xFC"
              "ck");
}

TEST_F(TranslateFormTest, CopyFillsOnlyTheEmptyCellsOfTheChosenLanguage)
{
    Project().Languages.SetWord("French", "Back", "Retour");
    RunCommand([](lw::TTranslateForm& window) {
        window.findChild<QComboBox*>("Language")->setCurrentText("French");
        lwtest::Click(&window, "CopyButton");
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            // Back already has "Retour" and keeps it; the empty cells of Next and Done get their
            // own word from the first column.
            EXPECT_EQ(Cell(&window, row, 6), (std::vector<std::string>{"Next", "Retour", "Done"}[row]));
            for (int column : {1, 2, 3, 4, 5, 7}) EXPECT_EQ(Cell(&window, row, column), "");
        }
        lwtest::Click(&window, "BitBtn2");
    });
    EXPECT_EQ(Project().Translate("French", "Next"), "Next");  // Cancel stored nothing
    EXPECT_FALSE(form.IsModified());
}

TEST_F(TranslateFormTest, ExportWritesTheGridAsItStandsAndImportBringsItBack)
{
    const std::string path = (work.path() / "words.trf").string();
    for (int answer = 0; answer < 3; ++answer) dialogs->answers.push_back(path);  // two exports, an import
    RunCommand([](lw::TTranslateForm& window) {
        lwtest::Click(&window, "ExportButton");  // a new project: every word and seven tabs
        // The cells are changed without OK, so the second export can have these words only from
        // the grid and not from the project.
        SetCell(&window, 0, 4, "Weiter");
        SetCell(&window, 2, 7, "Fatto");
        lwtest::Click(&window, "ExportButton");
        // Every cell checked after the import is first given a different content. The import has
        // to overwrite a cleared cell and a changed one, and has to empty a cell that the file
        // leaves empty.
        SetCell(&window, 0, 4, "");
        SetCell(&window, 2, 7, "Finito");
        SetCell(&window, 1, 1, "Back again");
        lwtest::Click(&window, "ImportButton");
        EXPECT_EQ(Cell(&window, 0, 4), "Weiter");
        EXPECT_EQ(Cell(&window, 2, 7), "Fatto");
        EXPECT_EQ(Cell(&window, 1, 1), "");  // the file's empty cell
        lwtest::Click(&window, "BitBtn2");
    });
    ASSERT_EQ(dialogs->requests.size(), 3U);
    EXPECT_EQ(dialogs->requests[0].dialogName, "SaveDialog");
    EXPECT_EQ(dialogs->requests[0].kind, lw::FileDialogRequest::Kind::Save);
    EXPECT_EQ(dialogs->requests[2].dialogName, "OpenDialog");
    EXPECT_EQ(dialogs->requests[2].kind, lw::FileDialogRequest::Kind::Open);
    for (const lw::FileDialogRequest& request : dialogs->requests) {
        EXPECT_EQ(request.filters.toStdString(), "Translation File (*.trf);;All (*)");
        EXPECT_EQ(request.defaultSuffix.toStdString(), "trf");
        EXPECT_EQ(request.folder, Personal("Translations").string());
    }
    // This is the second export, which replaced the first. Each row has seven tabs whatever is
    // filled in: four before "Weiter" put it in the German column and three follow it.
    EXPECT_EQ(lwtest::ReadBytes(path), std::string(kHeaderLine) + "Next\t\t\t\tWeiter\t\t\t\n" +
                                           "Back\t\t\t\t\t\t\t\nDone\t\t\t\t\t\t\tFatto\n" +
                                           "Base\t\t\t\t\t\t\t\n");
}

TEST_F(TranslateFormTest, LinesThatFindNoRowAreReportedOnceAfterTheImport)
{
    const std::string path = (work.path() / "others.trf").string();
    // The file has German as its only language, and its column is found by the heading: "Weiter"
    // lands in grid column 4. Later, First line and Second line match no row, which makes the 3
    // lines of the message; First line counts though it has no tab.
    lwtest::WriteBytes(path, "\tGerman\nLater\tSp\xE4ter\nNext\tWeiter\nFirst line\nSecond line\tZweite\n");
    dialogs->answers.push_back(path);
    dialogs->answers.push_back(path);
    RunCommand([this](lw::TTranslateForm& window) {
        lwtest::Click(&window, "ImportButton");
        EXPECT_EQ(Cell(&window, 0, 4), "Weiter");
        ASSERT_EQ(display.CallCount("ShowMessage"), 1);
        EXPECT_EQ(display.LastCall("ShowMessage").args,
                  (std::vector<std::string>{"3 lines of the file name texts that the project does not have; "
                                            "their translations were not imported.",
                                            "Language Translation"}));
        lwtest::WriteBytes(work.path() / "others.trf", "\tGerman\nDone\tFertig\n");
        lwtest::Click(&window, "ImportButton");  // every line found its row: nothing to report
        EXPECT_EQ(Cell(&window, 2, 4), "Fertig");
        // The count is still 1 from the first import, so the second one showed no message of its
        // own.
        EXPECT_EQ(display.CallCount("ShowMessage"), 1);
        lwtest::Click(&window, "BitBtn2");
    });
}

TEST_F(TranslateFormTest, TheFirstExportOfANewProjectHoldsEveryWordWithSevenTabs)
{
    const std::string path = (work.path() / "new.trf").string();
    dialogs->answers.push_back(path);
    RunCommand([](lw::TTranslateForm& window) {
        lwtest::Click(&window, "ExportButton");
        lwtest::Click(&window, "BitBtn2");
    });
    EXPECT_EQ(lwtest::ReadBytes(path), std::string(kHeaderLine) +
                                           "Next\t\t\t\t\t\t\t\nBack\t\t\t\t\t\t\t\nDone\t\t\t\t\t\t\t\n" +
                                           "Base\t\t\t\t\t\t\t\n");
}

TEST_F(TranslateFormTest, AFailedExportIsShownAndCancelledDialogsOrAMissingFileChangeNothing)
{
    const fs::path folder = work.path() / "taken.trf";
    // A folder stands at the path of the export, so opening it as a file for writing is bound to
    // fail.
    fs::create_directories(folder);
    dialogs->answers.push_back(folder.string());                         // export onto a folder
    dialogs->answers.push_back((work.path() / "missing.trf").string());  // import of no file
    RunCommand([](lw::TTranslateForm& window) {
        SetCell(&window, 0, 2, "Seuraava");
        lwtest::Click(&window, "ExportButton");
        lwtest::Click(&window, "ImportButton");
        lwtest::Click(&window, "ExportButton");  // cancelled
        lwtest::Click(&window, "ImportButton");  // cancelled
        EXPECT_EQ(Cell(&window, 0, 2), "Seuraava");
        lwtest::Click(&window, "OkButton");
    });
    // Only the failed export shows an error; the import of a missing file and the two cancelled
    // dialogs do not. The word typed before them survives all four clicks and is stored by OK.
    ASSERT_EQ(display.CallCount("ShowError"), 1);
    EXPECT_NE(display.LastCall("ShowError").args.at(0).find("taken.trf"), std::string::npos);
    EXPECT_EQ(dialogs->requests.size(), 4U);
    EXPECT_EQ(Project().Translate("Finnish", "Next"), "Seuraava");
}

TEST_F(TranslateFormTest, TheProjectSavedAfterOkHoldsTheTranslations)
{
    RunCommand([](lw::TTranslateForm& window) {
        SetCell(&window, 0, 3, "Volgende");
        SetCell(&window, 2, 4, "Fertig");
        lwtest::Click(&window, "OkButton");
    });
    const std::string path = (work.path() / "translated.lw4").string();
    ASSERT_TRUE(form.SaveProject(path));
    // Opening the saved file replaces the project in memory, so the checks below read what was
    // really written.
    ASSERT_TRUE(form.OpenProject(path));
    EXPECT_EQ(Project().Translate("Dutch", "Next"), "Volgende");
    EXPECT_EQ(Project().Translate("German", "Done"), "Fertig");
    // Without a stored translation, Translate gives back the word itself.
    EXPECT_EQ(Project().Translate("German", "Next"), "Next");
    EXPECT_EQ(Project().Languages.Original(), (std::vector<std::string>{"Next", "Back", "Done", "Base"}));
}

}  // namespace
