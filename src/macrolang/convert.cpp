// Conversion of the parser's syntax tree into the symbol tree, driven by an explicit work stack.
#include "macrolang/convert.h"

#include "foundation/numbers.h"

#include <array>
#include <string_view>
#include <vector>

namespace lw {

namespace {

namespace S = SymKind;
namespace N = SynKind;

// One piece of pending work. The stack runs last-in first-out, so a sequence is pushed in
// reverse; every task appends to its parent at the moment it runs, after all work sequenced
// before it has finished, which keeps the children in order without native recursion.
enum class Op : uint8_t {
    Convert,      // the row of the node's kind
    Term,         // one symbol of `kind` with `image` (a non-terminal when the image is empty)
    Body,         // a "Block" around a governed statement or a function body, with the body's line
    LoopBody,     // the same with the line of the loop statement
    IfPart,       // an expression statement as a "Normal Stm", anything else as Body
    StmWrap,      // "Stm" for if, while and for, otherwise "Normal Stm"
    DeclOrStm,    // a declaration as "Var Decl", anything else through StmWrap
    Declarator,   // one "Var": name, dimension, optional initial value
    VarListTail,  // a "Var List" holding the rest of a declaration
    DeclsTail,    // a "Decls" holding the next top-level item
};

struct Task {
    Op op;
    int kind;
    int line;
    const SyntaxNode* node;
    Symbol* parent;
    std::string_view image;
};

bool IsNull(const SyntaxNode* n)
{
    return !n || n->kind == N::Null;
}

// Operator rows: syntax kind, the symbol that holds the operands and the operator symbol.
struct BinaryRow {
    int syntax;
    int holder;
    int opKind;
    const char* image;
};

// ORDER SYNTAX KINDS: the two-operand rows of the conversion.
constexpr BinaryRow kBinaryRows[] = {
    {N::Mul, S::OpMult, S::Star, "*"},
    {N::Div, S::OpMult, S::Slash, "/"},
    {N::Mod, S::OpMult, S::Percent, "%"},
    {N::Add, S::OpAdd, S::Plus, "+"},
    {N::Sub, S::OpAdd, S::Minus, "-"},
    {N::Less, S::OpCompare, S::Less, "<"},
    {N::Greater, S::OpCompare, S::Greater, ">"},
    {N::LessEqual, S::OpCompare, S::LessEqual, "<="},
    {N::GreaterEqual, S::OpCompare, S::GreaterEqual, ">="},
    {N::Equal, S::OpEquate, S::EqualEqual, "=="},
    {N::NotEqual, S::OpEquate, S::NotEqual, "!="},
    {N::And, S::OpAnd, S::AndAnd, "&&"},
    {N::Or, S::OpOr, S::OrOr, "||"},
    {N::Assign, S::OpAssign, S::Assign, "="},
    {N::AddAssign, S::OpAssign, S::PlusAssign, "+="},
    {N::SubAssign, S::OpAssign, S::MinusAssign, "-="},
    {N::MulAssign, S::OpAssign, S::StarAssign, "*="},
    {N::DivAssign, S::OpAssign, S::SlashAssign, "/="},
    // The remainder assignment keeps its own meaning: the "%" kind under an "Op Assign".
    {N::ModAssign, S::OpAssign, S::Percent, "%="},
};

const BinaryRow* FindBinaryRow(int syntax)
{
    for (const BinaryRow& row : kBinaryRows)
        if (row.syntax == syntax) return &row;
    return nullptr;
}

struct TypeWord {
    int syntax;
    int kind;
    const char* word;
};

constexpr TypeWord kTypeWords[] = {
    {N::VarDouble, S::Double, "double"},          {N::VarObject, S::Object, "object"},
    {N::VarSelection, S::Selection, "selection"}, {N::VarPoint, S::Point, "point"},
    {N::VarString, S::String, "string"},          {N::VarColor, S::Colortype, "colortype"},
    {N::VarLine, S::Linetype, "linetype"},        {N::VarPattern, S::Patterntype, "patterntype"},
};

const TypeWord* FindTypeWord(int syntax)
{
    for (const TypeWord& t : kTypeWords)
        if (t.syntax == syntax) return &t;
    return nullptr;
}

class Converter {
public:
    void Run(const SyntaxNode* node, Symbol* parent)
    {
        Push(Op::Convert, node, parent);
        while (!m_work.empty()) {
            const Task t = m_work.back();
            m_work.pop_back();
            Perform(t);
        }
    }

private:
    // A sequence of work items for one parent, pushed so that they run in the order written.
    class Seq {
    public:
        Seq(Converter& c, Symbol* parent, int line) : m_c(c), m_parent(parent), m_line(line) {}
        ~Seq()
        {
            for (size_t i = m_count; i > 0; --i) m_c.m_work.push_back(m_items[i - 1]);
        }
        Seq& Term(int kind, std::string_view image, int line)
        {
            return Add({Op::Term, kind, line, nullptr, m_parent, image});
        }
        Seq& Term(int kind, std::string_view image) { return Term(kind, image, m_line); }
        Seq& Do(Op op, const SyntaxNode* n)
        {
            // An absent node converts to nothing, except the tails, which stand for empty lists.
            if (!n && op != Op::VarListTail && op != Op::DeclsTail) return *this;
            return Add({op, 0, m_line, n, m_parent, {}});
        }

