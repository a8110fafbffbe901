// Conversion of the parser's syntax tree into the symbol tree, driven by an explicit work stack: every
// symbol's children are worked out at once and made side by side in the tree's storage.
#include "macrolang/convert.h"

#include "foundation/numbers.h"
#include "macrolang/symstore.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace lw {

namespace {

namespace S = SymKind;
namespace N = SynKind;

bool IsNull(const SyntaxNode* n)
{
    return !n || n->kind == N::Null;
}

// Operator rows: syntax kind, the symbol that holds the operands and the operator symbol.
struct BinaryRow {
    int syntax;
    int holder;
    int opKind;
    const char* image;  // as images are held
};

// ORDER SYNTAX KINDS: the two-operand rows of the conversion.
constexpr BinaryRow kBinaryRows[] = {
    {N::Mul, S::OpMult, S::Star, FixedImage<"*">},
    {N::Div, S::OpMult, S::Slash, FixedImage<"/">},
    {N::Mod, S::OpMult, S::Percent, FixedImage<"%">},
    {N::Add, S::OpAdd, S::Plus, FixedImage<"+">},
    {N::Sub, S::OpAdd, S::Minus, FixedImage<"-">},
    {N::Less, S::OpCompare, S::Less, FixedImage<"<">},
    {N::Greater, S::OpCompare, S::Greater, FixedImage<">">},
    {N::LessEqual, S::OpCompare, S::LessEqual, FixedImage<"<=">},
    {N::GreaterEqual, S::OpCompare, S::GreaterEqual, FixedImage<">=">},
    {N::Equal, S::OpEquate, S::EqualEqual, FixedImage<"==">},
    {N::NotEqual, S::OpEquate, S::NotEqual, FixedImage<"!=">},
    {N::And, S::OpAnd, S::AndAnd, FixedImage<"&&">},
    {N::Or, S::OpOr, S::OrOr, FixedImage<"||">},
    {N::Assign, S::OpAssign, S::Assign, FixedImage<"=">},
    {N::AddAssign, S::OpAssign, S::PlusAssign, FixedImage<"+=">},
    {N::SubAssign, S::OpAssign, S::MinusAssign, FixedImage<"-=">},
    {N::MulAssign, S::OpAssign, S::StarAssign, FixedImage<"*=">},
    {N::DivAssign, S::OpAssign, S::SlashAssign, FixedImage<"/=">},
    // The remainder assignment keeps its own meaning: the "%" kind under an "Op Assign".
    {N::ModAssign, S::OpAssign, S::Percent, FixedImage<"%=">},
};

// The row of each syntax kind, or null.
const BinaryRow* FindBinaryRow(int syntax)
{
    static const auto table = [] {
        std::array<const BinaryRow*, N::Count> rows{};
        for (const BinaryRow& row : kBinaryRows) rows[static_cast<size_t>(row.syntax)] = &row;
        return rows;
    }();
    return syntax >= 0 && syntax < N::Count ? table[static_cast<size_t>(syntax)] : nullptr;
}

struct TypeWord {
    int syntax;
    int kind;
    const char* word;  // as images are held
};

constexpr TypeWord kTypeWords[] = {
    {N::VarDouble, S::Double, FixedImage<"double">},
    {N::VarObject, S::Object, FixedImage<"object">},
    {N::VarSelection, S::Selection, FixedImage<"selection">},
    {N::VarPoint, S::Point, FixedImage<"point">},
    {N::VarString, S::String, FixedImage<"string">},
    {N::VarColor, S::Colortype, FixedImage<"colortype">},
    {N::VarLine, S::Linetype, FixedImage<"linetype">},
    {N::VarPattern, S::Patterntype, FixedImage<"patterntype">},
};

const TypeWord* FindTypeWord(int syntax)
{
    static const auto table = [] {
        std::array<const TypeWord*, N::Count> words{};
        for (const TypeWord& t : kTypeWords) words[static_cast<size_t>(t.syntax)] = &t;
        return words;
    }();
    return syntax >= 0 && syntax < N::Count ? table[static_cast<size_t>(syntax)] : nullptr;
}

// What fills a non-terminal: the rule that lists its children, the syntax node it reads and a line.
enum class Fill : uint8_t {
    None,       // no children
    Binary,     // left operand, operator, right operand
    TypeWord,   // the type word of the node, at the given line
    Number,     // "DecLiteral" with the number image
    String,     // "StringLiteral"
    Call,       // "Id" "(" [arguments] ")"
    Index,      // base "[" index "]"
    Prefix,     // operator, operand
    Postfix,    // operand, operator
    Param,      // type, name
    Params,     // first, ",", rest
    Statement,  // statement, rest of the list (or an empty list)
    VarRef,     // the name of a variable read
    Expr,       // left, ",", right
    Paren,      // "(" expression ")"
    Body,       // "{" statements "}"
    BodyList,   // a single statement and an empty list
    StmWrap,    // the symbols of a statement
    VarDecl,    // type, variable, further variables, ";"
    Var,        // name, dimension [, "=", initial value]
    Dimension,  // "[" size "]" or nothing
    VarList,    // ",", variable, further variables; or nothing
    Decls,      // the next top-level item
    FuncDecl,   // "Func ID" "(" [parameters] ")" body
    FuncId,     // [type] name
};

// One child to make: a terminal (with an image, held as SymbolStore::Keep gives it) or a non-terminal
// with what fills it.
struct Piece {
    int kind;
    int line;
    const char* image;
    Fill fill;
    const SyntaxNode* node;
    int fillLine;
};

// The children of one symbol, worked out before they are made. The longest list (a for statement)
// has 9 pieces.
class Pieces {
public:
    void Clear() { m_count = 0; }
    size_t Count() const { return m_count; }
    const Piece& operator[](size_t i) const { return m_items[i]; }
    void Term(int kind, const char* image, int line) { Add({kind, line, image, Fill::None, nullptr, 0}); }
    void Empty(int kind, int line) { Add({kind, line, nullptr, Fill::None, nullptr, 0}); }
    void Holder(int kind, int line, Fill fill, const SyntaxNode* node, int fillLine = 0)
    {
        Add({kind, line, nullptr, fill, node, fillLine});
    }

private:
    void Add(const Piece& piece)
    {
        assert(m_count < m_items.size());
        m_items[m_count++] = piece;
    }
    std::array<Piece, 16> m_items;
    size_t m_count = 0;
};

}  // namespace

