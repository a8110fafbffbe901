/* The macro-language grammar: LALR(1), building syntax nodes as rules reduce. */
%require "3.8"
%define api.pure full
%define api.prefix {macro_}
%define api.token.prefix {TOK_}
%token-table
%param {lw::ParseState* st}

/* The only conflicts: a postfix "++" or "--" after a prefix operator and its operand
   (3 prefix by 2 postfix operators), settled by shifting, so that -x++ is -(x++).
   The build fails when the count changes. */
%expect 6

%code requires {
namespace lw { class ParseState; struct SyntaxNode; }
}

%code {
#include "macrolang/parsetree.h"

#define YYINITDEPTH 200
#define YYMAXDEPTH 5000000
/* Grown stacks are the parse state's (the parser's own parameter, st): an exception out of an action
   or out of the growing itself leaves no block behind. */
#define YYMALLOC(bytes) st->NewStackBlock(bytes)
#define YYFREE(block) st->FreeStackBlock(block)

namespace {
using namespace lw;

int macro_lex(MACRO_STYPE* value, ParseState* st);
void macro_error(ParseState* st, const char* message) { st->ReportSyntaxError(message); }

SyntaxNode* Text(ParseState* st, int kind, const MACRO_STYPE::TokenText& t)
{
    return st->NewTextNode(kind, std::string_view(t.p, t.n));
}
}  // namespace
}

%union {
    lw::SyntaxNode* node;
    double number;
    struct TokenText { const char* p; unsigned n; } text;
}

/* ORDER TOKENS: the words and operators below and the rules of scanner.l. */
%token <text> IDENTIFIER "IDENTIFIER" STRING_LITERAL "STRING_LITERAL"
%token <number> NUMBER "NUMBER"
%token BREAK "break" CASE "case" CONTINUE "continue" DEFAULT "default" DO "do" ELSE "else"
%token FOR "for" GOTO "goto" IF "if" RETURN "return" STRUCT "struct" SWITCH "switch"
%token UNION "union" WHILE "while"
%token DOUBLE "double" OBJECT "object" SELECTION "selection" POINT "point" STRING "string"
%token COLORTYPE "colortype" LINETYPE "linetype" PATTERNTYPE "patterntype"
%token ELLIPSIS "..." RIGHT_ASSIGN ">>=" LEFT_ASSIGN "<<=" ADD_ASSIGN "+=" SUB_ASSIGN "-="
%token MUL_ASSIGN "*=" DIV_ASSIGN "/=" MOD_ASSIGN "%=" AND_ASSIGN "&=" XOR_ASSIGN "^="
%token OR_ASSIGN "|=" RIGHT_OP ">>" LEFT_OP "<<" INC_OP "++" DEC_OP "--" PTR_OP "->"
%token AND_OP "&&" OR_OP "||" LE_OP "<=" GE_OP ">=" EQ_OP "==" NE_OP "!="

%type <node> top_item function_def param_list param function_head declaration declarator
%type <node> dimension more_declarators type statement closed_statement simple_statement
%type <node> optional_expr block statement_list expr assign_expr or_expr and_expr eq_expr
%type <node> rel_expr add_expr mul_expr unary_expr postfix_expr primary_expr identifier

%start program

%%

program
    : top_item program      { (void)$1; }
    | %empty
    ;

top_item
    : function_def          { $$ = $1; }
    | declaration           { $$ = st->NewGlobalVariableNode($1); }
    ;

function_def
    : function_head '(' param_list ')' block  { $$ = st->NewFunctionNode($1, $3, $5); }
    | function_head '(' ')' block             { $$ = st->NewFunctionNode($1, nullptr, $4); }
    ;

param_list
    : param ',' param_list  { $$ = st->NewSyntaxNode(SynKind::Param, $1, $3); }
    | param                 { $$ = st->NewSyntaxNode(SynKind::Param, $1); }
    ;

param
    : type identifier       { $$ = st->NewSyntaxNode(SynKind::ParamType, $1, $2); }
    ;

function_head
    : type identifier       { $$ = st->NewSyntaxNode(SynKind::ReturnType, $1, $2); }
    | identifier            { $$ = $1; }
    ;

declaration
    : type declarator more_declarators ';'  { $$ = st->NewSyntaxNode(SynKind::Var, $1, $2, $3); }
    ;

declarator
    : identifier dimension              { $$ = st->NewSyntaxNode(SynKind::Var, $1, $2); }
    | identifier dimension '=' or_expr  { $$ = st->NewSyntaxNode(SynKind::Var, $1, $2, $4); }
    ;

