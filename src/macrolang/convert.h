// Conversion of a syntax tree into symbols: the shapes that the evaluator walks by child position.
#pragma once

#include "macrolang/parsetree.h"
#include "macrolang/symtree.h"

#include <memory>

namespace lw {

// Converts one syntax node, and what hangs below it, into symbols appended to parent; nothing for
// an absent node. Top-level items follow their c4 links. Works with an explicit stack, so long
// statement lists, long chains of items and deep expressions convert without native recursion.
//
// Shapes:
// - root "Decls": the first item and a "Decls" holding the rest the same way; an empty "Decls"
//   ends the list. An item is a "Func Decl" or a "Var Decl".
// - "Func Decl": "Func ID" ("Type" and "Id", or "Id"), "(", parameters when there are any
//   (a "Param" 71, or a "Param" 72 holding the first, "," and the rest), ")", "Block".
// - "Block": "{", "Stm List", "}". A "Stm List" holds one statement and the "Stm List" of the
//   rest; an empty "Stm List" ends it. Every body of while, for and do, and every part of if
//   that is not an expression statement, is such a "Block" (a single statement sits in a
//   one-statement "Stm List"); an if-part that is an expression statement is a "Normal Stm".
// - statements: "Var Decl" ("Type", "Var", "Var List", ";"); "Stm" (if, while or for);
//   "Normal Stm" holding an expression and ";", "return" [expression] ";", a do loop, ";",
//   or a "Block" for a braced block inside a block.
// - "Var": "Id", "Array" (empty, or "[", size, "]") and optionally "=", initial value;
//   "Var List": empty, or ",", "Var", "Var List".
// - expressions: "Value" (literal, "Id", call "Id" "(" [args] ")", "(" expr ")"); two-operand
//   symbols hold left, operator, right; "Op Unary" holds the operator first (prefix) or last
//   (postfix); "Op Array" holds base "[" index "]"; "Expr" holds a comma list nested to the
//   left. In an "Op Assign" the operator kinds are "=", "+=", "-=", "*=", "/=" and "%" with the
//   image "%=" (remainder assignment).
void BuildSymbolTree(const SyntaxNode* node, Symbol* parent);

// The same, keeping its work space from one call to the next, for a parse that converts item after item.
class SymbolConverter {
public:
    SymbolConverter();
    ~SymbolConverter();
    SymbolConverter(const SymbolConverter&) = delete;
    SymbolConverter& operator=(const SymbolConverter&) = delete;
    void Convert(const SyntaxNode* node, Symbol* parent);

private:
    class Converter;
    std::unique_ptr<Converter> m_converter;
};

}  // namespace lw
