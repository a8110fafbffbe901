// The boxes' filters: which characters the file holds and names refuse, what comes in by hand against
// what the program sets, multi-line boxes and the cells of a table.
#include "ui/textfilters.h"
#include "ui/qttext.h"
#include "ui/typing.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using lwtest::TypeText;

TEST(TextFilters, TheFileHoldsEveryCharacterOfItsCodePageAndNoOther)
{
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const QString text = lw::ToQt(std::string(1, static_cast<char>(byte)));
        EXPECT_TRUE(lw::IsFileCharacter(text.at(0)));
    }
    for (const char16_t code :
         {char16_t{0x100}, char16_t{0x2192}, char16_t{0x4E2D}, char16_t{0xD83D}, char16_t{0xFFFD}}) {
        SCOPED_TRACE(static_cast<int>(code));
        EXPECT_FALSE(lw::IsFileCharacter(QChar(code)));
        EXPECT_TRUE(lw::IsRefusedInName(QChar(code)));
    }
    for (const QChar c : QStringLiteral(";!,+\"<>'/*%^=()[]\t"))
        EXPECT_TRUE(lw::IsRefusedInName(c)) << int{c.unicode()};
    for (const QChar c : QStringLiteral("aZ7 -_.:#&@$?\u00E9\u20AC"))
        EXPECT_FALSE(lw::IsRefusedInName(c)) << int{c.unicode()};
}

TEST(TextFilters, ALineBoxDropsWhatComesInByHandAndKeepsWhatTheProgramSets)
{
    QLineEdit box;
    lw::KeepToFileCharacters(&box);
    box.setText(QStringLiteral("a\u2192b"));  // set by the program: as it is
    EXPECT_EQ(box.text(), QStringLiteral("a\u2192b"));
    box.end(false);
    TypeText(&box, QStringLiteral("\u00F4\u4E2D<"));
    EXPECT_EQ(box.text(), QStringLiteral("a\u2192b\u00F4<"));
    box.selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("C\u00F4t\u00E9 \u4E2D\u6587 end"));
    box.paste();
    EXPECT_EQ(box.text(), QStringLiteral("C\u00F4t\u00E9  end"));

    // A name box: the same, and the characters that names refuse too; an editable list's box alike.
    QComboBox names;
    names.setEditable(true);
    lw::KeepToNameCharacters(&names);
    lw::KeepToFileCharacters(&names);  // leaves the name filter in place
    names.addItem(QStringLiteral("New(2)"));
    EXPECT_EQ(names.currentText(), "New(2)");
    names.lineEdit()->end(false);
    TypeText(names.lineEdit(), QStringLiteral("x(\u4E2D)"));
    EXPECT_EQ(names.currentText(), "New(2)x");
}

TEST(TextFilters, AMultiLineBoxDropsWhatTheFileCannotHold)
{
    QPlainTextEdit memo;
    lw::KeepToFileCharacters(&memo);
    lw::KeepToFileCharacters(&memo);  // once is enough
    TypeText(&memo, QStringLiteral("\u00E9\u4E2Dx"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("\u00E9x"));
    QGuiApplication::clipboard()->setText(QStringLiteral("\n\u2192line two\u2014\n"));
    memo.paste();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("\u00E9x\nline two\u2014\n"));
    EXPECT_EQ(lw::FromQtLines(memo.toPlainText()), "\xE9x\r\nline two\x97\r\n");
}

TEST(TextFilters, TheCellsOfATableAreEditedInFilteredBoxes)
{
    QTableWidget table(1, 1);
    table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("word")));
    lw::KeepEditorsToFileCharacters(&table);
    table.show();
    table.editItem(table.item(0, 0));
    auto* editor = table.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    TypeText(editor, QStringLiteral("m\u00F4t \u4E2D"));
    EXPECT_EQ(editor->text(), QStringLiteral("m\u00F4t "));
}

}  // namespace
