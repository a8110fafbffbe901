// The style window's object building: the outline sub-page, the walks over the sub-pages' control
// sets, the label clicks, the vertex dialog, the preview and OK and Cancel. What is decided without
// widgets lives in ObjectBuildSession.
#include "ui/stylewindow/styleform.h"

#include "drawing/drawingdata.h"
#include "model/display.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/styles.h"
#include "ui/dialogs/pointform.h"
#include "ui/guarded.h"
#include "ui/mainwindowservices.h"
#include "ui/qttext.h"
#include "ui/shownrows.h"
#include "ui/stylewindow/itempages.h"
#include "ui/stylewindow/vertexdialog.h"
#include "ui/textfilters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

namespace lw {

namespace {

// The sub-pages whose contents building enables and disables, the object pages first.
constexpr const char* kSubPages[] = {"AddObjectTab", "AddDimTab",   "AddTextTab",     "ObjDisplayTab",
                                     "EditPointTab", "AddPointTab", "EditMeasureTab", "AddMeasureTab"};

// Empties the text of an edit or a combo box, or the rows of a list.
void Empty(QWidget* widget)
{
    // Tries the widget types in turn. For an editable combo box only the shown text goes; its
    // entries stay for the next pick. Clearing a filled name edit emits textChanged, so CheckOk
    // can run in the middle of a walk over the controls.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->clear();
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setCurrentText(QString());
    else if (auto* list = qobject_cast<QListWidget*>(widget))
        list->clear();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        memo->clear();
}

// A vertex's row: its point's name by its quoted start, then what its handler tells of it.
QString VertexRow(const std::string& text, const std::string& pointName)
{
    // The comparison looks only at as many characters as the name has. With the name "A1", the
    // text "A1 left" becomes "A1" plus " left", while "B7 left" or a text shorter than the name is
    // shown whole. An empty name matches as well and leaves everything to the second part.
    if (text.compare(0, pointName.size(), pointName) != 0) return ToQtShown(text);
    return ToQtShown(pointName) + ToQt(std::string_view(text).substr(pointName.size()));
}

void UpdateCommandStates()
{
    if (MainWindowServices* main = MainWindow()) main->UpdateCommandStates();
}

}  // namespace

// --- The outline sub-page ---

void TStyleForm::BuildAddObjectTab(QWidget* page)
{
    m_objectMessage = new QLabel(page);
    m_objectMessage->setObjectName("ObjectMessage");
    m_objectMessage->setWordWrap(true);
    QPalette blue = m_objectMessage->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    m_objectMessage->setPalette(blue);
    m_newObjectButton = new QPushButton(tr("New"), page);
    m_newObjectButton->setObjectName("NewObjectButton");
    m_polyAdvanceButton = new QPushButton(tr("Advanced"), page);
    m_polyAdvanceButton->setObjectName("PolyAdvanceButton");
    auto* nameLabel = new QLabel(tr("Object Name"), page);
    nameLabel->setObjectName("ObjectNameLabel");
    m_polyName = new QLineEdit(page);
    m_polyName->setObjectName("PolyName");
    KeepToNameCharacters(m_polyName);
    auto* groupLabel = new QLabel(tr("Group"), page);
    groupLabel->setObjectName("ObjectGroupLabel");
    m_polyGroup = new QComboBox(page);
    m_polyGroup->setObjectName("PolyGroup");
    m_polyGroup->setEditable(true);
    // A typed group name stays in the edit field and does not become an entry of the list; the
    // entries come from ResetObjectEditors.
    m_polyGroup->setInsertPolicy(QComboBox::NoInsert);
    m_polyGroupCheckbox = new QCheckBox(page);
    m_polyGroupCheckbox->setObjectName("PolyGroupCheckbox");
    auto* renameLabel = new QLabel(tr("Rename"), page);
    renameLabel->setObjectName("ObjectRenameLabel");
    m_closed = new QCheckBox(tr("Closed"), page);
    m_closed->setObjectName("Closed");
    m_displayPolyPoints = new QListWidget(page);
    m_displayPolyPoints->setObjectName("DisplayPolyPoints");

    auto* grid = new QGridLayout(page);
    grid->addWidget(m_objectMessage, 0, 0, 1, 3);
    grid->addWidget(m_newObjectButton, 1, 0);
    grid->addWidget(m_polyAdvanceButton, 1, 2);
    grid->addWidget(nameLabel, 2, 0);
    grid->addWidget(m_polyName, 2, 1, 1, 2);
    grid->addWidget(groupLabel, 3, 0);
    grid->addWidget(m_polyGroup, 3, 1, 1, 2);
    auto* rename = new QHBoxLayout;
    rename->addWidget(m_polyGroupCheckbox);
    rename->addWidget(renameLabel);
    rename->addStretch(1);
    grid->addLayout(rename, 4, 1, 1, 2);
    grid->addWidget(m_closed, 5, 0, 1, 3);
    grid->addWidget(m_displayPolyPoints, 6, 0, 1, 3);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(1, 1);

    connect(m_newObjectButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { NewObjectButtonClick(); }); });
    connect(m_polyAdvanceButton, &QPushButton::clicked, this,
            [this] { Guarded([this] { PolyAdvanceButtonClick(); }); });
    // textChanged also fires when code fills or empties the field, not just on typing. CheckOk
    // therefore has to cope with half-filled controls and with no object being built.
    connect(m_polyName, &QLineEdit::textChanged, this, [this] { Guarded([this] { CheckOk(); }); });
    connect(m_polyGroup, &QComboBox::currentTextChanged, this, [this] { Guarded([this] { CheckOk(); }); });
    // clicked is emitted for the user's clicks but not by setChecked, so EditPolyObject can show
    // the object's state without writing it back through ClosedClick.
    connect(m_closed, &QCheckBox::clicked, this, [this] { Guarded([this] { ClosedClick(); }); });
    connect(m_displayPolyPoints, &QListWidget::itemDoubleClicked, this,
            [this] { Guarded([this] { DisplayPolyPointsDblClick(); }); });

    // The set only borrows the widgets; the page is their parent and owns them. A new control on
    // this page must be added to the fitting lists here, or the walks below will not empty it or
    // switch it individually.
    ObjectControlSet outline;
    outline.page = page;
    outline.buildKind = kBuildOutline;
    outline.prompt = m_objectMessage;
    outline.groupList = m_polyGroup;
    outline.newButton = m_newObjectButton;
    outline.builtControls = {nameLabel,   m_polyName, groupLabel,          renameLabel,
                             m_polyGroup, m_closed,   m_displayPolyPoints, m_polyAdvanceButton};
    outline.emptiedOnApply = {m_polyName, m_displayPolyPoints};
    outline.clearedOnReset = {m_polyName, m_polyGroup};
    outline.disabledOnReset = {m_closed, m_polyAdvanceButton, nameLabel, groupLabel, renameLabel};
    outline.enabledOnReset = {m_newObjectButton};
    m_objectControls.push_back(std::move(outline));
}

