// Register renaming.  Until it is built nothing is renamed.

#include "regalloc/regrename.h"

void rename_registers_pass() {}
void hard_reg_copy_propagation() {}
