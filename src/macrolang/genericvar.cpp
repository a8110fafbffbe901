// Typed values: clearing, setting, assignment, conversions between the kinds and the typed comparisons.
#include "macrolang/genericvar.h"

#include "drawing/drawingdata.h"
#include "foundation/numbers.h"
#include "foundation/text8.h"

#include <atomic>
#include <cmath>
#include <new>
#include <vector>

namespace lw {

namespace {

bool IsPointerType(int32_t type)
{
    return type == TypeCode::Object || type == TypeCode::Point || type == TypeCode::Selection;
}

// The other value as a colour, line type or pattern, the way an equality of this type reads it.
ColorType OtherColor(const GenericVarType& other)
{
    if (other.Type() == TypeCode::Double) return ColorFromInt(TruncToInt32(other.Number()));
    if (other.Type() == TypeCode::String) return ColorFromName(other.Text());
    return other.Color();
}

int32_t OtherLineType(const GenericVarType& other)
{
    if (other.Type() == TypeCode::Double) return TruncToInt32(other.Number());
    if (other.Type() == TypeCode::String) return LineStyleFromName(other.Text());
    return other.LineType();
}

PatternType PatternOfCode(double code)
{
    return PatternType(static_cast<uint32_t>(TruncToInt32(code)));
}

PatternType OtherPattern(const GenericVarType& other)
{
    if (other.Type() == TypeCode::Double) return PatternOfCode(other.Number());
    if (other.Type() == TypeCode::String) return PatternType::FromName(other.Text());
    return other.Pattern();
}

bool SameColor(const ColorType& a, const ColorType& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The order of two values: which fields are compared, or none when the types have no order.
enum class OrderKind { Numbers, Texts, None };

OrderKind OrderOf(const GenericVarType& left, const GenericVarType& right)
{
    int32_t type = left.Type();
    if (type == TypeCode::Variant) {
        if (right.Type() == TypeCode::Variant) return OrderKind::Numbers;
        type = right.Type();
    }
    if (type == TypeCode::Double) return OrderKind::Numbers;
    if (type == TypeCode::String) return OrderKind::Texts;
    return OrderKind::None;
}

// The work of a byte copied or compared: a copy takes new storage, whose first touch costs the memory
// system several times the copy itself. Collation widens both texts and orders them by the locale,
// many times that again.
constexpr int64_t kCopyWorkPerByte = 4;
constexpr int64_t kCollationWorkPerByte = 64;

void CountCopyWork(size_t bytes)
{
    CountTextWork(kCopyWorkPerByte * static_cast<int64_t>(bytes));
}

void CountCollationWork(std::string_view a, std::string_view b)
{
    CountTextWork(kCollationWorkPerByte * static_cast<int64_t>(a.size() + b.size()));
}

// -1, 0 or 1 for the order of the two values, or nothing.
std::optional<int> Order(const GenericVarType& left, const GenericVarType& right)
{
    switch (OrderOf(left, right)) {
        case OrderKind::Numbers:
            if (left.Number() < right.Number()) return -1;
            return left.Number() > right.Number() ? 1 : 0;
        case OrderKind::Texts: {
            CountCollationWork(left.Text(), right.Text());
            int c = CollateCompare(left.Text(), right.Text());
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        case OrderKind::None:
            break;
    }
    return std::nullopt;
}

// Free blocks of value storage, one list per thread, kept up to kPoolBlocks. Its room is taken at once,
// so that giving a block back never asks for memory (it may run out just then).
constexpr size_t kPoolBlocks = 4096;

struct ValuePool {
    std::vector<void*> blocks;
    ValuePool() { blocks.reserve(kPoolBlocks); }
    ~ValuePool()
    {
        for (void* p : blocks) ::operator delete(p);
    }
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // let the sanitizer see every value's lifetime
#else
constexpr bool kPooled = true;
#endif

ValuePool& Pool()
{
    thread_local ValuePool pool;
    return pool;
}

// The bytes of all values' texts. Values may be made on one thread and dropped on another.
std::atomic<int64_t> g_textBytes{0};

void CountText(int64_t bytes)
{
    if (bytes != 0) g_textBytes.fetch_add(bytes, std::memory_order_relaxed);
}

// The bytes of the texts that runs have handed over for keeping.
std::atomic<int64_t> g_keptBytes{0};

// Whether `more` bytes of text fit beside the texts held and kept now.
bool RoomForText(int64_t more)
{
    return TextBytesHeld() + KeptTextBytes() + more <= kMaxRunTextBytes;
}

// Text work of this thread; only ever grows.
thread_local int64_t t_textWork = 0;

}  // namespace

std::string TextTooLongError()
{
    return "Text too long: at most " + IntToText(kMaxTextBytes) + " bytes in one text";
}

std::string TooMuchTextError()
{
    return "Too much text: at most " + IntToText(kMaxRunTextBytes) + " bytes in all";
}

int64_t TextBytesHeld()
{
    return g_textBytes.load(std::memory_order_relaxed);
}

int64_t KeptTextBytes()
{
    return g_keptBytes.load(std::memory_order_relaxed);
}

void KeepText(int64_t bytes)
{
    if (bytes <= 0) return;
    if (bytes > kMaxRunTextBytes || !RoomForText(bytes)) throw TextLimitError(TooMuchTextError());
    g_keptBytes.fetch_add(bytes, std::memory_order_relaxed);
}

void ReleaseKeptText(int64_t bytes)
{
    if (bytes > 0) g_keptBytes.fetch_sub(bytes, std::memory_order_relaxed);
}

int64_t TextWorkDone()
{
    return t_textWork;
}

void CountTextWork(int64_t bytes)
{
    t_textWork += bytes;
}

void GenericVarType::PutText(std::string_view text)
{
    const auto now = static_cast<int64_t>(m_text.size());
    const auto next = static_cast<int64_t>(text.size());
    if (next > kMaxTextBytes) throw TextLimitError(TextTooLongError());
    if (next > now && !RoomForText(next - now)) throw TextLimitError(TooMuchTextError());
    m_text.assign(text);
    CountText(next - now);
    CountCopyWork(text.size());
}

void GenericVarType::AppendText(std::string_view more)
{
    const auto now = static_cast<int64_t>(m_text.size());
    const auto added = static_cast<int64_t>(more.size());
    if (added > kMaxTextBytes - now) throw TextLimitError(TextTooLongError());
    if (!RoomForText(added)) throw TextLimitError(TooMuchTextError());
    m_text.append(more);
    CountText(added);
    CountCopyWork(more.size());
}

GenericVarType::GenericVarType(const GenericVarType& other)
    : RefCounted(other),
      m_selection(other.m_selection),
      m_point(other.m_point),
      m_object(other.m_object),
      m_number(other.m_number),
      m_text(other.m_text),
      m_color(other.m_color),
      m_lineType(other.m_lineType),
      m_pattern(other.m_pattern),
      m_type(other.m_type)
{
    CountText(static_cast<int64_t>(m_text.size()));
    CountCopyWork(m_text.size());
}

GenericVarType::~GenericVarType()
{
    CountText(-static_cast<int64_t>(m_text.size()));
}

bool IsDeclarableType(int32_t typeCode)
{
    switch (typeCode) {
        case TypeCode::Color:
        case TypeCode::Double:
        case TypeCode::LineType:
        case TypeCode::Object:
        case TypeCode::Pattern:
        case TypeCode::Point:
        case TypeCode::Selection:
        case TypeCode::String:
            return true;
        default:
            return false;
    }
}

void* GenericVarType::operator new(size_t size)
{
    if (kPooled && size == sizeof(GenericVarType)) {
        auto& blocks = Pool().blocks;
        if (!blocks.empty()) {
            void* p = blocks.back();
            blocks.pop_back();
            return p;
        }
    }
    return ::operator new(size);
}

void GenericVarType::operator delete(void* p, size_t size)
{
    if (kPooled && size == sizeof(GenericVarType) && Pool().blocks.size() < kPoolBlocks) {
        Pool().blocks.push_back(p);
        return;
    }
    ::operator delete(p);
}

const PatternType& GenericVarType::NonePattern()
{
    static const PatternType none(0);
    return none;
}

GenericVarType::GenericVarType(std::string_view text) : m_pattern(NonePattern()), m_type(TypeCode::String)
{
    SetFromText(text);
}

void GenericVarType::Clear()
{
    m_selection = {};
    m_point = {};
    m_object = {};
    m_number = 0.0;
    CountText(-static_cast<int64_t>(m_text.size()));
    m_text.clear();
    m_color = ColorType{};
    m_lineType = 0;
    m_pattern = NonePattern();
}

void GenericVarType::SetNumber(double value)
{
    m_number = value;
    m_type = TypeCode::Double;
}

bool GenericVarType::SetString(std::string_view text)
{
    PutText(text);
    m_type = TypeCode::String;
    return true;
}

void GenericVarType::SetColor(const ColorType& color)
{
    m_color = color;
    m_type = TypeCode::Color;
}

void GenericVarType::SetLineType(int32_t code)
{
    m_lineType = code;
    m_type = TypeCode::LineType;
}

void GenericVarType::SetPattern(const PatternType& pattern)
{
    m_pattern = pattern;
    m_type = TypeCode::Pattern;
}

PointClass* GenericVarType::Point() const
{
    return m_point.In(CurrentDrawingData());
}

ObjectClass* GenericVarType::GetObject() const
{
    return m_object.In(CurrentDrawingData());
}

void GenericVarType::SetObjectPointer(ObjectClass* object)
{
    m_object = RefTo(object);
}

void GenericVarType::SetObject(ObjectClass* object)
{
    m_object = RefTo(object);
    m_type = TypeCode::Object;
}

void GenericVarType::SetPoint(PointClass* point)
{
    m_point = RefTo(point);
    m_type = TypeCode::Point;
}

SelectType* GenericVarType::Selection() const
{
    return m_selection.In(CurrentDrawingData());
}

void GenericVarType::SetSelection(const ItemRef<SelectType>& selection)
{
    m_selection = selection;
    m_type = TypeCode::Selection;
}

void GenericVarType::Assign(const GenericVarType& other)
{
    if (this == &other) return;
    switch (other.m_type) {
        case TypeCode::Selection:
            m_selection = other.m_selection;
            break;
        case TypeCode::Point:
            m_point = other.m_point;
            break;
        case TypeCode::Object:
            m_object = other.m_object;
            break;
        case TypeCode::Double:
            m_number = other.m_number;
            break;
        case TypeCode::String:
            PutText(other.m_text);
            break;
        case TypeCode::Color:
            m_color = other.m_color;
            break;
        case TypeCode::LineType:
            m_lineType = other.m_lineType;
            break;
        case TypeCode::Pattern:
            m_pattern = other.m_pattern;
            break;
        default:
            break;
    }
    m_type = other.m_type;
}

bool GenericVarType::SetFromText(std::string_view text)
{
    switch (m_type) {
        case TypeCode::Color:
            m_color = ColorFromName(text);
            return true;
        case TypeCode::Double:
            m_number = StrToFloat(text);
            return true;
        case TypeCode::LineType:
            m_lineType = LineStyleFromName(text);
            return true;
        case TypeCode::Pattern:
            m_pattern = PatternType::FromName(text);
            return true;
        case TypeCode::String:
            PutText(text);
            return true;
        case TypeCode::Variant:
            return SetString(text);
        default:
            break;
    }
    if (IsPointerType(m_type)) Clear();
    return false;
}

void GenericVarType::SetFromNumber(double value)
{
    switch (m_type) {
        case TypeCode::Color:
            m_color = ColorFromInt(TruncToInt32(value));
            break;
        case TypeCode::LineType:
            m_lineType = TruncToInt32(value);
            break;
        case TypeCode::Pattern:
            m_pattern = PatternOfCode(value);
            break;
        case TypeCode::String:
            PutText(FormatNumber(value));
            break;
        case TypeCode::Double:
            m_number = value;
            break;
        case TypeCode::Variant:
            SetNumber(value);
            break;
        default:
            break;
    }
}

double GenericVarType::AsNumber() const
{
    switch (m_type) {
        case TypeCode::Color:
            return ColorToInt(m_color);
        case TypeCode::LineType:
            return m_lineType;
        case TypeCode::Object:
            return GetObject() != nullptr ? 1 : 0;
        case TypeCode::Point:
            return Point() != nullptr ? 1 : 0;
        case TypeCode::Selection:
            return Selection() != nullptr ? 1 : 0;
        case TypeCode::Pattern:
            return PatternCodeFromName(m_pattern);
        case TypeCode::String:
            return StrToFloat(m_text);
        default:
            return m_number;
    }
}

std::string GenericVarType::AsText() const
{
    switch (m_type) {
        case TypeCode::Color:
            return ColorName(m_color, "USELAYERCOLOR");
        case TypeCode::Double:
            return NumberText(m_number);
        case TypeCode::LineType:
            return LineStyleName(m_lineType);
        case TypeCode::Pattern:
            return m_pattern.Name();
        default:
            CountCopyWork(m_text.size());
            return m_text;
    }
}

ColorType GenericVarType::AsColor() const
{
    if (m_type == TypeCode::Double) return ColorFromInt(TruncToInt32(m_number));
    if (m_type == TypeCode::String) return ColorFromName(m_text);
    return m_color;
}

PatternType GenericVarType::AsPattern() const
{
    if (m_type == TypeCode::Double) return PatternOfCode(m_number);
    if (m_type == TypeCode::String) return PatternType::FromName(m_text);
    return m_pattern;
}

bool GenericVarType::Equal(const GenericVarType& other) const
{
    switch (m_type) {
        case TypeCode::Double:
            return m_number == other.AsNumber();
        case TypeCode::String:
            CountCopyWork(m_text.size());
            return TextEqual(m_text, other.AsText());
        case TypeCode::Color:
            return SameColor(m_color, OtherColor(other));
        case TypeCode::LineType:
            return m_lineType == OtherLineType(other);
        case TypeCode::Pattern:
            return m_pattern.Name() == OtherPattern(other).Name();
        case TypeCode::Object:
            return GetObject() == other.GetObject();
        case TypeCode::Point:
            return Point() == other.Point();
        case TypeCode::Selection:
            return Selection() == other.Selection();
        default:
            if (other.m_type == TypeCode::Variant) return m_number == other.m_number;
            return other.Equal(*this);
    }
}

std::optional<bool> GenericVarType::Less(const GenericVarType& other) const
{
    auto order = Order(*this, other);
    if (!order) return std::nullopt;
    return *order < 0;
}

std::optional<bool> GenericVarType::LessEqual(const GenericVarType& other) const
{
    auto order = Order(*this, other);
    if (!order) return std::nullopt;
    return *order <= 0;
}

std::optional<bool> GenericVarType::Greater(const GenericVarType& other) const
{
    auto order = Order(*this, other);
    if (!order) return std::nullopt;
    return *order > 0;
}

std::optional<bool> GenericVarType::GreaterEqual(const GenericVarType& other) const
{
    auto order = Order(*this, other);
    if (!order) return std::nullopt;
    return *order >= 0;
}

std::string NumberText(double value)
{
    if (std::fabs(value) < 0.0001) return "0";
    // Millionths, halves away from zero. From 2^52 on every double is a whole number already, and
    // scaling such a number could overflow to infinity.
    constexpr double kWhole = 4503599627370496.0;
    double rounded = std::fabs(value) >= kWhole ? value : std::round(value * 1e6) / 1e6;
    return FormatNumber(rounded);
}

}  // namespace lw
