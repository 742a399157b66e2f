// The language hook record of C, and the small C functions that exist to
// serve as hooks.

#include "c-family/c-lang.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "c-family/c-aux-info.h"
#include "c-family/c-common.h"
#include "c-family/c-decl.h"
#include "c-family/c-lex.h"
#include "c-family/c-opts.h"
#include "c-family/c-parse.h"
#include "c-family/c-pragma.h"
#include "c-family/c-semantics.h"
#include "c-family/c-typeck.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/langhooks.h"
#include "core/toplev.h"
#include "core/varray.h"
#include "core/vgc.h"
#include "expand/calls.h"
#include "expand/function.h"
#include "expand/integrate.h"
#include "rtl/flow.h"
#include "target-i386/i386.h"
#include "tree/stor-layout.h"
#include "tree/tree-dump.h"
#include "tree/tree-inline.h"
#include "tree/tree.h"

namespace {

// The functions whose output was deferred, in order.
virtual_array *deferred_fns = nullptr;

int c_format_decoder(diag_buffer *buffer) {
  switch (*buffer->state.cursor) {
    case 'D':
    case 'F':
    case 'T': {
      tree decl = va_arg(*buffer->state.args, tree);
      diag_add_string(buffer, decl_name(decl) ? decl_printable_name(decl, 2) : "({anonymous})");
      return 1;
    }
    default:
      return 0;
  }
}

// What keeps a function from being inlined at tree level, found by a
// walk of its saved statement tree: a call of a setjmp-like function, of
// the varargs built-ins or of anything that may change the stack pointer
// (alloca) or reads the frame (the return and frame address, the apply
// built-ins); a goto to something other than one of its own labels (a
// computed goto); the address of a label; a label declared local with
// `__label__' (a target for non-local gotos); a variable of variable size;
// or a nested function definition.  A copy of such a body in a caller
// would change what the construct means, so the whole function is refused.
tree forbids_inlining_r(tree *tp, int *walk_subtrees, void *data) {
  tree t = *tp;
  tree fn = static_cast<tree>(data);
  int code = t->code;
  if (tree_is_type(t) || tree_is_decl(t)) {
    *walk_subtrees = 0;
    return nullptr;
  }
  if (code == CALL_EXPR) {
    tree callee = tree_operand(t, 0);
    if (callee && callee->code == ADDR_EXPR) callee = tree_operand(callee, 0);
    if (!callee || callee->code != FUNCTION_DECL) return nullptr;
    if (call_flags_from_name(callee, 0) & (returns_twice | may_be_alloca)) return t;
    if (as_decl(callee)->built_in_class == BUILT_IN_NORMAL) {
      switch (decl_function_code(callee)) {
        case BUILT_IN_VARARGS_START:
        case BUILT_IN_STDARG_START:
        case BUILT_IN_ALLOCA:
        case BUILT_IN_SETJMP:
        case BUILT_IN_LONGJMP:
        case BUILT_IN_FRAME_ADDRESS:
        case BUILT_IN_RETURN_ADDRESS:
        case BUILT_IN_APPLY_ARGS:
        case BUILT_IN_APPLY:
        case BUILT_IN_RETURN:
        case BUILT_IN_SAVEREGS:
        case BUILT_IN_NEXT_ARG:
        case BUILT_IN_ARGS_INFO:
        case BUILT_IN_UNWIND_INIT:
        case BUILT_IN_EH_RETURN:
          return t;
        default:
          break;
      }
    }
    return nullptr;
  }
  if (code == GOTO_STMT || code == GOTO_EXPR) {
    tree target = tree_operand(t, 0);
    if (!target || target->code != LABEL_DECL || decl_context(target) != fn) return t;
  }
  if (code == ADDR_EXPR && tree_operand(t, 0) && tree_operand(t, 0)->code == LABEL_DECL) return t;
  if (code == DECL_STMT) {
    tree decl = tree_operand(t, 0);
    if (decl && decl->code == FUNCTION_DECL && decl_initial(decl)) return t;
    if (decl && decl->code == LABEL_DECL && c_label_declared_local(decl)) return t;
    if (decl && (decl->code == VAR_DECL || decl->code == PARM_DECL) &&
        ((decl_size(decl) && decl_size(decl)->code != INTEGER_CST) || as_decl(decl)->lang_flag_0))
      return t;
    // The sizes of a variably modified type are computed at its
    // declaration; an inlined copy would share the callee's.
    if (decl && (decl->code == TYPE_DECL || decl->code == VAR_DECL) && c_variably_modified_type_p(decl->type))
      return t;
  }
  return nullptr;
}

bool forbids_inlining(tree body, tree fn) {
  if (!body || body == error_mark_tree) return false;
  htab_t visited = htab_create(37, htab_hash_pointer, htab_eq_pointer, nullptr);
  tree found = walk_tree(&body, forbids_inlining_r, fn, visited);
  htab_delete(visited);
  return found != nullptr;
}

// A parameter of variable size (an array parameter's size expression is
// evaluated at entry) keeps the function out of line too.
bool variable_size_parameter_p(tree fn) {
  for (tree p = decl_arguments(fn); p; p = p->chain)
    if ((decl_size(p) && decl_size(p)->code != INTEGER_CST) || (p->type && type_size(p->type) &&
                                                               type_size(p->type)->code != INTEGER_CST))
      return true;
  return false;
}

int c_cannot_inline_p(tree *fnp) {
  tree fn = *fnp;
  if (inline_really_off && !lookup_attribute("always_inline", decl_attributes(fn))) return 1;
  if (!target_attributes_allow_inline_p(fn)) {
    as_decl(fn)->uninlinable = 1;
    return 1;
  }
  // The sizes of variably modified parameters wait on the pending list
  // for the function's own start (or, for a nested function, in its
  // language record): a function kept for inlining would leave them to
  // the next function expanded, where its parameters mean nothing.
  if (fn == current_function_tree && pending_sizes_exist()) {
    as_decl(fn)->uninlinable = 1;
    return 1;
  }
  if (decl_context(fn) && c_decl_pending_sizes(fn)) {
    as_decl(fn)->uninlinable = 1;
    return 1;
  }
  if (decl_context(fn) == nullptr) {
    // A file-scope function is walked only while it, or a function nested
    // in it, is being compiled.
    bool enclosing = false;
    for (tree f = current_function_tree; f && f->code == FUNCTION_DECL && !enclosing; f = decl_context(f))
      enclosing = f == fn;
    if (!enclosing) return 0;
  }
  if (forbids_inlining(as_decl(fn)->saved_tree, fn) || variable_size_parameter_p(fn)) {
    as_decl(fn)->uninlinable = 1;
    return 1;
  }
  return 0;
}

int c_ignore_inline_limits_p(tree fn) {
  if (lookup_attribute("always_inline", decl_attributes(fn))) return 1;
  return c_decl_declared_inline(fn) && as_decl(fn)->external_flag;
}

void mark_deferred_fns(void *) {
  if (!deferred_fns) return;
  for (int i = 0; i < deferred_fns->elements_used; i++)
    gc_mark_tree(virtual_array_at<tree>(deferred_fns, i));
}

}  // namespace

