// Translations: the language table, storing and looking up words, and the texts a project offers for
// translation.
#include "model/translations.h"
#include "model/objects.h"
#include "modelfixture.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

// Checks the word store on its own first, then the list of texts that a project hands out for
// translation. The store tests each build their own LanguageVector, fill it through SetWord, and
// read it back through Translate, Original and the per-language maps from Words. Those two sides
// are separate: base words sit in one ordered list, translations in one map per language index.
// The CollectWords tests instead build measurements, styles and objects in the fixture's project
// and compare the whole returned list, so order and repeats count as much as content.
TEST(LanguageVectorTest, LanguageNamesAndIndexes)
{
    // The position in this array is the language index, so order matters: a later test relies on
    // index 3 being German. The loop indexes it up to kLanguageCount, so a new language needs a
    // new entry here.
    const char* names[] = {"English", "Finnish", "Dutch", "German", "Spanish", "French", "Italian"};
    for (int i = 0; i < lw::kLanguageCount; ++i) {
        EXPECT_EQ(lw::LanguageVector::LanguageName(i), names[i]);
        EXPECT_EQ(lw::LanguageVector::LanguageIndex(names[i]), i);
        EXPECT_EQ(lw::LoomwiseDataClass::LanguageName(i), names[i]);
    }
    // The lookup is exact, including case, and "Original" has no index because it names the base
    // list and not a language.
    for (const char* other : {"Original", "german", "Swedish", ""}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(lw::LanguageVector::LanguageIndex(other), -1);
    }
}

TEST(LanguageVectorTest, SetWordAndTranslate)
{
    lw::LanguageVector languages;
    EXPECT_EQ(languages.Translate("German", "Back"), "Back");
    // The literal is split because a hex escape takes in as many hex digits as follow it: joined
    // up, the "c" of "ck" would become part of \xfc.
    languages.SetWord("German", "Back",
                      "Zur\xfc"
                      "ck");
    EXPECT_EQ(languages.Translate("German", "Back"),
              "Zur\xfc"
              "ck");
    languages.SetWord("German", "Back", "");  // an empty text keeps the translation
    EXPECT_EQ(languages.Translate("German", "Back"),
              "Zur\xfc"
              "ck");
    languages.SetWord("German", "Back", "Retour");
    EXPECT_EQ(languages.Translate("German", "Back"), "Retour");
    EXPECT_EQ(languages.Translate("French", "Back"), "Back");
    EXPECT_EQ(languages.Translate("Original", "Back"), "Back");
    // An unknown language gives an empty text, while a known language without the word gives the
    // word itself, as French does above.
    EXPECT_EQ(languages.Translate("german", "Back"), "");
    EXPECT_EQ(languages.Translate("Klingon", "Back"), "");
    languages.SetWord("german", "Next", "Weiter");
    languages.SetWord("Klingon", "Next", "Weiter");
    // Looking in the maps themselves shows that a name without an index stores nothing under some
    // other language.
    for (int i = 0; i < lw::kLanguageCount; ++i) EXPECT_EQ(languages.Words(i).count("Next"), 0u);
}

TEST(LanguageVectorTest, TheOriginalListKeepsEachWordOnceInAddingOrder)
{
    lw::LanguageVector languages;
    languages.SetWord("Original", "Sleeve", "Sleeve");
    languages.SetWord("Original", "Collar", "Collar");
    languages.SetWord("Original", "Sleeve", "Sleeve");
    EXPECT_EQ(languages.Original(), (std::vector<std::string>{"Sleeve", "Collar"}));
    for (int i = 0; i < lw::kLanguageCount; ++i) EXPECT_TRUE(languages.Words(i).empty());
}

