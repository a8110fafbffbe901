// The ".trf" text: the file written from a grid, and the grid filled from files by their header.
#include "app/translationfile.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Checks the tab-separated ".trf" text in both directions: a grid written out as text, and a
// file's lines filled into the grid's cells. Most tests build a grid, put bytes in a temporary
// file, import them and compare the non-empty cells flattened into one string. The first field of
// a line selects rows by their base text, and the file's header decides which column each later
// field goes to. Two forms of the file are covered: a plain one, and an escaped one whose header
// starts with "Escaped".
const std::vector<std::string> kHeader = {"Base Language", "English", "Finnish", "Dutch",
                                          "German",        "Spanish", "French",  "Italian"};

// A grid of the words with empty language cells.
lw::TranslationTable Grid(std::initializer_list<const char*> words)
{
    lw::TranslationTable table{kHeader, {}};
    for (const char* word : words) {
        // Makes a row of eight empty strings, as wide as the header, so tests can set cells by
        // column number without resizing.
        table.rows.emplace_back(kHeader.size());
        table.rows.back().front() = word;
    }
    return table;
}

// Every non-empty language cell as "word/language=text", joined by blanks.
std::string Filled(const lw::TranslationTable& table)
{
    std::string filled;
    // Goes row by row and starts at column 1, so the base text appears only as the key. A word
    // held by two rows is therefore listed twice, at each row's place.
    for (const std::vector<std::string>& row : table.rows)
        for (size_t column = 1; column < row.size(); ++column)
            if (!row[column].empty())
                filled += (filled.empty() ? "" : " ") + row.front() + "/" + table.header[column] + "=" +
                          row[column];
    return filled;
}

TEST(TranslationFileTest, TheTextHasTheHeaderAndOneLinePerRowInTheFixedLanguageOrder)
{
    lw::TranslationTable table = Grid({"Next", "Z\xFCrich"});
    EXPECT_EQ(lw::TranslationFileText(table),
              "\tEnglish\tFinnish\tDutch\tGerman\tSpanish\tFrench\tItalian\n"
              "Next\t\t\t\t\t\t\t\n"
              "Z\xFCrich\t\t\t\t\t\t\t\n");
    // Columns in another order are written under their languages' places.
    table.header = {"Base Language", "French", "English", "Finnish", "Dutch", "German", "Spanish", "Italian"};
    // With the header changed, column 1 is French and column 5 German. They must come out as field
    // 6 and field 4 after the word, the places those languages have in the written header.
    table.rows[0][1] = "Suivant";
    table.rows[0][5] = "Weiter";
    EXPECT_EQ(lw::TranslationFileText(table),
              "\tEnglish\tFinnish\tDutch\tGerman\tSpanish\tFrench\tItalian\n"
              "Next\t\t\t\tWeiter\t\tSuivant\t\n"
              "Z\xFCrich\t\t\t\t\t\t\t\n");
}

TEST(TranslationFileTest, ReadingFillsTheCellsNamedByTheHeader)
{
    struct Case {
        const char* name;
        std::string file;
        std::string filled;
        // Cases that leave this out expect 0. A matched line counts as matched even if it fills
        // nothing, as "Next" without a tab shows.
        int unmatched = 0;  // lines whose word no row holds
    };
    // The literals break after \xFC where "ck" follows, because c is a hex digit and would be read
    // as part of the escape. Files in these cases have the plain header, so a backslash followed
    // by n stays two characters. In the trimming case the header's "French " must still find the
    // French column, while the inner field " Zur\xFC" "ck " keeps both blanks. The 1,100-character
    // word must count as one unmatched line; cut at 1,023 characters it would count as two, and
    // "Done" must still be read after it.
    const Case cases[] = {
        {"only German and French",
         "\tGerman\tFrench\nNext\tWeiter\tSuivant\nBack\tZur\xFC"
         "ck\tRetour\n",
         "Next/German=Weiter Next/French=Suivant Back/German=Zur\xFC"
         "ck Back/French=Retour Next/German=Weiter "
         "Next/French=Suivant"},
        {"an unknown word", "\tGerman\nLater\tSp\xE4ter\n", "", 1},
        {"CR LF lines", "\tItalian\r\nDone\tFatto\r\n", "Done/Italian=Fatto"},
        {"fields beyond the header", "\tGerman\nNext\tWeiter\tSuivant\tMore\n",
         "Next/German=Weiter Next/German=Weiter"},
        {"a line without a tab",
         "\tGerman\nNext\nBack\tZur\xFC"
         "ck\n",
         "Back/German=Zur\xFC"
         "ck"},
        {"an empty line ends the import",
         "\tGerman\nBack\tZur\xFC"
         "ck\n\nDone\tFertig\n",
         "Back/German=Zur\xFC"
         "ck"},
        {"only the last field is trimmed",
         "\tGerman\tFrench \nBack\t Zur\xFC"
         "ck \t Retour \n",
         "Back/German= Zur\xFC"
         "ck  Back/French=Retour"},
        {"a language the grid lacks", "\tLatin\tDutch\nDone\tFactum\tKlaar\n", "Done/Dutch=Klaar"},
        {"an empty first line", "\n\tGerman\nNext\tWeiter\n", ""},
        {"no line end at the end", "\tGerman\nDone\tFertig", "Done/German=Fertig"},
        {"a backslash is a plain character", "\tGerman\nNext\tC:\\n\\t\nDone\t\\\\\n",
         "Next/German=C:\\n\\t Done/German=\\\\ Next/German=C:\\n\\t"},
        {"a line longer than 1,023 characters",
         "\tGerman\n" + std::string(1100, 'x') + "\tLong\nDone\tFertig\n", "Done/German=Fertig", 1},
        {"an empty line written as CR LF ends the import", "\tGerman\r\nBack\tHinten\r\n\r\nDone\tFertig\r\n",
         "Back/German=Hinten"},
    };
    const lwtest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = dir.path() / "table.trf";
        lwtest::WriteBytes(path, c.file);
        // A fresh grid for each case, since cells filled by one file would otherwise show up in
        // the next case's result.
        lw::TranslationTable table = Grid({"Next", "Back", "Done", "Next"});  // "Next" in two rows
        ASSERT_EQ(lw::ImportTranslationFile(path.string(), table), c.unmatched);
        EXPECT_EQ(Filled(table), c.filled);
    }
}

