// Point lists made when asked: the steps of an analysis that read only lists it emptied itself (or
// empty ones) are recorded instead of walked, and taken again from empty lists when a list is asked for.
#include "macrowriter/buffereddrawing.h"

#include <algorithm>

namespace lw {

void BufferedDrawing::ClearPointList(BufferedPoint& record)
{
    NoteWrite(record.id);
    record.listAsItStands().Clear();
    record.pendingAdds = false;
    if (m_recording) {
        m_recording->steps.emplace_back(record.id, -1);
        record.pending = m_recording;
    } else {
        record.pending.reset();
    }
}

// Whether the step may wait: it extends a list that the running analysis emptied, from a list that
// the analysis emptied too, or one that is empty (and stays so, as no step of the analysis changes a
// list it did not empty).
bool BufferedDrawing::Defers(const BufferedPoint& record, int dependency) const
{
    if (record.pending != m_recording) return false;
    const BufferedPoint* read = PointList->FindId(dependency);
    if (!read || read->pending == m_recording) return true;
    return read->pending ? !read->pendingAdds : read->listAsItStands().empty();
}

// The analysis's steps taken again on records of their own, whose lists then replace the lists that
// are still the analysis's to make.
void BufferedDrawing::MakePendingLists(PendingAnalysis& analysis)
{
    BufferedPointList replay(RecordNames);
    for (const auto& [id, dependency] : analysis.steps) {
        BufferedPoint& record = replay.FindOrAdd(RecordNames.Name(id));
        if (dependency < 0)
            record.listAsItStands().Clear();
        else
            AddPointDependencyIn(replay, record, dependency);
    }
    for (const auto& [id, dependency] : analysis.steps) {
        BufferedPoint* record = dependency < 0 ? PointList->FindId(id) : nullptr;
        if (!record || record->pending.get() != &analysis) continue;
        const NameList& made = replay.FindId(id)->listAsItStands();
        NameList& list = record->listAsItStands();
        list.Clear();
        list.Reserve(made.size());
        for (const int added : made.IdsAdded()) list.AddNewId(added);
        record->closedIn = 0;
        record->expansionIn = 0;
        record->expansion.clear();
        record->pendingAdds = false;
        record->pending.reset();
    }
    for (size_t n = 0; n < replay.size(); ++n) replay.at(n).listAsItStands().Clear();
}

void BufferedDrawing::MakeAllPendingLists()
{
    std::vector<std::shared_ptr<PendingAnalysis>> waiting;
    for (const std::weak_ptr<PendingAnalysis>& each : m_pendingAnalyses)
        if (std::shared_ptr<PendingAnalysis> analysis = each.lock()) waiting.push_back(std::move(analysis));
    m_pendingAnalyses.clear();
    m_pendingListing = NewPendingListing();
    for (const std::shared_ptr<PendingAnalysis>& analysis : waiting) MakePendingLists(*analysis);
}

void BufferedDrawing::StartRecording()
{
    // The analyses that are gone are swept out once the list has doubled since the last sweep: the
    // whole project's analysis starts one recording per style, and a sweep at each start would cost
    // the square of the styles.
    if (m_pendingAnalyses.size() >= 2 * m_pendingSweptSize) {
        std::erase_if(m_pendingAnalyses,
                      [](const std::weak_ptr<PendingAnalysis>& each) { return each.expired(); });
        m_pendingSweptSize = std::max<size_t>(m_pendingAnalyses.size(), 8);
    }
    m_recording = std::make_shared<PendingAnalysis>();
    ListPending(m_recording);
}

uint64_t BufferedDrawing::NewPendingListing()
{
    static uint64_t listings = 0;
    return ++listings;
}

// A swept analysis has expired: none that lives leaves the list but by emptying it.
void BufferedDrawing::ListPending(const std::shared_ptr<PendingAnalysis>& analysis)
{
    analysis->listedIn = m_pendingListing;
    m_pendingAnalyses.push_back(analysis);
}

void BufferedDrawing::MakeListOf(BufferedPoint& record)
{
    const std::shared_ptr<PendingAnalysis> analysis = record.pending;  // kept while its lists are made
    if (analysis) MakePendingLists(*analysis);
}

}  // namespace lw
