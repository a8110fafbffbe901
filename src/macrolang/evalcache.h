// What the evaluator keeps on a symbol after its first visit: folded names, literal values, expression shape.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

// Derived only from the symbol's own kind and image, or from a subtree that never changes (an
// expression; code is grafted into statement lists only). Never copied, never printed.
struct SymbolEvalCache {
    static constexpr uint8_t NumberReady = 0x01;  // `number` holds the literal's value
    static constexpr uint8_t TextReady = 0x02;    // `text` holds the literal's text without quotes
    static constexpr uint8_t ShapeKnown = 0x04;   // the Direct bit below has been decided
    static constexpr uint8_t Direct = 0x08;       // an expression that calls nothing: evaluated in one step

    uint8_t flags = 0;
    int32_t varName = -1;   // interned upper-cased image (variable names)
    int32_t funcName = -1;  // interned lower-cased image (function names)
    double number = 0.0;
    std::string text;
    // The variable a name resolved to, valid while the variable table is in the same state
    // (`varStamp`, unique program-wide) and the lookup is made from the same call frame.
    uint64_t varStamp = 0;
    int32_t varFrame = 0;
    void* var = nullptr;
};

// Program-wide numbering of names, so that lookups compare integers. The same text always gets the
// same number; numbers are never reused. Safe to call from any thread.
int32_t InternName(std::string_view text);
const std::string& InternedName(int32_t id);

}  // namespace lw
