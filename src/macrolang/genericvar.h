// The typed value of the macro language: one field per kind of content and a type code naming the content.
#pragma once

#include "drawing/liveitems.h"
#include "drawing/vocabulary.h"
#include "foundation/errors.h"
#include "foundation/quoted.h"
#include "macrolang/interpref.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lw {

class DrawingData;

// A text of a value holds at most this many bytes; a longer one is a run-time error.
inline constexpr int64_t kMaxTextBytes = 16 * 1024 * 1024;
// The texts of all values alive hold at most this many bytes in all; more is a run-time error.
inline constexpr int64_t kMaxRunTextBytes = 256 * 1024 * 1024;

// Raised by a value whose text would pass kMaxTextBytes or kMaxRunTextBytes; the interpreter reports
// it as a run-time error at the code that was running.
class TextLimitError : public LWError {
public:
    using LWError::LWError;
};

// "Text too long: at most 16777216 bytes in one text".
Message TextTooLongError();
// "Too much text: at most 268435456 bytes in all texts".
Message TooMuchTextError();
// The bytes that the texts of all values alive hold now.
int64_t TextBytesHeld();

// Texts that runs have handed over to be kept outside their values (object texts, object, point and
// layer names, picture items, marker notes) are counted by the drawing that was current, for as long
// as it keeps its share (DrawingData::KeptText): the texts of every drawing kept, of every style, count
// against kMaxRunTextBytes together with the values' texts. KeepText raises TextLimitError, counting
// nothing, when the texts would pass it.
int64_t KeptTextBytes();
void KeepText(DrawingData& drawing, int64_t bytes);

// Work on texts: the bytes that this thread's values have copied, appended or compared so far, each
// weighted by its cost. A step costs its run one step more for every kTextBytesPerStep of that work,
// so that the step budget bounds the time of text work as it bounds the time of loops.
inline constexpr int64_t kTextBytesPerStep = 256;
// The weight of a byte copied into storage that the copy takes anew (a value made as a copy, a text
// read out of a value, a text that outgrows its storage): the copy and the first touch of the storage.
inline constexpr int64_t kNewCopyWorkPerByte = 12;
// Counts such a copy of `bytes` as text work.
void CountNewCopyWork(size_t bytes);
// Counts a comparison of two texts over `bytes` as text work, weighed as a copy into storage held.
void CountCompareWork(size_t bytes);
int64_t TextWorkDone();
void CountTextWork(int64_t bytes);

class ObjectClass;
class PointClass;
class SelectType;  // an interactive selection; defined by the macro run time

// Type codes are the symbol kinds of the type words. ORDER: symbol kinds of the type words.
namespace TypeCode {
inline constexpr int32_t Color = 35;      // "colortype"
inline constexpr int32_t Double = 38;     // "double"
inline constexpr int32_t LineType = 44;   // "linetype"
inline constexpr int32_t Object = 45;     // "object"
inline constexpr int32_t Pattern = 46;    // "patterntype"
inline constexpr int32_t Point = 47;      // "point"
inline constexpr int32_t Selection = 49;  // "selection"
inline constexpr int32_t String = 50;     // "string"
inline constexpr int32_t Variant = 82;    // an untyped value
}  // namespace TypeCode

// True for the eight type words a variable or parameter may be declared with.
bool IsDeclarableType(int32_t typeCode);

// A value. Every field exists in every value; the fields other than the content keep what they last
// held. Conversions from a text that is not a number raise ConversionError naming the text.
// An object, node or selection is kept with its serial and read back only while it exists and belongs
// to the current drawing (a node: while its object does; a selection: while the drawing it was made
// for is current); otherwise the value reads as holding none, in every read: GetObject, Point,
// Selection, AsNumber, IsTrue and the comparisons.
class GenericVarType final : public RefCounted {
public:
    // A value of the type code with every field cleared.
    explicit GenericVarType(int32_t typeCode = TypeCode::Variant) : m_type(typeCode) {}
    // A string value given the text.
    explicit GenericVarType(std::string_view text);
    GenericVarType(const GenericVarType& other);  // every field, type code included
    GenericVarType& operator=(const GenericVarType&) = delete;
    ~GenericVarType();

    int32_t Type() const { return m_type; }
    void SetType(int32_t typeCode) { m_type = typeCode; }
    bool SameType(const GenericVarType& other) const { return m_type == other.m_type; }

    // Pointers are cleared, number 0, text empty, colour black, line type 0, pattern "NONE";
    // the type code stays.
    void Clear();

    // Raw fields.
    double Number() const { return m_number; }
    void SetNumberField(double value) { m_number = value; }
    const std::string& Text() const { return m_text; }
    const ColorType& Color() const { return Others().color; }
    int32_t LineType() const { return Others().lineType; }
    const PatternType& Pattern() const { return Others().pattern; }
    // The selection held, while it exists and belongs to the current drawing; else null.
    SelectType* Selection() const;
    // The node or object held, while it exists in the current drawing; else null.
    PointClass* Point() const;
    ObjectClass* GetObject() const;
    // Stores the object; the type code stays.
    void SetObjectPointer(ObjectClass* object);

