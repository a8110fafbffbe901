// The readers of the trace document: every reader found and not found, lengths in both units, the
// keys read with a default, numbers that are no numbers (also under a comma locale), nodes of the
// wrong kind, quoted values, and documents read without growing.
#include "traceimport/tracebuilder.h"

#include "foundation/errors.h"
#include "support/testsupport.h"
#include "traceimport/tracereader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace lwtest {
namespace {

using lw::ReadCommandYaml;
using lw::TraceDrawing;
// Short names for the two drawings of an entry, so that each row of the tables below can say which
// one it reads; the same object index can give different answers in the two.
constexpr TraceDrawing kBegin = TraceDrawing::Begin;
constexpr TraceDrawing kEnd = TraceDrawing::End;

// The metric flag goes in at construction and decides the unit in which the trace's lengths come
// back. A failed load is reported with the file name but does not stop the test, because a
// function that returns a value cannot use ASSERT_TRUE; the checks after it then run on whatever
// was loaded.
ReadCommandYaml Load(const std::string& name, bool metric)
{
    ReadCommandYaml trace(metric);
    EXPECT_TRUE(trace.LoadFromFile(DataPath("traceimport/" + name).string())) << name;
    return trace;
}

// One row of a table of numeric readers. Counts, positions, flags and lengths all pass through
// double so that they can share one table; a reader that answers yes or no is compared as 1 or 0.
struct NumberCase {
    const char* name;
    std::function<double(const ReadCommandYaml&)> read;
    double expected;
};

// The same kind of row for readers that answer text. Pointer answers are turned into text inside
// the row, as with "found" or an empty string for an input that may not be there.
struct TextCase {
    const char* name;
    std::function<std::string(const ReadCommandYaml&)> read;
    std::string expected;
};

// Runs a table against the entry the trace currently stands on, so the caller sets Entry first if
// the rows are not meant for the first one. A row that differs does not stop the rows after it.
void ExpectNumbers(const ReadCommandYaml& trace, const std::vector<NumberCase>& cases)
{
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares within four units in the last place, which converted lengths need: -1.7 * 2.54
        // need not come out bit for bit the same on both sides.
        EXPECT_DOUBLE_EQ(c.read(trace), c.expected);
    }
}

