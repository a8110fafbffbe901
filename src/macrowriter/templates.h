// The steps of expanding a kind definition's code template for one item: conditional sections and
// their conditions. ParseMacroClass::ExpandTemplate (translation.h) runs the whole expansion.
#pragma once

#include <string>

namespace lw {

class LoomwiseRoot;
class StringHashList;

// measureKeys, where given, are the keys of the kind's "Measure" list: a condition on one of them
// that the item lacks reads the parameter as "(None)", so it is false, as its @Measure reference
// gives "(None)" too. Without them (or for other names) a name that the item lacks is true.

// The text with every conditional section (@Test[c] ... @Else[] ... @EndTest[]) resolved.
std::string ExpandTestSections(const LoomwiseRoot& item, std::string text,
                               const StringHashList* measureKeys = nullptr);
// Resolves the first section of the text: the text before it, and the chosen part followed by the
// text after it. False when the text holds no section. A section without its @EndTest[] runs to
// the end of the text; a marker without its brackets is plain text.
bool ExpandFirstTestSection(const LoomwiseRoot& item, const std::string& text, std::string& before,
                            std::string& rest, const StringHashList* measureKeys = nullptr);
// A condition that is a name alone: a measurement parameter unless "(None)", else a constant unless 0,
// else true.
bool TestParameter(const LoomwiseRoot& item, const std::string& name,
                   const StringHashList* measureKeys = nullptr);
// A condition with a number: the item's constant (0 when absent) equals the number exactly.
bool TestConstantEquals(const LoomwiseRoot& item, const std::string& name, double value);
// Splits "name,number" at the first comma; the number is 0 when it is no number. False without comma.
bool SplitTestValue(const std::string& condition, std::string& name, double& value);
// The truth of a section's or a modifier's condition.
bool EvaluateCondition(const LoomwiseRoot& item, const std::string& condition,
                       const StringHashList* measureKeys = nullptr);
// Takes the modifier keyword ("@And", "@Or", "@Nand", "@Nor") off the front of the true part when
// it begins with it, and combines its condition into result. False when the part does not begin so.
bool ApplyModifier(const std::string& keyword, const LoomwiseRoot& item, std::string& truePart, bool& result,
                   const StringHashList* measureKeys = nullptr);

}  // namespace lw
