// Change marks after an edit: the edited point or measurement and everything that depends on it are
// marked for evaluation again, and the objects at marked points become pending. A name that a logic
// step's result places counts as a point of that step: the step is marked when what its results read
// changes, and what reads the names it places is marked with it.
#include "macrowriter/buffereddrawing.h"

#include "foundation/regexp.h"
#include "model/definitions.h"
#include "model/display.h"
#include "model/objects.h"
#include "model/project.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace lw {

namespace {

// What the results of a logic step read (the points and measurements named by their code, by their
// kinds' parameters and by the conditions of steps within them) and the names of the points they place.
struct ResultUse {
    std::vector<std::string> points;
    std::vector<std::string> measures;
    std::vector<std::string> placed;
};

bool Holds(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The references of code, as the dependency analysis reads them.
void AddReferences(const std::string& code, const std::string& own, ResultUse& use)
{
    for (RegularExp points("@Point\\[(.*?)]*\\]", code); points.Matched();)
        if (std::string name = points.NextMatch(); name != own) use.points.push_back(std::move(name));
    for (RegularExp measures("@Measure\\[(.*?)\\]", code); measures.Matched();)
        if (std::string name = measures.NextMatch(); name != kNoneName)
            use.measures.push_back(std::move(name));
}

void AddParameters(const LoomwiseRoot& item, ResultUse& use)
{
    for (const StringElement* element : item.Points)
        if (element && !element->value.empty() && element->key != "Name" && element->value != item.Name)
            use.points.push_back(element->value);
    for (const StringElement* element : item.Measures)
        if (element && !element->value.empty() && element->value != kNoneName)
            use.measures.push_back(element->value);
}

// The True results, then the False ones; the results of a step within them after that step.
void AddResults(const MacPointType& step, ResultUse& use)
{
    for (const LWList<LoomwiseRoot>* results : {&step.True, &step.False})
        for (const pLoomwiseRoot& item : *results) {
            if (!item) continue;
            AddParameters(*item, use);
            if (item->IsMeasure()) continue;
            const auto& point = static_cast<const MacPointType&>(*item);
            use.placed.push_back(point.Name);
            if (point.GetType() == kCodeKind) AddReferences(point.CodeData, point.Name, use);
            if (!point.IsIf()) continue;
            AddReferences(point.ConditionCode(true) + "\n" + point.ConditionCode(false), point.Name, use);
            AddResults(point, use);
        }
}

// The names of the points that the step's results place, those of a step within them after it.
void AddPlaced(const MacPointType& step, std::unordered_set<std::string>& placed)
{
    for (const LWList<LoomwiseRoot>* results : {&step.True, &step.False})
        for (const pLoomwiseRoot& item : *results) {
            if (!item || item->IsMeasure()) continue;
            const auto& point = static_cast<const MacPointType&>(*item);
            placed.insert(point.Name);
            if (point.IsIf()) AddPlaced(point, placed);
        }
}

// Empty for a point that is no logic step.
ResultUse ResultUseOf(const MacPointType* point)
{
    ResultUse use;
    if (point && point->IsIf()) AddResults(*point, use);
    return use;
}

// One item being marked: a point or a measurement, and how far its walk over the dependants got.
struct MarkFrame {
    LoomwiseRoot* item;
    bool isPoint;
    // What a dependant depends on: the item's name, and for a logic step the names its results place.
    std::vector<std::string> names;
    size_t pointsDone = 0;    // points of the style looked at
    size_t measuresDone = 0;  // measurements of the project looked at
};

// Marks the item, then walks the points of the style and the measurements of the project that
// depend on it, marking each in turn before going on (depth first). A marked item is never walked
// again, so the walk ends after at most one frame per item of the style and the project.
class ChangeMarker {
public:
    ChangeMarker(BufferedDrawing& drawing, StyleTree& style)
        : m_drawing(drawing),
          m_points(style.Data.Points.begin(), style.Data.Points.end()),
          m_measures(drawing.project().Measurements.begin(), drawing.project().Measurements.end()),
          m_style(style)
    {
        for (const pMeasureType& measure : m_measures)
            m_measureRecords.push_back(measure ? drawing.FindMeasure(measure->Name) : nullptr);
        for (const pMacPointType& point : m_points) m_uses.push_back(ResultUseOf(point.get()));
    }

    void Mark(LoomwiseRoot& item, bool isPoint)
    {
        Enter(item, isPoint);
        while (!m_stack.empty()) Step();
    }

private:
    void Enter(LoomwiseRoot& item, bool isPoint)
    {
        if (item.ChangeMark == 1) return;
        item.ChangeMark = 1;
        if (isPoint) {
            BufferedPoint* record = m_drawing.PointList->Find(item.Name);
            if (!record) return;
            record->written = false;
        } else if (!m_drawing.FindMeasure(item.Name)) {
            return;
        }
        MarkFrame frame{&item, isPoint, {item.Name}};
        if (isPoint) {
            const ResultUse use = ResultUseOf(static_cast<const MacPointType*>(&item));
            for (const std::string& placed : use.placed)
                if (!Holds(frame.names, placed)) frame.names.push_back(placed);
        }
        m_stack.push_back(std::move(frame));
    }

    // Which list of a dependant's record must hold the item's name.
    const NameList* PointDependencies(const MacPointType& point, bool itemIsPoint) const
    {
        const BufferedPoint* record = m_drawing.PointList->Find(point.Name);
        if (!record) return nullptr;
        return itemIsPoint ? &record->points() : &record->measures;
    }
    const NameList* MeasureDependencies(size_t n, bool itemIsPoint) const
    {
        const BufferedMeasure* record = m_measureRecords[n];
        if (!record) return nullptr;
        return itemIsPoint ? &record->points : &record->measures;
    }

    // Whether the n-th point of the style depends on the frame's item: its record lists a name of the
    // frame, or a result of it (a logic step) reads one.
    bool PointDependsOn(size_t n, const MarkFrame& frame) const
    {
        const MacPointType* point = m_points[n].get();
        if (!point) return false;
        const NameList* list = PointDependencies(*point, frame.isPoint);
        const std::vector<std::string>& reads = frame.isPoint ? m_uses[n].points : m_uses[n].measures;
        return std::any_of(frame.names.begin(), frame.names.end(), [&](const std::string& name) {
            return (list && list->Contains(name)) || Holds(reads, name);
        });
    }
    bool MeasureDependsOn(size_t n, const MarkFrame& frame) const
    {
        const NameList* list = m_measures[n] ? MeasureDependencies(n, frame.isPoint) : nullptr;
        return list && std::any_of(frame.names.begin(), frame.names.end(),
                                   [&](const std::string& name) { return list->Contains(name); });
    }

    void Step()
    {
        MarkFrame& frame = m_stack.back();
        while (frame.pointsDone < m_points.size()) {
            const size_t n = frame.pointsDone++;
            if (PointDependsOn(n, frame)) return Enter(*m_points[n], true);  // frame may move: stop here
        }
        while (frame.measuresDone < m_measures.size()) {
            const size_t n = frame.measuresDone++;
            if (MeasureDependsOn(n, frame)) return Enter(*m_measures[n], false);
        }
        Finish(frame);
        m_stack.pop_back();
    }

    void Finish(const MarkFrame& frame)
    {
        if (!frame.isPoint)  // the points a changed measurement takes as input
            for (const StringElement* element : frame.item->Points)
                if (element)
                    if (const pMacPointType input = m_style.FindPoint(element->value)) input->ChangeMark = 2;
        m_drawing.MarkObjectsOfChangedPoints(m_style);
    }

    BufferedDrawing& m_drawing;
    std::vector<pMacPointType> m_points;
    std::vector<pMeasureType> m_measures;
    std::vector<const BufferedMeasure*> m_measureRecords;  // in step with m_measures
    std::vector<ResultUse> m_uses;                         // in step with m_points
    StyleTree& m_style;
    std::vector<MarkFrame> m_stack;
};

}  // namespace

void BufferedDrawing::MarkPointChanged(StyleTree& style, MacPointType& point)
{
    ForgetKeptAnalyses();
    ChangeMarker(*this, style).Mark(point, true);
}

void BufferedDrawing::MarkMeasureChanged(StyleTree& style, MeasureType& measure)
{
    ForgetKeptAnalyses();
    ChangeMarker(*this, style).Mark(measure, false);
}

// A vertex at a name that a marked logic step's result places lies at a marked point too.
void BufferedDrawing::MarkObjectsOfChangedPoints(StyleTree& style)
{
    std::unordered_set<std::string> placed;
    for (const pMacPointType& step : style.Data.Points)
        if (step && step->ChangeMark != 0 && step->IsIf()) AddPlaced(*step, placed);
    for (ObjectType* object : style.Data.Objects) {
        if (!object) continue;
        for (const ConnectionType* vertex : object->Connections) {
            if (!vertex) continue;
            const pMacPointType point = style.FindPoint(vertex->PointName);
            if ((point && point->ChangeMark != 0) || placed.contains(vertex->PointName))
                object->ChangeMark = true;
        }
    }
}

}  // namespace lw
