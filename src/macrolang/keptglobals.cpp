// Keeping the values of an interpreter's variables and putting them back.
#include "macrolang/keptglobals.h"

#include "macrolang/interp.h"
#include "macrolang/variables.h"

#include <algorithm>

namespace lw {

namespace {

ValueRef Copy(const ValueRef& value)
{
    return value ? ValueRef(new GenericVarType(*value)) : ValueRef();
}

}  // namespace

KeptGlobals KeptGlobals::Of(const ParseMacro& macro)
{
    KeptGlobals kept;
    const VariableTable& table = macro.Variables();
    kept.m_variables.reserve(table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        const VarRef& variable = table[i];
        std::vector<ValueRef> values;
        values.reserve(variable->elements.size());
        for (const ValueRef& element : variable->elements) values.push_back(Copy(element));
        kept.m_variables.emplace_back(variable, std::move(values));
    }
    return kept;
}

void KeptGlobals::RestoreInto(ParseMacro& macro) const
{
    const VariableTable& table = macro.Variables();
    const size_t count = std::min(m_variables.size(), table.size());
    for (size_t i = 0; i < count; ++i) {
        const auto& [variable, values] = m_variables[i];
        if (!(table[i] == variable)) break;  // trimmed past here and declared anew
        // An array a run grew (reading or writing past its end) is its kept length again: a later run
        // reading past that length grows it as a first run does, and the table counts the elements
        // again. Each element is written or not as kept.
        macro.ShrinkVariable(*variable, values.size());
        std::vector<ValueRef>& elements = variable->elements;
        for (size_t j = 0; j < elements.size(); ++j) {
            const bool written = j < values.size() && values[j];
            // An element that only the array holds takes a plain kept value in place: it is then what a
            // copy of it would be.
            if (written && elements[j] && elements[j]->RefCount() == 1 &&
                elements[j]->TakePlainFields(*values[j]))
                continue;
            if (!written && elements[j] && elements[j]->RefCount() == 1) {
                // Only the array holds it: cleared in place, it reads as not yet written, and it is
                // not dropped now to be made again when the run writes it.
                elements[j]->Clear();
                elements[j]->SetType(variable->TypeAt(j));
                continue;
            }
            ValueRef value = written ? Copy(values[j]) : ValueRef();
            if (!value && j == 0) value = NewGenericValue(variable->TypeAt(0));  // element 0 always exists
            elements[j] = std::move(value);
        }
    }
}

}  // namespace lw
