// The ".trf" text: the file written from a grid, and the grid filled from files by their header.
#include "app/translationfile.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::vector<std::string> kHeader = {"Base Language", "English", "Finnish", "Dutch",
                                          "German",        "Spanish", "French",  "Italian"};

// A grid of the words with empty language cells.
lw::TranslationTable Grid(std::initializer_list<const char*> words)
{
    lw::TranslationTable table{kHeader, {}};
    for (const char* word : words) {
        table.rows.emplace_back(kHeader.size());
        table.rows.back().front() = word;
    }
    return table;
}

// Every non-empty language cell as "word/language=text", joined by blanks.
std::string Filled(const lw::TranslationTable& table)
{
    std::string filled;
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
    };
    const Case cases[] = {
        {"only German and French", "\tGerman\tFrench\nNext\tWeiter\tSuivant\nBack\tZur\xFCck\tRetour\n",
         "Next/German=Weiter Next/French=Suivant Back/German=Zur\xFCck Back/French=Retour Next/German=Weiter "
         "Next/French=Suivant"},
        {"an unknown word", "\tGerman\nLater\tSp\xE4ter\n", ""},
        {"CR LF lines", "\tItalian\r\nDone\tFatto\r\n", "Done/Italian=Fatto"},
        {"fields beyond the header", "\tGerman\nNext\tWeiter\tSuivant\tMore\n",
         "Next/German=Weiter Next/German=Weiter"},
        {"a line without a tab", "\tGerman\nNext\nBack\tZur\xFCck\n", "Back/German=Zur\xFCck"},
        {"an empty line ends the import", "\tGerman\nBack\tZur\xFCck\n\nDone\tFertig\n",
         "Back/German=Zur\xFCck"},
        {"only the last field is trimmed", "\tGerman\tFrench \nBack\t Zur\xFCck \t Retour \n",
         "Back/German= Zur\xFCck  Back/French=Retour"},
        {"a language the grid lacks", "\tLatin\tDutch\nDone\tFactum\tKlaar\n", "Done/Dutch=Klaar"},
        {"an empty first line", "\n\tGerman\nNext\tWeiter\n", ""},
        {"no line end at the end", "\tGerman\nDone\tFertig", "Done/German=Fertig"},
    };
    const lwtest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = dir.path() / "table.trf";
        lwtest::WriteBytes(path, c.file);
        lw::TranslationTable table = Grid({"Next", "Back", "Done", "Next"});  // "Next" in two rows
        ASSERT_TRUE(lw::ImportTranslationFile(path.string(), table));
        EXPECT_EQ(Filled(table), c.filled);
    }
}

TEST(TranslationFileTest, AnEmptyFieldClearsTheCellAndAMissingFileChangesNothing)
{
    const lwtest::TempDir dir;
    lw::TranslationTable table = Grid({"Next"});
    table.rows[0][4] = "Weiter";
    table.rows[0][6] = "Suivant";
    lwtest::WriteBytes(dir.path() / "clear.trf", "\tGerman\tFrench\nNext\t\tPlus tard\n");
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
    lw::SetGridTranslation(table, "Base Language", "Next", "Changed");
    EXPECT_EQ(table.rows[0][0], "Next");
}

}  // namespace
