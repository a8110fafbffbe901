// The font services of the display facade: the stroked font data handed out as a file, and TrueType
// fonts registered by name whose characters are drawn as line strokes.
#include "ui/display/fontservices.h"

#include "drawing/fontstroked.h"
#include "foundation/filereplace.h"
#include "foundation/text8.h"
#include "ui/qttext.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainterPath>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace lw {

namespace {

// The converter's font height in pixels; the strokes' resolution, not their size (the scale undoes it).
constexpr double kFontPixels = 37;

std::string TemporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

quint32 GlyphOf(const QRawFont& font, char c)
{
    const QString text(QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(c)))));
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    return glyphs.isEmpty() ? 0 : glyphs.front();
}

double AdvanceOf(const QRawFont& font, quint32 glyph)
{
    const QList<QPointF> advances = font.advancesForGlyphIndexes(QList<quint32>{glyph});
    return advances.isEmpty() ? 0 : advances.front().x();
}

// The point (px, py) turned about the origin by angle and moved to (x, y).
void Place(double px, double py, double x, double y, double angle, double& outX, double& outY)
{
    const double r = std::hypot(px, py);
    const double t = (px == 0 && py == 0) ? 0 : std::atan2(py, px);
    outX = x + r * std::cos(t + angle);
    outY = y + r * std::sin(t + angle);
}

}  // namespace

std::string ExtractFontResource()
{
    std::string path = TemporaryFolder() + "/tmpXXXXXX";
    const int fd = ::mkstemp(path.data());
    if (fd < 0) return {};
    const std::span<const uint8_t> data = EmbeddedFontData();
    const bool written = WriteToDescriptor(fd, data.data(), data.size());
    const bool closed = ::close(fd) == 0;
    if (written && closed) return path;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return {};
}

bool TrueTypeFontTable::Register(const std::string& family)
{
    if (!QFontDatabase::families().contains(ToQt(family))) return false;
    m_entries.push_back({family, std::nullopt, 0});
    return true;
}

void TrueTypeFontTable::LoadFont(FontTypeClass& font, const std::string& name)
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        if (entry.name != name) continue;
        if (!entry.font) {
            QFont requested(ToQt(entry.name));
            requested.setPixelSize(static_cast<int>(kFontPixels));
            QRawFont raw = QRawFont::fromFont(requested);
            const double height = raw.isValid() ? raw.boundingRect(GlyphOf(raw, 'W')).height() : 0;
            if (!raw.isValid() || !(height > 0)) return;  // no usable font: the record stays not found
            entry.font = raw;
            entry.scale = 1 / height;
        }
        font.outline = true;
        font.outlineIndex = static_cast<int32_t>(i);
        return;
    }
}

const TrueTypeFontTable::Entry* TrueTypeFontTable::Served(const FontTypeClass& font) const
{
    if (!font.outline || font.outlineIndex < 0 || static_cast<size_t>(font.outlineIndex) >= m_entries.size())
        return nullptr;
    const Entry& entry = m_entries[static_cast<size_t>(font.outlineIndex)];
    return entry.font ? &entry : nullptr;
}

double TrueTypeFontTable::CharacterAdvance(char c, double size, const FontTypeClass& font)
{
    const Entry* entry = Served(font);
    if (!entry) return 0;
    return entry->scale * size * AdvanceOf(*entry->font, GlyphOf(*entry->font, c));
}

CharacterOutline TrueTypeFontTable::Character(char c, double x, double y, double angle, double size,
                                              const FontTypeClass& font) const
{
    CharacterOutline outline;
    const Entry* entry = Served(font);
    if (!entry) return outline;
    const quint32 glyph = GlyphOf(*entry->font, c);
    const double k = entry->scale * size;
    outline.advance = k * AdvanceOf(*entry->font, glyph);
    // The glyph's outline as polygons; the font's y grows downwards, the drawing's upwards.
    for (const QPolygonF& polygon : entry->font->pathForGlyph(glyph).toSubpathPolygons()) {
        for (qsizetype i = 1; i < polygon.size(); ++i) {
            FontStroke stroke{};
            Place(k * polygon[i - 1].x(), -k * polygon[i - 1].y(), x, y, angle, stroke.x1, stroke.y1);
            Place(k * polygon[i].x(), -k * polygon[i].y(), x, y, angle, stroke.x2, stroke.y2);
            outline.strokes.push_back(stroke);
        }
    }
    return outline;
}

}  // namespace lw
