// Grafting the fragments of a style evaluation at the template and taking them away again; the marks
// that a taken-away graft clears.
#include "runtime/stylegrafts.h"

#include "macrolang/symtree.h"
#include "model/items.h"
#include "model/objects.h"
#include "model/points.h"
#include "model/styles.h"

#include <utility>

namespace lw {

void ClearMarks(const SymbolModifier& record)
{
    if (record.item) record.item->ChangeMark = 0;
    if (record.object) record.object->ChangeMark = false;
    if (!record.names || !record.style) return;
    for (const std::string& name : *record.names)
        if (const pMacPointType point = record.style->FindPoint(name)) point->ChangeMark = 0;
}

StyleGrafts::StyleGrafts(Symbol* root, Symbol* templateList) : m_templateList(templateList)
{
    for (int i = 0; i < m_templateList->ChildCount(); ++i)
        m_ownStatements.push_back(m_templateList->Child(i));
    m_templateList->ClearChildren();
    m_target.Init(root, m_templateList);  // an empty list: its own tail
    m_origin = m_target;
}

StyleGrafts::~StyleGrafts()
{
    Remove(false);
    m_templateList->ClearChildren();
    for (Symbol* statement : m_ownStatements) m_templateList->AppendChild(statement);
}

bool StyleGrafts::Graft(const SymbolModifier& record)
{
    if (!record.list || !record.first || !record.rest) return false;
    SymbolModifier::Splice(m_target, record);
    m_target = record;
    m_grafts.push_back(record);
    return true;
}

void StyleGrafts::Remove(bool clearMarks)
{
    for (const SymbolModifier& record : m_grafts) {
        if (clearMarks) ClearMarks(record);
        SymbolModifier::Unsplice(m_origin, record);
    }
    m_grafts.clear();  // the fragment trees go with their last holder
    m_target = m_origin;
}

}  // namespace lw