// --- The walks over the control sets ---

void TStyleForm::SetBuildKind(int kind)
{
    // The kind is stored first because ApplyBuildKind reads it from the session instead of taking
    // a parameter.
    m_build.BuildKind = kind;
    ApplyBuildKind();
}

// Brings tabs, sub-pages, buttons and fields in line with the session's build kind. It works from
// coarse to fine: whole pages first, then the single controls of each set, so the later walk
// corrects what the page-wide switching did. It also empties fields, so callers fill in an
// object's values after this call, not before.
void TStyleForm::ApplyBuildKind()
{
    const int kind = m_build.BuildKind;
    m_okButton->setEnabled(true);
    m_cancelButton->setEnabled(true);
    {
        const QSignalBlocker blocker(m_mainTab);  // no tab warnings for what building does itself
        for (const char* name : {"PointTab", "MeasureTab"})
            m_mainTab->setTabEnabled(m_mainTab->indexOf(m_mainTab->findChild<QWidget*>(name)),
                                     kind == kBuildNothing);
    }
    // Every sub-page is switched off before the page of the active kind is switched on again. For
    // an outline, the contents of AddObjectTab end up enabled while the text, dimension and list
    // pages stay disabled.
    if (kind != kBuildNothing) {
        EnableSubPages(false);
        for (const ObjectControlSet& set : m_objectControls)
            if (set.buildKind == kind) EnableChildren(set.page, true);
    } else {
        // The pages must be enabled before the prompt is written, because ShowPrompt derives each
        // prompt's visibility from its enabled state.
        EnableSubPages(true);
        ShowPrompt("Click New");
        m_okButton->setEnabled(false);
        m_cancelButton->setEnabled(false);
    }
    for (const ObjectControlSet& set : m_objectControls) {
        // A page of lists has the kind kBuildNothing too. Without this skip it would count as
        // built whenever nothing is being built.
        if (set.buildKind == kBuildNothing) continue;
        for (QWidget* widget : set.emptiedOnApply) Empty(widget);
        const bool built = set.buildKind == kind;
        for (QWidget* widget : set.builtControls) widget->setEnabled(built);
        // EnableChildren has just enabled the New button of the built page along with its
        // neighbours; this turns it off again. The New buttons of the other kinds are turned on
        // here, and NewObjectButtonClick disables them afterwards.
        if (set.newButton) set.newButton->setEnabled(!built);
    }
    if (kind == kBuildOutline && m_build.BuiltObject)
        m_polyAdvanceButton->setToolTip(ToQt(m_build.BuiltObject->OffsetText()));
}

