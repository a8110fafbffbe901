// Translation of item references (@Point[Neck].X and the like) into the macro's arrays, the word
// operators AND, OR, NOT and EQUALS, and the translator object that also expands kind templates.
#pragma once

#include "foundation/lists.h"
#include "model/writerservices.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

class DefinitionClass;
class LoomwiseDataClass;
class LoomwiseRoot;
class StyleTree;

// Rewrites the name of a reference of the kind word in place.
using ReferenceResolver = std::function<void(std::string& name, const std::string& kindWord)>;

// One reference found in a text: the text before the kind word, the bracket text, the text after "]".
struct FoundReference {
    std::string before;
    std::string name;
    std::string after;
};

// The first kind word directly followed by "[" with a "]" somewhere after it; false when none.
bool FindReference(std::string_view text, std::string_view kindWord, FoundReference& found);

// Every reference of the kind word rewritten: the name mapped through nameMap (when given) or resolved
// (when given), then each member of the table tried once in table order; a matching member becomes
// its array name followed by "[name]" (withBrackets) or by the name alone; no member, the name alone.
std::string ReplaceReferences(std::string_view text, const std::string& kindWord,
                              const StringHashList* nameMap, const StringHashList& members, bool withBrackets,
                              const ReferenceResolver* resolver);

// Every test of a piece's choice against a style whose chain of only children ends in a style with
// children, "@Piece[P].Value == @Style[S]" (either way round, or with "!=" or EQUALS), made a test of the
// numbers from that end to the last style below it, as the exclusion rules test them: it holds for every
// wearer who chose the style, whichever style below it they went on to choose. A test against a piece's
// root with styles below it is a test of every number of the piece: it holds for every wearer of the
// piece, as a test against a parent holds for every wearer below it. A test that is not alone
// an operand of what surrounds it (a neighbour binds tighter than "==") is left as written, as is every
// other reference.
std::string StyleSubtreeTests(std::string_view text, const LoomwiseDataClass& project);

// The styles whose references StyleSubtreeTests leaves as written though the style has choices below it
// (compared with something other than a piece's value, or used as a number): the reference is the
// number of the style's chain end, which no wearer's choice holds, as they choose below it. A piece's
// root is not among them: its own number is one a wearer the rules leave with the root holds. Each name
// once, in the order of the text.
std::vector<std::string> StylesTestedForNoWearer(std::string_view text, const LoomwiseDataClass& project);

// Every whole occurrence of word (matched ignoring case) replaced; delimiters are blank, tab, line
// feed, carriage return and the round brackets, or either end of the text.
std::string ReplaceWord(std::string_view text, std::string_view word, std::string_view replacement);

// The translator of references and templates, bound to a style node or to none.
class ParseMacroClass : public LWParseMacro {
public:
    explicit ParseMacroClass(StyleTree* style) : m_style(style) {}
    ~ParseMacroClass() override = default;

    StyleTree* Style() const { return m_style; }

    // ORDER TRANSLATOR-SLOTS: the operations a concrete translator supplies.
    // Sets the entry's value to "(None)" or to the measurement's index.
    virtual void MeasureIndexText(StringElement& entry, const std::string& measureName) = 0;
    // The point-name index of the point that the item's point parameter names.
    virtual int PointParamIndex(const LoomwiseRoot& item, const std::string& parameter) = 0;
    // Replaces a reference's name by the item's number in the macro.
    virtual void ResolveReference(std::string& name, const std::string& kindWord) = 0;

    // "@Object", "@Point" and "@Measure" references to their arrays, names kept as written.
    std::string TranslateMembers(std::string& text) override;
    // Every kind of reference, resolved when the translator has a style; then the word operators.
    std::string TranslateCode(const std::string& text);
    // The macro code of the item from its kind's template; overwrites the definition's list values.
    std::string ExpandTemplate(DefinitionClass& definition, const LoomwiseRoot& item);
    // Whether one of the item's measurement parameters named by measureKeys names other.
    static bool DependsOnMeasure(const LoomwiseRoot& item, const StringHashList& measureKeys,
                                 const LoomwiseRoot* other);

private:
    // The expansion once the definition's lists hold the item's values: its conditional sections and
    // references, without the original value that a "STATIC" measurement's code ends with.
    static std::string ExpandFilledTemplate(const DefinitionClass& definition, const LoomwiseRoot& item);

    StyleTree* m_style;
};

// The translator over the open project.
class LWParseMacroImp : public ParseMacroClass {
public:
    explicit LWParseMacroImp(StyleTree* style) : ParseMacroClass(style) {}
    void MeasureIndexText(StringElement& entry, const std::string& measureName) override;
    int PointParamIndex(const LoomwiseRoot& item, const std::string& parameter) override;
    void ResolveReference(std::string& name, const std::string& kindWord) override;
};

// The code kept from the item's last expansion of a template, which serves the next expansion made from
// the same template, lists and values; null when none is kept. For the check of a kept code.
std::string* KeptExpansionCode(const LoomwiseRoot& item);

// A new translator bound to the style node, or to none.
std::unique_ptr<ParseMacroClass> NewLWParseMacro(StyleTree* style);

}  // namespace lw
