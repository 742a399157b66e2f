// Global allocation.  Until it is built nothing is allocated and nothing
// fails.

#include "regalloc/global.h"

int global_alloc(FILE *) { return 0; }
void build_insn_chains(rtx) {}
void dump_register_dispositions(FILE *) {}
