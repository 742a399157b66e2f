// What the parts of the C front end share, and the services of the front
// end that the rest of the compiler asks for: the C tree codes, the
// reserved words, the C identifier record, the standard C type nodes and
// built-in functions, the integer types by size and mode, alias sets,
// built-in name control, attribute lists, the statement checks, and the
// front end's start and finish.
#ifndef QUELM_C_FAMILY_C_COMMON_H
#define QUELM_C_FAMILY_C_COMMON_H

#include <cstdio>

#include "core/coretypes.h"
#include "cpp/cpplib.h"
#include "support/splay-tree.h"
#include "tree/builtin-codes.h"
#include "tree/tree.h"

// ---------------------------------------------------------------------
// C tree codes, from 147 on.

enum c_tree_code_index {
  C_TREE_CODE_BEFORE_FIRST = int(LAST_AND_UNUSED_TREE_CODE) - 1,
#define C_TREE_CODE(sym, name, cls, length) sym##_INDEX,
#include "c-family/c-tree-codes.def"
#undef C_TREE_CODE
  LAST_C_TREE_CODE
};
#define C_TREE_CODE(sym, name, cls, length) constexpr tree_code sym = tree_code(sym##_INDEX);
#include "c-family/c-tree-codes.def"
#undef C_TREE_CODE
constexpr int C_TREE_CODE_COUNT = int(LAST_C_TREE_CODE) - int(LAST_AND_UNUSED_TREE_CODE);
static_assert(C_TREE_CODE_COUNT == 25 && CLEANUP_STMT == 171, "C tree codes 147-171");

// Whether a code is one of the C statements.
bool is_statement_tree_code(int code);

// ---------------------------------------------------------------------
// Reserved words.  The numbers 0-12 are the storage-class, modifier and
// qualifier words in the order of the declarator's specifier mask; 13-26
// are modifiers (the numbers 16-26 belong to sister languages).

enum c_reserved_word {
  RID_STATIC = 0, RID_UNSIGNED, RID_LONG, RID_CONST, RID_EXTERN, RID_REGISTER, RID_TYPEDEF,
  RID_SHORT, RID_INLINE, RID_VOLATILE, RID_SIGNED, RID_AUTO, RID_RESTRICT,
  RID_BOUNDED, RID_UNBOUNDED, RID_COMPLEX,
  RID_INT = 27, RID_CHAR, RID_FLOAT, RID_DOUBLE, RID_VOID, RID_BOOL,
  RID_ENUM, RID_STRUCT, RID_UNION, RID_IF, RID_ELSE, RID_WHILE, RID_DO, RID_FOR, RID_SWITCH,
  RID_CASE, RID_DEFAULT, RID_BREAK, RID_CONTINUE, RID_RETURN, RID_GOTO, RID_SIZEOF,
  RID_ASM, RID_TYPEOF, RID_ALIGNOF, RID_ATTRIBUTE, RID_VA_ARG, RID_EXTENSION, RID_IMAGPART,
  RID_REALPART, RID_LABEL, RID_PTRBASE, RID_PTREXTENT, RID_PTRVALUE, RID_CHOOSE_EXPR,
  RID_TYPES_COMPATIBLE_P,
  RID_FUNCTION_NAME, RID_PRETTY_FUNCTION_NAME, RID_C99_FUNCTION_NAME,
  RID_MAX
};
static_assert(RID_RESTRICT == 12 && RID_COMPLEX == 15 && RID_CHAR == 28 && RID_MAX == 66,
              "reserved-word numbers");

// The canonical identifier of each reserved word (null when no spelling
// of it is enabled).
extern tree reserved_word_identifiers[RID_MAX];

// ---------------------------------------------------------------------
// The C identifier record: the generic identifier (the tree header and
// the preprocessor's part), the reserved-word number, and the six C
// bindings.  Language flag 0 marks a reserved word.

struct c_identifier {
  tree_identifier base;
  int reserved_word;        // c_reserved_word when reserved
  tree global_binding;      // the file-scope declaration
  tree local_binding;       // the innermost visible block-scope declaration
  tree label_binding;       // the label of this name in the current function
  tree implicit_decl;       // the implicit function declaration
  tree error_locus;         // where "undeclared" was last reported
  tree limbo_value;         // an extern declaration of a finished block
};