// The first entry of readers.trc in inches: every reader that finds its key, and those that do not.
const std::vector<NumberCase> kInchCases = {
    {"entries", [](auto& t) { return t.EntryCount(); }, 2},
    {"value as a plain number", [](auto& t) { return t.InputValueAt(1, false); }, 2.5},
    {"value as a length", [](auto& t) { return t.InputValueAt(1, true); }, 2.5},
    {"value of another input", [](auto& t) { return t.InputValue(2, false); }, 0.5},
    {"value of no input", [](auto& t) { return t.InputValueAt(9, true); }, 0},
    {"snap of input 0", [](auto& t) { return t.InputHasSnap(0); }, 1},
    {"no snap on input 1", [](auto& t) { return t.InputHasSnap(1); }, 0},
    {"no input 40", [](auto& t) { return t.InputHasSnap(40); }, 0},
    {"single input", [](auto& t) { return t.IsSingleInput(2); }, 1},
    {"mouse input is not single", [](auto& t) { return t.IsSingleInput(1); }, 0},
    {"no input is not single", [](auto& t) { return t.IsSingleInput(8); }, 0},
    {"ScaleX", [](auto& t) { return *t.ReadScaleX(); }, 1.5},
    {"ScaleY", [](auto& t) { return *t.ReadScaleY(); }, 2},
    {"CenterX", [](auto& t) { return *t.ReadCenterX(); }, 1},
    {"CenterY", [](auto& t) { return *t.ReadCenterY(); }, -2},
    {"selections", [](auto& t) { return t.SelectionCount(); }, 3},
    {"selection position", [](auto& t) { return t.SelectionPosition(1); }, 2},
    {"selection items", [](auto& t) { return t.SelectionItemCount(0); }, 2},
    {"selection without items", [](auto& t) { return t.SelectionItemCount(2); }, 0},
    {"item object position", [](auto& t) { return t.SelectionItemStartObjPos(0, 1); }, 1},
    {"item vertex", [](auto& t) { return t.SelectionItemStartPos(0, 0); }, 2},
    {"item X", [](auto& t) { return t.SelectionItemX(0, 0); }, -1.7},
    {"item Y", [](auto& t) { return t.SelectionItemY(0, 0); }, 0.25},
    {"item layer", [](auto& t) { return t.SelectionItemLayer(0, 1); }, 3},
    {"a value holding Layer, no key", [](auto& t) { return t.SelectionItemLayer(1, 0); }, 0},
    {"least layer", [](auto& t) { return t.SelectionMinLayer(0); }, 1},
    {"largest layer", [](auto& t) { return t.SelectionMaxLayer(0); }, 3},
    {"least layer of no items", [](auto& t) { return t.SelectionMinLayer(2); }, 0},
    {"largest layer of no items", [](auto& t) { return t.SelectionMaxLayer(2); }, 0},
    {"Begin objects", [](auto& t) { return t.ObjectCount(kBegin); }, 1},
    {"End objects", [](auto& t) { return t.ObjectCount(kEnd); }, 2},
    {"created object", [](auto& t) { return t.ObjectStartPos(kEnd, 1); }, -1},
    {"end position", [](auto& t) { return t.ObjectEndPos(kEnd, 0); }, 1},
    {"layer", [](auto& t) { return t.ObjectLayer(kEnd, 0); }, 2},
    {"layer absent", [](auto& t) { return t.ObjectLayer(kBegin, 0); }, 0},
    {"vertices", [](auto& t) { return t.ObjectPointCount(kEnd, 0); }, 2},
    {"vertices of an object without Points", [](auto& t) { return t.ObjectPointCount(kEnd, 1); }, 0},
    {"notch", [](auto& t) { return t.NotchAt(kEnd, 0, 0); }, 2},
    {"notch direction", [](auto& t) { return t.NotchDirAt(kEnd, 0, 0); }, 5},
    {"angle", [](auto& t) { return t.ObjectAngle(kEnd, 1); }, 1.5707963},
    {"size", [](auto& t) { return t.ObjectSize(kEnd, 1); }, 0.25},
    {"hidden object", [](auto& t) { return t.HiddenObjectAt(1); }, 1},
    {"shown object", [](auto& t) { return t.HiddenObjectAt(0); }, 0},
};

// Text readers answer an empty string for a key, input, entry or vertex that is not there, where
// the numeric ones above answer 0. The group differs in form: it is the text of its whole node, so
// it ends in a newline, "G1\n" and not "G1".
const std::vector<TextCase> kTextCases = {
    {"command trimmed and upper-cased", [](auto& t) { return t.CommandName(); }, "MOVE"},
    {"command of another entry", [](auto& t) { return t.CommandNameAt(1); }, "MIRROR"},
    {"command of no entry", [](auto& t) { return t.CommandNameAt(7); }, ""},
    {"input type", [](auto& t) { return t.InputTypeAt(1); }, "Mouse"},
    {"type of no input", [](auto& t) { return t.InputTypeAt(7); }, ""},
    {"input of a type", [](auto& t) { return t.InputOfType("Broken")->AsString().substr(0, 6); }, "Positi"},
    {"input of no type", [](auto& t) { return std::string(t.InputOfType("Keyboard") ? "found" : ""); }, ""},
    {"selection kind", [](auto& t) { return t.SelectionType(2); }, "One Group"},
    {"group as its node's text", [](auto& t) { return t.ObjectGroup(kEnd, 0); }, "G1\n"},
    {"group absent", [](auto& t) { return t.ObjectGroup(kBegin, 0); }, ""},
    {"object kind", [](auto& t) { return t.ObjectKindText(kEnd, 1); }, "Text"},
    {"object kind absent", [](auto& t) { return t.ObjectKindText(kEnd, 0); }, ""},
    {"object text", [](auto& t) { return t.ObjectText(kEnd, 1); }, "Hello"},
    {"vertex kind", [](auto& t) { return t.PointTypeAt(kEnd, 0, 1); }, "Open"},
    {"kind of no vertex", [](auto& t) { return t.PointTypeAt(kEnd, 0, 5); }, ""},
};

