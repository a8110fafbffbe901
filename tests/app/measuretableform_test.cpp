// The prompted measurements window as a user drives it, on the main window's services: what it shows,
// the save question, New, ordering, tables saved, locked, imported and deleted, pictures and their
// descriptions; the facade's EditMeasureTables and the main window's F4.
#include "mainwindowfixture.h"
#include "startdialoganswer.h"

#include "foundation/quoted.h"
#include "foundation/textfiles.h"
#include "model/measures.h"
#include "model/project.h"
#include "model/selection.h"
#include "ui/display/lwdisplayimp.h"
#include "ui/editors/measuretableform.h"
#include "ui/measuretablefixture.h"
#include "ui/modaldriver.h"
#include "ui/qttext.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Drives a real measurement window with clicks, keys and direct calls, then checks three things:
// its widgets, the project behind it and the calls recorded by the display that stands in for
// message boxes. Tests queue the answers to questions and file dialogs before the action that asks
// for them, since the action runs to its end at once. The project is reached through a global, so
// it is shared by the test and the window, and a change made by either is seen by the other. The
// helpers look widgets up by object name, so renaming a widget in the form breaks the tests that
// use it.
class MeasureTableFormTest : public lwtest::MainWindowFixture {
protected:
    // The tests rely on what this project holds: the measurements "(None)", Bust, Hip, Waist and
    // Neck in that order, and two tables, Women with Bust, already saved, and then Men with Waist,
    // not saved. Neck belongs to neither table and Hip is not shown in the list. A change to the
    // shared builder therefore changes the expected rows and names below.
    MeasureTableFormTest()
    {
        project().Metric = false;  // values as written in the table files
        lwtest::BuildMeasureTableProject(project());
    }
    // The window goes first, while the current style and piece it may have been opened with are
    // still set. The two globals outlive the fixture, so they are put back to keep one test's
    // style from reaching the next.
    ~MeasureTableFormTest() override
    {
        window.reset();
        lw::CurrentStyleName.clear();
        lw::CurrentPieceIndex = 0;
    }

    static lw::LoomwiseDataClass& project() { return *lw::GetProject(); }
    // The new window is built before the assignment destroys an earlier one, so a test that needs
    // the old window gone first calls window.reset() itself. The recorded calls are cleared after
    // showing, so that counts in a test start from the opened window and leave out whatever
    // opening it caused.
    lw::TMeasureTableForm& Open(const std::string& name = "")
    {
        window = std::make_unique<lw::TMeasureTableForm>(nullptr, name);
        window->show();
        display.ClearCalls();
        return *window;
    }
    // Both the object name and the widget type must match, otherwise findChild gives null. The
    // failed expectation then names the child that was looked for, which the later use of a null
    // pointer would not.
    template <typename T>
    T* Child(const char* name) const
    {
        T* child = window->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QListWidget* List() const { return Child<QListWidget>("MeasurementList"); }
    QLineEdit* Edit(const char* name) const { return Child<QLineEdit>(name); }
    QPlainTextEdit* Memo(const char* name) const { return Child<QPlainTextEdit>(name); }
    QAbstractButton* Button(const char* name) const { return Child<QAbstractButton>(name); }
    QCheckBox* Lock() const { return Child<QCheckBox>("LockTable"); }
    QComboBox* Combo() const { return Child<QComboBox>("TableCombo"); }
    std::string Shown() const { return Edit("NameEdit")->text().toStdString(); }
    // Kept apart from Shown() because the two can differ: after a refused save the list stands on
    // "Neck" while the name box still holds the typed "Waist".
    std::string Selected() const
    {
        return List()->currentItem() ? List()->currentItem()->text().toStdString() : "";
    }
    Names Entries() const
    {
        Names names;
        for (int row = 0; row < List()->count(); ++row)
            names.push_back(List()->item(row)->text().toStdString());
        return names;
    }
    // A click of the mouse on the entry.
    void ClickEntry(int row)
    {
        const QRect rect = List()->visualItemRect(List()->item(row));
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, rect.center() + QPoint(20, 0));
    }
    // Edits in steps, as a user would, instead of calling setText, which would reset the box's
    // modified flag and its undo history.
    static void Type(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        box->del();
        box->insert(text);
    }
    // Gives the names in the table's own order, so comparing the result checks the order of the
    // items as well as which ones are there.
    static std::vector<std::string> Items(const lw::MeasurementTableType& table)
    {
        std::vector<std::string> names;
        for (const lw::MeasTableItem* item : table.Items) names.push_back(item->Name);
        return names;
    }
    // A JPEG of that size in the test's folder.
    std::string MakeJpeg(const std::string& name, int width, int height) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(40, 90, 160));
        const fs::path path = work.path() / name;
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "JPG"));
        return path.string();
    }

    // The form is made without a parent, so this pointer is its only owner and reset() closes the
    // book on it between the passes of a loop.
    std::unique_ptr<lw::TMeasureTableForm> window;
};

