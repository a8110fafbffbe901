// What the widget item editor shows and does, without widgets.
#include "ui/editors/widgeteditorplan.h"

#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "model/items.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

#include <algorithm>

namespace lw {

namespace {

// Prepares from an item and its definition the texts, choices, layout and tab order an editor
// shows, then judges the edited values and stores them. The constructor sorts the components
// first, since the choices, texts and check marks are all indexed by position in m_sorted. The
// values handed to CheckValues and WriteBack must keep that indexing. WriteBack is the step that
// changes the item, and it expects values that CheckValues has accepted.
const char* const kDivisorSuffix = "_Div";
const char* const kOffsetSuffix = "_Off";
const char* const kMeasureSuffix = "_Meas";

bool Is(const Component& component, const std::string& kind)
{
    return component.Type == kind;
}

bool ReadsAsNumber(const std::string& text)
{
    return ParseDouble(text).has_value();
}

// Unreadable text gives 0, which WriteBack would store; CheckValues refuses such text beforehand.
double NumberOf(const std::string& text)
{
    return ParseDouble(text).value_or(0.0);
}

// The combo box's entries: the offered names once each, with the selection on the newest entry until
// the wanted value was offered.
class PointOffer {
public:
    explicit PointOffer(std::string value) : m_value(std::move(value)) {}
    void Offer(const std::string& name)
    {
        auto& entries = m_choice.entries;
        if (std::find(entries.begin(), entries.end(), name) == entries.end()) {
            entries.push_back(name);
            // Offering Start, A, B with A wanted moves the selection to 0, then 1, and leaves it
            // there; with an unknown name wanted it ends on B, at 2.
            if (!m_found) m_choice.selection = static_cast<int>(entries.size()) - 1;
        }
        // Tested after the selection has moved, so that the wanted entry itself is still selected.
        if (name == m_value) m_found = true;
    }
    bool Found() const { return m_found; }
    EditorChoice& Choice() { return m_choice; }

private:
    std::string m_value;
    bool m_found = false;
    EditorChoice m_choice;
};

}  // namespace

std::string EditorChoice::SelectedText() const
{
    // Covers -1 for no selection as well as an empty list, both of which give empty text.
    if (selection < 0 || selection >= static_cast<int>(entries.size())) return {};
    return entries[static_cast<size_t>(selection)];
}

// m_isPoint is worked out from the member, as the argument has been moved from by then; m_item
// must therefore be declared ahead of it. Both the definition and the item may be null.
WidgetEditorPlan::WidgetEditorPlan(int flags, DefinitionClass* definition, pLoomwiseRoot item,
                                   const ControlMetrics& metrics)
    : m_flags(flags),
      m_definition(definition),
      m_item(std::move(item)),
      m_isPoint(m_item && !m_item->IsMeasure())
{
    if (m_item) {
        m_initial.name = m_item->Name;
        m_initial.memo = m_item->Memo;
    }
    // Without a definition or an item nothing is sorted in, and the sizing, preparing and tab
    // order below have nothing to work on.
    if (m_definition && m_item) SortComponents(*m_definition, metrics);
    m_choices.resize(m_sorted.size());
    m_initial.texts.resize(m_sorted.size());
    m_initial.checked.resize(m_sorted.size(), false);
    // Runs in sorted order, which matters to PointChoices: each point list counts those prepared
    // before it.
    for (size_t i = 0; i < m_sorted.size(); ++i) PrepareComponent(static_cast<int>(i));
    BuildTabOrder();
    FindUseParent();
}

std::string WidgetEditorPlan::Caption() const
{
    if (m_definition) return m_definition->Title;
    return m_item ? m_item->GetType() : std::string();
}

// Ascending by ReportPos; a component goes ahead of those already placed with an equal one.
void WidgetEditorPlan::SortComponents(DefinitionClass& definition, const ControlMetrics& metrics)
{
    FormExtraHeight = kButtonPanelHeight;
    for (Component* component : definition.Components) {
        if (!component) continue;
        // Puts the form ahead of every component with a position of 0 or more. It is written to
        // the definition's own component before the copy is taken, so both carry it.
        if (Is(*component, kFormComponent)) component->ReportPos = -1;
        std::unique_ptr<Component> copy(CopyComponent(*component));
        copy->PlanControls(metrics);
        // Inserting before the first position that is not smaller gives the order: A at 2, B at 1
        // and C at 2 end as B, C, A.
        const auto at = std::find_if(m_sorted.begin(), m_sorted.end(), [&](const auto& placed) {
            return placed->ReportPos >= copy->ReportPos;
        });
        m_sorted.insert(at, std::move(copy));
    }
}

void WidgetEditorPlan::PrepareComponent(int index)
{
    const Component& c = *m_sorted[static_cast<size_t>(index)];
    const size_t i = static_cast<size_t>(index);
    std::vector<std::string>& texts = m_initial.texts[i];
    // One text per control, so that a text's index is its control's index; those not filled below
    // stay empty.
    texts.assign(c.Controls.size(), std::string());
    if (Is(c, kFormComponent)) {
        m_panelWidth = c.ContainerWidth;
        m_panelHeight = c.ContainerHeight;
    } else if (Is(c, kCheckBoxComponent)) {
        // A constant the item does not have reads as 0 and leaves the box unticked.
        m_initial.checked[i] = m_item->GetConstant(c.Name, 0) != 0;
    } else if (Is(c, kPointListComponent) || Is(c, kMeasureListComponent) || Is(c, kStringComponent)) {
        m_choices[i] = Is(c, kPointListComponent)     ? PointChoices(c)
                       : Is(c, kMeasureListComponent) ? MeasureChoices(c.Name)
                                                      : StringChoices(c);
        if (!texts.empty()) texts[0] = m_choices[i].SelectedText();
    } else if (Is(c, kConstantComponent)) {
        // The definition's value is only the start: with NeverZero and an InitValue of 0 it
        // becomes 1. A constant stored in the item replaces it, whatever it is.
        double value = (c.NeverZero && c.InitValue == 0) ? 1.0 : c.InitValue;
        if (m_item->HasConstant(c.Name)) value = m_item->GetConstant(c.Name, value);
        if (!texts.empty()) texts[0] = FormatNumber(value);
    } else if (Is(c, kVarBoxComponent) && texts.size() >= 7) {
        // Of the seven or more controls, 1 is the measurement, 3 the divisor and 6 the offset;
        // BuildTabOrder, CheckValues and WriteBack use the same indices.
        m_choices[i] = MeasureChoices(c.Name + kMeasureSuffix);
        texts[1] = m_choices[i].SelectedText();
        const double divisor = m_item->GetConstant(c.Name + kDivisorSuffix, 0);
        // A divisor that is missing or 0 is shown as 1, the value that leaves a measurement
        // undivided.
        texts[3] = IsEqual(divisor, 0) ? "1" : FormatNumber(divisor);
        texts[6] = FormatNumber(m_item->GetConstant(c.Name + kOffsetSuffix, 0));
    }
}

// The points a new item selects are counted back from the newest: the first list the newest, the
// second the one before it.
EditorChoice WidgetEditorPlan::PointChoices(const Component& component)
{
    // An item without a name is a new one and wants no stored point, so its selection falls to the
    // newest offered.
    PointOffer offer(m_item->Name.empty() ? std::string() : m_item->GetPointParam(component.Name));
    for (const std::string& name : OfferedPoints()) offer.Offer(name);
    EditorChoice choice = offer.Choice();
    if (!offer.Found()) {
        // With Start, A, B, C offered and nothing found, the first list selects C at 3, the second
        // B at 2 and the fourth Start at 0. A fifth has none left and gets -1, whose empty text
        // CheckValues refuses.
        choice.selection -= m_pointListsFilled;
        if (choice.selection < 0) choice.selection = -1;
    }
    // Lists whose stored point was found are counted too, so a later list without one still steps
    // back past them.
    ++m_pointListsFilled;
    return choice;
}

// "Start", then for a measurement every point of the project; for a point those usable from the
// earlier pieces and the current style's own up to the point itself, without logic points.
std::vector<std::string> WidgetEditorPlan::OfferedPoints() const
{
    std::vector<std::string> names{kStartKind};
    const LoomwiseDataClass* project = ProjectIfAny();
    if (!project) return names;
    if (!m_isPoint) {
        for (const PieceType* piece : project->Pieces) {
            if (!piece) continue;
            // StyleAt ends the loop by giving null for the first index without a style.
            for (int n = 0; StyleTree* style = piece->StyleAt(n, false); ++n)
                for (const pMacPointType& point : style->Data.Points)
                    if (point) names.push_back(point->Name);
        }
        return names;
    }
    StyleTree* style = project->CurrentStyle();
    if (!style) return names;
    std::vector<pMacPointType> points;
    for (AllPointIter it(style, false); it.IsValid(); it.Next()) points.push_back(it.Get());
    // The style's own points come after the earlier pieces' points, so stopping at the edited
    // point cuts off only what follows it.
    for (const pMacPointType& point : style->Data.Points) points.push_back(point);
    for (const pMacPointType& point : points) {
        // Start is skipped because it already heads the list.
        if (!point || point->IsIf() || point->Name == kStartKind) continue;
        if (point->Name == m_item->Name) break;  // a point offers only the points before itself
        names.push_back(point->Name);
    }
    return names;
}

EditorChoice WidgetEditorPlan::MeasureChoices(const std::string& key) const
{
    // An unnamed item wants an empty name, which normally matches no measurement and so selects
    // the first entry.
    const std::string value = m_item->Name.empty() ? std::string() : m_item->GetMeasureParam(key);
    EditorChoice choice;
    if (const LoomwiseDataClass* project = ProjectIfAny())
        for (const pMeasureType& measure : project->Measurements)
            if (measure) choice.entries.push_back(measure->Name);
    const auto found = std::find(choice.entries.begin(), choice.entries.end(), value);
    if (found != choice.entries.end())
        choice.selection = static_cast<int>(found - choice.entries.begin());
    else if (!choice.entries.empty())
        choice.selection = 0;
    return choice;
}

EditorChoice WidgetEditorPlan::StringChoices(const Component& component) const
{
    const std::string value = m_item->GetStringParam(component.Name);
    EditorChoice choice;
    // A component without a string list gets no entries and keeps the selection that EditorChoice
    // starts with.
    if (const StringListElement* element = FindByName(m_definition->StringListHash, component.Name))
        for (const std::string* text : element->Choices)
            if (text) choice.entries.push_back(*text);
    const auto found = std::find(choice.entries.begin(), choice.entries.end(), value);
    if (found != choice.entries.end())
        choice.selection = static_cast<int>(found - choice.entries.begin());
    else if (!choice.entries.empty())
        choice.selection = 0;
    return choice;
}

bool WidgetEditorPlan::IsNumberEdit(const Component& component, int control)
{
    return Is(component, kVarBoxComponent) && (control == 3 || control == 6);
}

void WidgetEditorPlan::BuildTabOrder()
{
    for (size_t i = 0; i < m_sorted.size(); ++i) {
        const Component& c = *m_sorted[i];
        const int index = static_cast<int>(i);
        if (Is(c, kPointListComponent) || Is(c, kCheckBoxComponent) || Is(c, kMeasureListComponent) ||
            Is(c, kConstantComponent) || Is(c, kStringComponent)) {
            // A component planned without controls gets no tab stop, since index 0 would name
            // nothing.
            if (!c.Controls.empty()) m_tabOrder.push_back({index, 0});
        } else if (Is(c, kVarBoxComponent) && c.Controls.size() >= 7) {
            for (int control : {1, 3, 6}) m_tabOrder.push_back({index, control});
        }
    }
}

void WidgetEditorPlan::FindUseParent()
{
    // Measurements leave here, which also makes the cast to MacPointType below valid.
    if (!m_isPoint) return;
    const LoomwiseDataClass* project = ProjectIfAny();
    const StyleTree* parent = project ? StyleTree::FindParent(project->CurrentStyle()) : nullptr;
    // Following the parent is possible only if the parent style has a point of the same name;
    // otherwise the stored flag is not shown.
    m_useParentEnabled = parent && parent->FindPoint(m_item->Name);
    if (m_useParentEnabled) m_initial.useParent = static_cast<const MacPointType&>(*m_item).UseParent;
}

EditorEnabling WidgetEditorPlan::EnablingFor(bool useParentTicked) const
{
    const bool enabled = !useParentTicked;
    EditorEnabling states;
    states.name = enabled && !NameLocked();
    states.memo = enabled;
    states.values = enabled;
    const bool anyVarBox =
        std::any_of(m_sorted.begin(), m_sorted.end(), [](const auto& c) { return Is(*c, kVarBoxComponent); });
    // The Change button never comes back once the caller disabled it.
    states.changeButton = ChangeAllowed() && (!anyVarBox || enabled);
    return states;
}

bool WidgetEditorPlan::CheckValues(const EditorValues& values) const
{
    if (!m_item || values.name.empty()) return false;
    // The item's unchanged name passes without being asked about, as only a new name has to be
    // acceptable.
    if (values.name != m_item->Name && !m_item->IsNameAcceptable(values.name)) return false;
    for (size_t i = 0; i < m_sorted.size(); ++i) {
        const Component& c = *m_sorted[i];
        // Needs a text list for every sorted component, in the same order; point lists and
        // constants must have at least one text in theirs.
        const std::vector<std::string>& texts = values.texts[i];
        if (Is(c, kPointListComponent)) {
            if (TrimBlank(texts[0]).empty()) return false;
            for (size_t j = 0; j < m_sorted.size(); ++j) {
                const Component& other = *m_sorted[j];
                if (j == i || !Is(other, kPointListComponent)) continue;
                // One of the two components allowing duplicates is enough; only when neither does
                // are two lists with the same point refused.
                if (c.AllowDuplicatePoint || other.AllowDuplicatePoint) continue;
                if (texts[0] == values.texts[j][0]) return false;
            }
        } else if (Is(c, kConstantComponent)) {
            const std::optional<double> number = ParseDouble(texts[0]);
            // Text that is no number is always refused, but 0 only where the component forbids it.
            if (!number || (*number == 0 && c.NeverZero)) return false;
        } else if (Is(c, kVarBoxComponent) && texts.size() >= 7) {
            if (!ReadsAsNumber(texts[3]) || !ReadsAsNumber(texts[6])) return false;
        }
    }
    return true;
}

bool WidgetEditorPlan::WriteBack(const EditorValues& values) const
{
    LoomwiseRoot& item = *m_item;
    // Compared before Rename, while the item still has its old name; the answer tells the caller
    // whether the name changed.
    const bool renamed = values.name != item.Name;
    item.Rename(values.name);
    item.Memo = values.memo;
    if (m_isPoint) static_cast<MacPointType&>(item).UseParent = values.useParent;
    // Makes one pass over the sorted components for each kind, so the values are stored kind by
    // kind in the order of the calls below, not in display order.
    auto each = [&](const std::string& kind, auto write) {
        for (size_t i = 0; i < m_sorted.size(); ++i)
            if (Is(*m_sorted[i], kind)) write(*m_sorted[i], i);
    };
    each(kVarBoxComponent, [&](const Component& c, size_t i) {
        const std::vector<std::string>& texts = values.texts[i];
        // Components with fewer than seven controls were given no values by PrepareComponent, so
        // nothing is stored for them.
        if (texts.size() < 7) return;
        item.SetMeasVarMeasure(c.Name, texts[1]);
        item.SetMeasVarDivisor(c.Name, NumberOf(texts[3]));
        item.SetMeasVarOffset(c.Name, NumberOf(texts[6]));
    });
    each(kPointListComponent,
         [&](const Component& c, size_t i) { item.SetPointParam(c.Name, values.texts[i][0]); });
    each(kStringComponent,
         [&](const Component& c, size_t i) { item.SetStringParam(c.Name, values.texts[i][0]); });
    each(kMeasureListComponent,
         [&](const Component& c, size_t i) { item.SetMeasureParam(c.Name, values.texts[i][0]); });
    // Stored as 1 or 0, which PrepareComponent reads back as ticked for anything but 0.
    each(kCheckBoxComponent,
         [&](const Component& c, size_t i) { item.SetConstant(c.Name, values.checked[i] ? 1.0 : 0.0); });
    each(kConstantComponent,
         [&](const Component& c, size_t i) { item.SetConstant(c.Name, NumberOf(values.texts[i][0])); });
    return renamed;
}

}  // namespace lw
