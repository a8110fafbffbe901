// Typed values: number text, setting with and without conversion, assignment, comparisons and operators.
#include "macrolang/genericvar.h"
#include "drawing/drawingdata.h"
#include "foundation/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lw {
namespace {

// Num and Str build a typed value in one expression, so operators can be tried on temporaries.
// Each sets only the field of its own type; a text made by Str therefore has number field 0, which
// the ordering and subtraction tests rely on.
GenericVarType Num(double x)
{
    GenericVarType v(TypeCode::Double);
    v.SetNumber(x);
    return v;
}

GenericVarType Str(const char* text)
{
    GenericVarType v(TypeCode::String);
    v.SetString(text);
    return v;
}

TEST(NumberTextTest, RoundsToSixDecimalsAndDropsTinyMagnitudes)
{
    // Two rules meet here. Magnitudes below 0.0001 become "0", although 0.00009 would survive
    // rounding to six decimals. The rest round with halves going away from zero, so -1.0000005
    // gives "-1.000001". The largest double shows that at most 15 significant digits are written.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.00009, "0"},
        {-0.00009, "0"},
        {0.0001, "0.0001"},
        {2.5, "2.5"},
        {1.0 / 3, "0.333333"},
        {1234.5678912, "1234.567891"},
        {300, "300"},
        {-2, "-2"},
        {0.0000005, "0"},
        {0.0049995, "0.005"},
        {-1.0000005, "-1.000001"},
        {1e15, "1E15"},
        {123456789012.5, "123456789012.5"},
        {1e300, "1E300"},  // no overflow while rounding huge numbers
        {std::numeric_limits<double>::max(), "1.79769313486232E308"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The free function and the value's own text must agree, because text comparisons and
        // appending use a number's value text.
        EXPECT_EQ(NumberText(c.value), c.text);
        EXPECT_EQ(Num(c.value).AsText(), c.text);
    }
}

TEST(GenericVarTest, ClearKeepsTheTypeAndGivesBlackNotTheLayerColour)
{
    // A fresh colour is black with the layer flag off, yet its text is the layer colour's name.
    // Text alone therefore cannot tell the two apart; Color().useLayer can.
    GenericVarType c(TypeCode::Color);
    EXPECT_EQ(c.AsText(), "USELAYERCOLOR");  // black has no name of its own
    EXPECT_EQ(c.AsNumber(), 0);
    EXPECT_FALSE(c.Color().useLayer);
    EXPECT_TRUE(c.Equal(Str("USELAYERCOLOR")));  // the layer flag is not compared

    GenericVarType p(TypeCode::Pattern);
    p.SetFromText("HATCH");
    p.Clear();
    EXPECT_EQ(p.Type(), TypeCode::Pattern);
    EXPECT_EQ(p.AsText(), "NONE");
}

// Conversion keeps the target's type, except that an untyped value takes the type of what it is
// given. Text that is no number raises ConversionError for a Double, and so does the empty text,
// which is not read as 0.
TEST(GenericVarTest, SetFromTextConvertsIntoTheOwnType)
{
    GenericVarType d(TypeCode::Double);
    EXPECT_TRUE(d.SetFromText("5"));
    EXPECT_EQ(d.Number(), 5);
    EXPECT_THROW(d.SetFromText("\"ab\""), ConversionError);
    EXPECT_THROW(d.SetFromText(""), ConversionError);

    GenericVarType c(TypeCode::Color);
    c.SetFromText("RED");
    EXPECT_EQ(c.AsText(), "RED");
    GenericVarType l(TypeCode::LineType);
    l.SetFromText("DASHED_LINE");
    EXPECT_EQ(l.AsNumber(), 3);
    GenericVarType p(TypeCode::Pattern);
    p.SetFromText("whatever");  // stored unchanged
    EXPECT_EQ(p.AsText(), "whatever");
    // A name that is no known pattern is kept as text but has number 0, so converting it to a
    // number and back loses the name.
    EXPECT_EQ(p.AsNumber(), 0);

    GenericVarType v(TypeCode::Variant);
    EXPECT_TRUE(v.SetFromText("x"));
    EXPECT_EQ(v.Type(), TypeCode::String);

    // A point cannot be made from text. The refusal is reported by the return value, not by an
    // exception, and it still wipes the old content: the number field goes from 4 to 0 while the
    // type stays Point.
    GenericVarType pt(TypeCode::Point);
    pt.SetNumberField(4);
    EXPECT_FALSE(pt.SetFromText("x"));
    EXPECT_EQ(pt.Number(), 0);  // cleared
    EXPECT_EQ(pt.Type(), TypeCode::Point);
}

TEST(GenericVarTest, SetFromNumberConvertsIntoTheOwnType)
{
    GenericVarType s(TypeCode::String);
    s.SetFromNumber(1.0 / 3);
    EXPECT_EQ(s.Text(), "0.333333333333333");  // general format, not value text
    GenericVarType v(TypeCode::Variant);
    v.SetFromNumber(2);
    EXPECT_EQ(v.Type(), TypeCode::Double);
    GenericVarType c(TypeCode::Color);
    // The fraction is cut off, not rounded: 192.9 becomes 192, the number of RED, where rounding
    // would give 193.
    c.SetFromNumber(192.9);
    EXPECT_EQ(c.AsText(), "RED");
    // A negative number switches to the layer colour and leaves 1 in the red component; Negate on
    // a black colour ends in the same state.
    c.SetFromNumber(-1);
    EXPECT_TRUE(c.Color().useLayer);
    EXPECT_EQ(c.Color().red, 1);
    GenericVarType p(TypeCode::Pattern);
    p.SetFromNumber(7);
    EXPECT_EQ(p.AsText(), "HATCH");
    p.SetFromNumber(9);
    EXPECT_EQ(p.AsText(), "USER_FILL");
    p.SetFromNumber(-1);
    EXPECT_EQ(p.AsText(), "USER_FILL");
    p.SetFromNumber(std::nan(""));  // saturating truncation: NaN is code 0
    EXPECT_EQ(p.AsText(), "NONE");
    GenericVarType l(TypeCode::LineType);
    l.SetFromNumber(1e20);  // saturates instead of undefined behaviour
    EXPECT_EQ(l.LineType(), std::numeric_limits<int32_t>::max());
    GenericVarType o(TypeCode::Object);
    // An object takes no number, so the number field stays 0 instead of becoming 3.
    o.SetFromNumber(3);
    EXPECT_EQ(o.Number(), 0);
}

// Assign moves the type code and the field that belongs to the source's type, nothing else. After
// the text "t" is assigned, the old 4 is still in the number field, and an untyped source does not
// bring its 9 along.
TEST(GenericVarTest, AssignRetypesTheTarget)
{
    GenericVarType x(TypeCode::Double);
    x.SetNumber(4);
    x.Assign(Str("t"));
    EXPECT_EQ(x.Type(), TypeCode::String);
    EXPECT_EQ(x.AsText(), "t");
    EXPECT_EQ(x.Number(), 4);  // the other fields stay

    GenericVarType untyped(TypeCode::Variant);
    untyped.SetNumberField(9);
    x.Assign(untyped);  // only the type code moves
    EXPECT_EQ(x.Type(), TypeCode::Variant);
    EXPECT_EQ(x.Number(), 4);
}

TEST(GenericVarTest, AsNumberByType)
{
    DrawingData drawing;
    // An object value counts as 1 only while its object exists in the current drawing, so the
    // drawing has to be made current first. Being declared after the drawing, this guard is
    // destroyed before it.
    const ScopedCurrentDrawing current(drawing);
    GenericVarType o(TypeCode::Object);
    EXPECT_EQ(o.AsNumber(), 0);
    o.SetObjectPointer(drawing.NewObject('P'));
    EXPECT_EQ(o.AsNumber(), 1);
    // A leading blank and an exponent are both accepted: " 1.5e1" reads as 15.
    EXPECT_EQ(Str(" 1.5e1").AsNumber(), 15);
    EXPECT_THROW(Str("abc").AsNumber(), ConversionError);
    // The message has to quote the offending text. If nothing were thrown, this block would pass
    // unnoticed; the expectation above it catches that case.
    try {
        Str("abc").AsNumber();
    } catch (const ConversionError& e) {
        EXPECT_NE(std::string(e.what()).find("abc"), std::string::npos);
    }
    GenericVarType c(TypeCode::Color);
    // All components are 0, so the whole number comes from the layer flag. That keeps it apart
    // from black, which is 0.
    c.SetColor(ColorType{true, 0, 0, 0});
    EXPECT_EQ(c.AsNumber(), 16777216);
}

TEST(GenericVarTest, EqualityTable)
{
    GenericVarType red(TypeCode::Color);
    red.SetFromText("RED");
    GenericVarType dashed(TypeCode::LineType);
    dashed.SetFromText("DASHED_LINE");
    GenericVarType hatch(TypeCode::Pattern);
    hatch.SetFromText("HATCH");
    // Both untyped values carry a hidden number 2 and an empty text, so the rows below show which
    // field a comparison reads.
    GenericVarType u1(TypeCode::Variant), u2(TypeCode::Variant);
    u1.SetNumberField(2);
    u2.SetNumberField(2);

    // The left value's type picks the comparison, so each pair is tried in a given order. The
    // member a is a reference: braced aggregate initialisation keeps a temporary such as Num(1.5)
    // alive as long as cases, which giving Case a constructor would end.
    struct Case {
        const char* name;
        const GenericVarType& a;
        GenericVarType b;
        bool equal;
    } cases[] = {
        {"number with text", Num(1.5), Str("1.5"), true},
        {"text with number", Str("1.5"), Num(1.5), true},  // AsText of 1.5 is "1.5"
        {"text abc with number", Str("abc"), Num(1), false},
        {"text case-sensitive", Str("a"), Str("A"), false},
        {"colour with name", red, Str("RED"), true},
        {"colour with number", red, Num(192), true},
        {"colour with colour", red, GenericVarType(red), true},
        {"line type with name", dashed, Str("DASHED_LINE"), true},
        {"line type with number", dashed, Num(3.7), true},
        {"pattern with name", hatch, Str("HATCH"), true},
        {"pattern with code", hatch, Num(7), true},
        {"pattern with other code", hatch, Num(1), false},
        {"two untyped", u1, GenericVarType(u2), true},
        {"untyped with number by the number's row", u1, Num(2), true},
        {"untyped with text by the text's row", u1, Str("2"), false},  // "2" vs the untyped text ""
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a.Equal(c.b), c.equal);
        EXPECT_EQ(c.a.NotEqual(c.b), !c.equal);
    }
    // With the number on the left, the text must convert, so this raises an error; the same pair
    // the other way round compares texts and is merely unequal.
    EXPECT_THROW(Num(1).Equal(Str("abc")), ConversionError);
}

