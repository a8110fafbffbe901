// The style window's text and dimension sub-pages: their controls, filling them from an object, the
// point picks, the checks with their previews, and the text's and the dimension's share of OK and
// Cancel. What is decided without widgets lives in ObjectBuildSession.
#include "ui/stylewindow/styleform.h"

#include "drawing/drawingdata.h"
#include "drawing/drawobject.h"
#include "foundation/numbers.h"
#include "foundation/settings.h"
#include "model/display.h"
#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"
#include "ui/guarded.h"
#include "ui/mainwindowservices.h"
#include "ui/qttext.h"
#include "ui/shownrows.h"
#include "ui/textfilters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <functional>

namespace lw {

namespace {

// Hands the key presses of one widget to a handler, which says whether it took them.
class KeyDownFilter : public QObject {
public:
    // The filter becomes a child of the given parent, so Qt deletes it with that parent and the
    // caller keeps no pointer to it.
    KeyDownFilter(QObject* parent, std::function<bool(int)> handler)
        : QObject(parent), m_handler(std::move(handler))
    {
    }

protected:
    // Events other than key presses go on to the base class. For a key press the handler's answer
    // is returned: true stops the event here, false lets the watched widget handle the key itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        // The answer travels through this variable because the guarded lambda itself returns
        // nothing; until the handler has answered, it stands at "not taken".
        bool taken = false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        Guarded([&] { taken = m_handler(key); });
        return taken;
    }

private:
    std::function<bool(int)> m_handler;
};

QLabel* NamedLabel(const QString& text, const char* name, QWidget* page)
{
    auto* label = new QLabel(text, page);
    label->setObjectName(name);
    return label;
}

// Works for widget classes that can be constructed from a parent alone. The page owns the result,
// so the pointers kept by the form must not be deleted separately.
template <typename T>
T* Named(const char* name, QWidget* page)
{
    auto* widget = new T(page);
    widget->setObjectName(name);
    return widget;
}

QLabel* PromptLabel(const char* name, QWidget* page)
{
    QLabel* prompt = NamedLabel(QString(), name, page);
    prompt->setWordWrap(true);
    // The palette is copied, changed in one role and set back, so the label's other colours stay
    // as they were.
    QPalette blue = prompt->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    prompt->setPalette(blue);
    return prompt;
}

// A group can be picked or typed. NoInsert keeps a typed name from being added to the list when
// Enter is pressed.
QComboBox* GroupCombo(const char* name, QWidget* page)
{
    auto* combo = Named<QComboBox>(name, page);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// The controls of a fraction: offset, "+", measurement over a bar over the divisor.
struct FractionControls {
    // These pointers do not own anything: the page is the parent of the widgets, and the struct
    // can be dropped once the pointers needed later have been copied.
    QLabel* caption = nullptr;
    QLineEdit* offset = nullptr;
    QLabel* plus = nullptr;
    QComboBox* measure = nullptr;
    QLabel* bar = nullptr;
    QLineEdit* scale = nullptr;
};

// Builds one grid row and names its widgets from the prefix: "TextHeight" gives TextHeightLabel,
// TextHeightOff, TextHeightPlusLabel, TextHeightMeas, TextHeightBarLabel and TextHeightScale. The
// caller connects the signals and fills the measurement list.
FractionControls AddFraction(QGridLayout* grid, int row, const QString& caption, const std::string& prefix,
                             QWidget* page)
{
    FractionControls f;
    const auto name = [&prefix](const char* suffix) { return QString::fromStdString(prefix + suffix); };
    f.caption = new QLabel(caption, page);
    f.caption->setObjectName(name("Label"));
    f.offset = new QLineEdit(page);
    f.offset->setObjectName(name("Off"));
    f.plus = new QLabel("+", page);
    f.plus->setObjectName(name("PlusLabel"));
    f.measure = new QComboBox(page);
    f.measure->setObjectName(name("Meas"));
    f.bar = new QLabel(page);
    f.bar->setObjectName(name("BarLabel"));
    f.bar->setFrameShape(QFrame::HLine);
    f.bar->setFixedHeight(3);
    f.scale = new QLineEdit(page);
    f.scale->setObjectName(name("Scale"));
    // Both box layouts start without a parent and get one when added to their outer layout: the
    // fraction goes into the line, the line into the grid.
    auto* fraction = new QVBoxLayout;
    fraction->setSpacing(1);
    fraction->addWidget(f.measure);
    fraction->addWidget(f.bar);
    fraction->addWidget(f.scale);
    auto* line = new QHBoxLayout;
    line->addWidget(f.offset, 1);
    line->addWidget(f.plus);
    line->addLayout(fraction, 2);
    grid->addWidget(f.caption, row, 0);
    // The line spans columns 1 and 2, as the name and group fields do, which leaves column 0 to
    // the captions.
    grid->addLayout(line, row, 1, 1, 2);
    return f;
}

void UpdateCommandStates()
{
    if (MainWindowServices* main = MainWindow()) main->UpdateCommandStates();
}

// The index of the entry in the combo box's items, as the facade finds texts; -1 when absent.
int IndexOfEntry(const QComboBox& combo, const std::string& text)
{
    // The entries are compared by their whole text, not by what the list happens to show of it.
    std::vector<std::string> items;
    for (int i = 0; i < combo.count(); ++i) items.push_back(WholeEntryText(combo, i));
    if (theDisplay) return theDisplay->IndexOfText(items, text);
    // Without a display the match is exact, and the first of several equal entries wins.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) return static_cast<int>(i);
    return -1;
}

}  // namespace

// --- The sub-pages ---

void TStyleForm::BuildAddTextTab(QWidget* page)
{
    QLabel* message = PromptLabel("TextMessage", page);
    auto* newButton = new QPushButton(tr("New"), page);
    newButton->setObjectName("TextNewButton");
    auto* advance = new QPushButton(tr("Advanced"), page);
    advance->setObjectName("AdvanceTextButton");
    advance->setVisible(false);
    advance->setEnabled(false);
    QLabel* nameLabel = NamedLabel(tr("Name"), "TextNameLabel", page);
    m_textName = Named<QLineEdit>("TextName", page);
    KeepToNameCharacters(m_textName);
    QLabel* groupLabel = NamedLabel(tr("Group"), "TextGroupLabel", page);
    QLabel* renameLabel = NamedLabel(tr("Rename"), "TextRenameLabel", page);
    m_textGroupCheckbox = Named<QCheckBox>("TextGroupCheckbox", page);
    m_textGroup = GroupCombo("TextGroup", page);
    QLabel* wordsLabel = NamedLabel(tr("Text"), "TextLabel", page);
    m_textWords = Named<QLineEdit>("TextWords", page);
    QLabel* pointLabel = NamedLabel(tr("Point for Text"), "TextPointForTextLabel", page);
    m_textPointList = Named<QListWidget>("TextPointList", page);
    m_textPointList->setFixedHeight(m_textPointList->fontMetrics().height() + 8);  // one row

    auto* grid = new QGridLayout(page);
    grid->addWidget(message, 0, 0, 1, 3);
    grid->addWidget(newButton, 1, 0);
    grid->addWidget(advance, 1, 2);
    grid->addWidget(nameLabel, 2, 0);
    grid->addWidget(m_textName, 2, 1, 1, 2);
    grid->addWidget(groupLabel, 3, 0);
    grid->addWidget(m_textGroup, 3, 1, 1, 2);
    auto* rename = new QHBoxLayout;
    rename->addWidget(m_textGroupCheckbox);
    rename->addWidget(renameLabel);
    rename->addStretch(1);
    grid->addLayout(rename, 4, 1, 1, 2);
    grid->addWidget(wordsLabel, 5, 0);
    grid->addWidget(m_textWords, 5, 1, 1, 2);
    const FractionControls height = AddFraction(grid, 6, tr("Height"), "TextHeight", page);
    const FractionControls angle = AddFraction(grid, 7, tr("Angle"), "TextAngle", page);
    m_textHeightOff = height.offset;
    m_textHeightMeas = height.measure;
    m_textHeightScale = height.scale;
    m_textAngleOff = angle.offset;
    m_textAngleMeas = angle.measure;
    m_textAngleScale = angle.scale;
    grid->addWidget(pointLabel, 8, 0, 1, 3);
    grid->addWidget(m_textPointList, 9, 0, 1, 3);
    // Row 10 is empty and takes the spare height, so the controls above stay together at the top.
    grid->setRowStretch(10, 1);
    grid->setColumnStretch(1, 1);

    // Shared by the signals below. Filling the page from code fires them too, which is why
    // TextChange tests the suppression flag first.
    const auto check = [this] { Guarded([this] { TextChange(); }); };
    connect(newButton, &QPushButton::clicked, this, [this] { Guarded([this] { TextNewButtonClick(); }); });
    connect(advance, &QPushButton::clicked, this, [this] { Guarded([this] { AdvanceTextButtonClick(); }); });
    connect(m_textName, &QLineEdit::textChanged, this, check);
    connect(m_textWords, &QLineEdit::textChanged, this, check);
    connect(m_textGroup, &QComboBox::currentTextChanged, this, check);
    // The numbers and measurements are checked as they are typed and chosen, and move the preview.
    for (QLineEdit* box : {m_textHeightOff, m_textHeightScale, m_textAngleOff, m_textAngleScale})
        connect(box, &QLineEdit::textChanged, this, check);
    // The divisor box is switched before the check. While the page is being filled the flag stops
    // the check, but the divisor is still switched.
    connect(m_textHeightMeas, &QComboBox::currentIndexChanged, this, [this] {
        Guarded([this] {
            TextHeightMeasChange();
            TextChange();
        });
    });
    connect(m_textAngleMeas, &QComboBox::currentIndexChanged, this, [this] {
        Guarded([this] {
            TextAngleMeasChange();
            TextChange();
        });
    });
    connect(m_textPointList, &QListWidget::itemDoubleClicked, this,
            [this] { Guarded([this] { TextPointListDblClick(); }); });
    // Backspace and Delete are reported as taken, so the list does not see them; other keys return
    // false and keep their usual effect, such as moving the selection.
    m_textPointList->installEventFilter(new KeyDownFilter(this, [this](int key) {
        if (key != Qt::Key_Backspace && key != Qt::Key_Delete) return false;
        TextPointListKeyDown(key);
        return true;
    }));

    // The set describes this page to the code shared by the object pages, which works on lists of
    // widgets instead of knowing the controls by name. A control added to the page has to be
    // entered in the lists that apply to it.
    ObjectControlSet text;
    text.page = page;
    text.buildKind = kBuildText;
    text.prompt = message;
    text.groupList = m_textGroup;
    text.newButton = newButton;
    text.builtControls = {nameLabel,        m_textName,      groupLabel,      renameLabel,
                          m_textGroup,      height.plus,     height.bar,      height.caption,
                          angle.plus,       angle.bar,       angle.caption,   m_textAngleOff,
                          m_textAngleScale, m_textAngleMeas, m_textHeightOff, m_textHeightScale,
                          m_textHeightMeas, m_textPointList, wordsLabel,      m_textWords,
                          advance};
    text.emptiedOnApply = {m_textName, m_textPointList};
    text.clearedOnReset = {m_textName, m_textWords, m_textAngleOff, m_textHeightOff, m_textGroup};
    text.disabledOnReset = {advance,          m_textAngleScale, m_textAngleMeas, m_textHeightScale,
                            m_textHeightMeas, nameLabel,        groupLabel,      renameLabel,
                            wordsLabel,       height.caption,   height.plus,     height.bar,
                            angle.caption,    angle.plus,       angle.bar};
    text.enabledOnReset = {newButton};
    // The set is moved into the form's list, so the local one must not be used after this. Both
    // New handlers walk that list to reach the buttons of the other pages.
    m_objectControls.push_back(std::move(text));
}

void TStyleForm::BuildAddDimTab(QWidget* page)
{
    QLabel* message = PromptLabel("DimMessage", page);
    auto* newButton = new QPushButton(tr("New"), page);
    newButton->setObjectName("NewDimButton");
    QLabel* nameLabel = NamedLabel(tr("Object Name"), "DimObjNameLabel", page);
    m_dimName = Named<QLineEdit>("DimName", page);
    KeepToNameCharacters(m_dimName);
    QLabel* groupLabel = NamedLabel(tr("Group"), "DimGroupLabel", page);
    QLabel* renameLabel = NamedLabel(tr("Rename"), "DimRenameLabel", page);
    m_dimGroupCheckbox = Named<QCheckBox>("DimGroupCheckbox", page);
    m_dimGroup = GroupCombo("DimGroup", page);
    m_dimPointList = Named<QListWidget>("DimPointList", page);

    auto* grid = new QGridLayout(page);
    grid->addWidget(message, 0, 0, 1, 3);
    grid->addWidget(newButton, 1, 0);
    grid->addWidget(nameLabel, 2, 0);
    grid->addWidget(m_dimName, 2, 1, 1, 2);
    grid->addWidget(groupLabel, 3, 0);
    grid->addWidget(m_dimGroup, 3, 1, 1, 2);
    auto* rename = new QHBoxLayout;
    rename->addWidget(m_dimGroupCheckbox);
    rename->addWidget(renameLabel);
    rename->addStretch(1);
    grid->addLayout(rename, 4, 1, 1, 2);
    grid->addWidget(m_dimPointList, 5, 0, 1, 3);
    // Here the point list itself takes the spare height, since a dimension has several points
    // where a text has one.
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 1);

