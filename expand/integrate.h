// RTL-level inlining: saving inline functions and writing them out of line.
#ifndef QUELM_EXPAND_INTEGRATE_H
#define QUELM_EXPAND_INTEGRATE_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

struct function_context;

void compile_deferred_inline_function(tree fndecl);
tree duplicate_decl_for_inlining(tree decl, tree from_fn, tree to_fn);
const char *reason_function_cannot_inline(tree fndecl);
void save_for_inline(tree fndecl);
int target_attributes_allow_inline_p(tree fndecl);
// The hard register whose incoming value the pseudo holds, or null.
rtx hard_reg_for_initial_value_pseudo(function_context *function, rtx pseudo);
// The declaration being integrated, treated like the current function by
// the references to outer variables; null outside integration.
extern tree decl_being_integrated;

#endif
