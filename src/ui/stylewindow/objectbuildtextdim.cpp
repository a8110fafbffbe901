// The building of texts and dimensions in the style window, without widgets: the text's point, its
// fields and preview, the dimension's three points, the checks and the commits.
#include "ui/stylewindow/objectbuild.h"

#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "model/measures.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

#include <numbers>
#include <optional>

namespace lw {

namespace {

// Builds a text from typed fields and one placed point, and a dimension from three points picked
// in turn, then checks and commits either. The text's point stays in TextPoint, apart from the
// object, until CommitText hands it over; dimension vertices are linked into the object as they
// are clicked, and PickMode records how far that has come. Both previews evaluate their formulas
// through VariableValue.
const std::string kNoMeasure = "(None)";

// An empty formula: no measurement, divisor 1, offset 0.
void ClearFormula(MeasVarType& formula)
{
    formula.Measure = kNoMeasure;
    // Divisor 1 lets a measurement chosen later count at its full value, since VariableValue
    // divides by it.
    formula.Divisor = 1.0;
    formula.Offset = 0.0;
}

// The point's position moved by the vertex's offsets; none when the point no longer exists.
std::optional<std::pair<double, double>> VertexPosition(StyleTree* style, const ConnectionType& vertex)
{
    const pMacPointType point = style ? style->FindUsablePoint(vertex.PointName) : nullptr;
    if (!point) return std::nullopt;
    return std::make_pair(point->X + VariableValue(vertex.XOffset), point->Y + VariableValue(vertex.YOffset));
}

}  // namespace

// With offset 2, divisor 4 and a measurement of 36 the value is 2 + 36 / 4 = 11. A measurement the
// project does not have adds nothing, so the offset alone is returned.
double VariableValue(const MeasVarType& variable)
{
    double value = variable.Offset;
    if (variable.Measure == kNoMeasure || IsEqual(variable.Divisor, 0.0)) return value;
    for (const pMeasureType& measure : GetProject()->Measurements)
        if (measure && measure->Name == variable.Measure) value += measure->Value / variable.Divisor;
    return value;
}

// --- Starting ---

void ObjectBuildSession::StartNewText(double height)
{
    auto object = std::make_unique<ObjectType>();
    object->Variable(kHeightVariable).Offset = height;
    StartBuilding(kBuildText, std::move(object));
    // Set after StartBuilding, because abandoning a dimension there leaves the pick mode at
    // kPickDimStart.
    PickMode = kPickAddNew;
}

void ObjectBuildSession::StartNewDimension()
{
    StartBuilding(kBuildDimension, std::make_unique<ObjectType>());
    PickMode = kPickDimStart;
}

// Each vertex replaces the copy before it, so the last one stays; an object without vertices
// leaves no text point, and TextChange then asks for one. Working on a copy keeps the style's
// vertex unchanged until the commit.
void ObjectBuildSession::CopyTextPointFrom(const ObjectType& object)
{
    TextPoint.reset();
    for (const ConnectionType* vertex : object.Connections) {
        if (!vertex) continue;
        auto copy = std::make_unique<ConnectionType>(nullptr, nullptr, vertex->PointName);
        copy->XOffset = vertex->XOffset;
        copy->YOffset = vertex->YOffset;
        copy->Kind = vertex->Kind;
        copy->Notch = vertex->Notch;
        copy->NotchDir = vertex->NotchDir;
        TextPoint = std::move(copy);
    }
}

// --- Texts ---

bool ObjectBuildSession::TextPointIsOn(const std::string& pointName) const
{
    return TextPoint && TextPoint->PointName == pointName;
}

// The assignment destroys the former point, so a pointer answered earlier is dead. The session
// owns the new one; callers must not keep it beyond the next placement, drop or end of the build.
ConnectionType* ObjectBuildSession::PlaceTextPoint(const std::string& pointName)
{
    TextPoint = std::make_unique<ConnectionType>(BuiltObject, nullptr, pointName);
    ClearFormula(TextPoint->XOffset);
    ClearFormula(TextPoint->YOffset);
    TextPoint->Kind = kLineVertex;
    return TextPoint.get();
}

void ObjectBuildSession::DropTextPoint()
{
    TextPoint.reset();
}

bool ObjectBuildSession::StoreTextFields(const TextFields& fields)
{
    if (!BuiltObject) return false;
    // The words are kept even when a number is refused below; only the variables wait for four
    // readable numbers.
    BuiltObject->SetText(fields.words);
    // All four numbers are read before any is stored, so that a half-typed one changes nothing.
    const std::optional<double> angleOffset = ParseDouble(fields.angleOffset);
    const std::optional<double> angleScale = ParseDouble(fields.angleScale);
    const std::optional<double> heightOffset = ParseDouble(fields.heightOffset);
    const std::optional<double> heightScale = ParseDouble(fields.heightScale);
    if (!angleOffset || !angleScale || !heightOffset || !heightScale) return false;
    MeasVarType& angle = BuiltObject->Variable(kAngleVariable);
    angle.Offset = *angleOffset;
    angle.Divisor = *angleScale;
    angle.Measure = fields.angleMeasure;
    MeasVarType& height = BuiltObject->Variable(kHeightVariable);
    height.Offset = *heightOffset;
    height.Divisor = *heightScale;
    height.Measure = fields.heightMeasure;
    return true;
}

// Writes the fields into the built object before judging them, which for an edited text is the
// style's own object. Unreadable numbers end the check at once; otherwise a missing point, missing
// words and a bad name overwrite the prompt in that order, so the name wins.
BuildCheck ObjectBuildSession::TextChange(const std::string& name, const TextFields& fields)
{
    BuildCheck check;
    if (!BuiltObject || BuildKind != kBuildText) {
        check.allowed = false;
        return check;
    }
    if (!StoreTextFields(fields)) {
        check.allowed = false;
        check.prompt = "Enter a number";
        return check;
    }
    check.prompt = "Click Ok";
    if (!TextPoint) {
        check.prompt = "Click on point to place text";
        check.allowed = false;
    }
    if (fields.words.empty()) {
        check.prompt = "Enter Text";
        check.allowed = false;
    }
    // The name plays no part, so the preview can appear while the name is still invalid.
    check.previewDue = TextPoint && !fields.words.empty();
    if (!IsValidObjectName(name)) {
        check.prompt = "Enter a valid name";
        check.allowed = false;
    }
    return check;
}

TextPreview ObjectBuildSession::TextPreviewOf() const
{
    TextPreview preview;
    if (!BuiltObject) return preview;
    preview.text = BuiltObject->Text;
    // The formula is in degrees and the preview in radians: 90 becomes about 1.571.
    preview.angle = VariableValue(BuiltObject->Variable(kAngleVariable)) * std::numbers::pi / 180.0;
    preview.height = VariableValue(BuiltObject->Variable(kHeightVariable));
    if (TextPoint) {
        // When the point no longer exists, placed stays false but words, angle and height are
        // still answered.
        if (const auto position = VertexPosition(m_style, *TextPoint)) {
            preview.placed = true;
            preview.x = position->first;
            preview.y = position->second;
        }
    }
    return preview;
}

// --- Dimensions ---

ConnectionType* ObjectBuildSession::DimVertexOn(const std::string& pointName) const
{
    return BuiltObject ? BuiltObject->FindConnection(pointName) : nullptr;
}

// For a new dimension the pick mode runs 5, 6, 7 as points are added; the third leaves it at 8,
// and a fourth new point gets AskPosition. This relies on the four modes being consecutive. An
// edited dimension starts at 8, so it gains no vertices here.
DimClick ObjectBuildSession::PickDimensionPoint(const std::string& pointName)
{
    if (DimVertexOn(pointName)) return DimClick::EditVertex;
    if (PickMode >= kPickDimStart && PickMode < kPickDimReplace && BuiltObject) {
        auto* vertex = new ConnectionType(BuiltObject, nullptr, pointName);
        ClearFormula(vertex->XOffset);
        ClearFormula(vertex->YOffset);
        vertex->Kind = kLineVertex;
        BuiltObject->LinkConnection(vertex);
        ++PickMode;
        return DimClick::Added;
    }
    return DimClick::AskPosition;
}

bool ObjectBuildSession::ReplaceDimVertex(int n, const std::string& pointName)
{
    if (!BuiltObject || n < 1 || n > 3) return false;
    // n counts from 1, ConnectionAt from 0. The vertex is changed in place, so its kind and its
    // place in the list stay the same.
    ConnectionType* vertex = BuiltObject->ConnectionAt(n - 1);
    if (!vertex) return false;  // a short dimension from a file
    vertex->PointName = pointName;
    ClearFormula(vertex->XOffset);
    ClearFormula(vertex->YOffset);
    return true;
}

BuildCheck ObjectBuildSession::CheckDim(const std::string& name) const
{
    BuildCheck check;
    if (!BuiltObject || BuildKind != kBuildDimension) {
        check.allowed = false;
        return check;
    }
    check.prompt = "Click Ok";
    // The pick mode names the point still to be clicked. An invalid name replaces this prompt
    // further down but leaves previewDue set.
    switch (PickMode) {
        case kPickDimStart:
            check.prompt = "Click on 1st point";
            check.allowed = false;
            break;
        case kPickDimEnd:
            check.prompt = "Click on 2nd point";
            check.allowed = false;
            break;
        case kPickDimDistance:
            check.prompt = "Click on point for dim. dist.";
            check.allowed = false;
            break;
        case kPickDimReplace:
            check.previewDue = true;
            break;
        default:
            break;
    }
    if (!IsValidObjectName(name)) {
        check.prompt = "Enter a valid name";
        check.allowed = false;
    }
    return check;
}

// A left-out vertex leaves no gap: with the second point gone, the third one's node is at index 1.
// Check the size before reading nodes by index.
std::vector<std::pair<double, double>> ObjectBuildSession::DimPreviewNodes() const
{
    std::vector<std::pair<double, double>> nodes;
    if (!BuiltObject) return nodes;
    for (const ConnectionType* vertex : BuiltObject->Connections)
        if (const auto position = vertex ? VertexPosition(m_style, *vertex) : std::nullopt)
            nodes.push_back(*position);
    return nodes;
}

// --- Committing ---

ObjectType* ObjectBuildSession::CommitText(const std::string& name, const std::string& group,
                                           bool renameGroup, const std::function<int()>& askChildren)
{
    if (BuildKind != kBuildText || !BuiltObject || !m_style) return nullptr;
    // The vertex is swapped in the prepare step, after the question, so a cancelled commit has not
    // touched it.
    return CommitShared(kTextObject, name, group, renameGroup, askChildren, [this] {
        if (!TextPoint) return;
        // The text point takes the place of the old one.
        if (EditingExisting)
            if (ConnectionType* old = BuiltObject->ConnectionAt(0)) BuiltObject->DestroyConnection(old);
        // A point from CopyTextPointFrom has no owner until here.
        TextPoint->Owner = BuiltObject;
        // The list takes over the released pointer, so EndBuild's reset of TextPoint frees
        // nothing.
        BuiltObject->Connections.Add(TextPoint.release());
        BuiltObject->RebuildHandlers();
    });
}

ObjectType* ObjectBuildSession::CommitDimension(const std::string& name, const std::string& group,
                                                bool renameGroup, const std::function<int()>& askChildren)
{
    if (BuildKind != kBuildDimension || !BuiltObject || !m_style) return nullptr;
    // The handlers are rebuilt for the final set of vertices before the dimension is stored or
    // passed on to child styles.
    return CommitShared(kDimObject, name, group, renameGroup, askChildren,
                        [this] { BuiltObject->RebuildHandlers(); });
}

}  // namespace lw
