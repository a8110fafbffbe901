// Whether the pending items of a style chain can be run by themselves: every write of each point and
// measurement placed in chain order, and the pending items held against the spans from a value's first
// write to its last.
#include "runtime/laterwrites.h"

#include "model/definitions.h"
#include "model/measures.h"
#include "model/points.h"
#include "model/project.h"
#include "model/styles.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <map>
#include <string_view>
#include <tuple>
#include <utility>

namespace lw {

namespace {

bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

size_t SkipBlanks(std::string_view code, size_t at)
{
    while (at < code.size() && IsBlank(code[at])) ++at;
    return at;
}

// Whether an assignment operator, or "++" or "--", starts at the offset.
bool AssignsAt(std::string_view code, size_t at)
{
    const std::string_view rest = code.substr(std::min(at, code.size()));
    if (rest.starts_with("++") || rest.starts_with("--")) return true;
    for (const std::string_view op : {"<<=", ">>=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^="})
        if (rest.starts_with(op)) return true;
    return rest.starts_with('=') && !rest.starts_with("==");
}

// Whether "++" or "--" stands right before the offset, blanks between.
bool IncrementedBefore(std::string_view code, size_t at)
{
    while (at > 0 && IsBlank(code[at - 1])) --at;
    if (at < 2) return false;
    const std::string_view before = code.substr(at - 2, 2);
    return before == "++" || before == "--";
}

// The offset after a reference's tail: an index bracket closed after it ("x[@Point[A]]") and a field
// (".X", ".Value").
size_t AfterReference(std::string_view code, size_t at)
{
    at = SkipBlanks(code, at);
    if (at < code.size() && code[at] == ']') at = SkipBlanks(code, at + 1);
    if (at < code.size() && code[at] == '.') {
        ++at;
        while (at < code.size() && (std::isalnum(static_cast<unsigned char>(code[at])) || code[at] == '_'))
            ++at;
    }
    return SkipBlanks(code, at);
}

void AddOnce(std::vector<std::string>& names, std::string name)
{
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
}

// Every write of a point ("P") or measurement ("M") name, at positions in chain order: measurements at
// 0, before every point, and the points from 1 on.
class Writes {
public:
    // A value is written at a place once however often the code there assigns to it.
    void Add(char kind, const std::string& name, int at)
    {
        if (name.empty() || name == kNoneName) return;
        std::vector<int>& positions = m_writes[{kind, name}];
        if (std::find(positions.begin(), positions.end(), at) == positions.end()) positions.push_back(at);
    }

    // What a point writes where it stands.
    void AddPoint(const MacPointType& point, int at)
    {
        Add('P', point.Name, at);
        if (point.HasType(kCodeKind)) AddCode(point.CodeData, at);
        if (!point.IsIf()) return;
        for (const LWList<LoomwiseRoot>* items : {&point.True, &point.False})
            for (const pLoomwiseRoot& item : *items)
                if (item) AddResult(*item, at);
    }

    // A loop from its first point to its closing step runs its points again at that step: every value
    // written within it is written again there.
    void AddLoop(int first, int last)
    {
        for (auto& [key, positions] : m_writes)
            if (std::any_of(positions.begin(), positions.end(),
                            [&](int at) { return at >= first && at <= last; }))
                if (std::find(positions.begin(), positions.end(), last) == positions.end())
                    positions.push_back(last);
    }

    // Whether the point, standing at the position, reads a value that the chain writes first there or
    // further down: a whole run reads it as the run starts, the point run alone as the last run left it.
    bool ReadsAheadOfWrite(const MacPointType& point, int at) const
    {
        for (const auto& [kind, name] : ReadsOf(point)) {
            const auto found = m_writes.find({kind, name});
            if (found != m_writes.end() &&
                *std::min_element(found->second.begin(), found->second.end()) >= at)
                return true;
        }
        return false;
    }

    // Whether a position stands from the first write of a value written more than once through its
    // last write.
    bool WithinRewrite(int at) const
    {
        for (const auto& [key, positions] : m_writes) {
            if (positions.size() < 2) continue;
            const auto [first, last] = std::minmax_element(positions.begin(), positions.end());
            if (*first <= at && at <= *last) return true;
        }
        return false;
    }

private:
    // What a point reads: the points and measurements its kind's parameters name; what its code, its
    // condition and its code results read before they set it.
    static std::vector<std::pair<char, std::string>> ReadsOf(const MacPointType& point)
    {
        std::vector<std::pair<char, std::string>> reads;
        const auto addCode = [&](const std::string& code) {
            const CodeAssignments used = AssignedInCode(code);
            for (const std::string& name : used.readPoints) reads.emplace_back('P', name);
            for (const std::string& name : used.readMeasures) reads.emplace_back('M', name);
        };
        if (point.HasType(kCodeKind)) {
            addCode(point.CodeData);
        } else if (point.IsIf()) {
            addCode(point.ConditionCode(true) + "\n" + point.ConditionCode(false));
            for (const LWList<LoomwiseRoot>* items : {&point.True, &point.False})
                for (const pLoomwiseRoot& item : *items)
                    if (const auto* code = dynamic_cast<const MacPointType*>(item.get());
                        code && code->HasType(kCodeKind))
                        addCode(code->CodeData);
        } else {
            for (const StringElement* element : point.Points)
                if (element && element->value != point.Name) reads.emplace_back('P', element->value);
            for (const StringElement* element : point.Measures)
                if (element) reads.emplace_back('M', element->value);
        }
        return reads;
    }