// The second entry of readers.trc: every number there is written wrongly.
struct RaiseCase {
    const char* name;
    // Returns nothing, since only the throw counts; a value that is read without an error is
    // dropped and fails the row.
    std::function<void(const ReadCommandYaml&)> read;
};

// The rows hold only while Entry is 1. Whole-number readers refuse "1.0" as well as letters and
// empty text. The least layer fails through the layer of one of its items. The last two rows go
// past the end of a list: the hidden flag and the notch raise there, although the vertex kind of a
// vertex past the end reads as an empty string.
const std::vector<RaiseCase> kRaiseCases = {
    {"decimal with a comma", [](auto& t) { t.InputValueAt(1, false); }},
    {"empty length", [](auto& t) { t.ReadLength(lw::TraceChild(*t.InputAtPosition(1), "X")); }},
    {"letters as a length", [](auto& t) { t.ReadLength(lw::TraceChild(*t.InputAtPosition(1), "Y")); }},
    {"1.0 as a whole number", [](auto& t) { t.SelectionPosition(0); }},
    {"1.0 as an object position", [](auto& t) { t.SelectionItemStartObjPos(0, 0); }},
    {"empty vertex", [](auto& t) { t.SelectionItemStartPos(0, 0); }},
    {"X with a comma", [](auto& t) { t.SelectionItemX(0, 0); }},
    {"a length too large", [](auto& t) { t.SelectionItemY(0, 0); }},
    {"letters as a layer", [](auto& t) { t.SelectionItemLayer(0, 0); }},
    {"least layer over a bad layer", [](auto& t) { t.SelectionMinLayer(0); }},
    {"1.0 as a start position", [](auto& t) { t.ObjectStartPos(kEnd, 0); }},
    {"empty end position", [](auto& t) { t.ObjectEndPos(kEnd, 0); }},
    {"word as a layer", [](auto& t) { t.ObjectLayer(kEnd, 0); }},
    {"size with a comma", [](auto& t) { t.ObjectSize(kEnd, 0); }},
    {"letters as an angle", [](auto& t) { t.ObjectAngle(kEnd, 0); }},
    {"1.0 as a notch", [](auto& t) { t.NotchAt(kEnd, 0, 0); }},
    {"empty notch direction", [](auto& t) { t.NotchDirAt(kEnd, 0, 0); }},
    {"0.0 as a hidden flag", [](auto& t) { t.HiddenObjectAt(0); }},
    {"hidden flag past the end", [](auto& t) { t.HiddenObjectAt(5); }},
    {"vertex past the end", [](auto& t) { t.NotchAt(kEnd, 0, 3); }},
};

// Entry must already be 1, because the same calls on the first entry find good values and would
// not throw.
void ExpectRaises(const ReadCommandYaml& trace)
{
    for (const RaiseCase& c : kRaiseCases) {
        SCOPED_TRACE(c.name);
        // Accepts only this error type or one derived from it, so a reader that fails with some
        // other exception fails its row too.
        EXPECT_THROW(c.read(trace), lw::ConversionError);
    }
}

TEST(TraceReader, ReadsEveryKeyOfAnEntryInInches)
{
    // Entry is left as constructed, which is the first entry; both tables are written for that
    // one.
    ReadCommandYaml trace = Load("readers.trc", false);
    ExpectNumbers(trace, kInchCases);
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read(trace), c.expected);
    }
}