    connect(newButton, &QPushButton::clicked, this, [this] { Guarded([this] { NewDimButtonClick(); }); });
    // The name is the one field checked while typing. The group has no connection here because
    // CheckDim does not look at it; CommitDimension reads it on OK.
    connect(m_dimName, &QLineEdit::textChanged, this, [this] { Guarded([this] { CheckDim(); }); });
    connect(m_dimPointList, &QListWidget::itemDoubleClicked, this,
            [this] { Guarded([this] { DimPointListDblClick(); }); });

    ObjectControlSet dimension;
    dimension.page = page;
    dimension.buildKind = kBuildDimension;
    dimension.prompt = message;
    dimension.groupList = m_dimGroup;
    dimension.newButton = newButton;
    dimension.builtControls = {nameLabel, m_dimName, groupLabel, renameLabel, m_dimGroup, m_dimPointList};
    // The point list is missing here because CommitDimension clears it itself after a successful
    // commit.
    dimension.emptiedOnApply = {m_dimName};
    dimension.clearedOnReset = {m_dimName, m_dimGroup};
    dimension.disabledOnReset = {nameLabel, groupLabel, renameLabel};
    dimension.enabledOnReset = {newButton};
    m_objectControls.push_back(std::move(dimension));
}

// --- Starting ---

