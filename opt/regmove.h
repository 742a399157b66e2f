// Register-move optimisation and the merging of stack adjustments.
#ifndef QUELM_OPT_REGMOVE_H
#define QUELM_OPT_REGMOVE_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

void reg_move_pass(rtx insns, int register_count, FILE *dump);
void merge_stack_adjustments();

#endif