// Leaves the sub-pages in their resting state after a build has ended. Enabling comes last within
// a set, so a widget named in several of its lists ends up enabled. Repeating the call changes
// nothing further, which matters because a cancelled commit passes through here twice.
void TStyleForm::ResetObjectControls()
{
    for (const ObjectControlSet& set : m_objectControls) {
        for (QWidget* widget : set.clearedOnReset) {
            Empty(widget);
            widget->setEnabled(false);
        }
        for (QWidget* widget : set.disabledOnReset) widget->setEnabled(false);
        for (QWidget* widget : set.enabledOnReset) widget->setEnabled(true);
    }
}

// The same text goes to each sub-page that has a prompt, and only the pages with an enabled prompt
// show it. Visibility is settled at the moment of the call, so enabling or disabling controls has
// to come before it.
void TStyleForm::ShowPrompt(const std::string& text)
{
    for (const ObjectControlSet& set : m_objectControls) {
        if (!set.prompt) continue;
        set.prompt->setText(ToQt(text));
        // isEnabledTo looks at the label and its parents below the page and ignores the state of
        // the page itself and the window above it.
        set.prompt->setVisible(set.prompt->isEnabledTo(set.page));
    }
}

void TStyleForm::EnableSubPages(bool enabled)
{
    for (const char* name : kSubPages)
        if (auto* page = findChild<QWidget*>(name)) EnableChildren(page, enabled);
    // m_items starts as null, so the guard lets this run before the item pages have been made.
    if (m_items) {
        m_items->UpdateMeasureTypeIcons();
        m_items->UpdatePointTypeIcons();
    }
    for (const char* name : {"MeasureListBox", "PointListBox"})
        if (auto* list = findChild<QWidget*>(name)) list->update();
}

void TStyleForm::EnableChildren(QWidget* container, bool enabled)
{
    if (!container) return;
    // Direct children are enough: Qt disables nested widgets along with their parent. Widgets
    // placed in an inner layout, such as the Rename tick box, are still children of the page and
    // are reached too. The page itself keeps its state.
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setEnabled(enabled);
}

void TStyleForm::ShowSubPage(const char* name)
{
    // Both tab widgets are silenced, so that switching pages from code does not run the handlers
    // meant for the user's own tab changes.
    const QSignalBlocker mainBlocker(m_mainTab);
    const QSignalBlocker pageBlocker(m_addObjectPage);
    m_mainTab->setCurrentWidget(m_mainTab->findChild<QWidget*>("ObjectTab"));
    if (auto* page = m_addObjectPage->findChild<QWidget*>(name)) m_addObjectPage->setCurrentWidget(page);
}

// --- Starting ---

