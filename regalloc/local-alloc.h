// Register allocation within basic blocks.
#ifndef QUELM_REGALLOC_LOCAL_ALLOC_H
#define QUELM_REGALLOC_LOCAL_ALLOC_H

#include <cstdint>
#include <cstdio>
#include "core/coretypes.h"

// Returns whether jump labels must be rebuilt after reload.
int local_register_alloc();
void dump_local_allocation(FILE *stream);
// One slot per register: the memory a pseudo register is equivalent to.
extern rtx *equivalent_memory_table;

#endif
