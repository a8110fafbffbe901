// A new measurement or point of a widget kind, made, edited and added to the project.
#include "ui/newitems.h"

#include "model/definitions.h"
#include "model/display.h"
#include "model/measures.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"
#include "ui/mainwindowservices.h"

#include <limits>

namespace lw {

namespace {

// Makes a measurement or point, has it edited through the display facade and adds it to the model,
// then asks the main window, if there is one, to refresh. The two Add functions keep a new item
// outside the model until its editor is accepted and its name is filled, so a refusal needs no
// undoing. The static kind and the inserted point work the other way: they are named and placed
// first, and the inserted point is taken out again when it does not stay.
StyleTree* CurrentStyleIfAny()
{
    const LoomwiseDataClass* project = ProjectIfAny();
    return project ? project->CurrentStyle() : nullptr;
}

}  // namespace

bool AddMeasureOfDefinition(DefinitionClass* definition)
{
    if (!definition || !theDisplay || !CurrentStyleIfAny()) return false;
    // The current style found above proves that a project exists here.
    LoomwiseDataClass* project = GetProject();
    if (definition->Type == kStaticKind) {
        // The tables are opened by name, so the measurement must be named and in the project
        // first. What happens in them does not change the result, which is true.
        const std::string name = project->UniqueMeasureName("New");
        const pMeasureType measure = MakeMeasure(name, "0", kStaticKind);
        project->AddMeasure(measure);
        if (MainWindowServices* main = MainWindow()) main->RefreshAfterMeasureChange(measure);
        theDisplay->EditMeasureTables(name);
        return true;
    }
    const pMeasureType measure = MakeMeasure("", "0", definition->Type);
    // A change of kind accepts without an OK: only a named measurement enters the project.
    if (!theDisplay->EditItemWithDefinition(false, measure, definition, 0, 0) || measure->Name.empty())
        return false;
    project->AddMeasure(measure);
    if (MainWindowServices* main = MainWindow()) main->RefreshAfterMeasureChange(measure);
    return true;
}

bool AddPointOfDefinition(DefinitionClass* definition, StyleTree* style)
{
    if (!definition || !theDisplay || definition->Type == kStartKind) return false;
    if (!style) style = CurrentStyleIfAny();
    if (!style) return false;
    const pMacPointType point = MakePoint(definition->Type);
    // The blank name makes the test below tell whether the editor gave one.
    point->SetNameRaw("");
    if (!theDisplay->EditItemWithDefinition(false, point, definition, 0, 0) || point->Name.empty())
        return false;
    style->AppendPoint(point);
    style->AddPointToSubtree(*point, nullptr, false);
    if (MainWindowServices* main = MainWindow()) main->RefreshAfterPointChange(point);
    return true;
}

InsertedPoint InsertPointOfChosenKind(LWDisplay& display, StyleTree& style, const pMacPointType& reference)
{
    // Unlike in AddPointOfDefinition, the point stands in the style while its kind is chosen, so
    // each way out below either removes it or keeps it.
    const pMacPointType point = MakePoint(kStartKind);
    point->SetType(kCordKind, false);
    point->X = point->Y = std::numeric_limits<double>::quiet_NaN();
    style.InsertPointAfter(point, reference);
    point->SetNameRaw(GetProject()->UniquePointName("New"));
    if (!display.ChangePointMethod(point, 0)) {
        style.RemovePoint(point);
        return {};
    }
    if (point->IsIf() && !point->HasCondition()) {
        // The lookup by name must give this very object, so another point of the same name is not
        // removed in its place.
        if (style.FindPoint(point->Name) == point) style.RemovePoint(point);  // unless its editor did
        return {nullptr, true};
    }
    // Descendant styles get the point only now, so the removals above concern this style alone.
    style.AddPointToSubtree(*point, reference.get(), false);
    return {point, false};
}

}  // namespace lw