// The conversion's work stack and the children being worked out, kept from one call to the next.
class SymbolConverter::Converter {
public:
    void Run(Symbol* holder, Fill fill, const SyntaxNode* node, int line)
    {
        m_store = SymbolStore::Of(holder);
        m_work.push_back({holder, fill, node, line});
        while (!m_work.empty()) {
            const Task t = m_work.back();
            m_work.pop_back();
            m_pieces.Clear();
            Expand(t.fill, t.node, t.line);
            Make(t.holder);
        }
    }

private:
    struct Task {
        Symbol* holder;
        Fill fill;
        const SyntaxNode* node;
        int line;
    };

    // Makes the pieces as the holder's children, side by side, and queues what fills them, first child on
    // top.
    void Make(Symbol* holder)
    {
        const auto count = static_cast<uint32_t>(m_pieces.Count());
        if (count == 0) return;
        Symbol* block = SymbolBuilder::TakeChildren(holder, count);
        for (uint32_t i = 0; i < count; ++i) {
            const Piece& p = m_pieces[i];
            SymbolBuilder::Make(block + i, holder, p.kind, p.line, p.image);
        }
        for (uint32_t i = count; i > 0; --i) {
            const Piece& p = m_pieces[i - 1];
            if (p.fill != Fill::None) m_work.push_back({&block[i - 1], p.fill, p.node, p.fillLine});
        }
    }

    const char* Keep(std::string_view text) { return m_store->Keep(text); }

