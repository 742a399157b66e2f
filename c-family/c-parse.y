/* The grammar of C, with the semantic action of every rule.
   bison computes the LALR(1) tables from it at build time (see
   tools/parser-tables.m4); the engine in c-parse.cc drives them.

   The rules are numbered in the order in which they appear here,
   counting each action in the middle of a rule as a rule of its own just
   before the rule that contains it; the trace of -dy prints these
   numbers, and a unit test checks that there are 559.

   The conflicts below are accepted and resolved by shifting: the
   dangling `else', and the places where attributes or a parenthesised
   declarator could continue what came before.  bison fails when their
   number changes, so that an edit cannot add one silently.  */

%expect 11

%define api.prefix {c_parse}
%define api.value.type {c_parse_value}

%code top {
#include <cstring>

#include "c-family/c-common.h"
#include "c-family/c-convert.h"
#include "c-family/c-decl.h"
#include "c-family/c-lang.h"
#include "c-family/c-lex.h"
#include "c-family/c-opts.h"
#include "c-family/c-parse.h"
#include "c-family/c-semantics.h"
#include "c-family/c-typeck.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "expand/function.h"
#include "expand/stmt.h"
#include "output/varasm.h"
#include "tree/fold-const.h"
#include "tree/tree.h"

namespace {

// The last string of the adjacent strings being read, so that each one is
// added in constant time (nothing can come between adjacent strings).
tree last_adjacent_string;

// The declaration specifiers and prefix attributes are saved when a
// declaration begins (setspecs) and restored when it ends.
void push_declspec_stack() {
  declspec_stack = tree_list_cons(make_tree_list(prefix_attributes, all_prefix_attributes),
                                  current_declspecs, declspec_stack);
}

void pop_declspec_stack() {
  current_declspecs = list_value(declspec_stack);
  prefix_attributes = list_purpose(list_purpose(declspec_stack));
  all_prefix_attributes = list_value(list_purpose(declspec_stack));
  declspec_stack = declspec_stack->chain;
}

// __extension__ saves the pedantic and pointer-arithmetic warning flags
// in a constant and clears them; the construct it introduces restores
// them.
tree save_extension_flags() {
  tree saved = make_int_cst(uint32_t(pedantic_mode != 0) | uint32_t(warn_pointer_arith != 0) << 1, 0);
  pedantic_mode = 0;
  warn_pointer_arith = 0;
  return saved;
}

void restore_extension_flags(tree saved) {
  uint32_t flags = int_cst_low(saved);
  pedantic_mode = int(flags & 1);
  warn_pointer_arith = int(flags >> 1 & 1);
}

// A specifier list that ends with a new element.  A list is marked once
// it holds anything other than a storage class; a storage class added to
// a marked list is out of place.
tree add_specifier(tree list, tree element) {
  tree result = tree_list_cons(nullptr, element, list);
  result->static_flag = 1;
  return result;
}

tree add_storage_class(tree list, tree storage_class) {
  if (extra_warnings && list && list->static_flag)
    diag_warning("`%s' is not at beginning of declaration", identifier_text(storage_class));
  tree result = tree_list_cons(nullptr, storage_class, list);
  result->static_flag = list ? list->static_flag : 0;
  return result;
}

tree add_attributes(tree list, tree attributes) {
  tree result = tree_list_cons(attributes, nullptr, list);
  result->static_flag = 1;
  return result;
}

// The storage class inside the brackets of an array declarator must be
// `static'.
void check_array_storage_class(tree scspec) {
  if (identifier_reserved_word(scspec) != RID_STATIC)
    diag_error("storage class specifier in array declarator");
}

// Marks an expression as parenthesised, or as built by an operator
// written in the source, for the warnings about confusing nesting.
void set_written_operator(tree expression, int code) {
  if (expression && tree_class_is_expression(tree_class(expression)))
    set_c_operator_code(expression, code);
}

// Both scope statements of a compound statement point to the block of
// its scope.
void set_scope_statement_block(tree scope_entry, tree block) {
  tree_operand(list_purpose(scope_entry), 0) = block;
  tree_operand(list_value(scope_entry), 0) = block;
}

// The scopes that a syntax error left open inside a block, above the one
// whose begin statement is `begin`, are closed as their blocks would
// have been: each gets its end statement and its level is left.  The
// recovery of an error drops the parser's states of the constructs it
// was in, and with them the block ends those would have added, so the
// scope statements of the body would not nest; the blocks of the body
// and its insns' block notes must.  Every scope statement of a body has
// a scope level of its own, opened and left with it.
void close_scopes_left_open(tree begin) {
  tree stack = *current_scope_statement_stack();
  if (!stack || list_purpose(stack) == begin) return;
  tree entry = stack;
  while (entry && list_purpose(entry) != begin) entry = entry->chain;
  if (!entry) return;
  while (list_purpose(*current_scope_statement_stack()) != begin) {
    tree scope_entry = add_scope_statement(0, 0);
    set_scope_statement_block(scope_entry, leave_scope_level(scope_level_is_kept(), 0, 0));
  }
}

// An asm at file scope: its operand must be a string constant.
void toplevel_asm(tree operand) {
  tree string = strip_same_mode_conversions(operand);
  if (string->code == ADDR_EXPR && tree_operand(string, 0)->code == STRING_CST)
    string = tree_operand(string, 0);
  if (string->code == STRING_CST)
    output_toplevel_asm(string);
  else
    diag_error("argument of `asm' is not a constant string");
}

}  // namespace

#define SYNTAX_ERROR { yyerror("syntax error"); YYERROR; }
}

%token <ttype> IDENTIFIER 257
%token <ttype> TYPENAME 258
%token <ttype> SCSPEC 259
%token <ttype> TYPESPEC 260
%token <ttype> TYPE_QUAL 261
%token <ttype> CONSTANT 262
%token <ttype> STRING 263
%token ELLIPSIS 264
%token SIZEOF 265 ENUM 266 STRUCT 267 UNION 268 IF 269 ELSE 270
%token WHILE 271 DO 272 FOR 273 SWITCH 274 CASE 275 DEFAULT 276
%token BREAK 277 CONTINUE 278 RETURN 279 GOTO 280 ASM_KEYWORD 281
%token TYPEOF 282 ALIGNOF 283
%token ATTRIBUTE 284 EXTENSION 285 LABEL 286
%token REALPART 287 IMAGPART 288 VA_ARG 289 CHOOSE_EXPR 290
%token TYPES_COMPATIBLE_P 291
%token PTR_VALUE 292 PTR_BASE 293 PTR_EXTENT 294
%token <ttype> STRING_FUNC_NAME 295
%token <ttype> VAR_FUNC_NAME 296

/* The operators, from the lowest precedence to the highest.  */
%right <code> ASSIGN 297 '='
%right <code> '?' ':'
%left <code> OROR 298
%left <code> ANDAND 299
%left <code> '|'
%left <code> '^'
%left <code> '&'
%left <code> EQCOMPARE 300
%left <code> ARITHCOMPARE 301
%left <code> LSHIFT 302 RSHIFT 303
%left <code> '+' '-'
%left <code> '*' '/' '%'
%right <code> UNARY 304 PLUSPLUS 305 MINUSMINUS 306
%left HYPERUNARY 307
%left <code> POINTSAT 308 '.' '(' '['

/* Terminals of a sister language, used by no rule.  */
%token INTERFACE 309 IMPLEMENTATION 310 END 311 SELECTOR 312 DEFS 313
%token ENCODE 314 CLASSNAME 315 PUBLIC 316 PRIVATE 317 PROTECTED 318
%token PROTOCOL 319 OBJECTNAME 320 CLASS 321 ALIAS 322

%type <code> unop
%type <ttype> identifier expr exprlist nonnull_exprlist unary_expr cast_expr
%type <ttype> expr_no_commas primary string extension
%type <ttype> old_style_parm_decls
%type <ttype> declspecs_nosc_nots_nosa_noea declspecs_nosc_nots_nosa_ea
%type <ttype> declspecs_nosc_nots_sa_noea declspecs_nosc_nots_sa_ea
%type <ttype> declspecs_nosc_ts_nosa_noea declspecs_nosc_ts_nosa_ea
%type <ttype> declspecs_nosc_ts_sa_noea declspecs_nosc_ts_sa_ea
%type <ttype> declspecs_sc_nots_nosa_noea declspecs_sc_nots_nosa_ea
%type <ttype> declspecs_sc_nots_sa_noea declspecs_sc_nots_sa_ea
%type <ttype> declspecs_sc_ts_nosa_noea declspecs_sc_ts_nosa_ea
%type <ttype> declspecs_sc_ts_sa_noea declspecs_sc_ts_sa_ea
%type <ttype> declspecs_ts declspecs_nots declspecs_ts_nosa declspecs_nots_nosa
%type <ttype> declspecs_nosc_ts declspecs_nosc_nots declspecs_nosc declspecs
%type <ttype> maybe_type_quals_attrs typespec_nonattr typespec_attr
%type <ttype> typespec_reserved_nonattr typespec_reserved_attr
%type <ttype> typespec_nonreserved_nonattr
%type <ttype> maybeasm maybe_attribute attributes attribute attribute_list attrib any_word
%type <ttype> init
%type <ttype> declarator after_type_declarator notype_declarator parm_declarator
%type <ttype> parm_declarator_starttypename parm_declarator_nostarttypename
%type <ttype> struct_head union_head enum_head structsp_attr structsp_nonattr
%type <ttype> component_decl_list component_decl_list2 component_decl
%type <ttype> components components_notype component_declarator component_notype_declarator
%type <ttype> enumlist enumerator
%type <ttype> typename absdcl absdcl_maybe_attribute absdcl1 absdcl1_noea absdcl1_ea
%type <ttype> direct_absdcl1 array_declarator
%type <ttype> pushlevel poplevel c99_block_start c99_block_end
%type <ttype> compstmt_start compstmt_nostart compstmt compstmt_primary_start
%type <ttype> do_stmt_start stmt label lineno_stmt lineno_label
%type <ttype> maybe_type_qual xexpr asm_operands nonnull_asm_operands asm_operand asm_clobbers
%type <ttype> parmlist parmlist_1 parmlist_2 parms parm firstparm
%type <ttype> parmlist_or_identifiers parmlist_or_identifiers_1
%type <ttype> identifiers identifiers_or_typenames
%type <itype> if_prefix simple_if
%type <filename> save_filename
%type <lineno> save_lineno