void TStyleForm::ResetObjectEditors()
{
    // Clears what the previous build left in the session. This must come before the session starts
    // or edits an object, because EditPolyObject turns VertexEditing on again.
    m_build.VertexEditing = false;
    m_build.EditedName.clear();
    ShowPrompt("");
    const std::vector<std::string> groups = ObjectGroupEntries();
    for (const ObjectControlSet& set : m_objectControls) {
        if (!set.groupList) continue;
        // Clearing and refilling the box would emit currentTextChanged and run CheckOk once or
        // more for texts nobody chose.
        const QSignalBlocker blocker(set.groupList);
        set.groupList->clear();
        for (const std::string& group : groups) AddShownEntry(*set.groupList, group);
    }
    // Points of earlier pieces can be picked from now on.
    for (auto& [point, label] : m_labelWidgets)
        if (!label->IsActive()) label->MakeActive();
}

// Cancelling comes first, while the session still knows the old object. The session then makes the
// new object, which EditPolyObject relies on when BuiltObject is dereferenced.
void TStyleForm::StartNewOutline()
{
    if (IsBuildingObject()) CancelButtonClick();  // its changes are undone as Cancel undoes them
    ShowSubPage("AddObjectTab");
    ResetObjectEditors();
    m_build.StartNewOutline();
    EditPolyObject(*m_build.BuiltObject);
    // Has to follow EditPolyObject, which sets kPickAdd for objects being edited; in the other
    // order a new outline would start in the wrong pick mode.
    m_build.PickMode = kPickAddNew;
    UpdateCommandStates();
}

bool TStyleForm::EditObjectByName(const std::string& name)
{
    // The object is looked up and its kind checked before anything is cancelled, so an unknown
    // name or an unsuitable kind returns false and leaves a running build untouched.
    StyleTree* style = StyleNode();
    ObjectType* object = style ? style->FindObject(name) : nullptr;
    // A symbol insertion is not edited here.
    if (!object || (object->Kind != kDrawObject && object->Kind != kTextObject && object->Kind != kDimObject))
        return false;
    // From here on the pointer found above is no longer used: cancelling may change the style's
    // objects, so StartEditing looks the object up again by name. If it refuses, the earlier build
    // is already gone.
    if (IsBuildingObject()) CancelButtonClick();
    ResetObjectEditors();
    if (!m_build.StartEditing(name)) return false;
    switch (m_build.BuiltObject->Kind) {
        case kTextObject:
            EditTextObject(*m_build.BuiltObject);
            ShowSubPage("AddTextTab");
            break;
        case kDimObject:
            EditDimension(*m_build.BuiltObject);
            ShowSubPage("AddDimTab");
            break;
        default:
            EditPolyObject(*m_build.BuiltObject);
            ShowSubPage("AddObjectTab");
            break;
    }
    UpdateCommandStates();
    Invalidate();
    return true;
}

void TStyleForm::EditObjectButtonClick()
{
    // The name and group are read before editing starts, because SetBuildKind empties the name
    // field on the way.
    m_build.ArrangeWarned =
        m_build.ArrangeWarningDue(true, HeldText(*m_polyName), ChosenText(*m_polyGroup));
    EditObjectByName(m_items->SelectedObjectName());
}

void TStyleForm::AbandonObjectEdit(const std::string& name)
{
    // Acts only when the object of that name is the very one under edit, compared by pointer. A
    // newly started object does not count, since EditingExisting must be set.
    const StyleTree* style = StyleNode();
    if (!style || !m_build.EditingExisting || !m_build.BuiltObject) return;
    if (style->FindObject(name) == m_build.BuiltObject) CancelButtonClick();  // restored before it goes
}

void TStyleForm::AbandonObjectEditNaming(const std::string& name)
{
    // Here the session decides whether the built object refers to the name; unlike
    // AbandonObjectEdit, this does not require that an existing object is being edited.
    if (StyleNode() && m_build.Names(name)) CancelButtonClick();
}

// Loads an object into the outline page. Switching the kind comes first because it empties the
// name and the point list. Filling the fields can run CheckOk through their signals with some
// values still missing, so only the call at the end, with everything in place, settles the prompt
// and the OK button.
void TStyleForm::EditPolyObject(ObjectType& object)
{
    SetBuildKind(kBuildOutline);
    m_build.VertexEditing = true;
    SetHeldText(*m_polyName, object.Name);
    m_okButton->setEnabled(true);
    m_polyGroup->setCurrentText(ToQt(object.GetGroup()));
    if (!m_preview) m_preview = m_previewDrawing->NewObject(ObjectKind::PolyLine);  // once per build
    RefreshObjectPoints();
    m_build.PickMode = kPickAdd;
    m_closed->setChecked(object.Closed);
    CheckOk();
}