dimension
    : '[' expr ']'          { $$ = st->NewSyntaxNode(SynKind::Array, $2); }
    | %empty                { $$ = st->NewSyntaxNode(SynKind::Null); }
    ;

more_declarators
    : ',' declarator more_declarators  { $$ = st->NewSyntaxNode(SynKind::VarList, nullptr, $2, $3); }
    | %empty                           { $$ = st->NewSyntaxNode(SynKind::Null); }
    ;

type
    : "double"              { $$ = st->NewSyntaxNode(SynKind::VarDouble); }
    | "object"              { $$ = st->NewSyntaxNode(SynKind::VarObject); }
    | "selection"           { $$ = st->NewSyntaxNode(SynKind::VarSelection); }
    | "point"               { $$ = st->NewSyntaxNode(SynKind::VarPoint); }
    | "string"              { $$ = st->NewSyntaxNode(SynKind::VarString); }
    | "colortype"           { $$ = st->NewSyntaxNode(SynKind::VarColor); }
    | "linetype"            { $$ = st->NewSyntaxNode(SynKind::VarLine); }
    | "patterntype"         { $$ = st->NewSyntaxNode(SynKind::VarPattern); }
    ;

statement
    : declaration           { $$ = $1; }
    | "if" '(' expr ')' statement                          { $$ = st->NewSyntaxNode(SynKind::If, $3, nullptr, $5); }
    | "if" '(' expr ')' closed_statement "else" statement  { $$ = st->NewSyntaxNode(SynKind::If, $3, nullptr, $5, $7); }
    | "while" '(' expr ')' statement                       { $$ = st->NewSyntaxNode(SynKind::While, $3, nullptr, $5); }
    | "for" '(' optional_expr ';' optional_expr ';' optional_expr ')' statement
                            { $$ = st->NewSyntaxNode(SynKind::For, $3, $5, $7, $9); }
    | simple_statement      { $$ = $1; }
    ;

closed_statement
    : "if" '(' expr ')' closed_statement "else" closed_statement
                            { $$ = st->NewSyntaxNode(SynKind::If, $3, nullptr, $5, $7); }
    | "while" '(' expr ')' closed_statement  { $$ = st->NewSyntaxNode(SynKind::While, $3, nullptr, $5); }
    | "for" '(' optional_expr ';' optional_expr ';' optional_expr ')' closed_statement
                            { $$ = st->NewSyntaxNode(SynKind::For, $3, $5, $7, $9); }
    | simple_statement      { $$ = $1; }
    ;

simple_statement
    : "do" statement "while" '(' expr ')'  { $$ = st->NewSyntaxNode(SynKind::Do, $5, nullptr, $2); }
    | block                 { $$ = $1; }
    | expr ';'              { $$ = st->NewSyntaxNode(SynKind::ExprStatement, $1); }
    | "return" expr ';'     { $$ = st->NewSyntaxNode(SynKind::Return, $2); }
    | "return" ';'          { $$ = st->NewSyntaxNode(SynKind::Return); }
    | ';'                   { $$ = st->NewSyntaxNode(SynKind::Null); }
    ;

optional_expr
    : expr                  { $$ = $1; }
    | %empty                { $$ = st->NewSyntaxNode(SynKind::Null); }
    ;

/* An empty block is a "NULL" node; a non-empty one is its chain of "Statement" nodes. */
block
    : '{' '}'               { $$ = st->NewSyntaxNode(SynKind::Null); }
    | '{' statement_list '}'  { $$ = $2; }
    ;

statement_list
    : statement statement_list  { $$ = st->NewSyntaxNode(SynKind::Statement, $1, $2); }
    | statement             { $$ = st->NewSyntaxNode(SynKind::Statement, $1); }
    ;

expr
    : expr ',' assign_expr  { $$ = st->NewSyntaxNode(SynKind::OpList, $1, $3); }
    | assign_expr           { $$ = $1; }
    ;

assign_expr
    : or_expr '=' assign_expr   { $$ = st->NewSyntaxNode(SynKind::Assign, $1, $3); }
    | or_expr "+=" assign_expr  { $$ = st->NewSyntaxNode(SynKind::AddAssign, $1, $3); }
    | or_expr "-=" assign_expr  { $$ = st->NewSyntaxNode(SynKind::SubAssign, $1, $3); }
    | or_expr "*=" assign_expr  { $$ = st->NewSyntaxNode(SynKind::MulAssign, $1, $3); }
    | or_expr "/=" assign_expr  { $$ = st->NewSyntaxNode(SynKind::DivAssign, $1, $3); }
    | or_expr "%=" assign_expr  { $$ = st->NewSyntaxNode(SynKind::ModAssign, $1, $3); }
    | or_expr               { $$ = $1; }
    ;

