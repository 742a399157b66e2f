// Conversion of the 387 registers into a stack.
#ifndef QUELM_REGALLOC_REG_STACK_H
#define QUELM_REGALLOC_REG_STACK_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

void convert_to_reg_stack(rtx insns, FILE *dump);
int stack_regs_mentioned(rtx insn);

#endif