// Orderings return an optional. It is empty when the deciding type has no order, as for colours
// and objects, so callers must check it before using the result. An untyped left value hands the
// decision to the right one.
TEST(GenericVarTest, OrderingsAndTypingErrors)
{
    EXPECT_EQ(Num(1).Less(Num(2)), true);
    EXPECT_EQ(Num(2).LessEqual(Num(2)), true);
    EXPECT_EQ(Num(2).Greater(Num(2)), false);
    EXPECT_EQ(Num(2).GreaterEqual(Num(3)), false);
    EXPECT_EQ(Str("a").Less(Str("b")), true);
    EXPECT_EQ(Str("b").Greater(Str("a")), true);
    // A number is compared by number fields: a text's hidden number is 0.
    EXPECT_EQ(Num(-1).Less(Str("5")), true);
    GenericVarType u(TypeCode::Variant);
    u.SetNumberField(3);
    EXPECT_EQ(u.Less(Num(4)), true);    // by the right value's type
    EXPECT_EQ(u.Less(Str("z")), true);  // text fields: "" < "z"
    GenericVarType c(TypeCode::Color);
    EXPECT_FALSE(c.Less(Num(1)).has_value());
    EXPECT_FALSE(u.Less(c).has_value());
    EXPECT_FALSE(GenericVarType(TypeCode::Object).GreaterEqual(Num(0)).has_value());
}