// Opening on "Waist" selects that row but does not switch to its table: the box still shows the
// first table, Women. The checks that follow rest on this split between the selected measurement
// and the current table.
TEST_F(MeasureTableFormTest, ListsThePromptedMeasurementsAndTicksTheFirstTable)
{
    Open("Waist");
    EXPECT_EQ(window->objectName(), "MeasureTableForm");
    EXPECT_EQ(window->windowTitle(), "Prompted Measurements");
    EXPECT_EQ(Entries(), (Names{"Bust", "Waist", "Neck"}));
    EXPECT_EQ(Selected(), "Waist");
    EXPECT_EQ(Shown(), "Waist");
    EXPECT_EQ(Edit("Value")->text(), "28");
    EXPECT_EQ(Combo()->currentText(), "Women");
    EXPECT_EQ(Edit("TableTitle")->text(), "Standard");
    EXPECT_TRUE(Lock()->isChecked());  // Women was saved
    EXPECT_EQ(Lock()->focusPolicy(), Qt::NoFocus);
    struct Case {
        int row;
        bool ticked, checkable;
    };
    // One row for each relation to the current table: Bust is in Women and ticked, Waist is in the
    // other table and cannot be ticked, and Neck is in no table and is the one row the user may
    // tick.
    const Case cases[] = {{0, true, false}, {1, false, false}, {2, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(List()->item(c.row)->checkState() == Qt::Checked, c.ticked);
        EXPECT_EQ((List()->item(c.row)->flags() & Qt::ItemIsUserCheckable) != 0, c.checkable);
    }
    // Waist belongs to Men, which is not current: nothing of it can be edited.
    EXPECT_FALSE(Edit("NameEdit")->isEnabled());
    EXPECT_TRUE(Edit("Value")->isEnabled());
    EXPECT_FALSE(Button("SaveTableButton")->isEnabled());
    EXPECT_FALSE(Button("DeleteTableButton")->isEnabled());
    EXPECT_EQ(Child<QWidget>("Panel1")->size(), QSize(145, 145));
    EXPECT_EQ(Button("MeasurementUpButton")->toolTip(), "Move Up ");
    EXPECT_EQ(Button("DeleteTableButton")->statusTip(), "  Delete Master Measurement Table");
}

// Hip is in the project but not in the list, so the name finds no row and the window falls back to
// row 0 instead of opening with nothing selected.
TEST_F(MeasureTableFormTest, OpeningOnAnotherKindSelectsTheFirstEntry)
{
    Open("Hip");
    EXPECT_EQ(Selected(), "Bust");
    EXPECT_EQ(Shown(), "Bust");
}

// The click on row 0 is the attempt to leave Neck. With No the edit is dropped and the click goes
// through, with Yes it is stored first, and when storing fails the selection returns to Neck so
// that the user can correct the name. In that third case neither the name nor the value 16 reaches
// the project.
TEST_F(MeasureTableFormTest, MovingAwayFromAnEditAsksToSaveIt)
{
    struct Case {
        const char* name;
        const char* typedName;
        bool yes;
        const char* selected;  // after the click
        const char* neckName;  // the measurement's name afterwards
        double neckValue;
        bool errorShown;
    };
    const Case cases[] = {
        {"No drops the edit", "Neck", false, "Bust", "Neck", 14.5, false},
        {"Yes saves it", "Collar", true, "Bust", "Collar", 16, false},
        {"Yes with a taken name", "Waist", true, "Neck", "Neck", 14.5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open("Neck");
        Type(Edit("NameEdit"), c.typedName);
        Type(Edit("Value"), "16");
        // The answer has to be set before the click, because the question is asked and answered
        // while the click is being handled.
        display.AnswerBool("AskYesNo", c.yes);
        ClickEntry(0);
        ASSERT_EQ(display.CallCount("AskYesNo"), 1);
        EXPECT_EQ(display.LastCall("AskYesNo").args,
                  (Names{"Do you want to save your changes to the Measurement?", "Save"}));
        EXPECT_EQ(Selected(), c.selected);
        ASSERT_NE(project().FindMeasure(c.neckName), nullptr);
        EXPECT_EQ(project().FindMeasure(c.neckName)->GetConstant("OrigValue", 0), c.neckValue);
        EXPECT_EQ(display.CallCount("ShowMessage"), c.errorShown ? 1 : 0);
        if (c.errorShown) {
            EXPECT_EQ(display.LastCall("ShowMessage").args,
                      (Names{"Problem with a measurement value", "Error saving measure"}));
            EXPECT_EQ(Shown(), "Waist");  // the edit stays
        }
        // Puts the project back for the next case once the window is gone. A measurement saved as
        // "Collar" must get its old name first, because the next line looks it up as "Neck" and
        // uses the result without a check.
        window.reset();
        if (project().FindMeasure("Collar")) project().FindMeasure("Collar")->Rename("Neck", false);
        project().FindMeasure("Neck")->SetConstant("OrigValue", 14.5);
    }
}

// The tick box shows a relation between the measurement and the current style, not a property of
// the measurement alone. The piece index and style name are therefore set before the window opens,
// and the result is read from the style tree's root.
TEST_F(MeasureTableFormTest, StyleDependenceIsTheCurrentStyles)
{
    lw::StyleTree* root = project().FirstPiece()->Root;
    lw::CurrentPieceIndex = 0;
    lw::CurrentStyleName = root->Data.Caption;
    Open("Neck");
    EXPECT_FALSE(Child<QCheckBox>("DependentCheckBox")->isChecked());
    Child<QCheckBox>("DependentCheckBox")->click();
    ASSERT_TRUE(Button("SaveButton")->isEnabled());
    Button("SaveButton")->click();
    EXPECT_TRUE(root->DependsOnMeasure(*project().FindMeasure("Neck")));
    // Leaving for Bust and returning to Neck makes the fields load again, so the tick seen
    // afterwards comes from the project and not from the earlier click.
    ClickEntry(0);
    ClickEntry(2);
    EXPECT_TRUE(Child<QCheckBox>("DependentCheckBox")->isChecked());
}

// Clicking the row that is already current is not a move away. It must neither ask to save nor
// reload the fields, which would replace the typed 15 with the stored 14.5.
TEST_F(MeasureTableFormTest, AClickOnTheShownEntryKeepsItsEdits)
{
    Open("Neck");
    Type(Edit("Value"), "15");
    ClickEntry(2);
    EXPECT_EQ(Edit("Value")->text(), "15");
    EXPECT_TRUE(Button("SaveButton")->isEnabled());
    EXPECT_EQ(display.CallCount("AskYesNo"), 0);
}

// The text is stored in a file named after the picture, so the measurement is given the picture
// name "neck" first. Name and value stay untouched, which shows that the memo by itself enables
// Save. The written file gains a closing line end, and Save is disabled again once there is
// nothing left to store.
TEST_F(MeasureTableFormTest, ADescriptionAloneIsAChangeThatSaves)
{
    project().FindMeasure("Neck")->StoreStringParam("Picture", "neck");
    Open("Neck");
    EXPECT_FALSE(Button("SaveButton")->isEnabled());
    Memo("PictMemo")->setPlainText("Round the base\nof the neck");
    ASSERT_TRUE(Button("SaveButton")->isEnabled());
    Button("SaveButton")->click();
    EXPECT_EQ(lw::ReadTextFile(Personal("MeasurePictures/neck.txt").string()),
              "Round the base\nof the neck\n");
    EXPECT_FALSE(Button("SaveButton")->isEnabled());
}

TEST_F(MeasureTableFormTest, AChosenPictureIsShownScaledAndCopiedOnSave)
{
    Open("Neck");
    const std::string chosen = MakeJpeg("neckline.jpg", 282, 94);
    // A text file beside the chosen picture must not be taken over: the description written on
    // save is the one in the memo.
    lw::WriteTextFile(work.path() / "neckline.txt", "ignored");
    dialogs->answers.push_back(chosen);
    QTest::mouseClick(Child<QWidget>("Panel1"), Qt::LeftButton);
    ASSERT_EQ(dialogs->requests.size(), 1u);
    const lw::FileDialogRequest& request = dialogs->requests.back();
    EXPECT_EQ(request.dialogName, "PictureDialog");
    EXPECT_EQ(request.filters, "JPEG Image File (*.jpg)");
    EXPECT_EQ(request.file, ".jpg");
    EXPECT_EQ(fs::path(request.folder), Personal("MeasurePictures"));
    EXPECT_EQ(Edit("PictureEdit")->text(), "neckline");
    // The panel is 145 by 145 and the picture 282 by 94. Halved, it is 141 by 47, which leaves 2
    // pixels on each side, and (145 - 47) / 2 = 49 above it, so it keeps its proportions and is
    // centred.
    EXPECT_EQ(Child<QLabel>("PictureBox")->geometry(), QRect(2, 49, 141, 47));
    Memo("PictMemo")->setPlainText("Where the collar sits");
    ASSERT_TRUE(Button("SaveButton")->isEnabled());
    Button("SaveButton")->click();
    EXPECT_EQ(project().FindMeasure("Neck")->GetStringParam("Picture"), "neckline");
    EXPECT_EQ(lwtest::ReadBytes(Personal("MeasurePictures/neckline.jpg")), lwtest::ReadBytes(chosen));
    EXPECT_EQ(lw::ReadTextFile(Personal("MeasurePictures/neckline.txt").string()), "Where the collar sits\n");
    // Deleting the picture stores an empty name and leaves the files.
    Button("DeletePictureButton")->click();
    // The picture disappears from the window at once, but the measurement keeps its name until
    // Save is pressed.
    EXPECT_TRUE(Child<QLabel>("PictureBox")->pixmap().isNull());
    Button("SaveButton")->click();
    EXPECT_EQ(project().FindMeasure("Neck")->GetStringParam("Picture"), "");
    EXPECT_TRUE(fs::exists(Personal("MeasurePictures/neckline.jpg")));
}

// A picture whose file name holds accents shows its letters, is held as the model's 8-bit text and is
// copied under its file name in the file system's encoding, where the measurement finds it.
TEST_F(MeasureTableFormTest, AChosenPictureWithAnAccentedNameKeepsItsLetters)
{
    Open("Neck");
    const std::string chosen = MakeJpeg(
        "Br\xc3\xbc"
        "st W\xc3\xa9"
        "ite.jpg",
        282, 94);
    dialogs->answers.push_back(chosen);
    QTest::mouseClick(Child<QWidget>("Panel1"), Qt::LeftButton);
    EXPECT_EQ(Edit("PictureEdit")->text(), QString::fromUtf8("Br\xc3\xbc"
                                                             "st W\xc3\xa9"
                                                             "ite"));
    Memo("PictMemo")->setPlainText("Round the bust");
    ASSERT_TRUE(Button("SaveButton")->isEnabled());
    Button("SaveButton")->click();
    const lw::pMeasureType neck = project().FindMeasure("Neck");
    // The same name has two forms. In the file system the u with two dots is the two bytes C3 BC
    // and the accented e is C3 A9, while the model holds the single bytes FC and E9. PicturePath
    // has to turn the second form back into the first, or the copied file would not be found.
    EXPECT_EQ(neck->GetStringParam("Picture"),
              "Br\xfc"
              "st W\xe9"
              "ite");
    EXPECT_EQ(neck->PicturePath(), Personal("MeasurePictures/Br\xc3\xbc"
                                            "st W\xc3\xa9"
                                            "ite.jpg")
                                       .string());
    EXPECT_EQ(lwtest::ReadBytes(neck->PicturePath()), lwtest::ReadBytes(chosen));
    EXPECT_TRUE(neck->HasText());
}

// A picture whose file name holds letters the project cannot keep would be known as "??ka" and copied
// over any other picture of that name: it is refused when chosen, by its letters, and nothing changes.
TEST_F(MeasureTableFormTest, AChosenPictureWhoseNameTheProjectCannotKeepIsRefused)
{
    Open("Neck");
    const std::string chosen = MakeJpeg("\xc5\x81\xc4\x85ka.jpg", 40, 20);
    dialogs->answers.push_back(chosen);
    QTest::mouseClick(Child<QWidget>("Panel1"), Qt::LeftButton);
    EXPECT_EQ(
        display.LastCall("ShowError").args,
        std::vector<std::string>{"The file name ??ka.jpg holds characters that a project cannot keep (shown "
                                 "as ?): U+0141, U+0105.\n\nRename the file and choose it again."});
    EXPECT_EQ(Edit("PictureEdit")->text(), "");
    EXPECT_TRUE(Child<QLabel>("PictureBox")->pixmap().isNull());
    // A refused choice does not count as an edit, so there is nothing to save.
    EXPECT_FALSE(Button("SaveButton")->isEnabled());
    EXPECT_FALSE(fs::exists(Personal("MeasurePictures/??ka.jpg")));
}

// "New(2)" was in the project before the window opened. It looks like a generated name, so it
// shows that closing removes only the entry this window added and not whatever begins with "New".
// The button stays disabled while that unused entry exists, which is how a second one is refused.
TEST_F(MeasureTableFormTest, NewTwiceIsRefusedAndClosingDeletesOnlyItsOwnUnusedNew)
{
    project().AddMeasure(lw::MakeMeasure("New(2)", "0", lw::kStaticKind));
    Open("Neck");
    Button("NewMeasureButton")->click();
    EXPECT_EQ(Selected(), "New");
    EXPECT_EQ(Shown(), "New");
    EXPECT_FALSE(Button("NewMeasureButton")->isEnabled());
    Button("CloseButton")->click();
    EXPECT_EQ(lwtest::MeasureNames(project()), (Names{"(None)", "Bust", "Hip", "Waist", "Neck", "New(2)"}));
}

TEST_F(MeasureTableFormTest, EveryWayOfClosingAsksToSaveTheShownEdit)
{
    for (const char* way : {"Escape", "Ok"}) {
        SCOPED_TRACE(way);
        // The pass before stored 15. Without putting 14.5 back, typing 15 would change nothing and
        // the question would not be asked.
        project().FindMeasure("Neck")->SetConstant("OrigValue", 14.5);
        Open("Neck");
        Type(Edit("Value"), "15");
        display.AnswerBool("AskYesNo", true);
        if (std::string(way) == "Escape") {
            QTest::keyClick(window.get(), Qt::Key_Escape);
        } else {
            Button("CloseButton")->click();
        }
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), lw::kModalOk);  // Escape leaves as "Ok" does, refreshing the windows
        EXPECT_EQ(display.CallCount("AskYesNo"), 1);
        EXPECT_EQ(project().FindMeasure("Neck")->GetConstant("OrigValue", 0), 15);
        window.reset();
    }
}

