// Showing one style after another through the Style Manager draws each style as lwdump --evaluate
// computes it: values the interpreter kept from the style shown before are never carried over.
#include "mainwindowfixture.h"
#include "startdialoganswer.h"

#include "app/viewform.h"
#include "firstpatternwalk.h"
#include "model/measures.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "ui/stylewindow/styleform.h"
#include "ui/stylewindow/stylewindows.h"

#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What lwdump --evaluate lists for one style: its points and the measurements after its evaluation.
struct Evaluated {
    std::map<std::string, std::pair<double, double>> points;
    std::map<std::string, double> measures;
};

double Number(const std::string& text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return value;
}

// "point NAME X Y" (the name may hold blanks) and "measure NAME VALUE" lines, per "style PIECE/CAPTION".
std::map<std::string, Evaluated> ParseDump(const std::string& output)
{
    std::map<std::string, Evaluated> styles;
    Evaluated* current = nullptr;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const size_t first = line.find(' ');
        const std::string word = line.substr(0, first);
        const std::string rest = first == std::string::npos ? "" : line.substr(first + 1);
        if (word == "style") current = &styles[rest.substr(rest.find('/') + 1)];
        if (!current) continue;
        const size_t last = rest.rfind(' ');
        if (word == "measure" && last != std::string::npos)
            current->measures[rest.substr(0, last)] = Number(rest.substr(last + 1));
        if (word == "point" && last != std::string::npos) {
            const std::string head = rest.substr(0, last);
            const size_t middle = head.rfind(' ');
            current->points[head.substr(0, middle)] = {Number(head.substr(middle + 1)),
                                                       Number(rest.substr(last + 1))};
        }
    }
    return styles;
}

class StyleShowTest : public lwtest::MainWindowFixture {
protected:
    StyleShowTest()
    {
        form.resize(1000, 700);
        EXPECT_TRUE(lwtest::ShowThroughStartDialog(form));
    }
    ~StyleShowTest() override
    {
        lw::CloseStyleManager();
        qDeleteAll(form.MdiArea()->subWindowList());
        lw::SetDeferredStyleNode(nullptr);
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
    }

    // The project as lwdump --evaluate computes it, every style of it evaluated afresh.
    static std::map<std::string, Evaluated> Dump(const std::string& path)
    {
        QProcess process;
        process.start(LW_LWDUMP_PROGRAM, {"--evaluate", QString::fromStdString(path), "--defs",
                                          QString::fromStdString(std::string(LW_SOURCE_DIR) + "/data")});
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return ParseDump(process.readAllStandardOutput().toStdString());
    }

    void Open(const std::string& path)
    {
        ASSERT_TRUE(form.OpenProject(path));
        ASSERT_TRUE(lwtest::WaitUntil([] { return lw::ViewForm != nullptr; }));
    }

    // Show on the style's node, as the designer clicks it in the Style Manager; answers its window
    // once it has drawn.
    lw::TStyleForm* Show(const char* caption)
    {
        auto* tree = lw::ViewForm->findChild<QTreeWidget*>("StyleDisplayTree");
        QTreeWidgetItem* node = nullptr;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0) == caption) node = *it;
        EXPECT_NE(node, nullptr) << caption;
        if (!node) return nullptr;
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        QTest::mouseClick(lw::ViewForm->findChild<QPushButton*>("ShowButton"), Qt::LeftButton);
        lw::TStyleForm* shown = nullptr;
        EXPECT_TRUE(lwtest::WaitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            shown = nullptr;
            for (lw::StyleWindowBase* window : form.StyleWindows())
                if (window->windowTitle() == caption && lw::PendingStyleWindowCloses() == 0)
                    shown = qobject_cast<lw::TStyleForm*>(window);
            return shown && !shown->LayoutPending() && form.StyleWindows().size() == 1;
        })) << caption;
        return shown;
    }

    // The shown style's points and measurements against lwdump's for the style.
    static void ExpectAsDumped(const lw::StyleTree& style, const Evaluated& dumped)
    {
        const lwtest::Positions drawn = lwtest::PositionsOf(style);
        ASSERT_EQ(drawn.size(), dumped.points.size());
        for (const auto& [name, at] : dumped.points) {
            SCOPED_TRACE(name);
            ASSERT_EQ(drawn.count(name), 1u);
            EXPECT_NEAR(drawn.at(name).first, at.first, 1e-6);
            EXPECT_NEAR(drawn.at(name).second, at.second, 1e-6);
        }
        for (const auto& [name, value] : dumped.measures) {
            SCOPED_TRACE(name);
            const lw::pMeasureType measure = lw::GetProject()->FindMeasure(name);
            ASSERT_NE(measure, nullptr);
            EXPECT_NEAR(measure->Value, value, 1e-6);
        }
    }
};

TEST_F(StyleShowTest, EveryShowDrawsTheStyleAsTheEvaluationOfTheFileDoes)
{
    const std::string path = CopyFixture("app/styleshow/skirt.lw4", "skirt.lw4");
    const std::map<std::string, Evaluated> dumped = Dump(path);
    ASSERT_EQ(dumped.size(), 3u);
    // The fixture's logic step lengthens by 2 only once; Short halves the hem: three different hems.
    ASSERT_NE(dumped.at("Long").points.at("Hem"), dumped.at("Short").points.at("Hem"));
    const std::vector<const char*> orders[] = {
        {"Front", "Long"},
        {"Front", "Short", "Front", "Short"},
        {"Long", "Short", "Long", "Front"},
    };
    for (const std::vector<const char*>& order : orders) {
        Open(path);  // as the program starts on the file: nothing evaluated yet
        std::string shownSoFar;
        for (const char* caption : order) {
            shownSoFar += std::string(" ") + caption;
            SCOPED_TRACE("shown:" + shownSoFar);
            lw::TStyleForm* window = Show(caption);
            ASSERT_NE(window, nullptr);
            ExpectAsDumped(*window->StyleNode(), dumped.at(caption));
        }
    }
}

}  // namespace