void c_init_options() { init_c_family_options(0); }

bool c_missing_noreturn_ok_p(tree decl) {
  if (!flag_hosted) return false;
  if (!decl_assembler_name(decl)) set_decl_assembler_name(decl);
  return decl_assembler_name(decl) == main_identifier;
}


const char *c_init(const char *name) {
  init_c_declarations();
  name = c_init_front_end(name);
  add_c_tree_codes();

  global_diag_buffer->format_decoder = c_format_decoder;
  lang_expand_expr = c_expand_expr;
  lang_expand_decl_stmt = expand_nested_function_decl;
  missing_noreturn_ok_hook = c_missing_noreturn_ok_p;
  language_record_save_hook = save_c_function_state;
  language_record_restore_hook = restore_c_function_state;
  language_record_mark_hook = mark_c_function_state;

  if (mesg_implicit_function_declaration < 0)
    mesg_implicit_function_declaration = !flag_isoc99 ? 0 : pedantic_as_errors ? 2 : 1;

  static bool registered = false;
  if (!registered) {
    registered = true;
    gc_register_root(&deferred_fns, 1, sizeof deferred_fns, mark_deferred_fns);
  }
  deferred_fns = virtual_array_create(32, int(sizeof(tree)), "deferred_fns");
  return name;
}

int c_defer_function(tree decl) {
  if (deferred_fns->elements_used == deferred_fns->capacity)
    deferred_fns = virtual_array_grow(deferred_fns, deferred_fns->capacity * 2);
  virtual_array_at<tree>(deferred_fns, deferred_fns->elements_used++) = decl;
  return 1;
}

namespace {

// Whether a deferred function must be written whatever happens later: it
// is public, its address is taken, a call of it was written, it is a
// static constructor or destructor (the unit's tables name it once it is
// expanded), or all inline functions are kept.
bool deferred_function_needed_p(tree decl) {
  if (!decl_assembler_name(decl)) (decl_assembler_name_hook ? decl_assembler_name_hook : set_decl_assembler_name)(decl);
  return decl->public_flag || decl->addressable_flag || identifier_referenced_p(decl_assembler_name(decl)) ||
         as_decl(decl)->static_ctor_flag || as_decl(decl)->static_dtor_flag || flag_keep_inline_functions;
}

// Whether some function saved for a later output may still be written at
// the end of the unit: its calls are not known yet.
bool saved_function_pending_p() {
  for (tree d = current_scope_decls(); d; d = d->chain)
    if (d->code == FUNCTION_DECL && decl_saved_insns(d) && !d->asm_written_flag) return true;
  return false;
}

void expand_one_deferred_function(tree decl) {
  if (!decl->public_flag) as_decl(decl)->defer_output = 1;
  expand_deferred_function(decl);
}

}  // namespace

