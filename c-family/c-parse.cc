// The C parser's engine: an LALR(1) driver over the tables generated from
// c-parse.y, with its stacks, error recovery and trace; the reserved words
// and the reader of grammar terminals; and the parser's messages.

#include "c-family/c-parse.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "c-family/c-common.h"
#include "c-family/c-decl.h"
#include "c-family/c-lex.h"
#include "c-family/c-opts.h"
#include "core/diagnostic.h"
#include "core/vgc.h"
#include "cpp/cpplib.h"
#include "rtl/rtl.h"
#include "support/safe-ctype.h"
#include "support/xmalloc.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace tok = c_token;

int c_parse_trace = 0;
int yychar = YYEMPTY;
c_parse_value yylval = {};
int c_parse_last_kind = CPP_EOF;

tree current_declspecs = nullptr;
tree prefix_attributes = nullptr;
tree all_prefix_attributes = nullptr;
tree declspec_stack = nullptr;
tree compound_scope_stack = nullptr;

int stmt_count = 0;
int compstmt_count = 0;
const char *if_stmt_file = nullptr;
int if_stmt_line = 0;

void set_parser_debug(int value) { c_parse_trace = value; }

// ---------------------------------------------------------------------
// Reserved words.

namespace {

struct reserved_word_row {
  const char *spelling;
  c_reserved_word code;
  unsigned mask;
};

const reserved_word_row reserved_word_table[] = {
#define RESERVED_WORD(spelling, code, mask) {spelling, code, mask},
#include "c-family/c-reswords.def"
#undef RESERVED_WORD
};
static_assert(sizeof reserved_word_table / sizeof reserved_word_table[0] == 80,
              "80 reserved words");

// The terminal of each reserved word.
int reserved_word_terminal(int code) {
  switch (code) {
    case RID_INT: case RID_CHAR: case RID_FLOAT: case RID_DOUBLE: case RID_VOID: case RID_BOOL:
    case RID_UNSIGNED: case RID_LONG: case RID_SHORT: case RID_SIGNED: case RID_COMPLEX:
      return tok::TYPESPEC;
    case RID_CONST: case RID_VOLATILE: case RID_RESTRICT: case RID_BOUNDED: case RID_UNBOUNDED:
      return tok::TYPE_QUAL;
    case RID_STATIC: case RID_EXTERN: case RID_REGISTER: case RID_TYPEDEF: case RID_INLINE:
    case RID_AUTO:
      return tok::SCSPEC;
    case RID_FUNCTION_NAME: case RID_PRETTY_FUNCTION_NAME: return tok::STRING_FUNC_NAME;
    case RID_C99_FUNCTION_NAME: return tok::VAR_FUNC_NAME;
    case RID_ENUM: return tok::ENUM;
    case RID_STRUCT: return tok::STRUCT;
    case RID_UNION: return tok::UNION;
    case RID_IF: return tok::IF;
    case RID_ELSE: return tok::ELSE;
    case RID_WHILE: return tok::WHILE;
    case RID_DO: return tok::DO;
    case RID_FOR: return tok::FOR;
    case RID_SWITCH: return tok::SWITCH;
    case RID_CASE: return tok::CASE;
    case RID_DEFAULT: return tok::DEFAULT;
    case RID_BREAK: return tok::BREAK;
    case RID_CONTINUE: return tok::CONTINUE;
    case RID_RETURN: return tok::RETURN;
    case RID_GOTO: return tok::GOTO;
    case RID_SIZEOF: return tok::SIZEOF;
    case RID_ASM: return tok::ASM_KEYWORD;
    case RID_TYPEOF: return tok::TYPEOF;
    case RID_ALIGNOF: return tok::ALIGNOF;
    case RID_ATTRIBUTE: return tok::ATTRIBUTE;
    case RID_VA_ARG: return tok::VA_ARG;
    case RID_EXTENSION: return tok::EXTENSION;
    case RID_IMAGPART: return tok::IMAGPART;
    case RID_REALPART: return tok::REALPART;
    case RID_LABEL: return tok::LABEL;
    case RID_PTRBASE: return tok::PTR_BASE;
    case RID_PTREXTENT: return tok::PTR_EXTENT;
    case RID_PTRVALUE: return tok::PTR_VALUE;
    case RID_CHOOSE_EXPR: return tok::CHOOSE_EXPR;
    case RID_TYPES_COMPATIBLE_P: return tok::TYPES_COMPATIBLE_P;
    default: report_internal_abort("c-parse.c", 112, "reserved_word_terminal");
  }
}

// The parser's stacks, kept here so that the collector can mark the live
// part of the value stack while an action compiles a function.
struct parser_stacks {
  int16_t *states;
  c_parse_value *values;
  int16_t *state_top;
  c_parse_value *value_top;
  c_parse_value reduced;   // the value of the rule being reduced
  size_t size;
};
parser_stacks stacks = {};

void mark_parser_stacks(void *) {
  gc_mark_tree(stacks.reduced.ttype);
  if (!stacks.values || !stacks.value_top) return;
  for (c_parse_value *v = stacks.values; v <= stacks.value_top; v++) gc_mark_tree(v->ttype);
}

void mark_lookahead_value(void *) { gc_mark_tree(yylval.ttype); }

bool roots_registered = false;

}  // namespace

