// What the main window needs of a style window: the style node it shows, its host-graphics service,
// whether it is building an object, and its recalculation.
#pragma once

#include <QWidget>

#include <memory>
#include <string>

namespace lw {

class BorlandGraphicsClass;
class StyleTree;

// The base of the style windows (the MDI children that show one style node each). The window does not
// own the node; the node owns the drawing that the last evaluation stored in it.
class StyleWindowBase : public QWidget {
    Q_OBJECT

public:
    StyleWindowBase(StyleTree* style, QWidget* parent = nullptr);
    ~StyleWindowBase() override;

    StyleTree* StyleNode() const { return m_style; }
    // Lets go of the node (its style is gone): the window and its graphics service no longer touch it.
    void ClearStyleNode();
    // The host-graphics service that evaluation installs while this window's style is evaluated.
    const std::shared_ptr<BorlandGraphicsClass>& Graphics() const { return m_graphics; }

    // Evaluates the style again through the main window's RebuildDrawing.
    virtual void Recalculate();
    // Asks for a repaint of the drawing and its labels.
    virtual void Invalidate() { update(); }
    // Whether an object is being built in this window.
    virtual bool IsBuildingObject() const { return false; }
    // Refill the point list, and the measurement and point kind lists, after the project or the
    // widget definitions changed.
    virtual void RefreshPointList() {}
    virtual void FillTypeLists() {}
    // Refill the object list after objects were shown or hidden.
    virtual void RefreshObjectList() {}
    // Starts editing the style's object of that name, as the object list's Edit button does; false when
    // the window edits no such object.
    virtual bool EditObjectByName(const std::string& /*name*/) { return false; }
    // An object of that name is about to be deleted: a window editing it abandons the edit as its
    // Cancel button does, so that nothing of the window refers to the object afterwards.
    virtual void AbandonObjectEdit(const std::string& /*name*/) {}
    // A point, a measurement or an object of that name is about to be renamed: a window building or
    // editing an object that names it (the object, a vertex, a text point or a height or angle) abandons
    // the build as its Cancel button does, so that nothing of the window keeps the old name.
    virtual void AbandonObjectEditNaming(const std::string& /*name*/) {}

private:
    StyleTree* m_style;
    std::shared_ptr<BorlandGraphicsClass> m_graphics;
};

// While it lives, the style of a style window is the current style, so that a flow the window starts
// (a label click, its lists, Insert, Change, the kind lists) and every editor the flow opens act on the
// window's style: edits reach that style and its descendants, positions are counted in it. The Style
// Manager's choice comes back when it ends, and the command states and its list of dependent
// measurements follow it again. A null style, or the current one, changes nothing.
class WindowStyleScope {
public:
    explicit WindowStyleScope(const StyleTree* style);
    ~WindowStyleScope();
    WindowStyleScope(const WindowStyleScope&) = delete;
    WindowStyleScope& operator=(const WindowStyleScope&) = delete;

private:
    bool m_switched = false;
    int m_pieceIndex = 0;
    std::string m_styleName;
};

}  // namespace lw
