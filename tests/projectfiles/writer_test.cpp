// The project file writer: the fresh project and a rich project against reviewed golden files, number
// texts, line breaks inside values, the changes writing makes to the model, and files it cannot write.
#include "projectfiles/projectwriter.h"

#include "model/objects.h"
#include "projectfixture.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {

using ProjectWriterTest = ProjectFilesTest;

// Builds small projects through the fixture, writes them to bytes, and compares those bytes with
// golden files or searches them for exact fragments, with CR LF line ends and indentation
// included. Round trips feed the bytes to ReadFromBytes and then look at the project again, either
// by a second write or by its values. Writing also alters the model, so one test inspects objects
// after the write. The last test covers a path that cannot be opened.
TEST_F(ProjectWriterTest, FreshProjectMatchesGolden)
{
    ExpectMatchesGolden(WrittenBytes(), "projectfiles/fresh.lw4");
}

TEST_F(ProjectWriterTest, RichProjectMatchesGoldenAndReadsBackToTheSameBytes)
{
    BuildRichProject();
    const std::string first = WrittenBytes();
    ExpectMatchesGolden(first, "projectfiles/rich.lw4");

    const lw::ProjectReadOutcome outcome = ReadFromBytes(first);
    ASSERT_TRUE(outcome.ok) << outcome.message.Text();
    // The second write comes from the project as read, so a written value that the reader drops or
    // alters shows up as a byte difference.
    EXPECT_EQ(WrittenBytes(), first);
}

TEST_F(ProjectWriterTest, NumbersFollowTheNumberRule)
{
    struct Case {
        double value;
        const char* text;
    };
    // Values as close to zero as 3e-14 become 0, magnitudes stop at 10000 (12000 gives 10000,
    // -25000 gives -10000), and the last case is rounded to 15 significant digits.
    const Case cases[] = {{3e-14, "0"},       {-3e-14, "0"},      {12000, "10000"},
                          {-25000, "-10000"}, {2, "2"},           {10000, "10000"},
                          {-0.5, "-0.5"},     {0.0001, "0.0001"}, {1.23456789012345678, "1.23456789012346"}};
    lw::pMacPointType point = AddPoint(baseStyle(), "P", "Dart");
    for (size_t i = 0; i < std::size(cases); ++i) point->SetConstant("N" + std::to_string(i), cases[i].value);
    const std::string bytes = WrittenBytes();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "N" + std::to_string(i);
        SCOPED_TRACE(name);
        // The tags on both sides pin the whole number: a bare search for 10000 would also accept
        // 100000.
        EXPECT_NE(bytes.find("<" + name + ">" + cases[i].text + "</" + name + ">\r\n"), std::string::npos);
    }
}

TEST_F(ProjectWriterTest, LineBreaksInsideValuesReachTheFileAsWrittenAndReadBack)
{
    lw::pMacPointType point = AddPoint(baseStyle(), "P", "Dart");
    point->Memo = "one\r\ntwo";
    point->CodeData = "unused\nlf only";
    const std::string bytes = WrittenBytes();
    // A CR LF of the text reaches the file as CR CR LF; the second line carries no indentation.
    EXPECT_NE(bytes.find("      <Memo>one\r\r\ntwo</Memo>\r\n"), std::string::npos);

    ASSERT_TRUE(ReadFromBytes(bytes).ok);
    lw::pMacPointType read = baseStyle().FindPoint("P");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Memo, "one\r\ntwo");
}

TEST_F(ProjectWriterTest, WritingGivesObjectsTheirVariablesAndFunctionBlocksTheKindCode)
{
    auto* text = new lw::ObjectType;
    text->Name = "T";
    text->Kind = lw::kTextObject;
    text->Marker = true;
    baseStyle().Data.Objects.AddAtTail(text);
    lw::pMacPointType function = lw::MakePoint("Dart");
    function->SetNameRaw("F");
    project().FuncCode.push_back(function);

    // The write has to come before the checks on the model below, because it changes the
    // function's type and fills in the object's variables.
    const std::string bytes = WrittenBytes();
    EXPECT_NE(bytes.find("<WidthMeas>(None)</WidthMeas>\r\n      <WidthScale>1</WidthScale>\r\n      "
                         "<WidthValue>0</WidthValue>"),
              std::string::npos);
    // Marker was set to true above, so the 0 here differs from the value given to the text object.
    EXPECT_NE(
        bytes.find("<Method>Text</Method>\r\n      <UseParent>0</UseParent>\r\n      <Marker>0</Marker>"),
        std::string::npos);
    EXPECT_NE(bytes.find("<FuncCode>\r\n  <Code>\r\n    <PointName>F</PointName>"), std::string::npos);
    // The point was made as a Dart; writing it from FuncCode leaves it with the type Code, which
    // is also its tag in the file.
    EXPECT_EQ(function->GetType(), "Code");
    int variables = 0;
    // Null slots are skipped, so 4 is the number of variables present and not the size of the
    // container.
    for (const lw::MeasVarType* variable : text->Variables) variables += variable ? 1 : 0;
    EXPECT_EQ(variables, 4);
}

TEST_F(ProjectWriterTest, AFileThatCannotBeCreatedGivesFalse)
{
    // Nothing creates the folder "missing", so the file cannot be opened. Close must still be
    // callable after the failed Save, and it reports false too.
    lw::SaveXML writer((dir.path() / "missing" / "x.lw4").string());
    EXPECT_FALSE(writer.Save());
    EXPECT_FALSE(writer.Close());
    EXPECT_FALSE(lw::WriteProjectFile((dir.path() / "missing" / "x.lw4").string()));
}

}  // namespace
}  // namespace lwtest