// An empty field under a named language is a value and overwrites the cell; a language the file
// does not name keeps its cell.
TEST(TranslationFileTest, AnEmptyFieldClearsTheCellAndAMissingFileChangesNothing)
{
    const lwtest::TempDir dir;
    lw::TranslationTable table = Grid({"Next"});
    table.rows[0][4] = "Weiter";
    table.rows[0][6] = "Suivant";
    lwtest::WriteBytes(dir.path() / "clear.trf", "\tGerman\tFrench\nNext\t\tPlus tard\n");
    // Tests whether the file was read, not the count: no line is unmatched here, and the result
    // must still be true. A result of 0 thus differs from the failure expected for the missing
    // file and the folder.
    ASSERT_TRUE(lw::ImportTranslationFile((dir.path() / "clear.trf").string(), table));
    EXPECT_EQ(Filled(table), "Next/French=Plus tard");
    EXPECT_FALSE(lw::ImportTranslationFile((dir.path() / "none.trf").string(), table));
    EXPECT_FALSE(lw::ImportTranslationFile(dir.str(), table));  // a folder
    EXPECT_EQ(Filled(table), "Next/French=Plus tard");
}

TEST(TranslationFileTest, SetGridTranslationTakesTheLastColumnOfTheNameAndNeverTheBaseColumn)
{
    lw::TranslationTable table = Grid({"Next", "next"});
    table.header[2] = "German";  // two columns headed "German": the last one takes it
    lw::SetGridTranslation(table, "German", "Next", "Weiter");
    EXPECT_EQ(table.rows[0][2], "");
    EXPECT_EQ(table.rows[0][4], "Weiter");
    EXPECT_EQ(table.rows[1][4], "");  // letter case counts
    // The base text is the key by which lines find their rows, so a column name that matches it
    // must not overwrite it.
    lw::SetGridTranslation(table, "Base Language", "Next", "Changed");
    EXPECT_EQ(table.rows[0][0], "Next");
}

TEST(TranslationFileTest, EveryTextComesBackWholeThroughTheFile)
{
    struct Case {
        const char* name;
        std::string text;
    };
    // Most of these texts would be damaged in the plain form: a tab would split the field, an
    // empty line would end the import, and a blank at the end of the last field would be trimmed.
    const Case cases[] = {
        {"a tab", "Left\tRight"},
        {"CR LF", "Line one\r\nLine two"},
        {"an empty line inside", "Paragraph one\n\nParagraph two"},
        {"1,100 characters", std::string(1100, 'w')},
        {"a trailing blank", "Done "},
        {"a leading blank", " Done"},
        {"an empty text", ""},
        {"backslashes", "C:\\new\\table\\"},
        {"a lone CR at the end", "End\r"},
    };
    const lwtest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text as a base text and as translations in an inner and in the last column, among rows
        // of plain texts before and after it.
        lw::TranslationTable written = Grid({"Next", "", "Back"});
        written.rows[1].front() = c.text;
        // Column 4 is an inner field and column 7 the last one, which is where trimming and the
        // line end apply. The numbered texts in rows 0 and 2 would show a shift into a
        // neighbouring row.
        for (size_t row = 0; row < written.rows.size(); ++row) {
            written.rows[row][4] = row == 1 ? c.text : "German " + std::to_string(row);
            written.rows[row][7] = row == 1 ? c.text : "Italian " + std::to_string(row);
        }
        const std::filesystem::path path = dir.path() / "roundtrip.trf";
        lwtest::WriteBytes(path, lw::TranslationFileText(written));
        lw::TranslationTable read = Grid({"Next", "", "Back"});
        // The reading grid needs the same base text, as the import fills existing rows and adds
        // none for an unknown word.
        read.rows[1].front() = c.text;
        ASSERT_EQ(lw::ImportTranslationFile(path.string(), read), 0);
        // Compares whole rows, so cells that should have stayed empty are checked too.
        EXPECT_EQ(read.rows, written.rows);
    }
}

