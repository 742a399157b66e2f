// Common subexpression elimination.
#ifndef QUELM_OPT_CSE_H
#define QUELM_OPT_CSE_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

// Returns whether jumps changed.
int cse_pass(rtx insns, int register_count, int after_loop, FILE *dump);
void delete_dead_insns(rtx insns, int register_count, int preserve_basic_blocks);

#endif
