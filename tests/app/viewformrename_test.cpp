// The Style Manager's renames on the project of two pieces (Front with Long and Short, Back): a
// right-click on a piece row or a tree node renames that style, one on a dependent measurement renames
// that measurement; nothing without a current style or for a stale entry; and one run through the real
// rename dialog.
#include "app/mainwindow.h"
#include "app/viewform.h"
#include "model/lwsystem.h"
#include "model/project.h"
#include "model/selection.h"
#include "model/styles.h"
#include "programservices.h"
#include "startdialoganswer.h"
#include "support/testsupport.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/display/renames.h"
#include "ui/mainwindowservices.h"
#include "ui/modaldriver.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the items the Style Manager asks to rename and, with an answer, renames them with it.
class RenamingDisplay : public lwtest::ScriptedDisplay {
public:
    // The name each rename is answered with. The asker reads it when it runs, so a test sets it
    // before the click.
    std::string answer;
    std::vector<lw::StyleTree*> styles;
    std::vector<lw::pMeasureType> measures;

    // The base class's record comes first, since CallCount("RenameStyle") is read from it. The
    // pointer is kept before the rename runs, so a test can compare the style by identity even
    // though its caption has changed by then.
    void RenameStyle(lw::StyleTree* style) override
    {
        ScriptedDisplay::RenameStyle(style);
        styles.push_back(style);
        lw::RenameStyle(style, Answer());
    }
    void RenameMeasure(lw::pMeasureType measurement) override
    {
        ScriptedDisplay::RenameMeasure(measurement);
        measures.push_back(measurement);
        lw::RenameMeasure(measurement, Answer());
    }

private:
    // Stands in for the rename dialog: the asker ignores both the current name and the name check
    // and returns the prepared answer. It holds this rather than a copy of the string, so it must
    // not outlive the display.
    lw::RenameAsker Answer() const
    {
        return [this](const std::string&, const lw::NameCheck&) { return answer; };
    }
};

class ViewFormRenameTest : public ::testing::Test {
protected:
    // The Style Manager is created after the project is open and piece 0 is current, so the tests
    // begin at Front. ClearModified comes last, so that a modified project seen later is the work
    // of the rename under test. The checks are EXPECT because a constructor can not use the fatal
    // ASSERT forms.
    ViewFormRenameTest()
    {
        lw::RunLoadingSteps(form.System(), {});
        form.resize(1000, 700);
        EXPECT_TRUE(lwtest::ShowThroughStartDialog(form));
        EXPECT_TRUE(form.OpenProject(lwtest::DataPath("app/viewform/twopieces.lw4").string()));
        lw::CurrentPieceIndex = 0;
        lw::CreateStyleManager(form);
        vf = lw::ViewForm;
        EXPECT_NE(vf, nullptr);
        form.ClearModified();
    }
    // The body runs before the members are destroyed, so the form still exists while the Style
    // Manager is closed and the windows of its MDI area are deleted.
    ~ViewFormRenameTest() override
    {
        lw::CloseStyleManager();
        qDeleteAll(form.MdiArea()->subWindowList());
    }
    // A missing widget is reported by its object name, but null is still returned, because ASSERT
    // does not fit a function that returns a value. The accessors below therefore need their
    // widget to exist.
    template <typename T>
    T* Child(const char* name) const
    {
        T* found = vf->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QListWidget* Pieces() const { return Child<QListWidget>("PieceList"); }
    QTreeWidget* Tree() const { return Child<QTreeWidget>("StyleDisplayTree"); }
    QListWidget* Measures() const { return Child<QListWidget>("MeasList"); }
    // Walks the whole tree and returns the first node whose text matches exactly. Null is a useful
    // answer here: tests check with it that an old name has gone from the tree.
    QTreeWidgetItem* Node(const char* text) const
    {
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it)
            if ((*it)->text(0) == text) return *it;
        return nullptr;
    }
    // Matches the start of the text, because a measurement's entry goes on with its value after
    // the name. rfind with position 0 can match nowhere but at the start, so "Width" finds an
    // entry that begins with it, not one that contains it further on.
    QListWidgetItem* Row(QListWidget* list, const std::string& prefix) const
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().toStdString().rfind(prefix, 0) == 0) return list->item(i);
        return nullptr;
    }
    // A right press and release, then the context-menu request, as the platform sends them.
    static void RightClick(QAbstractItemView* view, const QPoint& position)
    {
        QTest::mousePress(view->viewport(), Qt::RightButton, {}, position);
        QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, position);
        ContextMenuRequest(view, position);
    }
    // Sent to the viewport, where an item view receives its mouse and menu events; the position is
    // in the viewport's coordinates and is mapped to the screen for the event's global part.
    // sendEvent returns after the handler has run, so the caller can check the result at once.
    static void ContextMenuRequest(QAbstractItemView* view, const QPoint& position)
    {
        QContextMenuEvent request(QContextMenuEvent::Mouse, position,
                                  view->viewport()->mapToGlobal(position));
        QApplication::sendEvent(view->viewport(), &request);
    }
    void RightClickRow(QListWidget* list, QListWidgetItem* row) const
    {
        // A fatal assertion leaves this helper but not the test that called it; the test's own
        // checks then fail as well.
        ASSERT_NE(row, nullptr);
        RightClick(list, list->visualItemRect(row).center());
    }
    void RightClickNode(const char* text) const
    {
        QTreeWidgetItem* node = Node(text);
        ASSERT_NE(node, nullptr) << text;
        RightClick(Tree(), Tree()->visualItemRect(node).center());
    }
    // The measurement tests call this first: their clicks go to places computed from the list's
    // layout, so the list has to be visible.
    void OpenRightPanel() const
    {
        QTest::mouseClick(Child<QPushButton>("ConditionalButton"), Qt::LeftButton);
        ASSERT_TRUE(Measures()->isVisible());
    }
    // Null when either the piece or the style is missing. The lookup goes by the present names, so
    // a test that renames a piece's root has to fetch the pointer before the rename.
    static lw::StyleTree* Style(const char* piece, const char* caption)
    {
        lw::PieceType* found = lw::GetProject()->FindPiece(piece);
        return found ? found->FindStyle(caption) : nullptr;
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The directory exists before the variable that names it, and both variables and the
    // recording display are in place before the form is constructed; the form goes before any of
    // them.
    lwtest::TempDir documents;
    lwtest::ScopedEnv personal{"LOOMWISE_DOCUMENTS", documents.str()};
    lwtest::ScopedEnv programDir{"LOOMWISE_PROGRAM_DIR", std::string(LW_SOURCE_DIR) + "/data"};
    lwtest::ProgramServices services;
    RenamingDisplay display;
    lw::ScopedDisplay installed{&display};
    lw::TForm1 form{""};
    // Taken from lw::ViewForm once the Style Manager exists and not deleted here;
    // CloseStyleManager ends its use.
    lw::TViewForm* vf = nullptr;
};