or_expr
    : or_expr "||" and_expr { $$ = st->NewSyntaxNode(SynKind::Or, $1, $3); }
    | and_expr              { $$ = $1; }
    ;

and_expr
    : and_expr "&&" eq_expr { $$ = st->NewSyntaxNode(SynKind::And, $1, $3); }
    | eq_expr               { $$ = $1; }
    ;

eq_expr
    : eq_expr "==" rel_expr { $$ = st->NewSyntaxNode(SynKind::Equal, $1, $3); }
    | eq_expr "!=" rel_expr { $$ = st->NewSyntaxNode(SynKind::NotEqual, $1, $3); }
    | rel_expr              { $$ = $1; }
    ;

rel_expr
    : rel_expr '<' add_expr   { $$ = st->NewSyntaxNode(SynKind::Less, $1, $3); }
    | rel_expr '>' add_expr   { $$ = st->NewSyntaxNode(SynKind::Greater, $1, $3); }
    | rel_expr "<=" add_expr  { $$ = st->NewSyntaxNode(SynKind::LessEqual, $1, $3); }
    | rel_expr ">=" add_expr  { $$ = st->NewSyntaxNode(SynKind::GreaterEqual, $1, $3); }
    | add_expr              { $$ = $1; }
    ;

add_expr
    : add_expr '+' mul_expr { $$ = st->NewSyntaxNode(SynKind::Add, $1, $3); }
    | add_expr '-' mul_expr { $$ = st->NewSyntaxNode(SynKind::Sub, $1, $3); }
    | mul_expr              { $$ = $1; }
    ;

mul_expr
    : mul_expr '*' unary_expr  { $$ = st->NewSyntaxNode(SynKind::Mul, $1, $3); }
    | mul_expr '/' unary_expr  { $$ = st->NewSyntaxNode(SynKind::Div, $1, $3); }
    | mul_expr '%' unary_expr  { $$ = st->NewSyntaxNode(SynKind::Mod, $1, $3); }
    | unary_expr            { $$ = $1; }
    ;

unary_expr
    : '!' unary_expr        { $$ = st->NewSyntaxNode(SynKind::Not, $2); }
    | '-' unary_expr        { $$ = st->NewSyntaxNode(SynKind::UnaryMinus, $2); }
    | '+' unary_expr        { $$ = st->NewSyntaxNode(SynKind::UnaryPlus, $2); }
    | unary_expr "--"       { $$ = st->NewSyntaxNode(SynKind::PostDec, $1); }
    | unary_expr "++"       { $$ = st->NewSyntaxNode(SynKind::PostInc, $1); }
    | postfix_expr          { $$ = $1; }
    ;

postfix_expr
    : postfix_expr '[' expr ']'  { $$ = st->NewSyntaxNode(SynKind::Array, $1, $3); }
    | primary_expr          { $$ = $1; }
    ;

primary_expr
    : NUMBER                { $$ = st->NewNumberNode($1); }
    | STRING_LITERAL        { $$ = Text(st, SynKind::String, $1); }
    | identifier '(' ')'    { $$ = st->NewSyntaxNode(SynKind::FunctionCall, $1); }
    | identifier '(' expr ')'  { $$ = st->NewSyntaxNode(SynKind::FunctionCall, $1, $3); }
    | identifier            { $$ = st->NewSyntaxNode(SynKind::Var, $1); }
    | '(' expr ')'          { $$ = st->NewSyntaxNode(SynKind::ParenExpr, $2); }
    ;

identifier
    : IDENTIFIER            { $$ = Text(st, SynKind::Identifier, $1); }
    ;

%%

namespace {

int macro_lex(MACRO_STYPE* value, ParseState* st)
{
    MacroToken token;
    const int kind = st->scanner.NextToken(token);
    st->NoteToken(kind, token.text, token.offset);
    if (kind == TOK_NUMBER) {
        value->number = token.number;
    } else if (kind == TOK_IDENTIFIER || kind == TOK_STRING_LITERAL) {
        value->text.p = token.text.data();
        value->text.n = static_cast<unsigned>(token.text.size());
    }
    return kind;
}

}  // namespace

namespace lw {

int ParseProgram(ParseState& state)
{
    return macro_parse(&state);
}

std::string MacroTokenName(int kind)
{
    if (kind == 0) return "end of input";
    if (kind > 0 && kind < 256) return std::string(1, static_cast<char>(kind));
    std::string name = yytname[YYTRANSLATE(kind)];
    if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.size() - 2);
    return name;
}

}  // namespace lw
