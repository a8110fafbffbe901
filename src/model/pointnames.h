// The point-name table from which the generated macro numbers its points; what a style holds and what an
// item reads are asked of model/namescopes.h.
#pragma once

#include "model/namescopes.h"

#include <string>

namespace lw {

class LoomwiseRoot;
class MacPointType;
class StyleTree;

}  // namespace lw
