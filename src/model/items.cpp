// The typed item base: parameter lists with their defaults, copying, renaming and following a definition.
#include "model/items.h"

#include "foundation/geometry.h"
#include "foundation/numbers.h"
#include "model/definitions.h"
#include "model/project.h"

#include <vector>

namespace lw {

namespace {

// Holds an item's parameters as key and value entries in four lists, with reads that fall back to
// a default when a key is absent. Writes go through StorePair or SetConstant, which keep one entry
// per key by replacing before they append. SetType can lead to ApplyDefinition, which drops
// entries the kind's definition does not name and then fills in defaults, so values under shared
// keys survive a change of kind. Renaming and usage queries work on the stored values, not the
// keys, since the values are what refer to points and measurements. FormulaText and ResultListText
// turn the same parameters into display text.
const std::string kStartName = "Start";
const std::string kNameKey = "Name";
const std::string kOrigValue = "OrigValue";
const std::string kPictureKey = "Picture";

// Stores key = value: replaces the value in place (false) or appends a new entry (true).
bool StorePair(StringHashList& list, const std::string& key, const std::string& value)
{
    // Replacing in place keeps the entry's position in the list, so editing a value does not
    // reorder the parameters.
    if (StringElement* element = list.Find(key)) {
        element->value = value;
        return false;
    }
    list.AddAtTail(new StringElement(key, value));
    return true;
}

// Deletes every entry whose key the definition's list does not hold, except one keyed kept (when given).
void RemoveUnnamed(StringHashList& list, const StringHashList& named, const std::string& kept = "")
{
    // The entries are collected first and detached afterwards, because detaching one inside the
    // walk would pull the node from under the loop's iterator.
    std::vector<StringElement*> gone;
    for (StringElement* element : list) {
        if (!element || named.Find(element->key)) continue;
        if (kept.empty() || element->key != kept) gone.push_back(element);
    }
    for (StringElement* element : gone) list.Detach(element, true);
}

void CopyPairs(const StringHashList& source, StringHashList& target)
{
    // The target is emptied before the source is read, so the two must be different lists.
    // CopyFrom ensures this by returning early on self-copy.
    target.Flush(true);
    for (const StringElement* element : source)
        if (element) target.AddAtTail(new StringElement(element->key, element->value));
}

// The InitValue of the last component named name; 0.0 when none is.
double ComponentInitValue(const DefinitionClass& definition, const std::string& name)
{
    double value = 0.0;
    for (const Component* component : definition.Components)
        if (component && component->Name == name) value = component->InitValue;
    return value;
}

}  // namespace

std::string MeasVarType::Text() const
{
    // Divisor and offset are written even when they are 1 and 0, unlike in FormulaText, which
    // leaves out such neutral values.
    return Measure + " / " + FormatNumber(Divisor) + " + " + FormatNumber(Offset);
}

LoomwiseRoot::~LoomwiseRoot()
{
    // The entries were allocated with new in SetConstant and CopyFrom, so the list is told to
    // delete them along with its nodes.
    Constants.Flush(true);
}

void LoomwiseRoot::CopyFrom(const LoomwiseRoot& other)
{
    // Without this check a self-copy would flush the lists it is about to read and lose the
    // parameters.
    if (&other == this) return;
    CopyPairs(other.Points, Points);
    CopyPairs(other.Measures, Measures);
    CopyPairs(other.Strings, Strings);
    Constants.Flush(true);
    for (const DoubleElement* element : other.Constants)
        if (element) Constants.AddAtTail(new DoubleElement(element->Name, element->Value));
    // The fields are assigned directly, so no override of SetNameRaw or SetType runs. Modifier,
    // ModifierCode, the kept expansion and NameNumberHint are not copied: the target keeps its
    // own.
    Name = other.Name;
    Type = other.Type;
    ChangeMark = other.ChangeMark;
    Memo = other.Memo;
}

bool LoomwiseRoot::UsesObject(const std::string&) const
{
    // The base's parameters refer to points and measurements, not to objects; a derived item that
    // does refer to objects has to override this.
    return false;
}

void LoomwiseRoot::RenameValues(StringHashList& list, const std::string& oldName, const std::string& newName)
{
    for (StringElement* element : list)
        if (element && element->value == oldName) element->value = newName;
}

void LoomwiseRoot::RenamePoint(const std::string& oldName, const std::string& newName)
{
    // A measurement may share its name with a point, so its own name is left alone here.
    // SetNameRaw is used instead of Rename, as a propagating Rename could start another round
    // through the project.
    if (!IsMeasure() && Name == oldName) SetNameRaw(newName);
    RenameValues(Points, oldName, newName);
}

bool LoomwiseRoot::UsesPoint(const std::string& name) const
{
    // The entry keyed "Name" does not count as a use, although RenamePoint does update its value.
    // HasPointValue is the variant that counts it.
    for (const StringElement* element : Points)
        if (element && element->key != kNameKey && element->value == name) return true;
    return false;
}

void LoomwiseRoot::RenameMeasure(const std::string& oldName, const std::string& newName)
{
    if (IsMeasure() && Name == oldName) SetNameRaw(newName);
    RenameValues(Measures, oldName, newName);
}

bool LoomwiseRoot::UsesMeasure(const std::string& name) const
{
    for (const StringElement* element : Measures)
        if (element && element->value == name) return true;
    return false;
}

void LoomwiseRoot::AddMeasureNamesRead(std::unordered_set<std::string>& names) const
{
    // Values go in unfiltered, so "(None)" can be among the names; the set collapses duplicates.
    for (const StringElement* element : Measures)
        if (element) names.insert(element->value);
}

void LoomwiseRoot::Rename(const std::string& newName, bool)
{
    Name = newName;
}

void LoomwiseRoot::SetType(const std::string& kind, bool sync)
{
    // The kind is stored even when no definition of that name exists. With sync false the
    // parameters of the former kind stay as they are.
    Type = kind;
    if (sync) SyncWithDefinition(kind);
}

void LoomwiseRoot::SyncWithDefinition(const std::string& kind)
{
    // The base supplies no definition list, so this does nothing unless a derived class overrides
    // GetDefinitionList. An unknown kind also leaves the parameters untouched.
    const DefinitionList* list = GetDefinitionList();
    if (!list) return;
    if (const DefinitionClass* definition = FindByName(*list, kind)) ApplyDefinition(*definition);
}

void LoomwiseRoot::ApplyDefinition(const DefinitionClass& definition)
{
    // An absent key already reads as "Start", which is not empty, so the loop below overwrites
    // only stored empty values. Absent keys stay absent and rely on the default of the getter. The
    // measurement loop works the same way with "(None)".
    RemoveUnnamed(Points, definition.Points);
    for (const StringElement* key : definition.Points)
        if (key && GetPointParam(key->key).empty()) SetPointParam(key->key, kStartName);
    RemoveUnnamed(Measures, definition.Measure);
    for (const StringElement* key : definition.Measure)
        if (key && GetMeasureParam(key->key).empty()) SetMeasureParam(key->key, kNoneName);
    // "OrigValue" survives even when the definition does not name it. Removal again takes two
    // passes to keep the iterator valid.
    std::vector<DoubleElement*> gone;
    for (DoubleElement* element : Constants)
        if (element && element->Name != kOrigValue && !definition.Constants.Find(element->Name))
            gone.push_back(element);
    for (DoubleElement* element : gone) Constants.Detach(element, true);
    // Presence is tested instead of the value, because 0.0 is a legitimate setting that must not
    // be reset. If two components bear the key's name with initial values 1 and 5, the new
    // constant gets 5; with no such component it gets 0.0.
    for (const StringElement* key : definition.Constants)
        if (key && !HasConstant(key->key)) SetConstant(key->key, ComponentInitValue(definition, key->key));
    // The picture name is kept although it may not be among the definition's strings. Then a text
    // with choices takes its first choice if it is absent or empty; a text already set is kept,
    // even if it is not one of the choices.
    RemoveUnnamed(Strings, definition.Strings, kPictureKey);
    for (const StringListElement* named : definition.StringListHash) {
        const std::string* first = named ? named->Choices.PeekHead() : nullptr;
        if (first && !first->empty() && GetStringParam(named->Name).empty())
            SetStringParam(named->Name, *first);
    }
}

void LoomwiseRoot::ApplyPointDefinition()
{
    // These two kinds keep their parameters as they are, even if the point list holds a definition
    // of that name.
    if (Type == "If" || Type == "Code") return;
    if (const DefinitionClass* definition = FindByName(PointWidgetList, Type)) ApplyDefinition(*definition);
}

void LoomwiseRoot::ApplyMeasureDefinition()
{
    if (const DefinitionClass* definition = FindByName(MeasureWidgetList, Type)) ApplyDefinition(*definition);
}

std::string LoomwiseRoot::GetPointParam(const std::string& key) const
{
    const StringElement* element = Points.Find(key);
    return element ? element->value : kStartName;
}

bool LoomwiseRoot::SetPointParam(const std::string& key, const std::string& pointName)
{
    return StorePair(Points, key, pointName);
}

bool LoomwiseRoot::StorePointParam(const std::string& key, const std::string& pointName)
{
    return SetPointParam(key, pointName);
}

std::string LoomwiseRoot::GetMeasureParam(const std::string& key) const
{
    const StringElement* element = Measures.Find(key);
    return element ? element->value : kNoneName;
}

bool LoomwiseRoot::HasMeasureParam(const std::string& key) const
{
    // Tells an absent key from a stored "(None)", which GetMeasureParam returns alike.
    return Measures.Find(key) != nullptr;
}

bool LoomwiseRoot::SetMeasureParam(const std::string& key, const std::string& measureName)
{
    return StorePair(Measures, key, measureName);
}

bool LoomwiseRoot::StoreMeasureParam(const std::string& key, const std::string& measureName)
{
    return SetMeasureParam(key, measureName);
}

std::string LoomwiseRoot::GetStringParam(const std::string& key) const
{
    const StringElement* element = Strings.Find(key);
    return element ? element->value : std::string();
}

bool LoomwiseRoot::SetStringParam(const std::string& key, const std::string& text)
{
    return StorePair(Strings, key, text);
}

bool LoomwiseRoot::StoreStringParam(const std::string& key, const std::string& text)
{
    return SetStringParam(key, text);
}

double LoomwiseRoot::GetConstant(const std::string& name, double defaultValue) const
{
    const DoubleElement* element = FindByName(Constants, name);
    return element ? element->Value : defaultValue;
}

bool LoomwiseRoot::HasConstant(const std::string& name) const
{
    return FindByName(Constants, name) != nullptr;
}

void LoomwiseRoot::SetConstant(const std::string& name, double value)
{
    if (DoubleElement* element = FindByName(Constants, name)) {
        element->Value = value;
        return;
    }
    Constants.AddAtTail(new DoubleElement(name, value));
}

void LoomwiseRoot::StoreConstant(const std::string& name, double value)
{
    SetConstant(name, value);
}

void LoomwiseRoot::SetMeasVarMeasure(const std::string& n, const std::string& measureName)
{
    // For n = "X" the name goes to Measures under "X_Meas", while the numbers go to Constants
    // under "X_Off" and "X_Div".
    SetMeasureParam(n + "_Meas", measureName);
}

void LoomwiseRoot::SetMeasVarOffset(const std::string& n, double value)
{
    SetConstant(n + "_Off", value);
}

void LoomwiseRoot::SetMeasVarDivisor(const std::string& n, double value)
{
    SetConstant(n + "_Div", value);
}

double LoomwiseRoot::GetMeasVarDivisor(const std::string& n) const
{
    // An absent divisor reads as 0.0, not as the 1.0 a MeasVarType starts with, so callers must
    // check it before dividing.
    return GetConstant(n + "_Div", 0.0);
}

std::string LoomwiseRoot::FormulaText() const
{
    // With Name "M", To "A" at scale 2, From "B" at scale 1 and Offset 3, the text becomes "M =
    // A/2 + B + 3": a scale of 1 is left out.
    std::string text = Name + " = ";
    bool term = false;
    const std::string to = GetMeasureParam("To");
    if (to != kNoneName) {
        text += to;
        const double scale = GetConstant("ToScale", 0.0);
        if (!IsEqual(scale, 1.0, 0)) text += "/" + FormatNumber(scale);
        term = true;
    }
    const std::string from = GetMeasureParam("From");
    if (from != kNoneName) {
        if (term) text += " + ";
        text += from;
        const double scale = GetConstant("FromScale", 0.0);
        if (!IsEqual(scale, 1.0, 0)) text += "/" + FormatNumber(scale);
        term = true;
    }
    const double offset = GetConstant("Offset", 0.0);
    // Without terms the offset is written even when it is 0, so the right-hand side is never
    // blank; after a term a zero offset is dropped.
    if (!term)
        text += FormatNumber(offset);
    else if (offset != 0.0)
        text += " + " + FormatNumber(offset);
    return text;
}

bool LoomwiseRoot::IsWaterfall() const
{
    // The fraction is cut off, so 1.7 counts as 1. Values other than 1 and 2, including the 0 of
    // an absent constant, follow the project's setting inverted; only that case needs a project.
    const int32_t w = TruncToInt32(GetConstant("WaterFall", 0.0));
    if (w == 1) return true;
    if (w == 2) return false;
    return !GetProject()->WaterfallIf;
}

bool LoomwiseRoot::HasPointValue(const std::string& pointName) const
{
    for (const StringElement* element : Points)
        if (element && element->value == pointName) return true;
    return false;
}

void LoomwiseRoot::ReplacePointValue(const std::string& oldPoint, const std::string& newPoint)
{
    // Touches the parameter values only; unlike RenamePoint it leaves the item's own name
    // unchanged.
    RenameValues(Points, oldPoint, newPoint);
}

std::string LoomwiseRoot::ResultListText(const LoomwiseRoot& item)
{
    // IsMeasure is tested first, so a point never reaches the waterfall question. A math
    // measurement that is not waterfall could read "* M = A + B".
    std::string text = item.IsMeasure() && !item.IsWaterfall() ? "* " : "";
    return text + (item.Type == kMathKind ? item.FormulaText() : item.Name);
}

std::string MeasurePictureName(const LoomwiseRoot& item)
{
    return item.GetStringParam(kPictureKey);
}

}  // namespace lw