void TStyleForm::StartNewText(double height)
{
    if (IsBuildingObject()) CancelButtonClick();  // its changes are undone as Cancel undoes them
    ShowSubPage("AddTextTab");
    ResetObjectEditors();
    // The order matters: a running build is cancelled before its page is reset, and the reset
    // comes before EditTextObject, which would otherwise have its freshly filled fields wiped.
    m_build.StartNewText(height);
    // The session must hold an object at this point, as it is dereferenced without a test.
    EditTextObject(*m_build.BuiltObject);
    UpdateCommandStates();
}

void TStyleForm::StartNewDimension()
{
    if (IsBuildingObject()) CancelButtonClick();
    ShowSubPage("AddDimTab");
    ResetObjectEditors();
    m_build.StartNewDimension();
    m_dimName->clear();
    EditDimension(*m_build.BuiltObject);
    UpdateCommandStates();
}

void TStyleForm::EditTextObject(ObjectType& object)
{
    // Each setText and combo change below fires a signal. Without the flag, TextChange would check
    // a page holding a mix of the old and the new object's values, once per field.
    m_textChangeSuppressed = true;
    SetBuildKind(kBuildText);
    SetHeldText(*m_textName, object.Name);
    m_textWords->setText(ToQt(object.Text));
    const MeasVarType& angle = object.Variable(kAngleVariable);
    const MeasVarType& height = object.Variable(kHeightVariable);
    m_textAngleOff->setText(ToQt(FormatNumber(angle.Offset)));
    m_textHeightOff->setText(ToQt(FormatNumber(height.Offset)));
    // Null measurements are skipped, so an entry's index can differ from its index in the project:
    // with a null at 1, the measurement at 2 becomes entry 1. The choice is therefore looked up by
    // name further down.
    for (QComboBox* combo : {m_textHeightMeas, m_textAngleMeas}) {
        combo->clear();
        for (const pMeasureType& measure : GetProject()->Measurements)
            if (measure) AddShownEntry(*combo, measure->Name);
    }
    m_textAngleScale->setText(ToQt(FormatNumber(angle.Divisor)));
    // A name that is not in the list gives -1, which leaves the combo box without a choice.
    m_textAngleMeas->setCurrentIndex(IndexOfEntry(*m_textAngleMeas, angle.Measure));
    m_textHeightScale->setText(ToQt(FormatNumber(height.Divisor)));
    m_textHeightMeas->setCurrentIndex(IndexOfEntry(*m_textHeightMeas, height.Measure));
    // Called directly because setCurrentIndex is silent when the index stays the same: adding the
    // first entry already makes index 0 current, so choosing 0 afterwards emits nothing.
    TextAngleMeasChange();
    TextHeightMeasChange();
    m_textGroup->setCurrentText(ToQt(object.GetGroup()));
    m_textPointList->clear();
    m_textPointList->setToolTip(QString());
    // The row comes from the session's text point, not from the object's connections. Without a
    // point the list stays empty and has no tooltip.
    if (const ConnectionType* point = m_build.TextPoint.get()) {
        NewShownRow(point->PointName, m_textPointList);
        m_textPointList->setToolTip(ToQt(point->PositionText()));
    }
    // The flag has to fall before the closing TextChange, which would otherwise return at once and
    // leave the prompt, preview and OK button as they were.
    m_textChangeSuppressed = false;
    TextChange();
}