    // The number written in the general number format, kept; whole numbers below 10^15, which the format
    // writes as their plain digits, are written straight away.
    const char* NumberImage(double value)
    {
        if (value >= 0 && value < 1e15 && value == std::trunc(value)) {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(value)).ptr;
            return Keep(std::string_view(digits, static_cast<size_t>(end - digits)));
        }
        return Keep(FormatNumber(value));
    }

    void Expand(Fill fill, const SyntaxNode* n, int line);
    void Convert(const SyntaxNode* n);
    void Children(const SyntaxNode* n);

    // Body -> "Block"("{", statements, "}"), the "Block" and its braces at `line`.
    void Body(const SyntaxNode* n, int line) { m_pieces.Holder(S::Block, line, Fill::Body, n, line); }

    // IfPart -> an expression statement as a "Normal Stm", anything else as a Body.
    void IfPart(const SyntaxNode* n)
    {
        if (n->kind == N::ExprStatement)
            StmWrap(n);
        else
            Body(n, n->line);
    }

    // StmWrap -> "Stm"(if | while | for) | "Normal Stm"(statement).
    void StmWrap(const SyntaxNode* n)
    {
        if (!n) return;
        const bool compound = n->kind == N::If || n->kind == N::While || n->kind == N::For;
        m_pieces.Holder(compound ? S::Stm : S::NormalStm, n->line, Fill::StmWrap, n);
    }

    // DeclOrStm -> "Var Decl" | StmWrap. The node is a "Statement" or "Global Variable" (its c1 is
    // the statement) or, inside a Body, the statement itself.
    void DeclOrStm(const SyntaxNode* s)
    {
        const SyntaxNode* stm = StatementOf(s);
        if (!stm) return;
        if (stm->kind != N::Var)
            StmWrap(stm);
        else
            m_pieces.Holder(S::VarDecl, s->line, Fill::VarDecl, s);
    }

    static const SyntaxNode* StatementOf(const SyntaxNode* s)
    {
        const bool holder = s->kind == N::Statement || s->kind == N::GlobalVariable;
        return holder ? s->c[0] : s;
    }

    void Declarator(const SyntaxNode* r)
    {
        if (r) m_pieces.Holder(S::Var, r->line, Fill::Var, r);
    }

    SymbolStore* m_store = nullptr;
    Pieces m_pieces;
    std::vector<Task> m_work;
};

// Convert -> the symbols a syntax node adds to its parent (see the shapes in convert.h).
void SymbolConverter::Converter::Convert(const SyntaxNode* n)
{
    if (!n) return;
    const int line = n->line;
    if (const BinaryRow* row = FindBinaryRow(n->kind)) {
        m_pieces.Holder(row->holder, line, Fill::Binary, n);
        return;
    }
    if (FindTypeWord(n->kind)) {
        m_pieces.Holder(S::Type, line, Fill::TypeWord, n, line);
        return;
    }
    switch (n->kind) {
        case N::Constant:
            m_pieces.Holder(S::Value, line, Fill::Number, n);
            break;
        case N::String:
            m_pieces.Holder(S::Value, line, Fill::String, n);
            break;
        case N::FunctionCall:
            m_pieces.Holder(S::Value, line, Fill::Call, n);
            break;
        case N::Array:
            m_pieces.Holder(S::OpArray, line, Fill::Index, n);
            break;
        case N::Not:
        case N::UnaryMinus:
        case N::UnaryPlus:
            m_pieces.Holder(S::OpUnary, line, Fill::Prefix, n);
            break;
        case N::PostInc:
        case N::PostDec:
            m_pieces.Holder(S::OpUnary, line, Fill::Postfix, n);
            break;
        case N::Identifier:
            m_pieces.Term(S::Id, Keep(n->text), line);
            break;
        case N::Function:
            // "Func Decl", then a "Decls" that holds the next top-level item.
            m_pieces.Holder(S::FuncDecl, line, Fill::FuncDecl, n);
            m_pieces.Holder(S::Decls, line, n->c[3] ? Fill::Decls : Fill::None, n->c[3]);
            break;
        case N::ParamType:
            m_pieces.Holder(S::Param, line, Fill::Param, n);
            break;
        case N::Param:
            if (!n->c[1])
                Convert(n->c[0]);
            else
                m_pieces.Holder(S::Params, line, Fill::Params, n);
            break;
        case N::Null:
            m_pieces.Term(S::Semicolon, FixedImage<";">, line);
            break;
        case N::Return:
            m_pieces.Term(S::Return, FixedImage<"return">, line);
            Convert(n->c[0]);
            m_pieces.Term(S::Semicolon, FixedImage<";">, line);
            break;
        case N::Statement:
            m_pieces.Holder(S::StmList, line, Fill::Statement, n, line);
            break;
        case N::Var:
            m_pieces.Holder(S::Value, line, Fill::VarRef, n);
            break;
        case N::VarList:
            m_pieces.Term(S::Comma, FixedImage<",">, line);
            Declarator(n->c[1]);
            m_pieces.Holder(S::VarList, line, IsNull(n->c[2]) ? Fill::None : Fill::VarList, n->c[2]);
            break;
        case N::OpList:
            m_pieces.Holder(S::Expr, line, Fill::Expr, n);
            break;
        case N::Do:
            m_pieces.Term(S::Do, FixedImage<"do">, line);
            if (n->c[2]) Body(n->c[2], line);
            m_pieces.Term(S::While, FixedImage<"while">, line);
            m_pieces.Term(S::LParen, FixedImage<"(">, line);
            Convert(n->c[0]);
            m_pieces.Term(S::RParen, FixedImage<")">, line);
            break;
        case N::If:
            m_pieces.Term(S::If, FixedImage<"if">, line);
            m_pieces.Term(S::LParen, FixedImage<"(">, line);
            Convert(n->c[0]);
            m_pieces.Term(S::RParen, FixedImage<")">, line);
            if (n->c[2]) IfPart(n->c[2]);
            if (n->c[3]) {
                m_pieces.Term(S::Else, FixedImage<"else">, line);
                IfPart(n->c[3]);
            }
            break;
        case N::While:
            m_pieces.Term(S::While, FixedImage<"while">, line);
            m_pieces.Term(S::LParen, FixedImage<"(">, line);
            Convert(n->c[0]);
            m_pieces.Term(S::RParen, FixedImage<")">, line);
            if (n->c[2]) Body(n->c[2], line);
            break;
        case N::For:
            m_pieces.Term(S::For, FixedImage<"for">, line);
            m_pieces.Term(S::LParen, FixedImage<"(">, line);
            Convert(n->c[0]);
            m_pieces.Term(S::Semicolon, FixedImage<";">, line);
            Convert(n->c[1]);
            m_pieces.Term(S::Semicolon, FixedImage<";">, line);
            Convert(n->c[2]);
            m_pieces.Term(S::RParen, FixedImage<")">, line);
            if (n->c[3]) Body(n->c[3], line);
            break;
        case N::GlobalVariable:
            DeclOrStm(n);
            m_pieces.Holder(S::Decls, line, n->c[3] ? Fill::Decls : Fill::None, n->c[3]);
            break;
        case N::ExprStatement:
            Convert(n->c[0]);
            m_pieces.Term(S::Semicolon, FixedImage<";">, line);
            break;
        case N::ParenExpr:
            m_pieces.Holder(S::Value, line, Fill::Paren, n);
            break;
        default:
            break;  // kinds the parser never makes
    }
}

