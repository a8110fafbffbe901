// Rows of lists and entries of combo boxes that show a designer's text by its quoted start and keep
// the text whole beside it, for whoever looks the row up or writes the text back.
#include "ui/shownrows.h"

#include "ui/qttext.h"

#include <QByteArray>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QVariant>

#include <algorithm>

namespace lw {

namespace {

// The item data role of a row's whole text, its Windows-1252 bytes.
constexpr int kWholeTextRole = Qt::UserRole + 1;
// The property of a line edit's whole text, its Windows-1252 bytes.
constexpr const char* kWholeTextProperty = "lwWholeText";

QByteArray WholeBytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The whole text kept beside the shown one while that still shows it; else, a row made or changed
// otherwise, the text it shows.
std::string WholeOrShown(const QVariant& data, const QString& shown)
{
    if (!data.isValid()) return FromQt(shown);
    std::string whole = data.toByteArray().toStdString();
    return ToQtShown(whole) == shown ? whole : FromQt(shown);
}

}  // namespace

QListWidgetItem* NewShownRow(std::string_view text, QListWidget* list)
{
    auto* row = new QListWidgetItem(list);
    SetShownRow(*row, text);
    return row;
}

void SetShownRow(QListWidgetItem& row, std::string_view text)
{
    row.setData(kWholeTextRole, WholeBytes(text));
    row.setText(ToQtShown(text));
}

std::string WholeText(const QListWidgetItem& row)
{
    return WholeOrShown(row.data(kWholeTextRole), row.text());
}

void AddShownEntry(QComboBox& box, std::string_view text)
{
    box.addItem(ToQtShown(text));
    box.setItemData(box.count() - 1, WholeBytes(text), kWholeTextRole);
}

void SetShownEntry(QComboBox& box, int index, std::string_view text)
{
    box.setItemData(index, WholeBytes(text), kWholeTextRole);
    box.setItemText(index, ToQtShown(text));
}

std::string WholeEntryText(const QComboBox& box, int index)
{
    if (index < 0 || index >= box.count()) return std::string();
    return WholeOrShown(box.itemData(index, kWholeTextRole), box.itemText(index));
}

std::string ChosenText(const QComboBox& box)
{
    const int index = box.currentIndex();
    if (!box.isEditable()) return WholeEntryText(box, index);
    const QString typed = box.currentText();
    if (index >= 0 && typed == box.itemText(index)) return WholeEntryText(box, index);
    // The box's text holds no more than its maximum length: a text cut there stands for the entry
    // whose whole text it begins.
    const int limit = box.lineEdit() ? box.lineEdit()->maxLength() : 0;
    if (limit > 0 && typed.size() == limit) {
        for (int i = 0; i < box.count(); ++i) {
            std::string whole = WholeEntryText(box, i);
            if (whole.size() > static_cast<size_t>(limit) && HeldText(typed, limit, whole) == whole)
                return whole;
        }
    }
    return FromQt(typed);
}

int FindWholeText(const QComboBox& box, std::string_view text)
{
    for (int i = 0; i < box.count(); ++i)
        if (WholeEntryText(box, i) == text) return i;
    return -1;
}

std::string HeldText(const QString& held, int maxLength, std::string_view given)
{
    const size_t taken = std::min(given.size(), static_cast<size_t>(std::max(maxLength, 0)));
    if (held == ToQt(given.substr(0, taken))) return std::string(given);
    return FromQt(held);
}

void SetHeldText(QLineEdit& edit, std::string_view text)
{
    edit.setProperty(kWholeTextProperty, WholeBytes(text));
    edit.setText(ToQt(text));
}

std::string HeldText(const QLineEdit& edit)
{
    const QVariant whole = edit.property(kWholeTextProperty);
    if (!whole.isValid()) return FromQt(edit.text());
    return HeldText(edit.text(), edit.maxLength(), whole.toByteArray().toStdString());
}

}  // namespace lw