// The left value's type decides the operation and holds the result. A text appends the right
// value's text, but subtraction converts the text first: "5" minus 1 puts 4 in the number field
// and leaves the text alone.
TEST(OperatorValuesTest, ArithmeticOnTheLeftValue)
{
    GenericVarType s = Str("a");
    s.Add(Num(1));
    EXPECT_EQ(s.Text(), "a1");
    GenericVarType five = Str("5");
    five.Subtract(Num(1));
    EXPECT_EQ(five.Text(), "5");  // only the hidden number changes
    EXPECT_EQ(five.Number(), 4);
    GenericVarType a1 = Str("a1");
    EXPECT_THROW(a1.Subtract(Num(1)), ConversionError);

    // Both operands become 32-bit integers first: 7.9 and 2.9 give 7 % 2 = 1, and 1e20 saturates
    // to 2147483647. A divisor that becomes 0, such as 0.5, gives 0. The smallest integer with -1
    // also gives 0, where the plain C++ operator would be undefined. The sign follows the left
    // value.
    struct Case {
        double l, r, rem;
    } rems[] = {{7, 2, 1},           {-7, 2, -1}, {7.9, 2.9, 1},          {-7, 3, -1},
                {5, 0, 0},           {5, 0.5, 0}, {-2147483648.0, -1, 0}, {1e20, 7, 2147483647 % 7},
                {std::nan(""), 3, 0}};
    for (const Case& c : rems) {
        SCOPED_TRACE(c.l);
        GenericVarType l = Num(c.l);
        l.Remainder(Num(c.r));
        EXPECT_EQ(l.Number(), c.rem);
    }
    // A divisor close enough to zero is treated as zero, and the quotient is then 0, not infinity
    // or an error.
    for (double divisor : {0.0, 0.00000000000001}) {
        GenericVarType l = Num(5);
        l.Divide(Num(divisor));
        EXPECT_EQ(l.Number(), 0);
    }
    GenericVarType q = Num(1);
    q.Divide(Num(4));
    EXPECT_EQ(q.Number(), 0.25);
}

