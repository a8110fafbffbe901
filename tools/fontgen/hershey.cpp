// Reading of Hershey .jhf files (James Hurt's format) and small operations on glyph outlines.
#include "hershey.h"

#include "foundation/errors.h"
#include "foundation/textfiles.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace fontgen {

namespace {

// Parses glyph files into outlines and offers the operations that build new outlines from them.
// ReadJhf cuts the text into fixed-width fields with Take, converts the counts with Number and
// hands the coordinate text to ParseGlyph, throwing on a malformed field. The shape operations
// take their main shape by value and return the changed copy, so the glyphs held in a font stay as
// they were read.
int Number(const std::string& field, const std::string& path)
{
    // from_chars does not skip leading blanks, which pad the fields on the left: "   12" gives 12,
    // while a blank after the digits is an error.
    auto first = field.find_first_not_of(' ');
    int value = 0;
    if (first == std::string::npos) throw std::runtime_error(path + ": missing number");
    auto [end, ec] = std::from_chars(field.data() + first, field.data() + field.size(), value);
    if (ec != std::errc() || end != field.data() + field.size())
        throw std::runtime_error(path + ": bad number \"" + field + "\"");
    return value;
}

// The next n characters of the text from pos, skipping line breaks (long glyphs wrap).
std::string Take(const std::string& text, std::size_t& pos, std::size_t n)
{
    // Comes back shorter than n when the text ends, so the caller has to compare the size.
    std::string out;
    while (out.size() < n && pos < text.size()) {
        char c = text[pos++];
        if (c != '\n' && c != '\r') out += c;
    }
    return out;
}

// Glyph data "LRxyxy R xy..": margins, then coordinates with " R" lifting the pen.
Shape ParseGlyph(const std::string& data)
{
    // Needs at least the two margin characters, which ReadJhf ensures. Each value is the distance
    // from 'R': "JZRFRT" gives margins -8 and 8 and one line from (0, -12) to (0, 2).
    Shape s;
    s.left = data[0] - 'R';
    s.right = data[1] - 'R';
    Polyline line;
    for (std::size_t i = 2; i + 1 < data.size(); i += 2) {
        if (data[i] == ' ' && data[i + 1] == 'R') {
            // Empty polylines are not stored, so BoundingBox can tell a blank glyph by its empty
            // list.
            if (!line.empty()) s.lines.push_back(line);
            line.clear();
            continue;
        }
        line.push_back({double(data[i] - 'R'), double(data[i + 1] - 'R')});
    }
    if (!line.empty()) s.lines.push_back(line);
    return s;
}

template <typename F>
Shape MapPoints(Shape s, F f)
{
    for (auto& line : s.lines)
        for (auto& p : line) p = f(p);
    return s;
}

}  // namespace

HersheyFont ReadJhf(const std::string& path)
{
    std::string text;
    try {
        text = lw::ReadNativeFile(path);  // a FIFO or a device is refused without waiting
    } catch (const lw::FileError& error) {
        // A file too large to hold says so; any other failure keeps the short message.
        const bool tooLarge = error.reason() == lw::kFileTooLarge;
        throw std::runtime_error("cannot read " + path + (tooLarge ? ": " + error.reason().Text() : ""));
    }
    HersheyFont font;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '\n' || text[pos] == '\r') {
            ++pos;
            continue;
        }
        std::string numberField = Take(text, pos, 5);
        int number = Number(numberField, path);
        int pairs = Number(Take(text, pos, 3), path);
        // The count includes the margin pair. A negative one is raised to 0 here, as it would turn
        // into a huge size, and is refused below.
        std::string data = Take(text, pos, 2 * std::size_t(std::max(pairs, 0)));
        if (pairs < 1 || data.size() != 2 * std::size_t(pairs))
            throw std::runtime_error(path + ": glyph" + numberField + " is cut short");
        font.inOrder.push_back(ParseGlyph(data));
        // When a number occurs twice, the later glyph wins here, while inOrder keeps both.
        font.byNumber[number] = font.inOrder.back();
    }
    return font;
}

Box BoundingBox(const Shape& s)
{
    // Starts inside out, so that the first point sets all four sides.
    Box b{1e9, 1e9, -1e9, -1e9};
    for (const auto& line : s.lines)
        for (const auto& p : line) {
            b.minX = std::min(b.minX, p.x);
            b.maxX = std::max(b.maxX, p.x);
            b.minY = std::min(b.minY, p.y);
            b.maxY = std::max(b.maxY, p.y);
        }
    if (s.lines.empty()) b = Box{s.left, 9, s.right, 9};
    return b;
}

Shape Moved(Shape s, double dx, double dy)
{
    // Both margins shift with the points, so the width stays the same.
    s.left += dx;
    s.right += dx;
    return MapPoints(std::move(s), [&](Pt p) { return Pt{p.x + dx, p.y + dy}; });
}

Shape Scaled(Shape s, double factor, Pt about)
{
    // The point about stays fixed: with y = 9 and factor 0.5, -12 becomes 9 - 21 * 0.5 = -1.5.
    s.left = about.x + (s.left - about.x) * factor;
    s.right = about.x + (s.right - about.x) * factor;
    return MapPoints(std::move(s), [&](Pt p) {
        return Pt{about.x + (p.x - about.x) * factor, about.y + (p.y - about.y) * factor};
    });
}

Shape Turned180(Shape s, Pt about)
{
    return MapPoints(std::move(s), [&](Pt p) { return Pt{2 * about.x - p.x, 2 * about.y - p.y}; });
}

Shape Overlay(Shape a, const Shape& b)
{
    a.lines.insert(a.lines.end(), b.lines.begin(), b.lines.end());
    return a;
}

Shape WithoutAbove(Shape s, double y)
{
    std::erase_if(s.lines, [&](const Polyline& line) {
        // y grows downward, so above means smaller; a line with a single point at y or below it
        // stays whole.
        return std::all_of(line.begin(), line.end(), [&](Pt p) { return p.y < y; });
    });
    return s;
}

Shape Hand(double left, double right, std::initializer_list<Polyline> lines)
{
    return Shape{left, right, std::vector<Polyline>(lines)};
}

}  // namespace fontgen