void TStyleForm::NewObjectButtonClick()
{
    // Must be evaluated before StartNewOutline, which empties the name field that is read here.
    m_build.ArrangeWarned =
        m_build.ArrangeWarningDue(true, HeldText(*m_polyName), ChosenText(*m_polyGroup));
    StartNewOutline();  // in this window, whichever window is active
    m_polyName->setFocus();
    // ApplyBuildKind left the New buttons of the other kinds enabled. After a click on New they
    // are all disabled, until ResetObjectControls enables them again at OK or Cancel.
    for (const ObjectControlSet& set : m_objectControls) {
        if (set.newButton) set.newButton->setEnabled(false);
        for (QWidget* widget : set.enabledOnReset) widget->setEnabled(false);
    }
}

// --- The outline and its preview ---

void TStyleForm::RefreshObjectPoints()
{
    // Rebuilds both the list and the preview from the object, so it must be called after every
    // change to its vertices or its closed state. With no object being built, both end up empty.
    m_displayPolyPoints->clear();
    // Deletes from the front until no head is left; the loop ends only because DeleteNode takes
    // the node out of the preview. The preview object itself is kept for the next drawing.
    if (m_preview)
        while (PointClass* node = m_preview->Head()) m_preview->DeleteNode(node);
    if (ObjectType* object = m_build.BuiltObject) {
        for (ConnectionType* vertex : object->Connections) {
            ConnectionHandler* handler = vertex->Handler();
            // A vertex without a handler gets neither a row nor a part of the preview.
            if (!handler) continue;
            if (m_preview) handler->Draw(*vertex, StyleNode(), *m_preview);
            m_displayPolyPoints->addItem(VertexRow(handler->DisplayText(*vertex), vertex->PointName));
        }
    }
    // A plain repaint is enough, since the preview is drawn over the style and the layout of
    // labels and extents does not change with it.
    m_drawing->update();
}

// Can be called repeatedly: OK and Cancel both do so after the commit or abandon step has already
// dropped the preview. Resetting the pointer is what makes EditPolyObject create a new one for the
// next build.
void TStyleForm::DropPreview()
{
    if (m_preview) m_previewDrawing->DeleteObject(m_preview);
    m_preview = nullptr;
}

void TStyleForm::CheckOk()
{
    // Signals from fields being emptied between builds arrive here too and must not touch the
    // prompt or the OK button.
    if (!m_build.BuiltObject) return;
    const BuildCheck check = m_build.CheckOk(HeldText(*m_polyName), ChosenText(*m_polyGroup));
    ShowPrompt(check.prompt);
    m_okButton->setEnabled(check.allowed);
    if (check.warnGrouping && theDisplay) theDisplay->ShowMessage("Grouping to offset objects", "Warning");
}

void TStyleForm::ClosedClick()
{
    if (!m_build.BuiltObject) return;
    m_build.BuiltObject->SetClosed(m_closed->isChecked());
    RefreshObjectPoints();
    CheckOk();
}

void TStyleForm::PolyAdvanceButtonClick()
{
    if (!m_build.BuiltObject) return;
    if (theDisplay) theDisplay->EditPolyOffset(m_build.BuiltObject);
    CheckOk();
    // The object is tested again after the display's call and the check, before its offset text is
    // read.
    if (m_build.BuiltObject) m_polyAdvanceButton->setToolTip(ToQt(m_build.BuiltObject->OffsetText()));
}

// --- Labels and vertices ---

pMacPointType TStyleForm::PointOfLabel(const QLabel* label) const
{
    // Works in two steps: the label leads to the point's address in the widget map, and the
    // address leads to the layout's record. The record's own pointer is returned, not the raw key.
    // A label whose point is no longer in the layout gives null, and callers must expect that.
    if (!label) return nullptr;
    for (const auto& [point, widget] : m_labelWidgets) {
        if (widget->Label() != label) continue;
        for (const PointLabel& record : m_labels.Labels())
            if (record.point.get() == point) return record.point;
    }
    return nullptr;
}

