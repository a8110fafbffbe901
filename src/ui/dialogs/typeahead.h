// Completion of typed text from a list of entries, as the check-list dialog's edit box does it.
#pragma once

#include <string>
#include <vector>

namespace lw {

inline constexpr char kBackspaceKey = '\b';

// What one key press does to the edit box.
struct TypeAheadResult {
    bool consumed = false;   // false: the key goes to the edit box as usual and nothing else happens
    bool beep = false;       // no entry starts with the typed text; the box stays as it was
    int entry = -1;          // the entry that now has the list's focus; -1 when none changed
    std::string text;        // the box's new text (when consumed and not beeping)
    int selectionStart = 0;  // the box's new selection
    int selectionLength = 0;
};

// The edit text, its caret (= selection start, 0-based) and selection length, the key (a letter
// a-z counts as its capital; kBackspaceKey for Backspace) and the list's entries. The typed prefix is
// compared with each entry's start ignoring case; the text after the caret or selection is kept up to
// 255 characters.
TypeAheadResult CompleteTyped(const std::string& text, int caret, int selectionLength, char key,
                              const std::vector<std::string>& entries);

}  // namespace lw
