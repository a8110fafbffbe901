// The display facade of the program: message boxes, pick and check lists, the text and message list
// windows, the main window's services and the font services.
#include "ui/display/lwdisplayimp.h"

#include "drawing/abstractgraphics.h"
#include "foundation/numbers.h"
#include "ui/dialogs/dimpointform.h"
#include "ui/dialogs/displaytextform.h"
#include "ui/dialogs/highlightform.h"
#include "ui/dialogs/listdialogform.h"
#include "ui/dialogs/pointoffsetform.h"
#include "ui/dialogs/polyoffsetform.h"
#include "ui/dialogs/textadvancedform.h"
#include "ui/display/faultboxes.h"
#include "ui/display/itemeditflows.h"
#include "ui/display/listcommands.h"
#include "ui/display/messagelistform.h"
#include "ui/display/renames.h"
#include "ui/editors/custommeasureform.h"
#include "ui/editors/measuretableform.h"
#include "ui/guarded.h"
#include "ui/mainwindowservices.h"
#include "ui/qttext.h"
#include "ui/stylewindow/styleform.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QProcess>
#include <QSpacerItem>
#include <QStandardPaths>

#include <algorithm>
#include <exception>

namespace lw {

// While this is true RefreshView returns at once, so commands run from the logic editor do not
// update or repaint the main window. Code that sets it must clear it again, or those refreshes
// stay off.
bool logicEditorOpen = false;

// Estimates the pixels a title bar needs to show the caption uncut. A caption 200 wide in a font
// 16 high gives 200 + 8 * 16 = 328, so the extra room grows with the font.
int MessageBoxCaptionWidth(const QString& caption)
{
    // The title bar's font as Qt takes it, bold as many window managers draw it, and room for the
    // window icon, the title bar's buttons and their margins.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    // Bold text usually runs wider, so measuring it bold errs towards a wider box where the title
    // is drawn in normal weight.
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(caption) + 8 * metrics.height();
}

namespace {

// A row of the box's own grid as wide as the caption needs: the box sizes itself to its layout.
void KeepCaptionWhole(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    // A box whose layout is not a grid keeps its own width; the caption may then be cut, but
    // nothing fails.
    if (!grid) return;
    // The row goes below the existing ones and spans the columns, so it moves no text or button.
    // Its height is 0, its fixed width sets the least width of the box, and the layout takes
    // ownership of the item.
    grid->addItem(new QSpacerItem(MessageBoxCaptionWidth(box.windowTitle()), 0, QSizePolicy::Fixed,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// Runs a message box without icon; the text is shown as it is, never as markup, and a long unbroken
// run of it (a path's end) wraps at the box's edge. A text of more lines than a box lists shows its
// first ones and how many more there are; the whole text is the box's details. Without a default
// button named, Qt's choice (the first accepting button) is the default.
QMessageBox::StandardButton RunBox(const Message& text, const std::string& caption,
                                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton escape,
                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    // The shortened text goes into the box itself; text stays whole for the details below.
    const Message listed = BoxLines(text);
    QMessageBox box(QMessageBox::NoIcon, ToQt(caption), Wrappable(ToQt(listed.View())), buttons);
    box.setObjectName("MessageBox");
    box.setTextFormat(Qt::PlainText);
    // A difference in size is the sign that BoxLines cut the text. When the sizes match, no
    // details are set and the box gets no button for them.
    if (listed.View().size() != text.View().size()) box.setDetailedText(ToQt(text.View()));
    // Reads the window title, so it has to follow the constructor that sets it, and it must come
    // before exec lays out the box.
    KeepCaptionWhole(box);
    // Names the button that Esc or closing the window stands for. The question methods count on it
    // to turn a closed box into No or Cancel.
    if (escape != QMessageBox::NoButton) box.setEscapeButton(escape);
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

// The flows get a reference to this object and call back into it for lists, messages and
// refreshes. They are owned by m_flows, so they do not outlive the display they refer to.
LwDisplayImp::LwDisplayImp() : m_flows(std::make_unique<ItemEditFlows>(*this, RunWidgetEditor)) {}
// Defined here, where ItemEditFlows and the dialog classes are complete types; a unique_ptr needs
// that to delete what it owns.
LwDisplayImp::~LwDisplayImp() = default;

// --- Item editing flows and the undo record ---

bool LwDisplayImp::EditItemWithDefinition(bool existing, pLoomwiseRoot item, DefinitionClass* definition,
                                          int keepChildren, int editorFlags)
{
    // The item comes in by value while the flows take a reference to it: this copy of the shared
    // pointer keeps the item alive through the modal edit, even if the project lets go of it
    // meanwhile.
    return m_flows->EditItemWithDefinition(existing, item, definition, keepChildren, editorFlags);
}

bool LwDisplayImp::EditItem(bool existing, pLoomwiseRoot item, int keepChildren, int editorFlags)
{
    return m_flows->EditItem(existing, item, keepChildren, editorFlags);
}

int LwDisplayImp::EditWithWidgetForm(bool existing, pLoomwiseRoot item, DefinitionClass* definition,
                                     int editorFlags)
{
    // Passes on the editor's modal result as a number, not a yes or no, so compare it with the
    // kModal constants.
    return m_flows->EditWithWidgetForm(existing, item, definition, editorFlags);
}

bool LwDisplayImp::EditPoint(pMacPointType point, int keepChildren, int editorFlags)
{
    return m_flows->EditPoint(point, keepChildren, editorFlags);
}

bool LwDisplayImp::ChangePointMethod(pMacPointType point, int keepChildren)
{
    return m_flows->ChangePointMethod(point, keepChildren);
}

bool LwDisplayImp::ChoosePointMethod(std::string& kind, pMacPointType point)
{
    // kind is written only when an entry was chosen, so the caller has to test the answer before
    // using it.
    return m_flows->ChoosePointMethod(kind, point);
}

bool LwDisplayImp::EditItemAndRefresh(pLoomwiseRoot item)
{
    return m_flows->EditItemAndRefresh(item);
}

bool LwDisplayImp::ChangeMeasureType(pMeasureType measurement)
{
    return m_flows->ChangeMeasureType(measurement);
}

void LwDisplayImp::SaveUndo(bool existing, pLoomwiseRoot item)
{
    // There is one record, held by the flows, so a later save takes the place of this one.
    m_flows->SaveUndo(existing, item);
}

void LwDisplayImp::SaveUndoInsert(pMacPointType point, CodeList* codeList)
{
    m_flows->SaveUndoInsert(point, codeList);
}

void LwDisplayImp::Undo()
{
    m_flows->Undo();
}

// --- List-driven item commands ---

bool LwDisplayImp::EditMeasureFromList()
{
    // The lw:: is needed here and in the commands below: without it the name would find this
    // member, which takes no argument, and the call would not compile.
    return lw::EditMeasureFromList(*this);
}

void LwDisplayImp::ChangeMeasureFromList()
{
    lw::ChangeMeasureFromList(*this);
}

void LwDisplayImp::DeleteMeasureFromList()
{
    lw::DeleteMeasureFromList(*this);
}

void LwDisplayImp::EditPointFromList()
{
    lw::EditPointFromList(*this);
}

void LwDisplayImp::ChangePointFromList()
{
    lw::ChangePointFromList(*this);
}

void LwDisplayImp::DeletePointFromList()
{
    lw::DeletePointFromList(*this);
}

void LwDisplayImp::DeleteObjectFromList()
{
    lw::DeleteObjectFromList(*this);
}

void LwDisplayImp::EditObjectFromList()
{
    lw::EditObjectFromList(*this);
}

void LwDisplayImp::ChooseDisplayedObjects()
{
    lw::ChooseDisplayedObjects(*this);
}

void LwDisplayImp::ChooseDisplayedPoints()
{
    lw::ChooseDisplayedPoints(*this);
}

void LwDisplayImp::InsertPointFromList()
{
    lw::InsertPointFromList(*this);
}

pMeasureType LwDisplayImp::ModifyMeasureFromList()
{
    return lw::ModifyMeasureFromList(*this);
}

// --- Check list ---

void LwDisplayImp::CheckListCreate(const std::string& caption)
{
    // Replaces a dialog that is still there, so entries of an earlier list cannot mix with the new
    // ones.
    m_checkList = std::make_unique<THighlightForm>();
    m_checkList->setWindowTitle(ToQtShown(caption));
}

void LwDisplayImp::CheckListAdd(const std::string& text, bool visible)
{
    // The dialog marks what is hidden, so the flag is turned round: a visible item is added
    // unmarked.
    if (m_checkList) m_checkList->AddEntry(text, !visible);
}

bool LwDisplayImp::CheckListShow()
{
    // Anything but a cancel counts as accepted, whereas ListShow asks for kModalOk. Without a
    // created list the answer is false.
    return m_checkList && m_checkList->exec() != kModalCancel;
}

void LwDisplayImp::CheckListFree()
{
    // The entries and marks go with the dialog, so they have to be read before this.
    m_checkList.reset();
}

int LwDisplayImp::CheckListCount()
{
    return m_checkList ? m_checkList->Count() : 0;
}

std::string LwDisplayImp::CheckListName(int index)
{
    return m_checkList ? m_checkList->EntryText(index) : std::string();
}

bool LwDisplayImp::CheckListIsUnchecked(int index)
{
    // False means marked, but also no dialog or an index out of range: with three entries, index 3
    // answers false. Keep to indexes below CheckListCount to tell these apart.
    return m_checkList && index >= 0 && index < m_checkList->Count() && !m_checkList->IsMarked(index);
}

// --- Pick list ---

void LwDisplayImp::ListCreate(const std::string& caption)
{
    m_pickList = std::make_unique<TListDialogForm>();  // a dialog left by a missing free goes now
    m_pickList->setWindowTitle(ToQtShown(caption));
}

void LwDisplayImp::ListAdd(const std::string& text)
{
    if (m_pickList) m_pickList->AddEntry(text);
}

bool LwDisplayImp::ListShow()
{
    // False both for a cancel and for a list that was never created.
    return m_pickList && m_pickList->exec() == kModalOk;
}

std::string LwDisplayImp::ListSelectedText()
{
    return m_pickList ? m_pickList->SelectedText() : std::string();
}

int LwDisplayImp::ListSelectedIndex()
{
    // -1 is also the answer once the list has been freed, so read the selection between ListShow
    // and ListFree.
    return m_pickList ? m_pickList->SelectedIndex() : -1;
}

void LwDisplayImp::ListFree()
{
    m_pickList.reset();
}

void LwDisplayImp::ListSetIndex(int index)
{
    if (m_pickList) m_pickList->SetIndex(index);
}

// --- Renames: each asks the new name in the rename dialog ---

void LwDisplayImp::RenameMeasure(pMeasureType measurement)
{
    // AskRename is passed in as the function that asks for the name, which keeps the dialog out of
    // the rename itself. The lw:: picks the free function over this member.
    Guarded([&measurement] { lw::RenameMeasure(measurement, AskRename); });
}

void LwDisplayImp::RenamePoint(pMacPointType point)
{
    Guarded([&point] { lw::RenamePoint(point, AskRename); });
}

void LwDisplayImp::RenameStyle(StyleTree* style)
{
    Guarded([style] { lw::RenameStyle(style, AskRename); });
}

void LwDisplayImp::RenameObject(ObjectType* object)
{
    Guarded([object] { lw::RenameObject(object, AskRename); });
}

// --- Message boxes and text windows ---

// The first entry equal to the text, case counting; -1 when none.
int LwDisplayImp::IndexOfText(const std::vector<std::string>& texts, const std::string& text)
{
    // Case counts: among "Waist" and "waist", the text "waist" gives 1. Of equal entries the first
    // one wins.
    const auto found = std::find(texts.begin(), texts.end(), text);
    return found == texts.end() ? -1 : static_cast<int>(found - texts.begin());
}

void LwDisplayImp::ShowError(const Message& text)
{
    // Admit decides from text and caption whether the box may appear. When it declines, the call
    // returns without showing anything, so a caller cannot take it that the user has read the
    // message.
    if (FaultBoxes::Admit(text.Text(), "Error"))
        RunBox(text, "Error", QMessageBox::Ok, QMessageBox::Ok);
}

void LwDisplayImp::ShowAlert(const Message& text, const Message& caption)
{
    if (FaultBoxes::Admit(text.Text(), caption.Text()))
        RunBox(text, caption.Text(), QMessageBox::Ok, QMessageBox::Ok);
}

void LwDisplayImp::ShowMessage(const Message& text, const Message& caption)
{
    // Runs the same box as ShowAlert; the two differ in nothing but their names here.
    if (FaultBoxes::Admit(text.Text(), caption.Text()))
        RunBox(text, caption.Text(), QMessageBox::Ok, QMessageBox::Ok);
}

bool LwDisplayImp::AskYesNo(const Message& text, const Message& caption)
{
    // Questions do not go through FaultBoxes::Admit, since the caller needs an answer. Esc or
    // closing the box counts as No, while Yes is the default button.
    return RunBox(text, caption.Text(), QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

bool LwDisplayImp::AskYesNoDefaultNo(const Message& text, const Message& caption)
{
    // The last argument makes No the default as well, so pressing Enter at once does not agree to
    // anything.
    return RunBox(text, caption.Text(), QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                  QMessageBox::No) == QMessageBox::Yes;
}

int LwDisplayImp::AskYesNoCancel(const Message& text, const Message& caption)
{
    // Answers 1 for Yes, 0 for No and -1 for Cancel. As -1 is true in a condition, compare the
    // number instead of testing it like a bool.
    switch (RunBox(text, caption.Text(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                   QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return 1;
        case QMessageBox::No:
            return 0;
        default:
            return -1;
    }
}

void LwDisplayImp::ShowText(const Message& text, const Message& caption, bool editable)
{
    TDisplayTextForm form(nullptr, text.Text(), caption.Text());
    form.SetEditable(editable);
    form.exec();
}

int LwDisplayImp::AskChangeChildren()
{
    // Without the warning dialog the answer is -1, the same as a cancel, so the caller does not go
    // on to change the children unasked.
    if (!m_warning) return -1;
    switch (m_warning->exec()) {
        case kModalYes:
            return 1;
        case kModalNo:
            return 0;
        default:
            return -1;
    }
}

void LwDisplayImp::ShowMessageList(const Message& text, int lineNumber, const Message& /*unused*/)
{
    if (!FaultBoxes::Admit(text.Text(), "Messages " + IntToText(lineNumber))) return;
    TMessageListForm form(nullptr, text.Text(), lineNumber);
    form.exec();
}

// --- The main window's services ---

void LwDisplayImp::RefreshView()
{
    MainWindowServices* main = MainWindow();
    // Checked on each call, because the logic editor can open and the main window can go between
    // two refreshes.
    if (logicEditorOpen || !main) return;
    Guarded([main] {
        main->UpdateCommandStates();
        main->RepaintActiveStyleWindow();
    });
}

bool LwDisplayImp::IsMetric()
{
    const MainWindowServices* main = MainWindow();
    // Without a main window the answer is false, which a caller cannot tell from a program set to
    // other units.
    return main && main->IsMetric();
}

bool LwDisplayImp::TakeDataChanged()
{
    MainWindowServices* main = MainWindow();
    return main && main->TakeDataChanged();
}

void LwDisplayImp::CloseOrphanStyleWindows()
{
    if (MainWindowServices* main = MainWindow()) Guarded([main] { main->CloseOrphanStyleWindows(); });
}

bool LwDisplayImp::StartCalculator()
{
    for (const char* name : kCalculators) {
        const QString program = QStandardPaths::findExecutable(QLatin1String(name));
        // The first name in kCalculators that is found on the system's search path is started, so
        // their order is the order of preference. If that start fails the answer is false and
        // later names are not tried.
        if (!program.isEmpty()) return QProcess::startDetached(program, {});
    }
    return false;
}

void LwDisplayImp::SetStyleWindowCaption(StyleTree* style, const std::string& caption)
{
    if (MainWindowServices* main = MainWindow()) main->SetStyleWindowCaption(style, caption);
}

void LwDisplayImp::SetAutoArrangeChecked(bool flag)
{
    if (MainWindowServices* main = MainWindow()) main->SetAutoArrangeChecked(flag);
}

void LwDisplayImp::RefreshIfChanged(bool flag)
{
    MainWindowServices* main = MainWindow();
    // The flag lets a caller hand over its own "something changed" result without testing it
    // first; false does nothing.
    if (flag && main) Guarded([main] { main->RefreshAll(); });
}

// --- Object building in the active style window ---

// A new outline in the active style window; nothing without one.
void LwDisplayImp::NewObject()
{
    MainWindowServices* main = MainWindow();
    // qobject_cast gives null both for no active window and for a window of another class, so the
    // one test below covers both.
    auto* window = main ? qobject_cast<TStyleForm*>(main->ActiveStyleWindow()) : nullptr;
    if (window) Guarded([window] { window->StartNewOutline(); });
}

// A new text in the active style window; nothing without one. Its height is the settings' text
// "DefaultTextSize", 1 when that is missing or not a number.
void LwDisplayImp::NewTextObject()
{
    MainWindowServices* main = MainWindow();
    auto* window = main ? qobject_cast<TStyleForm*>(main->ActiveStyleWindow()) : nullptr;
    if (!window) return;
    // The height is read inside the guarded body, so a failure there is handled together with one
    // in StartNewText.
    Guarded([window] { window->StartNewText(TStyleForm::DefaultTextHeight()); });
}

// A new dimension in the active style window; nothing without one.
void LwDisplayImp::NewDimension()
{
    MainWindowServices* main = MainWindow();
    // The cast is needed because ActiveStyleWindow answers the base class, while StartNewDimension
    // is called on TStyleForm.
    auto* window = main ? qobject_cast<TStyleForm*>(main->ActiveStyleWindow()) : nullptr;
    if (window) Guarded([window] { window->StartNewDimension(); });
}

// --- Dialogs made for one call: each is made, shown modally and gone before the answer ---

int LwDisplayImp::ChooseDimPosition()
{
    // Set before the guarded body, so it stays 0, the answer for no choice, when the body ends
    // early. The body refers to this local, so it has to run before Guarded returns.
    int answer = 0;
    Guarded([&answer] {
        auto form = std::make_unique<TDimPointForm>();
        const bool ok = form->exec() == kModalOk;
        // Has to be read before reset deletes the form.
        const int index = form->ItemIndex();
        form.reset();
        // Positions count from 1 in the answer: the third entry, index 2, gives 3, and a missing
        // choice, index -1, gives 0 just like a cancel.
        answer = ok ? 1 + index : 0;  // OK with no choice: 0
    });
    return answer;
}

bool LwDisplayImp::EditPointOffset(ConnectionType* vertex)
{
    // False also stands for a null vertex, in which case no dialog is opened.
    bool accepted = false;
    if (vertex) {
        Guarded([vertex, &accepted] {
            // The form works with a reference to the vertex, so the vertex must exist until exec
            // has returned.
            auto form = std::make_unique<TPointOffsetForm>(nullptr, *vertex);
            accepted = form->exec() == kModalOk;
        });
    }
    return accepted;
}

void LwDisplayImp::EditPolyOffset(ObjectType* object)
{
    // The form takes a reference, so a null object has to be turned away before it is
    // dereferenced.
    if (!object) return;
    Guarded([object] {
        auto form = std::make_unique<TPolyOffsetForm>(nullptr, *object);
        form->exec();
    });
}

bool LwDisplayImp::EditTextAdvanced(ObjectType* object)
{
    bool accepted = false;
    if (object) {
        Guarded([object, &accepted] {
            // Nothing is reported apart from OK or not; a null object answers false like a cancel.
            auto form = std::make_unique<TTextAdvancedForm>(nullptr, *object);
            accepted = form->exec() == kModalOk;
        });
    }
    return accepted;
}

void LwDisplayImp::EditMeasureTables(const std::string& measurementName)
{
    Guarded([&measurementName] {
        // The form is made for the named measurement and has no answer, so the caller does not
        // learn how it was closed.
        auto form = std::make_unique<TMeasureTableForm>(nullptr, measurementName);
        form->exec();
    });
}

// --- Fonts ---

std::string LwDisplayImp::ExtractFontResource()
{
    return lw::ExtractFontResource();
}

double LwDisplayImp::DrawCharacter(AbstractGraphics* graphics, int character, double x, double y,
                                   double angle, double size, FontTypeClass* font)
{
    // Without a font there is no outline, and an advance of 0 leaves the caller's pen where it
    // was.
    if (!font) return 0;
    // The cast keeps the low eight bits of the character: 65 stays 65, and 321 also becomes 65.
    // Codes above 255 are thus not told apart.
    const CharacterOutline outline =
        m_fonts.Character(static_cast<char>(character), x, y, angle, size, *font);
    // With null graphics nothing is drawn, but the advance below is still returned, so the call
    // can be used just to measure.
    if (graphics)
        for (const FontStroke& stroke : outline.strokes)
            graphics->DrawLine(stroke.x1, stroke.y1, stroke.x2, stroke.y2);
    return outline.advance;
}

void LwDisplayImp::LoadFont(FontTypeClass* font, const std::string& fontName)
{
    // The font object is the caller's and is filled in place; a null one is ignored.
    if (font) m_fonts.LoadFont(*font, fontName);
}

double LwDisplayImp::CharacterAdvance(int character, double size, FontTypeClass* font)
{
    // Gives the advance without asking for strokes. It narrows the character as DrawCharacter
    // does, so both look up the same one, and a missing font gives 0 here too.
    return font ? m_fonts.CharacterAdvance(static_cast<char>(character), size, *font) : 0;
}

}  // namespace lw