void init_reswords() {
  unsigned disable = 0;
  if (!flag_isoc99) disable |= 0x02;
  if (flag_traditional) disable |= 0x01;
  if (flag_no_asm) disable |= flag_isoc99 ? 0x04 : 0x0C;
  if (c_language_kind != 1) disable |= 0x10;

  for (tree &id : reserved_word_identifiers) id = nullptr;
  for (const reserved_word_row &row : reserved_word_table) {
    tree id = identifier_if_exists(row.spelling);
    if (id) id->lang_flag_0 = 0;
  }
  for (const reserved_word_row &row : reserved_word_table) {
    if (row.mask & disable) continue;
    tree id = identifier_from_string(row.spelling);
    id->lang_flag_0 = 1;
    as_c_identifier(id)->reserved_word = row.code;
    reserved_word_identifiers[row.code] = id;
  }

  if (!roots_registered) {
    roots_registered = true;
    gc_register_root(&yylval, 1, sizeof yylval, mark_lookahead_value);
    gc_register_tree_root(&current_declspecs, 1);
    gc_register_tree_root(&prefix_attributes, 1);
    gc_register_tree_root(&all_prefix_attributes, 1);
    gc_register_tree_root(&declspec_stack, 1);
    gc_register_tree_root(&compound_scope_stack, 1);
    gc_register_root(&stacks, 1, sizeof stacks, mark_parser_stacks);
  }
}

void reset_parser_state() {
  c_parse_trace = 0;
  yychar = YYEMPTY;
  yylval = {};
  c_parse_last_kind = CPP_EOF;
  current_declspecs = prefix_attributes = all_prefix_attributes = declspec_stack = nullptr;
  compound_scope_stack = nullptr;
  stmt_count = compstmt_count = 0;
  if_stmt_file = nullptr;
  if_stmt_line = 0;
}

// ---------------------------------------------------------------------
// Terminals.

