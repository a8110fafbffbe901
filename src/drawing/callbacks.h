// The drawing and selection callbacks through which a host shapes display and interactive selection, with
// the one default instance of each that this program uses.
#pragma once

#include "drawing/drawobject.h"
#include "drawing/vocabulary.h"

#include <span>
#include <string>
#include <string_view>

namespace lw {

class DrawingData;
class SelectType;  // a selection of the macro run time; the callbacks only pass it along

// One selected item: an object, and the node of it that is selected (none for an object selection).
struct Select {
    ObjectClass* object = nullptr;
    PointClass* node = nullptr;
};

// A filter and notice for the renderer and for picking. The defaults show every object.
class DrawingInterface {
public:
    virtual ~DrawingInterface() = default;
    virtual bool IsObjectVisible(const ObjectClass& object);
    virtual void ShowPointsChanged(bool showPoints, int value);
    virtual std::string SymbolText();
    // Numbered layer names "Layer0".."Layer23" with standard colours, layer 0 the layer colour.
    virtual void SetDefaultLayers(DrawingData& drawing);
};

// Prompts, questions, highlighting and waiting for the input steps of selections. The defaults
// show nothing, answer no question and never wait.
class SelectIterface {
public:
    virtual ~SelectIterface() = default;
    // The first candidate; false, leaving the outputs alone, for an empty list.
    virtual bool ChooseItem(SelectType* selection, std::span<const Select> candidates, ObjectClass*& object,
                            PointClass*& node);
    virtual void Refresh(int mode);
    // 1 yes, 0 no, -1 neither.
    virtual int AskYesNo(std::string_view question);
    virtual void ShowStatus(std::string_view text);
    virtual void ShowPrompt(std::string_view text);
    virtual double Scale();
    virtual void ShowUnselected(PointClass* node, ObjectClass* object);
    virtual void ShowSelected(ObjectClass* object, PointClass* node, int flag);
    virtual SelectType* ActiveSelection();
    virtual void SetActiveSelection(SelectType* selection);
    virtual void EndSelection();
    virtual ColorType HighlightColor();
    virtual void WaitForPick();
    virtual void WaitForSecondPick();
};

// The program's one instance of each; nothing replaces them.
DrawingInterface& DrawingCallbacks();
SelectIterface& SelectCallbacks();

}  // namespace lw