TEST(OperatorValuesTest, NegateNotAndTruth)
{
    GenericVarType c(TypeCode::Color);
    c.Negate();
    EXPECT_TRUE(c.Color().useLayer);
    EXPECT_EQ(c.Color().red, 1);
    GenericVarType s = Str("x");
    s.Negate();
    EXPECT_EQ(s.Text(), "x");

    // Truth by type: a number must be clearly away from zero, a text only has to be non-empty, so
    // "0" is true. The types in the loop stay false even with 1 in the number field.
    EXPECT_FALSE(Num(0.00000000000001).IsTrue());
    EXPECT_TRUE(Num(-1).IsTrue());
    EXPECT_TRUE(Str("0").IsTrue());
    EXPECT_FALSE(Str("").IsTrue());
    for (int32_t t : {TypeCode::Color, TypeCode::LineType, TypeCode::Pattern, TypeCode::Variant}) {
        GenericVarType v(t);
        v.SetNumberField(1);
        EXPECT_FALSE(v.IsTrue()) << t;
    }
    // Not changes the type as well: whatever the operand was, a text here, the answer is a Double.
    GenericVarType n = Str("");
    n.Not();
    EXPECT_EQ(n.Type(), TypeCode::Double);
    EXPECT_EQ(n.Number(), 1);

    // The logical operators do not use IsTrue. The tiny number that is false above counts as true
    // here, and a text is converted to a number, so "abc" raises an error unless the left value
    // has already settled the result.
    EXPECT_TRUE(LogicalOr(Num(0.00000000000001), Num(0)));
    EXPECT_FALSE(LogicalAnd(Num(0), Str("abc")));  // the right value is not converted
    EXPECT_TRUE(LogicalOr(Num(1), Str("abc")));
    EXPECT_THROW(LogicalAnd(Num(1), Str("abc")), ConversionError);
}

TEST(GenericVarTest, ValuesAreSharedWithoutCopies)
{
    // Copying a ValueRef copies the handle, not the value: a write through b is seen through a.
    // Code that needs a value of its own must copy the GenericVarType.
    ValueRef a = NewGenericValue(TypeCode::Double);
    ValueRef b = a;
    b->SetNumber(3);
    EXPECT_EQ(a->Number(), 3);
    EXPECT_EQ(a->RefCount(), 2);
    b = nullptr;
    EXPECT_EQ(a->RefCount(), 1);
}

