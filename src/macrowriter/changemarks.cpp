// Change marks after an edit: the edited point or measurement and everything that depends on it are
// marked for evaluation again, and the objects at marked points become pending.
#include "macrowriter/buffereddrawing.h"

#include "model/display.h"
#include "model/objects.h"
#include "model/project.h"

#include <vector>

namespace lw {

namespace {

// One item being marked: a point or a measurement, and how far its walk over the dependants got.
struct MarkFrame {
    LoomwiseRoot* item;
    bool isPoint;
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
        m_stack.push_back(MarkFrame{&item, isPoint});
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

    void Step()
    {
        MarkFrame& frame = m_stack.back();
        const std::string& name = frame.item->Name;
        while (frame.pointsDone < m_points.size()) {
            MacPointType* point = m_points[frame.pointsDone++].get();
            const NameList* list = point ? PointDependencies(*point, frame.isPoint) : nullptr;
            if (list && list->Contains(name)) return Enter(*point, true);  // frame may move: stop here
        }
        while (frame.measuresDone < m_measures.size()) {
            const size_t n = frame.measuresDone++;
            MeasureType* measure = m_measures[n].get();
            const NameList* list = measure ? MeasureDependencies(n, frame.isPoint) : nullptr;
            if (list && list->Contains(name)) return Enter(*measure, false);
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

void BufferedDrawing::MarkObjectsOfChangedPoints(StyleTree& style)
{
    for (ObjectType* object : style.Data.Objects) {
        if (!object) continue;
        for (const ConnectionType* vertex : object->Connections) {
            const pMacPointType point = vertex ? style.FindPoint(vertex->PointName) : nullptr;
            if (point && point->ChangeMark != 0) object->ChangeMark = true;
        }
    }
}

}  // namespace lw
