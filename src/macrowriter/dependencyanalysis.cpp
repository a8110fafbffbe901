// Dependency analysis: the records of points and measurements, logic loops, and the change marks that
// an edit sets on everything depending on the edited item.
#include "macrowriter/buffereddrawing.h"
#include "macrowriter/codecaches.h"
#include "macrowriter/codereferences.h"

#include "foundation/quoted.h"
#include "model/definitions.h"
#include "model/display.h"
#include "model/iterators.h"
#include "model/objects.h"
#include "model/pointnames.h"
#include "model/project.h"

#include <algorithm>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace lw {

namespace {

void ShowMessage(const Message& text, const Message& caption)
{
    if (theDisplay) theDisplay->ShowMessage(text, caption);
}

// Said of a point name that has no record, unless some style holds the name (NameHeld, the one table):
// a name a logic step's result places has its own element, which the step writes, and a point renamed
// has its record once its style is analysed again.
void ShowMissingPoint(const std::string& name, const Message& text, const Message& caption)
{
    if (!NameHeld(*GetProject(), name)) ShowMessage(text, caption);
}

// Ends the recording of an analysis's steps when the analysis ends, also when it raises; the steps
// stay with the records whose lists they make.
class RecordingEnd {
public:
    explicit RecordingEnd(std::shared_ptr<PendingAnalysis>& recording) : m_recording(recording) {}
    ~RecordingEnd() { m_recording.reset(); }
    RecordingEnd(const RecordingEnd&) = delete;
    RecordingEnd& operator=(const RecordingEnd&) = delete;

private:
    std::shared_ptr<PendingAnalysis>& m_recording;
};

std::vector<pMacPointType> PointsOf(const StyleTree& style)
{
    return {style.Data.Points.begin(), style.Data.Points.end()};
}

}  // namespace

// Whether the measurements are those the records were made from, under the same names.
bool BufferedDrawing::SameMeasureKeys() const
{
    size_t n = 0;
    for (const pMeasureType& measure : project().Measurements) {
        if (!measure) continue;
        if (n == m_measureKeys.size() || m_measureKeys[n].first != measure.get() ||
            m_measureKeys[n].second != measure->Name)
            return false;
        ++n;
    }
    return n == m_measureKeys.size();
}

void BufferedDrawing::RebuildMeasureRecords()
{
    m_measureKeysCurrent = true;
    if (SameMeasureKeys() && m_measureKeys.size() == MeasureList->size()) {
        // The same measurements under the same names: fresh records are empty ones.
        for (auto& [key, record] : *MeasureList) {
            record->code.clear();
            record->written = false;
            record->points.Clear();
            record->measures.Clear();
        }
        return;
    }
    RecordNames.NoteListChange();  // new records, so the lists an index was made of are gone
    ++m_recordsMade;
    m_chain = ChainRecords();
    m_measureSteps.made = false;
    MeasureList->clear();
    m_measureByKey.clear();
    m_measureByName.reset();
    m_measureKeys.clear();
    for (const pMeasureType& measure : project().Measurements) {
        if (!measure) continue;
        m_measureKeys.emplace_back(measure.get(), measure->Name);
        const auto [at, added] =
            MeasureList->try_emplace(measure->Name, std::make_unique<BufferedMeasure>(RecordNames, measure));
        if (added) m_measureByKey.emplace(measure->Name, at->second.get());
    }
}

BufferedMeasure* BufferedDrawing::FindMeasureOf(const MeasureType& measure) const
{
    if (m_steadyScopes == 0) return FindMeasure(measure.Name);
    // Made in the same order each time, so that the hint holds from one evaluation to the next.
    BufferedMeasure* const* found = MeasuresByName().Find(measure.Name, measure.NameNumberHint);
    return found ? *found : nullptr;
}

const FirstByName<BufferedMeasure*>& BufferedDrawing::MeasuresByName() const
{
    if (!m_measureByName) {
        // The first record in key order whose measurement has the name, as the walk below finds it.
        m_measureByName = std::make_unique<FirstByName<BufferedMeasure*>>();
        m_measureByName->Reserve(MeasureList->size());
        for (const auto& [key, record] : *MeasureList)
            if (record->measurement) m_measureByName->Add(record->measurement->Name, record.get());
    }
    return *m_measureByName;
}

