// Translations: the language table, storing and looking up words, and the project's translatable texts.
#include "model/translations.h"

#include "model/definitions.h"
#include "model/iterators.h"
#include "model/project.h"

#include <algorithm>
#include <utility>

namespace lw {

namespace {

// ORDER LANGUAGES: the index of a language is its position here.
const std::array<std::string, kLanguageCount> kLanguageNames = {"English", "Finnish", "Dutch",  "German",
                                                                "Spanish", "French",  "Italian"};

}  // namespace

const std::string& LanguageVector::LanguageName(int index)
{
    // The cast turns a negative index into a huge one, so at() throws std::out_of_range for it
    // just as it does for 7 and above.
    return kLanguageNames.at(static_cast<size_t>(index));
}

int LanguageVector::LanguageIndex(const std::string& language)
{
    const auto found = std::find(kLanguageNames.begin(), kLanguageNames.end(), language);
    // The distance from the start of the table is the index: "Dutch" is the third entry and gives
    // 2.
    return found == kLanguageNames.end() ? -1 : static_cast<int>(found - kLanguageNames.begin());
}

void LanguageVector::SetWord(const std::string& language, const std::string& word, const std::string& text)
{
    if (language == kOriginalLanguage) {
        if (std::find(m_original.begin(), m_original.end(), word) == m_original.end())
            m_original.push_back(text);
        return;
    }
    // An empty text leaves an earlier translation in place; it does not delete it.
    if (text.empty()) return;
    const int index = LanguageIndex(language);
    // An unknown language has to stop here, because -1 cast to size_t would index far outside the
    // array.
    if (index < 0) return;
    // A second call for the same word overwrites the first. Keys are matched through CollateLess,
    // so words that it orders as equal share one entry.
    m_words[static_cast<size_t>(index)][word] = text;
}

std::string LanguageVector::Translate(const std::string& language, const std::string& word) const
{
    if (language == kOriginalLanguage) return word;
    const int index = LanguageIndex(language);
    if (index < 0) return "";
    const WordMap& words = m_words[static_cast<size_t>(index)];
    const auto found = words.find(word);
    // A word without an entry comes back unchanged, so a caller can't tell from the result whether
    // it was translated.
    return found != words.end() && !found->second.empty() ? found->second : word;
}

void LanguageVector::CarryWord(const std::string& from, const std::string& to, bool keepFrom)
{
    // Without this exit, a text carried to itself would count as already listed and, with keepFrom
    // false, be erased from the list.
    if (from == to) return;
    const auto old = std::find(m_original.begin(), m_original.end(), from);
    const bool listed = std::find(m_original.begin(), m_original.end(), to) != m_original.end();
    if (old != m_original.end()) {
        // With the list A, B, carrying A to C gives A, C, B when keepFrom is set and C, B when
        // not. If C is listed already, it keeps its place and at most A goes.
        if (listed) {
            if (!keepFrom) m_original.erase(old);
        } else if (keepFrom) {
            m_original.insert(old + 1, to);
        } else {
            *old = to;
        }
    }
    for (WordMap& words : m_words) {
        const auto found = words.find(from);
        if (found == words.end()) continue;
        // A copy, because the erase below destroys the entry. Erasing comes before emplace so that
        // a new text whose key compares equal to the old one can still be inserted.
        const std::string text = found->second;
        if (!keepFrom) words.erase(found);
        // A language that gives the old text unchanged has no translation of it (a project file stores
        // an untranslated text as the text itself): there the new text stays untranslated too.
        if (text != from) words.emplace(to, text);  // a translation of its own stays
    }
}

std::string LoomwiseDataClass::LanguageName(int index)
{
    return LanguageVector::LanguageName(index);
}

std::string LoomwiseDataClass::Translate(const std::string& language, const std::string& word) const
{
    return Languages.Translate(language, word);
}

// Walks siblings in a loop and children by recursion, so a style comes before its descendants and
// those before its next sibling. A null node adds nothing.
void LoomwiseDataClass::CollectStyleNames(const StyleTree* node, std::vector<std::string>& words)
{
    for (; node; node = node->NextSibling) {
        words.push_back(node->Data.DisplayName.empty() ? node->Data.Caption : node->Data.DisplayName);
        if (node->FirstChild) CollectStyleNames(node->FirstChild, words);
    }
}

// Words are gathered in a fixed order and duplicates stay in; a caller that needs distinct texts
// must filter them.
std::vector<std::string> LoomwiseDataClass::CollectWords() const
{
    std::vector<std::string> words;
    if (!MacroName.empty()) words.push_back(MacroName);
    for (const char* word : {"Next", "Back", "Done"}) words.emplace_back(word);
    bool first = true;
    for (const pMeasureType& measure : Measurements) {
        // The exchange stands first so that the flag is cleared on the first pass even if that
        // entry is null.
        if (std::exchange(first, false) || !measure) continue;  // the "(None)" entry
        if (!measure->HasType(kConditionalKind) && !measure->HasType(kStaticKind)) continue;
        words.push_back(measure->Name);
        const std::string picture = measure->GetStringParam("Picture");
        if (!picture.empty()) words.push_back(picture);
    }
    for (const PieceType* piece : Pieces)
        if (piece) CollectStyleNames(piece->Root, words);
    CollectObjectWords(words);
    return words;
}

void LoomwiseDataClass::CollectObjectWords(std::vector<std::string>& words) const
{
    lw::EachObject objects;
    while (const ObjectType* object = objects.Next()) {
        words.push_back(object->Name);
        if (object->Kind == kTextObject) words.push_back(object->Text);
        const std::string group = object->GetGroup();
        if (group != kNoneName) words.push_back(group);
    }
}

}  // namespace lw