inline c_identifier *as_c_identifier(tree t) { return reinterpret_cast<c_identifier *>(t); }
inline bool identifier_is_reserved(tree t) { return t->lang_flag_0; }
inline int identifier_reserved_word(tree t) { return as_c_identifier(t)->reserved_word; }
inline tree &identifier_global_value(tree t) { return as_c_identifier(t)->global_binding; }
inline tree &identifier_local_value(tree t) { return as_c_identifier(t)->local_binding; }
inline tree &identifier_label_value(tree t) { return as_c_identifier(t)->label_binding; }
inline tree &identifier_implicit_decl(tree t) { return as_c_identifier(t)->implicit_decl; }
inline tree &identifier_error_locus(tree t) { return as_c_identifier(t)->error_locus; }
inline tree &identifier_limbo_value(tree t) { return as_c_identifier(t)->limbo_value; }

// A string constant made for a function name (__FUNCTION__ ...).
inline bool c_artificial_string_p(tree t) { return t->lang_flag_0; }

// ---------------------------------------------------------------------
// Shared state of the front end.

// The language kind: 0 for C.
extern int c_language_kind;
// The preprocessor reader of the compilation.
extern pp_reader *parse_in;
// Set while the parser reads an operand that is not evaluated (sizeof,
// the unevaluated arm of a conditional or logical operator): warnings
// about constant values are then not given.
extern int skip_evaluation;
// The tree-inlining mode: 0 off, 1 functions declared inline, 2 also
// others (-finline-functions).
extern int flag_inline_trees;

// ---------------------------------------------------------------------
// The standard C type nodes and shared constants.

enum c_standard_tree_index {
  CTI_WCHAR_TYPE, CTI_SIGNED_WCHAR_TYPE, CTI_UNSIGNED_WCHAR_TYPE, CTI_WINT_TYPE,
  CTI_SIZE_T_TYPE, CTI_SIGNED_SIZE_T_TYPE, CTI_UNSIGNED_PTRDIFF_TYPE,
  CTI_INTMAX_TYPE, CTI_UINTMAX_TYPE,
  CTI_WIDEST_LITERAL_TYPE, CTI_WIDEST_UNSIGNED_LITERAL_TYPE,
  CTI_CHAR_ARRAY_TYPE, CTI_WCHAR_ARRAY_TYPE, CTI_INT_ARRAY_TYPE,
  CTI_STRING_TYPE, CTI_CONST_STRING_TYPE,
  CTI_BOOLEAN_TYPE, CTI_BOOLEAN_TRUE, CTI_BOOLEAN_FALSE,
  CTI_C_BOOL_TYPE, CTI_C_BOOL_TRUE, CTI_C_BOOL_FALSE,
  CTI_DEFAULT_FUNCTION_TYPE,
  CTI_SISTER_INTEGER_TYPE, CTI_SISTER_UNSIGNED_INTEGER_TYPE,
  CTI_SISTER_LONG_INTEGER_TYPE, CTI_SISTER_UNSIGNED_LONG_INTEGER_TYPE,
  CTI_UNUSED_27, CTI_UNUSED_28, CTI_UNUSED_29,
  CTI_SAVED_FUNCTION_NAME_DECLS,
  CTI_VOID_ZERO,
  CTI_MAX
};
static_assert(CTI_MAX == 32 && CTI_SAVED_FUNCTION_NAME_DECLS == 30, "c_standard_trees slots");

extern tree c_standard_trees[CTI_MAX];

inline tree &c_wchar_type = c_standard_trees[CTI_WCHAR_TYPE];
inline tree &c_signed_wchar_type = c_standard_trees[CTI_SIGNED_WCHAR_TYPE];
inline tree &c_unsigned_wchar_type = c_standard_trees[CTI_UNSIGNED_WCHAR_TYPE];
inline tree &c_wint_type = c_standard_trees[CTI_WINT_TYPE];
inline tree &c_size_t_type = c_standard_trees[CTI_SIZE_T_TYPE];
inline tree &c_signed_size_t_type = c_standard_trees[CTI_SIGNED_SIZE_T_TYPE];
inline tree &c_unsigned_ptrdiff_type = c_standard_trees[CTI_UNSIGNED_PTRDIFF_TYPE];
inline tree &c_intmax_type = c_standard_trees[CTI_INTMAX_TYPE];
inline tree &c_uintmax_type = c_standard_trees[CTI_UINTMAX_TYPE];
inline tree &c_widest_literal_type = c_standard_trees[CTI_WIDEST_LITERAL_TYPE];
inline tree &c_widest_unsigned_literal_type = c_standard_trees[CTI_WIDEST_UNSIGNED_LITERAL_TYPE];
inline tree &c_char_array_type = c_standard_trees[CTI_CHAR_ARRAY_TYPE];
inline tree &c_wchar_array_type = c_standard_trees[CTI_WCHAR_ARRAY_TYPE];
inline tree &c_int_array_type = c_standard_trees[CTI_INT_ARRAY_TYPE];
inline tree &c_string_type = c_standard_trees[CTI_STRING_TYPE];
inline tree &c_const_string_type = c_standard_trees[CTI_CONST_STRING_TYPE];
// The truth-value type of C (int) and its constants.
inline tree &c_boolean_type = c_standard_trees[CTI_BOOLEAN_TYPE];
inline tree &c_boolean_true = c_standard_trees[CTI_BOOLEAN_TRUE];
inline tree &c_boolean_false = c_standard_trees[CTI_BOOLEAN_FALSE];
// _Bool and its constants.
inline tree &c_bool_type = c_standard_trees[CTI_C_BOOL_TYPE];
inline tree &c_bool_true = c_standard_trees[CTI_C_BOOL_TRUE];
inline tree &c_bool_false = c_standard_trees[CTI_C_BOOL_FALSE];
inline tree &c_default_function_type = c_standard_trees[CTI_DEFAULT_FUNCTION_TYPE];
inline tree &c_saved_function_name_decls = c_standard_trees[CTI_SAVED_FUNCTION_NAME_DECLS];
inline tree &c_void_zero = c_standard_trees[CTI_VOID_ZERO];

