// The drawing of one style: layers, current attributes, groups, symbols, the object list, marker settings;
// and the current drawing that built-ins, selections and the renderer work on.
#pragma once

#include "drawing/drawobject.h"
#include "drawing/fontsize.h"
#include "drawing/vocabulary.h"

#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// One layer of a drawing.
struct layerlist {
    ColorType color{true, 0, 0, 0};  // "USELAYERCOLOR"
    int32_t number = 0;
    std::string name;
    int32_t on = 1;
    int32_t cutRatio = 1;
    bool locked = false;  // objects on the layer cannot be selected
};

// A group; objects belong to it through their own group number.
class GroupClass : public NameType {
public:
    GroupClass(int32_t number, std::string_view name) : number(number) { SetName(name); }
    int32_t number;
};
using GroupListType = std::vector<std::shared_ptr<GroupClass>>;

// A symbol: named member objects, owned, in the order added, placed by insertion objects.
class SymbolClass : public NameType {
public:
    SymbolClass() = default;
    SymbolClass(const SymbolClass&) = delete;
    SymbolClass& operator=(const SymbolClass&) = delete;

    // A new member of the kind, appended; its attributes come from the current drawing.
    ObjectClass* NewObject(int kind);
    // Deletes the member; nothing for null or an object that is not a member.
    void RemoveObject(const ObjectClass* object);
    void DeleteObjects() { m_members.clear(); }
    const std::vector<std::unique_ptr<ObjectClass>>& Members() const { return m_members; }

private:
    std::vector<std::unique_ptr<ObjectClass>> m_members;
};

// The marker (lay plan) settings of a drawing.
struct MarkerAreaClass {
    double width = 36.0;
    std::string styleName = "Style name";
    std::string fabricName = "Fabric name";
    std::array<std::string, 3> notes{" ", " ", " "};
};

class DrawingData {
public:
    static constexpr int32_t LayerCount = 24;

    DrawingData();
    ~DrawingData();
    DrawingData(const DrawingData&) = delete;
    DrawingData& operator=(const DrawingData&) = delete;

    // --- Layers and attributes ---
    static bool IsLayerNumber(int32_t number) { return number >= -1 && number < LayerCount; }
    // The record of the layer, for changing in place; -1 is layer 0. A number outside the table
    // gives a scratch record with the values of a new layer, so that reads see a default and
    // writes are lost.
    layerlist& Layer(int32_t number);
    const layerlist& Layer(int32_t number) const;
    // Sets the layer's lock, and the lock of every layer that holds a member of a group that has
    // an object on the layer, and so on; numbers outside the table are ignored.
    void LockLayer(int32_t number, bool locked);

    const ColorType& Color() const { return m_color; }
    void SetColor(const ColorType& color) { m_color = color; }
    int32_t LineStyle() const { return m_lineStyle; }
    void SetLineStyle(int32_t code) { m_lineStyle = code; }
    const PatternType& Pattern() const { return m_pattern; }
    void SetPattern(const PatternType& pattern) { m_pattern = pattern; }
    int32_t CurrentLayer() const { return m_currentLayer; }
    void SetCurrentLayer(int32_t layer) { m_currentLayer = layer; }
    int32_t LineWidth() const { return m_lineWidth; }
    const FontTypeClass& Font() const { return m_font; }
    const std::string& PictureName() const { return m_pictureName; }
    double NotchSize() const { return m_notchSize; }
    int32_t BaseSize() const { return m_baseSize; }
    bool ShowPoints() const { return m_showPoints; }
    void SetShowPoints(bool show) { m_showPoints = show; }
    bool ShowPlaidPoints() const { return m_showPlaidPoints; }
    void SetShowPlaidPoints(bool show) { m_showPlaidPoints = show; }
    bool ShowPointNames() const { return m_showPointNames; }
    void SetShowPointNames(bool show) { m_showPointNames = show; }
    MarkerAreaClass& MarkerArea() { return m_markerArea; }
    // What a new object takes: colour, fill, current layer, line style and width, picture, font.
    ObjectAttributes NewObjectAttributes() const;