TEST(LanguageVectorTest, ARenamedWordCarriesItsTranslations)
{
    struct Case {
        const char* title;
        std::vector<std::string> listed;  // the base list before
        const char* ownOfNew;             // German of "Height" before, "" for none
        // True keeps the old word listed and puts the new one directly behind it; false lets the
        // new word take the old one's place.
        bool keepFrom;
        std::vector<std::string> after;
        const char* germanOfOld;  // afterwards
        const char* germanOfNew;
    };
    // In the third row the new word is already listed, so the old one just drops out, {"Length",
    // "Height"} becoming {"Height"}, and the new word's own German text wins. In the last row the
    // old word is not listed: the list stays as it was, yet the translation still moves.
    const Case cases[] = {
        {"moved in place",
         {"Next", "Length", "Done"},
         "",
         false,
         {"Next", "Height", "Done"},
         "Length",
         "L\xe4nge"},
        {"kept beside",
         {"Next", "Length", "Done"},
         "",
         true,
         {"Next", "Length", "Height", "Done"},
         "L\xe4nge",
         "L\xe4nge"},
        {"new word listed with a translation of its own",
         {"Length", "Height"},
         "H\xf6he",
         false,
         {"Height"},
         "Length",
         "H\xf6he"},
        {"old word not listed", {"Next"}, "", false, {"Next"}, "Length", "L\xe4nge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        lw::LanguageVector languages;
        for (const std::string& word : c.listed) languages.SetWord("Original", word, word);
        languages.SetWord("German", "Length", "L\xe4nge");
        // For rows with "" this call leaves no translation behind, so the one carried from
        // "Length" can still take the place.
        languages.SetWord("German", "Height", c.ownOfNew);
        languages.CarryWord("Length", "Height", c.keepFrom);
        EXPECT_EQ(languages.Original(), c.after);
        EXPECT_EQ(languages.Translate("German", "Length"), c.germanOfOld);
        EXPECT_EQ(languages.Translate("German", "Height"), c.germanOfNew);
        EXPECT_EQ(languages.Translate("French", "Height"), "Height");
    }
}

// A project file gives every language a text, the text itself where nobody translated it; such a
// language stays untranslated when the text is renamed, moved or kept beside.
TEST(LanguageVectorTest, ALanguageThatGivesTheTextItselfStaysUntranslatedAfterARename)
{
    for (const bool keepFrom : {false, true}) {
        SCOPED_TRACE(keepFrom ? "kept beside" : "moved in place");
        lw::LanguageVector languages;
        languages.SetWord("Original", "Length", "Length");
        for (int i = 0; i < lw::kLanguageCount; ++i)
            languages.SetWord(lw::LanguageVector::LanguageName(i), "Length", i == 3 ? "L\xe4nge" : "Length");
        languages.CarryWord("Length", "SkirtLen", keepFrom);
        for (int i = 0; i < lw::kLanguageCount; ++i) {
            SCOPED_TRACE(lw::LanguageVector::LanguageName(i));
            const lw::LanguageVector::WordMap& words = languages.Words(i);
            // Counting in the map is needed because Translate answers "SkirtLen" both for a
            // missing entry and for one that stores the text itself.
            EXPECT_EQ(words.count("SkirtLen"), i == 3 ? 1u : 0u);
            EXPECT_EQ(languages.Translate(lw::LanguageVector::LanguageName(i), "SkirtLen"),
                      i == 3 ? "L\xe4nge" : "SkirtLen");
            EXPECT_EQ(languages.Translate(lw::LanguageVector::LanguageName(i), "Length"),
                      keepFrom && i == 3 ? "L\xe4nge" : "Length");
        }
    }
}

class CollectWordsTest : public ModelTest {};

TEST_F(CollectWordsTest, ANewProjectOffersTheDialogWordsAndItsPiece)
{
    EXPECT_EQ(project().CollectWords(), (std::vector<std::string>{"Next", "Back", "Done", "Base"}));
    EXPECT_EQ(project().Translate("German", "Back"), "Back");
}

TEST_F(CollectWordsTest, MacroNamePromptedMeasurementsAndStyleNamesInPreOrder)
{
    project().MacroName = "Shirt";
    AddMeasure("Bust", "1", "STATIC")->StoreStringParam("Picture", "bust");
    AddMeasure("Width", "1", "MATH")->StoreStringParam("Picture", "width");
    AddMeasure("Waist", "1", "CONDITIONAL");
    auto* front = new lw::StyleTree;
    front->Data.Caption = "Front";
    front->Data.DisplayName = "Front view";
    auto* pocket = new lw::StyleTree;
    pocket->Data.Caption = "Pocket";
    front->AppendChild(pocket);
    auto* back = new lw::StyleTree;
    back->Data.Caption = "Back";
    baseStyle().AppendChild(front);
    baseStyle().AppendChild(back);
    AddPiece("Sleeve");
    // "width" and its measurement are absent because MATH measurements are left out, and "Waist"
    // has no picture text to add. "Front view" replaces the caption "Front", and "Pocket" comes
    // before its parent's sibling. "Back" appears twice, as dialog word and as style: the list is
    // not freed of repeats.
    EXPECT_EQ(project().CollectWords(),
              (std::vector<std::string>{"Shirt", "Next", "Back", "Done", "Bust", "bust", "Waist", "Base",
                                        "Front view", "Pocket", "Back", "Sleeve"}));
}

TEST_F(CollectWordsTest, ObjectsGiveTheirNamesTextsAndGroupsInWalkOrder)
{
    auto* child = new lw::StyleTree;
    child->Data.Caption = "Long";
    baseStyle().AppendChild(child);
    auto* outline = new lw::ObjectType;
    outline->Name = "Front";
    outline->Group = " Bodice ";
    baseStyle().Data.Objects.AddAtTail(outline);
    auto* label = new lw::ObjectType;
    label->Name = "Label";
    label->Kind = lw::kTextObject;
    label->Text = "Cut 2";
    baseStyle().Data.Objects.AddAtTail(label);
    auto* copy = new lw::ObjectType;
    copy->Name = "Front";
    child->Data.Objects.AddAtTail(copy);
    // The style names of the whole tree come before the first object. Then each object gives its
    // name, followed by its group with the blanks trimmed, or by its text if it is a text object;
    // the child style's "Front" is listed again.
    EXPECT_EQ(project().CollectWords(),
              (std::vector<std::string>{"Next", "Back", "Done", "Base", "Long", "Front", "Bodice", "Label",
                                        "Cut 2", "Front"}));
}

}  // namespace
}  // namespace lwtest
