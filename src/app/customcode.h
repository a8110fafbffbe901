// The custom code commands of the main window: a new block, and the edit and the removal of a block
// chosen by name, for each of the project's three code lists.
#pragma once

#include "model/display.h"

namespace lw {

class LoomwiseDataClass;

// One code list with its commands' action names and captions.
struct CustomCodeList {
    CodeList LoomwiseDataClass::*list;
    const char* newAction;
    const char* editAction;
    const char* deleteAction;
    const char* newCaption;  // empty: the block editor keeps its own
    const char* editCaption;
    const char* deleteCaption;
};

// ORDER: declarations, functions, initialisation.
extern const CustomCodeList kCustomCodeLists[3];

// Each answers whether the list changed; the custom code is compiled again after every command that
// reached the list (a cancelled new block changes nothing).
bool NewCodeBlock(LWDisplay& display, LoomwiseDataClass& project, const CustomCodeList& row);
bool EditCodeBlock(LWDisplay& display, LoomwiseDataClass& project, const CustomCodeList& row);
bool DeleteCodeBlock(LWDisplay& display, LoomwiseDataClass& project, const CustomCodeList& row);

}  // namespace lw
