// The form base: a window's position and size, and those of its panels and paint boxes, kept in the
// settings store between runs.
#pragma once

#include <QString>

#include <vector>

class QWidget;

namespace lw {

class Sql;

// A control of the window that keeps its geometry: its objectName and its alignment as stored under
// "Align" (0 none, 1 top, 2 bottom, 3 left, 4 right, 5 client, 6 custom).
struct GeometryControl {
    QString name;
    int align = 0;
};

// The keys are the window's objectName, the control's objectName and the word ("Left", "Top",
// "Width", "Height", "Align") joined; the window itself is stored as a control of its own name. Left
// and Top are the window's pos(), Width and Height its size(), so a window keeps its size from run to
// run. The keeper saves at most once between two restores, and saves when destroyed: make it a member
// of the window, so that it goes while the window's controls still exist.
class GeometryKeeper {
public:
    // store null: the program's settings store.
    GeometryKeeper(QWidget* window, std::vector<GeometryControl> controls, Sql* store = nullptr);
    ~GeometryKeeper();
    GeometryKeeper(const GeometryKeeper&) = delete;
    GeometryKeeper& operator=(const GeometryKeeper&) = delete;

    // Applies the stored numbers (truncated toward zero); -1, a missing key or a width or height below
    // the control's minimum keeps the designed value. The panel "PicturePanel" sizes itself to its
    // picture and is never restored.
    void RestorePositions();
    // Writes Left, Top, Width, Height and Align of the window and of every listed control that exists.
    void SavePositions();
    bool Saved() const { return m_saved; }

private:
    Sql& Store() const;
    void RestoreControl(QWidget& control, const QString& name);
    void SaveControl(const QWidget& control, const QString& name, int align);
    QString Key(const QString& control, const char* word) const;

    QWidget* m_window;
    std::vector<GeometryControl> m_controls;
    Sql* m_store;
    bool m_saved = false;
};

}  // namespace lw
