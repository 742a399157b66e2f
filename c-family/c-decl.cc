// C declarations and scopes, declarators, initialized declarations,
// structures and enumerations, and function definitions.
//
// To be completed.  What is here is the least the parser needs to read
// whole translation units: scope levels that bind and unbind names (so
// that typedef names are told from other identifiers, and hidden again by
// inner declarations), declarations whose kind follows from the
// declarator and the `typedef' specifier, function definitions that open
// the parameters' scope and the statement tree, and the start-up of the
// front end with its standard types and built-in functions.  Types of
// declarations, redeclaration merging, tags, labels, parameter lists and
// their diagnostics are not yet checked.
#include "c-family/c-decl.h"

#include <cstdlib>
#include <cstring>

#include "c-family/c-common.h"
#include "c-family/c-opts.h"
#include "c-family/c-parse.h"
#include "c-family/c-semantics.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/vgc.h"
#include "output/varasm.h"
#include "support/xmalloc.h"
#include "tree/stringpool.h"
#include "tree/tree.h"

namespace {

// One open scope.
struct scope_level {
  tree names;         // declarations of this level, newest first
  tree shadowed;      // (identifier, its local binding before this level)
  tree blocks;        // blocks of the inner levels already closed
  scope_level *outer;
  unsigned char parameter_flag;
  unsigned char tag_transparent;
  unsigned char keep;
  unsigned char keep_if_subblocks;
};

scope_level *current_level = nullptr;
scope_level *file_level = nullptr;
scope_level *free_levels = nullptr;
int keep_next_level_flag = 0;

// The functions whose definitions are open, innermost first, with the
// statement trees of the enclosing ones.
struct function_frame {
  tree decl;
  tree parameters;            // the parameter declarations of its declarator
  scope_level *level;         // its parameters' level
  c_statement_tree statements;
  function_frame *outer;
};
function_frame *open_functions = nullptr;

bool roots_registered = false;

void mark_scope_levels(void *) {
  for (scope_level *level = current_level; level; level = level->outer) {
    gc_mark_tree(level->names);
    gc_mark_tree(level->shadowed);
    gc_mark_tree(level->blocks);
  }
  for (function_frame *frame = open_functions; frame; frame = frame->outer) {
    gc_mark_tree(frame->decl);
    gc_mark_tree(frame->parameters);
    mark_statement_list_roots(&frame->statements);
  }
}

// The collector marks the C bindings of identifiers.
void mark_c_tree_data(tree node) {
  if (node->code != IDENTIFIER_NODE) return;
  c_identifier *id = as_c_identifier(node);
  gc_mark_tree(id->global_binding);
  gc_mark_tree(id->local_binding);
  gc_mark_tree(id->label_binding);
  gc_mark_tree(id->implicit_decl);
  gc_mark_tree(id->error_locus);
  gc_mark_tree(id->limbo_value);
}

void register_roots() {
  if (roots_registered) return;
  roots_registered = true;
  gc_register_root(&current_level, 1, sizeof current_level, mark_scope_levels);
  gc_register_tree_root(c_standard_trees, CTI_MAX);
  gc_register_tree_root(builtin_decl_table, END_BUILTINS);
  gc_register_tree_root(reserved_word_identifiers, RID_MAX);
}

// Binds a name in the current level, remembering the binding it hides.
void bind_name(tree name, tree decl) {
  if (current_level == file_level) {
    identifier_global_value(name) = decl;
    return;
  }
  current_level->shadowed = tree_list_cons(name, identifier_local_value(name), current_level->shadowed);
  identifier_local_value(name) = decl;
}

bool has_specifier(tree declspecs, int reserved_word) {
  for (tree spec = declspecs; spec; spec = spec->chain) {
    tree value = list_value(spec);
    if (value && value->code == IDENTIFIER_NODE && identifier_is_reserved(value) &&
        identifier_reserved_word(value) == reserved_word)
      return true;
  }
  return false;
}

// The innermost function declarator of a declarator, or null.
tree innermost_call_declarator(tree declarator) {
  tree call = nullptr;
  for (tree d = declarator; d;) {
    if (d->code == TREE_LIST) {
      d = list_value(d);
    } else if (d->code == INDIRECT_REF || d->code == ARRAY_REF || d->code == CALL_EXPR) {
      call = d->code == CALL_EXPR ? d : nullptr;
      d = tree_operand(d, 0);
    } else {
      break;
    }
  }
  return call;
}

}  // namespace

