// BGI stroked-font file layout: 128-byte description, font header, offsets, widths, stroke pairs.
#include "chrwriter.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace fontgen {

namespace {

// Serializes a map of glyph outlines into the bytes of one font file. WriteChr first walks the
// codes in order and collects three tables, offsets, widths and stroke pairs, because the preamble
// needs their total size; then it puts preamble, header and tables one after another. Coordinates
// and widths pass range checks that throw instead of letting a value wrap.
constexpr double kHersheyBaseline = 9;
constexpr int kCapHeight = 21 * int(kScale);
constexpr int kDescender = -7 * int(kScale);
const std::string kDescription =
    "PK\b\bBGI Stroked Font V1.1 - Loomwise Simplex from the Hershey fonts (see README)\r\n\x1A";

// With kScale 2 the signed range -64..63 spans -32 to 31.5 Hershey units.
int FontUnit(double v)
{
    double r = std::round(v * kScale);
    if (r < -64 || r > 63) throw std::runtime_error("a coordinate does not fit 7 bits");
    return int(r);
}

void AppendPair(std::vector<uint8_t>& out, bool op1, bool op2, int x, int y)
{
    // Each byte holds the low 7 bits in two's complement, so -14 becomes 0x72, and leaves the top
    // bit to the operation flag.
    out.push_back(uint8_t((op1 ? 0x80 : 0) | (x & 0x7F)));
    out.push_back(uint8_t((op2 ? 0x80 : 0) | (y & 0x7F)));
}

// Stroke pairs of one glyph: a move to the start of each polyline, draws along it, the end pair.
std::vector<uint8_t> Strokes(const Shape& s)
{
    std::vector<uint8_t> out;
    for (const auto& line : s.lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            int x = FontUnit(line[i].x - s.left);
            // Turns y upward from the baseline: a capital's top at -12 gives (9 + 12) * 2 = 42.
            int y = FontUnit(kHersheyBaseline - line[i].y);
            AppendPair(out, true, i > 0, x, y);
            // A lone point would be a move without a draw, so a draw to the same place follows.
            if (line.size() == 1) AppendPair(out, true, true, x, y);
        }
    }
    AppendPair(out, false, false, 0, 0);
    return out;
}

int Width(const Shape& s)
{
    double w = std::round((s.right - s.left) * kScale);
    if (w < 0 || w > 127) throw std::runtime_error("a width does not fit the width byte");
    return int(w);
}

void Put16(std::vector<uint8_t>& out, int v)
{
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}

// The first 128 bytes: description, end-of-text mark, header size, name, data size, versions.
void PutPreamble(std::vector<uint8_t>& out, std::size_t dataSize)
{
    out.assign(kDescription.begin(), kDescription.end());
    Put16(out, 0x80);
    for (char c : std::string("LWSX")) out.push_back(uint8_t(c));
    Put16(out, int(dataSize));
    for (uint8_t v : {1, 0, 1, 0}) out.push_back(v);
    out.resize(128, 0);
}

void PutHeader(std::vector<uint8_t>& out)
{
    out.push_back('+');
    Put16(out, kCharCount);
    out.push_back(0);
    out.push_back(kFirstChar);
    Put16(out, 16 + 3 * kCharCount);  // stroke data offset from the signature
    out.push_back(0);                 // scan flag
    out.push_back(uint8_t(kCapHeight));
    out.push_back(0);  // baseline
    out.push_back(uint8_t(kDescender));
    // Eleven bytes stand above; five zeros complete the 16 that the stroke data offset counts on.
    out.resize(out.size() + 5, 0);
}

}  // namespace

std::vector<uint8_t> WriteChr(const std::map<int, Shape>& shapes)
{
    std::vector<uint8_t> offsets, widths, strokes;
    for (int code = kFirstChar; code < kFirstChar + kCharCount; ++code) {
        auto it = shapes.find(code);
        std::vector<uint8_t> pairs = it == shapes.end() ? Strokes(Shape{}) : Strokes(it->second);
        // The offset is where this glyph's strokes start, so the check covers the strokes of the
        // codes before it.
        if (strokes.size() > 0x7FFF) throw std::runtime_error("the stroke data outgrows 16-bit offsets");
        Put16(offsets, int(strokes.size()));
        widths.push_back(uint8_t(it == shapes.end() ? 0 : Width(it->second)));
        strokes.insert(strokes.end(), pairs.begin(), pairs.end());
    }
    std::vector<uint8_t> out;
    PutPreamble(out, 16 + offsets.size() + widths.size() + strokes.size());
    PutHeader(out);
    out.insert(out.end(), offsets.begin(), offsets.end());
    out.insert(out.end(), widths.begin(), widths.end());
    out.insert(out.end(), strokes.begin(), strokes.end());
    return out;
}

}  // namespace fontgen
