// The C parser: a table-driven LALR(1) parser whose tables and semantic
// actions are generated from c-parse.y at build time, the engine that
// drives them (c-parse.cc), the reader of grammar terminals `_yylex`, the
// reserved words and the parser's messages.
#ifndef QUELM_C_FAMILY_C_PARSE_H
#define QUELM_C_FAMILY_C_PARSE_H

#include <cstdint>
#include <cstdio>

#include "core/coretypes.h"

// ---------------------------------------------------------------------
// Terminals.  The numbers are those of the %token declarations of
// c-parse.y; one-character terminals are their character codes, end of
// input is 0.  They live in a namespace of their own: some of their names
// are also RTL codes.

namespace c_token {
enum c_terminal : int {
#define C_TERMINAL(name, number) name = number,
#include "c-family/c-terminals.def"
#undef C_TERMINAL
};
}

constexpr int C_TERMINAL_COUNT = 0
#define C_TERMINAL(name, number) +1
#include "c-family/c-terminals.def"
#undef C_TERMINAL
    ;
static_assert(C_TERMINAL_COUNT == 66, "terminals 257-322");

// The lookahead is empty.
constexpr int YYEMPTY = -2;

// ---------------------------------------------------------------------
// Semantic values: a tree for most symbols, a tree code for operators,
// a number, or a file name and line saved by save_filename and
// save_lineno.  The value stack holds whole records; only `ttype` points
// into the collected heap.

struct c_parse_value {
  tree ttype;
  const char *filename;
  int itype;
  int code;        // a tree_code
  int lineno;
};

// ---------------------------------------------------------------------
// The parser's interface.

// Parses the translation unit: 0 when the input was accepted, 1 when it
// was abandoned during error recovery, 2 when the stacks overflowed.
int parse_translation_unit();

// The next terminal, with its value in yylval.
int _yylex();

// Enters the reserved words for the current dialect and registers the
// parser's globals as roots of the collected heap.
void init_reswords();

// The trace flag (-dy).
void set_parser_debug(int value);
extern int c_parse_trace;

// Reports a syntax error, naming the last token read.
void yyerror(const char *message);

// A pointer declarator: the qualifiers and attributes of the `*` and the
// declarator it applies to.
tree make_pointer_declarator(tree type_quals_attrs, tree target);

// For tracing: writes what is known of a terminal's value.
void yyprint(FILE *stream, int terminal, const c_parse_value &value);

// ---------------------------------------------------------------------
// State shared between the engine and the grammar's actions.

// The lookahead terminal (YYEMPTY when none is held) and its value.
extern int yychar;
extern c_parse_value yylval;
// The preprocessor kind of the last token read, for messages.
extern int c_parse_last_kind;

// Reads the lookahead unless one is held; returns it.
int c_parse_read_lookahead();

// The declaration specifiers and attributes of the declaration being
// parsed, and the stack of those of the enclosing declarations.
extern tree current_declspecs;
extern tree prefix_attributes;
extern tree all_prefix_attributes;
extern tree declspec_stack;
// The scopes of the compound statements being parsed, innermost first:
// each value is the compound's entry on the stack of scope statements.
extern tree compound_scope_stack;

// Counts of statements and compound statements reduced so far (for the
// empty-body warnings and the ambiguous-else bookkeeping), and the
// position of the if statement being parsed.
extern int stmt_count;
extern int compstmt_count;
extern const char *if_stmt_file;
extern int if_stmt_line;

// Puts the parser's globals back to their start (a fresh run).
void reset_parser_state();

// ---------------------------------------------------------------------
// The generated tables (c-parse.y), in the layout of an LALR(1)
// generator: per state the base index into the action table (or
// c_parse_pact_ninf for a state that only has its default action) and
// its default rule; per rule the left-hand side and length; per
// nonterminal the base into the goto table and its default state; the
// packed action table and its check table; and for tracing the
// accessing symbol of each state, the rules' right-hand sides and lines
// and the symbol names; and the rules that have an action.

extern const int c_parse_final_state;
extern const int c_parse_last;
extern const int c_parse_token_count;
extern const int c_parse_nonterminal_count;
extern const int c_parse_rule_count;  // with the start rule
extern const int c_parse_state_count;
extern const int c_parse_max_token;
extern const int c_parse_pact_ninf;
extern const int c_parse_table_ninf;
extern const int16_t c_parse_translate[];
extern const int16_t c_parse_pact[];
extern const int16_t c_parse_defact[];
extern const int16_t c_parse_pgoto[];
extern const int16_t c_parse_defgoto[];
extern const int16_t c_parse_table[];
extern const int16_t c_parse_check[];
extern const int16_t c_parse_stos[];
extern const int16_t c_parse_r1[];
extern const int16_t c_parse_r2[];
extern const int16_t c_parse_rline[];
extern const int16_t c_parse_prhs[];
extern const int16_t c_parse_rhs[];
// The rules that have an action, in increasing order, then -1: the
// others reduce without calling c_parse_reduce, which does nothing for
// them.
extern const int16_t c_parse_action_rules[];
extern const char *const c_parse_tname[];

// By rule, the function holding the rule's action, or null for a rule
// without one (c_parse_action_rules lists the rules that have one).  It
// is called as c_parse_reduce calls it.
using c_parse_action = int (*)(c_parse_value *yyvsp, c_parse_value &yyval);
extern const c_parse_action *const c_parse_actions;

// Runs the action of rule `rule`: yyvsp points at the value of the
// rule's last symbol, yyval holds the value of its first on entry and the
// rule's value on return.  Returns 1 when the action asks for error
// recovery.
int c_parse_reduce(int rule, c_parse_value *yyvsp, c_parse_value &yyval);

#endif
