// The building of an outline object in the style window, without widgets: what a point label click
// does, whether the object may be committed and with which prompt, and the commit and abandon steps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lw {

class ConnectionType;
class ObjectType;
class StyleTree;

// What the build kind field holds: nothing built, an outline, a dimension, a text.
inline constexpr int kBuildNothing = 0;
inline constexpr int kBuildOutline = 1;
inline constexpr int kBuildDimension = 2;
inline constexpr int kBuildText = 3;

// The pick modes of an outline: add to a new one, add to an edited one, insert after the anchor.
inline constexpr int kPickAddNew = 0;
inline constexpr int kPickAdd = 1;
inline constexpr int kPickInsert = 4;

// What a label click did, so that the window shows the answer.
enum class LabelClick {
    EditPoint,        // nothing is built: the point editor opens
    Added,            // a vertex was appended
    Inserted,         // a vertex was inserted after the anchor; insert mode ended
    AlreadyInObject,  // insert mode and the point already has a vertex: "Point already in the object"
    EditVertex,       // the point already has a vertex: the vertex dialog opens for it
};

// The answer of a validity check: whether OK is allowed and the prompt to show.
struct BuildCheck {
    bool allowed = true;
    std::string prompt;
    bool warnGrouping = false;  // "Grouping to offset objects" is to be shown now (once per build)
};

// What the vertex dialog starts with, taken from the vertex's handler.
struct VertexDialogState {
    bool kindEnabled = false;
    std::vector<std::string> kinds;
    int kindIndex = -1;
    bool canDelete = false;
    bool canInsert = false;
    int notch = 0;
    bool canNotch = false;
    bool notchDir = false;
};

// The modal results of the vertex dialog.
inline constexpr int kVertexOk = 1;
inline constexpr int kVertexInsert = 3;
inline constexpr int kVertexDelete = 4;

// What the designer chose in the vertex dialog.
struct VertexDialogChoice {
    int result = 0;
    int kindIndex = 0;
    int notch = 0;
    bool notchDir = false;
};

VertexDialogState VertexDialogFor(const ConnectionType& vertex);

// The entries of the group lists: "(None)", then the group of every object that any style of the
// project can use, each group once (letter case ignored), in the order first met.
std::vector<std::string> ObjectGroupEntries();

// The outline being built in one style window.
class ObjectBuildSession {
public:
    explicit ObjectBuildSession(StyleTree* style);
    ObjectBuildSession(const ObjectBuildSession&) = delete;
    ObjectBuildSession& operator=(const ObjectBuildSession&) = delete;
    ~ObjectBuildSession();

    int BuildKind = kBuildNothing;
    int PickMode = kPickAddNew;
    ObjectType* BuiltObject = nullptr;  // the owned new object, or the style's own one when editing
    bool EditingExisting = false;
    std::unique_ptr<ObjectType> ObjectBackup;
    std::string EditedName;
    ConnectionType* InsertAnchor = nullptr;
    bool ArrangeWarned = false;
    bool VertexEditing = false;

    StyleTree* Style() const { return m_style; }
    bool IsBuilding() const { return BuildKind != kBuildNothing; }

    // A new open outline; an object already being built is abandoned first.
    void StartNewOutline();
    // Editing the style's outline of the name (letter case ignored); false when there is none. An
    // object already being built is abandoned first.
    bool StartEditing(const std::string& name);

    // A click on the label of the point while an outline is built.
    LabelClick ClickPoint(const std::string& pointName);
    // Acts on the vertex dialog's result for the vertex.
    void ApplyVertexChoice(ConnectionType& vertex, const VertexDialogChoice& choice);

    // The outline's check with the name and group texts of the window.
    BuildCheck CheckOk(const std::string& name, const std::string& group);
    bool IsValidObjectName(const std::string& name) const;
    bool ArrangeWarningDue(bool reset, const std::string& name, const std::string& group);

    // Stores the outline with the window's name and group texts. askChildren runs the change-children
    // question (1 change, 0 keep, -1 cancel) and is asked only for an edited object of a style with
    // child styles. Answers the object now in the style, or null when the question was cancelled (the
    // build is abandoned then).
    ObjectType* CommitOutline(const std::string& name, const std::string& group, bool renameGroup,
                              const std::function<int()>& askChildren);
    // Restores an edited object from its backup or drops a new one; the build ends.
    void Abandon();
    // Ends the build without touching the style, whose node may be gone: a new object is dropped, an
    // edited one left as it is.
    void Forget();

private:
    void EndBuild();
    int AskChangeChildrenIfNeeded(const std::function<int()>& askChildren) const;

    StyleTree* m_style;
    std::unique_ptr<ObjectType> m_newObject;  // the object while it is new
};

}  // namespace lw