%%

program:
	  %empty
		{ if (pedantic_mode) diag_pedwarn("ISO C forbids an empty source file");
		  c_finish_file(); }
	| extdefs
		{ /* After missing closing braces, get back to file scope.  */
		  while (!at_file_scope()) leave_scope_level(0, 0, 0);
		  function_names_end();
		  c_finish_file(); }
	;

/* The empty actions give setspecs a null value as the specifiers
   before it.  */
extdefs:
	  { $<ttype>$ = nullptr; } extdef
	| extdefs { $<ttype>$ = nullptr; gc_collect(); } extdef
	;

extdef:
	  fndef
	| datadef
	| ASM_KEYWORD '(' expr ')' ';'
		{ toplevel_asm($3); }
	| extension extdef
		{ restore_extension_flags($1); }
	;

datadef:
	  setspecs notype_initdecls ';'
		{ if (pedantic_mode)
		    diag_error("ISO C forbids data definition with no type or storage class");
		  else if (!flag_traditional)
		    diag_warning("data definition has no type or storage class");
		  pop_declspec_stack(); }
	| declspecs_nots setspecs notype_initdecls ';'
		{ pop_declspec_stack(); }
	| declspecs_ts setspecs initdecls ';'
		{ pop_declspec_stack(); }
	| declspecs ';'
		{ check_empty_declaration($1, 0); }
	| error ';'
	| error '}'
	| ';'
		{ if (pedantic_mode)
		    diag_pedwarn("ISO C does not allow extra `;' outside of a function"); }
	;

fndef:
	  declspecs_ts setspecs declarator
		{ if (!start_function_definition(current_declspecs, $3, all_prefix_attributes))
		    SYNTAX_ERROR; }
	  old_style_parm_decls
		{ store_parameter_decls(); }
	  save_filename save_lineno compstmt_or_error
		{ decl_file(current_function_tree) = $7;
		  decl_line(current_function_tree) = $8;
		  finish_function_definition(0, 1);
		  pop_declspec_stack(); }
	| declspecs_ts setspecs declarator error
		{ pop_declspec_stack(); }
	| declspecs_nots setspecs notype_declarator
		{ if (!start_function_definition(current_declspecs, $3, all_prefix_attributes))
		    SYNTAX_ERROR; }
	  old_style_parm_decls
		{ store_parameter_decls(); }
	  save_filename save_lineno compstmt_or_error
		{ decl_file(current_function_tree) = $7;
		  decl_line(current_function_tree) = $8;
		  finish_function_definition(0, 1);
		  pop_declspec_stack(); }
	| declspecs_nots setspecs notype_declarator error
		{ pop_declspec_stack(); }
	| setspecs notype_declarator
		{ if (!start_function_definition(nullptr, $2, all_prefix_attributes))
		    SYNTAX_ERROR; }
	  old_style_parm_decls
		{ store_parameter_decls(); }
	  save_filename save_lineno compstmt_or_error
		{ decl_file(current_function_tree) = $6;
		  decl_line(current_function_tree) = $7;
		  finish_function_definition(0, 1);
		  pop_declspec_stack(); }
	| setspecs notype_declarator error
		{ pop_declspec_stack(); }
	;

identifier:
	  IDENTIFIER
	| TYPENAME
	;

unop:
	  '&'		{ $$ = ADDR_EXPR; }
	| '-'		{ $$ = NEGATE_EXPR; }
	| '+'
		{ $$ = CONVERT_EXPR;
		  if (warn_traditional && !in_system_header)
		    diag_warning("traditional C rejects the unary plus operator"); }
	| PLUSPLUS	{ $$ = PREINCREMENT_EXPR; }
	| MINUSMINUS	{ $$ = PREDECREMENT_EXPR; }
	| '~'		{ $$ = BIT_NOT_EXPR; }
	| '!'		{ $$ = TRUTH_NOT_EXPR; }
	;

expr:
	  nonnull_exprlist
		{ $$ = c_comma_list($1); }
	;

exprlist:
	  %empty
		{ $$ = nullptr; }
	| nonnull_exprlist
	;

nonnull_exprlist:
	  expr_no_commas
		{ $$ = make_tree_list(nullptr, $1); }
	| nonnull_exprlist ',' expr_no_commas
		{ chain_append($1, make_tree_list(nullptr, $3)); }
	;

unary_expr:
	  primary
	| '*' cast_expr   %prec UNARY
		{ $$ = c_deref($2, "unary *"); }
	/* __extension__ turns off -pedantic for the operand.  */
	| extension cast_expr	  %prec UNARY
		{ $$ = $2;
		  restore_extension_flags($1); }
	| unop cast_expr  %prec UNARY
		{ $$ = c_unary_op(tree_code($1), $2, 0);
		  warn_overflow($$); }
	/* The address of a label.  */
	| ANDAND identifier
		{ $$ = c_label_address($2); }
	| sizeof unary_expr  %prec UNARY
		{ skip_evaluation--;
		  if ($2->code == COMPONENT_REF && c_bit_field_p(tree_operand($2, 1)))
		    diag_error("`sizeof' applied to a bit-field");
		  $$ = c_type_size_value($2->type); }
	| sizeof '(' typename ')'  %prec HYPERUNARY
		{ skip_evaluation--;
		  $$ = c_type_size_value(grok_type_name($3)); }
	| alignof unary_expr  %prec UNARY
		{ skip_evaluation--;
		  $$ = c_align_of_expr($2); }
	| alignof '(' typename ')'  %prec HYPERUNARY
		{ skip_evaluation--;
		  $$ = c_align_of_type(grok_type_name($3)); }
	| REALPART cast_expr %prec UNARY
		{ $$ = c_unary_op(REALPART_EXPR, $2, 0); }
	| IMAGPART cast_expr %prec UNARY
		{ $$ = c_unary_op(IMAGPART_EXPR, $2, 0); }
	;

sizeof:
	  SIZEOF { skip_evaluation++; }
	;

alignof:
	  ALIGNOF { skip_evaluation++; }
	;

cast_expr:
	  unary_expr
	| '(' typename ')' cast_expr  %prec UNARY
		{ $$ = c_cast_from_type_name($2, $4); }
	;

expr_no_commas:
	  cast_expr
	| expr_no_commas '+' expr_no_commas
		{ $$ = c_binary_op_from_parser(tree_code($2), $1, $3); }
	| expr_no_commas '-' expr_no_commas
		{ $$ = c_binary_op_from_parser(tree_code($2), $1, $3); }
	| expr_no_commas '*' expr_no_commas
		{ $$ = c_binary_op_from_parser(tree_code($2), $1, $3); }
	| expr_no_commas '/' expr_no_commas
		{ $$ = c_binary_op_from_parser(tree_code($2), $1, $3); }
	| expr_no_commas '%' expr_no_commas
		{ $$ = c_binary_op_from_parser(tree_code($2), $1, $3); }
	| expr_no_commas LSHIFT expr_no_commas
		{ $$ = c_binary_op_from_parser(tree_code($2), $1, $3); }
	| expr_no_commas RSHIFT expr_no_commas
		{ $$ = c_binary_op_from_parser(tree_code($2), $1, $3); }
	| expr_no_commas ARITHCOMPARE expr_no_commas
		{ $$ = c_binary_op_from_parser(tree_code($2), $1, $3); }
	| expr_no_commas EQCOMPARE expr_no_commas
		{ $$ = c_binary_op_from_parser(tree_code($2), $1, $3); }
	| expr_no_commas '&' expr_no_commas
		{ $$ = c_binary_op_from_parser(tree_code($2), $1, $3); }
	| expr_no_commas '|' expr_no_commas
		{ $$ = c_binary_op_from_parser(tree_code($2), $1, $3); }
	| expr_no_commas '^' expr_no_commas
		{ $$ = c_binary_op_from_parser(tree_code($2), $1, $3); }
	| expr_no_commas ANDAND
		{ $1 = c_to_truth_value(c_promote_operand($1));
		  skip_evaluation += $1 == c_boolean_false; }
	  expr_no_commas
		{ skip_evaluation -= $1 == c_boolean_false;
		  $$ = c_binary_op_from_parser(TRUTH_ANDIF_EXPR, $1, $4); }
	| expr_no_commas OROR
		{ $1 = c_to_truth_value(c_promote_operand($1));
		  skip_evaluation += $1 == c_boolean_true; }
	  expr_no_commas
		{ skip_evaluation -= $1 == c_boolean_true;
		  $$ = c_binary_op_from_parser(TRUTH_ORIF_EXPR, $1, $4); }
	| expr_no_commas '?'
		{ $1 = c_to_truth_value(c_promote_operand($1));
		  skip_evaluation += $1 == c_boolean_false; }
	  expr ':'
		{ skip_evaluation += ($1 == c_boolean_true) - ($1 == c_boolean_false); }
	  expr_no_commas
		{ skip_evaluation -= $1 == c_boolean_true;
		  $$ = c_conditional($1, $4, $7); }
	| expr_no_commas '?'
		{ if (pedantic_mode)
		    diag_pedwarn("ISO C forbids omitting the middle term of a ?: expression");
		  /* The condition is evaluated once and is also the value.  */
		  $<ttype>$ = build_save_expr($1);
		  $1 = c_to_truth_value(c_promote_operand($<ttype>$));
		  skip_evaluation += $1 == c_boolean_true; }
	  ':' expr_no_commas
		{ skip_evaluation -= $1 == c_boolean_true;
		  $$ = c_conditional($1, $<ttype>3, $5); }
	| expr_no_commas '=' expr_no_commas
		{ $$ = c_assign($1, NOP_EXPR, $3);
		  set_written_operator($$, MODIFY_EXPR); }
	| expr_no_commas ASSIGN expr_no_commas
		{ $$ = c_assign($1, tree_code($2), $3);
		  set_written_operator($$, ERROR_MARK); }
	;

