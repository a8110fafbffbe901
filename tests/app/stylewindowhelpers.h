// Opening the fixture project, finding a style by its caption, opening its window and finding and
// clicking a window's controls, for the tests that drive the style window in the main window.
#pragma once

#include "app/mainwindow.h"
#include "model/iterators.h"
#include "model/lwsystem.h"
#include "model/objects.h"
#include "model/selection.h"
#include "model/styles.h"
#include "startdialoganswer.h"
#include "support/testsupport.h"
#include "ui/modaldriver.h"
#include "ui/stylewindow/styleform.h"
#include "ui/stylewindow/stylewindows.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace lwtest {

// Loads the kinds, shows the main window through its start dialog and opens the two-piece fixture
// project, unmodified.
inline void OpenTwoPieces(lw::TForm1& form)
{
    lw::RunLoadingSteps(form.System(), {});
    form.resize(1000, 750);
    EXPECT_TRUE(ShowThroughStartDialog(form));
    EXPECT_TRUE(form.OpenProject(DataPath("app/viewform/twopieces.lw4").string()));
    form.ClearModified();
}

// Forgets the current style and closes every style window, letting the closed ones go.
inline void CloseStyleWindows(lw::TForm1& form)
{
    lw::CurrentStyleName.clear();
    lw::CurrentPieceIndex = 0;
    qDeleteAll(form.MdiArea()->subWindowList());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The project's style of that caption, null when there is none.
inline lw::StyleTree* StyleCaptioned(const char* caption)
{
    lw::EachStyle styles;
    while (lw::StyleTree* style = styles.Next())
        if (style->Data.Caption == caption) return style;
    return nullptr;
}

// Opens the window of the style of that caption and waits for its first layout pass.
inline lw::TStyleForm* OpenStyleCaptioned(const char* caption)
{
    lw::TStyleForm* window = lw::OpenStyleWindow(StyleCaptioned(caption));
    EXPECT_NE(window, nullptr);
    if (!window) return nullptr;
    EXPECT_TRUE(WaitUntil([window] { return !window->LayoutPending(); }));
    QCoreApplication::processEvents();
    return window;
}

// The window's control of that type and objectName; a failure when it has none.
template <typename T>
T* ChildNamed(lw::TStyleForm* window, const char* name)
{
    auto* child = window->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The window's label of the point of that name; a failure when it has none.
inline QLabel* LabelNamed(lw::TStyleForm* window, const char* name)
{
    for (QLabel* label : window->findChildren<QLabel*>("PointLabel"))
        if (label->text() == name) return label;
    ADD_FAILURE() << "no label " << name;
    return nullptr;
}

// A click on the point's label, and the event loop run until the window has answered it.
inline void ClickLabel(lw::TStyleForm* window, const char* name)
{
    QLabel* label = LabelNamed(window, name);
    if (!label) return;
    QTest::mouseClick(label, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// The point names of the object's vertices, joined by blanks; "(none)" without the object.
inline std::string Vertices(const lw::StyleTree* style, const char* object)
{
    const lw::ObjectType* found = style ? style->FindObject(object) : nullptr;
    if (!found) return "(none)";
    std::string text;
    for (const lw::ConnectionType* vertex : found->Connections)
        text += (text.empty() ? "" : " ") + vertex->PointName;
    return text;
}

}  // namespace lwtest