    void AddResult(const LoomwiseRoot& item, int at)
    {
        if (item.IsMeasure()) return Add('M', item.Name, at);
        Add('P', item.Name, at);
        if (const auto* code = dynamic_cast<const MacPointType*>(&item); code && code->HasType(kCodeKind))
            AddCode(code->CodeData, at);
    }
    void AddCode(const std::string& code, int at)
    {
        const CodeAssignments assigned = AssignedInCode(code);
        for (const std::string& name : assigned.points) Add('P', name, at);
        for (const std::string& name : assigned.measures) Add('M', name, at);
    }

    std::map<std::pair<char, std::string>, std::vector<int>> m_writes;
};

// The position of the point the loop of a closing step starts at, the style's points standing from
// base + 1 on; -1 when the step closes no loop.
int LoopStart(const StyleTree& style, const MacPointType& step, int base)
{
    const std::string target = step.GetPointParam("_Code");
    if (target.empty() || target == kStartKind) return -1;
    int at = base;
    for (const pMacPointType& point : style.Data.Points) {
        ++at;
        if (point.get() == &step) return -1;
        if (point && point->Name == target) return at;
    }
    return -1;
}

}  // namespace

CodeAssignments AssignedInCode(const std::string& code)
{
    struct Use {
        std::string name;
        bool assigns;
        int statement;
    };
    CodeAssignments result;
    const std::string_view text(code);
    for (const auto& [prefix, assigned, read] :
         {std::tuple{std::string_view("@Point["), &result.points, &result.readPoints},
          std::tuple{std::string_view("@Measure["), &result.measures, &result.readMeasures}}) {
        std::vector<Use> uses;
        for (size_t at = text.find(prefix); at != std::string_view::npos; at = text.find(prefix, at + 1)) {
            const size_t nameAt = at + prefix.size();
            const size_t close = text.find(']', nameAt);
            if (close == std::string_view::npos) break;
            const bool assigns =
                AssignsAt(text, AfterReference(text, close + 1)) || IncrementedBefore(text, at);
            const auto statement = static_cast<int>(std::count(text.begin(), text.begin() + at, ';'));
            uses.push_back({std::string(text.substr(nameAt, close - nameAt)), assigns, statement});
        }
        for (const Use& use : uses)
            if (use.assigns) AddOnce(*assigned, use.name);
        for (const Use& use : uses) {
            if (use.assigns) continue;
            const auto first = std::find_if(uses.begin(), uses.end(), [&](const Use& each) {
                return each.assigns && each.name == use.name;
            });
            if (first == uses.end() || use.statement <= first->statement) AddOnce(*read, use.name);
        }
    }
    return result;
}

bool PendingItemsNeedWholeChain(const LoomwiseDataClass& project, const std::vector<StyleTree*>& chain)
{
    Writes writes;
    std::vector<int> pending;
    for (const pMeasureType& measure : project.Measurements) {
        if (!measure || measure->HasType(kNoneName)) continue;
        writes.Add('M', measure->Name, 0);
        if (measure->ChangeMark != 0) pending.push_back(0);
    }
    std::vector<std::pair<const MacPointType*, int>> pendingPoints;
    int at = 0;
    for (const StyleTree* style : chain) {
        if (!style) continue;
        const int base = at;
        for (const pMacPointType& point : style->Data.Points) {
            ++at;
            if (!point) continue;
            writes.AddPoint(*point, at);
            if (point->ChangeMark != 0) {
                pending.push_back(at);
                pendingPoints.emplace_back(point.get(), at);
            }
            if (const int first = LoopStart(*style, *point, base); first >= 0) writes.AddLoop(first, at);
        }
    }
    if (std::any_of(pending.begin(), pending.end(), [&](int each) { return writes.WithinRewrite(each); }))
        return true;
    return std::any_of(pendingPoints.begin(), pendingPoints.end(),
                       [&](const auto& each) { return writes.ReadsAheadOfWrite(*each.first, each.second); });
}

}  // namespace lw