primary:
	  IDENTIFIER
		{ /* Whether a '(' follows decides whether an undeclared
		     name may be declared implicitly.  */
		  $$ = c_identifier_expr($1, c_parse_read_lookahead() == '('); }
	| CONSTANT
	| string
		{ $$ = concatenate_strings($1); }
	| VAR_FUNC_NAME
		{ $$ = function_name_decl(identifier_reserved_word($1), $1); }
	| '(' typename ')' '{'
		{ begin_initializer(nullptr, nullptr, 0);
		  $2 = grok_type_name($2);
		  open_initializer_braces($2); }
	  initlist_maybe_comma '}'  %prec UNARY
		{ tree constructor = pop_init_level(0);
		  tree type = $2;
		  finish_init();
		  if (pedantic_mode && !flag_isoc99)
		    diag_pedwarn("ISO C89 forbids compound literals");
		  $$ = build_compound_literal(type, constructor); }
	| '(' expr ')'
		{ set_written_operator($2, ERROR_MARK);
		  $$ = $2; }
	| '(' error ')'
		{ $$ = error_mark_tree; }
	| compstmt_primary_start compstmt_nostart ')'
		{ if (pedantic_mode)
		    diag_pedwarn("ISO C forbids braced-groups within expressions");
		  leave_label_scope();
		  c_statement_tree *state = current_statement_tree();
		  tree saved_last = tree_operand($1, 0);
		  rechain_statements($1, 0);
		  state->last_statement = saved_last;
		  saved_last->chain = nullptr;
		  if (!state->last_expression_type) state->last_expression_type = std_void_type;
		  $$ = build_unary_expr(STMT_EXPR, state->last_expression_type, $1);
		  $$->side_effects_flag = 1; }
	| compstmt_primary_start error ')'
		{ leave_label_scope();
		  c_statement_tree *state = current_statement_tree();
		  state->last_statement = tree_operand($1, 0);
		  state->last_statement->chain = nullptr;
		  $$ = error_mark_tree; }
	| primary '(' exprlist ')'   %prec '.'
		{ $$ = c_call_expr($1, $3); }
	| VA_ARG '(' expr_no_commas ',' typename ')'
		{ $$ = c_va_arg($3, grok_type_name($5)); }
	| CHOOSE_EXPR '(' expr_no_commas ',' expr_no_commas ',' expr_no_commas ')'
		{ tree c = strip_same_mode_conversions(fold($3));
		  if (c->code != INTEGER_CST)
		    diag_error("first argument to __builtin_choose_expr not a constant");
		  $$ = integer_zero_cst_p(c) ? $7 : $5; }
	| TYPES_COMPATIBLE_P '(' typename ',' typename ')'
		{ tree e1 = type_main_variant(grok_type_name($3));
		  tree e2 = type_main_variant(grok_type_name($5));
		  $$ = c_types_compatible(e1, e2) ? make_int_cst(1, 0) : make_int_cst(0, 0); }
	| primary '[' expr ']'   %prec '.'
		{ $$ = c_subscript($1, $3); }
	| primary '.' identifier
		{ $$ = c_member_ref($1, $3); }
	| primary POINTSAT identifier
		{ $$ = c_member_ref(c_deref($1, "->"), $3); }
	| primary PLUSPLUS
		{ $$ = c_unary_op(POSTINCREMENT_EXPR, $1, 0); }
	| primary MINUSMINUS
		{ $$ = c_unary_op(POSTDECREMENT_EXPR, $1, 0); }
	;

/* Adjacent string constants; they become one constant where the string
   is used.  */
string:
	  STRING
		{ last_adjacent_string = $1; }
	| string STRING
		{ static int last_line = 0;
		  static const char *last_file = nullptr;
		  last_adjacent_string->chain = $2;
		  last_adjacent_string = $2;
		  if (warn_traditional && !in_system_header
		      && (current_line != last_line || !last_file
		          || std::strcmp(last_file, current_input_name) != 0)) {
		    diag_warning("traditional C rejects string concatenation");
		    last_line = current_line;
		    last_file = current_input_name;
		  } }
	;

old_style_parm_decls:
	  %empty
		{ $$ = nullptr; }
	| datadecls
		{ $$ = nullptr; }
	| datadecls ELLIPSIS
		/* The ... of the old varargs.h.  */
		{ note_function_varargs();
		  if (pedantic_mode)
		    diag_pedwarn("ISO C does not permit use of `varargs.h'");
		  $$ = nullptr; }
	;

lineno_datadecl:
	  save_filename save_lineno datadecl
		{ }
	;

datadecls:
	  lineno_datadecl
	| errstmt
	| datadecls lineno_datadecl
	| lineno_datadecl errstmt
	;

/* The declarations of an old-style definition's parameters: no
   attributes may start them.  */
datadecl:
	  declspecs_ts_nosa setspecs initdecls ';'
		{ pop_declspec_stack(); }
	| declspecs_nots_nosa setspecs notype_initdecls ';'
		{ pop_declspec_stack(); }
	| declspecs_ts_nosa ';'
		{ check_empty_declaration($1, 1);
		  diag_pedwarn("empty declaration"); }
	| declspecs_nots_nosa ';'
		{ diag_pedwarn("empty declaration"); }
	;

lineno_decl:
	  save_filename save_lineno decl
		{ }
	;

/* Saves the specifiers and prefix attributes of the enclosing
   declaration and splits the new ones, which stand just before.  */
setspecs: %empty
		{ report_pending_tag_mismatch();
		  push_declspec_stack();
		  split_specs_and_attributes($<ttype>0, &current_declspecs, &prefix_attributes);
		  all_prefix_attributes = prefix_attributes; }
	;

/* The attributes of one declarator in a list: its own and the prefix
   attributes of the declaration.  */
maybe_resetattrs:
	  maybe_attribute
		{ all_prefix_attributes = chain_append($1, prefix_attributes); }
	;

decl:
	  declspecs_ts setspecs initdecls ';'
		{ pop_declspec_stack(); }
	| declspecs_nots setspecs notype_initdecls ';'
		{ pop_declspec_stack(); }
	| declspecs_ts setspecs nested_function
		{ pop_declspec_stack(); }
	| declspecs_nots setspecs notype_nested_function
		{ pop_declspec_stack(); }
	| declspecs ';'
		{ check_empty_declaration($1, 0); }
	| extension decl
		{ restore_extension_flags($1); }
	;

/* Declaration specifiers, classified by four properties: whether they
   contain a storage class (sc) or not (nosc), whether they contain a
   type specifier (ts) or not (nots), whether they start with attributes
   (sa) or not (nosa), and whether they end with attributes (ea) or not
   (noea).  Once a list holds a type specifier, only reserved type
   specifiers may follow.  A list ending with attributes cannot be
   followed by more attributes directly: they would belong to the
   declarator.  */

declspecs_nosc_nots_nosa_noea:
	  TYPE_QUAL
		{ $$ = add_specifier(nullptr, $1); }
	| declspecs_nosc_nots_nosa_noea TYPE_QUAL
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_nots_nosa_ea TYPE_QUAL
		{ $$ = add_specifier($1, $2); }
	;

declspecs_nosc_nots_nosa_ea:
	  declspecs_nosc_nots_nosa_noea attributes
		{ $$ = add_attributes($1, $2); }
	;

declspecs_nosc_nots_sa_noea:
	  declspecs_nosc_nots_sa_noea TYPE_QUAL
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_nots_sa_ea TYPE_QUAL
		{ $$ = add_specifier($1, $2); }
	;

declspecs_nosc_nots_sa_ea:
	  attributes
		{ $$ = add_attributes(nullptr, $1); }
	| declspecs_nosc_nots_sa_noea attributes
		{ $$ = add_attributes($1, $2); }
	;

declspecs_nosc_ts_nosa_noea:
	  typespec_nonattr
		{ $$ = add_specifier(nullptr, $1); }
	| declspecs_nosc_ts_nosa_noea TYPE_QUAL
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_ts_nosa_ea TYPE_QUAL
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_ts_nosa_noea typespec_reserved_nonattr
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_ts_nosa_ea typespec_reserved_nonattr
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_nots_nosa_noea typespec_nonattr
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_nots_nosa_ea typespec_nonattr
		{ $$ = add_specifier($1, $2); }
	;

declspecs_nosc_ts_nosa_ea:
	  typespec_attr
		{ $$ = add_specifier(nullptr, $1); }
	| declspecs_nosc_ts_nosa_noea attributes
		{ $$ = add_attributes($1, $2); }
	| declspecs_nosc_ts_nosa_noea typespec_reserved_attr
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_ts_nosa_ea typespec_reserved_attr
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_nots_nosa_noea typespec_attr
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_nots_nosa_ea typespec_attr
		{ $$ = add_specifier($1, $2); }
	;

declspecs_nosc_ts_sa_noea:
	  declspecs_nosc_ts_sa_noea TYPE_QUAL
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_ts_sa_ea TYPE_QUAL
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_ts_sa_noea typespec_reserved_nonattr
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_ts_sa_ea typespec_reserved_nonattr
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_nots_sa_noea typespec_nonattr
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_nots_sa_ea typespec_nonattr
		{ $$ = add_specifier($1, $2); }
	;