// ---------------------------------------------------------------------
// Built-in functions.

static_assert(BUILT_IN_PRINTF == 72 && BUILT_IN_EXPECT == 102, "built-in function codes");

// The code names ("BUILT_IN_ALLOCA" ...), by code.
extern const char *const built_in_names[END_BUILTINS];
// The declaration made for each code (the __builtin_ form when there is
// one), or null.
extern tree builtin_decl_table[END_BUILTINS];

// Declares the standard C types and the built-in functions (once, before
// any source text is read).
void c_common_nodes_and_builtins();

// ---------------------------------------------------------------------
// Integer types by size and mode, alias sets and built-in name control.

tree c_type_for_size(unsigned bits, int unsigned_p);
tree c_type_for_mode(machine_mode mode, int unsigned_p);
tree c_unsigned_variant(tree type);
tree c_signed_variant(tree type);
tree c_signedness_variant(int unsigned_p, tree type);
// The language's alias set of a tree: 0, a delegated answer, or -1.
int c_alias_set_of(tree t);

// -fno-builtin-NAME.
void disable_builtin_name(const char *name);
bool builtin_name_disabled_p(const char *name);
// Forgets every disabled name (the option reset).
void clear_disabled_builtin_names();

// Declares a built-in under its __builtin_ name and its plain name, as
// the settings allow; returns the first declaration made, or null.
tree declare_builtin_pair(const char *builtin_name, const char *name, tree builtin_type,
                          tree type, int function_code, built_in_class function_class,
                          int library_name_p, int nonansi_p, int noreturn_p);

// The statement tree under construction: the last statement added, the
// type of the last expression statement, the file of the last statement
// and the full-expression flag.
struct c_statement_tree {
  tree last_statement;
  tree last_expression_type;
  const char *last_file;
  int full_expression;
};

// The part of the C per-function record that the common code knows.
struct c_language_function {
  c_statement_tree statement_tree;
  tree scope_statement_stack;
};

void mark_statement_list_roots(c_statement_tree *state);
void mark_c_language_function_data(c_language_function *function);

// "declaration of `%s' shadows %s" and "shadowed declaration is here".
void warn_shadowing_declaration(const char *kind, tree identifier, tree earlier);

// ---------------------------------------------------------------------
// The front end's start and finish, and the language questions about the
// C tree codes.

void init_c_family_options(int language_kind);
void c_after_options();
const char *c_init_front_end(const char *name);
void c_finish_front_end();
void build_default_attribute_lists();
void add_c_tree_codes();
int c_safe_from_p(rtx target, tree exp);
int c_reevaluation_hazard(tree exp);
int c_static_address_p(tree exp);
rtx c_expand_expr(tree exp, rtx target, machine_mode mode, int modifier);
// The front end's built-in functions: the printf and fprintf families
// become cheaper calls when their value is ignored; the argument list of
// the two helpers starts at the function's first argument.
rtx expand_c_builtin(tree exp, rtx target, machine_mode mode, int modifier);
rtx expand_builtin_printf(tree arguments, rtx target, machine_mode mode, int modifier, int ignore, int unlocked);
rtx expand_builtin_fprintf(tree arguments, rtx target, machine_mode mode, int modifier, int ignore, int unlocked);
// Whether the printf format check finds nothing to report in the
// arguments from the format on.
int printf_args_valid_p(tree arguments);

