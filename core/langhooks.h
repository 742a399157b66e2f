// The language hook record: everything the language-independent parts of
// the compiler need from the front end, as one record of function pointers
// and flags, and the defaults a front end may put into the slots it does
// not customise.  There is one instance, `language_hooks`, filled by the
// front end.
#ifndef QUELM_CORE_LANGHOOKS_H
#define QUELM_CORE_LANGHOOKS_H

#include <cstdio>

#include "core/coretypes.h"
#include "support/hashtab.h"

struct virtual_array;

// The callback of the tree walker: (node pointer, walk-subtrees flag,
// data) -> a non-null tree to stop the walk.
using walk_tree_fn = tree (*)(tree *node, int *walk_subtrees, void *data);

struct language_hook_record {
  const char *name;             // "ZEB C" for C
  int identifier_size;          // bytes of the language's identifier node
#define LANG_HOOK(name, result, parameters, default_fn) result(*name) parameters;
#define LANG_HOOK_FLAG(name, default_value) int name;
#include "core/langhooks.def"
#undef LANG_HOOK
#undef LANG_HOOK_FLAG
};

extern language_hook_record language_hooks;

// Defaults.
void default_clear_scope_stack();
int default_type_alias_set(tree t);                       // -1: the language has none
tree default_expand_constant(tree constant);              // the constant itself
void default_do_nothing();
void default_print_tree_extra(FILE *stream, tree node, int indent);
void default_set_parser_debug(int value);
tree default_walk_lang_subtrees(tree *node, int *walk_subtrees, walk_tree_fn callback, void *data,
                                htab_t visited);
int default_cannot_inline_p(tree *fnp);
int default_ignore_inline_limits_p(tree fn);              // has "always_inline"
tree default_collect_pending_functions(virtual_array *fns, tree last);
int default_auto_var_in_function_p(tree decl, tree fn);
tree default_result_variable_for_inlining(tree result, void *inline_state);
void default_finish_inlining(tree fn);
tree default_convert_inline_argument(tree parm, tree value, tree fn);
int default_dump_lang_node(void *dump_state, tree node);
int default_type_qualifier_bits(tree type);
// Answers for the counting hooks and the language tree-code tests.
int default_answer_zero();
int default_answer_one();
int default_tree_answer_zero(tree node);
int default_tree_answer_one(tree node);

// A record holding only the defaults (null where a language must supply
// its own), for a front end to start from.
extern const language_hook_record default_language_hooks;

#endif