declspecs_nosc_ts_sa_ea:
	  declspecs_nosc_ts_sa_noea attributes
		{ $$ = add_attributes($1, $2); }
	| declspecs_nosc_ts_sa_noea typespec_reserved_attr
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_ts_sa_ea typespec_reserved_attr
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_nots_sa_noea typespec_attr
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_nots_sa_ea typespec_attr
		{ $$ = add_specifier($1, $2); }
	;

declspecs_sc_nots_nosa_noea:
	  SCSPEC
		{ $$ = add_storage_class(nullptr, $1); }
	| declspecs_sc_nots_nosa_noea TYPE_QUAL
		{ $$ = add_specifier($1, $2); }
	| declspecs_sc_nots_nosa_ea TYPE_QUAL
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_nots_nosa_noea SCSPEC
		{ $$ = add_storage_class($1, $2); }
	| declspecs_nosc_nots_nosa_ea SCSPEC
		{ $$ = add_storage_class($1, $2); }
	| declspecs_sc_nots_nosa_noea SCSPEC
		{ $$ = add_storage_class($1, $2); }
	| declspecs_sc_nots_nosa_ea SCSPEC
		{ $$ = add_storage_class($1, $2); }
	;

declspecs_sc_nots_nosa_ea:
	  declspecs_sc_nots_nosa_noea attributes
		{ $$ = add_attributes($1, $2); }
	;

declspecs_sc_nots_sa_noea:
	  declspecs_sc_nots_sa_noea TYPE_QUAL
		{ $$ = add_specifier($1, $2); }
	| declspecs_sc_nots_sa_ea TYPE_QUAL
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_nots_sa_noea SCSPEC
		{ $$ = add_storage_class($1, $2); }
	| declspecs_nosc_nots_sa_ea SCSPEC
		{ $$ = add_storage_class($1, $2); }
	| declspecs_sc_nots_sa_noea SCSPEC
		{ $$ = add_storage_class($1, $2); }
	| declspecs_sc_nots_sa_ea SCSPEC
		{ $$ = add_storage_class($1, $2); }
	;

declspecs_sc_nots_sa_ea:
	  declspecs_sc_nots_sa_noea attributes
		{ $$ = add_attributes($1, $2); }
	;

declspecs_sc_ts_nosa_noea:
	  declspecs_sc_ts_nosa_noea TYPE_QUAL
		{ $$ = add_specifier($1, $2); }
	| declspecs_sc_ts_nosa_ea TYPE_QUAL
		{ $$ = add_specifier($1, $2); }
	| declspecs_sc_ts_nosa_noea typespec_reserved_nonattr
		{ $$ = add_specifier($1, $2); }
	| declspecs_sc_ts_nosa_ea typespec_reserved_nonattr
		{ $$ = add_specifier($1, $2); }
	| declspecs_sc_nots_nosa_noea typespec_nonattr
		{ $$ = add_specifier($1, $2); }
	| declspecs_sc_nots_nosa_ea typespec_nonattr
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_ts_nosa_noea SCSPEC
		{ $$ = add_storage_class($1, $2); }
	| declspecs_nosc_ts_nosa_ea SCSPEC
		{ $$ = add_storage_class($1, $2); }
	| declspecs_sc_ts_nosa_noea SCSPEC
		{ $$ = add_storage_class($1, $2); }
	| declspecs_sc_ts_nosa_ea SCSPEC
		{ $$ = add_storage_class($1, $2); }
	;

declspecs_sc_ts_nosa_ea:
	  declspecs_sc_ts_nosa_noea attributes
		{ $$ = add_attributes($1, $2); }
	| declspecs_sc_ts_nosa_noea typespec_reserved_attr
		{ $$ = add_specifier($1, $2); }
	| declspecs_sc_ts_nosa_ea typespec_reserved_attr
		{ $$ = add_specifier($1, $2); }
	| declspecs_sc_nots_nosa_noea typespec_attr
		{ $$ = add_specifier($1, $2); }
	| declspecs_sc_nots_nosa_ea typespec_attr
		{ $$ = add_specifier($1, $2); }
	;

declspecs_sc_ts_sa_noea:
	  declspecs_sc_ts_sa_noea TYPE_QUAL
		{ $$ = add_specifier($1, $2); }
	| declspecs_sc_ts_sa_ea TYPE_QUAL
		{ $$ = add_specifier($1, $2); }
	| declspecs_sc_ts_sa_noea typespec_reserved_nonattr
		{ $$ = add_specifier($1, $2); }
	| declspecs_sc_ts_sa_ea typespec_reserved_nonattr
		{ $$ = add_specifier($1, $2); }
	| declspecs_sc_nots_sa_noea typespec_nonattr
		{ $$ = add_specifier($1, $2); }
	| declspecs_sc_nots_sa_ea typespec_nonattr
		{ $$ = add_specifier($1, $2); }
	| declspecs_nosc_ts_sa_noea SCSPEC
		{ $$ = add_storage_class($1, $2); }
	| declspecs_nosc_ts_sa_ea SCSPEC
		{ $$ = add_storage_class($1, $2); }
	| declspecs_sc_ts_sa_noea SCSPEC
		{ $$ = add_storage_class($1, $2); }
	| declspecs_sc_ts_sa_ea SCSPEC
		{ $$ = add_storage_class($1, $2); }
	;

declspecs_sc_ts_sa_ea:
	  declspecs_sc_ts_sa_noea attributes
		{ $$ = add_attributes($1, $2); }
	| declspecs_sc_ts_sa_noea typespec_reserved_attr
		{ $$ = add_specifier($1, $2); }
	| declspecs_sc_ts_sa_ea typespec_reserved_attr
		{ $$ = add_specifier($1, $2); }
	| declspecs_sc_nots_sa_noea typespec_attr
		{ $$ = add_specifier($1, $2); }
	| declspecs_sc_nots_sa_ea typespec_attr
		{ $$ = add_specifier($1, $2); }
	;

declspecs_ts:
	  declspecs_nosc_ts_nosa_noea
	| declspecs_nosc_ts_nosa_ea
	| declspecs_nosc_ts_sa_noea
	| declspecs_nosc_ts_sa_ea
	| declspecs_sc_ts_nosa_noea
	| declspecs_sc_ts_nosa_ea
	| declspecs_sc_ts_sa_noea
	| declspecs_sc_ts_sa_ea
	;

declspecs_nots:
	  declspecs_nosc_nots_nosa_noea
	| declspecs_nosc_nots_nosa_ea
	| declspecs_nosc_nots_sa_noea
	| declspecs_nosc_nots_sa_ea
	| declspecs_sc_nots_nosa_noea
	| declspecs_sc_nots_nosa_ea
	| declspecs_sc_nots_sa_noea
	| declspecs_sc_nots_sa_ea
	;

declspecs_ts_nosa:
	  declspecs_nosc_ts_nosa_noea
	| declspecs_nosc_ts_nosa_ea
	| declspecs_sc_ts_nosa_noea
	| declspecs_sc_ts_nosa_ea
	;

declspecs_nots_nosa:
	  declspecs_nosc_nots_nosa_noea
	| declspecs_nosc_nots_nosa_ea
	| declspecs_sc_nots_nosa_noea
	| declspecs_sc_nots_nosa_ea
	;

declspecs_nosc_ts:
	  declspecs_nosc_ts_nosa_noea
	| declspecs_nosc_ts_nosa_ea
	| declspecs_nosc_ts_sa_noea
	| declspecs_nosc_ts_sa_ea
	;

declspecs_nosc_nots:
	  declspecs_nosc_nots_nosa_noea
	| declspecs_nosc_nots_nosa_ea
	| declspecs_nosc_nots_sa_noea
	| declspecs_nosc_nots_sa_ea
	;

declspecs_nosc:
	  declspecs_nosc_ts_nosa_noea
	| declspecs_nosc_ts_nosa_ea
	| declspecs_nosc_ts_sa_noea
	| declspecs_nosc_ts_sa_ea
	| declspecs_nosc_nots_nosa_noea
	| declspecs_nosc_nots_nosa_ea
	| declspecs_nosc_nots_sa_noea
	| declspecs_nosc_nots_sa_ea
	;

declspecs:
	  declspecs_nosc_nots_nosa_noea
	| declspecs_nosc_nots_nosa_ea
	| declspecs_nosc_nots_sa_noea
	| declspecs_nosc_nots_sa_ea
	| declspecs_nosc_ts_nosa_noea
	| declspecs_nosc_ts_nosa_ea
	| declspecs_nosc_ts_sa_noea
	| declspecs_nosc_ts_sa_ea
	| declspecs_sc_nots_nosa_noea
	| declspecs_sc_nots_nosa_ea
	| declspecs_sc_nots_sa_noea
	| declspecs_sc_nots_sa_ea
	| declspecs_sc_ts_nosa_noea
	| declspecs_sc_ts_nosa_ea
	| declspecs_sc_ts_sa_noea
	| declspecs_sc_ts_sa_ea
	;

/* Qualifiers and attributes after a `*'.  */
maybe_type_quals_attrs:
	  %empty
		{ $$ = nullptr; }
	| declspecs_nosc_nots
	;

typespec_nonattr:
	  typespec_reserved_nonattr
	| typespec_nonreserved_nonattr
	;

typespec_attr:
	  typespec_reserved_attr
	;

typespec_reserved_nonattr:
	  TYPESPEC
	| structsp_nonattr
	;

typespec_reserved_attr:
	  structsp_attr
	;

typespec_nonreserved_nonattr:
	  TYPENAME
		{ /* The type name's declaration.  */
		  $$ = lookup_visible_binding($1); }
	| TYPEOF '(' expr ')'
		{ $$ = $3->type; }
	| TYPEOF '(' typename ')'
		{ $$ = grok_type_name($3); }
	;