int pedantic_lvalues = 0;

// ---------------------------------------------------------------------
// Scopes.

void enter_scope_level(int tag_transparent) {
  register_roots();
  scope_level *level = free_levels;
  if (level)
    free_levels = level->outer;
  else
    level = static_cast<scope_level *>(xcalloc(1, sizeof(scope_level)));
  *level = {};
  level->tag_transparent = static_cast<unsigned char>(tag_transparent);
  level->keep = static_cast<unsigned char>(keep_next_level_flag);
  keep_next_level_flag = 0;
  level->outer = current_level;
  current_level = level;
}

tree leave_scope_level(int keep, int reverse, int function_body) {
  scope_level *level = current_level;
  tree decls = level->names;
  if (reverse) {
    decls = chain_reverse(decls);
    level->names = decls;
  }
  tree block = nullptr;
  if (keep || level->keep || function_body || (level->keep_if_subblocks && level->blocks)) {
    block = make_block(decls, nullptr, level->blocks, nullptr, nullptr);
    for (tree sub = level->blocks; sub; sub = sub->chain) as_block(sub)->supercontext = block;
  }
  for (tree decl = decls; decl; decl = decl->chain)
    if (decl_name(decl) && level != file_level) identifier_local_value(decl_name(decl)) = nullptr;
  for (tree entry = level->shadowed; entry; entry = entry->chain)
    identifier_local_value(list_purpose(entry)) = list_value(entry);

  current_level = level->outer;
  level->outer = free_levels;
  free_levels = level;

  if (function_body && current_function_tree) {
    decl_initial(current_function_tree) = block;
  } else if (current_level) {
    if (block)
      current_level->blocks = chain_append(current_level->blocks, block);
    else if (level->blocks)
      current_level->blocks = chain_append(current_level->blocks, level->blocks);
  }
  if (block) block->used_flag = 1;
  return block;
}

// Before the front end has opened its scopes, the file scope is wherever
// no function is being compiled.
int at_file_scope() { return current_level ? current_level == file_level : !current_function_tree; }
void keep_next_scope_level() { keep_next_level_flag = 1; }

int scope_level_is_kept() {
  return (current_level->keep_if_subblocks && current_level->blocks) || current_level->keep ||
         current_level->names;
}

void mark_parameter_scope(int flag) { current_level->parameter_flag = static_cast<unsigned char>(flag); }
int in_parameter_scope() { return current_level->parameter_flag; }
tree current_scope_decls() { return current_level->names; }
void clear_parameter_order() {}

// ---------------------------------------------------------------------
// Bindings.

tree declare_in_scope(tree decl) {
  tree name = decl_name(decl);
  if (name) bind_name(name, decl);
  decl->chain = current_level->names;
  current_level->names = decl;
  return decl;
}

tree lookup_visible_binding(tree identifier) {
  if (current_level != file_level && identifier_local_value(identifier))
    return identifier_local_value(identifier);
  return identifier_global_value(identifier);
}

tree lookup_binding_in_current_scope(tree identifier) {
  if (current_level == file_level) return identifier_global_value(identifier);
  tree local = identifier_local_value(identifier);
  return local && chain_contains_p(local, current_level->names) ? local : nullptr;
}

tree identifier_global_binding(tree identifier) { return identifier_global_value(identifier); }

