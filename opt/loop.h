// The loop optimiser, and the canonical form of jump conditions.
#ifndef QUELM_OPT_LOOP_H
#define QUELM_OPT_LOOP_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

// Flags of loop_optimize.
// 1 unroll, 2 decrement-and-branch, 4 prefetch, 8 the first of two runs.
void loop_optimize(rtx insns, FILE *dump, int flags);
// The costs the loop optimiser weighs moves by, set once at back-end
// initialisation: a register used as an address, and a copy.
void init_loop_costs();
extern int loop_reg_address_cost;
extern int loop_copy_cost;
rtx canonicalize_jump_condition(rtx insn, rtx condition, int reverse, rtx *earliest, rtx want_reg);
rtx get_jump_condition(rtx jump, rtx *earliest);

#endif
