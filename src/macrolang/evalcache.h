// What the evaluator keeps on a symbol after its first visit: folded names, literal values, expression shape.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lw {

// Derived only from the symbol's own kind and image, or from a subtree that never changes (an
// expression; code is grafted into statement lists only). Never copied, never printed. All fields zero
// is the state before the first visit, so that the records of a page of symbols are made at once; a
// record fills 32 bytes, the place of a symbol, so that it lies at its symbol's offset in its page's
// records. A name's lookup and a literal's value share their place: the flags tell which one it holds.
struct SymbolEvalCache {
    static constexpr uint8_t NumberReady = 0x01;    // `literal.number` holds the literal's value
    static constexpr uint8_t TextReady = 0x02;      // `literal.text` holds the literal's text without quotes
    static constexpr uint8_t ShapeKnown = 0x04;     // the Direct bit below has been decided
    static constexpr uint8_t Direct = 0x08;         // an expression that calls nothing: evaluated in one step
    static constexpr uint8_t VarNameReady = 0x10;   // `varName` is set
    static constexpr uint8_t FuncNameReady = 0x20;  // `funcName` is set
    static constexpr uint8_t VarFound = 0x40;       // `found` holds the last lookup of the name

    uint8_t flags = 0;
    int32_t varName = 0;   // interned upper-cased image (variable names)
    int32_t funcName = 0;  // interned lower-cased image (function names)
    int32_t varFrame = 0;  // the call frame of the last lookup
    union {
        // The variable a name resolved to, valid while the variable table is in the same state
        // (`stamp`, unique program-wide and never 0) and the lookup is made from the same call frame.
        struct {
            uint64_t stamp;
            void* var;
        } found = {0, nullptr};
        struct {
            double number;
            const std::string* text;  // kept as long as the symbol's tree
        } literal;
    };
};

// Program-wide numbering of names, so that lookups compare integers. The same text always gets the
// same number; numbers are never reused. Safe to call from any thread.
int32_t InternName(std::string_view text);
// The id of a text interned before, or -1: a text looked up is never kept.
int32_t InternedId(std::string_view text);
const std::string& InternedName(int32_t id);

}  // namespace lw