TEST_F(ViewFormRenameTest, ARightClickOnAPieceRowRenamesThatPiecesRootAndTheRowFollows)
{
    lw::StyleTree* back = Style("Back", "Back");
    display.answer = "Rear";
    RightClickRow(Pieces(), Pieces()->item(1));
    // The vector comparison checks two things at once: exactly one rename was asked, and it was
    // for the root fetched before the caption changed.
    ASSERT_EQ(display.styles, std::vector<lw::StyleTree*>{back});
    EXPECT_EQ(back->Data.Caption, "Rear");
    EXPECT_EQ(Pieces()->item(1)->text(), "Rear");
    EXPECT_EQ(Pieces()->currentRow(), 1);
    EXPECT_EQ(Tree()->topLevelItem(0)->text(0), "Rear");
    EXPECT_EQ(lw::GetProject()->CurrentStyle(), back);
    EXPECT_TRUE(form.IsModified());
}

// The row of the current piece names its root, whichever of its styles the tree has selected.
TEST_F(ViewFormRenameTest, TheCurrentPiecesRowRenamesItsRootNotTheSelectedStyle)
{
    // Selecting Long first tells the two outcomes apart: a rename of the selected style would
    // record Long, while the row has to record Front.
    Tree()->setCurrentItem(Node("Long"));
    ASSERT_EQ(lw::CurrentStyleName, "Long");
    RightClickRow(Pieces(), Pieces()->item(0));
    EXPECT_EQ(display.styles, std::vector<lw::StyleTree*>{Style("Front", "Front")});
}

TEST_F(ViewFormRenameTest, ARightClickOnANodeRenamesThatStyle)
{
    display.answer = "Mini";
    RightClickNode("Short");
    // Found by its new caption, which shows that the model was renamed; the comparison with the
    // recorded pointer then shows that it is the style that was clicked.
    lw::StyleTree* shortStyle = Style("Front", "Mini");
    ASSERT_NE(shortStyle, nullptr);
    EXPECT_EQ(display.styles, std::vector<lw::StyleTree*>{shortStyle});
    ASSERT_NE(Node("Mini"), nullptr);
    EXPECT_TRUE(Node("Mini")->isSelected());
    // The combo box of styles has to follow the rename too, with the new name at index 2.
    auto* active = Child<QComboBox>("ActiveStyleList");
    EXPECT_EQ(active->itemText(2), "Mini");
    EXPECT_EQ(lw::GetProject()->CurrentStyle(), shortStyle);
}