    // The drawing's serial: a drawing is registered as a live item while it exists, so that what
    // names a drawing (a selection) can tell whether it is still there.
    ItemSerial Serial() const { return m_registration.Serial(); }

    // --- Object list ---
    ObjectClass* Head() const { return m_head.get(); }
    ObjectClass* Tail() const { return m_tail; }
    bool HoldsObject(const ObjectClass* object) const
    {
        return object != nullptr && object->m_drawing == this;
    }
    // A new object of the kind appended at the tail, its attributes from the current drawing.
    ObjectClass* NewObject(int kind);
    // Links an object of no list in front of `before`, or at the tail when `before` is null or not
    // in the list; returns it.
    ObjectClass* LinkObjectBefore(std::unique_ptr<ObjectClass> object, ObjectClass* before);
    // Links an object of no list right after a listed object (at the tail when `after` is not
    // listed); returns it.
    ObjectClass* LinkObjectAfter(std::unique_ptr<ObjectClass> object, ObjectClass* after);
    // Takes the object out of the list and hands it over; null when it is not in the list.
    std::unique_ptr<ObjectClass> RemoveObject(ObjectClass* object);
    // Takes the object out of the list and deletes it; false when it was not in the list.
    bool DeleteObject(ObjectClass* object) { return RemoveObject(object) != nullptr; }
    // ObjectClass::Normalize of a listed object, deleting the object when that leaves it spent;
    // true while the object still exists.
    bool NormalizeObject(ObjectClass* object, bool finish);
    // Relinks a listed object in front of `before`, or at the tail when `before` is null or not in
    // the list (so also when it is the object itself); nothing for an object of no list.
    void MoveObject(ObjectClass* object, ObjectClass* before);
    // The extents of every symbol member, then of every object.
    void ComputeExtents();

    // --- Groups ---
    const GroupListType& Groups() const { return m_groups; }
    // A group with the lowest free number from 1, at the front of the groups; returns the number.
    int32_t NewGroup();
    void SetGroupName(int32_t number, std::string_view name);
    std::string GroupName(int32_t number) const;
    // The n-th object (from 1, list order) of the group, provided that the group exists.
    ObjectClass* GroupMember(int32_t number, int32_t n) const;

    // --- Symbols (the newest first) ---
    const std::vector<std::unique_ptr<SymbolClass>>& Symbols() const { return m_symbols; }
    // Makes a symbol of copies of the objects moved by (-x0, -y0), an insertion contributing the
    // members that it places; replaces an earlier symbol of the name. A definition whose members would
    // hold more than kMaxSymbolNodes nodes is refused before anything is copied: the answer is null
    // and the symbols and the name stay as they were. The symbol takes the name without a copy; the
    // name of the symbol it replaces, given `replacedName`, is handed there (its storage can serve again).
    static constexpr size_t kMaxSymbolNodes = 1'000'000;
    SymbolClass* DefineSymbol(std::span<ObjectClass* const> objects, std::string&& name, double x0, double y0,
                              std::string* replacedName = nullptr);
    SymbolClass* FindSymbol(std::string_view name) const;
    SymbolClass* SymbolOfInsertion(const ObjectClass& insertion) const
    {
        return FindSymbol(insertion.SymbolName());
    }
    // Deletes every insertion of the list, then every symbol with its members.
    void ClearSymbols();

