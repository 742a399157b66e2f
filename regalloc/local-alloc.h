// Register allocation within basic blocks, with the register equivalences
// found before it.
#ifndef QUELM_REGALLOC_LOCAL_ALLOC_H
#define QUELM_REGALLOC_LOCAL_ALLOC_H

#include <cstdint>
#include <cstdio>

#include "core/coretypes.h"

// Some allocation put a value that lives across a call in a call-clobbered
// register (cleared for every new function record).
extern int caller_saves_needed;
// A recorded REG_EQUIV value is the address of a label.
extern int label_equivalence_seen;

// The pass; returns whether jump labels must be rebuilt after reload.
int local_register_alloc();
void block_alloc(int block_index);
// ";; Register %d in %d." for every pseudo given a hard register.
void dump_local_allocation(FILE *stream);
// A constant, the frame or argument pointer, or one of them plus a
// constant.
bool invariant_value_p(rtx x);
// The equivalence step run first by local_register_alloc.
void update_equiv_regs();

#endif