void TStyleForm::EditDimension(ObjectType& object)
{
    // The list is rebuilt from the object's vertices in their stored order, with null ones left
    // out.
    m_dimPointList->clear();
    for (const ConnectionType* vertex : object.Connections)
        if (vertex) NewShownRow(vertex->PointName, m_dimPointList);
    SetBuildKind(kBuildDimension);
    SetHeldText(*m_dimName, object.Name);
    m_dimGroup->setCurrentText(ToQt(object.GetGroup()));
    // A line edit reports only a text that differs, so an object with the same name as the last
    // one would go unchecked without this call.
    CheckDim();
}

double TStyleForm::DefaultTextHeight()
{
    // A setting that does not parse as a number gives a height of 1.0.
    return ParseDouble(theSettings().ReadString("DefaultTextSize", "")).value_or(1.0);
}

void TStyleForm::TextNewButtonClick()
{
    StartNewText(DefaultTextHeight());  // in this window, whichever window is active
    m_textName->setFocus();
    // Runs after StartNewText, whose reset of the editors comes first and would otherwise have the
    // last word on these buttons. The loop covers the registered sets, not just this page, so New
    // on the dimension page is disabled as well.
    for (const ObjectControlSet& set : m_objectControls) {
        if (set.newButton) set.newButton->setEnabled(false);
        for (QWidget* widget : set.enabledOnReset) widget->setEnabled(false);
    }
}

