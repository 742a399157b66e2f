// Local allocation.  Until it is built nothing is allocated.

#include "regalloc/local-alloc.h"

int local_register_alloc() { return 0; }
void dump_local_allocation(FILE *) {}
rtx *equivalent_memory_table = nullptr;