void report_pending_tag_mismatch() {}

// ---------------------------------------------------------------------
// Labels.

tree find_or_make_label(tree identifier) {
  if (!current_function_tree) {
    diag_error("label %s referenced outside of any function", identifier_text(identifier));
    return nullptr;
  }
  tree label = build_decl_node(LABEL_DECL, identifier, std_void_type);
  decl_context(label) = current_function_tree;
  decl_file(label) = current_input_name;
  decl_line(label) = current_line;
  return label;
}

tree declare_local_label(tree identifier) { return find_or_make_label(identifier); }

tree define_label_at(const char *file, int line, tree identifier) {
  tree label = find_or_make_label(identifier);
  if (!label) return nullptr;
  decl_initial(label) = error_mark_tree;
  decl_file(label) = file;
  decl_line(label) = line;
  return label;
}

void enter_label_scope() {}
void leave_label_scope() {}

// ---------------------------------------------------------------------
// Built-in declarations.

tree declare_builtin_function(const char *name, tree type, int function_code,
                              built_in_class function_class, const char *library_name) {
  tree decl = build_decl_node(FUNCTION_DECL, identifier_from_string(name), type);
  as_decl(decl)->external_flag = 1;
  decl->public_flag = 1;
  if (flag_traditional && name[0] != '_') decl->unsigned_flag = 1;
  if (library_name) decl_assembler_name(decl) = identifier_from_string(library_name);
  make_decl_rtl(decl, nullptr);
  declare_in_scope(decl);
  as_decl(decl)->built_in_class = function_class;
  decl_function_code(decl) = unsigned(function_code);
  if (function_code == BUILT_IN_RETURN || function_code == BUILT_IN_EH_RETURN)
    decl->volatile_flag = 1;
  if (name[0] != '_' || name[1] != '_') as_decl(decl)->lang_flag_3 = 1;
  apply_decl_attributes(&decl, nullptr, 0);
  return decl;
}

void record_builtin_type_name(int reserved_word, const char *name, tree type) {
  tree id = name ? identifier_from_string(name) : reserved_word_identifiers[reserved_word];
  tree decl = build_decl_node(TYPE_DECL, id, type);
  declare_in_scope(decl);
  if (!type_name(type)) type_name(type) = decl;
}

// ---------------------------------------------------------------------
// Declarators.

tree grokdeclarator(tree declarator, tree declspecs, int context, int initialized) {
  (void)initialized;
  tree name = nullptr;
  int innermost = 0;
  for (tree d = declarator; d && !name;) {
    switch (d->code) {
      case TREE_LIST:
        d = list_value(d);
        break;
      case INDIRECT_REF:
      case ARRAY_REF:
      case CALL_EXPR:
        innermost = d->code;
        d = tree_operand(d, 0);
        break;
      case IDENTIFIER_NODE:
        name = d;
        break;
      default:
        report_internal_abort("c-decl.c", 4170, "grokdeclarator");
    }
  }
  if (context == C_DECL_FUNCDEF && innermost != CALL_EXPR) return nullptr;
  if (context == C_DECL_TYPENAME) return std_int_type;
  if (context == C_DECL_NORMAL && in_parameter_scope()) context = C_DECL_PARM;

  tree_code code;
  if (has_specifier(declspecs, RID_TYPEDEF))
    code = TYPE_DECL;
  else if (innermost == CALL_EXPR && context != C_DECL_FIELD && context != C_DECL_BITFIELD)
    code = FUNCTION_DECL;
  else if (context == C_DECL_PARM)
    code = PARM_DECL;
  else if (context == C_DECL_FIELD || context == C_DECL_BITFIELD)
    code = FIELD_DECL;
  else
    code = VAR_DECL;
  tree decl = build_decl_node(code, name, std_int_type);
  decl_file(decl) = current_input_name;
  decl_line(decl) = current_line;
  return decl;
}