initdecls:
	  initdcl
	| initdecls ',' maybe_resetattrs initdcl
	;

notype_initdecls:
	  notype_initdcl
	| notype_initdecls ',' maybe_resetattrs notype_initdcl
	;

maybeasm:
	  %empty
		{ $$ = nullptr; }
	| ASM_KEYWORD '(' string ')'
		{ $$ = concatenate_strings($3); }
	;

initdcl:
	  declarator maybeasm maybe_attribute '='
		{ $<ttype>$ = start_declaration($1, current_declspecs, 1,
		                                chain_append($3, all_prefix_attributes));
		  begin_initializer($<ttype>$, $2, at_file_scope()); }
	  init
	/* The declaration is visible while its initializer is parsed.  */
		{ finish_init();
		  finish_declaration($<ttype>5, $6, $2); }
	| declarator maybeasm maybe_attribute
		{ tree d = start_declaration($1, current_declspecs, 0,
		                             chain_append($3, all_prefix_attributes));
		  finish_declaration(d, nullptr, $2); }
	;

notype_initdcl:
	  notype_declarator maybeasm maybe_attribute '='
		{ $<ttype>$ = start_declaration($1, current_declspecs, 1,
		                                chain_append($3, all_prefix_attributes));
		  begin_initializer($<ttype>$, $2, at_file_scope()); }
	  init
		{ finish_init();
		  finish_declaration($<ttype>5, $6, $2); }
	| notype_declarator maybeasm maybe_attribute
		{ tree d = start_declaration($1, current_declspecs, 0,
		                             chain_append($3, all_prefix_attributes));
		  finish_declaration(d, nullptr, $2); }
	;

maybe_attribute:
	  %empty
		{ $$ = nullptr; }
	| attributes
	;

attributes:
	  attribute
	| attributes attribute
		{ $$ = chain_append($1, $2); }
	;

attribute:
	  ATTRIBUTE '(' '(' attribute_list ')' ')'
		{ $$ = $4; }
	;

attribute_list:
	  attrib
	| attribute_list ',' attrib
		{ $$ = chain_append($1, $3); }
	;

attrib:
	  %empty
		{ $$ = nullptr; }
	| any_word
		{ $$ = make_tree_list($1, nullptr); }
	| any_word '(' IDENTIFIER ')'
		{ $$ = make_tree_list($1, make_tree_list(nullptr, $3)); }
	| any_word '(' IDENTIFIER ',' nonnull_exprlist ')'
		{ $$ = make_tree_list($1, tree_list_cons(nullptr, $3, $5)); }
	| any_word '(' exprlist ')'
		{ $$ = make_tree_list($1, $3); }
	;

/* Attribute names may be reserved words.  */
any_word:
	  identifier
	| SCSPEC
	| TYPESPEC
	| TYPE_QUAL
	;

init:
	  expr_no_commas
	| '{'
		{ open_initializer_braces(nullptr); }
	  initlist_maybe_comma '}'
		{ $$ = pop_init_level(0); }
	| error
		{ $$ = error_mark_tree; }
	;

initlist_maybe_comma:
	  %empty
		{ if (pedantic_mode)
		    diag_pedwarn("ISO C forbids empty initializer braces"); }
	| initlist1 maybecomma
	;

initlist1:
	  initelt
	| initlist1 ',' initelt
	;

/* An element of an initializer list, with its designators.  */
initelt:
	  designator_list '=' initval
		{ if (pedantic_mode && !flag_isoc99)
		    diag_pedwarn("ISO C89 forbids specifying subobject to initialize"); }
	| designator initval
		{ if (pedantic_mode)
		    diag_pedwarn("obsolete use of designated initializer without `='"); }
	| identifier ':'
		{ if (pedantic_mode)
		    diag_pedwarn("obsolete use of designated initializer with `:'");
		  designate_field($1); }
	  initval
	| initval
	;

initval:
	  '{'
		{ descend_init_level(0); }
	  initlist_maybe_comma '}'
		{ process_init_element(pop_init_level(0)); }
	| expr_no_commas
		{ process_init_element($1); }
	| error
	;

designator_list:
	  designator
	| designator_list designator
	;

designator:
	  '.' identifier
		{ designate_field($2); }
	| '[' expr_no_commas ELLIPSIS expr_no_commas ']'
		/* A range of elements.  */
		{ designate_index($2, $4);
		  if (pedantic_mode)
		    diag_pedwarn("ISO C forbids specifying range of elements to initialize"); }
	| '[' expr_no_commas ']'
		{ designate_index($2, nullptr); }
	;

nested_function:
	  declarator
		{ if (pedantic_mode)
		    diag_pedwarn("ISO C forbids nested functions");
		  abandon_unfinished_definitions();
		  push_current_function_context();
		  if (!start_function_definition(current_declspecs, $1, all_prefix_attributes)) {
		    pop_outer_function_context();
		    SYNTAX_ERROR;
		  } }
	   old_style_parm_decls
		{ store_parameter_decls(); }
	/* No error alternative here: a failed start would raise the error
	   again and again.  */
	  save_filename save_lineno compstmt
		{ tree decl = current_function_tree;
		  decl_file(decl) = $5;
		  decl_line(decl) = $6;
		  finish_function_definition(1, 1);
		  pop_outer_function_context();
		  add_decl_statement(decl); }
	;

notype_nested_function:
	  notype_declarator
		{ if (pedantic_mode)
		    diag_pedwarn("ISO C forbids nested functions");
		  abandon_unfinished_definitions();
		  push_current_function_context();
		  if (!start_function_definition(current_declspecs, $1, all_prefix_attributes)) {
		    pop_outer_function_context();
		    SYNTAX_ERROR;
		  } }
	  old_style_parm_decls
		{ store_parameter_decls(); }
	  save_filename save_lineno compstmt
		{ tree decl = current_function_tree;
		  decl_file(decl) = $5;
		  decl_line(decl) = $6;
		  finish_function_definition(1, 1);
		  pop_outer_function_context();
		  add_decl_statement(decl); }
	;

/* A declarator that may follow a type specifier.  */
declarator:
	  after_type_declarator
	| notype_declarator
	;

/* A declarator that may redeclare a type name.  */
after_type_declarator:
	  '(' maybe_attribute after_type_declarator ')'
		{ $$ = $2 ? tree_list_cons($2, $3, nullptr) : $3; }
	| after_type_declarator '(' parmlist_or_identifiers  %prec '.'
		{ $$ = build_untyped(CALL_EXPR, $1, $3); }
	| after_type_declarator array_declarator  %prec '.'
		{ $$ = set_array_declarator_element($2, $1, 0); }
	| '*' maybe_type_quals_attrs after_type_declarator  %prec UNARY
		{ $$ = make_pointer_declarator($2, $3); }
	| TYPENAME
	;

/* A declarator of a parameter that may redeclare a type name, unlike
   after_type_declarator not in parentheses when it starts with one.  */
parm_declarator:
	  parm_declarator_starttypename
	| parm_declarator_nostarttypename
	;

parm_declarator_starttypename:
	  parm_declarator_starttypename '(' parmlist_or_identifiers  %prec '.'
		{ $$ = build_untyped(CALL_EXPR, $1, $3); }
	| parm_declarator_starttypename array_declarator  %prec '.'
		{ $$ = set_array_declarator_element($2, $1, 0); }
	| TYPENAME
	;

parm_declarator_nostarttypename:
	  parm_declarator_nostarttypename '(' parmlist_or_identifiers  %prec '.'
		{ $$ = build_untyped(CALL_EXPR, $1, $3); }
	| parm_declarator_nostarttypename array_declarator  %prec '.'
		{ $$ = set_array_declarator_element($2, $1, 0); }
	| '*' maybe_type_quals_attrs parm_declarator_starttypename  %prec UNARY
		{ $$ = make_pointer_declarator($2, $3); }
	| '*' maybe_type_quals_attrs parm_declarator_nostarttypename  %prec UNARY
		{ $$ = make_pointer_declarator($2, $3); }
	| '(' maybe_attribute parm_declarator_nostarttypename ')'
		{ $$ = $2 ? tree_list_cons($2, $3, nullptr) : $3; }
	;

/* A declarator that may not redeclare a type name.  */
notype_declarator:
	  notype_declarator '(' parmlist_or_identifiers  %prec '.'
		{ $$ = build_untyped(CALL_EXPR, $1, $3); }
	| '(' maybe_attribute notype_declarator ')'
		{ $$ = $2 ? tree_list_cons($2, $3, nullptr) : $3; }
	| '*' maybe_type_quals_attrs notype_declarator  %prec UNARY
		{ $$ = make_pointer_declarator($2, $3); }
	| notype_declarator array_declarator  %prec '.'
		{ $$ = set_array_declarator_element($2, $1, 0); }
	| IDENTIFIER
	;

struct_head:
	  STRUCT
		{ $$ = nullptr; }
	| STRUCT attributes
		{ $$ = $2; }
	;

union_head:
	  UNION
		{ $$ = nullptr; }
	| UNION attributes
		{ $$ = $2; }
	;

enum_head:
	  ENUM
		{ $$ = nullptr; }
	| ENUM attributes
		{ $$ = $2; }
	;

