// The crossing of texts between Windows-1252 and QString, and the texts as lists, titles and boxes show
// them.
#include "ui/qttext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(QtTextTest, EveryByteCrossesAndComesBack)
{
    std::string all;
    for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(lw::FromQt(lw::ToQt(all)), all);
}

TEST(QtTextTest, MapsTheCodePagesOwnCharacters)
{
    EXPECT_EQ(lw::ToQt("\x80 \xE9 \x93"), QString::fromUtf8("\u20AC \u00E9 \u201C"));
    EXPECT_EQ(lw::FromQt(QString::fromUtf8("\u20AC\u00DF")), "\x80\xDF");
    EXPECT_EQ(lw::FromQt(QString::fromUtf8("\u4E2D")), "?");  // no such character in the code page
}

// A list or a title shows a name whole up to the longest name an item may have, and a longer text by
// its start: a caption of 16 MB becomes 81 characters.
TEST(QtTextTest, AListShowsATextAsAMessageQuotesIt)
{
    const std::string name(80, 'n');
    EXPECT_EQ(lw::ToQtShown(name), lw::ToQt(name));
    EXPECT_EQ(lw::ToQtShown("Long" + std::string(16 * 1024 * 1024, 'x')),
              QString::fromStdString("Long" + std::string(76, 'x')) + QChar(0x2026));
}

// A box wraps a run without blanks longer than a quoted name (a long path's end) anywhere: it gets a
// zero-width break opportunity after each character. Words and names up to that length are left whole,
// and without the inserted breaks the text is the one given.
TEST(QtTextTest, ABoxMayBreakOnlyARunLongerThanAQuotedName)
{
    const QString zw(QChar(0x200B));
    const QString name = "'" + QString(80, QChar('n')) + QChar(0x2026) + "':";  // 84 characters
    const QString tail = QString(160, QChar('f'));
    struct Case {
        const char* what;
        QString text;
        bool broken;  // whether break opportunities were added
    } const cases[] = {
        {"words", "Point 'Hem' is referenced by Point 'Vent'", false},
        {"a quoted name of the longest kind", "Point " + name + " x", false},
        {"a path's end of 160 characters", "The file /a/" + tail + " is not a project file.", true},
        {"lines of their own", "first\n" + tail + "\nlast", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString shown = lw::Wrappable(c.text);
        EXPECT_EQ(QString(shown).remove(zw), c.text);
        EXPECT_EQ(shown.contains(zw), c.broken);
        // Nowhere in the shown text do more characters than a quoted name follow each other unbroken.
        qsizetype run = 0;
        qsizetype longest = 0;
        for (const QChar ch : shown) {
            run = ch.isSpace() || ch == zw.front() ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        EXPECT_LE(longest, 84);
    }
}

}  // namespace
