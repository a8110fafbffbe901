// Translations of the texts that the macro shows into seven languages, and the list of texts that
// have translations.
#pragma once

#include "foundation/text8.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace lw {

// The pseudo-language of the texts themselves.
inline const std::string kOriginalLanguage = "Original";
inline constexpr int kLanguageCount = 7;

class LanguageVector {
public:
    struct CollateLessText {
        bool operator()(const std::string& a, const std::string& b) const { return CollateLess(a, b); }
    };
    using WordMap = std::map<std::string, std::string, CollateLessText>;

    // "English", "Finnish", "Dutch", "German", "Spanish", "French", "Italian" for 0..6.
    static const std::string& LanguageName(int index);
    // 0..6 for one of those names (exact), else -1; "Original" gives -1.
    static int LanguageIndex(const std::string& language);

    // For "Original" appends the word to the list when it is not there; for a language stores a
    // non-empty translation; anything else changes nothing.
    void SetWord(const std::string& language, const std::string& word, const std::string& text);
    // The word for "Original", the empty text for no language, else the translation or the word.
    std::string Translate(const std::string& language, const std::string& word) const;

    // A renamed text keeps its translations: the base list holds to in from's place (or just after it
    // when keepFrom, for a text still used under its old name as well), and every language's
    // translation of from becomes to's unless to has one of its own; a translation that is from itself
    // is none, so to stays untranslated there. Nothing for equal texts.
    void CarryWord(const std::string& from, const std::string& to, bool keepFrom);

    const std::vector<std::string>& Original() const { return m_original; }
    const WordMap& Words(int index) const { return m_words.at(static_cast<size_t>(index)); }

private:
    std::array<WordMap, kLanguageCount> m_words;  // one map per language, in language order
    std::vector<std::string> m_original;          // the texts that have translations, in adding order
};

}  // namespace lw