    private:
        Seq& Add(const Task& t)
        {
            m_items[m_count++] = t;  // the longest sequence (a for statement) has 9 items
            return *this;
        }
        Converter& m_c;
        Symbol* m_parent;
        int m_line;
        std::array<Task, 10> m_items;
        size_t m_count = 0;
    };

    void Push(Op op, const SyntaxNode* n, Symbol* parent) { m_work.push_back({op, 0, 0, n, parent, {}}); }

    static Symbol* Add(Symbol* parent, int kind, int line, std::string_view image = {})
    {
        return Symbol::AddChild(parent, kind, image, line, 0);
    }

    void Perform(const Task& t)
    {
        switch (t.op) {
            case Op::Convert:
                Convert(t.node, t.parent);
                break;
            case Op::Term:
                Add(t.parent, t.kind, t.line, t.image);
                break;
            case Op::Body:
                Body(t.node, t.parent, t.node->line);
                break;
            case Op::LoopBody:
                Body(t.node, t.parent, t.line);
                break;
            case Op::IfPart:
                if (t.node->kind == N::ExprStatement)
                    StmWrap(t.node, t.parent);
                else
                    Body(t.node, t.parent, t.node->line);
                break;
            case Op::StmWrap:
                StmWrap(t.node, t.parent);
                break;
            case Op::DeclOrStm:
                DeclOrStm(t.node, t.parent);
                break;
            case Op::Declarator:
                Declarator(t.node, t.parent);
                break;
            case Op::VarListTail: {
                // the "Var List" of the remaining declarators: holds the next "Var List" row, if any
                Symbol* list = Add(t.parent, S::VarList, t.line);
                if (!IsNull(t.node)) Push(Op::Convert, t.node, list);
                break;
            }
            case Op::DeclsTail: {
                Symbol* decls = Add(t.parent, S::Decls, t.line);
                if (t.node) Push(Op::Convert, t.node, decls);
                break;
            }
        }
    }