    // Setting without conversion; each also sets the type code.
    void SetNumber(double value);
    bool SetString(std::string_view text);
    void SetColor(const ColorType& color);
    void SetLineType(int32_t code);
    void SetPattern(const PatternType& pattern);
    void SetObject(ObjectClass* object);
    void SetPoint(PointClass* point);
    void SetSelection(const ItemRef<SelectType>& selection);

    // This value takes the other's content and type code (from an untyped value, the type code only).
    void Assign(const GenericVarType& other);
    // Where neither value holds a text or any of the other fields (a number, or a cleared value): this
    // value takes every field of the other, type code included, and is then what a copy of it is; true.
    // False, with nothing changed, otherwise.
    bool TakePlainFields(const GenericVarType& other)
    {
        if (m_others || other.m_others || !m_text.empty() || !other.m_text.empty()) return false;
        m_type = other.m_type;
        m_number = other.m_number;
        return true;
    }
    // The text, moved out without a copy: the value is left with an empty text. For a value made for
    // one use, such as a built-in's argument whose text is handed over to be kept.
    std::string TakeText();

    // Setting with conversion into this value's own type. SetFromText answers false (and clears the
    // value) for an object, point or selection value.
    bool SetFromText(std::string_view text);
    void SetFromNumber(double value);

    // Conversions by this value's type.
    double AsNumber() const;
    std::string AsText() const;
    ColorType AsColor() const;
    PatternType AsPattern() const;

    // Comparisons by this value's type. An ordering without an order answers nothing (a typing error).
    bool Equal(const GenericVarType& other) const;
    bool NotEqual(const GenericVarType& other) const { return !Equal(other); }
    std::optional<bool> Less(const GenericVarType& other) const;
    std::optional<bool> LessEqual(const GenericVarType& other) const;
    std::optional<bool> Greater(const GenericVarType& other) const;
    std::optional<bool> GreaterEqual(const GenericVarType& other) const;

    // Value operations of the operators; this value is the left operand and is changed in place.
    void Add(const GenericVarType& right);
    void Subtract(const GenericVarType& right);
    void Multiply(const GenericVarType& right);
    void Divide(const GenericVarType& right);
    void Remainder(const GenericVarType& right);
    void Negate();
    void Not();
    bool IsTrue() const;

    // Pooled storage: values are made and dropped many times a step.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);

private:
    // The fields of the kinds other than numbers and texts. Most values never hold one, so a value
    // makes them only when one of them is first given something other than its cleared content;
    // until then they read as cleared (ClearedOthers).
    struct OtherFields {
        ItemRef<SelectType> selection;
        ItemRef<PointClass> point;
        ItemRef<ObjectClass> object;
        ColorType color{};
        int32_t lineType = 0;
        PatternType pattern{0};
        static void* operator new(size_t size);
        static void operator delete(void* p, size_t size);
    };
    static const OtherFields& ClearedOthers();
    const OtherFields& Others() const { return m_others ? *m_others : ClearedOthers(); }
    // The other fields, made now (cleared) when the value has none yet.
    OtherFields& OwnOthers();
    static const PatternType& NonePattern();  // fill code 0, made once
    // The field becomes the content given; the type code stays.
    void PutColor(const ColorType& color);
    void PutLineType(int32_t code);
    // A pattern's name may be any text: it counts in TextBytesHeld as the value's own text does, and
    // one that would pass a bound raises TextLimitError with the value unchanged.
    void PutPattern(const PatternType& pattern);
    int64_t PatternTextBytes() const;
    void PutSelection(const ItemRef<SelectType>& selection);
    void PutPoint(const ItemRef<PointClass>& point);
    void PutObject(const ItemRef<ObjectClass>& object);
    // The text becomes `text` or grows by `more`, counted in TextBytesHeld; raises TextLimitError,
    // with the text unchanged, when it would pass a bound.
    void PutText(std::string_view text);
    void AppendText(std::string_view more);

    // An element of a large array is one of these, so the layout is kept small: the type code
    // shares its first eight bytes with the reference count, then the number, the text and the
    // other fields (null while they are all cleared).
    int32_t m_type = TypeCode::Variant;
    double m_number = 0.0;
    std::string m_text;
    OtherFields* m_others = nullptr;
};

using ValueRef = Ref<GenericVarType>;

// A new shared value of the type code, cleared.
inline ValueRef NewGenericValue(int32_t typeCode)
{
    return ValueRef(new GenericVarType(typeCode));
}

// The text of a number as values show it: "0" below 0.0001 in magnitude, else rounded half away from
// zero to 6 decimals and written in the general number format.
std::string NumberText(double value);

// Whether the number counts as zero for a condition: the tolerant comparison with 0 (a magnitude
// below 1e-13; an infinity and NaN also compare equal to 0 that way).
inline bool IsZeroNumber(double x)
{
    const double m = 0.0 < std::fabs(x) ? std::fabs(x) : 0.0;
    if (m < 1e-13) return true;
    return std::fabs(x) <= m / 1e13;
}

// The arithmetic of Divide and Remainder on plain numbers.
double Quotient(double left, double right);
double IntegerRemainder(double left, double right);

// LogicalAnd and LogicalOr compare with 0 exactly; the right operand is converted only when needed.
bool LogicalAnd(const GenericVarType& left, const GenericVarType& right);
bool LogicalOr(const GenericVarType& left, const GenericVarType& right);

}  // namespace lw