/* struct, union and enum specifiers that end with attributes.  */
structsp_attr:
	  struct_head identifier '{'
		{ /* The tag's scope starts before the members.  */
		  $<ttype>$ = start_struct_definition(RECORD_TYPE, $2); }
	  component_decl_list '}' maybe_attribute
		{ $$ = finish_struct_definition($<ttype>4, $5, chain_append($1, $7)); }
	| struct_head '{' component_decl_list '}' maybe_attribute
		{ $$ = finish_struct_definition(start_struct_definition(RECORD_TYPE, nullptr), $3,
		                                chain_append($1, $5)); }
	| union_head identifier '{'
		{ $<ttype>$ = start_struct_definition(UNION_TYPE, $2); }
	  component_decl_list '}' maybe_attribute
		{ $$ = finish_struct_definition($<ttype>4, $5, chain_append($1, $7)); }
	| union_head '{' component_decl_list '}' maybe_attribute
		{ $$ = finish_struct_definition(start_struct_definition(UNION_TYPE, nullptr), $3,
		                                chain_append($1, $5)); }
	| enum_head identifier '{'
		{ $<ttype>$ = start_enum_definition($2); }
	  enumlist maybecomma_warn '}' maybe_attribute
		{ $$ = finish_enum_definition($<ttype>4, chain_reverse($5), chain_append($1, $8)); }
	| enum_head '{'
		{ $<ttype>$ = start_enum_definition(nullptr); }
	  enumlist maybecomma_warn '}' maybe_attribute
		{ $$ = finish_enum_definition($<ttype>3, chain_reverse($4), chain_append($1, $7)); }
	;

/* References to tags.  */
structsp_nonattr:
	  struct_head identifier
		{ $$ = reference_tag(RECORD_TYPE, $2); }
	| union_head identifier
		{ $$ = reference_tag(UNION_TYPE, $2); }
	| enum_head identifier
		{ $$ = reference_tag(ENUMERAL_TYPE, $2);
		  /* ISO C refers to enumerations only once they are defined.  */
		  if (pedantic_mode && !type_size($$))
		    diag_pedwarn("ISO C forbids forward references to `enum' types"); }
	;

maybecomma:
	  %empty
	| ','
	;

maybecomma_warn:
	  %empty
	| ','
		{ if (pedantic_mode && !flag_isoc99)
		    diag_pedwarn("comma at end of enumerator list"); }
	;

/* The members are gathered newest first, so that each declaration adds
   to the list in time proportional to its own length, and put in order
   once the list is complete.  */
component_decl_list:
	  component_decl_list2
		{ $$ = chain_reverse($1); }
	| component_decl_list2 component_decl
		{ $$ = chain_reverse(chain_append($2, $1));
		  diag_pedwarn("no semicolon at end of struct or union"); }
	;

/* The members so far, newest first.  */
component_decl_list2:
	  %empty
		{ $$ = nullptr; }
	| component_decl_list2 component_decl ';'
		{ $$ = chain_append($2, $1); }
	| component_decl_list2 ';'
		{ if (pedantic_mode)
		    diag_pedwarn("extra semicolon in struct or union specified"); }
	;

component_decl:
	  declspecs_nosc_ts setspecs components
		{ $$ = $3;
		  pop_declspec_stack(); }
	| declspecs_nosc_ts setspecs save_filename save_lineno
		{ /* An unnamed struct or union as a member.  */
		  if (pedantic_mode)
		    diag_pedwarn("ISO C doesn't support unnamed structs/unions");
		  $$ = declare_struct_field($3, $4, nullptr, current_declspecs, nullptr);
		  pop_declspec_stack(); }
	| declspecs_nosc_nots setspecs components_notype
		{ $$ = $3;
		  pop_declspec_stack(); }
	| declspecs_nosc_nots
		{ if (pedantic_mode)
		    diag_pedwarn("ISO C forbids member declarations with no members");
		  check_empty_declaration($1, 0);
		  $$ = nullptr; }
	| error
		{ $$ = nullptr; }
	| extension component_decl
		{ $$ = $2;
		  restore_extension_flags($1); }
	;

/* The members of one declaration, newest first.  */
components:
	  component_declarator
	| components ',' maybe_resetattrs component_declarator
		{ $$ = chain_append($4, $1); }
	;

components_notype:
	  component_notype_declarator
	| components_notype ',' maybe_resetattrs component_notype_declarator
		{ $$ = chain_append($4, $1); }
	;

component_declarator:
	  save_filename save_lineno declarator maybe_attribute
		{ $$ = declare_struct_field($1, $2, $3, current_declspecs, nullptr);
		  apply_decl_attributes(&$$, chain_append($4, all_prefix_attributes), 0); }
	| save_filename save_lineno declarator ':' expr_no_commas maybe_attribute
		{ $$ = declare_struct_field($1, $2, $3, current_declspecs, $5);
		  apply_decl_attributes(&$$, chain_append($6, all_prefix_attributes), 0); }
	| save_filename save_lineno ':' expr_no_commas maybe_attribute
		{ $$ = declare_struct_field($1, $2, nullptr, current_declspecs, $4);
		  apply_decl_attributes(&$$, chain_append($5, all_prefix_attributes), 0); }
	;

component_notype_declarator:
	  save_filename save_lineno notype_declarator maybe_attribute
		{ $$ = declare_struct_field($1, $2, $3, current_declspecs, nullptr);
		  apply_decl_attributes(&$$, chain_append($4, all_prefix_attributes), 0); }
	| save_filename save_lineno notype_declarator ':' expr_no_commas maybe_attribute
		{ $$ = declare_struct_field($1, $2, $3, current_declspecs, $5);
		  apply_decl_attributes(&$$, chain_append($6, all_prefix_attributes), 0); }
	| save_filename save_lineno ':' expr_no_commas maybe_attribute
		{ $$ = declare_struct_field($1, $2, nullptr, current_declspecs, $4);
		  apply_decl_attributes(&$$, chain_append($5, all_prefix_attributes), 0); }
	;

/* The enumerators, newest first.  */
enumlist:
	  enumerator
	| enumlist ',' enumerator
		{ if ($1 == error_mark_tree)
		    $$ = $1;
		  else
		    $$ = chain_append($3, $1); }
	| error
		{ $$ = error_mark_tree; }
	;

enumerator:
	  identifier
		{ $$ = build_enumerator_decl($1, nullptr); }
	| identifier '=' expr_no_commas
		{ $$ = build_enumerator_decl($1, $3); }
	;

typename:
	  declspecs_nosc
		{ report_pending_tag_mismatch();
		  $<ttype>$ = $1; }
	  absdcl
		{ $$ = make_tree_list($1, $3); }
	;

/* An abstract declarator.  */
absdcl:
	  %empty
		{ $$ = nullptr; }
	| absdcl1
	;

/* An abstract declarator and attributes, but not attributes alone.  */
absdcl_maybe_attribute:
	  %empty
		{ $$ = make_tree_list(make_tree_list(current_declspecs, nullptr), all_prefix_attributes); }
	| absdcl1
		{ $$ = make_tree_list(make_tree_list(current_declspecs, $1), all_prefix_attributes); }
	| absdcl1_noea attributes
		{ $$ = make_tree_list(make_tree_list(current_declspecs, $1),
		                      chain_append($2, all_prefix_attributes)); }
	;

absdcl1:
	  absdcl1_ea
	| absdcl1_noea
	;

absdcl1_noea:
	  direct_absdcl1
	| '*' maybe_type_quals_attrs absdcl1_noea
		{ $$ = make_pointer_declarator($2, $3); }
	;

absdcl1_ea:
	  '*' maybe_type_quals_attrs
		{ $$ = make_pointer_declarator($2, nullptr); }
	| '*' maybe_type_quals_attrs absdcl1_ea
		{ $$ = make_pointer_declarator($2, $3); }
	;

direct_absdcl1:
	  '(' maybe_attribute absdcl1 ')'
		{ $$ = $2 ? tree_list_cons($2, $3, nullptr) : $3; }
	| direct_absdcl1 '(' parmlist
		{ $$ = build_untyped(CALL_EXPR, $1, $3); }
	| direct_absdcl1 array_declarator
		{ $$ = set_array_declarator_element($2, $1, 1); }
	| '(' parmlist
		{ $$ = build_untyped(CALL_EXPR, nullptr, $2); }
	| array_declarator
		{ $$ = set_array_declarator_element($1, nullptr, 1); }
	;

/* The brackets of an array declarator, with the C99 qualifiers, `static'
   and `*'.  */
array_declarator:
	  '[' expr ']'
		{ $$ = make_array_declarator($2, nullptr, 0, 0); }
	| '[' declspecs_nosc expr ']'
		{ $$ = make_array_declarator($3, $2, 0, 0); }
	| '[' ']'
		{ $$ = make_array_declarator(nullptr, nullptr, 0, 0); }
	| '[' declspecs_nosc ']'
		{ $$ = make_array_declarator(nullptr, $2, 0, 0); }
	| '[' '*' ']'
		{ $$ = make_array_declarator(nullptr, nullptr, 0, 1); }
	| '[' declspecs_nosc '*' ']'
		{ $$ = make_array_declarator(nullptr, $2, 0, 1); }
	| '[' SCSPEC expr ']'
		{ check_array_storage_class($2);
		  $$ = make_array_declarator($3, nullptr, 1, 0); }
	| '[' SCSPEC declspecs_nosc expr ']'
		{ check_array_storage_class($2);
		  $$ = make_array_declarator($4, $3, 1, 0); }
	| '[' declspecs_nosc SCSPEC expr ']'
		{ check_array_storage_class($3);
		  $$ = make_array_declarator($4, $2, 1, 0); }
	;

/* The statements, declarations and labels of a compound statement, by
   what they end with: a label may not end it, a declaration after a
   statement is C99.  */
stmts_and_decls:
	  lineno_stmt_decl_or_labels_ending_stmt
	| lineno_stmt_decl_or_labels_ending_decl
	| lineno_stmt_decl_or_labels_ending_label
		{ diag_pedwarn("deprecated use of label at end of compound statement"); }
	| lineno_stmt_decl_or_labels_ending_error
	;