namespace {

// The terminal of each operator, with the tree code of its value; -1 for
// the operators that C does not have.
struct operator_row {
  pp_ttype kind;
  int terminal;
  int code;
};

constexpr operator_row operator_rows[] = {
    {CPP_EQ, '=', 0},
    {CPP_NOT, '!', 0},
    {CPP_COMPL, '~', 0},
    {CPP_QUERY, '?', 0},
    {CPP_COLON, ':', 0},
    {CPP_COMMA, ',', 0},
    {CPP_OPEN_PAREN, '(', 0},
    {CPP_CLOSE_PAREN, ')', 0},
    {CPP_OPEN_SQUARE, '[', 0},
    {CPP_CLOSE_SQUARE, ']', 0},
    {CPP_OPEN_BRACE, '{', 0},
    {CPP_CLOSE_BRACE, '}', 0},
    {CPP_SEMICOLON, ';', 0},
    {CPP_DOT, '.', 0},
    {CPP_GREATER, tok::ARITHCOMPARE, GT_EXPR},
    {CPP_LESS, tok::ARITHCOMPARE, LT_EXPR},
    {CPP_GREATER_EQ, tok::ARITHCOMPARE, GE_EXPR},
    {CPP_LESS_EQ, tok::ARITHCOMPARE, LE_EXPR},
    {CPP_EQ_EQ, tok::EQCOMPARE, EQ_EXPR},
    {CPP_NOT_EQ, tok::EQCOMPARE, NE_EXPR},
    {CPP_PLUS, '+', PLUS_EXPR},
    {CPP_MINUS, '-', MINUS_EXPR},
    {CPP_MULT, '*', MULT_EXPR},
    {CPP_DIV, '/', TRUNC_DIV_EXPR},
    {CPP_MOD, '%', TRUNC_MOD_EXPR},
    {CPP_AND, '&', BIT_AND_EXPR},
    {CPP_OR, '|', BIT_IOR_EXPR},
    {CPP_XOR, '^', BIT_XOR_EXPR},
    {CPP_RSHIFT, tok::RSHIFT, RSHIFT_EXPR},
    {CPP_LSHIFT, tok::LSHIFT, LSHIFT_EXPR},
    {CPP_PLUS_EQ, tok::ASSIGN, PLUS_EXPR},
    {CPP_MINUS_EQ, tok::ASSIGN, MINUS_EXPR},
    {CPP_MULT_EQ, tok::ASSIGN, MULT_EXPR},
    {CPP_DIV_EQ, tok::ASSIGN, TRUNC_DIV_EXPR},
    {CPP_MOD_EQ, tok::ASSIGN, TRUNC_MOD_EXPR},
    {CPP_AND_EQ, tok::ASSIGN, BIT_AND_EXPR},
    {CPP_OR_EQ, tok::ASSIGN, BIT_IOR_EXPR},
    {CPP_XOR_EQ, tok::ASSIGN, BIT_XOR_EXPR},
    {CPP_RSHIFT_EQ, tok::ASSIGN, RSHIFT_EXPR},
    {CPP_LSHIFT_EQ, tok::ASSIGN, LSHIFT_EXPR},
    {CPP_AND_AND, tok::ANDAND, 0},
    {CPP_OR_OR, tok::OROR, 0},
    {CPP_PLUS_PLUS, tok::PLUSPLUS, 0},
    {CPP_MINUS_MINUS, tok::MINUSMINUS, 0},
    {CPP_DEREF, tok::POINTSAT, 0},
    {CPP_ELLIPSIS, tok::ELLIPSIS, 0},
    {CPP_MIN, -1, 0},
    {CPP_MAX, -1, 0},
    {CPP_MIN_EQ, -1, 0},
    {CPP_MAX_EQ, -1, 0},
    {CPP_HASH, -1, 0},
    {CPP_PASTE, -1, 0},
    {CPP_SCOPE, -1, 0},
    {CPP_DEREF_STAR, -1, 0},
    {CPP_DOT_STAR, -1, 0},
    {CPP_ATSIGN, -1, 0},
};
static_assert(sizeof operator_rows / sizeof operator_rows[0] == CPP_ATSIGN + 1,
              "a row for every operator");

struct operator_table {
  int terminal[N_TTYPES];
  int code[N_TTYPES];
};

constexpr operator_table make_operator_table() {
  operator_table table{};
  for (const operator_row &row : operator_rows) {
    table.terminal[row.kind] = row.terminal;
    table.code[row.kind] = row.code;
  }
  return table;
}

constexpr operator_table operator_terminals = make_operator_table();

}  // namespace

