// C declarations and scopes, declarators, initialized declarations,
// structures and enumerations, and function definitions.
#ifndef QUELM_C_FAMILY_C_DECL_H
#define QUELM_C_FAMILY_C_DECL_H

#include <cstdio>

#include "core/coretypes.h"
#include "tree/tree.h"

struct function_context;   // expand/function.h

// ---------------------------------------------------------------------
// What the C front end keeps on declarations and types.

// The language record of a function declaration (collected, made when the
// function is first declared): whether it was declared `inline', and the
// pending size expressions of its parameters.
struct lang_decl {
  tree pending_sizes;
  unsigned declared_inline;
};

// A function declared `inline' (whether or not it is inlined).
inline bool c_decl_declared_inline(tree decl) {
  return as_decl(decl)->lang_specific && as_decl(decl)->lang_specific->declared_inline;
}
// A function declaration's pending size expressions (null without a
// language record).
inline tree c_decl_pending_sizes(tree decl) {
  return as_decl(decl)->lang_specific ? as_decl(decl)->lang_specific->pending_sizes : nullptr;
}

// The argument-passing types of an old-style definition, recorded on its
// function type (a fresh variant) so that a later prototype can be
// checked against them; they end with the void list entry.
inline tree &type_actual_arg_types(tree function_type) { return as_type(function_type)->binfo; }

// Declaration flags: a variable whose size varies; a typedef written with
// explicit `signed'; an anticipated built-in (one whose name does not
// start with two underscores); a C bit-field (a field declared with a
// width), or a local register variable bound to a hard register by an
// asm name.
inline bool c_decl_explicitly_signed(tree decl) { return as_decl(decl)->lang_flag_1; }
inline bool c_decl_anticipated(tree decl) { return as_decl(decl)->lang_flag_3; }
inline bool c_bit_field_p(tree field) { return as_decl(field)->lang_flag_4; }
// A label declared with __label__.
inline bool c_label_declared_local(tree label) { return as_decl(label)->lang_flag_1; }

// The type a typedef names, before the declaration gave it a variant of
// its own.
inline tree &c_typedef_underlying_type(tree type_decl) { return as_decl(type_decl)->result; }

// Whether a type is variably modified: an array of variable size, or a
// pointer to one, an array of them or a function returning one, at any
// depth.
bool c_variably_modified_type_p(tree type);

// Struct, union and enum types: being defined.
inline bool c_type_being_defined(tree type) { return as_type(type)->lang_flag_0; }

// The language record of a structure or union with many members (made
// when it is defined, shared by its variants): its named members sorted by
// the identity of their names, then its unnamed structure and union
// members in order, each with its place in the member chain.  Member
// lookups search it instead of walking the chain and find what the walk
// finds.
struct c_member_entry {
  tree name;
  tree field;
  int place;
};
struct lang_type {
  int named_count;
  int unnamed_count;
  c_member_entry *entries() { return reinterpret_cast<c_member_entry *>(this + 1); }
};
static_assert(sizeof(lang_type) % alignof(c_member_entry) == 0, "the entries follow the counts");
inline lang_type *c_type_member_index(tree type) { return as_type(type)->lang_specific; }
// The named member of a structure or union with its place (null and -1
// when there is none); the index is used when the type has one.
tree c_find_named_member(tree type, tree name, int *place);

// ---------------------------------------------------------------------
// Scopes and bindings.

// Sets the whole front end up at the start of a run: the scopes, the
// shared nodes, the standard types and built-in functions.
void init_c_declarations();

void enter_scope_level(int tag_transparent);
// Leaves the innermost scope; returns the block made for it, or null.
tree leave_scope_level(int keep, int reverse, int function_body);
void scope_insert_block(tree block);
void scope_set_block(tree block);
// Whether the current scope level is the file scope: non-zero outside any
// function, where no save_expr may be made.
int at_file_scope();
void keep_next_scope_level();
int scope_level_is_kept();
void mark_parameter_scope(int flag);
// A parameter list that a syntax error cut short declares nothing: the
// sizes its variably modified parameters queued go with it.
void discard_parameter_list_sizes();
// At the end of a parameter list: the sizes its parameters queued leave
// the pending list with the list's information `info` (the parser's
// value), for the definition it may start.
void keep_parameter_list_sizes(tree info);
int in_parameter_scope();
tree current_scope_decls();
tree current_scope_tags();
void set_current_scope_decls(tree decls);
void set_current_scope_tags(tree tags);
void clear_parameter_order();

// Enters a declaration in the current scope; returns the declaration that
// stays visible (the earlier one when the two were merged).
tree declare_in_scope(tree decl);
tree lookup_visible_binding(tree identifier);
tree lookup_binding_in_current_scope(tree identifier);
tree identifier_global_binding(tree identifier);

// Tags: struct, union and enum names.
void declare_tag(tree name, tree type);
void report_pending_tag_mismatch();
tree find_tag_name_of_type(tree type);

