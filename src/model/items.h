// Named, typed project items: the base of points and measurements with its four parameter lists,
// the named numbers and the measure-variable.
#pragma once

#include "foundation/lists.h"
#include "macrolang/symbolmodifier.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

namespace lw {

class DefinitionClass;
class DefinitionList;

// One number parameter of an item: a name and a value.
struct DoubleElement {
    DoubleElement(std::string aName, double aValue) : Name(std::move(aName)), Value(aValue) {}
    std::string Name;
    double Value = 0.0;
};

inline const std::string& LeadingText(const DoubleElement& element)
{
    return element.Name;
}

// A measurement divided by a divisor plus an offset, as objects and vertices hold it.
class MeasVarType {
public:
    explicit MeasVarType(std::string name) : Name(std::move(name)) {}
    std::string Name;
    std::string Measure = "(None)";
    double Offset = 0.0;
    double Divisor = 1.0;
    // Measure + " / " + Divisor + " + " + Offset, numbers in the general number format.
    std::string Text() const;
};

// The base of points and measurements: a name, a note, a kind name and the typed parameters that
// the kind's definition names. Owns the entries of its four lists.
class LoomwiseRoot {
public:
    LoomwiseRoot() = default;
    LoomwiseRoot(const LoomwiseRoot&) = delete;
    LoomwiseRoot& operator=(const LoomwiseRoot&) = delete;
    virtual ~LoomwiseRoot();

    uint32_t ChangeMark = 1;  // 1 while the item's code is still to be spliced into an evaluation
    std::string Memo;
    std::string Name;
    StringHashList Points;    // point parameters: key -> point name
    StringHashList Measures;  // measurement parameters: key -> measurement name
    StringHashList Strings;   // text parameters; "Picture" holds a measurement's picture name
    TIDoubleListImp<DoubleElement> Constants;  // number parameters in insertion order
    std::string Type;                          // the kind name
    SymbolModifier Modifier;                   // the splice of the item's latest parsed code
    std::string ModifierCode;                  // the generated code that a point's Modifier was parsed from
    // The writer's last expansion of a kind's template for the item, and the key of everything it was
    // made from (empty while none is kept): kept by the writer, whatever the item's constness.
    mutable std::string ExpansionKey;
    mutable std::string ExpansionCode;
    // A guess at the number of Name in the writer's index that finds the item's record by name (the table
    // of names for a point, the measurements' index for a measurement): checked at each look-up, so at
    // worst stale.
    mutable int NameNumberHint = -1;

    // ORDER ITEM-SLOTS: the virtual operations of every item.
    virtual std::string DisplayText() const { return Name; }
    virtual std::unique_ptr<LoomwiseRoot> Clone() const = 0;
    virtual void CopyFrom(const LoomwiseRoot& other);
    virtual std::string ClassName() const = 0;
    virtual bool UsesObject(const std::string& name) const;
    virtual void RenamePoint(const std::string& oldName, const std::string& newName);
    virtual bool UsesPoint(const std::string& name) const;
    virtual bool IsMeasure() const { return false; }
    virtual void RenameMeasure(const std::string& oldName, const std::string& newName);
    virtual bool UsesMeasure(const std::string& name) const;
    // Adds every measurement name that UsesMeasure finds and that holds no ']' (a name with one is asked
    // of UsesMeasure): what the item reads of the measurements, in one walk.
    virtual void AddMeasureNamesRead(std::unordered_set<std::string>& names) const;
    // Rename with propagation through the project; the base only sets Name.
    virtual void Rename(const std::string& newName, bool refresh = true);
    virtual void SetNameRaw(const std::string& name) { Name = name; }
    virtual bool IsNameAcceptable(const std::string& name) const = 0;
    virtual DefinitionList* GetDefinitionList() const { return nullptr; }
    virtual void SetType(const std::string& kind, bool sync);
    virtual std::string GetType() const { return Type; }

    // Following a definition.
    void SyncWithDefinition(const std::string& kind);
    void ApplyDefinition(const DefinitionClass& definition);
    void ApplyPointDefinition();
    void ApplyMeasureDefinition();
    bool HasType(const std::string& text) const { return Type == text; }

    // Parameters; absent keys read as "Start", "(None)", "" and the caller's default. The Set and
    // Store operations replace a value in place (false) or append a new entry at the end (true).
    std::string GetPointParam(const std::string& key) const;
    bool SetPointParam(const std::string& key, const std::string& pointName);
    bool StorePointParam(const std::string& key, const std::string& pointName);
    std::string GetMeasureParam(const std::string& key) const;
    bool HasMeasureParam(const std::string& key) const;
    bool SetMeasureParam(const std::string& key, const std::string& measureName);
    bool StoreMeasureParam(const std::string& key, const std::string& measureName);
    std::string GetStringParam(const std::string& key) const;
    bool SetStringParam(const std::string& key, const std::string& text);
    bool StoreStringParam(const std::string& key, const std::string& text);
    double GetConstant(const std::string& name, double defaultValue) const;
    bool HasConstant(const std::string& name) const;
    void SetConstant(const std::string& name, double value);
    void StoreConstant(const std::string& name, double value);

    // The measure-variable N: Measures[N + "_Meas"], Constants[N + "_Off"] and Constants[N + "_Div"].
    void SetMeasVarMeasure(const std::string& n, const std::string& measureName);
    void SetMeasVarOffset(const std::string& n, double value);
    void SetMeasVarDivisor(const std::string& n, double value);
    double GetMeasVarDivisor(const std::string& n) const;  // 0.0 when absent

    // Operations used on measurements.
    std::string FormulaText() const;
    bool IsWaterfall() const;
    bool HasPointValue(const std::string& pointName) const;
    void ReplacePointValue(const std::string& oldPoint, const std::string& newPoint);

    // The text under which an item stands in the result lists of a logic point.
    static std::string ResultListText(const LoomwiseRoot& item);

protected:
    // Every value of list equal to oldName becomes newName.
    static void RenameValues(StringHashList& list, const std::string& oldName, const std::string& newName);
};

using pLoomwiseRoot = std::shared_ptr<LoomwiseRoot>;

// The picture name of a measurement: its "Picture" text parameter.
std::string MeasurePictureName(const LoomwiseRoot& item);

}  // namespace lw
