// Local allocation and the register equivalences before it.  Not built
// yet: nothing is allocated and no equivalence is recorded.

#include "regalloc/local-alloc.h"

int caller_saves_needed;
int label_equivalence_seen;

int local_register_alloc() { return 0; }
void block_alloc(int) {}
void dump_local_allocation(FILE *) {}
bool invariant_value_p(rtx) { return false; }
void update_equiv_regs() {}