lineno_stmt_decl_or_labels_ending_stmt:
	  lineno_stmt
	| lineno_stmt_decl_or_labels_ending_stmt lineno_stmt
	| lineno_stmt_decl_or_labels_ending_decl lineno_stmt
	| lineno_stmt_decl_or_labels_ending_label lineno_stmt
	| lineno_stmt_decl_or_labels_ending_error lineno_stmt
	;

lineno_stmt_decl_or_labels_ending_decl:
	  lineno_decl
	| lineno_stmt_decl_or_labels_ending_stmt lineno_decl
		{ if (pedantic_mode && !flag_isoc99)
		    diag_pedwarn("ISO C89 forbids mixed declarations and code"); }
	| lineno_stmt_decl_or_labels_ending_decl lineno_decl
	| lineno_stmt_decl_or_labels_ending_error lineno_decl
	;

lineno_stmt_decl_or_labels_ending_label:
	  lineno_label
	| lineno_stmt_decl_or_labels_ending_stmt lineno_label
	| lineno_stmt_decl_or_labels_ending_decl lineno_label
	| lineno_stmt_decl_or_labels_ending_label lineno_label
	| lineno_stmt_decl_or_labels_ending_error lineno_label
	;

lineno_stmt_decl_or_labels_ending_error:
	  errstmt
	| lineno_stmt_decl_or_labels errstmt
	;

lineno_stmt_decl_or_labels:
	  lineno_stmt_decl_or_labels_ending_stmt
	| lineno_stmt_decl_or_labels_ending_decl
	| lineno_stmt_decl_or_labels_ending_label
	| lineno_stmt_decl_or_labels_ending_error
	;

/* The statement in error and the constructs it was in are gone: the
   scopes they opened end here, and what follows is in the compound
   statement's own scope.  */
errstmt:
	  error ';'
		{ if (compound_scope_stack)
		    close_scopes_left_open(list_purpose(list_value(compound_scope_stack))); }
	;

/* The scope of a compound statement; pushlevel's value is its entry on
   the stack of scope statements, which poplevel, three symbols later
   in compstmt_nostart, closes after the scopes an error left open.  */
pushlevel: %empty
		{ enter_scope_level(0);
		  current_statement_tree()->last_expression_type = nullptr;
		  $$ = add_scope_statement(1, 0);
		  compound_scope_stack = tree_list_cons(nullptr, $$, compound_scope_stack); }
	;

poplevel: %empty
		{ tree own = $<ttype>-3;
		  while (compound_scope_stack && list_value(compound_scope_stack) != own)
		    compound_scope_stack = compound_scope_stack->chain;
		  if (compound_scope_stack) compound_scope_stack = compound_scope_stack->chain;
		  close_scopes_left_open(list_purpose(own));
		  $$ = add_scope_statement(0, 0); }
	;

/* In C99 each selection and iteration statement, and each of their
   bodies, is a block of its own.  */
c99_block_start: %empty
		{ if (flag_isoc99) {
		    $$ = build_compound_statement_node();
		    enter_scope_level(0);
		    current_statement_tree()->last_expression_type = nullptr;
		    add_scope_statement(1, 0);
		  } else {
		    $$ = nullptr;
		  } }
	;

/* c99_block_start stands just before: its block's begin statement
   follows its compound statement.  */
c99_block_end: %empty
		{ if (flag_isoc99) {
		    close_scopes_left_open(($<ttype>-1)->chain);
		    tree scope_entry = add_scope_statement(0, 0);
		    $$ = leave_scope_level(scope_level_is_kept(), 0, 0);
		    set_scope_statement_block(scope_entry, $$);
		  } else {
		    $$ = nullptr;
		  } }
	;

maybe_label_decls:
	  %empty
	| label_decls
		{ if (pedantic_mode)
		    diag_pedwarn("ISO C forbids label declarations"); }
	;

label_decls:
	  label_decl
	| label_decls label_decl
	;

label_decl:
	  LABEL identifiers_or_typenames ';'
		{ for (tree link = $2; link; link = link->chain) {
		    tree label = declare_local_label(list_value(link));
		    if (label) {
		      as_decl(label)->lang_flag_1 = 1;
		      add_decl_statement(label);
		    }
		  } }
	;

/* A compound statement after an error at its start; a function body
   after its declarator is recovered this way.  */
compstmt_or_error:
	  compstmt
		{ }
	| error compstmt
	;

compstmt_start: '{'
		{ compstmt_count++;
		  $$ = build_compound_statement_node(); }
	;

compstmt_nostart: '}'
		{ $$ = convert_to_type(std_void_type, zero_cst); }
	| pushlevel maybe_label_decls compstmt_contents_nonempty '}' poplevel
		{ $$ = leave_scope_level(scope_level_is_kept(), 1, 0);
		  set_scope_statement_block($5, $$); }
	;

compstmt_contents_nonempty:
	  stmts_and_decls
	| error
	;

/* The start of a statement expression.  The block is kept, so that the
   whole subtree of blocks can be turned off if it is not expanded.  */
compstmt_primary_start:
	  '(' '{'
		{ /* Between an old-style declarator and its body (the parameter
		     declarations) there is no statement list to add to yet.  */
		  if (!current_function_tree || !current_statement_tree()->last_statement) {
		    diag_error("braced-group within expression allowed only inside a function");
		    YYERROR;
		  }
		  keep_next_scope_level();
		  enter_label_scope();
		  compstmt_count++;
		  /* The body operand keeps the last statement before it until the
		     statement expression ends.  */
		  $$ = add_statement(build_stmt_node(COMPOUND_STMT,
		                                     current_statement_tree()->last_statement)); }
	;

compstmt:
	  compstmt_start compstmt_nostart
		{ rechain_statements($1, 0);
		  current_statement_tree()->last_expression_type = nullptr;
		  $$ = $1; }
	;

simple_if:
	  if_prefix c99_block_lineno_labeled_stmt
		{ c_if_then_done(); }
	/* c_if_end must run once for every if statement.  */
	| if_prefix error
	;

if_prefix:
	  IF
		{ $<ttype>$ = c_if_begin(); }
	  '(' expr ')'
		{ c_if_condition(c_to_truth_value($4), compstmt_count, $<ttype>2);
		  $$ = stmt_count;
		  /* The position saved before the statement.  */
		  if_stmt_file = $<filename>-2;
		  if_stmt_line = $<lineno>-1; }
	;

/* The condition is set at once, in case an error prevents parsing the
   whole statement.  */
do_stmt_start:
	  DO
		{ stmt_count++;
		  compstmt_count++;
		  $<ttype>$ = add_statement(build_stmt_node(DO_STMT, nullptr, nullptr));
		  tree_operand($<ttype>$, 0) = error_mark_tree; }
	  c99_block_lineno_labeled_stmt WHILE
		{ $$ = $<ttype>2;
		  rechain_statements($$, 1); }
	;

save_filename: %empty
		{ c_parse_read_lookahead();
		  $$ = current_input_name; }
	;

save_lineno: %empty
		{ c_parse_read_lookahead();
		  $$ = current_line; }
	;

lineno_labeled_stmt:
	  lineno_stmt
	| lineno_label lineno_labeled_stmt
	;

c99_block_lineno_labeled_stmt:
	  c99_block_start lineno_labeled_stmt c99_block_end
		{ if (flag_isoc99) rechain_statements($1, 0); }
	;

lineno_stmt:
	  save_filename save_lineno stmt
		{ if ($3) exp_extra($3) = uint32_t($2);
		  $$ = $3; }
	;

lineno_label:
	  save_filename save_lineno label
		{ if ($3) exp_extra($3) = uint32_t($2);
		  $$ = $3; }
	;

select_or_iter_stmt:
	  simple_if ELSE
		{ c_else_begin();
		  $<itype>1 = stmt_count; }
	  c99_block_lineno_labeled_stmt
		{ c_if_else_done();
		  c_if_end();
		  if (extra_warnings && stmt_count == $<itype>1)
		    diag_warning("empty body in an else-statement"); }
	| simple_if
		{ c_if_end();
		  if (extra_warnings && stmt_count == $1)
		    diag_warning_at_line(if_stmt_file, if_stmt_line, "empty body in an if-statement"); }
	| simple_if ELSE error
		{ c_if_end(); }
	| WHILE
		{ stmt_count++;
		  $<ttype>$ = c_while_begin(); }
	  '(' expr ')'
		{ $4 = c_to_truth_value($4);
		  c_while_condition($4, $<ttype>2);
		  $<ttype>$ = add_statement($<ttype>2); }
	  c99_block_lineno_labeled_stmt
		{ rechain_statements($<ttype>6, 1); }
	| do_stmt_start '(' expr ')' ';'
		{ tree_operand($1, 0) = c_to_truth_value($3); }
	| do_stmt_start error
		{ }
	| FOR
		{ $<ttype>$ = build_stmt_node(FOR_STMT, nullptr, nullptr, nullptr, nullptr);
		  add_statement($<ttype>$); }
	  '(' for_init_stmt
		{ stmt_count++;
		  rechain_statements($<ttype>2, 0); }
	  xexpr ';'
		{ if ($6) tree_operand($<ttype>2, 1) = c_to_truth_value($6); }
	  xexpr ')'
		{ tree_operand($<ttype>2, 2) = $9; }
	  c99_block_lineno_labeled_stmt
		{ rechain_statements($<ttype>2, 3); }
	| SWITCH '(' expr ')'
		{ stmt_count++;
		  $<ttype>$ = c_switch_begin($3); }
	  c99_block_lineno_labeled_stmt
		{ c_switch_end(); }
	;

for_init_stmt:
	  xexpr ';'
		{ add_statement(build_stmt_node(EXPR_STMT, $1)); }
	| decl
		{ check_for_loop_declarations(); }
	;

/* A statement; its value is the statement tree added, if any.  A lone
   ';' and a compound statement do not count as statements for the
   empty-body warnings.  */
