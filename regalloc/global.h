// Global register allocation with a conflict matrix.
#ifndef QUELM_REGALLOC_GLOBAL_H
#define QUELM_REGALLOC_GLOBAL_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

int global_alloc(FILE *dump);
void build_insn_chains(rtx insns);
void dump_register_dispositions(FILE *stream);

#endif