// The project also holds Hip, which the list leaves out, so list order alone does not settle the
// project's order. The shown measurements come first, in the list's order, and Hip goes behind
// them: Bust, Hip, Waist, Neck becomes Waist, Bust, Neck, Hip. "(None)" keeps its place at the
// head, and at the top row the button is disabled.
TEST_F(MeasureTableFormTest, MovingUpPutsTheProjectInTheListsOrder)
{
    Open("Waist");
    Button("MeasurementUpButton")->click();
    EXPECT_EQ(Entries(), (Names{"Waist", "Bust", "Neck"}));
    EXPECT_EQ(Selected(), "Waist");
    EXPECT_EQ(lwtest::MeasureNames(project()), (Names{"(None)", "Waist", "Bust", "Neck", "Hip"}));
    EXPECT_FALSE(Button("MeasurementUpButton")->isEnabled());
}

TEST_F(MeasureTableFormTest, SavingATableWritesItsFileAndLocksIt)
{
    Open("Neck");
    // Setting the index from code does not send the activated signal that a user's choice sends,
    // so the handler is called directly.
    Combo()->setCurrentIndex(1);
    window->TableComboClick(1);  // Men, not saved
    EXPECT_FALSE(Lock()->isChecked());
    List()->item(2)->setCheckState(Qt::Checked);  // Neck joins Men
    EXPECT_EQ(Items(*project().FindTable("Men")), (std::vector<std::string>{"Waist", "Neck"}));
    Button("SaveTableButton")->click();
    // The first line holds the table's name and title, then comes one line per item with its value
    // and its place counted from zero. Neck was ticked last and so gets Table[1]. Tabs end every
    // field and lines end in CR LF, so the comparison is made on raw bytes.
    EXPECT_EQ(lwtest::ReadBytes(Personal("MeasureTables/Men.mmt")),
              "Men\tSizes\t0\t\r\nWaist\t28\tTable[0]\t\r\nNeck\t14.5\tTable[1]\t\r\n");
    EXPECT_TRUE(project().FindTable("Men")->Saved);
    EXPECT_TRUE(Lock()->isChecked());
    EXPECT_EQ(
        display.LastCall("ShowText").args,
        (Names{"When you save a mmt file the mmt is automatically locked\n to prevent you from accidently "
               "changing it",
               "Men Saved", "false"}));
    // Clearing the lock warns; No keeps it.
    display.AnswerBool("AskYesNo", false);
    Lock()->click();
    EXPECT_TRUE(Lock()->isChecked());
    EXPECT_EQ(display.LastCall("AskYesNo").args[1], "Warning");
    display.AnswerBool("AskYesNo", true);
    Lock()->click();
    EXPECT_FALSE(Lock()->isChecked());
    // Away and back: locked again.
    window->TableComboClick(0);
    window->TableComboClick(1);
    EXPECT_TRUE(Lock()->isChecked());
}

