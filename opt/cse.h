// Common subexpression elimination.
#ifndef QUELM_OPT_CSE_H
#define QUELM_OPT_CSE_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

// Returns whether jumps changed.
int cse_pass(rtx insns, int register_count, int after_loop, FILE *dump);
void delete_dead_insns(rtx insns, int register_count, int preserve_basic_blocks);

// The cost of x used as an operand of an expression of code outer (an
// rtx_code, or 0), in quarter instructions: one simple insn costs 4.
int rtx_cost_estimate(rtx x, int outer);

#endif