void TStyleForm::NewDimButtonClick()
{
    StartNewDimension();
    m_dimName->setFocus();
    // StartNewDimension does not disable the buttons itself; that happens here, when the build is
    // started from the page's own button.
    for (const ObjectControlSet& set : m_objectControls) {
        if (set.newButton) set.newButton->setEnabled(false);
        for (QWidget* widget : set.enabledOnReset) widget->setEnabled(false);
    }
}

// --- Texts ---

TextFields TStyleForm::ReadTextFields() const
{
    // The numbers are handed over as typed, without parsing, so a half-typed value reaches the
    // session's check unchanged. TextChange and CommitText both read the page through this method
    // and so see the same fields.
    TextFields fields;
    fields.words = FromQt(m_textWords->text());
    fields.angleOffset = FromQt(m_textAngleOff->text());
    fields.angleScale = FromQt(m_textAngleScale->text());
    fields.angleMeasure = ChosenText(*m_textAngleMeas);
    fields.heightOffset = FromQt(m_textHeightOff->text());
    fields.heightScale = FromQt(m_textHeightScale->text());
    fields.heightMeasure = ChosenText(*m_textHeightMeas);
    return fields;
}

// Returns a preview object of the wanted kind without nodes, ready to be filled. One of the same
// kind is reused; one of another kind is dropped first, which must leave m_preview null for the
// new one to be made. The reference holds until the preview is next dropped.
ObjectClass& TStyleForm::EmptyPreview(int kind)
{
    if (m_preview && m_preview->Kind() != kind) DropPreview();
    if (!m_preview) m_preview = m_previewDrawing->NewObject(kind);
    while (PointClass* node = m_preview->Head()) m_preview->DeleteNode(node);
    return *m_preview;
}