// The default attribute lists of format functions (built once).
enum default_attribute_index {
  DA_PRINTF_1_0, DA_PRINTF_1_2, DA_PRINTF_2_0, DA_PRINTF_2_3, DA_PRINTF_3_0, DA_PRINTF_3_4,
  DA_SCANF_1_0, DA_SCANF_1_2, DA_SCANF_2_0, DA_SCANF_2_3,
  DA_STRFTIME_3_0, DA_STRFMON_3_4,
  DA_FORMAT_ARG_1, DA_FORMAT_ARG_2,
  DA_MAX
};
extern tree default_format_attributes[DA_MAX];
// The identifiers of the functions that receive default attributes.
extern tree default_attribute_function_names[25];
extern int default_attribute_lists_built;

// ---------------------------------------------------------------------
// Declaration attributes.

// What apply_decl_attributes is told about the place of the attributes.
enum attribute_flag_bits {
  // The attributes were written inside a declarator whose next level is
  // a declaration, a function declarator, an array declarator.
  ATTR_FLAG_DECL_NEXT = 1,
  ATTR_FLAG_FUNCTION_NEXT = 2,
  ATTR_FLAG_ARRAY_NEXT = 4,
  // The type may be changed in place (no copy is needed).
  ATTR_FLAG_TYPE_IN_PLACE = 8,
  // The default attributes of a built-in function are being applied.
  ATTR_FLAG_BUILT_IN = 16,
};

// Applies an attribute list to the declaration or type in *node (which
// may be replaced); returns the attributes that belong to a later
// declarator level.
tree apply_decl_attributes(tree *node, tree attributes, int flags);
// Splits a parser list of specifiers and attributes.
void split_specs_and_attributes(tree list, tree *specs, tree *attributes);
// Rebuilds the pointer, array and function types around `type` with
// `inner` as the innermost type.
tree rebuild_type_with_inner(tree type, tree inner);

// The attribute table of the format attributes; empty until the standard
// C types exist.
extern const attribute_spec *format_attribute_table_in_use;
// The expression under its nop, convert and non-lvalue conversions (the
// operands of attributes).
tree strip_nop_conversions(tree t);
// Forgets the attribute tables (a fresh run).
void reset_decl_attributes();

// ---------------------------------------------------------------------
// Sequence points.

// Under -Wsequence-point: warns about each variable that `expression`
// modifies and also reads or modifies elsewhere without an intervening
// sequence point.
void check_sequence_points(tree expression);

// ---------------------------------------------------------------------
// Statement checks: conditionals, switches, asm, strings and function
// names.

tree c_if_begin();
void c_if_condition(tree condition, int compstmt_count, tree if_stmt);
void c_if_then_done();
void c_else_begin();
void c_if_else_done();
void c_if_end();
tree c_while_begin();
void c_while_condition(tree condition, tree while_stmt);
tree c_switch_begin(tree expression);
// A case label (low and high null for `default'), or null after an error.
tree c_case_label(tree low, tree high);
// Adds a case label to a switch whose labels are in `cases'; the label
// statement or the error node.
tree c_add_case(splay_tree cases, tree condition, tree low, tree high);
void c_switch_end();
// The value of a case label: an integer constant, null, or the error node.
tree c_case_value(tree value);
tree c_basic_asm(tree string);
tree c_asm_statement(tree qualifier, tree string, tree outputs, tree inputs, tree clobbers);
void expand_c_asm_operands(tree string, tree outputs, tree inputs, tree clobbers, int volatile_p,
                           const char *file, int line);
tree c_expression_statement(tree expression);
tree concatenate_strings(tree strings);

// The function-name variables __func__, __FUNCTION__ and
// __PRETTY_FUNCTION__.
void function_names_begin();
void function_names_end();
const char *function_name_text(int pretty);
const char *function_name_text_for(int reserved_word);
tree function_name_decl(int reserved_word, tree identifier);
// The maker of a function-name variable (set by the declarations code):
// identifier and pretty flag.
extern tree (*make_function_name_decl_hook)(tree identifier, int pretty);

// The statement tree walker: the callback gets the address of each
// statement, a walk-the-operands flag set to 1, and the data; the first
// non-null result ends the walk.
using statement_walk_fn = tree (*)(tree *stmt, int *walk_subtrees, void *data);
tree walk_statement_tree(tree *stmt, statement_walk_fn callback, void *data);
// Codes the front end counts as statements besides the C ones, or null.
extern int (*extra_statement_code_hook)(int code);

// Puts the statement checks back to their start (a fresh run).
void reset_statement_checks();

#endif
