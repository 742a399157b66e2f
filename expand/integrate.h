// RTL-level inlining: saving inline functions and writing them out of line.
#ifndef QUELM_EXPAND_INTEGRATE_H
#define QUELM_EXPAND_INTEGRATE_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

struct function_context;
// The remap record of one integration (or of one unrolling).
struct inline_copy_map;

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

// The label of the current function that stands for the saved function's
// label number n, made on first use.
rtx label_map_lookup_or_create(inline_copy_map *map, int n);
// The copy that the integration made of the saved function's insn, or
// null.
rtx inline_map_copied_insn(inline_copy_map *map, rtx insn);

#endif
