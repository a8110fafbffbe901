// The building of an object in the style window, without widgets: what every kind shares and the
// outline's own steps.
#include "ui/stylewindow/objectbuild.h"

#include "foundation/text8.h"
#include "model/iterators.h"
#include "model/objects.h"
#include "model/project.h"
#include "model/styles.h"

#include <algorithm>

namespace lw {

namespace {

// Keeps the state of one object under construction and turns clicks, dialog answers and the final
// OK into changes of it. Starting a build abandons a running one; clicks and vertex choices then
// alter the built object directly, CheckOk judges it, and a commit or Abandon ends the build
// through EndBuild. A new object belongs to the session until it is stored, whereas an edited one
// is the style's own, so its edits are live and only the backup can undo them.
const std::string kNoGroupEntry = "(None)";

// Text of nothing but spaces and tabs gives an empty string. In "  Cuff\t" the first kept index is
// 2 and the last 5, so 5 - 2 + 1 = 4 characters remain.
std::string TrimmedBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool VertexNames(const ConnectionType& vertex, const std::string& name)
{
    return vertex.PointName == name || vertex.XOffset.Measure == name || vertex.YOffset.Measure == name;
}

bool ObjectNames(const ObjectType* object, const std::string& name)
{
    if (!object) return false;
    if (object->Name == name) return true;
    for (const MeasVarType* variable : object->Variables)
        if (variable && variable->Measure == name) return true;
    for (const ConnectionType* vertex : object->Connections)
        if (vertex && VertexNames(*vertex, name)) return true;
    return false;
}

ObjectType* LastObject(const StyleTree& style)
{
    ObjectType* last = nullptr;
    for (ObjectType* object : style.Data.Objects) last = object;
    return last;
}

}  // namespace

// A vertex without a handler gets the defaults: no kinds, index -1, nothing permitted.
VertexDialogState VertexDialogFor(const ConnectionType& vertex)
{
    VertexDialogState state;
    const ConnectionHandler* handler = vertex.Handler();
    if (!handler) return state;
    state.kindEnabled = handler->CanChangeKind(vertex);
    // The number of kinds is not asked for; names are read until the first empty one, so a handler
    // must answer an empty name past its last kind.
    for (int i = 0;; ++i) {
        std::string name = handler->KindName(vertex, i);
        if (name.empty()) break;
        state.kinds.push_back(std::move(name));
    }
    state.kindIndex = handler->KindIndex(vertex);
    state.canDelete = handler->CanDelete(vertex);
    state.canInsert = handler->CanInsert(vertex);
    state.notch = handler->NotchKind(vertex);
    state.canNotch = handler->CanNotch(vertex);
    state.notchDir = handler->NotchDir(vertex);
    return state;
}

std::vector<std::string> ObjectGroupEntries()
{
    std::vector<std::string> entries{kNoGroupEntry};
    // Upper-case keys, parallel to entries, decide what is a duplicate, while the list keeps the
    // spelling first met. Seeding them with "(NONE)" keeps a group spelled "(none)" from being
    // listed too.
    std::vector<std::string> upper{ToUpper8(kNoGroupEntry)};
    EachStyle styles;
    while (StyleTree* style = styles.Next()) {
        for (AllObjIter it(style); it.IsValid(); it.Next()) {
            std::string group = it.Get()->GetGroup();
            std::string key = ToUpper8(group);
            if (std::find(upper.begin(), upper.end(), key) != upper.end()) continue;
            upper.push_back(std::move(key));
            entries.push_back(std::move(group));
        }
    }
    return entries;
}

ObjectBuildSession::ObjectBuildSession(StyleTree* style) : m_style(style) {}

ObjectBuildSession::~ObjectBuildSession() = default;

bool ObjectBuildSession::Names(const std::string& name) const
{
    if (!IsBuilding() || name.empty()) return false;
    return EditedName == name || ObjectNames(BuiltObject, name) || ObjectNames(ObjectBackup.get(), name) ||
           (TextPoint && VertexNames(*TextPoint, name));
}

// PickMode, and VertexEditing where it is wanted, must be set after this call, since abandoning a
// former build resets both.
void ObjectBuildSession::StartBuilding(int kind, std::unique_ptr<ObjectType> object)
{
    if (IsBuilding()) Abandon();
    EditedName.clear();
    EditingExisting = false;
    ArrangeWarned = false;
    m_newObject = std::move(object);
    BuiltObject = m_newObject.get();
    BuildKind = kind;
}

void ObjectBuildSession::StartNewOutline()
{
    auto object = std::make_unique<ObjectType>();
    object->SetOpen();
    StartBuilding(kBuildOutline, std::move(object));
    VertexEditing = true;
    PickMode = kPickAddNew;
}

// The kind is settled before the running build is abandoned, so an unknown name or an unsupported
// kind leaves that build untouched.
bool ObjectBuildSession::StartEditing(const std::string& name)
{
    ObjectType* object = m_style ? m_style->FindObject(name) : nullptr;
    if (!object) return false;
    int kind = kBuildNothing;
    switch (object->Kind) {
        case kDrawObject:
            kind = kBuildOutline;
            break;
        case kTextObject:
            kind = kBuildText;
            break;
        case kDimObject:
            kind = kBuildDimension;
            break;
        default:
            return false;
    }
    if (IsBuilding()) Abandon();
    EditingExisting = true;
    ArrangeWarned = false;
    BuiltObject = object;
    // Cloned after Abandon, so that starting again on the object already being edited backs up its
    // restored state and not the half-done edits.
    ObjectBackup = object->Clone();
    EditedName = object->Name;
    BuildKind = kind;
    VertexEditing = kind == kBuildOutline;
    PickMode = kind == kBuildDimension ? kPickDimReplace : kPickAdd;
    if (kind == kBuildText) CopyTextPointFrom(*object);
    return true;
}

// In insert mode a point already in the outline is refused and the mode stays on, so another can
// be clicked; a successful insertion clears the anchor and later clicks append.
LabelClick ObjectBuildSession::ClickPoint(const std::string& pointName)
{
    if (BuildKind != kBuildOutline || !BuiltObject) return LabelClick::EditPoint;
    if (PickMode == kPickInsert && InsertAnchor && InsertAnchor->Handler()) {
        if (BuiltObject->FindConnection(pointName)) return LabelClick::AlreadyInObject;
        InsertAnchor->Handler()->InsertAfter(*InsertAnchor, pointName);
        InsertAnchor = nullptr;
        PickMode = kPickAdd;
        return LabelClick::Inserted;
    }
    if (BuiltObject->FindConnection(pointName)) return LabelClick::EditVertex;
    pConnectionHandler handler = BuiltObject->NewConnectionHandler();
    handler->AddConnection(*BuiltObject, pointName);
    return LabelClick::Added;
}

void ObjectBuildSession::ApplyVertexChoice(ConnectionType& vertex, const VertexDialogChoice& choice)
{
    ConnectionHandler* handler = vertex.Handler();
    if (!handler) return;
    switch (choice.result) {
        case kVertexOk:
            if (choice.kindIndex != handler->KindIndex(vertex)) handler->ChangeKind(vertex, choice.kindIndex);
            // The handler is asked for again, since ChangeKind may have left the vertex with
            // another one.
            if (ConnectionHandler* now = vertex.Handler())
                now->SetNotch(vertex, choice.notch, choice.notchDir);
            break;
        case kVertexDelete:
            // Insert mode ends with its anchor, which is destroyed here.
            if (&vertex == InsertAnchor) {
                InsertAnchor = nullptr;
                PickMode = kPickAdd;
            }
            handler->RemoveConnection(vertex);
            break;
        case kVertexInsert:
            PickMode = kPickInsert;
            // A plain pointer kept for the next ClickPoint, so it must be cleared before that
            // vertex is destroyed.
            InsertAnchor = &vertex;
            break;
        default:
            break;
    }
}

// Each later failure overwrites the prompt, while allowed only ever turns false: with an arrange
// conflict and an empty name the prompt is "Enter a valid name". Fewer than two vertices bar OK
// without changing the prompt.
BuildCheck ObjectBuildSession::CheckOk(const std::string& name, const std::string& group)
{
    BuildCheck check;
    if (!BuiltObject) {
        check.allowed = false;
        return check;
    }
    BuiltObject->RefreshKinds();
    check.prompt = "Click on a point or Ok";
    std::string otherName;
    if (!BuiltObject->CheckArrangeInGroupNamed(group, otherName)) {
        check.prompt = "Only 1 Arrange per Group, see " + otherName;
        check.allowed = false;
    }
    const int count = BuiltObject->ConnectionCount();
    if (count < 2) check.allowed = false;
    if (count == 2 && BuiltObject->ConnectionAt(1)->Kind != kOpenEndVertex) {
        check.prompt = "Lines must be open";
        check.allowed = false;
    }
    if (!IsValidObjectName(name)) {
        check.prompt = "Enter a valid name";
        check.allowed = false;
    }
    if (ArrangeWarningDue(false, name, group)) {
        // Set here and not in ArrangeWarningDue, so a caller that only asks does not use up the
        // one warning of the build.
        ArrangeWarned = true;
        check.warnGrouping = true;
    }
    return check;
}

// An edited object may keep its own name, which the project-wide search could otherwise report as
// taken.
bool ObjectBuildSession::IsValidObjectName(const std::string& name) const
{
    if (name.empty()) return false;
    if (name == EditedName) return true;
    return !GetProject()->ObjectExists(name);
}

// Counts the group's arranged objects of other names, adds one for the built object unless its
// backup was arranged already, and warns above 1. A new arranged object joining one arranged
// object gives 1 + 1 = 2 and warns; the first in its group gives 0 + 1 = 1 and does not. For
// "(None)" the loop counts nothing.
bool ObjectBuildSession::ArrangeWarningDue(bool reset, const std::string& name, const std::string& group)
{
    if (reset) ArrangeWarned = false;
    if (ArrangeWarned) return false;
    if (group.empty() || !BuiltObject || !BuiltObject->IsArranged()) return false;
    int count = 0;
    for (AllObjIter it(m_style); it.IsValid(); it.Next()) {
        const ObjectType* object = it.Get();
        const std::string objectGroup = object->GetGroup();
        if (object->Name != name && objectGroup != kNoGroupEntry && objectGroup == group &&
            object->IsArranged())
            ++count;
    }
    if (!EditingExisting || !ObjectBackup || !ObjectBackup->IsArranged()) ++count;
    return count > 1;
}

// Answers 1 when no question is put, so an empty askChildren means that existing child styles are
// changed.
int ObjectBuildSession::AskChangeChildrenIfNeeded(const std::function<int()>& askChildren) const
{
    if (!EditingExisting || !m_style || !m_style->FirstChild || !askChildren) return 1;
    return askChildren();
}

ObjectType* ObjectBuildSession::CommitOutline(const std::string& name, const std::string& group,
                                              bool renameGroup, const std::function<int()>& askChildren)
{
    if (BuildKind != kBuildOutline || !BuiltObject || !m_style) return nullptr;
    ArrangeWarned = true;
    VertexEditing = false;
    return CommitShared(kDrawObject, name, group, renameGroup, askChildren,
                        [this] { BuiltObject->SetText("Nothing"); });
}

// The question comes before name, kind or group is touched, so a cancel only has to undo what the
// build itself changed.
ObjectType* ObjectBuildSession::CommitShared(int kind, const std::string& name, const std::string& group,
                                             bool renameGroup, const std::function<int()>& askChildren,
                                             const std::function<void()>& prepare)
{
    if (!BuiltObject || !m_style) return nullptr;
    const int answer = AskChangeChildrenIfNeeded(askChildren);
    if (answer == -1) {
        Abandon();
        return nullptr;
    }
    // Only an edited object is renamed everywhere; a new one has no old name to follow.
    if (EditingExisting)
        BuiltObject->SetName(name);
    else
        BuiltObject->Name = name;
    BuiltObject->Kind = kind;
    if (renameGroup)
        GetProject()->SetObjectGroup(*BuiltObject, group);
    else
        BuiltObject->Group = group == kNoGroupEntry ? std::string() : TrimmedBlanks(group);
    // What prepare changes must be in the object before it is added to the style or passed on to
    // the children.
    if (prepare) prepare();
    ObjectType* stored = BuiltObject;
    if (!EditingExisting) {
        m_style->AddObjectToSubtree(*BuiltObject, LastObject(*m_style), false);
        // The session's own object is destroyed by EndBuild, so the answer is the style's object,
        // found at the end of its list.
        stored = LastObject(*m_style);
    } else if (answer == 1) {
        GetProject()->PropagateObject(m_style->FirstChild, *BuiltObject);
    }
    EndBuild();
    return stored;
}

void ObjectBuildSession::Abandon()
{
    // Must run before EndBuild, which drops the backup and clears EditingExisting.
    if (EditingExisting && BuiltObject && ObjectBackup) BuiltObject->Assign(*ObjectBackup);
    EndBuild();
}

void ObjectBuildSession::Forget()
{
    BuiltObject = nullptr;
    EndBuild();
}

void ObjectBuildSession::EndBuild()
{
    // Read before BuildKind is reset, because the final pick mode depends on it. ArrangeWarned is
    // not reset here; the next start clears it.
    const bool dimension = BuildKind == kBuildDimension;
    PendingXArc::Clear();
    TextPoint.reset();
    m_newObject.reset();
    ObjectBackup.reset();
    BuiltObject = nullptr;
    InsertAnchor = nullptr;
    EditingExisting = false;
    VertexEditing = false;
    EditedName.clear();
    BuildKind = kBuildNothing;
    // A dimension's OK and Cancel leave the mode at the start of the next dimension.
    PickMode = dimension ? kPickDimStart : kPickAddNew;
}

}  // namespace lw