// The functions deferred for inlining are expanded at the end of the
// unit, in order: first, until nothing changes, those something needs
// (writing one may call another); then the rest, which the pass driver
// saves for a later output, unless no function still waits to be written
// (then nothing can call them any more: an unused static inline function
// is not written).
void c_expand_deferred_functions() {
  if (!deferred_fns) return;
  virtual_array *fns = deferred_fns;
  for (bool progress = true; progress;) {
    progress = false;
    for (int i = 0; i < fns->elements_used; i++) {
      tree decl = virtual_array_at<tree>(fns, i);
      if (!decl || decl->asm_written_flag || !deferred_function_needed_p(decl)) continue;
      virtual_array_at<tree>(fns, i) = nullptr;
      expand_one_deferred_function(decl);
      progress = true;
    }
  }
  if (saved_function_pending_p()) {
    for (int i = 0; i < fns->elements_used; i++) {
      tree decl = virtual_array_at<tree>(fns, i);
      if (!decl || decl->asm_written_flag) continue;
      virtual_array_at<tree>(fns, i) = nullptr;
      expand_one_deferred_function(decl);
    }
  }
  std::free(deferred_fns);
  deferred_fns = nullptr;
}

tree c_build_static_ctor_dtor(const char *kind) {
  tree name = file_scope_function_name(kind);
  tree declarator = build_untyped(CALL_EXPR, name, tree_list_cons(nullptr, nullptr, void_list_tree));
  start_function_definition(make_tree_list(nullptr, std_void_type), declarator, nullptr);
  store_parameter_decls();
  if (current_function) current_function->inline_veto = "static constructors and destructors cannot be inlined";
  tree body = build_compound_statement_node();
  enter_scope_level(0);
  current_statement_tree()->last_expression_type = nullptr;
  add_scope_statement(1, 0);
  return body;
}

void c_finish_static_ctor_dtor(tree body) {
  tree scope = add_scope_statement(0, 0);
  tree block = leave_scope_level(0, 0, 0);
  tree_operand(list_purpose(scope), 0) = block;
  tree_operand(list_value(scope), 0) = block;
  rechain_statements(body, 0);
  finish_function_definition(0, 0);
}

namespace {

// One function that calls each function of `fns` (a list of static
// constructors or destructors) in turn.
void write_static_ctor_dtor(const char *kind, tree fns) {
  tree body = c_build_static_ctor_dtor(kind);
  for (tree link = fns; link; link = link->chain)
    c_expression_statement(c_call_expr(list_value(link), nullptr));
  c_finish_static_ctor_dtor(body);
}

}  // namespace

void c_finish_file() {
  c_expand_deferred_functions();
  // Constructors and destructors that the target could not list in its
  // tables are called from a function of the unit's own.
  if (c_static_constructors) {
    write_static_ctor_dtor("I", c_static_constructors);
    c_static_constructors = nullptr;
  }
  if (c_static_destructors) {
    write_static_ctor_dtor("D", c_static_destructors);
    c_static_destructors = nullptr;
  }
  int flags = 0;
  if (FILE *stream = begin_tree_dump(TREE_DUMP_TU, &flags)) {
    dump_tree_nodes(current_scope_decls(), flags & ~TREE_DUMP_SLIM, stream);
    end_tree_dump(TREE_DUMP_TU, stream);
  }
}

void reset_c_front_end() {
  reset_c_options();
  reset_c_declarations();
  reset_c_expressions();
  reset_statement_trees();
  reset_statement_checks();
  reset_initializers();
  reset_parser_state();
  reset_c_lex();
  reset_decl_attributes();
  reset_pragma_pack();
  reset_aux_info();
  skip_evaluation = 0;
  c_language_kind = 0;
}

namespace {

language_hook_record make_c_hooks() {
  language_hook_record hooks = default_language_hooks;
  hooks.name = "ZEB C";
  hooks.identifier_size = int(sizeof(c_identifier));
  hooks.init_options = c_init_options;
  hooks.decode_option = decode_c_option;
  hooks.after_options = c_after_options;
  hooks.init = c_init;
  hooks.finish = c_finish_front_end;
  hooks.type_alias_set = c_alias_set_of;
  hooks.lang_safe_from_p = c_safe_from_p;
  hooks.lang_static_p = c_static_address_p;
  hooks.print_identifier = print_identifier_bindings;
  hooks.set_parser_debug = set_parser_debug;
  hooks.cannot_inline_p = c_cannot_inline_p;
  hooks.ignore_inline_limits_p = c_ignore_inline_limits_p;
  hooks.convert_inline_argument = convert_inline_argument;
  return hooks;
}

}  // namespace

language_hook_record language_hooks = make_c_hooks();