// The text page's one check, reached from typing, choosing, point picks and dialogs. The session
// judges the fields, then the tooltips, the preview, the prompt and the OK button follow from its
// answer.
void TStyleForm::TextChange()
{
    // The page's signals also arrive when its fields are cleared outside a text build; the build
    // kind keeps those from touching the session or another page's prompt.
    if (m_textChangeSuppressed || m_build.BuildKind != kBuildText) return;
    const BuildCheck check = m_build.TextChange(HeldText(*m_textName), ReadTextFields());
    UpdateTextOffsetHints();
    if (check.previewDue) {
        const TextPreview text = m_build.TextPreviewOf();
        ObjectClass& preview = EmptyPreview(ObjectKind::Text);
        preview.SetText(text.text);
        preview.SetAngle(text.angle);
        preview.SetHeight(text.height);
        // Width takes the same number as height, so a height of 0.5 also sets a width of 0.5 and
        // the letters keep their proportions as the height changes.
        preview.SetWidth(text.height);
        if (text.placed) preview.AddNode(text.x, text.y, NodeKind::Line);  // no node for a lost point
        m_drawing->update();
    } else if (m_preview) {
        // The preview object is emptied, not dropped, so the next valid keystroke can fill it
        // again.
        EmptyPreview(ObjectKind::Text);  // a text without its point or words shows nothing
        m_drawing->update();
    }
    ShowPrompt(check.prompt);
    m_okButton->setEnabled(check.allowed);
}

void TStyleForm::UpdateTextOffsetHints()
{
    ObjectType* object = m_build.BuiltObject;
    if (!object || m_build.BuildKind != kBuildText) return;
    m_textAngleOff->setToolTip(ToQt(object->Variable(kAngleVariable).Text()));
    m_textHeightOff->setToolTip(ToQt(object->Variable(kHeightVariable).Text()));
}

void TStyleForm::SetTextPoint(const std::string& pointName)
{
    // Picking the point that already carries the text skips the placing, so its existing offset is
    // kept and offered for editing.
    if (!m_build.TextPointIsOn(pointName)) {
        m_build.PlaceTextPoint(pointName);
        m_textPointList->clear();
        NewShownRow(pointName, m_textPointList);
    }
    // The offset dialog opens at once, for a new point as for the one already there.
    if (theDisplay) theDisplay->EditPointOffset(m_build.TextPoint.get());
    if (!m_build.TextPoint) return;  // the build ended meanwhile
    // The check runs after the dialog so that the preview moves to the edited offset; the tooltip
    // below is read afterwards for the same reason.
    TextChange();
    m_textPointList->setToolTip(ToQt(m_build.TextPoint->PositionText()));
    UpdateTextOffsetHints();
}

void TStyleForm::TextPointListDblClick()
{
    if (!m_build.TextPoint) return;
    if (theDisplay) theDisplay->EditPointOffset(m_build.TextPoint.get());
    // The point is fetched from the session again because the build may have ended while the
    // dialog was open.
    if (!m_build.TextPoint) return;
    TextChange();
    UpdateTextOffsetHints();
    m_textPointList->setToolTip(ToQt(m_build.TextPoint->PositionText()));
}

void TStyleForm::TextPointListKeyDown(int key)
{
    if (key != Qt::Key_Backspace && key != Qt::Key_Delete) return;
    m_textPointList->clear();
    m_textPointList->setToolTip(QString());
    // The point is dropped before the check, so TextChange already judges a text without one and
    // updates the preview and OK button to match.
    m_build.DropTextPoint();
    TextChange();
}

void TStyleForm::TextHeightMeasChange()
{
    // Index 0 alone switches the divisor off. With nothing chosen the index is -1 and the box
    // stays enabled.
    m_textHeightScale->setEnabled(m_textHeightMeas->currentIndex() != 0);
}

void TStyleForm::TextAngleMeasChange()
{
    m_textAngleScale->setEnabled(m_textAngleMeas->currentIndex() != 0);
}

void TStyleForm::AdvanceTextButtonClick()
{
    ObjectType* object = m_build.BuiltObject;
    if (!object || m_build.BuildKind != kBuildText) return;  // an outline or a dimension has no text
    if (!theDisplay || !theDisplay->EditTextAdvanced(object)) return;
    // The old pointer is only compared, not followed: if the build ended or another began during
    // the dialog, the page no longer belongs to this object.
    if (m_build.BuiltObject != object) return;
    // Of the dialog's changes only the two offsets stay: the page's choices are stored over the rest.
    m_textChangeSuppressed = true;
    // Both offsets are written with the flag set; otherwise the first setText would start a check
    // with the new angle offset beside the old height offset.
    m_textAngleOff->setText(ToQt(FormatNumber(object->Variable(kAngleVariable).Offset)));
    m_textHeightOff->setText(ToQt(FormatNumber(object->Variable(kHeightVariable).Offset)));
    m_textChangeSuppressed = false;
    TextChange();
}