tree grok_type_name(tree type_name) {
  if (!type_name || type_name->code != TREE_LIST) return type_name;
  return grokdeclarator(list_value(type_name), list_purpose(type_name), C_DECL_TYPENAME, 0);
}

tree make_array_declarator(tree size, tree qualifiers, int static_p, int vla_unspecified_p) {
  tree decl = build_untyped(ARRAY_REF, nullptr, size);
  decl->type = qualifiers;
  decl->static_flag = static_p ? 1 : 0;
  if (pedantic_mode && !flag_isoc99) {
    if (static_p || qualifiers)
      diag_pedwarn("ISO C89 does not support `static' or type qualifiers in parameter array declarators");
    if (vla_unspecified_p) diag_pedwarn("ISO C89 does not support `[*]' array declarators");
  }
  if (vla_unspecified_p) diag_warning("VRAX does not yet properly implement `[*]' array declarators");
  return decl;
}

tree set_array_declarator_element(tree array_declarator, tree inner, int abstract_p) {
  tree_operand(array_declarator, 0) = inner;
  if (abstract_p && (array_declarator->type || array_declarator->static_flag))
    diag_error("static or type qualifiers in abstract declarator");
  return array_declarator;
}

void check_empty_declaration(tree, int) {}

tree collect_parameter_info(int) {
  tree parms = chain_reverse(current_level->names);
  current_level->names = parms;
  return tree_list_cons(parms, nullptr, nullptr);
}

void warn_tags_in_parameter_list() {}

void declare_parameter(tree parm) {
  tree specs = list_purpose(list_purpose(parm));
  tree declarator = list_value(list_purpose(parm));
  tree decl = grokdeclarator(declarator, specs, C_DECL_PARM, 0);
  declare_in_scope(decl);
}

// ---------------------------------------------------------------------
// Initialized declarations, structures and enumerations.

tree start_declaration(tree declarator, tree declspecs, int initialized, tree) {
  tree decl = grokdeclarator(declarator, declspecs, C_DECL_NORMAL, initialized);
  return declare_in_scope(decl);
}

void finish_declaration(tree decl, tree init, tree) {
  if (decl && init) decl_initial(decl) = init;
}

tree build_compound_literal(tree, tree) { return error_mark_tree; }

tree reference_tag(int code, tree name) {
  tree type = make_node(tree_code(code));
  type_name(type) = name;
  return type;
}

tree start_struct_definition(int code, tree name) { return reference_tag(code, name); }

tree declare_struct_field(const char *file, int line, tree declarator, tree declspecs, tree width) {
  tree field = grokdeclarator(declarator, declspecs, width ? C_DECL_BITFIELD : C_DECL_FIELD, 0);
  decl_file(field) = file;
  decl_line(field) = line;
  return field;
}

tree finish_struct_definition(tree type, tree, tree) { return type; }
tree start_enum_definition(tree name) { return reference_tag(ENUMERAL_TYPE, name); }

tree build_enumerator_decl(tree name, tree value) {
  tree decl = build_decl_node(CONST_DECL, name, std_int_type);
  declare_in_scope(decl);
  return make_tree_list(decl, value);
}

tree finish_enum_definition(tree type, tree, tree) { return type; }
tree build_void_parameter_list() { return make_tree_list(nullptr, std_void_type); }

// ---------------------------------------------------------------------
// Function definitions.

int start_function_definition(tree declspecs, tree declarator, tree) {
  tree decl = grokdeclarator(declarator, declspecs, C_DECL_FUNCDEF, 1);
  if (!decl) return 0;
  declare_in_scope(decl);
  tree call = innermost_call_declarator(declarator);
  tree info = call ? tree_operand(call, 1) : nullptr;

  function_frame *frame = static_cast<function_frame *>(xcalloc(1, sizeof(function_frame)));
  frame->decl = current_function_tree;
  frame->statements = *current_statement_tree();
  frame->outer = open_functions;
  open_functions = frame;

  current_function_tree = decl;
  enter_scope_level(0);
  mark_parameter_scope(1);
  frame->level = current_level;
  frame->parameters = info ? list_purpose(info) : nullptr;
  begin_statement_tree(&as_decl(decl)->saved_tree);
  return 1;
}