    // Body -> "Block"("{", statements, "}"). An empty body gives an empty "Stm List"; a braced
    // list converts as it is; any other single statement is put in a one-statement "Stm List",
    // so that every governed statement runs as a statement of a block.
    // The "Block", its braces and a made-up "Stm List" take `line`.
    void Body(const SyntaxNode* n, Symbol* parent, int line)
    {
        Symbol* block = Add(parent, S::Block, line);
        Add(block, S::LBrace, line, "{");
        Seq seq(*this, block, line);
        if (IsNull(n)) {
            seq.Term(S::StmList, "");
        } else if (n->kind == N::Statement) {
            seq.Do(Op::Convert, n);
        } else {
            Symbol* list = Add(block, S::StmList, line);
            Seq(*this, list, line).Do(Op::DeclOrStm, n).Term(S::StmList, "");
        }
        seq.Term(S::RBrace, "}");
    }

    // StmWrap -> "Stm"(if | while | for) | "Normal Stm"(statement). A braced block standing as a
    // statement keeps its braces, so that all of its statements run.
    void StmWrap(const SyntaxNode* n, Symbol* parent)
    {
        if (!n) return;
        const bool compound = n->kind == N::If || n->kind == N::While || n->kind == N::For;
        Symbol* holder = Add(parent, compound ? S::Stm : S::NormalStm, n->line);
        if (n->kind == N::Statement)
            Push(Op::Body, n, holder);
        else
            Push(Op::Convert, n, holder);
    }

    // DeclOrStm -> "Var Decl"(type, var, var list, ";") | StmWrap. The node is a "Statement" or
    // "Global Variable" (its c1 is the statement) or, inside a Body, the statement itself.
    void DeclOrStm(const SyntaxNode* s, Symbol* parent)
    {
        const bool holder = s->kind == N::Statement || s->kind == N::GlobalVariable;
        const SyntaxNode* stm = holder ? s->c[0] : s;
        if (!stm) return;
        if (stm->kind != N::Var) {
            StmWrap(stm, parent);
            return;
        }
        Symbol* decl = Add(parent, S::VarDecl, s->line);
        const TypeWord* type = stm->c[0] ? FindTypeWord(stm->c[0]->kind) : nullptr;
        if (type) Add(Add(decl, S::Type, stm->line), type->kind, stm->line, type->word);
        Seq seq(*this, decl, stm->line);
        seq.Do(Op::Declarator, stm->c[1]);
        seq.Do(Op::VarListTail, stm->c[2]);
        seq.Term(S::Semicolon, ";", s->line);
    }

    // Declarator -> "Var"("Id", "Array"(["[", size, "]"]) [, "=", initial value]).
    void Declarator(const SyntaxNode* r, Symbol* parent)
    {
        if (!r) return;
        Symbol* var = Add(parent, S::Var, r->line);
        if (const SyntaxNode* id = r->c[0]) Add(var, S::Id, id->line, id->text);
        Symbol* dim = Add(var, S::Array, r->line);
        if (!IsNull(r->c[2])) Seq(*this, var, r->line).Term(S::Assign, "=").Do(Op::Convert, r->c[2]);
        if (r->c[1] && r->c[1]->kind == N::Array)
            Seq(*this, dim, r->line)
                .Term(S::LBracket, "[")
                .Do(Op::Convert, r->c[1]->c[0])
                .Term(S::RBracket, "]");
    }

    // Prefix -> "Op Unary"(operator, operand); Postfix -> "Op Unary"(operand, operator).
    void Prefix(const SyntaxNode* n, Symbol* parent, int kind, const char* image)
    {
        Symbol* op = Add(parent, S::OpUnary, n->line);
        Add(op, kind, n->line, image);
        Children(n, op);
    }
    void Postfix(const SyntaxNode* n, Symbol* parent, int kind, const char* image)
    {
        Symbol* op = Add(parent, S::OpUnary, n->line);
        m_work.push_back({Op::Term, kind, n->line, nullptr, op, image});  // runs after the operand
        Children(n, op);
    }

    // Children -> c1, c2, then c3 and c4 as blocks (c3 and c4 are absent in every tree the
    // grammar gives to the rows that use this step).
    void Children(const SyntaxNode* n, Symbol* holder)
    {
        Seq seq(*this, holder, n->line);
        seq.Do(Op::Convert, n->c[0]).Do(Op::Convert, n->c[1]);
        if (n->c[2]) seq.Do(Op::Body, n->c[2]);
        if (n->c[3]) seq.Do(Op::Body, n->c[3]);
    }

