// Widget definition records: construction, destruction, look-ups and copies.
#include "model/definitions.h"

namespace lw {

// Keeps the run-wide lists of widget definitions and builds, searches, copies and frees the
// records in them. A definition owns its components and choice lists, and a list owns its
// definitions, so freeing a list frees everything below it. CopyDefinition goes down the same
// tree, making new entries at each level, so that source and copy can be freed separately.
int FormExtraHeight = 0;
DefinitionList MeasureWidgetList;
DefinitionList PointWidgetList;

StringListElement::StringListElement(std::string name, const std::string& firstText) : Name(std::move(name))
{
    // An empty text adds no entry, so the list then has no default choice.
    if (!firstText.empty()) Choices.AddAtTail(new std::string(firstText));
}

DefinitionClass::~DefinitionClass()
{
    Components.Flush(true);
    StringListHash.Flush(true);
}

// ReportPos starts at -1, so a key of -1 finds the first component that was given no position.
Component* DefinitionClass::ComponentAtReportPos(int key) const
{
    for (Component* component : Components)
        if (component && component->ReportPos == key) return component;
    return nullptr;
}

DefinitionList::~DefinitionList()
{
    FreeAll(true);
}

namespace {

void CopyPairs(const StringHashList& source, StringHashList& target)
{
    for (const StringElement* element : source)
        if (element) target.AddAtTail(new StringElement(element->key, element->value));
}

}  // namespace

// Copy construction is deleted, so a field added to DefinitionClass must also be added here by
// hand.
DefinitionClass* CopyDefinition(const DefinitionClass& source)
{
    auto* copy = new DefinitionClass;
    copy->Type = source.Type;
    copy->WidgetVersion = source.WidgetVersion;
    copy->WidgetDescription = source.WidgetDescription;
    copy->FileDescription = source.FileDescription;
    copy->FileVersion = source.FileVersion;
    copy->Title = source.Title;
    copy->IconHint = source.IconHint;
    copy->Icon = source.Icon;
    copy->Code = source.Code;
    copy->Function = source.Function;
    copy->CodeVars = source.CodeVars;
    copy->CodeInit = source.CodeInit;
    copy->IsPointType = source.IsPointType;
    copy->UserDefinition = source.UserDefinition;
    copy->NumberOfIconGlpyhs = source.NumberOfIconGlpyhs;
    copy->IconHeight = source.IconHeight;
    copy->IconWidth = source.IconWidth;
    CopyPairs(source.Points, copy->Points);
    CopyPairs(source.Measure, copy->Measure);
    CopyPairs(source.Constants, copy->Constants);
    CopyPairs(source.Strings, copy->Strings);
    // Add reverses the order, so copying a copy brings back the source's order.
    for (const StringListElement* element : source.StringListHash)
        if (element) copy->StringListHash.Add(CopyStringListElement(*element));
    for (const Component* component : source.Components)
        if (component) copy->Components.AddAtTail(CopyComponent(*component));
    return copy;
}

StringListElement* CopyStringListElement(const StringListElement& source)
{
    auto* copy = new StringListElement(source.Name);
    copy->Choices = source.Choices;
    return copy;
}

Component* CopyComponent(const Component& source)
{
    auto* copy = new Component(source);
    copy->Controls.clear();
    // -1 marks the size as not laid out, matching the emptied controls, until Layout runs on the
    // copy.
    copy->ContainerWidth = -1;
    copy->ContainerHeight = -1;
    return copy;
}

}  // namespace lw