void store_parameter_decls() {
  // The parameters of a prototype become visible in the function's scope;
  // those of an old-style definition were declared there already.
  for (tree parm = open_functions ? open_functions->parameters : nullptr; parm; parm = parm->chain)
    if (parm->code == PARM_DECL && decl_name(parm)) bind_name(decl_name(parm), parm);
  mark_parameter_scope(0);
}

void finish_function_definition(int, int) {
  tree decl = current_function_tree;
  finish_statement_tree(&as_decl(decl)->saved_tree);
  function_frame *frame = open_functions;
  // Scopes left open by syntax errors in the body end with it.
  while (current_level != frame->level && current_level != file_level) leave_scope_level(0, 0, 0);
  leave_scope_level(0, 0, 1);

  open_functions = frame->outer;
  current_function_tree = frame->decl;
  *current_statement_tree() = frame->statements;
  std::free(frame);
}

void check_for_loop_declarations() {}
void note_function_varargs() {}

tree build_compound_statement_node() { return add_statement(build_stmt_node(COMPOUND_STMT, nullptr)); }

// ---------------------------------------------------------------------
// Start-up.

void init_c_declarations() {
  register_roots();
  lang_mark_tree_hook = mark_c_tree_data;
  init_reswords();
  current_function_tree = nullptr;
  current_level = nullptr;
  enter_scope_level(0);
  file_level = current_level;

  init_common_integer_types(plain_char_signed);
  c_common_nodes_and_builtins();

  pedantic_lvalues = pedantic_mode;
  c_boolean_type = std_int_type;
  c_boolean_true = one_cst;
  c_boolean_false = zero_cst;

  c_bool_type = make_unsigned_int_type(8);
  c_bool_type->code = BOOLEAN_TYPE;
  as_type(c_bool_type)->precision = 1;
  type_max_value(c_bool_type) = make_int_cst(1, 0);
  type_max_value(c_bool_type)->type = c_bool_type;
  declare_in_scope(build_decl_node(TYPE_DECL, identifier_from_string("_Bool"), c_bool_type));
  c_bool_false = make_int_cst(0, 0);
  c_bool_false->type = c_bool_type;
  c_bool_true = make_int_cst(1, 0);
  c_bool_true->type = c_bool_type;

  // Type names of a sibling compiler, when the sizes allow.
  unsigned float_precision = type_precision(std_float_type);
  if (float_precision == type_precision(std_long_type)) {
    record_builtin_type_name(0, "__qorv_integer", std_long_type);
    record_builtin_type_name(0, "__qorv_uinteger", std_unsigned_long_type);
  } else if (float_precision == type_precision(std_int_type)) {
    record_builtin_type_name(0, "__qorv_integer", std_int_type);
    record_builtin_type_name(0, "__qorv_uinteger", std_unsigned_type);
  }
  if (type_precision(std_long_type) == 2 * float_precision) {
    record_builtin_type_name(0, "__qorv_longint", std_long_type);
    record_builtin_type_name(0, "__qorv_ulongint", std_unsigned_long_type);
  } else if (type_precision(std_long_long_type) == 2 * float_precision) {
    record_builtin_type_name(0, "__qorv_longint", std_long_long_type);
    record_builtin_type_name(0, "__qorv_ulongint", std_unsigned_long_long_type);
  }
  function_names_begin();
}

void reset_c_declarations() {
  current_level = file_level = nullptr;
  keep_next_level_flag = 0;
  while (open_functions) {
    function_frame *outer = open_functions->outer;
    std::free(open_functions);
    open_functions = outer;
  }
}
