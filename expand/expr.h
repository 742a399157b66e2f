// Expansion of expressions, with the increment queue and the pending stack
// adjustment.
#ifndef QUELM_EXPAND_EXPR_H
#define QUELM_EXPAND_EXPR_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

enum machine_mode : uint8_t;  // rtl/rtl.h

rtx expand_expr(tree exp, rtx target, machine_mode mode, int modifier);
void flush_increment_queue();
void flush_pending_stack_adjust();
tree decompose_reference(tree exp, int *bit_size, int *bit_position, tree *offset, int *mode, int *unsigned_p, int *volatile_p);
rtx gen_move_insn(rtx destination, rtx source);
int safe_from_p(rtx x, tree exp, int top_level);
void mark_mem_readonly_if_constant(rtx mem, tree exp);
int reference_component_p(tree exp);
void init_direct_load_store_tables();

#endif
