// The user's widget packages without widgets: listing packages and widgets, importing a package file
// (its package name, the replace question, refusals), deleting a title from both lists, and files that
// cannot be read or whose elements do not nest.
#include "ui/editors/gadgetlogic.h"

#include "model/definitions.h"
#include "model/modelfixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using lwtest::DataPath;

// Tests importing, listing and deleting user widgets against the two global definition lists, one
// for points and one for measurements. The fixture puts a default into each list, and Import reads
// a package into a list of its own before merging it into the global ones. Two callbacks note
// which replacements were asked about and which definitions went away. The tests then compare
// these notes, the raw lists and the package lookups, where the defaults must not appear. A read
// that fails throws before the merge, so the global lists stay as they were.
class GadgetLogicTest : public lwtest::ModelTest {
protected:
    GadgetLogicTest()
    {
        // A default definition of each kind, never listed.
        for (lw::DefinitionList* list : {&lw::PointWidgetList, &lw::MeasureWidgetList}) {
            auto* standard = new lw::DefinitionClass;
            standard->Title = "Standard";
            standard->FileDescription = "Tailor Pack";  // a default keeps out of the dialog whatever it says
            list->AddAtTail(standard);
        }
    }
    // Imports the fixture package, answering every replace question with the answer.
    void Import(const char* file, bool answer = true)
    {
        // Reading comes first and may throw; the exception leaves Import before any definition
        // reaches the global lists.
        lw::DefinitionList read;
        lw::ReadPackageFile(DataPath(std::string("app/gadget/") + file).string(), read);
        lw::ImportDefinitions(
            read,
            [&](const lw::DefinitionClass& existing) {
                // The title is noted whatever the answer, so a refused replacement shows up here
                // too.
                asked.push_back(existing.Title);
                return answer;
            },
            [&](lw::DefinitionClass& definition) { gone.push_back(definition.Type); });
    }
    // Gives the raw list order with the defaults included, unlike WidgetsOfPackage, which leaves
    // them out.
    static std::vector<std::string> Titles(const lw::DefinitionList& list)
    {
        std::vector<std::string> titles;
        for (const lw::DefinitionClass* definition : list) titles.push_back(definition->Title);
        return titles;
    }
    // Walks the whole list to reach its end; an empty list gives null.
    static const lw::DefinitionClass* Last(const lw::DefinitionList& list)
    {
        const lw::DefinitionClass* last = nullptr;
        for (const lw::DefinitionClass* definition : list) last = definition;
        return last;
    }

    std::vector<std::string> asked;
    // The Type is copied as text, because the definition itself no longer exists when a test
    // compares.
    std::vector<std::string> gone;  // the kinds of the definitions deleted
};

TEST_F(GadgetLogicTest, AnImportedPackageListsItsWidgetsPointsFirst)
{
    Import("tailor.lwd");
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(lw::WidgetPackages(), (std::vector<std::string>{"Tailor Pack"}));
    // Notch Mark stands twice because a point and a measurement share the title: the first two
    // entries are points, the last two measurements.
    EXPECT_EQ(lw::WidgetsOfPackage("Tailor Pack"),
              (std::vector<std::string>{"Dart Tip", "Notch Mark", "Ease", "Notch Mark"}));
    EXPECT_EQ(lw::PackageVersion("Tailor Pack"), "2.1.0.0");
    const lw::DefinitionClass* shown = lw::ShownWidget("Tailor Pack", "Notch Mark");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Type, "TAILOR_NOTCH_M");  // the measurement list is walked last
    EXPECT_EQ(shown->WidgetDescription, "A notch as a measurement");
    const lw::DefinitionClass* dart = lw::ShownWidget("Tailor Pack", "Dart Tip");
    ASSERT_NE(dart, nullptr);
    EXPECT_TRUE(dart->UserDefinition);
    EXPECT_EQ(dart->FileVersion, "2.1.0.0");
    EXPECT_EQ(lwtest::Keys(dart->Points), "Name From");
    EXPECT_EQ(lw::ShownWidget("Tailor Pack", "Standard"), nullptr);
}

TEST_F(GadgetLogicTest, APackageWithABlankDescriptionIsListedAsBlank)
{
    Import("blank.lwd");
    EXPECT_EQ(lw::WidgetPackages(), (std::vector<std::string>{"Blank"}));
    // The name that WidgetPackages returns is also the key for the other lookups, so a blank
    // description still leads to its widgets.
    EXPECT_EQ(lw::WidgetsOfPackage("Blank"), (std::vector<std::string>{"Loose Point"}));
    EXPECT_EQ(lw::PackageVersion("Blank"), "0.5.0.0");
}

TEST_F(GadgetLogicTest, AReplacedWidgetGoesAndTheNewOneEndsTheList)
{
    Import("tailor.lwd");
    Import("tailor_update.lwd", true);
    EXPECT_EQ(asked, (std::vector<std::string>{"Ease"}));
    EXPECT_EQ(gone, (std::vector<std::string>{"TAILOR_EASE"}));  // told while it still existed
    // The first import left Standard, Ease, Notch Mark; the old Ease is taken out and the new one
    // added at the tail.
    EXPECT_EQ(Titles(lw::MeasureWidgetList), (std::vector<std::string>{"Standard", "Notch Mark", "Ease"}));
    EXPECT_EQ(Last(lw::MeasureWidgetList)->WidgetVersion, "2.0");
    EXPECT_EQ(Last(lw::MeasureWidgetList)->FileVersion, "2.2.0.0");
    EXPECT_EQ(lw::WidgetsOfPackage("Tailor Pack"),
              (std::vector<std::string>{"Dart Tip", "Notch Mark", "Notch Mark", "Ease"}));
}

