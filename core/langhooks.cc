// Defaults of the language hook record.

#include "core/langhooks.h"

#include "c-family/c-decl.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "expand/integrate.h"
#include "tree/tree-inline.h"
#include "tree/tree.h"

#define LANG_HOOK(name, result, parameters, default_fn) +1
#define LANG_HOOK_FLAG(name, default_value) +1
static_assert(0
#include "core/langhooks.def"
              == 30, "slots of the language hook record");
#undef LANG_HOOK
#undef LANG_HOOK_FLAG

const language_hook_record default_language_hooks = {
    nullptr,
    0,
#define LANG_HOOK(name, result, parameters, default_fn) default_fn,
#define LANG_HOOK_FLAG(name, default_value) default_value,
#include "core/langhooks.def"
#undef LANG_HOOK
#undef LANG_HOOK_FLAG
};

// Whether a function carries the attribute "always_inline".
static bool has_always_inline_attribute(tree fn) {
  return lookup_attribute("always_inline", decl_attributes(fn)) != nullptr;
}

// Binding levels belong to the C front end: the innermost one is left
// without keeping it, without reversing and without a function body.
static void leave_innermost_scope() { leave_scope_level(0, 0, 0); }

// ---------------------------------------------------------------------
// Defaults.

void default_clear_scope_stack() {
  while (!at_file_scope()) leave_innermost_scope();
}

int default_type_alias_set(tree) { return -1; }
tree default_expand_constant(tree constant) { return constant; }
void default_do_nothing() {}
void default_print_tree_extra(FILE *, tree, int) {}

void default_set_parser_debug(int value) {
  if (value) std::fputs("warning: no yacc/bison-generated output to debug!\n", stderr);
}

tree default_walk_lang_subtrees(tree *, int *, walk_tree_fn, void *, htab_t) { return nullptr; }

int default_cannot_inline_p(tree *fnp) {
  return inline_really_off && !has_always_inline_attribute(*fnp);
}

int default_ignore_inline_limits_p(tree fn) { return has_always_inline_attribute(fn); }

tree default_collect_pending_functions(virtual_array *, tree last) { return last; }

int default_auto_var_in_function_p(tree decl, tree fn) {
  switch (decl->code) {
  case LABEL_DECL:
  case RESULT_DECL:
    return decl_context(decl) == fn;
  case VAR_DECL:
  case PARM_DECL:
    return decl_context(decl) == fn && !decl->static_flag;
  default:
    return 0;
  }
}

// The result variable of an inlined call is a copy of the callee's result
// declaration owned by the caller; the inlining state names the two
// functions.
tree default_result_variable_for_inlining(tree result, void *inline_state) {
  return inline_result_variable(result, inline_state);
}

void default_finish_inlining(tree) {}
tree default_convert_inline_argument(tree, tree value, tree) { return value; }
int default_dump_lang_node(void *, tree) { return 0; }
int default_type_qualifier_bits(tree type) {
  int bits = 0;
  if (type->readonly_flag) bits |= TYPE_QUAL_CONST;
  if (type->volatile_flag) bits |= TYPE_QUAL_VOLATILE;
  if (as_type(type)->restrict_flag) bits |= TYPE_QUAL_RESTRICT;
  if (type->code == RECORD_TYPE && type->type) bits |= TYPE_QUAL_BOUNDED;
  return bits;
}

int default_answer_zero() { return 0; }
int default_answer_one() { return 1; }
int default_tree_answer_zero(tree) { return 0; }
int default_tree_answer_one(tree) { return 1; }
