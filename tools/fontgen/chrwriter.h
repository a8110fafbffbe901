// Writing of glyph outlines as a BGI stroked-font file.
#pragma once

#include "hershey.h"

#include <cstdint>
#include <map>
#include <vector>

namespace fontgen {

// Font units per Hershey unit: twice the Hershey grid, so half-unit accents stay exact.
constexpr double kScale = 2;
constexpr int kFirstChar = 32;
constexpr int kCharCount = 223;

// The whole file for the codes kFirstChar .. kFirstChar + kCharCount - 1; codes without a shape
// are empty (width 0, only the end pair). Throws std::runtime_error when a coordinate does not
// fit the 7-bit fields or a width the width byte.
std::vector<uint8_t> WriteChr(const std::map<int, Shape>& shapes);

}  // namespace fontgen