TEST_F(MeasureTableFormTest, ATableThatCannotBeWrittenStaysUnlockedAndSaysSo)
{
    // A directory standing where the file should go makes the write fail with EISDIR. Unlike
    // removed write permission, this also fails for a user with full rights, so the test does not
    // depend on who runs it.
    fs::create_directories(Personal("MeasureTables/Men.mmt"));
    Open("Neck");
    window->TableComboClick(1);
    Button("SaveTableButton")->click();
    EXPECT_EQ(display.CallCount("ShowText"), 0);
    ASSERT_EQ(display.CallCount("ShowError"), 1);
    EXPECT_EQ(display.LastCall("ShowError").args[0],
              "The table could not be saved:\n" +
                  lw::QuotePath(project().FindTable("Men")->FilePath()).Text() + ": " +
                  std::strerror(EISDIR));
    EXPECT_FALSE(Lock()->isChecked());
    EXPECT_FALSE(project().FindTable("Men")->Saved);
}

// The pending edit of the measurement is stored before the table is written. As "Waist" is taken,
// that first step fails and the whole save stops: no file appears, the table is not locked and
// Neck keeps its name.
TEST_F(MeasureTableFormTest, SavingATableWithAnEditThatCannotBeStoredSavesNothing)
{
    Open("Neck");
    window->TableComboClick(1);
    Type(Edit("NameEdit"), "Waist");  // taken
    Button("SaveTableButton")->click();
    EXPECT_EQ(display.LastCall("ShowMessage").args,
              (Names{"Problem with a measurement value", "Error saving measure"}));
    EXPECT_FALSE(fs::exists(Personal("MeasureTables/Men.mmt")));
    EXPECT_FALSE(Lock()->isChecked());
    EXPECT_NE(project().FindMeasure("Neck"), nullptr);
}

