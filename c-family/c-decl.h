// C declarations and scopes, declarators, initialized declarations,
// structures and enumerations, and function definitions.
#ifndef QUELM_C_FAMILY_C_DECL_H
#define QUELM_C_FAMILY_C_DECL_H

#include <cstdio>

#include "core/coretypes.h"
#include "tree/tree.h"

// ---------------------------------------------------------------------
// Scopes and bindings.

// Sets the whole front end up at the start of a run: the scopes, the
// shared nodes, the standard types and built-in functions.
void init_c_declarations();

void enter_scope_level(int tag_transparent);
// Leaves the innermost scope; returns the block made for it, or null.
tree leave_scope_level(int keep, int reverse, int function_body);
// Whether the current scope level is the file scope: non-zero outside any
// function, where no save_expr may be made.
int at_file_scope();
void keep_next_scope_level();
int scope_level_is_kept();
void mark_parameter_scope(int flag);
int in_parameter_scope();
tree current_scope_decls();
void clear_parameter_order();

// Enters a declaration in the current scope; returns the declaration that
// stays visible.
tree declare_in_scope(tree decl);
tree lookup_visible_binding(tree identifier);
tree lookup_binding_in_current_scope(tree identifier);
tree identifier_global_binding(tree identifier);

void report_pending_tag_mismatch();

tree find_or_make_label(tree identifier);
tree declare_local_label(tree identifier);
tree define_label_at(const char *file, int line, tree identifier);
void enter_label_scope();
void leave_label_scope();

tree declare_builtin_function(const char *name, tree type, int function_code,
                              built_in_class function_class, const char *library_name);
void record_builtin_type_name(int reserved_word, const char *name, tree type);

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
tree collect_parameter_info(int void_at_end);
void warn_tags_in_parameter_list();
void declare_parameter(tree parm);

// ---------------------------------------------------------------------
// Initialized declarations, structures and enumerations.

tree start_declaration(tree declarator, tree declspecs, int initialized, tree attributes);
void finish_declaration(tree decl, tree init, tree asm_name);
tree build_compound_literal(tree type, tree init);
tree reference_tag(int code, tree name);
tree start_struct_definition(int code, tree name);
tree declare_struct_field(const char *file, int line, tree declarator, tree declspecs, tree width);
tree finish_struct_definition(tree type, tree fields, tree attributes);
tree start_enum_definition(tree name);
tree build_enumerator_decl(tree name, tree value);
tree finish_enum_definition(tree type, tree values, tree attributes);
tree build_void_parameter_list();

// A C bit-field (a field declared with a width).
inline bool c_bit_field_p(tree field) { return as_decl(field)->lang_flag_4; }

// ---------------------------------------------------------------------
// Function definitions.

int start_function_definition(tree declspecs, tree declarator, tree attributes);
void store_parameter_decls();
void finish_function_definition(int nested, int can_defer);
void check_for_loop_declarations();
void note_function_varargs();
// Adds a compound statement with no body to the statement tree.
tree build_compound_statement_node();

// Puts the declaration machinery back to its start (a fresh run).
void reset_c_declarations();

// Set (from -pedantic) when the results of conditional and similar
// expressions must be marked as not lvalues.
extern int pedantic_lvalues;

#endif
