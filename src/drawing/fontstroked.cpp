// Reading of BGI stroked-font files, bounds-checked at every step, and the program's built-in font.
#include "drawing/fontstroked.h"

#include "drawing/fontmap.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/textfiles.h"

#include <algorithm>

namespace lw {

namespace {

// A cursor over the input that answers "ended" instead of reading past the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    bool ended() const { return m_pos >= m_bytes.size(); }
    bool Has(std::size_t n) const { return m_bytes.size() - m_pos >= n; }
    void Skip(std::size_t n) { m_pos += std::min(n, m_bytes.size() - m_pos); }
    uint8_t Byte() { return ended() ? 0 : m_bytes[m_pos++]; }
    int16_t Int16()
    {
        uint16_t low = Byte();
        uint16_t high = Byte();
        return static_cast<int16_t>(low | (high << 8));
    }

private:
    std::span<const uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

// Strokes of one glyph: pairs up to and including the end pair; false when the input ends first.
bool ReadStrokes(ByteReader& in, std::vector<uint8_t>& strokes)
{
    while (in.Has(2)) {
        uint8_t b1 = in.Byte();
        uint8_t b2 = in.Byte();
        strokes.push_back(b1);
        strokes.push_back(b2);
        if (DecodeStroke(b1, b2).kind == StrokeOp::End) return true;
    }
    in.Skip(2);
    strokes.clear();
    return false;
}

}  // namespace

int Signed7(uint8_t b)
{
    int v = b & 0x7F;
    return v >= 0x40 ? v - 0x80 : v;
}

StrokeOp DecodeStroke(uint8_t b1, uint8_t b2)
{
    static constexpr StrokeOp::Kind kinds[4] = {StrokeOp::End, StrokeOp::Skip, StrokeOp::Move,
                                                StrokeOp::Draw};
    int op = ((b1 >> 7) << 1) | (b2 >> 7);
    return StrokeOp{kinds[op], Signed7(b1), Signed7(b2)};
}

BorlandFont::BorlandFont(const std::string& path)
{
    if (!path.empty()) Load(path);
}

void BorlandFont::Load(const std::string& path)
{
    // Only a regular file may replace the glyphs: a folder, a FIFO or a device is left alone.
    if (!FileExists(path)) return;
    std::string bytes;
    try {
        bytes = ReadNativeFile(NativePath(path));
    } catch (const FileError&) {
        return;
    }
    LoadFromBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

void BorlandFont::LoadFromBytes(std::span<const uint8_t> bytes)
{
    // Header: descriptive text (128 bytes), signature, count, first character, cap height.
    ByteReader in(bytes);
    in.Skip(128 + 1);
    int16_t count = in.Has(2) ? in.Int16() : 0;
    in.Skip(1);
    m_firstChar = static_cast<int8_t>(in.Byte());
    in.Skip(3);
    m_capHeight = static_cast<int8_t>(in.Byte());
    in.Skip(2 + 5);  // baseline and descender (unused), reserved
    m_count = count < 1 ? 0 : count;
    m_glyphs.assign(m_count, BorlandGlyph{});

    for (auto& g : m_glyphs) {
        if (!in.Has(2)) {
            in.Skip(2);  // a lone last byte is no offset
            break;
        }
        g.offset = in.Int16();
    }
    for (auto& g : m_glyphs) {
        if (in.ended()) break;
        g.width = static_cast<int8_t>(in.Byte());
    }
    for (std::size_t i = 0; i < m_glyphs.size() && !in.ended(); ++i) {
        auto& g = m_glyphs[i];
        if (g.offset == 0 && i > 0) {
            g.strokes = {0, 0};
        } else if (!ReadStrokes(in, g.strokes)) {
            break;
        }
    }
}

const BorlandGlyph* BorlandFont::Glyph(int code) const
{
    int index = code - m_firstChar;
    if (index < 0 || index >= m_count) return nullptr;
    return &m_glyphs[index];
}

const BorlandGlyph* BorlandFont::GlyphOfCharacter(char c) const
{
    return Glyph(FontCode(c));
}

CwBorlandFont::CwBorlandFont()
{
    LoadFromBytes(EmbeddedFontData());
}

const CwBorlandFont& StrokedFont()
{
    static const CwBorlandFont font;
    return font;
}

}  // namespace lw
