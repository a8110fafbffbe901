// Helpers of the first-pattern walk: a watch for dialogs nobody answers, the menu items and controls the
// walk finds by name, typing into them as a user does, and reading the project file a step wrote.
#pragma once

#include "model/project.h"
#include "model/styles.h"
#include "projectfiles/projectio.h"
#include "support/testsupport.h"
#include "ui/modaldriver.h"
#include "ui/qttext.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace lwtest {

// Closes a modal window that stays up unanswered for half a minute (a message the walk did not expect),
// so that the walk fails with its text instead of waiting for ever. The wait is long: under the
// sanitizers on a loaded machine the walk itself can take seconds to answer a window it expects.
class UnansweredDialogWatch {
public:
    UnansweredDialogWatch()
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Look(); });
        m_timer.start();
    }

private:
    void Look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != m_seen) {
            m_seen = modal;
            m_clock.start();
            return;
        }
        if (!modal || m_clock.elapsed() < 30000) return;
        const auto* box = qobject_cast<QMessageBox*>(modal);
        ADD_FAILURE() << "a dialog nobody answered: " << modal->objectName().toStdString() << " \""
                      << modal->windowTitle().toStdString() << "\" "
                      << (box ? box->text().toStdString() : std::string());
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        m_seen = nullptr;
    }

    QTimer m_timer;
    QPointer<QWidget> m_seen;
    QElapsedTimer m_clock;
};

// The child of that type and objectName; a failure when there is none.
template <typename T>
T* Named(const QObject* parent, const char* name)
{
    T* child = parent ? parent->findChild<T*>(name) : nullptr;
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Replaces the box's text by typing, as a user does after selecting what it held.
inline void TypeInto(QLineEdit* edit, const char* text)
{
    if (!edit) return;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

inline void TypeNamed(QWidget* dialog, const char* name, const char* text)
{
    TypeInto(Named<QLineEdit>(dialog, name), text);
}

// Chooses the entry of that text in the drop-down list of that name.
inline void ChooseNamed(QWidget* dialog, const char* name, const char* entry)
{
    auto* combo = Named<QComboBox>(dialog, name);
    if (!combo) return;
    const int index = combo->findText(entry);
    ASSERT_GE(index, 0) << name << ": no entry " << entry;
    combo->setCurrentIndex(index);
    if (combo->isEditable()) combo->setEditText(entry);
    Q_EMIT combo->activated(index);
}

// Types the entry's text into the editable drop-down list of that name, as a user picks by typing.
inline void TypeChoice(QWidget* dialog, const char* name, const char* entry)
{
    auto* combo = Named<QComboBox>(dialog, name);
    if (!combo) return;
    ASSERT_TRUE(combo->isEditable()) << name;
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, entry);
    EXPECT_EQ(combo->currentText().toStdString(), entry) << name;
}

// The row of that text in a list; -1 when none.
inline int RowOf(const QListWidget* list, const char* text)
{
    for (int row = 0; list && row < list->count(); ++row)
        if (list->item(row)->text() == text) return row;
    return -1;
}

// The item of that caption in a menu (the "&" of a caption ignored).
inline QAction* MenuItem(const QMenu* menu, const std::string& caption)
{
    if (!menu) return nullptr;
    for (QAction* item : menu->actions())
        if (item->text().remove('&').toStdString() == caption) return item;
    ADD_FAILURE() << "no menu item " << caption;
    return nullptr;
}

// The project as the writer would save it now, without naming the project or clearing its flag.
inline std::string WrittenProject(const std::filesystem::path& scratch)
{
    EXPECT_TRUE(lw::WriteProjectFile(scratch.string()));
    return ReadBytes(scratch);
}

// Lines as the project file writes them: each ended by CR LF but the last.
inline std::string FileLines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
    return text;
}

// Whether the text holds the piece, after the first occurrence of the anchor when one is given.
inline bool HoldsAfter(const std::string& text, const std::string& anchor, const std::string& piece)
{
    const size_t at = anchor.empty() ? 0 : text.find(anchor);
    return at != std::string::npos && text.find(piece, at) != std::string::npos;
}

// The evaluated position of every point of the style, by name.
using Positions = std::map<std::string, std::pair<double, double>>;
inline Positions PositionsOf(const lw::StyleTree& style)
{
    Positions positions;
    for (const lw::pMacPointType& point : style.Data.Points) positions[point->Name] = {point->X, point->Y};
    return positions;
}

// The globals that macrorun prints after a run, one "name = value" line each, by name; texts that are no
// number are left out.
inline std::map<std::string, double> Globals(const std::string& output)
{
    std::map<std::string, double> globals;
    size_t start = 0;
    for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = output.substr(start, end - start);
        const size_t equals = line.find(" = ");
        if (equals == std::string::npos) continue;
        double value = 0;
        const char* first = line.data() + equals + 3;
        const char* last = line.data() + line.size();
        const auto [stop, error] = std::from_chars(first, last, value);
        if (error == std::errc() && stop == last && first != last) globals[line.substr(0, equals)] = value;
    }
    return globals;
}

}  // namespace lwtest