TEST_F(GadgetLogicTest, ARefusedReplacementKeepsTheOldWidgetAndLeavesTheNewOneOut)
{
    Import("tailor.lwd");
    asked.clear();
    Import("tailor_update.lwd", false);
    EXPECT_EQ(asked, (std::vector<std::string>{"Ease"}));
    // A refusal deletes nothing, so the deletion callback is not called.
    EXPECT_TRUE(gone.empty());
    EXPECT_EQ(Titles(lw::MeasureWidgetList), (std::vector<std::string>{"Standard", "Ease", "Notch Mark"}));
    EXPECT_EQ(lw::ShownWidget("Tailor Pack", "Ease")->WidgetVersion, "1.0");
}

TEST_F(GadgetLogicTest, OneDeleteTakesTheTitleFromBothListsAndTheLastWidgetTakesThePackage)
{
    Import("tailor.lwd");
    lw::DeleteWidget("Tailor Pack", "Notch Mark",
                     [&](lw::DefinitionClass& definition) { gone.push_back(definition.Type); });
    // The title is matched in both lists, the points first, so one call reports two deletions in
    // this order.
    EXPECT_EQ(gone, (std::vector<std::string>{"TAILOR_NOTCH_P", "TAILOR_NOTCH_M"}));
    EXPECT_EQ(lw::WidgetsOfPackage("Tailor Pack"), (std::vector<std::string>{"Dart Tip", "Ease"}));
    lw::DeleteWidget("Tailor Pack", "Standard", {});  // a default is never deleted here
    // An empty callback is accepted: the widget is deleted and nobody is told.
    lw::DeleteWidget("Tailor Pack", "Ease", {});
    lw::DeleteWidget("Tailor Pack", "Dart Tip", {});
    EXPECT_TRUE(lw::WidgetPackages().empty());
    EXPECT_EQ(Titles(lw::PointWidgetList), (std::vector<std::string>{"Standard"}));
    EXPECT_EQ(Titles(lw::MeasureWidgetList), (std::vector<std::string>{"Standard"}));
}

TEST_F(GadgetLogicTest, AFileThatCannotBeReadNamesItselfAndLeavesNothingRead)
{
    for (const char* file : {"broken.lwd", "missing.lwd"}) {
        SCOPED_TRACE(file);
        const std::string path = DataPath(std::string("app/gadget/") + file).string();
        lw::DefinitionList read;
        try {
            lw::ReadPackageFile(path, read);
            // This records a failure without throwing or returning, so the loop still tries the
            // next file.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // that the message begins with the path.
            EXPECT_EQ(std::string(error.what()).rfind(path + ": ", 0), 0u) << error.what();
        }
        EXPECT_EQ(read.PeekHead(), nullptr);
    }
}

// A package whose elements do not nest imports none of its widgets, not even those read whole before
// the fault, and names the file, the element and the line; the same package whole imports both.
TEST_F(GadgetLogicTest, ADamagedPackageImportsNothingAndNamesTheElementAndLine)
{
    struct Case {
        const char* file;
        const char* damage;  // after the path; empty for a whole package
    };
    const Case cases[] = {
        {"hem_unclosed.lwd",
         "the file is damaged: the file breaks off; the element Measure is never closed (line 17)"},
        {"hem_lost_start.lwd",
         "the file is damaged: the end tag of the element MeasureDef closes no open element (line 19)"},
        {"hem_cut.lwd",
         "the file is damaged: the file breaks off; the element MeasureDef is never closed (line 12)"},
        {"hem.lwd", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The global lists outlast a row, so widgets of this package are removed first; otherwise
        // an earlier import could raise the replace question or hide a wrong result.
        lw::DeleteWidget("Hem Pack", "Hem Point", {});
        lw::DeleteWidget("Hem Pack", "Hem Allowance", {});
        const std::string path = DataPath(std::string("app/gadget/") + c.file).string();
        std::string message;
        try {
            Import(c.file);
        } catch (const std::runtime_error& error) {
            message = error.what();
        }
        // An empty text has the terminating zero as its first character, which selects the branch
        // for the whole package.
        if (*c.damage) {
            EXPECT_EQ(message, path + ": " + c.damage);
            // The defaults are not listed as a package, so a single widget left behind by the
            // failed import would show here.
            EXPECT_TRUE(lw::WidgetPackages().empty());
            // Reading again without the import checks that the reader itself hands back an empty
            // list, not merely that the merge was skipped.
            lw::DefinitionList read;
            EXPECT_THROW(lw::ReadPackageFile(path, read), std::runtime_error);
            EXPECT_EQ(read.PeekHead(), nullptr);
        } else {
            EXPECT_EQ(message, "");
            EXPECT_EQ(lw::WidgetsOfPackage("Hem Pack"),
                      (std::vector<std::string>{"Hem Point", "Hem Allowance"}));
        }
    }
}

}  // namespace