int _yylex() {
  for (;;) {
    tree value = nullptr;
    int kind = c_lex(&value);
    c_parse_last_kind = kind;
    yylval = {};
    yylval.ttype = value;
    if (unsigned(kind) < N_TTYPES && operator_terminals.terminal[kind]) {
      int terminal = operator_terminals.terminal[kind];
      if (terminal < 0) {
        // Operators of other languages and extensions we do not take.
        diag_error("syntax error at '%s' token", pp_token_type_name(unsigned(kind)));
        continue;
      }
      yylval.code = operator_terminals.code[kind];
      return terminal;
    }
    switch (kind) {
      case CPP_NAME: {
        if (identifier_is_reserved(value)) {
          int code = identifier_reserved_word(value);
          int terminal = reserved_word_terminal(code);
          yylval.ttype = reserved_word_identifiers[code];
          if (terminal == tok::STRING_FUNC_NAME) {
            // The name of the current function, as a string constant.
            const char *name = function_name_text_for(code);
            tree string = make_string_cst(int(std::strlen(name)) + 1, name);
            string->lang_flag_0 = 1;
            yylval.ttype = string;
            c_parse_last_kind = CPP_STRING;
            return tok::STRING;
          }
          return terminal;
        }
        tree decl = lookup_visible_binding(value);
        if (decl && decl->code == TYPE_DECL) return tok::TYPENAME;
        return tok::IDENTIFIER;
      }

      case CPP_NUMBER:
      case CPP_CHAR:
      case CPP_WCHAR:
        return tok::CONSTANT;
      case CPP_STRING:
      case CPP_WSTRING:
        return tok::STRING;
      case CPP_EOF:
        return 0;

      default:
        report_internal_abort("c-parse.c", 240, "_yylex");
    }
  }
}

int c_parse_read_lookahead() {
  if (yychar == YYEMPTY) yychar = _yylex();
  return yychar;
}

// ---------------------------------------------------------------------
// Messages and tracing.

void yyerror(const char *message) {
  int kind = c_parse_last_kind;
  tree value = yylval.ttype;
  if (kind == CPP_EOF) {
    diag_error("%s at end of input", message);
  } else if (kind == CPP_CHAR || kind == CPP_WCHAR) {
    unsigned v = value && value->code == INTEGER_CST ? int_cst_low(value) : 0;
    const char *prefix = kind == CPP_CHAR ? "" : "L";
    if (v <= UCHAR_MAX && ISGRAPH(v))
      diag_error("%s before %s'%c'", message, prefix, int(v));
    else
      diag_error("%s before %s'\\x%x'", message, prefix, v);
  } else if (kind == CPP_STRING || kind == CPP_WSTRING) {
    diag_error("%s before string constant", message);
  } else if (kind == CPP_NUMBER) {
    diag_error("%s before numeric constant", message);
  } else if (kind == CPP_NAME && value && value->code == IDENTIFIER_NODE) {
    diag_error("%s before \"%s\"", message, identifier_text(value));
  } else {
    diag_error("%s before '%s' token", message, pp_token_type_name(unsigned(kind)));
  }
}

void yyprint(FILE *stream, int terminal, const c_parse_value &value) {
  std::fprintf(stream, " [%s]", pp_token_type_name(unsigned(c_parse_last_kind)));
  tree t = value.ttype;
  switch (terminal) {
    case tok::IDENTIFIER:
    case tok::TYPENAME:
    case tok::OBJECTNAME:
    case tok::TYPESPEC:
    case tok::TYPE_QUAL:
    case tok::SCSPEC:
      if (t && t->code == IDENTIFIER_NODE) std::fprintf(stream, " `%s'", identifier_text(t));
      break;
    case tok::CONSTANT:
      if (!t || !t->type || !tree_is_type(t->type)) break;
      std::fprintf(stream, " %s", mode_name(type_mode(t->type)));
      if (t->code == INTEGER_CST)
        std::fprintf(stream, " 0x%x%08x", unsigned(int_cst_high(t)), int_cst_low(t));
      break;
    default:
      break;
  }
}

tree make_pointer_declarator(tree type_quals_attrs, tree target) {
  tree quals, attrs;
  split_specs_and_attributes(type_quals_attrs, &quals, &attrs);
  tree inner = target;
  if (attrs) inner = make_tree_list(attrs, target);
  tree declarator = build_untyped(INDIRECT_REF, inner);
  declarator->type = quals;
  return declarator;
}

// ---------------------------------------------------------------------
// The engine.