TEST_F(ViewFormRenameTest, WithoutACurrentStyleNothingIsRenamed)
{
    // No style has this caption, so the current piece and name together lead to no style.
    lw::CurrentStyleName = "Gone";  // as right after an Open
    // The request goes without a mouse press, which could select something and so replace the name
    // set above.
    ContextMenuRequest(Tree(), QPoint(5, Tree()->viewport()->height() - 5));
    ContextMenuRequest(Pieces(), QPoint(5, Pieces()->viewport()->height() - 5));  // below the rows
    EXPECT_TRUE(display.styles.empty());
    EXPECT_EQ(display.CallCount("RenameStyle"), 0);
}

TEST_F(ViewFormRenameTest, ARightClickOnADependentMeasurementRenamesItAndTheListShowsTheNewName)
{
    OpenRightPanel();
    // Fetched before the rename, as the old name finds nothing afterwards.
    const lw::pMeasureType width = lw::GetProject()->FindMeasure("Width");
    display.answer = "Breadth";
    RightClickRow(Measures(), Row(Measures(), "Width"));
    EXPECT_EQ(display.measures, std::vector<lw::pMeasureType>{width});
    EXPECT_EQ(width->Name, "Breadth");
    EXPECT_EQ(Row(Measures(), "Width"), nullptr);
    ASSERT_NE(Row(Measures(), "Breadth"), nullptr);
    EXPECT_EQ(Measures()->currentItem(), Row(Measures(), "Breadth"));
    EXPECT_TRUE(Row(Measures(), "Breadth")->isSelected());
}

// The entry's text shows the value it had when the list was filled; once the value changed, the
// entry names no measurement.
TEST_F(ViewFormRenameTest, AStaleMeasurementEntryRenamesNothing)
{
    OpenRightPanel();
    QListWidgetItem* row = Row(Measures(), "Width");
    // Set directly in the model, so the list is not told and its entry keeps the old value in its
    // text.
    lw::GetProject()->FindMeasure("Width")->Value = 9;
    RightClickRow(Measures(), row);
    EXPECT_TRUE(display.measures.empty());
    // With no current entry and a position below the rows, the request has nothing to take a
    // measurement from.
    Measures()->setCurrentItem(nullptr);
    ContextMenuRequest(Measures(), QPoint(5, Measures()->viewport()->height() - 5));  // no entry
    EXPECT_TRUE(display.measures.empty());
}

// The program's display with the real dialog: a taken name leaves OK disabled, a free one renames.
TEST_F(ViewFormRenameTest, TheRenameDialogAsksTheNewName)
{
    // Installed over the fixture's recording display until the test ends, so the renames below go
    // through the dialog and not through the prepared answer.
    lw::LwDisplayImp facade;
    const lw::ScopedDisplay real(&facade);
    // Starts as true so that the check after the click fails if the dialog never came up.
    bool okForTakenName = true;
    // Set up before the click, because the click does not return until the modal dialog is closed.
    lwtest::WhenModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "RenameForm");
        auto* edit = dialog->findChild<QLineEdit*>("Edit");
        auto* ok = dialog->findChild<QPushButton*>("OkButton");
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(edit->text(), "Long");
        EXPECT_TRUE(ok->isEnabled());  // the unchanged name
        edit->setText("Short");
        okForTakenName = ok->isEnabled();
        edit->setText("Maxi");
        lwtest::Click(dialog, "OkButton");
    });
    RightClickNode("Long");
    EXPECT_FALSE(okForTakenName);
    EXPECT_NE(Node("Maxi"), nullptr);
    EXPECT_EQ(Node("Long"), nullptr);
    EXPECT_NE(Style("Front", "Maxi"), nullptr);

    // "Midi" is a free name, so if nothing changes it is because of Cancel and not because the
    // name was refused.
    lwtest::WhenModal([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("Edit")->setText("Midi");
        lwtest::Click(dialog, "CancelButton");
    });
    RightClickNode("Maxi");
    EXPECT_NE(Node("Maxi"), nullptr);
    EXPECT_EQ(Style("Front", "Midi"), nullptr);
}

}  // namespace