// Labels.
tree find_or_make_label(tree identifier);
tree declare_local_label(tree identifier);
tree define_label_at(const char *file, int line, tree identifier);
void enter_label_scope();
void leave_label_scope();

// The declaration made for a call of an undeclared function.
tree declare_implicit_function(tree identifier);
void warn_implicit_function(tree identifier);

tree declare_builtin_function(const char *name, tree type, int function_code,
                              built_in_class function_class, const char *library_name);
void record_builtin_type_name(int reserved_word, const char *name, tree type);
// The static variable holding a function name (__func__ ...).
tree make_function_name_decl(tree identifier, int kind);
// At the end of the file: a variable whose array type never got a size.
void finish_incomplete_var(tree decl);
// The tree printer's language hook for identifiers.
void print_identifier_bindings(FILE *stream, tree identifier, int indent);

// ---------------------------------------------------------------------
// Redeclarations.

// Merges a redeclaration into the earlier declaration; 1 when the earlier
// one is to be used instead of the new one.
int duplicate_decls(tree newdecl, tree olddecl, int different_level);
// 0 none, 1 redefinition, 2 redeclaration, 3 conflicting declarations.
int redeclaration_error_kind(tree newdecl, tree olddecl);

// ---------------------------------------------------------------------
// Declarators.

// Declaration contexts of grokdeclarator.
enum c_decl_context {
  C_DECL_NORMAL = 0, C_DECL_FUNCDEF, C_DECL_PARM, C_DECL_FIELD, C_DECL_BITFIELD, C_DECL_TYPENAME
};

tree grokdeclarator(tree declarator, tree declspecs, int context, int initialized);
tree grok_type_name(tree type_name);
tree make_array_declarator(tree size, tree qualifiers, int static_p, int vla_unspecified_p);
tree set_array_declarator_element(tree array_declarator, tree inner, int abstract_p);
void check_empty_declaration(tree declspecs, int warned);
tree grok_parameter_list(tree parameter_info, int function_definition);
tree collect_parameter_info(int void_at_end);
void warn_tags_in_parameter_list();
void declare_parameter(tree parm);

// ---------------------------------------------------------------------
// Initialized declarations, structures and enumerations.

tree start_declaration(tree declarator, tree declspecs, int initialized, tree attributes);
void finish_declaration(tree decl, tree init, tree asm_name);
// C has no cleanups: always null.
tree decl_cleanup_expr(tree decl);
// 0 completed, 1 the initializer cannot size the array, 2 no initializer.
int complete_array_type_size(tree array_type, tree initial_value, int do_default);
tree build_compound_literal(tree type, tree init);
tree reference_tag(int code, tree name);
tree start_struct_definition(int code, tree name);
tree declare_struct_field(const char *file, int line, tree declarator, tree declspecs, tree width);
tree finish_struct_definition(tree type, tree fields, tree attributes);
void relayout_array_type(tree type);
tree start_enum_definition(tree name);
tree build_enumerator_decl(tree name, tree value);
tree finish_enum_definition(tree type, tree values, tree attributes);
tree build_void_parameter_list();

// ---------------------------------------------------------------------
// Function definitions.

int start_function_definition(tree declspecs, tree declarator, tree attributes);
void store_parameter_decls();
void finish_function_definition(int nested, int can_defer);
void expand_function_body(tree fndecl, int nested, int can_defer);
void expand_deferred_function(tree fndecl);
void expand_nested_function_decl(tree decl_stmt);
void check_for_loop_declarations();
void note_function_varargs();
// Gives up the open definitions whose bodies a syntax error kept from
// being read (the parser calls it before it pushes the record of the
// function that a nested definition is nested in).
void abandon_unfinished_definitions();
// The language save, restore and mark hooks of the function record.
void save_c_function_state(function_context *function);
void restore_c_function_state(function_context *function);
void mark_c_function_state(function_context *function);
// Adds a compound statement with no body to the statement tree.
tree build_compound_statement_node();
int statements_are_full_expressions();
int is_anonymous_aggregate(tree type);
void copy_decl_lang_data(tree decl);
// The collector's marker of what only C knows of identifiers,
// declarations and types.
void c_mark_tree_lang_data(tree node);

// What the body of the function being defined has shown so far: a
// `return' with a value, one without, a call of a function that does not
// return; and what its declaration said: the return type defaulted to
// `int', the definition is `extern inline'.
extern int current_function_returns_value;
extern int current_function_returns_null;
extern int current_function_returns_abnormally;
extern int current_function_return_type_defaulted;
extern int current_function_extern_inline;

// The functions with the constructor or destructor attribute, for a
// target that cannot list them itself.
extern tree c_static_constructors;
extern tree c_static_destructors;

// Puts the declaration machinery back to its start (a fresh run).
void reset_c_declarations();

// Set (from -pedantic) when the results of conditional and similar
// expressions must be marked as not lvalues.
extern int pedantic_lvalues;

#endif
