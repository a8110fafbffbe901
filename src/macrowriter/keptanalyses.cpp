// The records of a style's points kept from the generation's first analysis for the analysis of the style
// as its functions are written, where analysing it again would make the same records.
//
// An analysis of a style resets the records of the style's points before it reads any of them, so what
// it makes of them depends only on the style, on its own logic loops and on the records it reads without
// resetting them first. The first analysis notes, for every style, the records it reset, those it read
// unreset and those it changed otherwise. A style whose analysis showed no message, met no logic loop of
// another style, changed no record other than those it reset and read no record unreset that another
// analysis changed, would make the same records again: they are kept as it made them and put back in
// place of analysing it again (a points list still to be made keeps the steps that make it).
#include "macrowriter/buffereddrawing.h"

#include "model/definitions.h"
#include "model/project.h"

#include <algorithm>
#include <span>

namespace lw {

void BufferedDrawing::AnalyseStyleForWriting(StyleTree& style)
{
    const auto found = m_kept.styles.find(&style);
    KeptStyle* kept = nullptr;
    if (found != m_kept.styles.end()) {
        kept = &m_kept.kept[static_cast<size_t>(found->second)];
        m_kept.styles.erase(found);  // put back once at most
    }
    if (ReuseStyleAnalyses && m_generating && kept && !kept->refused) {
        KeepStyleRecords(style, *kept);
        ++StylesKept;
    } else {
        ClearStyleRecords(style);
        AnalyseStyleRecords(style);
    }
    if (kept) *kept = KeptStyle();
    m_measureKeysCurrent = false;
}

// Makes again what an analysis of the style makes besides the records of its points: the style's logic
// loops and the measurement records (whose points lists take the logic points that hold a measurement
// first); the records of the points are put back as the first analysis left them.
void BufferedDrawing::KeepStyleRecords(StyleTree& style, KeptStyle& kept)
{
    JumpList.Clear();
    RebuildMeasureRecords();
    const std::vector<pMacPointType> points(style.Data.Points.begin(), style.Data.Points.end());
    for (const pMacPointType& point : points)
        if (point) AnalyseLoop(style, *point);
    RestoreKept(kept);
    for (const pMacPointType& point : points) {
        if (!point || point->GetType() != kIfKind) continue;
        for (const LWList<LoomwiseRoot>* items : {&point->True, &point->False})
            for (const pLoomwiseRoot& item : *items)
                if (item && item->IsMeasure())
                    if (BufferedMeasure* record = FindMeasure(item->Name)) record->points.Add(point->Name);
    }
    AnalyseMeasures();
}

void BufferedDrawing::RestoreKept(const KeptStyle& kept)
{
    std::vector<std::shared_ptr<PendingAnalysis>> steps;  // those the lists still to be made wait for
    for (const KeptRecord& entry : kept.records) {
        BufferedPoint* record = PointList->FindId(entry.id);
        if (!record) continue;  // records are never removed
        NameList& list = record->listAsItStands();
        list.Clear();
        record->closedIn = 0;
        record->expansionIn = 0;
        record->expansion.clear();
        record->pending = entry.pending;
        record->pendingAdds = entry.pendingAdds;
        if (entry.pending && std::find(steps.begin(), steps.end(), entry.pending) == steps.end())
            steps.push_back(entry.pending);
        const int* const points = kept.names.data() + entry.first;
        const int* const measures = points + entry.points;
        list.Reserve(entry.points);
        for (const int id : std::span(points, entry.points)) list.AddNewId(id);
        record->measures.Clear();
        for (const int id : std::span(measures, entry.measures)) record->measures.AddNewId(id);
        record->code.clear();
        record->written = false;
        record->point = entry.point;
    }
    for (const std::shared_ptr<PendingAnalysis>& analysis : steps)
        if (analysis->listedIn != m_pendingListing) ListPending(analysis);
}

void BufferedDrawing::StartKeeping(const StyleTree& style)
{
    const auto [at, added] = m_kept.styles.try_emplace(&style, static_cast<int>(m_kept.kept.size()));
    if (added) m_kept.kept.emplace_back();
    m_kept.current = at->second;
    if (!added) RefuseKeeping();  // a style met twice is analysed again each time
    m_kept.firstJump = JumpList.size();
}

// Takes a copy of the records the style's analysis reset, as it left them.
void BufferedDrawing::EndKeeping()
{
    KeptStyle& kept = m_kept.kept[static_cast<size_t>(m_kept.current)];
    m_kept.current = KeptAnalyses::kNone;
    if (kept.refused) return;
    std::sort(kept.reset.begin(), kept.reset.end());
    kept.reset.erase(std::unique(kept.reset.begin(), kept.reset.end()), kept.reset.end());
    kept.records.reserve(kept.reset.size());
    size_t names = 0;
    for (const int id : kept.reset) {
        const BufferedPoint* record = PointList->FindId(id);
        names += record->listAsItStands().size() + record->measures.size();
    }
    kept.names.reserve(names);
    for (const int id : kept.reset) {
        const BufferedPoint* record = PointList->FindId(id);
        KeptRecord& entry = kept.records.emplace_back();
        entry.id = id;
        entry.point = record->point;
        entry.pending = record->pending;
        entry.pendingAdds = record->pendingAdds;
        const std::vector<int>& points = record->listAsItStands().IdsAdded();
        const std::vector<int>& measures = record->measures.IdsAdded();
        entry.first = kept.names.size();
        entry.points = points.size();
        entry.measures = measures.size();
        kept.names.insert(kept.names.end(), points.begin(), points.end());
        kept.names.insert(kept.names.end(), measures.begin(), measures.end());
    }
    kept.reset = std::vector<int>();
}

// Refuses the styles that read a record unreset that another analysis changed; the notes by name go.
void BufferedDrawing::FinishKeeping()
{
    for (const auto& [style, id] : m_kept.reads) {
        const int writer = m_kept.writer[static_cast<size_t>(id)];
        if (writer != KeptAnalyses::kNone && writer != style) {
            KeptStyle& kept = m_kept.kept[static_cast<size_t>(style)];
            kept.refused = true;
            kept.records = std::vector<KeptRecord>();
            kept.names = std::vector<int>();
        }
    }
    m_kept.writer = std::vector<int>();
    m_kept.resetBy = std::vector<int>();
    m_kept.readBy = std::vector<int>();
    m_kept.reads = std::vector<std::pair<int, int>>();
}

void BufferedDrawing::ForgetKeptAnalyses()
{
    m_kept = KeptAnalyses();
}

void BufferedDrawing::RefuseKeeping()
{
    if (m_kept.current >= 0) m_kept.kept[static_cast<size_t>(m_kept.current)].refused = true;
}

void BufferedDrawing::GrowKeeping(int id)
{
    const size_t needed = std::max(static_cast<size_t>(id) + 1, RecordNames.size());
    if (m_kept.writer.size() >= needed) return;
    m_kept.writer.resize(needed, KeptAnalyses::kNone);
    m_kept.resetBy.resize(needed, KeptAnalyses::kNone);
    m_kept.readBy.resize(needed, KeptAnalyses::kNone);
}

// The analysis resets the record of one of its style's points (before it clears it).
void BufferedDrawing::NoteReset(int id)
{
    const int current = m_kept.current;
    if (current < 0 || id < 0) return;
    GrowKeeping(id);
    const auto at = static_cast<size_t>(id);
    if (m_kept.readBy[at] == current) RefuseKeeping();  // it read the record as it was before
    m_kept.resetBy[at] = current;
    int& writer = m_kept.writer[at];
    writer = writer == KeptAnalyses::kNone || writer == current ? current : KeptAnalyses::kMany;
    m_kept.kept[static_cast<size_t>(current)].reset.push_back(id);
}

// The analysis reads the record of the name (or finds that it has none).
void BufferedDrawing::NoteRead(int id)
{
    const int current = m_kept.current;
    if (current < 0 || id < 0) return;
    GrowKeeping(id);
    const auto at = static_cast<size_t>(id);
    if (m_kept.resetBy[at] == current || m_kept.readBy[at] == current) return;
    m_kept.readBy[at] = current;
    m_kept.reads.emplace_back(current, id);
}

// The analysis changes the record of the name: one that it did not reset refuses the style.
void BufferedDrawing::NoteWrite(int id)
{
    const int current = m_kept.current;
    if (current < 0 || id < 0) return;
    GrowKeeping(id);
    const auto at = static_cast<size_t>(id);
    if (m_kept.resetBy[at] == current) return;
    RefuseKeeping();
    int& writer = m_kept.writer[at];
    writer = writer == KeptAnalyses::kNone || writer == current ? current : KeptAnalyses::kMany;
}

// The analysis takes the names of a logic loop: one of another style refuses it.
void BufferedDrawing::NoteJump(const BufferedJump& jump)
{
    if (m_kept.current < 0) return;
    for (size_t n = m_kept.firstJump; n < JumpList.size(); ++n)
        if (&JumpList.at(n) == &jump) return;
    RefuseKeeping();
}

}  // namespace lw
