// The About box: the split of a file version, the form of the build date, and the box from the Help
// menu with the program's version and the versions of the widget-definition lists.
#include "mainwindowfixture.h"

#include "app/aboutform.h"
#include "app/programversion.h"
#include "model/definitions.h"
#include "ui/modaldriver.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using lwtest::MainWindowFixture;

TEST(ProgramVersionTest, AFileVersionSplitsAtItsLastDot)
{
    struct Case {
        const char* fileVersion;
        const char* version;
        const char* build;
    };
    const Case cases[] = {
        {"4.5.2.1", "4.5.2", "1"}, {"4.5", "4", "5"}, {"0.1.0.0", "0.1.0", "0"}, {"7", "7", ""}, {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileVersion);
        const lw::VersionAndBuild split = lw::SplitFileVersion(c.fileVersion);
        EXPECT_EQ(split.version, c.version);
        EXPECT_EQ(split.build, c.build);
    }
}

TEST(ProgramVersionTest, TheBuildTextsHaveTheirForms)
{
    // The day takes two places and is padded with a space, so the fifth shows as " 5"; a leading
    // zero does not match.
    EXPECT_TRUE(QRegularExpression("^(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 123][0-9] [0-9]{4}$")
                    .match(QString::fromStdString(lw::BuildDateText()))
                    .hasMatch())
        << lw::BuildDateText();
    // Four groups of digits are required, so SplitFileVersion yields three groups as the version
    // and the fourth as the build.
    EXPECT_TRUE(QRegularExpression("^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
                    .match(QString::fromStdString(lw::ProgramFileVersion()))
                    .hasMatch())
        << lw::ProgramFileVersion();
}

class AboutBoxTest : public MainWindowFixture {
protected:
    // Opens the box from the Help menu and gives the texts of its labels, by name.
    std::map<std::string, std::string> ShownTexts()
    {
        std::map<std::string, std::string> texts;
        // The callback has to be registered before the trigger below, because the box runs modally
        // inside trigger() and the texts can be read just while it is open. The EXPECT checks let
        // the callback go on to the OK click even when one of them fails.
        lwtest::WhenModal([&](QWidget* dialog) {
            EXPECT_EQ(dialog->objectName().toStdString(), "AboutForm");
            EXPECT_EQ(dialog->windowTitle().toStdString(), "About");
            EXPECT_EQ(dialog->size(), QSize(199, 421));
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                texts[label->objectName().toStdString()] = label->text().toStdString();
            auto* title = dialog->findChild<QLabel*>("TitleLabel");
            EXPECT_TRUE(title && title->font().bold() && (title->alignment() & Qt::AlignHCenter));
            lwtest::Click(dialog, "OkButton");
        });
        form.findChild<QAction*>("About1")->trigger();
        return texts;
    }
};

TEST_F(AboutBoxTest, ShowsTheVersionsOfTheProgramAndOfTheLoadedWidgetLists)
{
    QAction* item = form.findChild<QAction*>("About1");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(form.findChild<QMenu*>("Help1")->actions().contains(item));
    std::map<std::string, std::string> texts = ShownTexts();  // the default packages are loaded
    const lw::VersionAndBuild split = lw::SplitFileVersion(lw::ProgramFileVersion());
    EXPECT_EQ(texts["TitleLabel"], "Loomwise");
    EXPECT_EQ(texts["Version"], split.version);
    EXPECT_EQ(texts["Build"], split.build);
    // The keys are the labels' object names, spelled as the form spells them. A name that no label
    // has would make operator[] hand back an empty text, and the comparison would fail.
    EXPECT_EQ(texts["DateLable"], "Built on " + lw::BuildDateText());
    EXPECT_EQ(texts["PointVersion"], "Point Version 1.0.0.0");
    EXPECT_EQ(texts["MeasureVersion"], "Measurement Version 1.0.0.0");
    // Lists that no definition file has set.
    const lw::DefinitionList unread;
    lw::PointWidgetList.Version = unread.Version;
    lw::MeasureWidgetList.Version = unread.Version;
    texts = ShownTexts();
    EXPECT_EQ(texts["PointVersion"], "Point Version 0.0.0.0");
    EXPECT_EQ(texts["MeasureVersion"], "Measurement Version 0.0.0.0");
}

}  // namespace
