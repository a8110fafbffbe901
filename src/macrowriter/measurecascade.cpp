// The cascade of measurements that follow a measurement: those computed from it, directly or through
// others, each written once after all that it depends on; a cycle among them is cut and reported.
#include "macrowriter/buffereddrawing.h"

#include "foundation/addressset.h"
#include "macrowriter/codecaches.h"
#include "model/definitions.h"
#include "model/display.h"
#include "model/project.h"

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lw {

namespace {

// The measurements whose kind's Measure parameters name the measurement, in list order.
std::vector<pMeasureType> ScanDirectDependants(const LoomwiseDataClass& project, const MeasureType& measure)
{
    std::vector<pMeasureType> dependants;
    for (const pMeasureType& each : project.Measurements) {
        if (!each) continue;
        const DefinitionClass* definition = FindByName(MeasureWidgetList, each->GetType());
        if (definition && ParseMacroClass::DependsOnMeasure(*each, definition->Measure, &measure))
            dependants.push_back(each);
    }
    return dependants;
}

using DependantsIndex = FirstByName<std::vector<pMeasureType>>;

// Every measurement, in list order, under each name that one of its kind's Measure parameters holds
// (once, however many of them hold it): the same lists a scan per measurement name finds.
DependantsIndex DependantsByName(const LoomwiseDataClass& project)
{
    DependantsIndex index;
    for (const pMeasureType& each : project.Measurements) {
        if (!each) continue;
        const DefinitionClass* definition = FindByName(MeasureWidgetList, each->GetType());
        if (!definition) continue;
        for (const StringElement* key : definition->Measure) {
            if (!key) continue;
            std::vector<pMeasureType>& dependants = index[each->GetMeasureParam(key->key)];
            if (dependants.empty() || dependants.back() != each) dependants.push_back(each);
        }
    }
    return index;
}

const std::vector<pMeasureType>& Lookup(const DependantsIndex& index, const std::string& name)
{
    static const std::vector<pMeasureType> none;
    const std::vector<pMeasureType>* found = index.Find(name);
    return found ? *found : none;
}

// Everything the index and what is worked out of it read, written into `out`: each measurement of the
// list in order, its address, its name and the names its kind's Measure parameters hold (or that it has
// no kind), each text with its length before it. Equal inputs make an equal index. The index holds the
// measurements it lists, so no measurement made since can have the address of one it lists.
void WriteDependantsInputs(const LoomwiseDataClass& project, std::string& out)
{
    const auto add = [&out](const auto& value) {
        out.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    const auto addText = [&](const std::string& text) {
        add(static_cast<uint32_t>(text.size()));
        out += text;
    };
    enum Mark : uint8_t { kEnd, kKey, kNoKey, kNoKind };
    out.clear();
    for (const pMeasureType& each : project.Measurements) {
        add(each.get());
        if (!each) continue;
        addText(each->Name);
        const DefinitionClass* definition = FindByName(MeasureWidgetList, each->GetType());
        if (!definition) {
            add(kNoKind);
            continue;
        }
        for (const StringElement* key : definition->Measure) {
            add(key ? kKey : kNoKey);
            if (key) addText(each->GetMeasureParam(key->key));
        }
        add(kEnd);
    }
}

// Whether the two indexes give every measurement of the project the same dependants.
bool SameDependants(const LoomwiseDataClass& project, const DependantsIndex& a, const DependantsIndex& b)
{
    for (const pMeasureType& each : project.Measurements)
        if (each && Lookup(a, each->Name) != Lookup(b, each->Name)) return false;
    return true;
}

}  // namespace

BufferedDrawing::SteadyMeasures::SteadyMeasures(BufferedDrawing& drawing)
    : m_drawing(drawing), m_positions(drawing.project())
{
    if (drawing.m_steadyScopes++ > 0) return;
    ++drawing.m_steadyScope;
    // The entries of measurements gone since are dropped once they outnumber the measurements.
    const size_t bound = 2 * drawing.project().Measurements.size() + 64;
    if (drawing.m_cascades.size() > bound || drawing.m_measureLines.size() > bound) {
        drawing.m_measureLines.clear();
        drawing.m_cascades.clear();
    }
    if (drawing.m_generating) return;  // the generation's steps are its own
    // The analyses made meanwhile (one per style of an evaluated chain) fill the measurement records
    // from steps worked out once.
    drawing.m_measuresSteady = true;
    drawing.m_measureSteps.made = false;
    drawing.m_chain = ChainRecords();
}

BufferedDrawing::SteadyMeasures::~SteadyMeasures()
{
    if (--m_drawing.m_steadyScopes > 0) return;
    m_drawing.m_measureByName.reset();
    if (m_drawing.m_generating) return;  // the generation's index is its own
    m_drawing.m_measuresSteady = false;
    m_drawing.m_measureSteps = MeasureSteps();
    m_drawing.m_chain = ChainRecords();
    m_drawing.ForgetDependants();
}

void BufferedDrawing::IndexDependants()
{
    // The index made for an earlier scope serves while what it was made from is the same: then so are
    // the cycles found in it and the blocks counted of its cascades.
    std::string inputs = std::move(m_dependantsKept.spare);
    WriteDependantsInputs(project(), inputs);
    m_dependantsIndexed = true;
    if (m_dependantsKept.made && inputs == m_dependantsKept.inputs && CodeCaches() != CodeCacheMode::Off) {
        m_dependantsKept.spare = std::move(inputs);
        if (CodeCaches() == CodeCacheMode::Checked) {
            DependantsIndex fresh = DependantsByName(project());
            if (!SameDependants(project(), m_dependantsByName, fresh)) {
                NoteCodeCacheFault(
                    "the kept index of the measurements' dependants differs from the measurements");
                m_dependantsByName = std::move(fresh);
                m_cascadeShape = CascadeShape();
                return;
            }
        }
        NoteCodeCacheReuse();
        return;
    }
    m_dependantsByName = DependantsByName(project());
    m_cascadeShape = CascadeShape();
    m_dependantsKept.spare = std::exchange(m_dependantsKept.inputs, std::move(inputs));
    m_dependantsKept.made = true;
}

void BufferedDrawing::ForgetDependants()
{
    m_dependantsIndexed = false;  // kept for the next scope, which asks whether it still serves
}

bool BufferedDrawing::CascadesAcyclic()
{
    if (!m_generating && m_steadyScopes == 0) return false;  // the dependants are scanned each time
    if (!m_dependantsIndexed) IndexDependants();
    if (m_cascadeShape.known) return m_cascadeShape.acyclic;
    // Depth first from every measurement of the list: the index's dependants are all of the list, so a
    // cycle that any cascade meets is among them.
    enum State { kOpen, kDone };
    std::unordered_map<const MeasureType*, State> state;
    bool acyclic = true;
    for (const pMeasureType& start : project().Measurements) {
        if (!start || state.count(start.get())) continue;
        struct Frame {
            const MeasureType* measure;
            const std::vector<pMeasureType>* dependants;
            size_t next = 0;
        };
        state[start.get()] = kOpen;
        std::vector<Frame> stack{{start.get(), &Lookup(m_dependantsByName, start->Name)}};
        while (acyclic && !stack.empty()) {
            Frame& top = stack.back();
            if (top.next == top.dependants->size()) {
                state[top.measure] = kDone;
                stack.pop_back();
                continue;
            }
            const MeasureType* next = (*top.dependants)[top.next++].get();
            if (!next) continue;
            const auto seen = state.find(next);
            if (seen == state.end()) {
                state[next] = kOpen;
                stack.push_back({next, &Lookup(m_dependantsByName, next->Name)});  // top is not used after
            } else if (seen->second == kOpen) {
                acyclic = false;
            }
        }
        if (!acyclic) break;
    }
    m_cascadeShape.known = true;
    m_cascadeShape.acyclic = acyclic;
    return acyclic;
}

const std::vector<pMeasureType>& BufferedDrawing::DirectDependants(const MeasureType& measure)
{
    if (!m_generating && m_steadyScopes == 0)
        return m_scannedDependants = ScanDirectDependants(project(), measure);
    if (!m_dependantsIndexed) IndexDependants();
    return Lookup(m_dependantsByName, measure.Name);
}

std::vector<pMeasureType> BufferedDrawing::MeasureCascade(const MeasureType& measure)
{
    // Depth first from the measurement, dependants taken last first, so that the reversed finishing
    // order lists each measurement once, after all that it depends on, in the order of a plain
    // depth-first walk in list order whenever no two paths meet. A measurement met is open until it
    // is done.
    AddressSet met;
    AddressSet done;
    std::vector<pMeasureType> finished;
    Message cycle;
    // The dependants a frame walks: the index's own list while it stays (a generation or a steady
    // scope), else a copy, for the next scan overwrites the list it gave.
    const bool indexed = m_generating || m_steadyScopes > 0;
    std::deque<std::vector<pMeasureType>> copies;
    struct Frame {
        const MeasureType* measure;
        pMeasureType shared;                          // null for the measurement the cascade starts from
        const std::vector<pMeasureType>* dependants;  // walked from the last
        size_t left;
    };
    const auto open = [&](const MeasureType& each, pMeasureType shared) {
        met.Insert(&each);
        const std::vector<pMeasureType>* dependants = &DirectDependants(each);
        if (!indexed) dependants = &copies.emplace_back(*dependants);
        return Frame{&each, std::move(shared), dependants, dependants->size()};
    };
    std::vector<Frame> stack{open(measure, nullptr)};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.left == 0) {
            done.Insert(top.measure);
            if (top.shared) finished.push_back(std::move(top.shared));
            stack.pop_back();
            continue;
        }
        const pMeasureType& next = (*top.dependants)[--top.left];
        if (!met.Contains(next.get()))
            stack.push_back(open(*next, next));  // top is not used after this
        else if (!done.Contains(next.get()) && cycle.Empty())
            cycle = Quote(top.measure->Name) + " -> " + Quote(next->Name);
    }
    if (!cycle.Empty()) ReportMeasureCycle(cycle);
    return {finished.rbegin(), finished.rend()};
}

void BufferedDrawing::ReportMeasureCycle(const Message& cycle)
{
    if (m_reportedCycles.insert(cycle.Text()).second && theDisplay)
        theDisplay->ShowMessage("The measurements depend on each other in a cycle (" + cycle + ")",
                                "Get Code Error");
}

}  // namespace lw