// Children -> c1, c2, then c3 and c4 as blocks (c3 and c4 are absent in every tree the grammar
// gives to the rows that use this step).
void SymbolConverter::Converter::Children(const SyntaxNode* n)
{
    Convert(n->c[0]);
    Convert(n->c[1]);
    if (n->c[2]) Body(n->c[2], n->c[2]->line);
    if (n->c[3]) Body(n->c[3], n->c[3]->line);
}

// Expand -> the children of a symbol made with `fill` for the node n.
void SymbolConverter::Converter::Expand(Fill fill, const SyntaxNode* n, int fillLine)
{
    const int line = n ? n->line : 0;
    switch (fill) {
        case Fill::None:
            break;
        case Fill::Binary: {
            const BinaryRow* row = FindBinaryRow(n->kind);
            Convert(n->c[0]);
            m_pieces.Term(row->opKind, row->image, line);
            Convert(n->c[1]);
            break;
        }
        case Fill::TypeWord: {
            const TypeWord* type = FindTypeWord(n->kind);
            m_pieces.Term(type->kind, type->word, fillLine);
            break;
        }
        case Fill::Number:
            m_pieces.Term(S::DecLiteral, NumberImage(n->number), line);
            break;
        case Fill::String:
            m_pieces.Term(S::StringLiteral, Keep(n->text), line);
            break;
        case Fill::Call: {
            const SyntaxNode* id = n->c[0];
            const int idLine = id ? id->line : line;
            if (id) m_pieces.Term(S::Id, Keep(id->text), idLine);
            m_pieces.Term(S::LParen, FixedImage<"(">, idLine);
            Convert(n->c[1]);
            m_pieces.Term(S::RParen, FixedImage<")">, idLine);
            break;
        }
        case Fill::Index:
            Convert(n->c[0]);
            m_pieces.Term(S::LBracket, FixedImage<"[">, line);
            Convert(n->c[1]);
            m_pieces.Term(S::RBracket, FixedImage<"]">, line);
            break;
        case Fill::Prefix:
            if (n->kind == N::Not)
                m_pieces.Term(S::Not, FixedImage<"!">, line);
            else if (n->kind == N::UnaryMinus)
                m_pieces.Term(S::Minus, FixedImage<"-">, line);
            else
                m_pieces.Term(S::Plus, FixedImage<"+">, line);
            Children(n);
            break;
        case Fill::Postfix:
            Children(n);
            if (n->kind == N::PostInc)
                m_pieces.Term(S::PlusPlus, FixedImage<"++">, line);
            else
                m_pieces.Term(S::MinusMinus, FixedImage<"--">, line);
            break;
        case Fill::Param:
            Convert(n->c[0]);
            Convert(n->c[1]);
            break;
        case Fill::Params:
        case Fill::Expr:
            Convert(n->c[0]);
            m_pieces.Term(S::Comma, FixedImage<",">, line);
            Convert(n->c[1]);
            break;
        case Fill::Statement:
            DeclOrStm(n);
            if (n->c[1])
                Convert(n->c[1]);
            else
                m_pieces.Empty(S::StmList, line);
            break;
        case Fill::VarRef:
            Children(n);
            break;
        case Fill::Paren:
            m_pieces.Term(S::LParen, FixedImage<"(">, line);
            Convert(n->c[0]);
            m_pieces.Term(S::RParen, FixedImage<")">, line);
            break;
        case Fill::Body:
            // An empty body gives an empty "Stm List"; a braced list converts as it is; any other single
            // statement is put in a one-statement "Stm List", so that every governed statement runs as a
            // statement of a block. The braces and a made-up "Stm List" take the body's line.
            m_pieces.Term(S::LBrace, FixedImage<"{">, fillLine);
            if (IsNull(n))
                m_pieces.Empty(S::StmList, fillLine);
            else if (n->kind == N::Statement)
                Convert(n);
            else
                m_pieces.Holder(S::StmList, fillLine, Fill::BodyList, n, fillLine);
            m_pieces.Term(S::RBrace, FixedImage<"}">, fillLine);
            break;
        case Fill::BodyList:
            DeclOrStm(n);
            m_pieces.Empty(S::StmList, fillLine);
            break;
        case Fill::StmWrap:
            // A braced block standing as a statement keeps its braces, so that all of its statements run.
            if (n->kind == N::Statement)
                Body(n, n->line);
            else
                Convert(n);
            break;
        case Fill::VarDecl: {
            const SyntaxNode* stm = StatementOf(n);
            if (stm->c[0] && FindTypeWord(stm->c[0]->kind))
                m_pieces.Holder(S::Type, stm->line, Fill::TypeWord, stm->c[0], stm->line);
            Declarator(stm->c[1]);
            m_pieces.Holder(S::VarList, stm->line, IsNull(stm->c[2]) ? Fill::None : Fill::VarList, stm->c[2]);
            m_pieces.Term(S::Semicolon, FixedImage<";">, line);
            break;
        }
        case Fill::Var:
            if (const SyntaxNode* id = n->c[0]) m_pieces.Term(S::Id, Keep(id->text), id->line);
            m_pieces.Holder(S::Array, line, Fill::Dimension, n);
            if (!IsNull(n->c[2])) {
                m_pieces.Term(S::Assign, FixedImage<"=">, line);
                Convert(n->c[2]);
            }
            break;
        case Fill::Dimension:
            if (n->c[1] && n->c[1]->kind == N::Array) {
                m_pieces.Term(S::LBracket, FixedImage<"[">, line);
                Convert(n->c[1]->c[0]);
                m_pieces.Term(S::RBracket, FixedImage<"]">, line);
            }
            break;
        case Fill::VarList:
        case Fill::Decls:
            Convert(n);
            break;
        case Fill::FuncDecl: {
            const SyntaxNode* head = n->c[0];
            const int headLine = head ? head->line : line;
            m_pieces.Holder(S::FuncId, line, Fill::FuncId, n);
            m_pieces.Term(S::LParen, FixedImage<"(">, headLine);
            Convert(n->c[1]);
            m_pieces.Term(S::RParen, FixedImage<")">, headLine);
            if (n->c[2]) Body(n->c[2], n->c[2]->line);
            break;
        }
        case Fill::FuncId: {
            const SyntaxNode* head = n->c[0];
            if (head && head->kind == N::ReturnType) {
                Convert(head->c[0]);
                Convert(head->c[1]);
            } else {
                Convert(head);
            }
            break;
        }
    }
}

SymbolConverter::SymbolConverter() : m_converter(std::make_unique<Converter>()) {}

SymbolConverter::~SymbolConverter() = default;

void SymbolConverter::Convert(const SyntaxNode* node, Symbol* parent)
{
    if (!node || !parent) return;
    m_converter->Run(parent, Fill::Decls, node, 0);
}

void BuildSymbolTree(const SyntaxNode* node, Symbol* parent)
{
    SymbolConverter().Convert(node, parent);
}

}  // namespace lw
