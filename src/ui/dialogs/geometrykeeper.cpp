// The form base: a window's position and size, and those of its panels and paint boxes, kept in the
// settings store between runs.
#include "ui/dialogs/geometrykeeper.h"

#include "foundation/numbers.h"
#include "foundation/settings.h"
#include "ui/qttext.h"

#include <QWidget>

#include <exception>

namespace lw {

namespace {

constexpr double kUnset = -1;

// A stored number as a pixel value; nothing for -1 (stored or defaulted).
bool StoredPixels(double value, int& pixels)
{
    if (value == kUnset) return false;
    pixels = TruncToInt32(value);
    return true;
}

}  // namespace

GeometryKeeper::GeometryKeeper(QWidget* window, std::vector<GeometryControl> controls, Sql* store)
    : m_window(window), m_controls(std::move(controls)), m_store(store)
{
}

GeometryKeeper::~GeometryKeeper()
{
    try {
        SavePositions();
    } catch (const std::exception&) {
        // The settings store never throws on writes; a destructor must not either.
    }
}

Sql& GeometryKeeper::Store() const
{
    return m_store ? *m_store : theSettings();
}

QString GeometryKeeper::Key(const QString& control, const char* word) const
{
    return m_window->objectName() + control + QLatin1String(word);
}

void GeometryKeeper::RestoreControl(QWidget& control, const QString& name)
{
    const Sql& store = Store();
    auto read = [&](const char* word, int& pixels) {
        return StoredPixels(store.ReadFloat(FromQt(Key(name, word)), kUnset), pixels);
    };
    int value = 0;
    if (read("Left", value)) control.move(value, control.pos().y());
    if (read("Top", value)) control.move(control.pos().x(), value);
    // A size below the control's minimum (stored while it was never laid out) is no size to restore.
    if (read("Width", value) && value >= control.minimumWidth())
        control.resize(value, control.size().height());
    if (read("Height", value) && value >= control.minimumHeight())
        control.resize(control.size().width(), value);
}

void GeometryKeeper::RestorePositions()
{
    RestoreControl(*m_window, m_window->objectName());
    m_saved = false;
    for (const GeometryControl& control : m_controls) {
        if (control.name == QLatin1String("PicturePanel")) continue;
        if (QWidget* widget = m_window->findChild<QWidget*>(control.name))
            RestoreControl(*widget, control.name);
    }
}

void GeometryKeeper::SaveControl(const QWidget& control, const QString& name, int align)
{
    Sql& store = Store();
    auto write = [&](const char* word, double value) { store.WriteFloat(FromQt(Key(name, word)), value); };
    write("Left", control.pos().x());
    write("Top", control.pos().y());
    write("Width", control.size().width());
    write("Height", control.size().height());
    write("Align", align);
}

void GeometryKeeper::SavePositions()
{
    if (m_saved) return;
    SaveControl(*m_window, m_window->objectName(), 0);
    m_saved = true;
    for (const GeometryControl& control : m_controls)
        if (const QWidget* widget = m_window->findChild<QWidget*>(control.name))
            SaveControl(*widget, control.name, control.align);
}

}  // namespace lw