// --- Dimensions ---

void TStyleForm::PickDimensionPoint(const std::string& pointName)
{
    // The session decides what the click means and this method carries it out: edit the vertex
    // already there, append a row, or ask which position the new point takes.
    switch (m_build.PickDimensionPoint(pointName)) {
        case DimClick::EditVertex:
            if (theDisplay) theDisplay->EditPointOffset(m_build.DimVertexOn(pointName));
            break;
        case DimClick::Added:
            NewShownRow(pointName, m_dimPointList);
            break;
        case DimClick::AskPosition: {
            const int n = theDisplay ? theDisplay->ChooseDimPosition() : 0;
            // The build kind is tested again because the question may have outlasted the build.
            // The rows are rebuilt only if the session did replace a vertex, so an answer it
            // declines leaves the list alone.
            if (m_build.BuildKind == kBuildDimension && m_build.ReplaceDimVertex(n, pointName)) {
                m_dimPointList->clear();
                for (const ConnectionType* vertex : m_build.BuiltObject->Connections)
                    NewShownRow(vertex->PointName, m_dimPointList);
            }
            break;
        }
    }
    // Checked after each outcome, since an edited offset moves the preview just as a new point
    // does.
    CheckDim();
}

// The dimension's counterpart to TextChange. When no preview is due, the one already drawn is left
// in place.
void TStyleForm::CheckDim()
{
    if (m_build.BuildKind != kBuildDimension) return;
    const BuildCheck check = m_build.CheckDim(HeldText(*m_dimName));
    if (check.previewDue) {
        ObjectClass& preview = EmptyPreview(ObjectKind::Dimension);
        for (const auto& [x, y] : m_build.DimPreviewNodes()) preview.AddNode(x, y, NodeKind::Line);
        m_drawing->update();
    }
    ShowPrompt(check.prompt);
    m_okButton->setEnabled(check.allowed);
}

void TStyleForm::DimPointListDblClick()
{
    const QListWidgetItem* row = m_dimPointList->currentItem();
    if (!row || m_build.BuildKind != kBuildDimension) return;
    ConnectionType* vertex = m_build.DimVertexOn(WholeText(*row));
    // The lookup goes by the row's whole name; a name that has no vertex in the dimension ends the
    // click without a dialog.
    if (!vertex) return;
    if (theDisplay) theDisplay->EditPointOffset(vertex);
    CheckDim();
}

// --- OK and Cancel ---

void TStyleForm::CommitText()
{
    // The page's fields go into the object before the commit, so what is stored is what the page
    // shows at the moment of OK.
    m_build.StoreTextFields(ReadTextFields());
    ObjectType* stored = m_build.CommitText(HeldText(*m_textName), ChosenText(*m_textGroup),
                                            m_textGroupCheckbox->isChecked(), AskChangeChildren);
    // Cleared once its value has been passed on, so that a group rename applies to one OK and has
    // to be ticked again for the next.
    m_textGroupCheckbox->setChecked(false);
    FinishCommit(stored, &TStyleForm::AbandonText);
}

void TStyleForm::CommitDimension()
{
    // No fields are stored first: the points went into the object as they were picked, which
    // leaves the name and the group choice to hand over.
    ObjectType* stored = m_build.CommitDimension(HeldText(*m_dimName), ChosenText(*m_dimGroup),
                                                 m_dimGroupCheckbox->isChecked(), AskChangeChildren);
    m_dimGroupCheckbox->setChecked(false);
    // The rows go only when FinishCommit reports success; otherwise they stay for the user to
    // continue with.
    if (FinishCommit(stored, &TStyleForm::AbandonDimension)) m_dimPointList->clear();
}

void TStyleForm::AbandonText()
{
    // The preview goes first, while the build it was drawn from still exists. The build kind is
    // reset before the command states are updated, so that they are worked out for a window that
    // is building nothing.
    DropPreview();
    m_build.Abandon();  // drops the text point
    m_textPointList->clear();
    SetBuildKind(kBuildNothing);
    UpdateCommandStates();
    Invalidate();
}

void TStyleForm::AbandonDimension()
{
    DropPreview();
    m_build.Abandon();  // the pick mode is back at the start
    m_dimPointList->clear();
    SetBuildKind(kBuildNothing);
    UpdateCommandStates();
    Invalidate();
}

}  // namespace lw