    // --- Texts kept for runs of the macro language ---
    // The bytes of text that runs have handed to the drawing (object texts, names and fonts, layer,
    // group and symbol names, picture names, marker texts), as they counted them. The shares of all
    // drawings together are KeptTextOfDrawings(); a drawing's share counts there until it is given
    // back, at the latest when the drawing goes. Safe to change from any thread.
    int64_t KeptText() const { return m_keptText.load(std::memory_order_relaxed); }
    void AddKeptText(int64_t bytes);
    // Gives back `bytes` of the share, never more than it holds.
    void GiveBackKeptText(int64_t bytes);
    // The share comes down to the bytes of the texts the drawing holds now (HeldTextBytes), when it
    // counts more, so that texts deleted since stop counting.
    void SettleKeptText();
    // The bytes of all texts the drawing holds: those of its objects and their nodes, symbols and
    // their members, layers, groups and marker settings.
    int64_t HeldTextBytes() const;

private:
    using LayerSet = std::bitset<LayerCount>;
    void Reset();
    std::vector<LayerSet> GroupLayerLinks() const;

    std::array<layerlist, LayerCount> m_layers;
    layerlist m_outsideLayer;
    ColorType m_color;
    int32_t m_lineStyle = 0;
    PatternType m_pattern;
    GroupListType m_groups;
    std::vector<std::unique_ptr<SymbolClass>> m_symbols;
    std::unique_ptr<ObjectClass> m_head;
    ObjectClass* m_tail = nullptr;
    MarkerAreaClass m_markerArea;
    int32_t m_currentLayer = 0;
    double m_notchSize = 1.0;
    std::string m_pictureName;
    bool m_showPointNames = false;
    bool m_showPlaidPoints = true;
    bool m_showPoints = false;
    int32_t m_baseSize = 0;
    FontTypeClass m_font;
    int32_t m_lineWidth = 1;
    std::atomic<int64_t> m_keptText{0};
    ItemRegistration m_registration{this};  // declared last: unregistered first
};

// Makes `target` the n-th member (from 0) of the insertion's symbol, turned by the insertion's
// angle, scaled by its width (x) and height (y) and moved to its first node. False, leaving the
// target alone, when the symbol, that member or the insertion's first node is missing.
bool PlaceSymbolMember(const DrawingData& drawing, const ObjectClass& insertion, ObjectClass& target, int n);

// The bytes of the texts an object keeps: its text, names, font and picture name, and the names of
// its nodes.
int64_t ObjectTextBytes(const ObjectClass& object);
// The bytes of a symbol's name and of its members' texts.
int64_t SymbolTextBytes(const SymbolClass& symbol);
// The kept-text shares of all drawings that exist (DrawingData::KeptText).
int64_t KeptTextOfDrawings();

// --- The current drawing ---

// The drawing that SetCurrentDrawing made current, else the default drawing; never none.
DrawingData& CurrentDrawingData();
void SetCurrentDrawing(DrawingData* drawing);
void ClearCurrentDrawing();

// Makes a drawing current for its lifetime, e.g. around the evaluation of a style.
class ScopedCurrentDrawing {
public:
    explicit ScopedCurrentDrawing(DrawingData& drawing) { SetCurrentDrawing(&drawing); }
    ~ScopedCurrentDrawing() { ClearCurrentDrawing(); }
    ScopedCurrentDrawing(const ScopedCurrentDrawing&) = delete;
    ScopedCurrentDrawing& operator=(const ScopedCurrentDrawing&) = delete;
};

// What must let go of a drawing when it ends, e.g. the selections made for it: called with every
// drawing at the start of its destruction, while its objects still exist. One hook for the process;
// setting one answers the hook it replaced, null removes it.
using DrawingEndHook = void (*)(const DrawingData& drawing);
DrawingEndHook SetDrawingEndHook(DrawingEndHook hook);

// What the drawing module needs of the program above it: the process-wide default drawing, which
// the project model keeps for the whole run.
class DrawingHost {
public:
    virtual ~DrawingHost() = default;
    virtual DrawingData& DefaultDrawing() = 0;
};

// Installs the host (null removes it). Without a host the drawing module keeps a default drawing
// of its own for the whole run.
void SetDrawingHost(DrawingHost* host);
DrawingData& DefaultDrawingData();

}  // namespace lw