    void Convert(const SyntaxNode* n, Symbol* parent);
    void Function(const SyntaxNode* n, Symbol* parent);

    std::vector<Task> m_work;
};

// Convert -> the row of the node's kind (see the shapes in convert.h).
void Converter::Convert(const SyntaxNode* n, Symbol* parent)
{
    if (!n) return;
    const int line = n->line;
    if (const BinaryRow* row = FindBinaryRow(n->kind)) {
        Symbol* holder = Add(parent, row->holder, line);
        Seq(*this, holder, line)
            .Do(Op::Convert, n->c[0])
            .Term(row->opKind, row->image)
            .Do(Op::Convert, n->c[1]);
        return;
    }
    if (const TypeWord* type = FindTypeWord(n->kind)) {
        Add(Add(parent, S::Type, line), type->kind, line, type->word);
        return;
    }
    switch (n->kind) {
        case N::Constant:
            Add(Add(parent, S::Value, line), S::DecLiteral, line, FormatNumber(n->number));
            break;
        case N::String:
            Add(Add(parent, S::Value, line), S::StringLiteral, line, n->text);
            break;
        case N::FunctionCall: {
            Symbol* value = Add(parent, S::Value, line);
            const SyntaxNode* id = n->c[0];
            const int idLine = id ? id->line : line;
            Seq seq(*this, value, idLine);
            if (id) seq.Term(S::Id, id->text);
            seq.Term(S::LParen, "(").Do(Op::Convert, n->c[1]).Term(S::RParen, ")");
            break;
        }
        case N::Array: {
            Symbol* op = Add(parent, S::OpArray, line);
            Seq(*this, op, line)
                .Do(Op::Convert, n->c[0])
                .Term(S::LBracket, "[")
                .Do(Op::Convert, n->c[1])
                .Term(S::RBracket, "]");
            break;
        }
        case N::Not:
            Prefix(n, parent, S::Not, "!");
            break;
        case N::UnaryMinus:
            Prefix(n, parent, S::Minus, "-");
            break;
        case N::UnaryPlus:
            Prefix(n, parent, S::Plus, "+");
            break;
        case N::PostInc:
            Postfix(n, parent, S::PlusPlus, "++");
            break;
        case N::PostDec:
            Postfix(n, parent, S::MinusMinus, "--");
            break;
        case N::Identifier:
            Add(parent, S::Id, line, n->text);
            break;
        case N::Function:
            Function(n, parent);
            break;
        case N::ParamType: {
            Symbol* param = Add(parent, S::Param, line);
            Seq(*this, param, line).Do(Op::Convert, n->c[0]).Do(Op::Convert, n->c[1]);
            break;
        }
        case N::Param:
            if (!n->c[1]) {
                Push(Op::Convert, n->c[0], parent);
            } else {
                Symbol* params = Add(parent, S::Params, line);
                Seq(*this, params, line)
                    .Do(Op::Convert, n->c[0])
                    .Term(S::Comma, ",")
                    .Do(Op::Convert, n->c[1]);
            }
            break;
        case N::Null:
            Add(parent, S::Semicolon, line, ";");
            break;
        case N::Return:
            Seq(*this, parent, line)
                .Term(S::Return, "return")
                .Do(Op::Convert, n->c[0])
                .Term(S::Semicolon, ";");
            break;
        case N::Statement: {
            Symbol* list = Add(parent, S::StmList, line);
            Seq seq(*this, list, line);
            seq.Do(Op::DeclOrStm, n);
            if (n->c[1])
                seq.Do(Op::Convert, n->c[1]);
            else
                seq.Term(S::StmList, "");
            break;
        }
        case N::Var:
            Children(n, Add(parent, S::Value, line));
            break;
        case N::VarList:
            Seq(*this, parent, line)
                .Term(S::Comma, ",")
                .Do(Op::Declarator, n->c[1])
                .Do(Op::VarListTail, n->c[2]);
            break;
        case N::OpList: {
            Symbol* expr = Add(parent, S::Expr, line);
            Seq(*this, expr, line).Do(Op::Convert, n->c[0]).Term(S::Comma, ",").Do(Op::Convert, n->c[1]);
            break;
        }
        case N::Do:
            Seq(*this, parent, line)
                .Term(S::Do, "do")
                .Do(Op::LoopBody, n->c[2])
                .Term(S::While, "while")
                .Term(S::LParen, "(")
                .Do(Op::Convert, n->c[0])
                .Term(S::RParen, ")");
            break;
        case N::If: {
            Seq seq(*this, parent, line);
            seq.Term(S::If, "if").Term(S::LParen, "(").Do(Op::Convert, n->c[0]).Term(S::RParen, ")");
            if (n->c[2]) seq.Do(Op::IfPart, n->c[2]);
            if (n->c[3]) seq.Term(S::Else, "else").Do(Op::IfPart, n->c[3]);
            break;
        }
        case N::While:
            Seq(*this, parent, line)
                .Term(S::While, "while")
                .Term(S::LParen, "(")
                .Do(Op::Convert, n->c[0])
                .Term(S::RParen, ")")
                .Do(Op::LoopBody, n->c[2]);
            break;
        case N::For:
            Seq(*this, parent, line)
                .Term(S::For, "for")
                .Term(S::LParen, "(")
                .Do(Op::Convert, n->c[0])
                .Term(S::Semicolon, ";")
                .Do(Op::Convert, n->c[1])
                .Term(S::Semicolon, ";")
                .Do(Op::Convert, n->c[2])
                .Term(S::RParen, ")")
                .Do(Op::LoopBody, n->c[3]);
            break;
        case N::GlobalVariable:
            Seq(*this, parent, line).Do(Op::DeclOrStm, n).Do(Op::DeclsTail, n->c[3]);
            break;
        case N::ExprStatement:
            Seq(*this, parent, line).Do(Op::Convert, n->c[0]).Term(S::Semicolon, ";");
            break;
        case N::ParenExpr: {
            Symbol* value = Add(parent, S::Value, line);
            Seq(*this, value, line).Term(S::LParen, "(").Do(Op::Convert, n->c[0]).Term(S::RParen, ")");
            break;
        }
        default:
            break;  // kinds the parser never makes
    }
}

// Function -> "Func Decl"("Func ID"([type,] name), "(", [params,] ")", Body), then a "Decls"
// that holds the next top-level item.
void Converter::Function(const SyntaxNode* n, Symbol* parent)
{
    Symbol* func = Add(parent, S::FuncDecl, n->line);
    Symbol* next = Add(parent, S::Decls, n->line);
    Symbol* id = Add(func, S::FuncId, n->line);
    const SyntaxNode* head = n->c[0];
    const int headLine = head ? head->line : n->line;
    if (head && head->kind == N::ReturnType)
        Seq(*this, id, n->line).Do(Op::Convert, head->c[0]).Do(Op::Convert, head->c[1]);
    else
        Seq(*this, id, n->line).Do(Op::Convert, head);
    Seq seq(*this, func, headLine);
    seq.Term(S::LParen, "(").Do(Op::Convert, n->c[1]).Term(S::RParen, ")");
    if (n->c[2]) seq.Do(Op::Body, n->c[2]);
    if (n->c[3]) Push(Op::Convert, n->c[3], next);
}

}  // namespace

void BuildSymbolTree(const SyntaxNode* node, Symbol* parent)
{
    if (!node || !parent) return;
    Converter().Run(node, parent);
}

}  // namespace lw