// Each kind of content has a field that keeps what it last held while the value holds other kinds,
// through a copy, and until Clear.
TEST(GenericVarTest, EveryFieldKeepsWhatItHeldUntilCleared)
{
    // An untyped value takes the type of each setter in turn, ending as String, while the earlier
    // contents stay in their fields.
    GenericVarType v(TypeCode::Variant);
    v.SetColor(ColorFromInt(255));
    v.SetLineType(3);
    v.SetPattern(PatternType(7));
    v.SetNumber(2.5);
    ASSERT_TRUE(v.SetString("words"));
    const GenericVarType copy(v);
    // The cast gives both pointers the same type, without which the braced list has no element
    // type to deduce.
    for (const GenericVarType* value : {static_cast<const GenericVarType*>(&v), &copy}) {
        SCOPED_TRACE(value == &v ? "value" : "copy");
        EXPECT_EQ(value->Type(), TypeCode::String);
        EXPECT_EQ(ColorToInt(value->Color()), 255);
        EXPECT_EQ(value->LineType(), 3);
        EXPECT_EQ(value->Pattern().Name(), "HATCH");
        EXPECT_EQ(value->Number(), 2.5);
        EXPECT_EQ(value->Text(), "words");
    }
    v.Clear();
    EXPECT_EQ(ColorToInt(v.Color()), 0);
    EXPECT_EQ(v.LineType(), 0);
    EXPECT_EQ(v.Pattern().Name(), "NONE");
    EXPECT_EQ(ColorToInt(copy.Color()), 255);  // the copy has fields of its own
}

// A pattern takes any text as its name, so a long name holds memory as a text does and counts against
// the same bounds; the short names of the fill patterns cost nothing.
TEST(GenericVarTest, APatternNamedByALongTextCountsAsText)
{
    // The count covers more than this test's values, so only differences from this starting point
    // are compared.
    const int64_t before = TextBytesHeld();
    const std::string name(1000, 'p');
    {
        GenericVarType p(TypeCode::Pattern);
        ASSERT_TRUE(p.SetFromText(name));
        EXPECT_EQ(p.Pattern().Name(), name);
        EXPECT_EQ(TextBytesHeld() - before, 1000);
        // Copies do not share the name: p, copy and assigned each count 1000 bytes, 3000 together.
        // Replacing the name in p and clearing copy give back 1000 each, and the end of the block
        // releases the rest.
        GenericVarType copy(p);
        EXPECT_EQ(TextBytesHeld() - before, 2000);
        GenericVarType assigned(TypeCode::Double);
        assigned.Assign(p);
        EXPECT_EQ(TextBytesHeld() - before, 3000);
        p.SetFromNumber(7);  // "HATCH"
        EXPECT_EQ(TextBytesHeld() - before, 2000);
        copy.Clear();
        EXPECT_EQ(TextBytesHeld() - before, 1000);
    }
    EXPECT_EQ(TextBytesHeld(), before);

    GenericVarType p(TypeCode::Pattern);
    // One byte over the bound is refused before anything is stored, so the pattern keeps its name
    // and the count does not move.
    EXPECT_THROW(p.SetFromText(std::string(static_cast<size_t>(kMaxTextBytes) + 1, 'p')), TextLimitError);
    // Compared inside EXPECT_TRUE so that a failure prints the size and not a name of millions of
    // bytes.
    EXPECT_TRUE(p.Pattern().Name() == "NONE") << p.Pattern().Name().size() << " bytes";
    EXPECT_EQ(TextBytesHeld(), before);
}

// The text bounds count lengths, so a text that becomes short gives back the room of the long one.
TEST(GenericVarTest, AShortenedTextGivesItsRoomBack)
{
    const std::string longText(1 << 20, 'x');
    struct Case {
        const char* name;
        void (*shorten)(GenericVarType& v);
    } cases[] = {
        {"set", [](GenericVarType& v) { v.SetString("short"); }},
        {"converted", [](GenericVarType& v) { v.SetFromNumber(12); }},
        {"assigned", [](GenericVarType& v) { v.Assign(Str("")); }},
        {"cleared", [](GenericVarType& v) { v.Clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenericVarType v(TypeCode::String);
        ASSERT_TRUE(v.SetString(longText));
        c.shorten(v);
        // The longest result is "short", with 5 characters. The capacity is checked as well
        // because a std::string may keep its large buffer after a short assignment, which would
        // hold memory that the length count no longer shows.
        EXPECT_LE(v.Text().size(), 5u);
        EXPECT_LT(v.Text().capacity(), 1024u);
    }
}

}  // namespace
}  // namespace lw
