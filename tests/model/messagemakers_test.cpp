// Every message maker of the project model, fed a name, a value, code or a file name of 16 MB: the
// message it makes is short, never empty, and quotes the text by its start.
#include "foundation/quoted.h"
#include "model/measures.h"
#include "model/measuretables.h"
#include "model/stepnames.h"
#include "modelfixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using lwtest::ModelTest;

class MessageMakersTest : public ModelTest {
protected:
    // 16 MB, its first 80 characters told apart from the rest, so that the quoted start is known.
    static std::string Huge(char first)
    {
        return std::string(80, first) + std::string(16 * 1024 * 1024, 'x');
    }

    // The message the display was last shown by the operation; empty when none.
    std::string Shown(const char* op, const std::function<void()>& work)
    {
        display.ClearCalls();
        work();
        return display.CallCount(op) > 0 ? display.LastCall(op).args.at(0) : std::string();
    }
};

TEST_F(MessageMakersTest, EveryMessageQuotesA16MBTextByItsStart)
{
    const std::string name = Huge('n');         // a measurement's or a point's name
    const std::string other = Huge('o');        // the name of the item that reads it
    const std::string value = Huge('v');        // a value text
    const std::string object = Huge('b');       // an object's name
    const std::string table = Huge('t') + "/";  // a table name that cannot be a file name
    AddMeasure(name);
    AddPoint(baseStyle(), other)->StoreMeasureParam("M", name);
    AddPoint(baseStyle(), "User")->CodeData = "y = @Object[" + object + "].Hide;";
    AddObject(baseStyle().Data, object, {"A", "A"});
    lw::MeasurementTableType& saved = *new lw::MeasurementTableType;
    saved.Name = table;
    project().Tables.AddAtTail(&saved);

    struct Case {
        const char* name;
        std::string message;
        std::vector<std::string> quoted;  // the texts whose quoted starts it holds
    };
    lw::Message holder;
    lw::Message reason;
    const Case cases[] = {
        {"a measurement referenced by a point",
         project().IsMeasureReferenced(name, &holder) ? holder.Text() : "",
         {name, other}},
        {"a measurement that cannot be deleted",
         project().DeleteMeasure(name, &holder) ? "" : holder.Text(),
         {name, other}},
        {"an object referenced by a point",
         project().IsObjectReferenced(object, holder) ? holder.Text() : "",
         {object}},
        {"an object that cannot be deleted",
         Shown("ShowMessage", [&] { baseStyle().DeleteObject(object); }),
         {object}},
        {"an object with a connection twice",
         Shown("ShowMessage", [&] { baseStyle().FindObject(object)->CheckDuplicateConnections(); }),
         {object}},
        {"a measurement value that is no number",
         Shown("ShowError", [&] { lw::TryMakeMeasure("M", value, "STATIC"); }),
         {value}},
        {"a table saved under a name that is no file name",
         project().SaveTable(saved, &reason) ? "" : reason.Text(),
         {table}},
        {"tables renamed", lw::RenamedTablesMessage({{table, "safe"}}).Text(), {table}},
        {"logic steps renamed", lw::RenamedStepsMessage({{name, other}}).Text(), {name, other}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.message.empty());
        EXPECT_LE(c.message.size(), 300u);
        for (const std::string& text : c.quoted)
            EXPECT_NE(c.message.find(lw::Quote(text).Text()), std::string::npos) << c.message;
    }
}

}  // namespace