// A backslash alone does not cause escaping. One text with a line break or tab switches the whole
// file, so the backslashes in the earlier rows are then doubled as well.
TEST(TranslationFileTest, PlainTextsAreWrittenAsTheyStandAndOthersEscapedUnderAMarkedHeader)
{
    lw::TranslationTable table = Grid({"C:\\temp", "Next"});
    table.rows[1][4] = "Wei\\ter";
    const std::string plainHeader = "\tEnglish\tFinnish\tDutch\tGerman\tSpanish\tFrench\tItalian\n";
    EXPECT_EQ(lw::TranslationFileText(table),
              plainHeader + "C:\\temp\t\t\t\t\t\t\t\nNext\t\t\t\tWei\\ter\t\t\t\n");
    table.rows.emplace_back(kHeader.size());
    table.rows.back().front() = "One\n\nTwo";
    table.rows.back()[7] = "Uno\tdue ";
    EXPECT_EQ(lw::TranslationFileText(table), "Escaped" + plainHeader +
                                                  "C:\\\\temp\t\t\t\t\t\t\t\nNext\t\t\t\tWei\\\\ter\t\t\t\n" +
                                                  "One\\n\\nTwo\t\t\t\t\t\t\tUno\\tdue \n");
}

TEST(TranslationFileTest, RowsAfterAMultiParagraphTextKeepTheirTranslations)
{
    const lwtest::TempDir dir;
    const std::filesystem::path path = dir.path() / "paragraphs.trf";
    // In the escaped form a doubled backslash gives one, an unknown pair such as \x stays as it
    // stands, and the last field keeps its blank, though the CR before the line end is still
    // dropped. The two quote marks are part of the text and come back unchanged.
    lwtest::WriteBytes(path,
                       "Escaped\tEnglish\tFinnish\tDutch\tGerman\tSpanish\tFrench\tItalian\r\n"
                       "First\\n\\nSecond\t\t\t\tErster\\n\\nZweiter\t\t\t\r\n"
                       "Next\t\t\t\tWeiter\t\t\t\\\\Avanti\\x\r\n"
                       "Back\t\t\t\tZur\xFC\"\"ck\t\t\t \r\n");
    lw::TranslationTable table = Grid({"First\n\nSecond", "Next", "Back"});
    ASSERT_EQ(lw::ImportTranslationFile(path.string(), table), 0);
    EXPECT_EQ(Filled(table),
              "First\n\nSecond/German=Erster\n\nZweiter Next/German=Weiter Next/Italian=\\Avanti\\x "
              "Back/German=Zur\xFC\"\"ck Back/Italian= ");
}

TEST(TranslationFileTest, LinesThatNoRowHoldsAreCountedForOneReport)
{
    const lwtest::TempDir dir;
    const std::filesystem::path path = dir.path() / "others.trf";
    // A multi-line text as an earlier version wrote it: its pieces find no row.
    lwtest::WriteBytes(
        path, "\tGerman\nNext\tWeiter\nOne\nTwo\tEins Zwei\nLater\tSp\xE4ter\nBack\tZur\xFC\"\"ck\n");
    lw::TranslationTable table = Grid({"Next", "Back", "One\nTwo"});
    // The three are "One", "Two" and "Later". "One" counts although it carries no translation, and
    // "Back" after them is still imported.
    ASSERT_EQ(lw::ImportTranslationFile(path.string(), table), 3);
    EXPECT_EQ(Filled(table), "Next/German=Weiter Back/German=Zur\xFC\"\"ck");
    // An empty message means there is nothing to report; one line and several lines have their own
    // wording.
    EXPECT_EQ(lw::UnmatchedRowsMessage(0), "");
    EXPECT_EQ(lw::UnmatchedRowsMessage(1),
              "1 line of the file names a text that the project does not have; "
              "its translations were not imported.");
    EXPECT_EQ(lw::UnmatchedRowsMessage(3),
              "3 lines of the file name texts that the project does not have; "
              "their translations were not imported.");
}

}  // namespace
