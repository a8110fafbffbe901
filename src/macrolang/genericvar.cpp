// Typed values: clearing, setting, assignment, conversions between the kinds and the typed comparisons.
#include "macrolang/genericvar.h"

#include "drawing/drawingdata.h"
#include "foundation/numbers.h"
#include "foundation/sanitizers.h"
#include "foundation/text8.h"
#include "macrolang/textstorage.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

namespace lw {

namespace {

// The work of a byte copied or compared. A copy into storage the value already holds costs the copy
// alone; storage a copy takes anew costs the memory system several times the copy at its first touch
// (every page of a long text is mapped then), so such a copy is weighed kNewCopyWorkPerByte in all.
// Collation widens both texts and orders them by the locale, many times that again.
constexpr int64_t kCopyWorkPerByte = 4;
constexpr int64_t kCollationWorkPerByte = 64;
static_assert(kNewCopyWorkPerByte > kCopyWorkPerByte, "new storage costs more than the copy into it");

void CountCopyWork(size_t bytes)
{
    CountTextWork(kCopyWorkPerByte * static_cast<int64_t>(bytes));
}

void CountCollationWork(std::string_view a, std::string_view b)
{
    CountTextWork(kCollationWorkPerByte * static_cast<int64_t>(a.size() + b.size()));
}

// A text read as a number: the whole text must be the number, so the conversion reads every byte of
// it, twice (the check of its characters, then the digits), and a long run of digits is the slowest
// text work there is but collation.
constexpr int64_t kConversionWorkPerByte = 16;

// The one conversion of a value's text into a number, charged by the bytes it reads.
double TextAsNumber(std::string_view text)
{
    CountTextWork(kConversionWorkPerByte * static_cast<int64_t>(text.size()));
    return StrToFloat(text);
}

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
    if (other.Type() == TypeCode::String) {
        CountNewCopyWork(other.Text().size());
        return PatternType::FromName(other.Text());
    }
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

// Free blocks of one size, one list per thread, kept up to kPoolBlocks. Its room is taken at once,
// so that giving a block back never asks for memory (it may run out just then).
constexpr size_t kPoolBlocks = 4096;

#if LW_ADDRESS_SANITIZER
constexpr bool kPooled = false;  // let the sanitizer see every value's lifetime
#else
constexpr bool kPooled = true;
#endif

class BlockPool {
public:
    explicit BlockPool(size_t blockSize) : m_blockSize(blockSize) { m_blocks.reserve(kPoolBlocks); }
    ~BlockPool()
    {
        for (void* p : m_blocks) ::operator delete(p);
    }
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Take(size_t size)
    {
        if (kPooled && size == m_blockSize && !m_blocks.empty()) {
            void* p = m_blocks.back();
            m_blocks.pop_back();
            return p;
        }
        return ::operator new(size);
    }
    void Give(void* p, size_t size)
    {
        if (kPooled && size == m_blockSize && m_blocks.size() < kPoolBlocks) {
            m_blocks.push_back(p);
            return;
        }
        ::operator delete(p);
    }

private:
    size_t m_blockSize;
    std::vector<void*> m_blocks;
};

// The bytes of all values' texts. Values may be made on one thread and dropped on another.
std::atomic<int64_t> g_textBytes{0};

void CountText(int64_t bytes)
{
    if (bytes != 0) g_textBytes.fetch_add(bytes, std::memory_order_relaxed);
}

// A copy of the text in storage of its own, a kept block for a long text.
std::string CopyOfText(std::string_view text)
{
    std::string copy = TakeTextStorage(text.size());
    copy.assign(text);
    return copy;
}

// The bounds count a text's length, so a text that becomes much shorter gives its room back: else an
// array whose elements were each given a long text and then a short one would hold all the long
// texts' memory while counting none of it. A text that outgrows its storage or becomes much shorter
// moves into storage of its own; a long text's storage is taken from and given back to the thread's
// kept blocks (textstorage.h).
void ReplaceText(std::string& held, std::string_view text)
{
    constexpr size_t kKeptRoom = 256;
    if (text.size() > held.capacity() || (held.capacity() > kKeptRoom && text.size() < held.capacity() / 2)) {
        std::string copy = CopyOfText(text);  // before the storage goes: the text may stand in it
        GiveTextStorage(held);
        held = std::move(copy);
    } else {
        held.assign(text);
    }
}

// Whether `more` bytes of text fit beside the texts held and kept now.
bool RoomForText(int64_t more)
{
    return TextBytesHeld() + KeptTextBytes() + more <= kMaxRunTextBytes;
}

// Text work of this thread; only ever grows.
thread_local int64_t t_textWork = 0;

}  // namespace

Message TextTooLongError()
{
    return "Text too long: at most " + Number(kMaxTextBytes) + " bytes in one text";
}

Message TooMuchTextError()
{
    return "Too much text: at most " + Number(kMaxRunTextBytes) + " bytes in all";
}

int64_t TextBytesHeld()
{
    return g_textBytes.load(std::memory_order_relaxed);
}

int64_t KeptTextBytes()
{
    return KeptTextOfDrawings();
}

void KeepText(DrawingData& drawing, int64_t bytes)
{
    if (bytes <= 0) return;
    if (bytes > kMaxRunTextBytes || !RoomForText(bytes)) throw TextLimitError(TooMuchTextError());
    drawing.AddKeptText(bytes);
}

int64_t TextWorkDone()
{
    return t_textWork;
}

void CountTextWork(int64_t bytes)
{
    t_textWork += bytes;
}

void CountNewCopyWork(size_t bytes)
{
    CountTextWork(kNewCopyWorkPerByte * static_cast<int64_t>(bytes));
}

void CountCompareWork(size_t bytes)
{
    CountCopyWork(bytes);
}

void GenericVarType::PutText(std::string_view text)
{
    const auto now = static_cast<int64_t>(m_text.size());
    const auto next = static_cast<int64_t>(text.size());
    if (next > kMaxTextBytes) throw TextLimitError(TextTooLongError());
    if (next > now && !RoomForText(next - now)) throw TextLimitError(TooMuchTextError());
    const size_t held = m_text.capacity();
    ReplaceText(m_text, text);
    CountText(next - now);
    // The copy into storage the value held, or into storage it took anew for a longer or a much shorter text.
    if (m_text.capacity() == held)
        CountCopyWork(text.size());
    else
        CountNewCopyWork(text.size());
}

void GenericVarType::AppendText(std::string_view more)
{
    const auto now = static_cast<int64_t>(m_text.size());
    const auto added = static_cast<int64_t>(more.size());
    if (added > kMaxTextBytes - now) throw TextLimitError(TextTooLongError());
    if (!RoomForText(added)) throw TextLimitError(TooMuchTextError());
    const size_t held = m_text.capacity();
    if (more.size() > held - m_text.size()) {
        // Storage for twice the text, as a string grows, but never more than a text may hold.
        const size_t grown = m_text.size() + more.size();
        std::string text =
            TakeTextStorage(std::max(grown, std::min(2 * held, static_cast<size_t>(kMaxTextBytes))));
        text.append(m_text).append(more);  // before the storage goes: `more` may stand in it
        GiveTextStorage(m_text);
        m_text = std::move(text);
    } else {
        m_text.append(more);
    }
    CountText(added);
    // A text that outgrows its storage moves into new storage, its old bytes with it: charged by the
    // storage it takes.
    if (m_text.capacity() == held)
        CountCopyWork(more.size());
    else
        CountNewCopyWork(m_text.capacity());
}

GenericVarType::GenericVarType(const GenericVarType& other)
    : RefCounted(other),
      m_type(other.m_type),
      m_number(other.m_number),
      m_text(CopyOfText(other.m_text)),
      m_others(other.m_others ? new OtherFields(*other.m_others) : nullptr)
{
    CountText(static_cast<int64_t>(m_text.size()) + PatternTextBytes());
    CountNewCopyWork(m_text.size() + static_cast<size_t>(PatternTextBytes()));
}

GenericVarType::~GenericVarType()
{
    CountText(-static_cast<int64_t>(m_text.size()) - PatternTextBytes());
    GiveTextStorage(m_text);
    delete m_others;
}

namespace {

// The names of the fill patterns are short and kept within the pattern; only a longer name, which a
// program can make from any text, holds memory of its own and counts.
int64_t PatternNameBytes(const PatternType& pattern)
{
    constexpr size_t kShortName = 15;
    const size_t size = pattern.Name().size();
    return size > kShortName ? static_cast<int64_t>(size) : 0;
}

}  // namespace

int64_t GenericVarType::PatternTextBytes() const
{
    return m_others ? PatternNameBytes(m_others->pattern) : 0;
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

// An element of an array is a pointer and one of these: the reference count and type code, the
// number, the text and the pointer to the other fields.
static_assert(sizeof(GenericVarType) <= 24 + sizeof(std::string), "a value stays small");

// Values and their other fields each come from a pool of their own size.
BlockPool& ValuePool()
{
    thread_local BlockPool pool(sizeof(GenericVarType));
    return pool;
}

void* GenericVarType::operator new(size_t size)
{
    return ValuePool().Take(size);
}

void GenericVarType::operator delete(void* p, size_t size)
{
    ValuePool().Give(p, size);
}

BlockPool& OthersPool(size_t size)
{
    thread_local BlockPool pool(size);
    return pool;
}

void* GenericVarType::OtherFields::operator new(size_t size)
{
    return OthersPool(size).Take(size);
}

void GenericVarType::OtherFields::operator delete(void* p, size_t size)
{
    OthersPool(size).Give(p, size);
}

const PatternType& GenericVarType::NonePattern()
{
    static const PatternType none(0);
    return none;
}

const GenericVarType::OtherFields& GenericVarType::ClearedOthers()
{
    static const OtherFields cleared;
    return cleared;
}

GenericVarType::OtherFields& GenericVarType::OwnOthers()
{
    if (!m_others) m_others = new OtherFields;
    return *m_others;
}

GenericVarType::GenericVarType(std::string_view text) : m_type(TypeCode::String)
{
    SetFromText(text);
}

void GenericVarType::Clear()
{
    m_number = 0.0;
    CountText(-static_cast<int64_t>(m_text.size()) - PatternTextBytes());
    GiveTextStorage(m_text);
    delete std::exchange(m_others, nullptr);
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

void GenericVarType::PutColor(const ColorType& color)
{
    if (m_others || color != ColorType{}) OwnOthers().color = color;
}

void GenericVarType::PutLineType(int32_t code)
{
    if (m_others || code != 0) OwnOthers().lineType = code;
}

void GenericVarType::PutPattern(const PatternType& pattern)
{
    if (!m_others && pattern == NonePattern()) return;
    OtherFields& others = OwnOthers();
    const int64_t now = PatternNameBytes(others.pattern);
    const int64_t next = PatternNameBytes(pattern);
    if (next > kMaxTextBytes) throw TextLimitError(TextTooLongError());
    if (next > now && !RoomForText(next - now)) throw TextLimitError(TooMuchTextError());
    others.pattern = pattern;
    CountText(next - now);
    CountCopyWork(pattern.Name().size());
}

void GenericVarType::PutSelection(const ItemRef<SelectType>& selection)
{
    if (m_others || selection.Serial() != kNoSerial) OwnOthers().selection = selection;
}

void GenericVarType::PutPoint(const ItemRef<PointClass>& point)
{
    if (m_others || point.Serial() != kNoSerial) OwnOthers().point = point;
}

void GenericVarType::PutObject(const ItemRef<ObjectClass>& object)
{
    if (m_others || object.Serial() != kNoSerial) OwnOthers().object = object;
}

void GenericVarType::SetColor(const ColorType& color)
{
    PutColor(color);
    m_type = TypeCode::Color;
}

void GenericVarType::SetLineType(int32_t code)
{
    PutLineType(code);
    m_type = TypeCode::LineType;
}

void GenericVarType::SetPattern(const PatternType& pattern)
{
    PutPattern(pattern);
    m_type = TypeCode::Pattern;
}

PointClass* GenericVarType::Point() const
{
    return m_others ? m_others->point.In(CurrentDrawingData()) : nullptr;
}

ObjectClass* GenericVarType::GetObject() const
{
    return m_others ? m_others->object.In(CurrentDrawingData()) : nullptr;
}

void GenericVarType::SetObjectPointer(ObjectClass* object)
{
    PutObject(RefTo(object));
}

void GenericVarType::SetObject(ObjectClass* object)
{
    PutObject(RefTo(object));
    m_type = TypeCode::Object;
}

void GenericVarType::SetPoint(PointClass* point)
{
    PutPoint(RefTo(point));
    m_type = TypeCode::Point;
}

SelectType* GenericVarType::Selection() const
{
    return m_others ? m_others->selection.In(CurrentDrawingData()) : nullptr;
}

void GenericVarType::SetSelection(const ItemRef<SelectType>& selection)
{
    PutSelection(selection);
    m_type = TypeCode::Selection;
}

void GenericVarType::Assign(const GenericVarType& other)
{
    if (this == &other) return;
    switch (other.m_type) {
        case TypeCode::Selection:
            PutSelection(other.Others().selection);
            break;
        case TypeCode::Point:
            PutPoint(other.Others().point);
            break;
        case TypeCode::Object:
            PutObject(other.Others().object);
            break;
        case TypeCode::Double:
            m_number = other.m_number;
            break;
        case TypeCode::String:
            PutText(other.m_text);
            break;
        case TypeCode::Color:
            PutColor(other.Others().color);
            break;
        case TypeCode::LineType:
            PutLineType(other.Others().lineType);
            break;
        case TypeCode::Pattern:
            PutPattern(other.Others().pattern);
            break;
        default:
            break;
    }
    m_type = other.m_type;
}

std::string GenericVarType::TakeText()
{
    CountText(-static_cast<int64_t>(m_text.size()));
    return std::exchange(m_text, std::string());
}

bool GenericVarType::SetFromText(std::string_view text)
{
    switch (m_type) {
        case TypeCode::Color:
            PutColor(ColorFromName(text));
            return true;
        case TypeCode::Double:
            m_number = TextAsNumber(text);
            return true;
        case TypeCode::LineType:
            PutLineType(LineStyleFromName(text));
            return true;
        case TypeCode::Pattern:
            PutPattern(PatternType::FromName(text));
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
            PutColor(ColorFromInt(TruncToInt32(value)));
            break;
        case TypeCode::LineType:
            PutLineType(TruncToInt32(value));
            break;
        case TypeCode::Pattern:
            PutPattern(PatternOfCode(value));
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
            return ColorToInt(Color());
        case TypeCode::LineType:
            return LineType();
        case TypeCode::Object:
            return GetObject() != nullptr ? 1 : 0;
        case TypeCode::Point:
            return Point() != nullptr ? 1 : 0;
        case TypeCode::Selection:
            return Selection() != nullptr ? 1 : 0;
        case TypeCode::Pattern:
            return PatternCodeFromName(Pattern());
        case TypeCode::String:
            return TextAsNumber(m_text);
        default:
            return m_number;
    }
}

std::string GenericVarType::AsText() const
{
    switch (m_type) {
        case TypeCode::Color:
            return ColorName(Color(), "USELAYERCOLOR");
        case TypeCode::Double:
            return NumberText(m_number);
        case TypeCode::LineType:
            return LineStyleName(LineType());
        case TypeCode::Pattern:
            CountNewCopyWork(Pattern().Name().size());
            return Pattern().Name();
        default:
            CountNewCopyWork(m_text.size());
            return m_text;
    }
}

ColorType GenericVarType::AsColor() const
{
    if (m_type == TypeCode::Double) return ColorFromInt(TruncToInt32(m_number));
    if (m_type == TypeCode::String) return ColorFromName(m_text);
    return Color();
}

PatternType GenericVarType::AsPattern() const
{
    if (m_type == TypeCode::Double) return PatternOfCode(m_number);
    if (m_type == TypeCode::String) {
        CountNewCopyWork(m_text.size());
        return PatternType::FromName(m_text);
    }
    return Pattern();
}

bool GenericVarType::Equal(const GenericVarType& other) const
{
    switch (m_type) {
        case TypeCode::Double:
            return m_number == other.AsNumber();
        case TypeCode::String:
            CountCopyWork(m_text.size());
            // Another text is compared where it stands; other values by the text they convert to.
            if (other.m_type == TypeCode::String) return TextEqual(m_text, other.m_text);
            return TextEqual(m_text, other.AsText());
        case TypeCode::Color:
            return SameColor(Color(), OtherColor(other));
        case TypeCode::LineType:
            return LineType() == OtherLineType(other);
        case TypeCode::Pattern:
            CountCopyWork(Pattern().Name().size());
            return Pattern().Name() == OtherPattern(other).Name();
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