TEST_F(MeasureTableFormTest, ImportAsksBeforeReplacingAndAppendsTheNewTable)
{
    lw::WriteTextFile((work.path() / "women.mmt").string(),
                      "Women\tPetite\t0\t\r\nBust\t34\tTable[0]\t\r\nNeck\t13\tTable[1]\t\r\n");
    // No comes first because it must leave the project as it was, which gives the Yes pass its
    // starting point. The tables begin as Women, Men. Replacing removes the old Women and adds the
    // imported one at the end, so the order becomes Men, Women and the count stays at 2.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        Open("Bust");
        dialogs->answers.push_back((work.path() / "women.mmt").string());
        display.AnswerBool("AskYesNo", yes);
        Button("ImportTableButton")->click();
        EXPECT_EQ(dialogs->requests.back().dialogName, "ImportMeasureDialog");
        EXPECT_EQ(dialogs->requests.back().filters, "Master Measurement Table (*.mmt);;All Files (*)");
        EXPECT_EQ(display.LastCall("AskYesNo").args, (Names{"Replace", "Replace table Women?"}));
        const lw::MeasurementTableType* last = nullptr;
        for (const lw::MeasurementTableType* table : project().Tables) last = table;
        if (!yes) {
            EXPECT_EQ(last->Name, "Men");
            EXPECT_EQ(project().FindTable("Women")->Title, "Standard");
            continue;
        }
        EXPECT_EQ(last->Name, "Women");
        EXPECT_EQ(last->Title, "Petite");
        EXPECT_EQ(project().Tables.PeekHead()->Name, "Men");
        EXPECT_EQ(Combo()->currentText(), "Women");
        EXPECT_EQ(Combo()->count(), 2);
        EXPECT_TRUE(Lock()->isChecked());
        EXPECT_EQ(Items(*last), (std::vector<std::string>{"Bust", "Neck"}));
        // The import also carries the file's values over to existing measurements.
        EXPECT_EQ(project().FindMeasure("Bust")->GetConstant("OrigValue", 0), 34);
    }
}

// The bad value is reported after the user has agreed to replace Men, so agreement alone must not
// remove the old table. Men still holds Waist, and no Chest is left behind in the project.
TEST_F(MeasureTableFormTest, AnImportThatFailsChangesNothing)
{
    Open("Bust");
    dialogs->answers.push_back(lwtest::DataPath("model/tables/bad_value.mmt").string());
    display.AnswerBool("AskYesNo", true);  // replace Men
    Button("ImportTableButton")->click();
    EXPECT_EQ(display.LastCall("AskYesNo").args, (Names{"Replace", "Replace table Men?"}));
    ASSERT_EQ(display.CallCount("ShowError"), 1);
    EXPECT_NE(display.LastCall("ShowError").args[0].find("'abc' is not a valid floating point value"),
              std::string::npos);
    ASSERT_NE(project().FindTable("Men"), nullptr);
    EXPECT_EQ(Items(*project().FindTable("Men")), (std::vector<std::string>{"Waist"}));
    EXPECT_EQ(project().FindMeasure("Chest"), nullptr);
    EXPECT_EQ(Combo()->count(), 2);
    // A file that cannot be read adds no table.
    dialogs->answers.push_back((work.path() / "missing.mmt").string());
    Button("ImportTableButton")->click();
    // A table created before reading and left in place would have an empty name, so the search is
    // made for that.
    EXPECT_EQ(project().FindTable(""), nullptr);
    EXPECT_EQ(Combo()->count(), 2);
}

// Moving Bust down changes the list's order while Women is current and locked. If the table's
// items were built again from the list, their order could change and Hip, which has no row, would
// drop out.
TEST_F(MeasureTableFormTest, ALockedTableKeepsItsItemsWhateverTheListsOrder)
{
    project().FindTable("Women")->AddItem("Hip");  // a measurement the list does not show
    Open("Neck");
    ClickEntry(0);
    Button("MeasurementDownButton")->click();
    EXPECT_EQ(Items(*project().FindTable("Women")), (std::vector<std::string>{"Bust", "Hip"}));
}

TEST_F(MeasureTableFormTest, TypingRenamesTheTableAndLeavingRefusesAnEmptyOrTakenName)
{
    Open("Neck");
    window->TableComboClick(1);  // Men
    struct Case {
        const char* typed;
        const char* message;  // none: accepted
    };
    const Case cases[] = {
        {"Boys", nullptr}, {"", "Table must have a name"}, {"Women", "Table must have a unique name"}};
    // The cases build on one another: the same entry is called Boys, then nothing, then Women. A
    // key release takes the text over even when the name is not allowed, and only leaving the box
    // judges it. Women at the head stays as it is, which shows that the current entry was renamed
    // and no other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        display.ClearCalls();
        Combo()->lineEdit()->setText(c.typed);
        // Releasing End changes no text. It only starts the handling that follows a key, after the
        // text was set from code.
        QTest::keyRelease(Combo(), Qt::Key_End);
        EXPECT_EQ(Combo()->itemText(1).toStdString(), c.typed);
        EXPECT_EQ(project().Tables.PeekHead()->Name, "Women");
        window->TableComboExit();
        if (c.message) {
            EXPECT_EQ(display.LastCall("ShowMessage").args, (Names{c.message, "Error"}));
        } else {
            EXPECT_EQ(display.CallCount("ShowMessage"), 0);
            EXPECT_NE(project().FindTable("Boys"), nullptr);
        }
    }
}

