// The building of an object (outline, text, dimension) in the style window, without widgets: what a
// point label click does, whether the object may be committed and with which prompt, and the commit
// and abandon steps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lw {

class ConnectionType;
class MeasVarType;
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
// The pick modes of a dimension: its start, its end and its distance point are picked in turn; once
// all three are there every click replaces one of them.
inline constexpr int kPickDimStart = 5;
inline constexpr int kPickDimEnd = 6;
inline constexpr int kPickDimDistance = 7;
inline constexpr int kPickDimReplace = 8;

// What a label click did, so that the window shows the answer.
enum class LabelClick {
    EditPoint,        // nothing is built: the point editor opens
    Added,            // a vertex was appended
    Inserted,         // a vertex was inserted after the anchor; insert mode ended
    AlreadyInObject,  // insert mode and the point already has a vertex: "Point already in the object"
    EditVertex,       // the point already has a vertex: the vertex dialog opens for it
};

// What a label click did while a dimension is built.
enum class DimClick {
    EditVertex,   // the point already has a vertex: its offset dialog opens
    Added,        // the point was appended; the pick mode moved on
    AskPosition,  // all three are there: which of them the point replaces is to be asked
};

// The texts of the text page's fields, as typed.
struct TextFields {
    std::string words;
    std::string angleOffset;
    std::string angleScale;
    std::string angleMeasure;
    std::string heightOffset;
    std::string heightScale;
    std::string heightMeasure;
};

// Where and how the preview of a text is drawn; position only when the text's point exists.
struct TextPreview {
    std::string text;
    double angle = 0.0;   // in radians
    double height = 0.0;  // both text sizes
    bool placed = false;
    double x = 0.0;
    double y = 0.0;
};

// The answer of a validity check: whether OK is allowed and the prompt to show.
struct BuildCheck {
    bool allowed = true;
    std::string prompt;
    bool warnGrouping = false;  // "Grouping to offset objects" is to be shown now (once per build)
    bool previewDue = false;    // a text or a dimension is complete enough for its preview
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

// The value of a height or an angle: the offset, plus the measurement's value over the divisor unless
// the measurement is "(None)". A divisor equal to 0 adds nothing, as in the macro.
double VariableValue(const MeasVarType& variable);

// The object being built in one style window.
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
    // The point of the text being built, owned here until OK hands it to the object.
    std::unique_ptr<ConnectionType> TextPoint;

    StyleTree* Style() const { return m_style; }
    bool IsBuilding() const { return BuildKind != kBuildNothing; }
    // Whether the build names the item: the edited name, or the built object, its backup or the text
    // point by its name, a vertex's point or a measurement of a variable or an offset.
    bool Names(const std::string& name) const;

    // A new open outline; an object already being built is abandoned first.
    void StartNewOutline();
    // A new text whose "Height" has the offset; an object already being built is abandoned first.
    void StartNewText(double height);
    // A new dimension, picked from its start; an object already being built is abandoned first.
    void StartNewDimension();
    // Editing the style's outline, text or dimension of the name (letter case ignored); false when
    // there is none. An object already being built is abandoned first.
    bool StartEditing(const std::string& name);

    // A click on the label of the point while an outline is built.
    LabelClick ClickPoint(const std::string& pointName);
    // Acts on the vertex dialog's result for the vertex.
    void ApplyVertexChoice(ConnectionType& vertex, const VertexDialogChoice& choice);

    // --- Texts ---
    // Whether the text's point is on the point of the name.
    bool TextPointIsOn(const std::string& pointName) const;
    // A new text point on the point, with empty formulas, in place of the former one; answers it.
    ConnectionType* PlaceTextPoint(const std::string& pointName);
    void DropTextPoint();
    // Stores the words and, when all four number boxes hold numbers, Angle and Height; false, the
    // variables untouched, when one of them does not.
    bool StoreTextFields(const TextFields& fields);
    // The text's check: stores the fields, then the point, the words and the name.
    BuildCheck TextChange(const std::string& name, const TextFields& fields);
    TextPreview TextPreviewOf() const;

    // --- Dimensions ---
    DimClick PickDimensionPoint(const std::string& pointName);
    // The vertex of the dimension on the point; null when none is.
    ConnectionType* DimVertexOn(const std::string& pointName) const;
    // The n-th vertex (from 1) takes the point with empty formulas; any other n, or a vertex past the
    // last, changes nothing. Answers whether it changed.
    bool ReplaceDimVertex(int n, const std::string& pointName);
    BuildCheck CheckDim(const std::string& name) const;
    // The preview's nodes: each vertex's point moved by its offsets; vertices on a point that no
    // longer exists are left out.
    std::vector<std::pair<double, double>> DimPreviewNodes() const;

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
    // Stores the text (or the dimension) with the window's name and group texts, as CommitOutline
    // does; a text's point takes the place of the edited object's first vertex.
    ObjectType* CommitText(const std::string& name, const std::string& group, bool renameGroup,
                           const std::function<int()>& askChildren);
    ObjectType* CommitDimension(const std::string& name, const std::string& group, bool renameGroup,
                                const std::function<int()>& askChildren);
    // Restores an edited object from its backup or drops a new one; the build ends.
    void Abandon();
    // Ends the build without touching the style, whose node may be gone: a new object is dropped, an
    // edited one left as it is.
    void Forget();

private:
    void StartBuilding(int kind, std::unique_ptr<ObjectType> object);
    // TextPoint = a copy of the object's last vertex (formulas, kind, point name, notch), of no object.
    void CopyTextPointFrom(const ObjectType& object);
    void EndBuild();
    int AskChangeChildrenIfNeeded(const std::function<int()>& askChildren) const;
    // The steps every commit shares: the change-children question, name, kind, group, storing. prepare
    // runs after the group, before storing.
    ObjectType* CommitShared(int kind, const std::string& name, const std::string& group, bool renameGroup,
                             const std::function<int()>& askChildren, const std::function<void()>& prepare);

    StyleTree* m_style;
    std::unique_ptr<ObjectType> m_newObject;  // the object while it is new
};

}  // namespace lw
