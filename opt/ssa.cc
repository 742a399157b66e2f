// SSA form.  Until it is built no function is in SSA form.

#include "opt/ssa.h"

int in_ssa_form = 0;
void convert_to_ssa() {}
void convert_from_ssa() {}
int for_each_successor_phi(cfg_block *, int (*)(rtx insn, int dest_regno, int src_regno, void *data), void *) { return 0; }