void TStyleForm::TextClick(QLabel* label)
{
    Guarded([&] {
        const pMacPointType point = PointOfLabel(label);
        if (!point) return;
        if (!IsBuildingObject()) {
            // The scope has to outlive the EditPoint call, so that the point is edited with this
            // window's style in force.
            const WindowStyleScope scope(StyleNode());
            if (theDisplay) theDisplay->EditPoint(point, 0, 0);
            return;
        }
        if (m_build.BuildKind == kBuildText) SetTextPoint(point->Name);
        if (m_build.BuildKind == kBuildDimension) PickDimensionPoint(point->Name);
        // Texts and dimensions have taken the point by name above; what follows concerns vertices
        // and applies to outlines only.
        if (m_build.BuildKind != kBuildOutline) {
            UpdateTextOffsetHints();
            return;
        }
        // Must be set before the switch, because EditClickedVertex takes its point from the
        // remembered label and not from a parameter.
        m_clickedLabel = label;
        switch (m_build.ClickPoint(point->Name)) {
            case LabelClick::AlreadyInObject:
                if (theDisplay) theDisplay->ShowMessage("Point already in the object", "Error");
                break;
            case LabelClick::EditVertex:
                EditClickedVertex();
                break;
            default:
                break;
        }
        RefreshObjectPoints();
        CheckOk();
    });
}

void TStyleForm::TextMouseMove(QLabel* label)
{
    // Remembering the label under the mouse lets a later command, such as EditVertexIfPresent,
    // find its vertex without a click.
    m_clickedLabel = label;
}

bool TStyleForm::TextRightClick(QLabel* label)
{
    if (!m_build.VertexEditing) return false;  // the label's own menu opens
    m_clickedLabel = label;
    // The dialog is opened from the event loop, after the label's own mouse handling has returned.
    // m_clickedLabel is a QPointer, so if the label is destroyed in between, it reads as null and
    // nothing opens.
    QTimer::singleShot(0, this, [this] { Guarded([this] { EditClickedVertex(); }); });
    return true;
}

bool TStyleForm::EditVertexIfPresent(const MacPointType& point)
{
    // The point only decides whether to go on. The vertex edited is the one of the remembered
    // label, so the caller's point should be the one last hovered or clicked.
    if (!m_build.BuiltObject || !m_build.BuiltObject->FindConnection(point.Name)) return false;
    EditClickedVertex();
    return true;
}

void TStyleForm::EditClickedVertex()
{
    const pMacPointType point = PointOfLabel(m_clickedLabel);
    ObjectType* object = m_build.BuiltObject;
    if (!point || !object) return;
    // Takes the first vertex with the point's name that has a handler; later vertices on the same
    // point are not reached from here.
    ConnectionType* vertex = nullptr;
    for (ConnectionType* each : object->Connections)
        if (each->PointName == point->Name && each->Handler()) {
            vertex = each;
            break;
        }
    if (!vertex) return;
    const VertexDialogState state = VertexDialogFor(*vertex);
    VertexDialogChoice choice;
    {
        TPointForm form;
        FillVertexDialog(form, state, m_build.PickMode);
        const int result = form.exec();
        choice = ReadVertexDialog(form, result, state);
    }
    // exec runs its own event loop, in which the build may end or move to another object. The
    // choice is applied only if the object from before the dialog is still the one being built.
    if (m_build.BuiltObject == object) m_build.ApplyVertexChoice(*vertex, choice);
    RefreshObjectPoints();
    CheckOk();  // a deleted or changed vertex may make the outline incomplete
}

