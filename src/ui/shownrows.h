// Rows of lists and entries of combo boxes that show a designer's text by its quoted start and keep
// the text whole beside it, for whoever looks the row up or writes the text back.
#pragma once

#include <string>
#include <string_view>

class QString;

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace lw {

// A new row of the list (of none when it is null) that shows the text by its quoted start.
QListWidgetItem* NewShownRow(std::string_view text, QListWidget* list = nullptr);
// The row shows the text by its quoted start and keeps it whole.
void SetShownRow(QListWidgetItem& row, std::string_view text);
// The row's text, whole; of a row made or changed otherwise, the text it shows.
std::string WholeText(const QListWidgetItem& row);

// A new entry at the box's end that shows the text by its quoted start.
void AddShownEntry(QComboBox& box, std::string_view text);
// The entry shows the text by its quoted start and keeps it whole.
void SetShownEntry(QComboBox& box, int index, std::string_view text);
// The entry's text, whole (of an entry made or changed otherwise, the text it shows); the empty text
// past the entries.
std::string WholeEntryText(const QComboBox& box, int index);
// What the box holds: its current entry's text, whole; of an editable box the text typed into it,
// unless that still reads as its current entry shows it, or is an entry's text cut at the most the box
// holds.
std::string ChosenText(const QComboBox& box);
// The first entry whose whole text is the text; -1 when none is.
int FindWholeText(const QComboBox& box, std::string_view text);

// What a line edit that was given the text holds now, of its text and its maximum length: the text
// given, whole, while the box still holds what it took of it (no more than its maximum length); else
// what was typed over it.
std::string HeldText(const QString& held, int maxLength, std::string_view given);
// A line edit given a designer's text, which it holds no more than its maximum length of: the text is
// kept whole beside it. What it holds then reads as HeldText above of the text kept.
void SetHeldText(QLineEdit& edit, std::string_view text);
std::string HeldText(const QLineEdit& edit);

}  // namespace lw