BufferedMeasure* BufferedDrawing::FindMeasure(const std::string& name) const
{
    if (m_steadyScopes > 0) {
        BufferedMeasure* const* found = MeasuresByName().Find(name);
        return found ? *found : nullptr;
    }
    // While an analysis or a generation runs nothing can have been renamed since the records were
    // made, so every record's key is its measurement's name and the key finds the only candidate.
    if (m_measureKeysCurrent || m_generating) {
        const auto found = m_measureByKey.find(name);
        if (found != m_measureByKey.end() && found->second->measurement &&
            found->second->measurement->Name == name)
            return found->second;
        if (m_generating) return nullptr;
    }
    // The current names are compared, so a renamed measurement is found before the next rebuild.
    for (const auto& [key, record] : *MeasureList)
        if (record->measurement && record->measurement->Name == name) return record.get();
    return nullptr;
}

void BufferedDrawing::MakeWaitingIndex()
{
    m_waiting.entries.clear();
    for (const auto& [key, record] : *MeasureList)
        if (record)
            for (const int id : record->points.IdsAdded()) m_waiting.entries.emplace_back(id, record.get());
    std::stable_sort(m_waiting.entries.begin(), m_waiting.entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_waiting.made = true;
    m_waiting.listChanges = RecordNames.ListChanges();
    m_waiting.records = MeasureList->size();
}

std::vector<BufferedMeasure*> BufferedDrawing::MeasuresWaitingFor(const std::string& pointName)
{
    std::vector<BufferedMeasure*> waiting;
    const int id = RecordNames.Find(pointName);
    if (id < 0) return waiting;  // no list holds a name without a number
    // In an evaluated chain the point records' lists change with every style's analysis, the measurement
    // records' only where logic points add to them.
    const bool intact = ChainMode() && m_chain.waitingIntact;
    if (!m_waiting.made || (!intact && m_waiting.listChanges != RecordNames.ListChanges()) ||
        m_waiting.records != MeasureList->size()) {
        MakeWaitingIndex();
        m_chain.waitingIntact = ChainMode() && m_chain.filled;
    }
    const auto first = std::lower_bound(m_waiting.entries.begin(), m_waiting.entries.end(), id,
                                        [](const auto& entry, int wanted) { return entry.first < wanted; });
    for (auto at = first; at != m_waiting.entries.end() && at->first == id; ++at)
        if (at->second->measurement) waiting.push_back(at->second);
    return waiting;
}

void BufferedDrawing::AnalyseDependencies()
{
    const bool keeping = std::exchange(m_keepAnalyses, false);
    ForgetKeptAnalyses();
    m_chain = ChainRecords();  // the whole pass leaves the records as it fills them
    RebuildMeasureRecords();
    m_measureKeysCurrent = true;
    const WholeAnalysis whole(m_whole);
    for (PieceType* piece : project().Pieces) {
        if (!piece) continue;
        const auto styles = StylesOfPiece(piece);
        for (StyleTree* style : *styles) {
            if (keeping) StartKeeping(*style);
            AnalyseStyleRecords(*style);
            if (keeping) EndKeeping();
        }
    }
    if (keeping) FinishKeeping();
    AnalyseMeasures();
    m_measureKeysCurrent = false;
}

BufferedDrawing::WholeAnalysis::WholeAnalysis(WholePass& pass) : m_pass(pass)
{
    m_pass = WholePass();
    m_pass.running = true;
}

BufferedDrawing::WholeAnalysis::~WholeAnalysis()
{
    m_pass = WholePass();
}

// Each style's analysis starts from empty measurement records. In the whole project's pass only what
// the previous style left in them is emptied: everything after the first style's filling, then just
// the records its logic points added to, as the measurements' own fillings between styles are left out.
void BufferedDrawing::FreshMeasureRecords(const StyleTree& style)
{
    if (ChainMode() && m_chain.filled) return FreshChainRecords(style);
    m_chain.touched.clear();
    if (!m_whole.running || m_whole.filled) {
        RebuildMeasureRecords();
        m_whole.filled = false;
        m_whole.touched.clear();
        return;
    }
    for (BufferedMeasure* record : m_whole.touched) {
        record->code.clear();
        record->written = false;
        record->points.Clear();
        record->measures.Clear();
    }
    m_whole.touched.clear();
}

// A style's analysis ends with the measurement records filled from the measurements. In the whole
// project's pass the next style empties them again and the pass fills them once it ends, so only the
// first style fills them (which gives the names their numbers in the same order as every style would).
void BufferedDrawing::FillMeasureRecords()
{
    if (m_whole.running && m_whole.styles++ > 0) return;
    if (ChainMode() && m_chain.filled) return FillChainRecords();
    AnalyseMeasures();
    m_whole.filled = m_whole.running;
    if (!ChainMode()) return;
    m_chain.filled = true;
    m_chain.all.clear();
    for (const auto& [key, record] : *MeasureList) m_chain.all.push_back(record.get());
}

// As RebuildMeasureRecords leaves the records for the style's analysis, the measurements being those the
// records were made from: the records that the last analysis's logic points added to, and those that the
// style's logic points add to (as ScanLogicItem finds them), emptied; every code and written flag cleared.
void BufferedDrawing::FreshChainRecords(const StyleTree& style)
{
    m_measureKeysCurrent = true;
    ClearMarkedMeasures();
    m_chain.refill.clear();
    const auto empty = [this](BufferedMeasure* record) {
        if (!record || !m_chain.refill.insert(record).second) return;
        m_chain.waitingIntact = false;
        record->points.Clear();
        record->measures.Clear();
    };
    for (BufferedMeasure* record : m_chain.touched) empty(record);
    m_chain.touched.clear();
    for (const pMacPointType& point : style.Data.Points) {
        if (!point || point->GetType() != kIfKind) continue;
        for (const LWList<LoomwiseRoot>* items : {&point->True, &point->False})
            for (const pLoomwiseRoot& item : *items)
                if (item && item->IsMeasure()) empty(FindMeasure(item->Name));
    }
}

// Every record's code and written flag cleared: those of the records marked since the last clearing, or,
// when the caches are off or the log gave up, of every record. Checked, every record is seen to be clear.
void BufferedDrawing::ClearMarkedMeasures()
{
    const auto clear = [](BufferedMeasure& record) {
        record.code.clear();
        record.written = false;
    };
    const CodeCacheMode mode = CodeCaches();
    const bool noted = m_chain.marked.ClearNoted(clear) && mode != CodeCacheMode::Off;
    if (noted && mode != CodeCacheMode::Checked) return;
    for (BufferedMeasure* record : m_chain.all) {
        if (noted && (record->written || !record->code.empty()))
            NoteCodeCacheFault("the record of measurement " +
                               (record->measurement ? record->measurement->Name : std::string()) +
                               " was marked without being noted");
        clear(*record);
    }
}

void BufferedDrawing::ForgetWrittenPoints()
{
    const auto clear = [](BufferedPoint& record) { record.written = false; };
    const CodeCacheMode mode = CodeCaches();
    const bool noted = m_writtenPoints.ClearNoted(clear) && mode != CodeCacheMode::Off;
    if (noted && mode != CodeCacheMode::Checked) return;
    for (size_t n = 0; n < PointList->size(); ++n) {
        BufferedPoint& record = PointList->at(n);
        if (noted && record.written)
            NoteCodeCacheFault("the record of point " + record.name +
                               " was marked written without being noted");
        clear(record);
    }
}

// The measurements' own names added again to the records emptied, in the order AnalyseMeasures adds them.
void BufferedDrawing::FillChainRecords()
{
    if (CodeCaches() == CodeCacheMode::Checked)
        for (BufferedMeasure* record : m_chain.touched)
            if (!m_chain.refill.count(record))
                NoteCodeCacheFault("a logic point added to the kept record of measurement " +
                                   (record->measurement ? record->measurement->Name : std::string()));
    if (m_chain.refill.empty()) return;
    if (!m_measureSteps.made) {
        AnalyseMeasures();  // makes the steps: fills every record, the refilled ones among them
        return;
    }
    for (const MeasureSteps::Entry& entry : m_measureSteps.entries) {
        if (!m_chain.refill.count(entry.record)) continue;
        for (const int id : entry.points) entry.record->points.AddId(id);
        for (const int id : entry.measures) entry.record->measures.AddId(id);
    }
}

void BufferedDrawing::AnalyseStyle(StyleTree& style)
{
    ForgetKeptAnalyses();
    AnalyseStyleRecords(style);
    m_measureKeysCurrent = false;
}

// The style's first point of the name, from an index of the style's points made on first need; the
// indexes last while one analysis runs, which changes no style.
pMacPointType BufferedDrawing::PointOfStyle(const StyleTree& style, const std::string& name)
{
    auto [at, added] = m_stylePoints.try_emplace(&style);
    if (added)
        for (const pMacPointType& point : style.Data.Points)
            if (point) at->second.try_emplace(point->Name, point);
    const auto found = at->second.find(name);
    return found == at->second.end() ? nullptr : found->second;
}

void BufferedDrawing::AnalyseStyleRecords(StyleTree& style)
{
    m_stylePoints.clear();
    FreshMeasureRecords(style);
    if (DeferPointLists) StartRecording();
    const RecordingEnd ending(m_recording);
    const std::vector<pMacPointType> points = PointsOf(style);
    for (const pMacPointType& point : points) {
        if (!point) continue;
        AnalyseLoop(style, *point);
        RecordDefiningPoint(style, point);
    }
    for (const pMacPointType& point : points)
        if (point) ScanPoint(*point);
    FillMeasureRecords();
    m_stylePoints.clear();
}

// A point whose "_Code" parameter names an earlier point T closes a loop from T to itself. The code
// opens a loop at the point of T's name and closes it at the point of the step's name, so a loop whose
// first or last name another point of the style holds as well (a point left with the name "Start", a
// name held twice) is no loop: its lines would open or close at the wrong point.
void BufferedDrawing::AnalyseLoop(StyleTree& style, const MacPointType& point)
{
    const std::string target = point.GetPointParam("_Code");
    if (target == "Start") return;
    const auto held = [&style](const std::string& name) {
        return std::count_if(style.Data.Points.begin(), style.Data.Points.end(),
                             [&name](const pMacPointType& each) { return each && each->Name == name; });
    };
    if (held(point.Name) != 1 || held(target) > 1) return;
    for (const pMacPointType& each : style.Data.Points) {
        if (!each) continue;
        JumpList.AddToOpenJumps(each->Name);
        if (each->Name == target) JumpList.AddJump(target);
        if (each.get() == &point) break;
    }
    JumpList.CloseOpenJumps();
}

// The record of the point's name, referring to the point that defines it: up the style tree while
// the defining point is inherited from its parent.
void BufferedDrawing::RecordDefiningPoint(StyleTree& style, const pMacPointType& point)
{
    pMacPointType defining = point;
    const StyleTree* at = &style;
    while (defining->UseParent) {
        const StyleTree* parent = StyleTree::FindParent(at);
        if (!parent) break;
        pMacPointType found = PointOfStyle(*parent, point->Name);
        if (!found) break;
        defining = found;
        at = parent;
    }
    BufferedPoint& record = PointList->FindOrAddPoint(*point);
    NoteReset(record.id);
    ClearPointList(record);
    record.Reset(defining);
    if (defining->GetType() != kIfKind) return;
    for (const LWList<LoomwiseRoot>* items : {&defining->True, &defining->False})
        for (const pLoomwiseRoot& item : *items)
            if (item && !item->IsMeasure() && item->GetType() == kCodeKind)
                NoteWrite(PointList->FindOrAddPoint(*item).id);
}

void BufferedDrawing::ScanPoint(const MacPointType& point)
{
    const std::string kind = point.GetType();
    if (kind == kCodeKind) return ScanCodePoint(point);
    if (kind == kIfKind) return ScanLogicPoint(point);
    BufferedPoint& record = PointList->FindOrAddPoint(point);
    NoteWrite(record.id);
    for (const StringElement* element : point.Points)
        if (element && !element->value.empty() && element->value != point.Name)
            AddPointDependency(record, element->value);
    if (const std::shared_ptr<const BufferedJump> jump = JumpList.FindJumpWith(point.Name)) {
        NoteJump(*jump);
        for (const std::string& name : std::vector<std::string>(jump->names))
            if (name != point.Name) AddPointDependency(record, name);
    }
    for (const StringElement* element : point.Measures)
        if (element && !element->value.empty() && element->value != kNoneName)
            AddMeasureDependency(record, element->value);
}

void BufferedDrawing::ScanCodePoint(const MacPointType& point)
{
    BufferedPoint* record = PointList->FindPoint(point);
    if (!record) {
        RefuseKeeping();
        ShowMissingPoint(point.Name, "Point " + Quote(point.Name) + " not found", "Error");
        return;
    }
    ClearPointList(*record);
    ScanReferences(point.Name, point.CodeData);
}

void BufferedDrawing::ScanLogicPoint(const MacPointType& logic)
{
    if (BufferedPoint* record = PointList->FindPoint(logic)) ClearPointList(*record);
    // Both comparisons of a range condition: the second one names the lower measurement.
    ScanReferences(logic.Name, logic.ConditionCode(true) + "\n" + logic.ConditionCode(false));
    for (const LWList<LoomwiseRoot>* items : {&logic.True, &logic.False})
        for (const pLoomwiseRoot& item : *items)
            if (item) ScanLogicItem(logic, *item);
}

void BufferedDrawing::ScanLogicItem(const MacPointType& logic, const LoomwiseRoot& item)
{
    if (item.IsMeasure()) {
        if (BufferedMeasure* record = FindMeasure(item.Name)) {
            record->points.Add(logic.Name);
            if (m_whole.running) m_whole.touched.push_back(record);
            if (ChainMode()) {
                m_chain.touched.push_back(record);
                m_chain.waitingIntact = false;
            }
        }
        RecordMeasureDependency(logic.Name, item.Name);
    } else if (item.GetType() == kCodeKind) {
        if (const auto* code = dynamic_cast<const MacPointType*>(&item)) ScanCodePoint(*code);
    } else {
        RecordPointDependency(logic.Name, item.Name);
        RecordPointDependency(item.Name, logic.Name);
    }
}

void BufferedDrawing::ScanReferences(const std::string& name, const std::string& text)
{
    for (const std::string& referenced : CodeReferences(text, "@Point[")) {
        if (referenced == name) continue;
        RecordPointDependency(name, referenced);
        RecordPointDependency(referenced, name);
    }
    for (const std::string& referenced : CodeReferences(text, "@Measure["))
        if (referenced != kNoneName) RecordMeasureDependency(name, referenced);
}

void BufferedDrawing::RecordPointDependency(const std::string& pointName, const std::string& dependency)
{
    if (BufferedPoint* record = PointList->Find(pointName))
        AddPointDependency(*record, dependency);
    else {
        RefuseKeeping();
        ShowMissingPoint(
            pointName,
            "Point " + Quote(pointName) + " not found (Dependent point is " + Quote(dependency) + ")",
            "Point Dependent on point error");
    }
}

// The next name of the frame's list that the walk does not hold yet, taken; -1 when none is left.
int BufferedDrawing::NextNewName(NameMarks& held, DependencyFrame& frame)
{
    const int* ids = frame.ids->data();  // only the extended record's list grows meanwhile, past count
    const size_t count = frame.count;
    size_t taken = frame.taken;
    int found = -1;
    if (frame.atHead) {
        while (taken < count)
            if (const int id = ids[count - 1 - taken++]; held.Insert(id)) {
                found = id;
                break;
            }
    } else {
        while (taken < count)
            if (const int id = ids[taken++]; held.Insert(id)) {
                found = id;
                break;
            }
    }
    frame.taken = taken;
    return found;
}

void BufferedDrawing::Take(DependencyWalk& walk, int id)
{
    if (walk.record)
        walk.record->listAsItStands().AddNewId(id);
    else
        walk.taken->push_back(id);
}

void BufferedDrawing::Enter(DependencyWalk& walk, int id, bool mayExpand)
{
    BufferedPoint* inherited = walk.records->FindId(id);
    if (!inherited || inherited->listAsItStands().empty()) return;
    if (id != walk.owner && TakeExpansion(walk, *inherited, mayExpand)) return;
    const NameList& list = inherited->listAsItStands();
    walk.frames.push_back({&list.IdsAdded(), list.size(), 0, list.GrowsAtHead()});
}

void BufferedDrawing::RunWalk(DependencyWalk& walk)
{
    while (!walk.frames.empty()) {
        const int next = NextNewName(walk.held, walk.frames.back());
        if (next < 0) {
            walk.frames.pop_back();
            continue;
        }
        Take(walk, next);
        Enter(walk, next, false);
    }
}

// A closed list (every name in it has its own list within it and its owner's name) is walked the same
// way whatever the walk held before, except that a name held already is skipped, and with it the walk
// over its own list. When each held name's own list is held whole, that walk takes nothing either, so
// the walk over the list takes the names of its expansion that it does not hold, in that order.
bool BufferedDrawing::TakeExpansion(DependencyWalk& walk, BufferedPoint& inherited, bool mayExpand)
{
    if (inherited.closedIn != RecordNames.Shape()) return false;
    const std::vector<int>& ids = inherited.listAsItStands().IdsAdded();
    m_heldOfList.clear();
    for (const int id : ids) {
        if (id == walk.owner) return false;  // the extended record's list changes as the walk goes
        if (walk.held.Holds(id)) m_heldOfList.push_back(id);
    }
    size_t budget = 2 * ids.size() + 64;  // beyond it, walking the list costs no more
    for (const int id : m_heldOfList)
        if (const BufferedPoint* held = walk.records->FindId(id))
            for (const int inner : held->listAsItStands().IdsAdded())
                if (budget-- == 0 || !walk.held.Holds(inner)) return false;
    const std::vector<int>* expansion = nullptr;
    if (mayExpand)
        expansion = ExpansionOf(*walk.records, inherited, walk.owner);
    else if (inherited.expansionIn == RecordNames.Shape() && inherited.expansionOf == ids.size())
        expansion = &inherited.expansion;
    if (!expansion) return false;
    if (walk.record) walk.record->listAsItStands().Reserve(expansion->size());
    for (const int id : *expansion)
        if (walk.held.Insert(id)) Take(walk, id);
    return true;
}

// The walk over the record's closed list that holds only the record's name as it starts.
const std::vector<int>* BufferedDrawing::ExpansionOf(BufferedPointList& records, BufferedPoint& inherited,
                                                     int owner)
{
    const uint64_t shape = RecordNames.Shape();
    const NameList& list = inherited.listAsItStands();
    const size_t size = list.size();
    if (inherited.expansionIn == shape && inherited.expansionOf == size) return &inherited.expansion;
    DependencyWalk& walk = m_expanding;
    walk.held.Reset(RecordNames.size());
    walk.held.Insert(inherited.id);
    walk.frames.clear();
    walk.records = &records;
    walk.record = nullptr;
    inherited.expansion.clear();
    inherited.expansion.reserve(size);
    walk.taken = &inherited.expansion;
    walk.owner = owner;
    walk.frames.push_back({&list.IdsAdded(), size, 0, list.GrowsAtHead()});
    RunWalk(walk);
    inherited.expansionIn = shape;
    inherited.expansionOf = size;
    return &inherited.expansion;
}

// Adds the dependency and, at that moment, everything the dependency's own record lists, and so on:
// depth first, each list walked from its front as it stood when the walk reached it. Each step adds
// a name the list did not hold, so the walk ends after at most one step per name. The names of a long
// chain are met many times over, so the record's names are marked first and each name met costs one
// look-up, and a list met again is taken from its expansion where that gives the same names in the
// same order. A record whose list was closed stays closed: every name the walk adds had its own list
// walked.
void BufferedDrawing::AddPointDependency(BufferedPoint& record, const std::string& dependency)
{
    const int first = RecordNames.Id(dependency);
    NoteWrite(record.id);
    NoteRead(first);
    if (m_recording) {
        if (Defers(record, first)) {
            m_recording->steps.emplace_back(record.id, first);
            record.pendingAdds = true;
            return;
        }
        MakeAllPendingLists();  // this analysis goes on at once from here
        m_recording.reset();
    }
    const size_t before = record.listAsItStands().size();
    AddPointDependencyIn(*PointList, record, first);
    if (m_kept.current >= 0)  // the records the walk went through
        for (const int id : std::span(record.listAsItStands().IdsAdded()).subspan(before)) NoteRead(id);
}

void BufferedDrawing::AddPointDependencyIn(BufferedPointList& records, BufferedPoint& record, int first)
{
    DependencyWalk& walk = m_walk;
    walk.held.Reset(RecordNames.size());
    const NameList& list = record.listAsItStands();
    for (const int id : list.IdsAdded()) walk.held.Insert(id);
    if (!walk.held.Insert(first)) return;  // held already
    const uint64_t shape = RecordNames.Shape();
    const bool closed = list.empty() || record.closedIn == shape;
    walk.frames.clear();
    walk.records = &records;
    walk.record = &record;
    walk.taken = nullptr;
    walk.owner = record.id;
    Take(walk, first);
    Enter(walk, first, true);
    RunWalk(walk);
    record.closedIn = closed && RecordNames.Shape() == shape ? shape : 0;
}

void BufferedDrawing::RecordMeasureDependency(const std::string& pointName, const std::string& measureName)
{
    if (BufferedPoint* record = PointList->Find(pointName)) {
        NoteWrite(record->id);
        AddMeasureDependency(*record, measureName);
    }
}

void BufferedDrawing::AddMeasureDependency(BufferedPoint& record, const std::string& measureName)
{
    if (measureName != kNoneName) record.measures.Add(measureName);
}

// Every measurement of the list in turn. While a generation runs nothing changes the measurements or
// their records, so the records and the numbers of the names are looked up once, by the first pass,
// in the order in which it would look them up.
void BufferedDrawing::AnalyseMeasures()
{
    if (!m_measuresSteady) {
        for (const pMeasureType& measure : project().Measurements)
            if (measure) AnalyseMeasure(*measure);
        return;
    }
    if (!m_measureSteps.made) {
        m_measureSteps.entries.clear();
        for (const pMeasureType& measure : project().Measurements) {
            BufferedMeasure* record = measure ? FindMeasureOf(*measure) : nullptr;
            if (!record) continue;
            MeasureSteps::Entry& entry = m_measureSteps.entries.emplace_back();
            entry.record = record;
            for (const StringElement* element : measure->Points)
                if (element) entry.points.push_back(RecordNames.Id(element->value));
            for (const StringElement* element : measure->Measures)
                if (element && element->value != kNoneName)
                    entry.measures.push_back(RecordNames.Id(element->value));
        }
        m_measureSteps.made = true;
    }
    for (const MeasureSteps::Entry& entry : m_measureSteps.entries) {
        for (const int id : entry.points) entry.record->points.AddId(id);
        for (const int id : entry.measures) entry.record->measures.AddId(id);
    }
}

void BufferedDrawing::AnalyseMeasure(const MeasureType& measure)
{
    BufferedMeasure* record = FindMeasureOf(measure);
    if (!record) return;
    for (const StringElement* element : measure.Points)
        if (element) record->points.Add(element->value);
    for (const StringElement* element : measure.Measures)
        if (element && element->value != kNoneName) record->measures.Add(element->value);
}

void BufferedDrawing::ClearStyleDependencies(StyleTree& style)
{
    ForgetKeptAnalyses();
    ClearStyleRecords(style);
}

void BufferedDrawing::ClearStyleRecords(StyleTree& style)
{
    JumpList.Clear();
    for (const pMacPointType& point : style.Data.Points)
        if (point)
            if (BufferedPoint* record = PointList->FindPoint(*point)) {
                ClearPointList(*record);
                record->measures.Clear();
            }
}

}  // namespace lw
