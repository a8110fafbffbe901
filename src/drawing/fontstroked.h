// The stroked font: a loaded BGI stroked-font file, its stroke-pair decoding and the program's one font.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lw {

// One character of a stroked font.
struct BorlandGlyph {
    int32_t offset = 0;            // the file's offset of the strokes; only tested against 0
    int8_t width = 0;              // advance in font units
    std::vector<uint8_t> strokes;  // stroke pairs, the end pair included; empty when not read
};

// The meaning of one stroke pair: the two op bits and the signed 7-bit coordinates.
struct StrokeOp {
    enum Kind { End, Skip, Move, Draw };
    Kind kind = End;
    int x = 0;
    int y = 0;
};

// The 7-bit two's-complement number in the low seven bits of a stroke byte.
int Signed7(uint8_t b);
StrokeOp DecodeStroke(uint8_t b1, uint8_t b2);

// A loaded stroked font. Reading never goes past the end of its input: whatever the input
// lacks stays zero (no width, no strokes).
class BorlandFont {
public:
    BorlandFont() = default;
    explicit BorlandFont(const std::string& path);
    virtual ~BorlandFont() = default;
    BorlandFont(const BorlandFont&) = default;
    BorlandFont& operator=(const BorlandFont&) = default;

    // Reads the file at the path; leaves the font unchanged when no file is there or it cannot be opened.
    void Load(const std::string& path);
    // Reads a font file held in memory.
    void LoadFromBytes(std::span<const uint8_t> bytes);

    int32_t count() const { return m_count; }
    int8_t firstChar() const { return m_firstChar; }
    int8_t capHeight() const { return m_capHeight; }
    const std::vector<BorlandGlyph>& glyphs() const { return m_glyphs; }

    // The glyph of a font code (0..255), or null outside firstChar .. firstChar + count - 1.
    const BorlandGlyph* Glyph(int code) const;
    // The glyph drawn for a Windows-1252 byte of a text (through the code-page mapping), or null.
    const BorlandGlyph* GlyphOfCharacter(char c) const;
    // Drawing units per font unit for text of size 1 (a capital's height); 0 without a cap height.
    double Unit() const { return m_capHeight == 0 ? 0.0 : 1.0 / m_capHeight; }

private:
    int32_t m_count = 0;
    int8_t m_firstChar = 0;
    int8_t m_capHeight = 0;
    std::vector<BorlandGlyph> m_glyphs;
};

// The program's stroked font, read from the font data built into the program.
class CwBorlandFont : public BorlandFont {
public:
    CwBorlandFont();
};

// The one global stroked font of the program, made on first use.
const CwBorlandFont& StrokedFont();

// The stroked-font file built into the program.
std::span<const uint8_t> EmbeddedFontData();

}  // namespace lw
