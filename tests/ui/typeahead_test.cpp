// Type-ahead of the check-list dialog's edit box, as a plain function of text, caret, selection and key.
#include "ui/dialogs/typeahead.h"

#include <gtest/gtest.h>

namespace {

using lw::CompleteTyped;
using lw::kBackspaceKey;

// The order matters: results are indices into this list, and the first entry that fits wins. Back
// and Belt share their first letter, so the second key has to decide between them.
const std::vector<std::string> kEntries = {"Front", "Back", "Belt"};

// The text up to the caret plus the key is the prefix to look for; the completed tail after the
// caret does not count. "Back" with the caret at 1 and the key e searches for "Be" and finds Belt.
// Without a match the old text and selection stay and entry is -1.
TEST(TypeAheadTest, CompletesFromTheEntries)
{
    struct Case {
        const char* name;
        std::string text;
        int caret, selected;
        char key;
        bool consumed, beep;
        int entry;
        std::string shown;
        int selStart, selLength;
    };
    // Backspace also shortens the prefix, not just the selected tail, since removing the tail
    // alone would complete to the same entry again. "Bel" with the caret at 3 becomes "Be", which
    // shows Belt with "lt" selected.
    const Case cases[] = {
        {"b on an empty box finds Back, the rest selected", "", 0, 0, 'b', true, false, 1, "Back", 1, 3},
        {"then e finds Belt", "Back", 1, 3, 'e', true, false, 2, "Belt", 2, 2},
        {"then x beeps and keeps Belt", "Belt", 2, 2, 'x', true, true, -1, "Belt", 2, 2},
        {"a capital letter compares alike", "", 0, 0, 'F', true, false, 0, "Front", 1, 4},
        {"Backspace after the first character empties the box", "Back", 1, 3, kBackspaceKey, true, false, -1,
         "", 0, 0},
        {"Backspace on an empty box goes to the box", "", 0, 0, kBackspaceKey, false, false, -1, "", 0, 0},
        {"Backspace takes the character before the caret", "Bel", 3, 0, kBackspaceKey, true, false, 2, "Belt",
         2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const lw::TypeAheadResult result = CompleteTyped(c.text, c.caret, c.selected, c.key, kEntries);
        EXPECT_EQ(result.consumed, c.consumed);
        EXPECT_EQ(result.beep, c.beep);
        EXPECT_EQ(result.entry, c.entry);
        EXPECT_EQ(result.text, c.shown);
        EXPECT_EQ(result.selectionStart, c.selStart);
        EXPECT_EQ(result.selectionLength, c.selLength);
    }
}

// The bytes E9 and C9 are the small and capital letter of one pair outside ASCII. The box takes
// the entry's own spelling, not the typed case.
TEST(TypeAheadTest, ComparesWindows1252LettersIgnoringCase)
{
    const lw::TypeAheadResult result = CompleteTyped("", 0, 0, '\xE9', {"Front", "\xC9paule"});
    EXPECT_EQ(result.entry, 1);
    EXPECT_EQ(result.text, "\xC9paule");
}

// Caret 7 in a text of one character counts as 1, so the prefix is "Ba" and the selection starts
// at 2.
TEST(TypeAheadTest, ACaretPastTheTextIsHeldAtItsEnd)
{
    const lw::TypeAheadResult result = CompleteTyped("B", 7, 9, 'a', kEntries);
    EXPECT_EQ(result.text, "Back");
    EXPECT_EQ(result.selectionStart, 2);
}

}  // namespace