TEST(TraceReader, LengthsOfAMetricProjectAreCentimetresAndPlainNumbersStay)
{
    ReadCommandYaml trace = Load("readers.trc", true);
    // Lengths are multiplied by 2.54: 1.5 gives 3.81, 2.5 gives 6.35, -2 gives -5.08 and the text
    // height 0.25 gives 0.635. Scale factors and angles keep their number, and the same Value
    // reads as 2.5 or 6.35 depending on the flag that asks for a length.
    ExpectNumbers(
        trace,
        {
            {"X 1.5", [](auto& t) { return t.ReadLength(lw::TraceChild(*t.InputAtPosition(1), "X")); }, 3.81},
            {"value as a length", [](auto& t) { return t.InputValueAt(1, true); }, 6.35},
            {"value as a plain number", [](auto& t) { return t.InputValueAt(1, false); }, 2.5},
            {"ScaleX", [](auto& t) { return *t.ReadScaleX(); }, 1.5},
            {"CenterY", [](auto& t) { return *t.ReadCenterY(); }, -5.08},
            {"item X", [](auto& t) { return t.SelectionItemX(0, 0); }, -1.7 * 2.54},
            {"text height", [](auto& t) { return t.ObjectSize(kEnd, 1); }, 0.635},
            {"angle", [](auto& t) { return t.ObjectAngle(kEnd, 1); }, 1.5707963},
        });
}

TEST(TraceReader, TextsThatAreNoNumbersRaiseTheConversionError)
{
    ReadCommandYaml trace = Load("readers.trc", false);
    // Entries count from 0, so this is the second one, which the raising rows are written for.
    trace.Entry = 1;
    ExpectRaises(trace);
    try {
        // The table checks only the type of the error; this read also pins its message, which
        // quotes the text as it stands in the trace, comma included.
        trace.InputValueAt(1, false);
        FAIL() << "no error";
    } catch (const lw::ConversionError& error) {
        EXPECT_STREQ(error.what(), "'2,5' is not a valid floating point value");
    }
}