TEST_F(MeasureTableFormTest, ANameThatCannotBeAFileNameIsRefusedInTheBoxOnSaveAndOnImport)
{
    Open("Neck");
    window->TableComboClick(1);  // Men
    struct Case {
        const char* typed;
        const char* fault;
    };
    // The cases also fix which fault is named when there are several. "../../up" begins with a dot
    // and holds two dots in a row, yet the slash is reported, and in the path with a drive letter
    // the colon is named before the backslashes.
    const Case cases[] = {{"Boys", nullptr},
                          {"../../up", "it holds the character '/'"},
                          {"C:\\tables\\Men", "it holds the character ':'"},
                          {".Men", "it begins with '.'"},
                          {"Men..Boys", "it holds '..'"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        display.ClearCalls();
        Combo()->lineEdit()->setText(c.typed);
        QTest::keyRelease(Combo(), Qt::Key_End);
        window->TableComboExit();
        if (!c.fault) {
            EXPECT_EQ(display.CallCount("ShowMessage"), 0);
            continue;
        }
        EXPECT_EQ(display.LastCall("ShowMessage").args,
                  (Names{std::string("Table name cannot be a file name: ") + c.fault, "Error"}));
        // Save Table says the same and writes nothing.
        display.ClearCalls();
        Button("SaveTableButton")->click();
        EXPECT_EQ(display.LastCall("ShowMessage").args,
                  (Names{std::string("Table name cannot be a file name: ") + c.fault, "Error"}));
        EXPECT_EQ(display.CallCount("ShowText"), 0);
        EXPECT_FALSE(Lock()->isChecked());
        // The table does carry the refused name in the project, which is why it can be looked up
        // by it. What is refused is a file under that name.
        EXPECT_FALSE(project().FindTable(c.typed)->Saved);
    }
    for (const auto& entry : fs::recursive_directory_iterator(documents.path()))
        EXPECT_NE(entry.path().extension(), ".mmt") << entry.path();

    // A file whose table name is no file name is not imported.
    const std::string file = (work.path() / "escaped.mmt").string();
    lw::WriteTextFile(file, "../escaped\tT\t0\t\r\nBust\t34\tTable[0]\t\r\n");
    dialogs->answers.push_back(file);
    display.ClearCalls();
    const Names measures = lwtest::MeasureNames(project());
    Button("ImportTableButton")->click();
    ASSERT_EQ(display.CallCount("ShowError"), 1);
    EXPECT_EQ(display.LastCall("ShowError").args[0],
              file + ": the table name '../escaped' cannot be a file name: it holds the character '/'");
    // The name is checked before anything else happens: no question about replacing is asked, and
    // the measurements are the same as in the list taken before the import.
    EXPECT_EQ(display.CallCount("AskYesNo"), 0);
    EXPECT_EQ(Combo()->count(), 2);
    EXPECT_EQ(lwtest::MeasureNames(project()), measures);
}

TEST_F(MeasureTableFormTest, TicksOfALockedTableAreTakenBack)
{
    Open("Neck");  // Women, saved and locked
    // The row is open to ticking even though the table is locked, so the lock cannot rest on the
    // item's flags. The tick is set first and then undone, and the table's items must not change
    // on the way.
    ASSERT_TRUE(List()->item(2)->flags() & Qt::ItemIsUserCheckable);
    List()->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(List()->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Items(*project().FindTable("Women")), (std::vector<std::string>{"Bust"}));
}

// Return in a Qt dialog can press a default button. Here it must neither add a measurement nor
// close the window.
TEST_F(MeasureTableFormTest, EnterInAFieldMakesNothing)
{
    Open("Neck");
    Edit("NameEdit")->setFocus();
    QTest::keyClick(Edit("NameEdit"), Qt::Key_Return);
    EXPECT_EQ(lwtest::MeasureNames(project()), (Names{"(None)", "Bust", "Hip", "Waist", "Neck"}));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MeasureTableFormTest, NewTableAndDeleteTable)
{
    Open("Neck");
    Button("NewTableButton1")->click();
    EXPECT_EQ(Combo()->currentText(), "New");
    EXPECT_EQ(Edit("TableTitle")->text(), "Type your name here");
    EXPECT_FALSE(Lock()->isChecked());
    // The first new table already has the name "New", so the second gets a number. Deleting it
    // returns to the first table, Women, and leaves three: Women, Men and New.
    Button("NewTableButton1")->click();
    EXPECT_EQ(Combo()->currentText(), "New2");
    Button("DeleteTableButton")->click();
    EXPECT_EQ(project().FindTable("New2"), nullptr);
    EXPECT_EQ(Combo()->currentText(), "Women");
    EXPECT_EQ(Combo()->count(), 3);
}

// A new table offers a name and a title; typing after New, and after a click into "Table for", replaces
// them. A title of the designer's own keeps the place clicked.
TEST_F(MeasureTableFormTest, TypingReplacesTheOfferedNameAndTitleOfANewTable)
{
    Open("Neck");
    QTest::mouseClick(Button("NewTableButton1"), Qt::LeftButton);
    QTest::keyClicks(Combo(), "Skirts");
    EXPECT_EQ(Combo()->currentText(), "Skirts");
    window->TableComboExit();
    EXPECT_NE(project().FindTable("Skirts"), nullptr);
    EXPECT_EQ(project().FindTable("New"), nullptr);

    QLineEdit* title = Edit("TableTitle");
    struct Case {
        const char* name;
        int clickAt;  // from the box's left edge
        const char* typed;
        const char* after;
    };
    const Case cases[] = {
        {"the offered title, clicked at its end", 150, "Skirt sizes", "Skirt sizes"},
        {"the offered title, clicked at its start", 4, "Skirt sizes", "Skirt sizes"},
        {"a title of the designer's own", 150, "!", "Skirt sizes!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The offered title is recognised by its text, so writing it back is enough to repeat the
        // offer. The third case skips this and goes on from the "Skirt sizes" that the second one
        // left.
        if (c.after == std::string("Skirt sizes")) title->setText("Type your name here");
        // With the caret at the start, the "!" ends up behind the title only if the click itself
        // moved the caret there.
        title->setCursorPosition(0);
        QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(c.clickAt, title->height() / 2));
        QTest::keyClicks(title, c.typed);
        EXPECT_EQ(title->text().toStdString(), c.after);
    }
}

// Beside a saved table "Skirts", a new table's name is what is typed, key by key: no other table's name
// is filled in after the first letter, every letter lands at the caret, and saving names the table and
// its file as typed.
TEST_F(MeasureTableFormTest, ANewTablesNameIsWhatIsTypedKeyByKey)
{
    auto* skirts = new lw::MeasurementTableType;
    skirts->Name = "Skirts";
    skirts->Title = "Skirt sizes";
    skirts->Saved = true;
    skirts->AddItem("Waist");
    project().Tables.AddAtTail(skirts);
    Open("Neck");
    window->activateWindow();  // the box completes only what is typed into it while it has the focus
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Each name tests another overlap with the existing "Skirts". "Size M" shares its first
    // letter, where completion would set in. "SkirtsM" equals the taken name after six keys and
    // must pass through it without a fault, since uniqueness is judged on leaving the box. "S"
    // stops at a mere beginning of the other names.
    for (const char* typed : {"Size M", "SkirtsM", "S"}) {
        SCOPED_TRACE(typed);
        QTest::mouseClick(Button("NewTableButton1"), Qt::LeftButton);
        ASSERT_EQ(Combo()->currentText(), "New");
        ASSERT_TRUE(Combo()->lineEdit()->hasFocus());
        const int index = Combo()->currentIndex();
        const QString text = QString::fromLatin1(typed);
        for (qsizetype n = 1; n <= text.size(); ++n) {
            QTest::keyClicks(Combo(), text.mid(n - 1, 1));
            const QString expected = text.left(n);
            EXPECT_EQ(Combo()->currentText(), expected) << "after " << n << " keys";
            EXPECT_EQ(Combo()->lineEdit()->cursorPosition(), n);
            EXPECT_FALSE(Combo()->lineEdit()->hasSelectedText());
            EXPECT_EQ(Combo()->itemText(index), expected);
            ASSERT_NE(window->CurrentTable(), nullptr);
            EXPECT_EQ(window->CurrentTable()->Name, expected.toStdString());
        }
        display.ClearCalls();
        window->TableComboExit();  // leaving the box: the name is the typed one, and it is free
        EXPECT_EQ(display.CallCount("ShowMessage"), 0) << display.Trace();
        List()->item(2)->setCheckState(Qt::Checked);  // Neck
        Button("SaveTableButton")->click();
        EXPECT_EQ(display.LastCall("ShowText").args.at(1), std::string(typed) + " Saved");
        const lw::MeasurementTableType* table = project().FindTable(typed);
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(table->Saved);
        EXPECT_EQ(Items(*table), (std::vector<std::string>{"Neck"}));
        EXPECT_EQ(fs::path(table->FilePath()).filename().string(), std::string(typed) + ".mmt");
        const std::string mmt = lwtest::ReadBytes(table->FilePath());
        // A search from the end that is limited to position 0 finds the text only at the very
        // start, so this checks that the file begins with the typed name and the offered title.
        EXPECT_EQ(mmt.rfind(std::string(typed) + "\tType your name here\t", 0), 0u) << mmt;
    }
    // The pointer is compared, not just the name: while the new table was itself called "Skirts"
    // for one key, the older table must not have been renamed, replaced or given Neck.
    EXPECT_EQ(project().FindTable("Skirts"), skirts);
    EXPECT_EQ(Items(*skirts), (std::vector<std::string>{"Waist"}));
    Names names;
    for (const lw::MeasurementTableType* table : project().Tables) names.push_back(table->Name);
    EXPECT_EQ(names, (Names{"Women", "Men", "Skirts", "Size M", "SkirtsM", "S"}));
}

// Enter in the name box keeps the current table, even when another table already has the typed name.
TEST_F(MeasureTableFormTest, EnterInTheTableNameKeepsTheCurrentTable)
{
    Open("Neck");
    window->TableComboClick(1);  // Men
    const lw::MeasurementTableType* men = window->CurrentTable();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Combo()->setFocus();
    Combo()->lineEdit()->selectAll();
    QTest::keyClicks(Combo(), "Women");
    QTest::keyClick(Combo(), Qt::Key_Return);
    // An editable combo box may answer Return by moving to an entry with the same text, which
    // would be index 0 here. Both entries now read "Women", so the text alone could not show the
    // difference, and the index and the table pointer are checked as well.
    EXPECT_EQ(Combo()->currentIndex(), 1);
    EXPECT_EQ(window->CurrentTable(), men);
    EXPECT_EQ(men->Name, "Women");
    EXPECT_EQ(Combo()->currentText(), "Women");
    display.ClearCalls();
    window->TableComboExit();
    EXPECT_EQ(display.LastCall("ShowMessage").args, (Names{"Table must have a unique name", "Error"}));
}

// Men is made current because Waist belongs to it and Men is not locked. After the deletion the
// entry that moves up into the freed row, Neck, is selected and its fields are shown.
TEST_F(MeasureTableFormTest, DeletingAMeasurementAsksAndSelectsTheNextEntry)
{
    Open("Waist");
    window->TableComboClick(1);  // Men, unlocked: Waist can be edited
    display.AnswerBool("AskYesNo", true);
    Button("DeleteMeasureButton")->click();
    EXPECT_EQ(display.LastCall("AskYesNo").args, (Names{"Delete Measure Waist", "Delete Measure"}));
    EXPECT_EQ(Entries(), (Names{"Bust", "Neck"}));
    EXPECT_EQ(Selected(), "Neck");
    EXPECT_EQ(Shown(), "Neck");
    EXPECT_EQ(project().FindMeasure("Waist"), nullptr);
}

// A measurement's name and a table's of 60,000 characters read from a file: the list and the table box
// show them by their quoted start (a list that laid the whole name out froze the window), and what is
// done through the row or the entry still reaches them: the fields show the measurement, the table's
// ticks and a new tick find it, Delete deletes it. The name boxes hold no more than 32,767 characters;
// the names stay whole unless the designer types over them.
TEST_F(MeasureTableFormTest, HugeNamesAreListedByTheirStartAndStillReachTheirItems)
{
    const std::string measure = "Waist" + std::string(60000, 'w');
    const std::string name = "Men" + std::string(60000, 'm');
    project().FindMeasure("Waist")->Rename(measure, false);
    lw::MeasurementTableType* men = project().FindTable("Men");
    ASSERT_NE(men, nullptr);
    men->Name = name;
    // The table's item still refers to the short name, so the table is emptied and filled with the
    // long one, leaving it with a single item that matches the measurement.
    men->Items.Flush(true);
    men->AddItem(measure);
    Open(measure);
    ASSERT_EQ(List()->count(), 3);
    EXPECT_EQ(List()->item(1)->text(), lw::ToQtShown(measure));
    EXPECT_LE(List()->item(1)->text().size(), 81);
    EXPECT_EQ(List()->currentRow(), 1);
    EXPECT_TRUE(Edit("NameEdit")->text().startsWith("Waistwww"));  // the row found its measurement
    EXPECT_EQ(Edit("Value")->text(), "28");
    ASSERT_EQ(Combo()->count(), 2);
    EXPECT_EQ(Combo()->itemText(1), lw::ToQtShown(name));
    EXPECT_LE(Combo()->itemText(1).size(), 81);

    Combo()->setCurrentIndex(1);  // the user's choice in the box's list
    window->TableComboClick(1);
    EXPECT_TRUE(Combo()->currentText().startsWith("Menmmm"));
    EXPECT_EQ(List()->item(1)->checkState(), Qt::Checked);
    List()->item(2)->setCheckState(Qt::Checked);  // Neck joins the table
    QTest::keyRelease(Combo(), Qt::Key_End);      // a key in the box that changes nothing
    // The box can hold 32,767 of the name's 60,003 characters. Taking its text over on any key
    // release would cut the table's name, so unchanged text must leave it alone. The comparison
    // sits inside EXPECT_TRUE so that a failure does not print both names in full.
    EXPECT_TRUE(men->Name == name);
    EXPECT_LE(Combo()->itemText(1).size(), 81);
    EXPECT_TRUE(Items(*men) == (std::vector<std::string>{measure, "Neck"}));
    // The name box holds less than the stored name, so a plain comparison of the two would see an
    // edit where there was none.
    ClickEntry(0);  // away and back: nothing was changed, nothing is asked
    ClickEntry(1);
    EXPECT_EQ(display.CallCount("AskYesNo"), 0);
    EXPECT_NE(project().FindMeasure(measure), nullptr);

    display.AnswerBool("AskYesNo", true);
    Button("DeleteMeasureButton")->click();
    EXPECT_EQ(display.LastCall("AskYesNo").args[0], "Delete Measure " + lw::Quote(measure).Text());
    EXPECT_EQ(project().FindMeasure("Neck")->Name, "Neck");
    EXPECT_EQ(project().FindMeasure(measure), nullptr);
    EXPECT_EQ(Entries(), (Names{"Bust", "Neck"}));
}

// The form leaves both dialogs to the display. The recording display reports no change, so the
// window has nothing to reload and stays open.
TEST_F(MeasureTableFormTest, ChangeNameAndTypeGoThroughTheDisplay)
{
    Open("Neck");
    Child<QMenu>("MeasurementOptions")->findChild<QAction*>("ChangeName1")->trigger();
    EXPECT_EQ(display.CallCount("RenameMeasure"), 1);
    Button("ChangePromptedButton")->click();
    EXPECT_EQ(display.CallCount("ChangeMeasureType"), 1);
    EXPECT_TRUE(window->isVisible());  // no change reported
}

TEST_F(MeasureTableFormTest, TheMenuItemIsShownAndCallsTheFacadeWithNoName)
{
    QAction* item = form.findChild<QAction*>("MeasurementTable1");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F4));
    item->trigger();
    EXPECT_EQ(display.LastCall("EditMeasureTables").args, (Names{""}));
    // The key as a user presses it.
    ASSERT_TRUE(lwtest::ShowThroughStartDialog(form));
    // Drops the call made by trigger() above, so the count of one belongs to the key alone. The
    // window must be shown and active before that, because Qt gives shortcuts to the active
    // window.
    display.ClearCalls();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F4);
    EXPECT_EQ(display.CallCount("EditMeasureTables"), 1);
}

TEST_F(MeasureTableFormTest, TheFacadeOpensTheWindowOnTheNamedMeasurement)
{
    lw::LwDisplayImp facade;
    std::string shown;
    // EditMeasureTables does not return until its window is closed, so the handler is set up
    // first. It reads the name while the window is open and then presses Close, which lets the
    // call below finish.
    lwtest::WhenModal([&shown](QWidget* dialog) {
        shown = dialog->findChild<QLineEdit*>("NameEdit")->text().toStdString();
        lwtest::Click(dialog, "CloseButton");
    });
    facade.EditMeasureTables("Waist");
    EXPECT_EQ(shown, "Waist");
}

}  // namespace