stmt:
	  compstmt
		{ $$ = $1; }
	| expr ';'
		{ stmt_count++;
		  $$ = c_expression_statement($1); }
	| c99_block_start select_or_iter_stmt c99_block_end
		{ if (flag_isoc99) rechain_statements($1, 0);
		  $$ = nullptr; }
	| BREAK ';'
		{ stmt_count++;
		  $$ = add_statement(build_break_statement()); }
	| CONTINUE ';'
		{ stmt_count++;
		  $$ = add_statement(build_continue_statement()); }
	| RETURN ';'
		{ stmt_count++;
		  $$ = c_return_statement(nullptr); }
	| RETURN expr ';'
		{ stmt_count++;
		  $$ = c_return_statement($2); }
	| ASM_KEYWORD maybe_type_qual '(' expr ')' ';'
		{ stmt_count++;
		  $$ = c_basic_asm($4); }
	/* Only output operands.  */
	| ASM_KEYWORD maybe_type_qual '(' expr ':' asm_operands ')' ';'
		{ stmt_count++;
		  $$ = c_asm_statement($2, $4, $6, nullptr, nullptr); }
	/* Output and input operands.  */
	| ASM_KEYWORD maybe_type_qual '(' expr ':' asm_operands ':' asm_operands ')' ';'
		{ stmt_count++;
		  $$ = c_asm_statement($2, $4, $6, $8, nullptr); }
	/* Operands and clobbers.  */
	| ASM_KEYWORD maybe_type_qual '(' expr ':' asm_operands ':'
	  asm_operands ':' asm_clobbers ')' ';'
		{ stmt_count++;
		  $$ = c_asm_statement($2, $4, $6, $8, $10); }
	| GOTO identifier ';'
		{ stmt_count++;
		  tree decl = find_or_make_label($2);
		  if (decl) {
		    decl->used_flag = 1;
		    $$ = add_statement(build_stmt_node(GOTO_STMT, decl));
		  } else {
		    $$ = nullptr;
		  } }
	| GOTO '*' expr ';'
		{ if (pedantic_mode)
		    diag_pedwarn("ISO C forbids `goto *expr;'");
		  stmt_count++;
		  $3 = convert_to_type(std_void_ptr_type, $3);
		  $$ = add_statement(build_stmt_node(GOTO_STMT, $3)); }
	| ';'
		{ $$ = nullptr; }
	;

/* case and default labels, and named labels with their attributes.  */
label:
	  CASE expr_no_commas ':'
		{ stmt_count++;
		  $$ = c_case_label($2, nullptr); }
	| CASE expr_no_commas ELLIPSIS expr_no_commas ':'
		{ stmt_count++;
		  $$ = c_case_label($2, $4); }
	| DEFAULT ':'
		{ stmt_count++;
		  $$ = c_case_label(nullptr, nullptr); }
	| identifier save_filename save_lineno ':' maybe_attribute
		{ tree label = define_label_at($2, $3, $1);
		  stmt_count++;
		  if (label) {
		    apply_decl_attributes(&label, $5, 0);
		    $$ = add_statement(build_stmt_node(LABEL_STMT, label));
		  } else {
		    $$ = nullptr;
		  } }
	;

/* The qualifier of an asm statement; the line is recorded first.  */
maybe_type_qual:
	  %empty
		{ record_stmt_file_and_line(current_input_name, current_line);
		  $$ = nullptr; }
	| TYPE_QUAL
		{ record_stmt_file_and_line(current_input_name, current_line); }
	;

xexpr:
	  %empty
		{ $$ = nullptr; }
	| expr
	;

asm_operands:
	  %empty
		{ $$ = nullptr; }
	| nonnull_asm_operands
	;

nonnull_asm_operands:
	  asm_operand
	| nonnull_asm_operands ',' asm_operand
		{ $$ = chain_append($1, $3); }
	;

asm_operand:
	  STRING '(' expr ')'
		{ $$ = make_tree_list(make_tree_list(nullptr, $1), $3); }
	| '[' identifier ']' STRING '(' expr ')'
		{ $2 = make_string_cst(int(identifier_length($2)), identifier_text($2));
		  $$ = make_tree_list(make_tree_list($2, $4), $6); }
	;

asm_clobbers:
	  string
		{ $$ = tree_list_cons(nullptr, concatenate_strings($1), nullptr); }
	| asm_clobbers ',' string
		{ $$ = tree_list_cons(nullptr, concatenate_strings($3), $1); }
	;

/* A parameter list, in a scope of its own.  The attributes before it
   stand two values below the first parameter's specifiers.  */
parmlist:
	  maybe_attribute
		{ enter_scope_level(0);
		  clear_parameter_order();
		  mark_parameter_scope(1); }
	  parmlist_1
		{ $$ = $3;
		  keep_parameter_list_sizes($$);
		  warn_tags_in_parameter_list();
		  leave_scope_level(0, 0, 0); }
	;

parmlist_1:
	  parmlist_2 ')'
	| parms ';'
		{ /* Forward declarations of parameters.  */
		  if (pedantic_mode)
		    diag_pedwarn("ISO C forbids forward parameter declarations");
		  for (tree parm = current_scope_decls(); parm; parm = parm->chain)
		    parm->asm_written_flag = 1;
		  clear_parameter_order(); }
	  maybe_attribute
		{ /* Keeps the attributes at their place on the stack.  */ }
	  parmlist_1
		{ $$ = $6; }
	| error ')'
		{ discard_parameter_list_sizes();
		  $$ = tree_list_cons(nullptr, nullptr, nullptr); }
	;

/* The parameter information.  */
parmlist_2:
	  %empty
		{ $$ = collect_parameter_info(0); }
	| ELLIPSIS
		{ $$ = collect_parameter_info(0);
		  diag_error("ISO C requires a named argument before `...'"); }
	| parms
		{ $$ = collect_parameter_info(1); }
	| parms ',' ELLIPSIS
		{ $$ = collect_parameter_info(0); }
	;

parms:
	  firstparm
		{ declare_parameter($1); }
	| parms ',' parm
		{ declare_parameter($3); }
	;

/* A parameter: (specifiers and declarator, attributes).  */
parm:
	  declspecs_ts setspecs parm_declarator maybe_attribute
		{ $$ = make_tree_list(make_tree_list(current_declspecs, $3),
		                      chain_append($4, all_prefix_attributes));
		  pop_declspec_stack(); }
	| declspecs_ts setspecs notype_declarator maybe_attribute
		{ $$ = make_tree_list(make_tree_list(current_declspecs, $3),
		                      chain_append($4, all_prefix_attributes));
		  pop_declspec_stack(); }
	| declspecs_ts setspecs absdcl_maybe_attribute
		{ $$ = $3;
		  pop_declspec_stack(); }
	| declspecs_nots setspecs notype_declarator maybe_attribute
		{ $$ = make_tree_list(make_tree_list(current_declspecs, $3),
		                      chain_append($4, all_prefix_attributes));
		  pop_declspec_stack(); }
	| declspecs_nots setspecs absdcl_maybe_attribute
		{ $$ = $3;
		  pop_declspec_stack(); }
	;

/* The first parameter may not start with attributes: they belong to the
   whole list and become its prefix attributes.  */
firstparm:
	  declspecs_ts_nosa setspecs_fp parm_declarator maybe_attribute
		{ $$ = make_tree_list(make_tree_list(current_declspecs, $3),
		                      chain_append($4, all_prefix_attributes));
		  pop_declspec_stack(); }
	| declspecs_ts_nosa setspecs_fp notype_declarator maybe_attribute
		{ $$ = make_tree_list(make_tree_list(current_declspecs, $3),
		                      chain_append($4, all_prefix_attributes));
		  pop_declspec_stack(); }
	| declspecs_ts_nosa setspecs_fp absdcl_maybe_attribute
		{ $$ = $3;
		  pop_declspec_stack(); }
	| declspecs_nots_nosa setspecs_fp notype_declarator maybe_attribute
		{ $$ = make_tree_list(make_tree_list(current_declspecs, $3),
		                      chain_append($4, all_prefix_attributes));
		  pop_declspec_stack(); }
	| declspecs_nots_nosa setspecs_fp absdcl_maybe_attribute
		{ $$ = $3;
		  pop_declspec_stack(); }
	;

setspecs_fp:
	  setspecs
		{ prefix_attributes = chain_append(prefix_attributes, $<ttype>-2);
		  all_prefix_attributes = prefix_attributes; }
	;

/* A parameter list or an old-style list of identifiers, in a scope of its
   own.  */
parmlist_or_identifiers:
	  maybe_attribute
		{ enter_scope_level(0);
		  clear_parameter_order();
		  mark_parameter_scope(1); }
	  parmlist_or_identifiers_1
		{ $$ = $3;
		  keep_parameter_list_sizes($$);
		  warn_tags_in_parameter_list();
		  leave_scope_level(0, 0, 0); }
	;

parmlist_or_identifiers_1:
	  parmlist_1
	| identifiers ')'
		{ for (tree t = $1; t; t = t->chain)
		    if (!list_value(t))
		      diag_error("`...' in old-style identifier list");
		  $$ = tree_list_cons(nullptr, nullptr, $1); }
	;

identifiers:
	  IDENTIFIER
		{ $$ = make_tree_list(nullptr, $1); }
	| identifiers ',' IDENTIFIER
		{ $$ = chain_append($1, make_tree_list(nullptr, $3)); }
	;

identifiers_or_typenames:
	  identifier
		{ $$ = make_tree_list(nullptr, $1); }
	| identifiers_or_typenames ',' identifier
		{ $$ = chain_append($1, make_tree_list(nullptr, $3)); }
	;

extension:
	  EXTENSION
		{ $$ = save_extension_flags(); }
	;

%%
