// Completion of typed text from a list of entries, as the check-list dialog's edit box does it.
#include "ui/dialogs/typeahead.h"

#include "foundation/text8.h"

#include <algorithm>

namespace lw {

namespace {

// Works out what one key press makes of an edit box that completes its text from a list.
// CompleteTyped brings caret and selection into range, has TypedText apply the key, and looks for
// the first entry that starts with the outcome. It touches no widget: the new text, selection and
// entry go back in the result for the caller to apply.
constexpr size_t kKeptAfter = 255;

// The text that the key makes of the box.
std::string TypedText(const std::string& text, size_t caret, size_t selected, char key)
{
    const std::string after = text.substr(std::min(text.size(), caret + selected), kKeptAfter);
    if (key != kBackspaceKey) return text.substr(0, caret) + key + after;
    if (selected > 0) return text.substr(0, caret) + after;
    if (caret == 0) return text.substr(0, kKeptAfter);
    return text.substr(0, caret - 1) + text.substr(caret, kKeptAfter);
}

bool StartsWithIgnoringCase(const std::string& entry, const std::string& prefix)
{
    return entry.size() >= prefix.size() && ToUpper8(entry.substr(0, prefix.size())) == ToUpper8(prefix);
}

}  // namespace

TypeAheadResult CompleteTyped(const std::string& text, int caret, int selectionLength, char key,
                              const std::vector<std::string>& entries)
{
    if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
    const size_t s = static_cast<size_t>(std::clamp(caret, 0, static_cast<int>(text.size())));
    // With the selection cut to what follows the caret, s + n never passes the end of the text.
    const size_t n = std::min(static_cast<size_t>(std::max(selectionLength, 0)), text.size() - s);
    const std::string typed = TypedText(text, s, n, key);
    TypeAheadResult result;
    // Backspace on a lone "A" with the caret after it ends here, unconsumed, so the edit box
    // deletes the letter itself.
    if (typed.empty()) return result;
    result.consumed = true;
    // With the entry "ANGLE", typing A then N gives caret 2 and "GLE" selected. Backspace then
    // searches for "AN" but moves the caret to 1, leaving "NGLE" selected; one more gives 0 and
    // empties the box.
    const int c = key == kBackspaceKey ? (s > 0 ? static_cast<int>(s) - 1 : 0) : static_cast<int>(s) + 1;
    if (c == 0) return result;  // the box is emptied
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const std::string& entry) {
        return StartsWithIgnoringCase(entry, typed);
    });
    if (found == entries.end()) {
        result.beep = true;
        result.text = text;
        result.selectionStart = static_cast<int>(s);
        result.selectionLength = static_cast<int>(n);
        return result;
    }
    result.entry = static_cast<int>(found - entries.begin());
    result.text = *found;
    result.selectionStart = std::min(c, static_cast<int>(found->size()));
    result.selectionLength = static_cast<int>(found->size()) - result.selectionStart;
    return result;
}

}  // namespace lw
