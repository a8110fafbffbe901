// Text boxes that keep out what their texts may not hold: characters that the project file's code page
// lacks, and in name boxes the characters that names refuse, whether typed, pasted or dropped.
#pragma once

#include <QChar>

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QWidget;

namespace lw {

// Whether the character has a byte of its own in the project file's code page (Windows-1252).
bool IsFileCharacter(QChar c);
// Whether a name box refuses the character: one that NameKeyFilter refuses or the file cannot hold.
bool IsRefusedInName(QChar c);

// The box drops what a name refuses from every text that comes in by the user's hand; the text the
// program puts in (a name read from the project, "New(2)") stays as it is.
void KeepToNameCharacters(QLineEdit* box);
void KeepToNameCharacters(QComboBox* box);  // an editable box

// Every line and text box inside the widget, and the widget itself when it is one, drops the
// characters that the project file cannot hold from what comes in, so that what the box shows is what
// is stored. A box with a validator of its own (a name or number box) is left to it.
void KeepToFileCharacters(QWidget* widget);
// The same for the boxes in which the view's cells are edited.
void KeepEditorsToFileCharacters(QAbstractItemView* view);

}  // namespace lw