namespace {

constexpr size_t initial_depth = 200;
constexpr size_t max_depth = 10000;
constexpr int error_symbol = 1;
constexpr int undefined_symbol = 2;

int translate(int terminal) {
  if (terminal < 0 || terminal > c_parse_max_token) return undefined_symbol;
  return c_parse_translate[terminal];
}

// The printed name of a symbol.
const char *symbol_name(int symbol) {
  if (symbol == 0) return "$";
  if (symbol == undefined_symbol) return "$undefined.";
  const char *name = c_parse_tname[symbol];
  // Unnamed actions in the middle of rules are "@N".
  if (name[0] == '$' && name[1] == '@') return name + 1;
  return name;
}

void trace_state_stack(const char *title) {
  std::fputs(title, stderr);
  for (int16_t *s = stacks.states; s <= stacks.state_top; s++) std::fprintf(stderr, " %d", *s);
  std::fputc('\n', stderr);
}

// What the engine reads of a rule and of a state, each in one record
// made from the generated tables when a parse starts.
//
// A rule: its action (null for none), the length of its right-hand side,
// and the goto-table row of its left-hand side (the base index and the
// default state).
struct rule_record {
  c_parse_action action;
  int16_t length;
  int16_t goto_base;
  int16_t goto_default;
};

// A state: the base index of its row in the action table (or
// c_parse_pact_ninf) and its default rule; and, for a state that does
// nothing but reduce by a rule of one symbol without an action, the goto
// row of that rule's left-hand side (forward_default is -1 for any other
// state).  Such a state, once pushed, is popped again at once, its one
// value left where it stands, and the engine goes to the state the rule's
// left-hand side leads to from the state below: so the untraced engine
// goes there directly, clearing the reduced value as the reduction would;
// the state it goes to is pushed at the depth the skipped one was, so the
// stacks grow, or overflow, where they did.
struct state_record {
  int16_t pact;
  int16_t defact;
  int16_t forward_base;
  int16_t forward_default;
};

rule_record *rule_records = nullptr;
state_record *state_records = nullptr;

void make_records() {
  rule_records =
      static_cast<rule_record *>(xmalloc((size_t(c_parse_rule_count) + 1) * sizeof(rule_record)));
  for (int r = 0; r <= c_parse_rule_count; r++) {
    int lhs = c_parse_r1[r] - c_parse_token_count;
    // Rule 0 is no rule: its left-hand side is the start of the tables.
    bool nonterminal = lhs >= 0 && lhs < c_parse_nonterminal_count;
    rule_records[r] = {c_parse_actions[r], c_parse_r2[r], nonterminal ? c_parse_pgoto[lhs] : int16_t(0),
                       nonterminal ? c_parse_defgoto[lhs] : int16_t(0)};
  }
  state_records =
      static_cast<state_record *>(xmalloc(size_t(c_parse_state_count) * sizeof(state_record)));
  for (int st = 0; st < c_parse_state_count; st++) {
    state_record &record = state_records[st];
    record = {c_parse_pact[st], c_parse_defact[st], 0, -1};
    const rule_record &rule = rule_records[record.defact];
    if (record.pact == c_parse_pact_ninf && record.defact != 0 && rule.length == 1 && !rule.action) {
      record.forward_base = rule.goto_base;
      record.forward_default = rule.goto_default;
    }
  }
}

void free_stacks() {
  std::free(stacks.states);
  std::free(stacks.values);
  stacks = {};
  std::free(rule_records);
  rule_records = nullptr;
  std::free(state_records);
  state_records = nullptr;
}

// The state that a goto row (base, default) leads to from state `top`.
inline int goto_state(int top, int base, int default_state) {
  int i = base + top;
  return 0 <= i && i <= c_parse_last && c_parse_check[i] == top ? c_parse_table[i] : default_state;
}

// The engine.  Each step pushes a state (growing the two stacks up to
// max_depth), reads a lookahead only where the state's action depends on
// one, and shifts or reduces; a reduction starts from the value of the
// rule's first symbol, calls the rule's action when it has one, and pops
// the right-hand side (a rule without an action, untraced, leaves the
// first value in place and pops the rest).  On an error it pops states
// until one shifts the error terminal, discarding a lookahead that fails
// again right after.  It is compiled once with the trace and once without
// it, so that the untraced parse tests nothing per step for it.
//
// The tops of the two stacks live in locals, written back to `stacks`
// before every call out of the engine: the collector marks the values up
// to stacks.value_top while an action compiles a function.  The
// lookahead's symbol is translated once for each terminal value that
// yychar takes (actions may read the lookahead themselves; the symbol is
// a function of yychar alone).  Untraced, a shift or goto into a state
// that only reduces by a one-symbol rule without an action goes on to
// the state that reduction leads to (see state_record).
template <bool trace>
int run_parser() {
  stacks.size = initial_depth;
  stacks.states = static_cast<int16_t *>(xmalloc(stacks.size * sizeof(int16_t)));
  stacks.values = static_cast<c_parse_value *>(xcalloc(stacks.size, sizeof(c_parse_value)));
  make_records();
  const rule_record *rules = rule_records;
  const state_record *states = state_records;
  int16_t *ssp = stacks.states - 1;
  c_parse_value *vsp = stacks.values;
  auto store_tops = [&] {
    stacks.state_top = ssp;
    stacks.value_top = vsp;
  };
  store_tops();
  // The last slot that a state may be pushed into without growing.
  int16_t *state_limit = stacks.states + stacks.size - 1;

  int state = 0;
  int error_status = 0;  // tokens to shift before errors are reported again
  int result = 0;
  int rule = 0;
  int symbol = 0;        // the lookahead's symbol number
  int symbol_of = YYEMPTY;  // the yychar that `symbol` was translated from
  yychar = YYEMPTY;

  if (trace) std::fputs("Starting parse\n", stderr);

new_state:
  *++ssp = int16_t(state);
  if (ssp >= state_limit) {
    store_tops();
    size_t depth = size_t(ssp - stacks.states) + 1;
    if (stacks.size >= max_depth) {
      yyerror("parser stack overflow");
      result = 2;
      goto done;
    }
    stacks.size *= 2;
    if (stacks.size > max_depth) stacks.size = max_depth;
    stacks.states = static_cast<int16_t *>(xrealloc(stacks.states, stacks.size * sizeof(int16_t)));
    c_parse_value *values =
        static_cast<c_parse_value *>(xcalloc(stacks.size, sizeof(c_parse_value)));
    std::memcpy(values, stacks.values, depth * sizeof(c_parse_value));
    std::free(stacks.values);
    stacks.values = values;
    ssp = stacks.states + depth - 1;
    vsp = stacks.values + depth - 1;
    store_tops();
    state_limit = stacks.states + stacks.size - 1;
    if (trace) std::fprintf(stderr, "Stack size increased to %lu\n", (unsigned long)stacks.size);
    if (ssp >= state_limit) {
      result = 1;
      goto done;
    }
  }
  if (trace) std::fprintf(stderr, "Entering state %d\n", state);

  {
    // A state with only a default action reduces without a lookahead.
    int n = states[state].pact;
    if (n == c_parse_pact_ninf) goto default_action;
    if (yychar == YYEMPTY) {
      if (trace) std::fputs("Reading a token: ", stderr);
      store_tops();
      yychar = _yylex();
    }
    if (trace) {
      if (yychar <= 0) {
        yychar = symbol = 0;
        std::fputs("Now at end of input.\n", stderr);
      } else {
        symbol = translate(yychar);
        std::fprintf(stderr, "Next token is %d (%s", yychar, symbol_name(symbol));
        yyprint(stderr, yychar, yylval);
        std::fputs(")\n", stderr);
      }
    } else if (yychar != symbol_of) {
      if (yychar <= 0) yychar = 0;
      symbol = yychar == 0 ? 0 : translate(yychar);
      symbol_of = yychar;
    }
    n += symbol;
    if (n < 0 || n > c_parse_last || c_parse_check[n] != symbol) goto default_action;
    n = c_parse_table[n];
    if (n <= 0) {
      if (n == c_parse_table_ninf) goto syntax_error;
      rule = -n;
      goto reduce;
    }
    if (n == c_parse_final_state) goto done;
    if (trace) std::fprintf(stderr, "Shifting token %d (%s), ", yychar, symbol_name(symbol));
    if (yychar != 0) yychar = YYEMPTY;
    *++vsp = yylval;
    if (error_status) error_status--;
    state = n;
    if (!trace) {
      while (states[state].forward_default >= 0) {
        stacks.reduced = {};
        state = goto_state(*ssp, states[state].forward_base, states[state].forward_default);
      }
    }
    goto new_state;
  }

default_action:
  rule = states[state].defact;
  if (rule == 0) goto syntax_error;

reduce:
  {
    const rule_record &r = rules[rule];
    int length = r.length;
    c_parse_value &value = stacks.reduced;
    if (!trace && !r.action) {
      // Without an action the value is that of the first symbol, which
      // stays where it is: only the rest of the right-hand side is
      // popped (an empty one pushes an empty value).
      if (length > 0)
        vsp -= length - 1;
      else
        *++vsp = {};
      ssp -= length;
      value = {};
      goto take_goto;
    }
    if (length > 0)
      value = vsp[1 - length];
    else
      value = {};
    if (trace) {
      // The tables count the rules from 1, the grammar from 0.
      std::fprintf(stderr, "Reducing via rule %d (line %d), ", rule - 1, c_parse_rline[rule]);
      for (int i = c_parse_prhs[rule]; c_parse_rhs[i] >= 0; i++)
        std::fprintf(stderr, "%s ", symbol_name(c_parse_rhs[i]));
      std::fprintf(stderr, " -> %s\n", symbol_name(c_parse_r1[rule]));
    }
    // An action that raises an error leaves its right-hand side on the
    // stack for the recovery.
    if (r.action) {
      store_tops();
      if (r.action(vsp, value)) goto action_error;
    }
    vsp -= length;
    ssp -= length;
    if (trace) {
      store_tops();
      trace_state_stack("state stack now");
    }
    *++vsp = value;
    value = {};
  }
take_goto:
  {
    int top = *ssp;
    state = goto_state(top, rules[rule].goto_base, rules[rule].goto_default);
    if (!trace) {
      while (states[state].forward_default >= 0) {
        stacks.reduced = {};
        state = goto_state(top, states[state].forward_base, states[state].forward_default);
      }
    }
    goto new_state;
  }

syntax_error:
  if (!error_status) {
    store_tops();
    yyerror("parse error");
  }

action_error:
  if (error_status == 3) {
    // The lookahead failed again right after an error: discard it, or
    // give up at the end of the input.
    if (yychar == 0) {
      result = 1;
      goto done;
    }
    if (yychar != YYEMPTY) {
      if (trace)
        std::fprintf(stderr, "Discarding token %d (%s).\n", yychar, symbol_name(translate(yychar)));
      yychar = YYEMPTY;
    }
  }
  error_status = 3;

  // Pop states until one has an action on the error terminal.
  for (;;) {
    int n = c_parse_pact[state];
    if (n != c_parse_pact_ninf) {
      n += error_symbol;
      if (0 <= n && n <= c_parse_last && c_parse_check[n] == error_symbol) {
        n = c_parse_table[n];
        if (n < 0 && n != c_parse_table_ninf) {
          rule = -n;
          goto reduce;
        }
        if (n > 0) {
          if (n == c_parse_final_state) goto done;
          if (trace) std::fputs("Shifting error token, ", stderr);
          *++vsp = yylval;
          state = n;
          goto new_state;
        }
      }
    }
    if (ssp == stacks.states) {
      result = 1;
      goto done;
    }
    vsp--;
    state = *--ssp;
    if (trace) {
      store_tops();
      trace_state_stack("Error: state stack now");
    }
  }

done:
  free_stacks();
  return result;
}

}  // namespace

int parse_translation_unit() { return c_parse_trace ? run_parser<true>() : run_parser<false>(); }
