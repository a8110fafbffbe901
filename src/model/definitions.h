// Widget (kind) definitions: the kind vocabulary, definition records and their lists, components with
// their control layout computed without windows, and icon strips decoded into pixel buffers.
#pragma once

#include "foundation/lists.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lw {

// The kind vocabulary: every test of a kind compares with these texts (case-sensitive).
inline const std::string kEmptyText;
inline const std::string kNoneName = "(None)";
inline const std::string kStaticKind = "STATIC";
inline const std::string kDistKind = "DIST";
inline const std::string kAngleKind = "ANGLE";
inline const std::string kArcDistKind = "ARC_DIST";
inline const std::string kMathKind = "MATH";
inline const std::string kMath4Kind = "MATH4";
inline const std::string kConditionalKind = "CONDITIONAL";
inline const std::string kVarBoxComponent = "VarBox";
inline const std::string kCheckBoxComponent = "CheckBox";
inline const std::string kPictureComponent = "Picture";
inline const std::string kLabelComponent = "Label";
inline const std::string kPointListComponent = "PointList";
inline const std::string kMeasureListComponent = "MeasureList";
inline const std::string kConstantComponent = "Constant";
inline const std::string kFormComponent = "Form";
inline const std::string kStringComponent = "String";

// Layout constants of the editor controls, in whole pixels.
inline constexpr int RowSpacing = 20;
inline constexpr int ColumnGap = 20;
// Height of the widget editor's button panel, set by the editor before it lays out a "Form".
extern int FormExtraHeight;

// One named choice list of a definition; the first choice is the default of its text parameter.
class StringListElement {
public:
    explicit StringListElement(std::string name, const std::string& firstText = "");
    std::string Name;
    StringList Choices;
};

inline const std::string& LeadingText(const StringListElement& element)
{
    return element.Name;
}

// The kinds of control an editor shows for a component.
enum class ControlKind { Label, CheckBox, ComboBox, EditBox };

// The platform's default heights of new controls, which enter the heights that Layout stores.
struct ControlMetrics {
    int labelHeight = 13;
    int checkBoxHeight = 17;
    int comboBoxHeight = 21;
    int editBoxHeight = 21;
};

// One control of a component as the editor is to make and place it.
struct PlacedControl {
    ControlKind kind = ControlKind::Label;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string caption;  // labels and check boxes
    std::string text;     // edit boxes
    bool bold = false;
    bool centred = false;      // centred text, automatic sizing off
    bool transparent = false;  // transparent background
    bool checked = false;      // check boxes
};

// One control description of a definition.
class Component {
public:
    std::string Name;  // the item parameter the component edits
    std::string Type;  // component kind
    double X = 0;
    double Y = 0;
    double Height = 0;
    double Width = 0;
    std::string Text;
    std::string Text2;
    bool NeverZero = false;
    ::lw::StringList StringList;  // further texts, kept with the definition
    double InitValue = 0;
    bool AllowDuplicatePoint = false;
    int32_t ReportPos = -1;

    // The controls the editor makes for the component, head first; empty until PlanControls.
    std::vector<PlacedControl> Controls;
    // The container size that a "Form" component asks for (set by Layout); -1 until then.
    int ContainerWidth = -1;
    int ContainerHeight = -1;

    // Makes the component's control records in the order the editor builds them (with the default
    // heights of metrics), then Layout. Unknown kinds make none.
    void PlanControls(const ControlMetrics& metrics = {});
    // Places the planned controls; stores back the heights and widths that some kinds change.
    void Layout();
    // The n-th control from the head; null past the end.
    PlacedControl* ControlAt(int n);

private:
    void LayoutChoice(PlacedControl& box, PlacedControl& caption);
    void LayoutVarBox();
};

// A picture: width x height colours red + 256 x green + 65536 x blue, row after row; 0 where unset.
struct PixelBuffer {
    PixelBuffer(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
    int width;
    int height;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    void Set(int x, int y, uint32_t colour) { pixels[static_cast<size_t>(y) * width + x] = colour; }
};

// One widget definition. Owns its lists, their entries and its components.
class DefinitionClass {
public:
    DefinitionClass() = default;
    DefinitionClass(const DefinitionClass&) = delete;
    DefinitionClass& operator=(const DefinitionClass&) = delete;
    ~DefinitionClass();

    std::string Type;
    std::string WidgetVersion;
    std::string WidgetDescription;
    int32_t IsPointType = 0;
    std::string FileDescription;
    std::string FileVersion;
    bool UserDefinition = false;
    std::string Title;
    std::string IconHint;
    int32_t NumberOfIconGlpyhs = 0;
    std::string Icon;
    int32_t IconHeight = 0;
    int32_t IconWidth = 0;
    std::string Code;
    std::string Function;
    std::string CodeVars;
    std::string CodeInit;
    StringHashList Points;
    StringHashList Measure;
    StringHashList Constants;
    TIDoubleListImp<StringListElement> StringListHash;
    StringHashList Strings;
    TIDoubleListImp<Component> Components;

    // The first component in list order whose ReportPos is key; null when none.
    Component* ComponentAtReportPos(int key) const;
    // The whole icon strip; null when there is no icon. Sets NumberOfIconGlpyhs to 1 when it is 0.
    std::unique_ptr<PixelBuffer> IconBitmap();
    // The second glyph of the strip; null when there is no icon.
    std::unique_ptr<PixelBuffer> DisabledIconBitmap();
};

inline const std::string& LeadingText(const DefinitionClass& definition)
{
    return definition.Type;
}

// A list of definitions in file order that owns them, with its package's version and description.
class DefinitionList : public TIDoubleListImp<DefinitionClass> {
public:
    DefinitionList() = default;
    ~DefinitionList() override;
    std::string Version = "0.0.0.0";
    std::string FileDescription;
};

// The definitions of the measurement kinds and of the point kinds, for the whole run.
extern DefinitionList MeasureWidgetList;
extern DefinitionList PointWidgetList;

// A new definition with copies of every field, list and component of source (the named choice lists
// in reverse order, as the list's Add puts each copy at the head); owned by the caller.
DefinitionClass* CopyDefinition(const DefinitionClass& source);
StringListElement* CopyStringListElement(const StringListElement& source);
// Every field but the controls, which start empty.
Component* CopyComponent(const Component& source);

}  // namespace lw
