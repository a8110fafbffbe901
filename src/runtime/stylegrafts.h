// The grafts of one style evaluation: fragments hung one after another at the template function's
// statement list, and taken away again on every way out, with the marks of what was grafted cleared.
#pragma once

#include "macrolang/symbolmodifier.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace lw {

// Clears the marks the record names: the item's change mark, the object's mark, and the change mark
// of each named point of the record's style (a name the style has no point for is passed over).
void ClearMarks(const SymbolModifier& record);

// While it lives, the template's own statements are set aside, so that only the grafted code runs
// when the template is called; they are put back after the grafts are taken away, so the template
// is the same afterwards. The fragment trees are held by the records until then.
class StyleGrafts {
public:
    // The template function's statement list (the head "Stm List" of its body) in the program of root.
    StyleGrafts(Symbol* root, Symbol* templateList);
    // Takes away what is still grafted, clearing no mark, and puts the template's statements back.
    ~StyleGrafts();
    StyleGrafts(const StyleGrafts&) = delete;
    StyleGrafts& operator=(const StyleGrafts&) = delete;

    // Hangs the record's statements after those grafted before. A record without a statement list, or
    // with an empty one, has nothing to run and is left out: false.
    bool Graft(const SymbolModifier& record);
    // Takes every graft away, oldest first, clearing the marks of each first when asked.
    void Remove(bool clearMarks);
    const std::deque<SymbolModifier>& Records() const { return m_grafts; }

private:
    Symbol* m_templateList;
    std::vector<Symbol*> m_ownStatements;  // the template's own, set aside
    SymbolModifier m_target;               // where the next graft hangs
    SymbolModifier m_origin;               // the target before the first graft
    std::deque<SymbolModifier> m_grafts;   // in graft order
};

}  // namespace lw