void TStyleForm::DisplayPolyPointsDblClick()
{
    const ObjectType* object = m_build.BuiltObject;
    const ConnectionType* vertex = object ? object->ConnectionAt(m_displayPolyPoints->currentRow()) : nullptr;
    if (!vertex) return;
    // Copied because the dialog may delete the vertex while the name is still needed.
    const std::string pointName = vertex->PointName;
    // The labels are gathered before any dialog opens, since its event loop can run a layout pass
    // that alters m_labelWidgets during iteration. A label destroyed meanwhile turns null and is
    // skipped. If two labels carry the caption, the dialog opens once for each.
    std::vector<QPointer<QLabel>> labels;
    for (const auto& [point, widget] : m_labelWidgets)
        if (widget->Caption() == pointName) labels.emplace_back(widget->Label());
    for (const QPointer<QLabel>& label : labels) {
        if (!label) continue;
        m_clickedLabel = label;
        EditClickedVertex();
    }
}

// --- OK and Cancel ---

void TStyleForm::OkButtonClick()
{
    // Asked before the commit, while the session still describes the object being finished.
    if (m_build.EditingExisting) ShowSubPage("ObjDisplayTab");
    switch (m_build.BuildKind) {
        case kBuildOutline:
            CommitOutline();
            ResetObjectControls();
            break;
        case kBuildDimension:
            CommitDimension();
            ResetObjectControls();
            break;
        case kBuildText:
            // Resetting the controls empties the text page's fields too, so the suppression has to
            // cover the reset as well as the commit.
            m_textChangeSuppressed = true;
            CommitText();
            ResetObjectControls();
            m_textChangeSuppressed = false;
            break;
        default:
            if (MainWindowServices* main = MainWindow()) main->MarkModified();
            break;
    }
    DropPreview();
    ShowPrompt("Click New");
}

int TStyleForm::AskChangeChildren()
{
    // Without a display the answer is -1, the same as Cancel, so a commit that has to ask stores
    // nothing.
    return theDisplay ? theDisplay->AskChangeChildren() : -1;
}

bool TStyleForm::FinishCommit(ObjectType* stored, void (TStyleForm::*abandon)())
{
    // The abandon step returns the kind to kBuildNothing, so the Cancel that follows finds nothing
    // to abandon a second time and only resets the controls, preview and prompt.
    if (!stored) {  // the change-children question was cancelled: the edit is abandoned as by Cancel
        (this->*abandon)();
        CancelButtonClick();
        return false;
    }
    DropPreview();
    // The preview is gone by now, and the kind is reset only after the main window has been told
    // of the stored object.
    if (MainWindowServices* main = MainWindow()) main->RefreshActive(stored);
    SetBuildKind(kBuildNothing);
    UpdateCommandStates();
    Invalidate();
    return true;
}

void TStyleForm::CommitOutline()
{
    // The fields are read here, before FinishCommit resets the kind and thereby empties the name.
    ObjectType* stored = m_build.CommitOutline(HeldText(*m_polyName), ChosenText(*m_polyGroup),
                                               m_polyGroupCheckbox->isChecked(), AskChangeChildren);
    // Unticked on success and on cancel alike, so that a rename does not carry over to the next
    // object.
    m_polyGroupCheckbox->setChecked(false);
    FinishCommit(stored, &TStyleForm::AbandonOutline);
}

// Also serves as the common way out when another build starts, the edited object is about to go,
// or the window closes. With nothing being built, the switch does nothing and only the controls,
// preview and prompt are reset.
void TStyleForm::CancelButtonClick()
{
    if (m_build.EditingExisting) ShowSubPage("ObjDisplayTab");
    switch (m_build.BuildKind) {
        case kBuildOutline:
            AbandonOutline();
            break;
        case kBuildDimension:
            AbandonDimension();
            break;
        case kBuildText:
            AbandonText();
            break;
        default:
            break;
    }
    ResetObjectControls();
    DropPreview();
    ShowPrompt("Click New");
}

void TStyleForm::AbandonOutline()
{
    // The preview goes before the session undoes the changes, and the tabs are released after
    // that. Invalidate then schedules the layout that shows the style without the abandoned edit.
    DropPreview();
    m_build.Abandon();
    SetBuildKind(kBuildNothing);
    UpdateCommandStates();
    Invalidate();
}

void TStyleForm::AbandonOnClose()
{
    if (StyleNode()) {
        CancelButtonClick();
        return;
    }
    // Without a style there is nothing to restore into, so the session only forgets the object
    // instead of undoing its changes.
    DropPreview();
    m_build.Forget();
}

}  // namespace lw
