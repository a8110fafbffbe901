// The controls of a widget component and their placement, computed without any window class.
#include "model/definitions.h"

#include "foundation/numbers.h"

#include <cmath>

namespace lw {

namespace {

// Pixel values are computed in floating point and truncated toward zero.
int Pixels(double value)
{
    return TruncToInt32(value);
}

// Sets only what depends on the kind; position, width and text stay at their defaults until Layout
// runs. The height taken from the metrics is final except for label and picture components, where
// Layout replaces it with the component's own Height.
PlacedControl MakeControl(ControlKind kind, const ControlMetrics& metrics, bool transparent = false)
{
    PlacedControl control;
    control.kind = kind;
    control.transparent = transparent;
    switch (kind) {
        case ControlKind::Label:
            control.height = metrics.labelHeight;
            break;
        case ControlKind::CheckBox:
            control.height = metrics.checkBoxHeight;
            break;
        case ControlKind::ComboBox:
            control.height = metrics.comboBoxHeight;
            break;
        case ControlKind::EditBox:
            control.height = metrics.editBoxHeight;
            break;
    }
    return control;
}

// Leaves the height alone, so the one MakeControl chose survives and can be used in later sums.
// Each value is truncated on its own, after its sum is complete.
void Place(PlacedControl& control, double top, double left, double width)
{
    control.top = Pixels(top);
    control.left = Pixels(left);
    control.width = Pixels(width);
}

}  // namespace

// Builds the list anew, so pointers obtained from ControlAt before this call are no longer valid.
// The push order is a contract with Layout and LayoutVarBox, which find each control by its index:
// change both together. A type without a branch here, such as the form, ends up with no controls.
void Component::PlanControls(const ControlMetrics& metrics)
{
    Controls.clear();
    // The order is that of the editor: a control that is added goes to the head, one that is
    // appended to the tail.
    if (Type == kLabelComponent) {
        Controls.push_back(MakeControl(ControlKind::Label, metrics, true));
        Controls.back().bold = true;
    } else if (Type == kCheckBoxComponent) {
        Controls.push_back(MakeControl(ControlKind::CheckBox, metrics));
    } else if (Type == kPointListComponent || Type == kMeasureListComponent || Type == kStringComponent) {
        Controls.push_back(MakeControl(ControlKind::ComboBox, metrics));
        Controls.push_back(MakeControl(ControlKind::Label, metrics, true));
    } else if (Type == kConstantComponent) {
        Controls.push_back(MakeControl(ControlKind::EditBox, metrics));
        Controls.push_back(MakeControl(ControlKind::Label, metrics, true));
    } else if (Type == kPictureComponent) {
        Controls.push_back(MakeControl(ControlKind::EditBox, metrics));
    } else if (Type == kVarBoxComponent) {
        // caption, measurement, bar, divisor, plus, offset caption, offset
        const ControlKind kinds[] = {ControlKind::Label,   ControlKind::ComboBox, ControlKind::Label,
                                     ControlKind::EditBox, ControlKind::Label,    ControlKind::Label,
                                     ControlKind::EditBox};
        for (ControlKind kind : kinds)
            Controls.push_back(MakeControl(kind, metrics, kind == ControlKind::Label));
    }
    Layout();
}

PlacedControl* Component::ControlAt(int n)
{
    if (n < 0 || n >= static_cast<int>(Controls.size())) return nullptr;
    return &Controls[static_cast<size_t>(n)];
}

// The caption takes the component's top row and the box starts RowSpacing below it. With Y 100,
// RowSpacing 20, a box 21 high and a caption 13 high, the caption is at 100, the box at 120 and
// Height becomes 54. Height is overwritten on each layout, whatever it was before.
void Component::LayoutChoice(PlacedControl& box, PlacedControl& caption)
{
    Place(box, Y + RowSpacing, X, Width);
    Place(caption, Y, X, Width);
    caption.centred = true;
    caption.caption = Text;
    Height = box.height + caption.height + RowSpacing;
}

// Type must still be the one PlanControls built the list for, since most branches index Controls
// without checking its size. The form is tested before the empty list because it has no controls
// and still needs its container size.
void Component::Layout()
{
    if (Type == kFormComponent) {
        ContainerHeight = Pixels(FormExtraHeight + Height);
        ContainerWidth = Pixels(Width);
    } else if (Controls.empty()) {
        return;
    } else if (Type == kLabelComponent) {
        PlacedControl& label = Controls[0];
        // The minimum is stored in the component itself: a Width of 4 becomes 10 and stays so
        // after the layout.
        if (Width < 10) Width = 10;
        Place(label, Y, X, Width);
        label.height = Pixels(Height);
        label.centred = true;
        label.caption = Text;
    } else if (Type == kCheckBoxComponent) {
        PlacedControl& box = Controls[0];
        box.top = Pixels(Y);
        box.left = Pixels(X);
        box.caption = Text;
        box.checked = InitValue != 0;
    } else if (Type == kPointListComponent || Type == kMeasureListComponent || Type == kStringComponent) {
        LayoutChoice(Controls[0], Controls[1]);
    } else if (Type == kConstantComponent) {
        LayoutChoice(Controls[0], Controls[1]);
        // Every layout writes the number from InitValue again, replacing any other text the box
        // held.
        Controls[0].text = FormatNumber(InitValue);
    } else if (Type == kPictureComponent) {
        Place(Controls[0], Y, X, Width);
        Controls[0].height = Pixels(Height);
    } else if (Type == kVarBoxComponent) {
        LayoutVarBox();
    }
}

// A measurement choice over a bar with the divisor under it, then a plus sign and the offset box.
void Component::LayoutVarBox()
{
    if (Controls.size() < 7) return;
    const double S = RowSpacing;
    const double G = ColumnGap;
    PlacedControl& caption = Controls[0];
    Place(caption, Y + 8, X, 160);
    caption.centred = true;
    caption.caption = Text;
    Place(Controls[1], S + Y + 4, X, 190);
    PlacedControl& bar = Controls[2];
    Place(bar, 2 * S + Y, X - 1, 190);
    bar.centred = bar.bold = true;
    bar.caption = std::string(35, '_');
    Place(Controls[3], 3 * S + Y, X + 50, 80);
    PlacedControl& plus = Controls[4];
    Place(plus, 2 * S + Y, ColumnGap / 2 + 190 + X, 10);
    plus.centred = plus.bold = true;
    plus.caption.assign(1, '+');
    // Place did not touch the plus sign's height, so this is still the label height from the
    // metrics, less 10: 3 for a label 13 high. It shifts the offset caption and box down with
    // taller labels.
    const double h = plus.height - 10;
    PlacedControl& offsetCaption = Controls[5];
    // Starting 40 left of the offset box and being 160 wide against its 80, the caption is centred
    // over it. With X 10 and G 20, the box spans 230 to 310 and the caption 190 to 350.
    Place(offsetCaption, (3 * S) / 3 + Y + h - 3, G + 190 + X + 10 - 40, 160);
    offsetCaption.centred = true;
    offsetCaption.caption = Text2;
    Place(Controls[6], (5 * RowSpacing) / 3 + Y + h, G + 190 + X + 10, 80);
    // The size follows from the spacing and the combo box alone, so a Width or Height set
    // beforehand is lost. With S 20, G 20 and a combo box 21 high, it is 400 by 81.
    Height = Controls[1].height + 3 * S;
    Width = G + 380;
}

}  // namespace lw
