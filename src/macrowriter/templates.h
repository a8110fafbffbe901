// The steps of expanding a kind definition's code template for one item: conditional sections and
// their conditions. ParseMacroClass::ExpandTemplate (translation.h) runs the whole expansion.
#pragma once

#include <string>

namespace lw {

class LoomwiseRoot;

// The text with every conditional section (@Test[c] ... @Else[] ... @EndTest[]) resolved.
std::string ExpandTestSections(const LoomwiseRoot& item, std::string text);
// Resolves the first section of the text: the text before it, and the chosen part followed by the
// text after it. False when the text holds no section. A section without its @EndTest[] runs to
// the end of the text; a marker without its brackets is plain text.
bool ExpandFirstTestSection(const LoomwiseRoot& item, const std::string& text, std::string& before,
                            std::string& rest);
// A condition that is a name alone: a measurement parameter unless "(None)", else a constant unless 0,
// else true.
bool TestParameter(const LoomwiseRoot& item, const std::string& name);
// A condition with a number: the item's constant (0 when absent) equals the number exactly.
bool TestConstantEquals(const LoomwiseRoot& item, const std::string& name, double value);
// Splits "name,number" at the first comma; the number is 0 when it is no number. False without comma.
bool SplitTestValue(const std::string& condition, std::string& name, double& value);
// The truth of a section's or a modifier's condition.
bool EvaluateCondition(const LoomwiseRoot& item, const std::string& condition);
// Takes the modifier keyword ("@And", "@Or", "@Nand", "@Nor") off the front of the true part when
// it begins with it, and combines its condition into result. False when the part does not begin so.
bool ApplyModifier(const std::string& keyword, const LoomwiseRoot& item, std::string& truePart, bool& result);

}  // namespace lw