// A number that is too large once turned into the project's unit or into degrees raises the error of a
// number too large to read, naming the text as written.
TEST(TraceReader, NumbersTooLargeOnceConvertedRaiseTheConversionError)
{
    // The numbers sit on both sides of the largest double, about 1.797e308. 1e400 cannot be read
    // at all. 1.7e308 can, but times 2.54 it overflows. 1e307 survives the change to centimetres
    // (2.54e307) but not the one from radians to degrees, about 5.7e308.
    const std::string text =
        "---\n- Command: TEXT\n  Inputs:\n  - Position: 1\n    X: 1.7e308\n    Y: 1e400\n    Value: 1e307\n"
        "  Drawings:\n    End:\n      Objects:\n      - StartPos: -1\n        EndPos: 0\n        Type: Text\n"
        "        Angle: 1e307\n        Size: 1.7e308\n";
    struct Case {
        const char* name;
        bool metric;
        std::function<double(const ReadCommandYaml&)> read;
        const char* error;  // empty: the number reads
    };
    // Reads a key of the input at position 1 as a length, the path on which the unit conversion
    // can overflow.
    auto input = [](const ReadCommandYaml& t, const char* key) {
        return t.ReadLength(lw::TraceChild(*t.InputAtPosition(1), key));
    };
    const Case cases[] = {
        {"1e400 in inches", false, [&](auto& t) { return input(t, "Y"); },
         "'1e400' is not a valid floating point value"},
        {"1.7e308 in inches", false, [&](auto& t) { return input(t, "X"); }, ""},
        {"1.7e308 in centimetres", true, [&](auto& t) { return input(t, "X"); },
         "'1.7e308' is not a valid floating point value"},
        {"a value as a length", true, [](auto& t) { return t.InputValueAt(1, true); }, ""},
        {"a text height", true, [](auto& t) { return t.ObjectSize(kEnd, 0); },
         "'1.7e308' is not a valid floating point value"},
        {"an angle in radians", false, [](auto& t) { return t.ObjectAngle(kEnd, 0); }, ""},
        {"an angle in degrees", false, [](auto& t) { return t.ObjectAngleDegrees(kEnd, 0); },
         "'1e307' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new reader for each row, since the unit is fixed when the reader is constructed.
        ReadCommandYaml trace(c.metric);
        trace.ParseText(text);
        if (std::string(c.error).empty()) {
            // Finite is enough here: the point is that a large number is not refused too early and
            // does not turn into infinity.
            EXPECT_TRUE(std::isfinite(c.read(trace)));
            continue;
        }
        try {
            c.read(trace);
            // Reports without returning, unlike FAIL, so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const lw::ConversionError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

TEST(TraceReader, NumbersReadTheSameUnderACommaLocale)
{
    // Declared before the trace so that loading, and not just reading, happens under the comma
    // locale.
    CommaLocale comma;
    // Without a comma locale in force the checks below would pass and prove nothing, so the test
    // stops here.
    ASSERT_TRUE(comma.ok());
    ReadCommandYaml trace = Load("readers.trc", false);
    ExpectNumbers(trace, kInchCases);
    trace.Entry = 1;
    // Under such a locale a parser that follows it would take "2,5" as 2.5; the rows expect it to
    // be refused all the same.
    ExpectRaises(trace);
}

TEST(TraceReader, WithoutAResizeDataInputItsReadersAnswerNoValue)
{
    ReadCommandYaml trace = Load("readers.trc", false);
    trace.Entry = 1;
    // The second entry has no such input, so each of the four readers answers no value rather than
    // 0, which would pass for a real scale or centre. The inch table dereferences them unchecked
    // because the first entry has the input.
    EXPECT_FALSE(trace.ResizeDataInput());
    EXPECT_FALSE(trace.ReadScaleX());
    EXPECT_FALSE(trace.ReadScaleY());
    EXPECT_FALSE(trace.ReadCenterX());
    EXPECT_FALSE(trace.ReadCenterY());
}

TEST(TraceReader, QuotedValuesReadAsTheirText)
{
    ReadCommandYaml trace = Load("quoted.trc", false);
    EXPECT_EQ(trace.CommandName(), "MOVE");
    EXPECT_EQ(trace.InputTypeAt(1), "Mouse");
    EXPECT_DOUBLE_EQ(trace.InputValueAt(1, true), 0.75);
    EXPECT_DOUBLE_EQ(trace.ReadLength(lw::TraceChild(*trace.InputAtPosition(1), "Y")), -2);
    EXPECT_EQ(trace.ObjectStartPos(kEnd, 0), 3);
    EXPECT_EQ(trace.ObjectEndPos(kEnd, 0), 4);
    EXPECT_EQ(trace.ObjectLayer(kEnd, 0), 1);
    // Quotes are dropped from the group as well, but the newline of the node's text stays.
    EXPECT_EQ(trace.ObjectGroup(kEnd, 0), "Sleeve Group\n");
}

// Nodes of the wrong kind: an index into a map or a key of a sequence raise "Type Error" where the
// document's own access does; the searches by "Type" and "Position" never raise.
TEST(TraceReader, NodesOfTheWrongKindRaiseTypeErrorWhereIndexedOrKeyed)
{
    TraceBuilder builder;
    // Inputs is a map here instead of a sequence, though its keys look just like those of one
    // input. A search by position must not take it for that input.
    builder.Add("MOVE").Set("Inputs", Map({{"Position", Number(1)}, {"Value", Number(2)}}));
    builder.AddNode(Seq({Map({{"Command", Text("COPY")}})}));
    builder.Add("ERASE").AddInput(Text("plain")).AddInput(Seq({Text("a")}));
    ReadCommandYaml trace(false);
    trace.ParseText(builder.Text());
    ASSERT_EQ(trace.EntryCount(), 3u);

    // Reads 0, not the 2 that the map holds under Value, because the search looks only at items of
    // a sequence.
    EXPECT_DOUBLE_EQ(trace.InputValueAt(1, false), 0);
    EXPECT_FALSE(trace.InputOfType("Mouse"));
    EXPECT_EQ(trace.SelectionCount(), 0u);
    try {
        // Takes the input by index instead of searching by position, and indexing a map raises.
        trace.InputHasSnap(0);
        FAIL() << "no error";
    } catch (const lw::LWError& error) {
        EXPECT_STREQ(error.what(), "Type Error");
    }
    // The second entry is itself a sequence, so asking it for the key Command raises, even though
    // the map inside it has one.
    EXPECT_THROW(trace.CommandNameAt(1), lw::LWError);
    trace.Entry = 2;
    EXPECT_FALSE(trace.InputAtPosition(1));  // items that are no maps never match
    // Here Inputs is a sequence, so the index is good; the item is plain text, which simply has no
    // snap.
    EXPECT_FALSE(trace.InputHasSnap(0));
}

// A number read from the trace never makes the document grow.
TEST(TraceReader, ReadingPastTheEndLeavesTheDocumentAsItWas)
{
    ReadCommandYaml trace = Load("readers.trc", false);
    // The whole document as text, taken before the reads, so that a node added anywhere by a
    // lookup would show in the comparison at the end.
    const std::string before = trace.Document().ToText();
    trace.InputHasSnap(1000000);
    trace.CommandNameAt(1000000);
    trace.SelectionItemLayer(1000000, 1000000);
    trace.ObjectGroup(kEnd, 1000000);
    // The hidden flag is the one reader here that raises past the end; the document must stay as
    // it was on that path too.
    EXPECT_THROW(trace.HiddenObjectAt(1000000), lw::ConversionError);
    // The current entry itself may lie past the end: reading its command then gives an empty
    // string and adds no entries.
    trace.Entry = 1000000;
    EXPECT_EQ(trace.CommandName(), "");
    EXPECT_EQ(trace.Document().ToText(), before);
}

// What the builder writes reads back into the same document, CR LF and all.
TEST(TraceReader, ABuiltTraceReadsBackAsWritten)
{
    TraceBuilder builder;
    builder.Add("MACRO")
        .AddInput(Input(1, "Macro Style", {{"Index", Text("0")}, {"Value", Number(2)}}))
        .AddEnd(DrawingObject(0, 0, {VertexPoint("Closed")}, 0))
        .HiddenObjects({0, 1, 0});
    builder.Add("MOVE")
        .AddInput(MouseInput(1, 1.25, -2, EndPointSnap(0, 1)))
        .AddInput(MouseInput(2, 3, 4, CenterSnap(1, 0, 2)))
        .AddSelection(Selection("Point", 1, {PointItem(0, 2, -1.7, 0.5, 1), PointItem(1, 0, 2, 2)}))
        .AddSelection(Selection("One Object", 2, {ObjectItem(3, 1)}))
        .AddBegin(DrawingObject(0, 0, {VertexPoint("Closed"), VertexPoint("Xarc", 2, 1)}, 1, "G1"))
        .AddEnd(DrawingObject(0, 1, {VertexPoint("Corner")}))
        .CutData(Map({{"Corners", Seq({})}}));
    const std::string text = builder.Text();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the document marker and the first list item.
    EXPECT_EQ(text.rfind("---\r\n- ", 0), 0u);
    // Equal counts alone do not show that each CR stands before its LF; the comparison after
    // reading back does that.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));

    const TempDir dir;
    const std::string path = (dir.path() / "built.trc").string();
    builder.Write(path);
    ReadCommandYaml trace(false);
    ASSERT_TRUE(trace.LoadFromFile(path));
    // The document's own text is given CR LF line ends before it is compared with what the builder
    // produced.
    EXPECT_EQ(WithCrLf(trace.Document().ToText()), text);
    trace.Entry = 1;
    EXPECT_EQ(trace.CommandName(), "MOVE");
    // Snaps are looked up by index from 0, so this is the second mouse input; values are looked up
    // by position, so the next line asks for an input 3 that does not exist and gets 0.
    EXPECT_TRUE(trace.InputHasSnap(1));
    EXPECT_DOUBLE_EQ(trace.InputValueAt(3, false), 0);
    // The second point item is built without a layer and counts as 0, so the least layer is 0
    // while the largest is the 1 of the first item.
    EXPECT_EQ(trace.SelectionMinLayer(0), 0);
    EXPECT_EQ(trace.SelectionMaxLayer(0), 1);
    EXPECT_EQ(trace.ObjectGroup(kBegin, 0), "G1\n");
    EXPECT_EQ(trace.NotchDirAt(kBegin, 0, 1), 1);
    EXPECT_TRUE(trace.CurrentEntry().HasKey("CutData"));
}

}  // namespace
}  // namespace lwtest
