// Points: construction and copies, references in code and their renaming, names, kinds and code blocks.
#include "model/points.h"

#include "foundation/text8.h"
#include "model/definitions.h"
#include "model/display.h"
#include "model/namescopes.h"
#include "model/placedreferences.h"
#include "model/project.h"
#include "model/writerservices.h"

#include <utility>

namespace lw {

namespace {

std::string Reference(const std::string& prefix, const std::string& name)
{
    return prefix + "[" + name + "]";
}

// Replaces every occurrence of oldText from left to right; inserted text is not searched again.
void ReplaceEvery(std::string& text, const std::string& oldText, const std::string& newText)
{
    if (oldText.empty() || oldText == newText) return;
    std::string result;
    size_t from = 0;
    for (size_t at = text.find(oldText); at != std::string::npos; at = text.find(oldText, from)) {
        result.append(text, from, at - from);
        result += newText;
        from = at + oldText.size();
    }
    result.append(text, from, std::string::npos);
    text = std::move(result);
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Every item of both result lists, True first.
template <typename Visit>
bool AnyItem(const MacPointType& point, Visit visit)
{
    for (const pLoomwiseRoot& item : point.True)
        if (item && visit(*item)) return true;
    for (const pLoomwiseRoot& item : point.False)
        if (item && visit(*item)) return true;
    return false;
}

template <typename Visit>
void EachItem(MacPointType& point, Visit visit)
{
    for (const pLoomwiseRoot& item : point.True)
        if (item) visit(*item);
    for (const pLoomwiseRoot& item : point.False)
        if (item) visit(*item);
}

void CloneItems(const LWList<LoomwiseRoot>& source, LWList<LoomwiseRoot>& target)
{
    target.Clear();
    for (const pLoomwiseRoot& item : source)
        if (item) target.push_back(pLoomwiseRoot(item->Clone()));
}

pLoomwiseRoot FindItem(const LWList<LoomwiseRoot>& items, const std::string& text)
{
    for (const pLoomwiseRoot& item : items)
        if (item && LoomwiseRoot::ResultListText(*item) == text) return item;
    return nullptr;
}

}  // namespace

std::string TrimBlank(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return text.substr(first, last - first);
}

MacPointType::MacPointType(const std::string& kind)
{
    Name = kStartKind;
    Type = kind;
    SyncWithDefinition(kind);
}

MacPointType::~MacPointType()
{
    True.Clear();
    False.Clear();
}

pMacPointType MakePoint(const std::string& kind)
{
    return std::make_shared<MacPointType>(kind);
}

std::unique_ptr<LoomwiseRoot> MacPointType::Clone() const
{
    auto copy = std::make_unique<MacPointType>(kStartKind);
    copy->CopyFrom(*this);
    return copy;
}

void MacPointType::CopyFrom(const LoomwiseRoot& other)
{
    if (&other == this) return;
    if (other.ClassName() == ClassName()) {
        const auto& point = static_cast<const MacPointType&>(other);
        UseParent = point.UseParent;
        Vis = point.Vis;
        CodeData = point.CodeData;
        CloneItems(point.True, True);
        CloneItems(point.False, False);
    }
    const std::string oldName = Name;
    LoomwiseRoot::CopyFrom(other);
    if (LoomwiseDataClass* project = ProjectIfAny()) project->NotePointRenamed(*this, oldName);
}

bool MacPointType::UsesObject(const std::string& name) const
{
    if (Contains(CodeData, Reference("@Object", name))) return true;
    return AnyItem(*this, [&](const LoomwiseRoot& item) { return item.UsesObject(name); });
}

// What the point reads is the one scan's answer (model/namescopes.h).
bool MacPointType::UsesPoint(const std::string& name) const
{
    return ReadsName(*this, name);
}

namespace {

// The walk over what a point reads of the measurements, shared by the question of one name and the
// list of every name: its code, the items of its results (a measurement among them by its name), then,
// unless it is a logic step that always holds, its own measure parameters. Each visit returns whether
// the walk has its answer.
template <typename OnCode, typename OnName, typename OnItem, typename OnOwn>
bool VisitMeasureReads(const MacPointType& point, OnCode onCode, OnName onName, OnItem onItem, OnOwn onOwn)
{
    if (onCode(point.CodeData)) return true;
    if (AnyItem(point, [&](const LoomwiseRoot& item) {
            return (item.IsMeasure() && onName(item.Name)) || onItem(item);
        }))
        return true;
    if (point.IsIf() && point.GetConstant("AlwaysTrue", 0.0) != 0) return false;
    return onOwn();
}

}  // namespace

bool MacPointType::UsesMeasure(const std::string& name) const
{
    return VisitMeasureReads(
        *this, [&](const std::string& code) { return Contains(code, Reference("@Measure", name)); },
        [&](const std::string& read) { return read == name; },
        [&](const LoomwiseRoot& item) { return item.UsesMeasure(name); },
        [&] { return LoomwiseRoot::UsesMeasure(name); });
}

// Each "@Measure[NAME]" of the code is read from every opening to the first "]" after it, so that a
// name without "]" is among them exactly when the code contains its reference.
void MacPointType::AddMeasureNamesRead(std::unordered_set<std::string>& names) const
{
    static const std::string kOpening = "@Measure[";
    VisitMeasureReads(
        *this,
        [&](const std::string& code) {
            for (std::size_t at = code.find(kOpening); at != std::string::npos;
                 at = code.find(kOpening, at + 1)) {
                const std::size_t close = code.find(']', at + kOpening.size());
                if (close == std::string::npos) break;
                names.insert(code.substr(at + kOpening.size(), close - at - kOpening.size()));
            }
            return false;
        },
        [&](const std::string& read) {
            names.insert(read);
            return false;
        },
        [&](const LoomwiseRoot& item) {
            item.AddMeasureNamesRead(names);
            return false;
        },
        [&] {
            LoomwiseRoot::AddMeasureNamesRead(names);
            return false;
        });
}

void MacPointType::RenamePoint(const std::string& oldName, const std::string& newName)
{
    if (Name == oldName) SetNameRaw(newName);
    RenamePointInCode(oldName, newName);
    LoomwiseRoot::RenamePoint(oldName, newName);
}

void MacPointType::RenamePointInCode(const std::string& oldName, const std::string& newName)
{
    ReplaceEvery(CodeData, Reference("@Point", oldName), Reference("@Point", newName));
    EachItem(*this, [&](LoomwiseRoot& item) { item.RenamePoint(oldName, newName); });
    RenameValues(Points, oldName, newName);
}

void MacPointType::RenameMeasure(const std::string& oldName, const std::string& newName)
{
    ReplaceEvery(CodeData, Reference("@Measure", oldName), Reference("@Measure", newName));
    EachItem(*this, [&](LoomwiseRoot& item) { item.RenameMeasure(oldName, newName); });
    LoomwiseRoot::RenameMeasure(oldName, newName);
}

void MacPointType::RenameReference(const std::string& prefix, const std::string& oldName,
                                   const std::string& newName)
{
    if (oldName == newName) return;
    ReplaceEvery(CodeData, Reference(prefix, oldName), Reference(prefix, newName));
    EachItem(*this, [&](LoomwiseRoot& item) {
        if (auto* point = dynamic_cast<MacPointType*>(&item))
            point->RenameReference(prefix, oldName, newName);
    });
}

void MacPointType::Rename(const std::string& newName, bool refresh)
{
    if (Name == newName) return;
    // A new point has no name yet: the empty references of the project (a vertex without point) are
    // not references to it.
    if (Name == kStartKind || Name.empty()) {
        SetNameRaw(newName);
        return;
    }
    const std::string oldName = Name;
    LoomwiseDataClass* project = GetProject();
    RenamePointReferences(*project, oldName, newName);
    SetNameRaw(newName);
    if (theDisplay) theDisplay->RefreshIfChanged(refresh);
}

void MacPointType::SetNameRaw(const std::string& name)
{
    if (name != kStartKind) GetProject()->AddPointName(name);
    const std::string oldName = std::exchange(Name, name);
    if (LoomwiseDataClass* project = ProjectIfAny()) project->NotePointRenamed(*this, oldName);
}

bool MacPointType::IsNameAcceptable(const std::string& name) const
{
    if (TrimBlank(name).empty() || name.size() > kMaxItemNameLength) return false;
    return !NameTakenIgnoringCase(*GetProject(), name);
}

pLoomwiseRoot MacPointType::FindTrueItem(const std::string& text) const
{
    return FindItem(True, text);
}

pLoomwiseRoot MacPointType::FindFalseItem(const std::string& text) const
{
    return FindItem(False, text);
}

std::string MacPointType::CodeBlock(LWParseMacro& translator) const
{
    std::string block = "// Being " + Name + "\n";
    if (CodeData.empty()) {
        block += "  ;\n";
    } else {
        std::string code = CodeData;  // the translator writes into the text it is given
        block += translator.TranslateMembers(code);
    }
    return block + "\n// Ending " + Name + "\n";
}

std::string PointKindFromCode(int code)
{
    // ORDER POINT-KINDS: index = numeric code
    static const std::string* const kinds[] = {&kStartKind,   &kDartKind,       &kCordKind,   &kCentKind,
                                               &kRightKind,   &kRectKind,       &kContKind,   &kInterKind,
                                               &kLinePntKind, &kLineCircKind,   &kRotateKind, &kMirrorKind,
                                               &kCornerKind,  &kRotateDistKind, &kResizeKind, &kMoveKind};
    if (code < 1 || code > 15) return kStartKind;
    return *kinds[code];
}

}  // namespace lw
