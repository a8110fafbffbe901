// Test helper: a symbol tree as one line per symbol (kind number, name, image, line), indented by depth.
#pragma once

#include "macrolang/symtree.h"

#include <string>

namespace lwtest {

// "<kind> <name> \"image\" @line", the image only for terminals; two blanks per level of depth.
std::string DumpTree(const lw::Symbol* root);

}  // namespace lwtest
